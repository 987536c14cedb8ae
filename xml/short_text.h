#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Equality of texts as short as tags and attribute names, for which a word or two
// compared in place are cheaper than a call to memcmp.
inline bool SameShortText(const char* a, const char* b, std::size_t size) {
    // Two loads from each text that overlap as far as needed cover every size up to twice
    // the width of one load.
    const auto same = [a, b, size](auto width) {
        using Word = decltype(width);
        Word x, y, u, v;
        std::memcpy(&x, a, sizeof x);
        std::memcpy(&y, b, sizeof y);
        std::memcpy(&u, a + size - sizeof u, sizeof u);
        std::memcpy(&v, b + size - sizeof v, sizeof v);
        return ((x ^ y) | (u ^ v)) == 0;
    };
    if (size >= 8) return size <= 16 ? same(std::uint64_t{}) : std::memcmp(a, b, size) == 0;
    if (size >= 4) return same(std::uint32_t{});
    if (size >= 2) return same(std::uint16_t{});
    return size == 0 || *a == *b;
}

inline bool SameShortText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && SameShortText(a.data(), b.data(), a.size());
}
