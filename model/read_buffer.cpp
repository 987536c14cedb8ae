#include "model/read_buffer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <sys/mman.h>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Large buffers ask for huge pages: faulting a 50 MB buffer in 4 KB at a time costs more
// than copying the file into it. Null when there is no memory.
CBuffer AllocateBuffer(std::size_t capacity) {
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    if (capacity < 4 * kHugePage) return CBuffer(static_cast<char*>(std::malloc(capacity == 0 ? 1 : capacity)));
    const std::size_t rounded = (capacity + kHugePage - 1) / kHugePage * kHugePage;
    CBuffer buffer(static_cast<char*>(std::aligned_alloc(kHugePage, rounded)));
    if (buffer) madvise(buffer.get(), rounded, MADV_HUGEPAGE);  // only a hint
    return buffer;
}

}  // namespace

bool ReadWholeFile(const std::string& path, CBuffer& bytes, std::size_t& size, std::string& error) {
    const auto fail = [&error] {
        error = std::strerror(errno);
        return false;
    };
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return fail();
    // The size is only a hint: the file may grow or shrink meanwhile, or have none.
    std::error_code sizeError;
    const auto hint = static_cast<std::size_t>(std::filesystem::file_size(path, sizeError));
    std::size_t capacity = sizeError ? 0 : hint + 1;
    bytes = AllocateBuffer(capacity);
    size = 0;
    errno = ENOMEM;
    for (;;) {
        if (!bytes) return fail();
        if (size == capacity) {
            capacity = std::max<std::size_t>(capacity * 2, 1 << 16);
            CBuffer larger = AllocateBuffer(capacity);
            if (!larger) return fail();
            std::memcpy(larger.get(), bytes.get(), size);
            bytes = std::move(larger);
        }
        errno = 0;
        const std::size_t got = std::fread(bytes.get() + size, 1, capacity - size, file.get());
        size += got;
        if (got == 0) break;
    }
    return std::ferror(file.get()) == 0 || fail();
}

