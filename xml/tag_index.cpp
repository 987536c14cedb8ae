#include "xml/tag_index.h"

#include <algorithm>
#include <functional>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "xml/text_encoding.h"

namespace {

thread_local const CTagIndex* t_index = nullptr;

}  // namespace

namespace {

constexpr std::size_t kPiece = std::size_t{16} << 10;  // well inside the first-level cache

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where the piece that starts at `from` ends: at most kPiece bytes on, at a byte that begins
// a sequence, so that the text is well-formed exactly when every piece is. A run of four
// continuation bytes is ill-formed wherever it is cut.
std::size_t PieceEnd(std::string_view text, std::size_t from, bool& cutIllFormed) {
    std::size_t end = std::min(text.size(), from + kPiece);
    for (int back = 0; end < text.size() && IsContinuationByte(text[end]); ++back, --end) {
        if (back == 3) {
            cutIllFormed = true;
            break;
        }
    }
    return end;
}

}  // namespace

CTagIndex::CTagIndex(std::string_view text) : m_text(text) {
    // Positions are 32-bit, as the reader's are.
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
        m_text = {};
        m_utf8 = IsValidUtf8(text);
        return;
    }
    const char* const data = text.data();
    const std::size_t size = text.size();
    const auto add = [&](std::size_t at) {
        m_tags.push_back({static_cast<std::uint32_t>(at),
                          {at + 1 < size ? data[at + 1] : '\0', at + 2 < size ? data[at + 2] : '\0'}});
    };
    m_tags.reserve(size / 32 + 16);  // a travel file has a tag every forty bytes or so
    for (std::size_t from = 0; from < size;) {
        bool cutIllFormed = false;
        const std::size_t end = PieceEnd(text, from, cutIllFormed);
        std::size_t i = from;
#if defined(__SSE2__)
        const __m128i open = _mm_set1_epi8('<');
        for (; i + 16 <= end; i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, open))); mask != 0;
                 mask &= mask - 1) {
                add(i + static_cast<std::size_t>(__builtin_ctz(mask)));
            }
        }
#endif
        for (; i < end; ++i) {
            if (data[i] == '<') add(i);
        }
        if (m_utf8) m_utf8 = !cutIllFormed && IsValidUtf8(text.substr(from, end - from));
        from = end;
    }
}

std::size_t CTagIndex::FirstAtOrAfter(std::size_t position) const {
    constexpr std::size_t kSteps = 8;
    const std::size_t size = m_tags.size();
    const auto before = [&](std::size_t i) { return m_tags[i].position < position; };
    const auto search = [&](std::size_t low, std::size_t high) {
        return static_cast<std::size_t>(std::lower_bound(m_tags.begin() + static_cast<std::ptrdiff_t>(low),
                                                         m_tags.begin() + static_cast<std::ptrdiff_t>(high), position,
                                                         [](const Tag& tag, std::size_t p) { return tag.position < p; }) -
                                        m_tags.begin());
    };
    std::size_t i = std::min(m_hint, size);
    if (i < size && before(i)) {
        // Ahead of the last answer: mostly the next element's search.
        const std::size_t stop = std::min(size, i + kSteps);
        while (i < stop && before(i)) ++i;
        if (i == stop && i < size && before(i)) i = search(i, size);
    } else {
        // At or behind it: mostly the content of the element whose end tag was searched last.
        const std::size_t stop = i > kSteps ? i - kSteps : 0;
        while (i > stop && !before(i - 1)) --i;
        if (i == stop && i > 0 && !before(i - 1)) i = search(0, i);
    }
    m_hint = i;
    return i;
}

const CTagIndex* CTagIndex::Covering(std::string_view text) {
    const CTagIndex* index = t_index;
    if (index == nullptr || index->m_text.data() == nullptr) return nullptr;
    const std::less_equal<const char*> notAfter;
    const char* const begin = index->m_text.data();
    const char* const end = begin + index->m_text.size();
    if (!notAfter(begin, text.data()) || !notAfter(text.data() + text.size(), end)) return nullptr;
    return index;
}

CTagIndexScope::CTagIndexScope(std::string_view text) : m_index(text), m_outer(t_index) { t_index = &m_index; }

CTagIndexScope::~CTagIndexScope() { t_index = m_outer; }
