#include "model/read_buffer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/file_descriptor.h"
#include "model/parallel_tasks.h"

namespace {

constexpr const char* kNotRegular = "Not a regular file";
// Parts copied at once: small enough for every core to take some of a file of a megabyte.
constexpr std::size_t kPartBytes = std::size_t{32} << 10;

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

bool ReadWholeFile(const std::string& path, CBuffer& bytes, std::size_t& size, std::string& error, std::size_t helpers,
                   std::uint64_t maxBytes) {
    const auto fail = [&error](int code) {
        error = std::strerror(code);
        return false;
    };
    // Opening without waiting: a FIFO would otherwise block until someone writes to it.
    const CFileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    const int fd = file.Get();
    if (fd < 0) return fail(errno);
    struct stat status {};
    if (::fstat(fd, &status) != 0) return fail(errno);
    // Only a regular file is a travel: a folder, a device or a FIFO is refused.
    if (S_ISDIR(status.st_mode)) return fail(EISDIR);
    if (!S_ISREG(status.st_mode)) {
        error = kNotRegular;
        return false;
    }
    const auto tooLarge = [&error, maxBytes] {
        const std::string limit = maxBytes >= (1u << 20) ? std::to_string(maxBytes >> 20) + " MB"
                                                         : std::to_string(maxBytes) + " bytes";
        error = "The file is larger than " + limit +
                ", the most a travel file may have (the setting \"Open/limit MB\").";
        return false;
    };
    if (static_cast<std::uint64_t>(status.st_size) > maxBytes) return tooLarge();
    // The size is only a hint: the file may grow or shrink meanwhile.
    std::size_t capacity = static_cast<std::size_t>(status.st_size) + 1;
    bytes = AllocateBuffer(capacity);
    size = 0;
    if (!bytes) return fail(ENOMEM);
    if (helpers > 0 && capacity - 1 >= 2 * kPartBytes) {
        // Parts at once, each copied by its own thread; the file is then read on from the end
        // of the first part that came short, as if it had been read in one go up to there.
        const std::size_t expected = capacity - 1;
        const std::size_t parts = (expected + kPartBytes - 1) / kPartBytes;
        std::vector<std::size_t> got(parts, 0);
        std::vector<int> errors(parts, 0);
        const auto lengthOf = [expected](std::size_t j) { return std::min(kPartBytes, expected - j * kPartBytes); };
        RunTasks(parts, helpers, [&](std::size_t j) {
            const std::size_t from = j * kPartBytes;
            const std::size_t length = lengthOf(j);
            while (got[j] < length) {
                const ssize_t n = ::pread(fd, bytes.get() + from + got[j], length - got[j], static_cast<off_t>(from + got[j]));
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) errors[j] = errno;
                if (n <= 0) break;
                got[j] += static_cast<std::size_t>(n);
            }
        });
        for (std::size_t j = 0; j < parts; ++j) {
            if (errors[j] != 0) return fail(errors[j]);
            size += got[j];
            if (got[j] < lengthOf(j)) break;
        }
        if (::lseek(fd, static_cast<off_t>(size), SEEK_SET) < 0) return fail(errno);
    }
    for (;;) {
        if (size == capacity) {
            capacity = std::max<std::size_t>(capacity * 2, 1 << 16);
            CBuffer larger = AllocateBuffer(capacity);
            if (!larger) return fail(ENOMEM);
            std::memcpy(larger.get(), bytes.get(), size);
            bytes = std::move(larger);
        }
        const ssize_t got = ::read(fd, bytes.get() + size, capacity - size);
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        if (got == 0) return true;
        size += static_cast<std::size_t>(got);
        if (size > maxBytes) return tooLarge();
    }
}
