#pragma once

#include <functional>
#include <string>
#include <string_view>

// Replacing a file so that a crash, a power cut or a failed write leaves either the old
// file or the whole new one.

// Hands the text, piece by piece, to the sink it is given.
using CTextProducer = std::function<void(const std::function<void(std::string_view)>&)>;

// The temporary file a save writes beside `path` before renaming it over `path`.
std::string SaveTemporaryPath(const std::string& path);

// Where a save that keeps a backup leaves the old file: "<path>.bak".
std::string BackupPath(const std::string& path);

// Writes what produce hands over to SaveTemporaryPath(path), flushes it to the disk, keeps
// the old file as "<path>.bak" when keepBackup is set and the file exists, renames the
// temporary over the file and flushes the folder, so that the new name survives a power
// cut too. A temporary left by an earlier save that was killed is replaced. False, with
// the system's reason ("No space left on device", ...) in error, when any step fails; the
// old file is then as it was and no temporary is left.
bool SaveFileSafely(const std::string& path, const CTextProducer& produce, bool keepBackup, std::string& error);
