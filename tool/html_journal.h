#pragma once

#include <string>

// `html`: the travel journal of file written into the folder out, which must not exist
// yet or be empty. 0 when written, 1 after a message when the file does not open or the
// journal cannot be written. While standard error is a terminal, it shows the progress.
int HtmlJournalCommand(const std::string& file, const std::string& out);
