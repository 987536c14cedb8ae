#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/doc_message.h"

// Reading a whole travel file into memory. Only regular files are read: a FIFO, a device or
// a folder is refused at once, never waited on.

struct FreeDeleter {
    void operator()(char* bytes) const { std::free(bytes); }
};
using CBuffer = std::unique_ptr<char, FreeDeleter>;

// The whole file, or false and the reason when it cannot be opened or read or is not a
// regular file. The buffer is not zero-filled first: for a large
// file that alone costs as much as reading it. A file of more than maxBytes is refused
// before it is read, as is one that grows past it while it is read. With helpers, a file
// from 512 KB on is read in parts at once (RunTasks): copying it out of the page cache,
// and the first touch of the buffer's pages, are then shared among the threads.
bool ReadWholeFile(const std::string& path, CBuffer& bytes, std::size_t& size, CDocMessage& error,
                   std::uint64_t maxBytes = UINT64_MAX, std::size_t helpers = 0);
