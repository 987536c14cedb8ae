#include "xml/text_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Length (2 to 4) of the well-formed multi-byte sequence at i, or 0 with `bad` set to the
// length of the maximal ill-formed subpart there. The byte at i is not ASCII.
std::size_t SequenceLength(std::string_view s, std::size_t i, std::size_t& bad) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t trailing;
    unsigned char low = 0x80, high = 0xBF;  // range of the first trailing byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        if (lead == 0xF0) low = 0x90;   // no overlong forms
        if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
    } else {
        bad = 1;
        return 0;
    }
    for (std::size_t k = 1; k <= trailing; ++k) {
        if (i + k >= s.size()) {
            bad = k;
            return 0;
        }
        const auto byte = static_cast<unsigned char>(s[i + k]);
        if (byte < low || byte > high) {
            bad = k;
            return 0;
        }
        low = 0x80;
        high = 0xBF;
    }
    return trailing + 1;
}

#if defined(__SSE2__)
// From a sequence boundary i, skips sixteen-byte blocks made only of ASCII and well-formed
// two-byte sequences, the bulk of Cyrillic text. Returns a sequence boundary at or before
// the first block that holds anything else.
std::size_t SkipSimpleBlocks(std::string_view s, std::size_t i) {
    const char* const data = s.data();
    unsigned carry = 0;  // the block before ended with a lead byte
    for (; i + 16 <= s.size(); i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        // Half the blocks of a travel (its tags and numbers) are ASCII alone: one test passes them.
        if (carry == 0 && _mm_movemask_epi8(block) == 0) continue;
        // As signed bytes: ASCII is 0..127, continuation bytes -128..-65, leads 0xC2..0xDF -62..-33.
        const auto ascii = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(block, _mm_set1_epi8(-1))));
        const auto trailing = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(block, _mm_set1_epi8(-64))));
        const auto leads = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpgt_epi8(block, _mm_set1_epi8(-63)), _mm_cmplt_epi8(block, _mm_set1_epi8(-32)))));
        const bool onlySimple = (ascii | trailing | leads) == 0xFFFFu;
        const bool paired = trailing == (((leads << 1) | carry) & 0xFFFFu);
        if (!onlySimple || !paired) break;
        carry = leads >> 15;
    }
    return i - carry;
}
#endif

// Index of the first ill-formed sequence at or after i (its maximal subpart is `bad` bytes
// long), or the size of s. Two-byte sequences, the bulk of Cyrillic text, take a short path.
std::size_t FindIllFormed(std::string_view s, std::size_t i, std::size_t& bad) {
    const std::size_t size = s.size();
    while (i < size) {
#if defined(__SSE2__)
        i = SkipSimpleBlocks(s, i);
#endif
        // One block's worth, sequence by sequence, before trying whole blocks again.
        const std::size_t stop = std::min(size, i + 16);
        while (i < stop) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (c < 0x80) {
                ++i;
            } else if (c >= 0xC2 && c <= 0xDF && i + 1 < size && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
                i += 2;
            } else {
                const std::size_t length = SequenceLength(s, i, bad);
                if (length == 0) return i;
                i += length;
            }
        }
    }
    return size;
}

void AppendCodePoint(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Code points of the bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F.
constexpr std::array<char16_t, 64> kWindows1251High{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    std::size_t bad = 0;
    return FindIllFormed(bytes, 0, bad) == bytes.size();
}

std::string SanitizeUtf8(std::string_view bytes) {
    std::string out;
    std::size_t bad = 0;
    std::size_t i = FindIllFormed(bytes, 0, bad);
    if (i == bytes.size()) return std::string(bytes);
    out.reserve(bytes.size() + 2);
    std::size_t plain = 0;  // start of the bytes not yet copied
    while (i < bytes.size()) {
        out.append(bytes.substr(plain, i - plain));
        out.append(kReplacement);
        plain = i + bad;
        i = FindIllFormed(bytes, plain, bad);
    }
    out.append(bytes.substr(plain));
    return out;
}

std::string Windows1251ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.push_back(c);
        } else if (byte < 0xC0) {
            AppendCodePoint(out, kWindows1251High[byte - 0x80]);
        } else {
            AppendCodePoint(out, 0x0410 + (byte - 0xC0));
        }
    }
    return out;
}

CRepairedText RepairUtf8(std::string_view bytes) {
    std::size_t wellFormed = 0, illFormed = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t bad = 0;
        const std::size_t length = SequenceLength(bytes, i, bad);
        if (length != 0) {
            ++wellFormed;
            i += length;
        } else {
            ++illFormed;
            i += bad;
        }
    }
    CRepairedText repaired;
    if (illFormed > wellFormed && bytes.find('\x98') == std::string_view::npos) {
        repaired.text = Windows1251ToUtf8(bytes);
        repaired.windows1251 = true;
    } else {
        repaired.text = SanitizeUtf8(bytes);
        repaired.replaced = illFormed;
    }
    return repaired;
}
