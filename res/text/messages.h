#pragma once

#include <string>

#include "core/doc_message.h"

// The words of a document's message, the same in the editor's boxes and on the tool's
// console: the code's text with %1, %2 ... replaced by its arguments and, as the argument
// after the last, its parts in their own words, one after the other. A placeholder without
// an argument stays as it is.
std::string FormatMessage(const CDocMessage& message);
