#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

// Where every "<" of a text lies, with the two bytes after it, for counting what a text
// holds by its tags. The same pass tells whether the text is well-formed UTF-8 and whether
// it holds a NUL byte, each piece checked while it is still in the cache.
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
