#pragma once

#include <string>
#include <vector>

class CDialog;

// Fills the combo `id` with a reference list's texts in order (none for a null list) and
// selects the first entry.
void FillChoices(CDialog& dialog, int id, const std::vector<std::string>* texts);
