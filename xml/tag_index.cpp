#include "xml/tag_index.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "xml/short_text.h"
#include "xml/tag_search.h"

CTagIndex::CGatherer::CGatherer(std::string_view text, std::span<const std::string_view> names) : m_text(text) {
    for (const std::string_view name : names) {
        if (name.size() >= 2) m_kept.set(PairOf(name[0], name[1]));
        if (!name.empty()) m_kept.set(PairOf('/', name[0]));
    }
}

void CTagIndex::CGatherer::Add(std::span<const CTextScan::Tag> tags) {
    std::vector<std::uint32_t> kept;
    for (const CTextScan::Tag& tag : tags) {
        if (m_kept.test(PairOf(tag.next[0], tag.next[1]))) kept.push_back(tag.position);
    }
    if (kept.empty()) return;
    const std::lock_guard lock(m_mutex);
    m_pieces.push_back(std::move(kept));
}

CTagIndex::CTagIndex(CGatherer&& gathered) : m_text(gathered.m_text), m_kept(gathered.m_kept) {
    // The scan reports no tags beyond its 32-bit positions.
    if (m_text.size() > std::numeric_limits<std::uint32_t>::max()) m_text = {};
    // The pieces of a scan do not overlap: in the order of their first tags, they follow
    // each other.
    std::vector<std::vector<std::uint32_t>>& pieces = gathered.m_pieces;
    std::sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.front() < b.front(); });
    std::size_t total = 0;
    for (const auto& piece : pieces) total += piece.size();
    m_positions.reserve(total);
    for (const auto& piece : pieces) m_positions.insert(m_positions.end(), piece.begin(), piece.end());
    if (!std::is_sorted(m_positions.begin(), m_positions.end())) std::sort(m_positions.begin(), m_positions.end());
    m_firstInBlock.assign((m_text.size() >> kBlockBits) + 2, static_cast<std::uint32_t>(m_positions.size()));
    for (std::size_t i = m_positions.size(); i-- > 0;) {
        m_firstInBlock[m_positions[i] >> kBlockBits] = static_cast<std::uint32_t>(i);
    }
    for (std::size_t b = m_firstInBlock.size() - 1; b-- > 0;) {
        m_firstInBlock[b] = std::min(m_firstInBlock[b], m_firstInBlock[b + 1]);
    }
}

bool CTagIndex::Keeps(std::string_view within, std::string_view tag) const {
    const std::less<const char*> before;
    if (m_text.empty() || before(within.data(), m_text.data()) ||
        before(m_text.data() + m_text.size(), within.data() + within.size())) {
        return false;
    }
    return tag.size() >= 3 && tag[0] == '<' && m_kept.test(PairOf(tag[1], tag[2]));
}

std::size_t CTagIndex::Find(std::string_view within, std::string_view tag, std::size_t from, std::string_view other) const {
    if (!Keeps(within, tag) || (!other.empty() && !Keeps(within, other))) return FindTag(within, tag, from, other);
    if (from > within.size()) return std::string_view::npos;
    const auto base = static_cast<std::size_t>(within.data() - m_text.data());
    const auto matches = [within](std::size_t at, std::string_view t) {
        return !t.empty() && within.size() - at >= t.size() && SameShortText(within.data() + at, t.data(), t.size());
    };
    const std::size_t first = base + from;
    const std::size_t block = first >> kBlockBits;
    const auto blockBegin = m_positions.begin() + m_firstInBlock[block];
    const auto blockEnd = m_positions.begin() + m_firstInBlock[block + 1];
    for (auto it = std::lower_bound(blockBegin, blockEnd, first); it != m_positions.end() && *it < base + within.size();
         ++it) {
        const std::size_t at = *it - base;
        if (matches(at, tag) || matches(at, other)) return at;
    }
    return std::string_view::npos;
}

std::size_t FindTagIn(const CTagIndex* index, std::string_view text, std::string_view tag, std::size_t from,
                      std::string_view other) {
    return index != nullptr ? index->Find(text, tag, from, other) : FindTag(text, tag, from, other);
}
