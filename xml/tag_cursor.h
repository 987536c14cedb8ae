#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class CTagIndex;

// Where one run of searches through an index stopped, for each of the last two tags it
// looked for: the searches of a list of elements go on forwards, so the next one mostly
// starts where the last one ended. Only a guess, checked before it is used.
struct CTagCursor {
    struct Slot {
        const CTagIndex* index = nullptr;
        std::uint32_t key = 0;
        const std::vector<std::uint32_t>* positions = nullptr;
        std::size_t next = 0;  // into *positions
    };
    std::array<Slot, 2> recent{};
};
