#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "xml/tag_cursor.h"
#include "xml/text_scan.h"

// Where the tags of some element names lie in a text: every "<" followed by the first
// two bytes of one of the names, or by "/" and its first byte, taken from a scan of the
// text (CTextScan), kept apart by the three bytes that follow the "<". A search for such
// a tag then goes from one tag with its first bytes to the next instead of over every
// byte between, or over the tags of the other names: the elements that enclose the others
// would each cost a pass over the whole file, and a list whose elements lie far apart a
// pass over the others.
class CTagIndex {
public:
    // Gathers the tags while the text is scanned.
    class CGatherer {
    public:
        CGatherer(std::string_view text, std::span<const std::string_view> names);
        // The tags one piece of the scan found. Pieces may come in any order, from several
        // threads at once.
        void Add(std::span<const CTextScan::Tag> tags);

    private:
        friend class CTagIndex;
        std::string_view m_text;
        std::bitset<65536> m_kept;  // by the two bytes after "<"
        std::mutex m_mutex;
        // The positions of their "<", in order within each piece.
        std::vector<std::vector<std::uint32_t>> m_pieces;
    };

    // Once the scan is over.
    explicit CTagIndex(CGatherer&& gathered);

    // What FindTag(within, tag, from, other) gives, for a `within` that lies inside the
    // indexed text: through the index when it keeps both tags (and they have three bytes
    // after the "<"), else by FindTag itself.
    // A cursor, when given, is where this search starts looking and where it is left.
    std::size_t Find(std::string_view within, std::string_view tag, std::size_t from, std::string_view other = {},
                     CTagCursor* cursor = nullptr) const;

private:
    using Positions = std::vector<std::uint32_t>;
    bool Keeps(std::string_view within, std::string_view tag) const;
    static std::size_t PairOf(char first, char second) {
        return static_cast<std::size_t>(static_cast<unsigned char>(first)) << 8 | static_cast<unsigned char>(second);
    }
    static std::uint32_t KeyOf(const char* afterOpen) {
        return static_cast<std::uint32_t>(PairOf(afterOpen[0], afterOpen[1])) << 8 |
               static_cast<unsigned char>(afterOpen[2]);
    }
    // The slot of `cursor` that follows the tags of `key`, its next position the first at or
    // after `first`; nullptr when the index has no tag of that key. A slot taken anew is
    // not `keep`.
    CTagCursor::Slot* Start(std::uint32_t key, std::size_t first, CTagCursor& cursor,
                            const CTagCursor::Slot* keep) const;

    std::string_view m_text;  // empty when beyond the scan's 32-bit positions
    std::bitset<65536> m_kept;
    std::unordered_map<std::uint32_t, Positions> m_byKey;  // each sorted
};

// FindTag, through the index when there is one.
std::size_t FindTagIn(const CTagIndex* index, std::string_view text, std::string_view tag, std::size_t from,
                      std::string_view other = {}, CTagCursor* cursor = nullptr);
