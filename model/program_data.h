#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

// Where a program finds the files that come with it: its own folder first, then
// ../share/itinerix beside it, where an installed program keeps them (and the build tree
// too, so that its programs find what the installed ones find).
std::vector<std::filesystem::path> ProgramDataFolders(const std::filesystem::path& executableFolder);

// The folder of the running executable; empty when it cannot be told.
std::filesystem::path ExecutableFolder();

// The first file of that name in the data folders of a program in executableFolder; empty
// when none has it.
std::filesystem::path FindProgramData(const std::filesystem::path& executableFolder, std::string_view name);
