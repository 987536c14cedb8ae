#include "model/read_buffer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/parallel_tasks.h"
#include "model/file_descriptor.h"

namespace {

// Large buffers ask for huge pages: faulting a 50 MB buffer in 4 KB at a time cost eight
// times as much as reading the file into it (bench_read_file). Null when there is no memory.
CBuffer AllocateBuffer(std::size_t capacity) {
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    if (capacity < 4 * kHugePage) return CBuffer(static_cast<char*>(std::malloc(capacity == 0 ? 1 : capacity)));
    const std::size_t rounded = (capacity + kHugePage - 1) / kHugePage * kHugePage;
    CBuffer buffer(static_cast<char*>(std::aligned_alloc(kHugePage, rounded)));
    if (buffer) madvise(buffer.get(), rounded, MADV_HUGEPAGE);  // only a hint
    return buffer;
}

// From this size a file is read in parts, one for each thread, large enough for a thread's
// wake-up to pay; a file whose buffer has huge pages in parts of whole huge pages.
constexpr std::size_t kPartsFrom = std::size_t{512} << 10;
constexpr std::size_t kLargePartBytes = std::size_t{4} << 20;

std::size_t PartBytes(std::size_t size, std::size_t helpers) {
    if (size >= 2 * kLargePartBytes) return kLargePartBytes;
    constexpr std::size_t kGrain = std::size_t{64} << 10;
    return (size / (helpers + 1) + kGrain - 1) / kGrain * kGrain;
}

// Fills bytes[0, size) from the file in parts at once. False when a part could not be read
// whole (the file shrank, or a read failed): the caller then reads the file from its start.
bool ReadInParts(int fd, char* bytes, std::size_t size, std::size_t helpers) {
    const std::size_t partBytes = PartBytes(size, helpers);
    const std::size_t parts = (size + partBytes - 1) / partBytes;
    std::vector<char> whole(parts, 0);
    RunTasks(parts, helpers, [&](std::size_t part) {
        const std::size_t begin = part * partBytes;
        const std::size_t end = std::min(size, begin + partBytes);
        for (std::size_t at = begin; at < end;) {
            const ssize_t got = ::pread(fd, bytes + at, end - at, static_cast<off_t>(at));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return;
            at += static_cast<std::size_t>(got);
        }
        whole[part] = 1;
    });
    return std::all_of(whole.begin(), whole.end(), [](char done) { return done != 0; });
}

}  // namespace

bool ReadWholeFile(const std::string& path, CBuffer& bytes, std::size_t& size, CDocMessage& error,
                   std::uint64_t maxBytes, std::size_t helpers) {
    const auto fail = [&error](int code) {
        error = {MsgCode::SystemError, {std::strerror(code)}};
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
        error = {MsgCode::NotRegularFile};
        return false;
    }
    const auto tooLarge = [&error, maxBytes] {
        error = maxBytes >= (1u << 20) ? CDocMessage{MsgCode::LargerThanMegabytes, {std::to_string(maxBytes >> 20)}}
                                       : CDocMessage{MsgCode::LargerThanBytes, {std::to_string(maxBytes)}};
        return false;
    };
    if (static_cast<std::uint64_t>(status.st_size) > maxBytes) return tooLarge();
    // The size is only a hint: the file may grow or shrink meanwhile.
    std::size_t capacity = static_cast<std::size_t>(status.st_size) + 1;
    bytes = AllocateBuffer(capacity);
    size = 0;
    if (!bytes) return fail(ENOMEM);
    // What the parts read is kept; the loop below reads on from there, so a file that grew
    // meanwhile is read to its end. The parts do not move the file's offset.
    const auto expected = static_cast<std::size_t>(status.st_size);
    if (helpers > 0 && expected >= kPartsFrom && ReadInParts(fd, bytes.get(), expected, helpers) &&
        ::lseek(fd, status.st_size, SEEK_SET) == status.st_size) {
        size = expected;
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
