/*
 * Converts between plain text and text in which the five characters of kEntities are written as
 * entities. Both directions copy the runs between replacements whole: escaping jumps from one
 * protected character to the next with FindProtected, unescaping from one "&" to the next. Each
 * makes a single pass and never looks at its own output again.
 */
#include "xml/text_protection.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

struct EntityPair {
    char character;
    std::string_view entity;
};

constexpr std::array<EntityPair, 5> kEntities{{
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"},
}};

// Which bytes are protected, looked up in one step: most text holds none of them.
constexpr std::array<bool, 256> kProtected = [] {
    std::array<bool, 256> protectedBytes{};
    // The cast keeps bytes from 0x80 up, negative where char is signed, inside the table.
    for (const EntityPair& pair : kEntities) protectedBytes[static_cast<unsigned char>(pair.character)] = true;
    return protectedBytes;
}();

}  // namespace

std::size_t FindProtected(std::string_view text, std::size_t from) {
    const std::size_t size = text.size();
#if defined(__SSE2__)
    // Sixteen bytes at a time: names and descriptions are mostly long runs of plain text.
    // '&' and '\'' differ in the lowest bit only, '<' and '>' in the second: three
    // comparisons find all five.
    static_assert(('&' | 1) == '\'' && ('<' | 2) == '>');
    const char* const data = text.data();
    const auto hits = [data](std::size_t at) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const __m128i quote = _mm_cmpeq_epi8(block, _mm_set1_epi8('"'));
        // Setting the lowest bit turns only '&' and '\'' into '\'', so no other byte is reported;
        // the same goes for the second bit and the angle brackets below.
        const __m128i ampOrApos = _mm_cmpeq_epi8(_mm_or_si128(block, _mm_set1_epi8(1)), _mm_set1_epi8('\''));
        const __m128i angle = _mm_cmpeq_epi8(_mm_or_si128(block, _mm_set1_epi8(2)), _mm_set1_epi8('>'));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(quote, _mm_or_si128(ampOrApos, angle))));
    };
    if (size >= 16) {
        for (; from + 16 <= size; from += 16) {
            // Bit 0 of the mask is the first byte of the block, so the lowest set bit is the
            // earliest hit.
            if (const unsigned mask = hits(from); mask != 0) return from + static_cast<std::size_t>(__builtin_ctz(mask));
        }
        if (from == size) return std::string_view::npos;
        // The last block ends with the text, over bytes already searched.
        const std::size_t last = size - 16;
        // With size 20 and `from` 16 the block starts at 4; shifting by 12 drops positions 4 to 15
        // and makes bit 0 stand for 16.
        const unsigned mask = hits(last) >> (from - last);
        return mask != 0 ? from + static_cast<std::size_t>(__builtin_ctz(mask)) : std::string_view::npos;
    }
#endif
    for (; from < size; ++from) {
        if (kProtected[static_cast<unsigned char>(text[from])]) return from;
    }
    return std::string_view::npos;
}

std::string_view EntityOf(char protectedCharacter) {
    for (const EntityPair& pair : kEntities) {
        if (pair.character == protectedCharacter) return pair.entity;
    }
    return {};
}

// For "a<b" this appends "a", "&lt;" and then the tail "b". An entity already in the text is
// escaped again: "&lt;" becomes "&amp;lt;".
void AppendEscapedText(std::string& out, std::string_view text) {
    std::size_t plain = 0;
    for (std::size_t found = FindProtected(text, 0); found != std::string_view::npos; found = FindProtected(text, plain)) {
        out.append(text.substr(plain, found - plain));
        out.append(EntityOf(text[found]));
        plain = found + 1;
    }
    out.append(text.substr(plain));
}

std::string EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendEscapedText(out, text);
    return out;
}

std::string UnescapeText(std::string_view text) {
    std::string out;
    std::size_t plain = 0;
    std::size_t amp = text.find('&');
    if (amp == std::string_view::npos) return std::string(text);
    // Enough for the whole result, as each entity is longer than its character.
    out.reserve(text.size());
    while (amp != std::string_view::npos) {
        // When no entity matches, the search goes on behind this "&" while `plain` stays put, so
        // the "&" is copied as it stands with the next run.
        std::size_t next = amp + 1;
        for (const EntityPair& pair : kEntities) {
            if (text.substr(amp, pair.entity.size()) != pair.entity) continue;
            out.append(text.substr(plain, amp - plain));
            out.push_back(pair.character);
            // Resuming behind the entity keeps the new character out of the search: "&amp;lt;"
            // gives "&lt;", not "<".
            plain = next = amp + pair.entity.size();
            break;
        }
        amp = text.find('&', next);
    }
    out.append(text.substr(plain));
    return out;
}
