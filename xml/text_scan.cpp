#include "xml/text_scan.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "xml/text_encoding.h"

namespace {

constexpr std::size_t kPiece = std::size_t{16} << 10;  // well inside the first-level cache

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A cut at `end` or a few bytes before it, at a byte that begins a sequence, so that the
// text is well-formed exactly when every piece between such cuts is. A run of four
// continuation bytes is ill-formed wherever it is cut.
std::size_t CutAt(std::string_view text, std::size_t end, bool& cutIllFormed) {
    for (int back = 0; end < text.size() && IsContinuationByte(text[end]); ++back, --end) {
        if (back == 3) {
            cutIllFormed = true;
            break;
        }
    }
    return end;
}

// Texts from this size on are scanned in parts at once when a runner is given; the parts
// are small enough for every core to take some of a travel of a megabyte.
constexpr std::size_t kPartFrom = std::size_t{256} << 10;
constexpr std::size_t kPartBytes = std::size_t{32} << 10;

}  // namespace

CTextScan::CTextScan(std::string_view text, const PieceObserver& eachPiece, const PartRunner& runParts)
    : m_text(text) {
    // Positions are 32-bit, as the reader's are.
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
        m_text = {};
        m_utf8 = IsValidUtf8(text);
        m_firstNul = text.find('\0');
        return;
    }
    if (!runParts || text.size() < kPartFrom) {
        ScanRange(0, text.size(), eachPiece);
        return;
    }
    // Each part scans its stretch with a scan of its own.
    const std::size_t count = text.size() / kPartBytes;
    std::vector<std::size_t> cuts(count + 1, text.size());
    cuts[0] = 0;
    for (std::size_t j = 1; j < count; ++j) {
        bool cutIllFormed = false;
        cuts[j] = CutAt(text, text.size() / count * j, cutIllFormed);
        if (cutIllFormed) m_utf8 = false;
    }
    std::vector<CTextScan> parts;
    parts.reserve(count);
    for (std::size_t j = 0; j < count; ++j) parts.push_back(CTextScan(text, PartTag{}));
    runParts(count, [&](std::size_t j) { parts[j].ScanRange(cuts[j], cuts[j + 1], eachPiece); });
    for (const CTextScan& part : parts) {
        if (!part.m_utf8) m_utf8 = false;
        m_firstNul = std::min(m_firstNul, part.m_firstNul);
    }
}

void CTextScan::ScanRange(std::size_t from, std::size_t to, const PieceObserver& eachPiece) {
    MakeRoom(kPiece / 32 + 64);  // a travel file has a tag every forty bytes or so
    while (from < to) {
        bool cutIllFormed = false;
        const std::size_t end = std::min(to, CutAt(m_text, std::min(to, from + kPiece), cutIllFormed));
        if (eachPiece) {
            m_count = 0;
            FindTags(from, end);
            eachPiece({m_tags.get(), m_count});
        }
        if (m_utf8) m_utf8 = !cutIllFormed && IsValidUtf8(m_text.substr(from, end - from));
        if (m_firstNul == std::string_view::npos) {
            if (const void* nul = std::memchr(m_text.data() + from, 0, end - from)) {
                m_firstNul = static_cast<std::size_t>(static_cast<const char*>(nul) - m_text.data());
            }
        }
        from = end;
    }
}

void CTextScan::MakeRoom(std::size_t entries) {
    if (m_capacity - m_count >= entries) return;
    const std::size_t capacity = std::max(m_capacity * 2, m_count + entries);
    auto larger = std::make_unique_for_overwrite<Tag[]>(capacity);
    std::copy(m_tags.get(), m_tags.get() + m_count, larger.get());
    m_tags = std::move(larger);
    m_capacity = capacity;
}

void CTextScan::FindTags(std::size_t from, std::size_t end) {
    const char* const data = m_text.data();
    const std::size_t size = m_text.size();
    std::size_t i = from;
#if defined(__SSE2__)
    // Sixty-four bytes at a time, as far as the two bytes after each of them are in the text.
    const __m128i open = _mm_set1_epi8('<');
    const auto openings = [&](std::size_t at) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at)), open))));
    };
    for (; i + 64 <= end && i + 66 <= size; i += 64) {
        std::uint64_t mask = openings(i) | openings(i + 16) << 16 | openings(i + 32) << 32 | openings(i + 48) << 48;
        if (mask == 0) continue;
        MakeRoom(64);
        Tag* out = m_tags.get() + m_count;
        for (; mask != 0; mask &= mask - 1) {
            const std::size_t at = i + static_cast<std::size_t>(__builtin_ctzll(mask));
            *out++ = {static_cast<std::uint32_t>(at), {data[at + 1], data[at + 2]}};
        }
        m_count = static_cast<std::size_t>(out - m_tags.get());
    }
#endif
    for (; i < end; ++i) {
        if (data[i] != '<') continue;
        MakeRoom(1);
        m_tags[m_count++] = {static_cast<std::uint32_t>(i),
                             {i + 1 < size ? data[i + 1] : '\0', i + 2 < size ? data[i + 2] : '\0'}};
    }
}
