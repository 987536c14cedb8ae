#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

// The file-open and file-save dialogs, replaceable by tests.

struct FileFilter {
    QString name;      // as shown, e.g. "Travel file(*.trv)"
    QString patterns;  // separated by ";", e.g. "*.trv"
};

enum class FileDialogMode { Open, Save };

struct FileDialogRequest {
    FileDialogMode mode = FileDialogMode::Open;
    std::vector<FileFilter> filters;
    int filterIndex = 1;    // 1-based entry of filters selected first
    QString defaultSuffix;  // without the dot; Save adds it to a name typed without one
    QString fileName;       // proposed name or path, may be empty
};

struct FileDialogResult {
    QString path;
    int filterIndex;  // the entry selected when the dialog closed, 1-based
};

using FileDialogHook = std::function<std::optional<FileDialogResult>(const FileDialogRequest&)>;

// Answers every file dialog instead of the user; an empty hook brings the real dialog back.
// Returns the hook it replaces.
FileDialogHook SetFileDialogHook(FileDialogHook hook);

// The entries of an open-dialog filter text "name|pattern|name|pattern|...|", which ends
// at an empty name.
std::vector<FileFilter> ParseFilterText(std::string_view text);

// The entry as Qt's dialog shows it and reads it: the name's own parenthesised patterns
// replaced by the entry's, separated by spaces, "*.*" standing for every file.
QString QtNameFilter(const FileFilter& filter);

// Opening requires an existing file and leaves the current directory at the chosen
// file's folder, where relative picture paths are then looked up; saving asks before it
// replaces a file. Nothing when the user cancels.
std::optional<FileDialogResult> ChooseFile(const FileDialogRequest& request);
