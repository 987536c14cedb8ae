#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Equality of texts as short as tags and attribute names, for which a word or two
// compared in place are cheaper than a call to memcmp.
inline bool SameShortText(const char* a, const char* b, std::size_t size) {
    const auto word = [](const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    if (size >= 8 && size <= 16) return word(a) == word(b) && word(a + size - 8) == word(b + size - 8);
    for (std::size_t i = 0; i < size; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

inline bool SameShortText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && SameShortText(a.data(), b.data(), a.size());
}
