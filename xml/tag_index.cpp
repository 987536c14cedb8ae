/*
 * Answers tag searches from sorted lists of positions instead of rereading the text. A gatherer
 * filters the scanned tags by the two bytes after "<", and the constructor joins what it kept and
 * splits it into one list per three-byte key. Find then walks one or two of those lists in text
 * order and compares the whole tag at each position, falling back to FindTag for tags the index
 * does not cover. Every Add must have returned before the constructor runs, as it reads the pieces
 * without the lock. The text is only viewed, so it must outlive the index.
 */
#include "xml/tag_index.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "xml/short_text.h"
#include "xml/tag_search.h"

// For the name "item" the pairs "it" and "/i" are kept. A one-letter name sets only its end tag
// pair.
CTagIndex::CGatherer::CGatherer(std::string_view text, std::span<const std::string_view> names) : m_text(text) {
    for (const std::string_view name : names) {
        if (name.size() >= 2) m_kept.set(PairOf(name[0], name[1]));
        if (!name.empty()) m_kept.set(PairOf('/', name[0]));
    }
}

// The filtering runs on a local vector, so that threads hold the lock only to hand over a finished
// piece.
void CTagIndex::CGatherer::Add(std::span<const CTextScan::Tag> tags) {
    std::vector<std::uint32_t> kept;
    for (const CTextScan::Tag& tag : tags) {
        if (m_kept.test(PairOf(tag.next[0], tag.next[1]))) kept.push_back(tag.position);
    }
    // The constructor orders pieces by their front(), which an empty piece does not have.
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
    Positions all;
    std::size_t total = 0;
    for (const auto& piece : pieces) total += piece.size();
    all.reserve(total);
    for (const auto& piece : pieces) all.insert(all.end(), piece.begin(), piece.end());
    // Start searches these positions by bisection, so their order is checked and not just assumed.
    if (!std::is_sorted(all.begin(), all.end())) std::sort(all.begin(), all.end());
    // The tags of a list mostly alternate between two keys: their lists are kept at hand.
    std::uint32_t keys[2] = {};
    // Pointers to the values of an unordered_map stay valid when it rehashes, so both survive the
    // insertion of new keys.
    Positions* lists[2] = {};
    for (const std::uint32_t position : all) {
        // A searched tag has at least three bytes after its "<".
        if (m_text.size() - position < 4) continue;
        const std::uint32_t key = KeyOf(m_text.data() + position + 1);
        if (lists[0] == nullptr || keys[0] != key) {
            // The swap puts the other remembered list in front. If that is not the one either, it
            // is the older of the two and gets replaced.
            std::swap(keys[0], keys[1]);
            std::swap(lists[0], lists[1]);
            if (lists[0] == nullptr || keys[0] != key) {
                keys[0] = key;
                lists[0] = &m_byKey[key];
            }
        }
        lists[0]->push_back(position);
    }
}

bool CTagIndex::Keeps(std::string_view within, std::string_view tag) const {
    // std::less orders even pointers into unrelated texts, where a plain < need not.
    const std::less<const char*> before;
    if (m_text.empty() || before(within.data(), m_text.data()) ||
        before(m_text.data() + m_text.size(), within.data() + within.size())) {
        return false;
    }
    // For a pair that was not kept, finding nothing in the index would not mean that the text has
    // no such tag.
    return tag.size() >= 4 && tag[0] == '<' && m_kept.test(PairOf(tag[1], tag[2]));
}

CTagCursor::Slot* CTagIndex::Start(std::uint32_t key, std::size_t first, CTagCursor& cursor, const CTagCursor::Slot* keep) const {
    CTagCursor::Slot* slot = nullptr;
    for (CTagCursor::Slot& candidate : cursor.recent) {
        if (candidate.index == this && candidate.key == key) slot = &candidate;
    }
    if (slot == nullptr) {
        const auto found = m_byKey.find(key);
        if (found == m_byKey.end()) return nullptr;
        // The slot in `keep` belongs to the other tag of the same search and must not be
        // overwritten.
        slot = keep == &cursor.recent[0] ? &cursor.recent[1] : &cursor.recent[0];
        *slot = {this, key, &found->second, 0};
    }
    const Positions& positions = *slot->positions;
    const std::size_t guess = slot->next;
    // The guess holds when the entry before it lies below `first` and the entry at it does not.
    // With positions 10, 50, 90 and `first` 51, a guess of 2 stands, while 0 is corrected to 2 by
    // bisection.
    if (guess > positions.size() || (guess > 0 && positions[guess - 1] >= first) ||
        (guess < positions.size() && positions[guess] < first)) {
        slot->next = static_cast<std::size_t>(std::lower_bound(positions.begin(), positions.end(), first) -
                                              positions.begin());
    }
    return slot;
}

std::size_t CTagIndex::Find(std::string_view within, std::string_view tag, std::size_t from, std::string_view other,
                            CTagCursor* cursor) const {
    if (!Keeps(within, tag) || (!other.empty() && !Keeps(within, other))) return FindTag(within, tag, from, other);
    if (from > within.size()) return std::string_view::npos;
    const auto base = static_cast<std::size_t>(within.data() - m_text.data());
    const std::size_t end = base + within.size();
    // The key covers three bytes only: "<item>" and "<items>" share "ite", so the whole tag is
    // compared, within the bounds of `within`.
    const auto matches = [within](std::size_t at, std::string_view t) {
        return !t.empty() && within.size() - at >= t.size() && SameShortText(within.data() + at, t.data(), t.size());
    };
    CTagCursor own;
    CTagCursor& run = cursor != nullptr ? *cursor : own;
    const std::uint32_t tagKey = KeyOf(tag.data() + 1);
    CTagCursor::Slot* const a = Start(tagKey, base + from, run, nullptr);
    // A tag with the other's key lies in the same list.
    CTagCursor::Slot* const b =
        other.empty() || KeyOf(other.data() + 1) == tagKey ? nullptr : Start(KeyOf(other.data() + 1), base + from, run, a);
    // `end` stands for a missing list, a used-up one and a position past `within` alike, so the
    // merge needs no separate cases.
    const auto nextOf = [end](const CTagCursor::Slot* slot) -> std::size_t {
        if (slot == nullptr || slot->next == slot->positions->size()) return end;
        return std::min<std::size_t>((*slot->positions)[slot->next], end);
    };
    // The two lists merged, in the order of the text.
    for (;;) {
        const std::size_t atA = nextOf(a);
        const std::size_t atB = nextOf(b);
        if (atA == end && atB == end) return std::string_view::npos;
        CTagCursor::Slot* const slot = atA < atB ? a : b;
        const std::size_t at = std::min(atA, atB) - base;
        // Advanced before the comparison, so that after a hit the slot already stands behind the
        // returned tag, where the next search mostly begins.
        ++slot->next;
        if (matches(at, tag) || matches(at, other)) return at;
    }
}

std::size_t FindTagIn(const CTagIndex* index, std::string_view text, std::string_view tag, std::size_t from,
                      std::string_view other, CTagCursor* cursor) {
    return index != nullptr ? index->Find(text, tag, from, other, cursor) : FindTag(text, tag, from, other);
}
