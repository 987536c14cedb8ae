#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

// Where every "<" of a text lies, with the two bytes after it. The reader searches every
// element's content once for each child name it asks for, and a sheet's content three
// times: walking these entries instead of the bytes makes each search touch only the tags.
// The same pass tells whether the text is well-formed UTF-8 and whether it holds a NUL byte,
// each piece checked while it is still in the cache.
class CTagIndex {
public:
    struct Tag {
        std::uint32_t position;  // of the "<" in the text
        char next[2];            // the bytes after it; 0 past the end of the text
    };

    // Called once for each piece of the text as soon as it is indexed, with the piece's
    // entries, while its bytes are still in the cache; in no particular order, and on
    // several threads at once when the text is indexed in parts.
    using PieceObserver = std::function<void(std::span<const Tag>)>;

    // Runs task(0) ... task(count - 1), each once, perhaps at the same time, and returns
    // when all have run.
    using PartRunner = std::function<void(std::size_t count, const std::function<void(std::size_t)>& task)>;

    // With a runner, a large text is indexed in parts at once.
    explicit CTagIndex(std::string_view text, const PieceObserver& eachPiece = {}, const PartRunner& runParts = {});
    CTagIndex(CTagIndex&&) = default;

    std::string_view Text() const { return m_text; }
    bool IsUtf8() const { return m_utf8; }
    // The position of the first NUL byte, or npos: no text file holds one.
    std::size_t FirstNul() const { return m_firstNul; }
    std::span<const Tag> Tags() const { return {m_tags.get(), m_count}; }
    // The first entry at or after the position. Searches mostly land a few entries from the
    // last answer, ahead of it or behind it, so those are tried from `hint` (the caller's
    // last answer, which this updates) before a binary search.
    std::size_t FirstAtOrAfter(std::size_t position, std::size_t& hint) const;

    // Whether `text` is a view into the whole or a part of this index's text.
    bool Covers(std::string_view text) const;

private:
    std::string_view m_text;
    // Filled in place, without a check of room for each entry.
    std::unique_ptr<Tag[]> m_tags;
    std::size_t m_count = 0;
    std::size_t m_capacity = 0;
    bool m_utf8 = true;
    std::size_t m_firstNul = std::string_view::npos;

    struct PartTag {};
    CTagIndex(std::string_view text, PartTag) : m_text(text) {}
    // Appends the entries of [from, to), piece by piece.
    void IndexRange(std::size_t from, std::size_t to, const PieceObserver& eachPiece);
    void Index(std::size_t from, std::size_t end);
    void MakeRoom(std::size_t entries);
};

// One reader's searches through an index: each starts from where the last one landed.
struct CTagCursor {
    const CTagIndex* index = nullptr;
    std::size_t hint = 0;
};
