#pragma once

#include <cstddef>

// How opening shares the reading of a travel among threads: every list of elements is cut
// into pieces of `pieceBytes` bytes (0: a few pieces of the travel for each thread), read
// at the same time; a file shorter than `parallelFrom` bytes is read on the opening thread,
// one piece a list, since waking helpers costs more than it saves there.
struct CReadSplit {
    std::size_t pieceBytes;
    std::size_t parallelFrom;

    // The pieces' size for a travel of this many bytes.
    std::size_t PieceBytesFor(std::size_t travelBytes) const;

    static const CReadSplit kUsual;
};

inline constexpr CReadSplit CReadSplit::kUsual{0, std::size_t{256} << 10};
