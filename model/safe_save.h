#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/doc_message.h"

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
// cut too. A temporary left by an earlier save that was killed is replaced. A target that
// is a read-only file, no regular file (a FIFO, a folder) or a link to no file is refused
// with the reason, and nothing is written. False, with
// the system's reason ("No space left on device", ...) in error, when any step fails; the
// old file is then as it was and no temporary is left.
bool SaveFileSafely(const std::string& path, const CTextProducer& produce, bool keepBackup, CDocMessage& error);

// Removes the temporary of `path` that a save killed before this process started left
// behind; one that is newer may be another editor's save still under way.
void RemoveStaleTemporary(const std::string& path);
