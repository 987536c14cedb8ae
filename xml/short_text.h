#pragma once

#include <cstddef>
#include <string_view>

// Equality of texts as short as tags and attribute names, for which a plain loop is
// cheaper than a call to memcmp.
inline bool SameShortText(const char* a, const char* b, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

inline bool SameShortText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && SameShortText(a.data(), b.data(), a.size());
}
