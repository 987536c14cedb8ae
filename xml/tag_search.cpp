#include "xml/tag_search.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "xml/short_text.h"

// Most "<" in a travel file start some other tag, so candidates are filtered by the tag's
// first byte and the byte that tells tags apart (the name's first letter, after the "/" of
// an end tag), sixteen positions at a time; the positions too close to the end of the text
// for a whole block are tried one by one.
std::size_t FindTag(std::string_view text, std::string_view tag, std::size_t from) {
    if (tag.size() < 2) return text.find(tag, from);
    const std::size_t size = text.size();
    if (size < tag.size() || from > size - tag.size()) return std::string_view::npos;
    const std::size_t last = size - tag.size();  // the last position a match can start at
    const std::size_t k = tag[1] == '/' && tag.size() > 2 ? 2 : 1;
    const char* const data = text.data();
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(tag[0]);
    const __m128i distinct = _mm_set1_epi8(tag[k]);
    // The block at i + k ends at i + k + 15 <= last + k < size.
    for (; i + 15 <= last; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + k));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, distinct))));
        for (; mask != 0; mask &= mask - 1) {
            const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(mask));
            if (SameShortText(data + at, tag.data(), tag.size())) return at;
        }
    }
#endif
    for (; i <= last; ++i) {
        if (data[i] == tag[0] && data[i + k] == tag[k] && SameShortText(data + i, tag.data(), tag.size())) return i;
    }
    return std::string_view::npos;
}
