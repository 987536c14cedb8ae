#include "tool/heap_reserve.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this the heap's own growth costs too little to matter.
constexpr std::size_t kWorthFrom = std::size_t{1} << 20;
// The largest block glibc lets the heap serve; larger ones are mapped apart.
constexpr int kLargestHeapBlock = 32 << 20;

}  // namespace

void ReserveHeapForOpening(std::size_t bytes) {
    if (bytes < kWorthFrom) return;
    // The file's bytes, the document (about as many again) and the index of its tags.
    const std::size_t reserve = (bytes / 2 * 5 + 16 * kHugePage + kHugePage - 1) / kHugePage * kHugePage;
    if (reserve > static_cast<std::size_t>(std::numeric_limits<int>::max())) return;  // beyond what mallopt takes
    if (mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock) == 0 || mallopt(M_TRIM_THRESHOLD, static_cast<int>(reserve)) == 0 ||
        mallopt(M_TOP_PAD, static_cast<int>(reserve)) == 0) {
        return;
    }
    // A block larger than the free top of the heap makes it grow, by the pad as well.
    void* const probe = std::malloc(mallinfo2().keepcost + 64);
    if (probe == nullptr) return;
    const auto begin = (reinterpret_cast<std::uintptr_t>(probe) + kHugePage - 1) / kHugePage * kHugePage;
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0)) / kHugePage * kHugePage;
    if (begin < end) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);  // only a hint
    std::free(probe);
}
