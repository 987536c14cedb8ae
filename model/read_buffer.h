#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>

// Reading a whole travel file into memory the fastest way Linux offers.

struct FreeDeleter {
    void operator()(char* bytes) const { std::free(bytes); }
};
using CBuffer = std::unique_ptr<char, FreeDeleter>;

// The whole file, or false and the system's reason when it cannot be opened or read. The
// buffer is not zero-filled first: for a large file that alone costs as much as reading it.
bool ReadWholeFile(const std::string& path, CBuffer& bytes, std::size_t& size, std::string& error);
