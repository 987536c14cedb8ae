#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

// One pass over a text, piece by piece: whether it is well-formed UTF-8, where its first NUL
// byte lies, and where every "<" of each piece lies, with the two bytes after it, handed to
// an observer (for counting what the text holds by its tags) while the piece is still in
// the cache. Nothing of the pieces is kept.
class CTextScan {
public:
    struct Tag {
        std::uint32_t position;  // of the "<" in the text
        char next[2];            // the bytes after it; 0 past the end of the text
    };

    // Called once for each piece of the text as soon as it is scanned, with the piece's
    // tags in order, while its bytes are still in the cache; in no particular order of the
    // pieces, and on several threads at once when the text is scanned in parts.
    using PieceObserver = std::function<void(std::span<const Tag>)>;

    // Runs task(0) ... task(count - 1), each once, perhaps at the same time, and returns
    // when all have run.
    using PartRunner = std::function<void(std::size_t count, const std::function<void(std::size_t)>& task)>;

    // With a runner, a large text is scanned in parts at once.
    explicit CTextScan(std::string_view text, const PieceObserver& eachPiece = {}, const PartRunner& runParts = {});
    CTextScan(CTextScan&&) = default;

    bool IsUtf8() const { return m_utf8; }
    // The position of the first NUL byte, or npos: no text file holds one.
    std::size_t FirstNul() const { return m_firstNul; }

private:
    std::string_view m_text;
    // The tags of the piece being scanned, filled in place without a check of room for
    // each entry.
    std::unique_ptr<Tag[]> m_tags;
    std::size_t m_count = 0;
    std::size_t m_capacity = 0;
    bool m_utf8 = true;
    std::size_t m_firstNul = std::string_view::npos;

    struct PartTag {};
    CTextScan(std::string_view text, PartTag) : m_text(text) {}
    // Scans [from, to), piece by piece.
    void ScanRange(std::size_t from, std::size_t to, const PieceObserver& eachPiece);
    void FindTags(std::size_t from, std::size_t end);
    void MakeRoom(std::size_t entries);
};
