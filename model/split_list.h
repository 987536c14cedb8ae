#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "xml/xml_object.h"

// The elements of one name in a text, each read into a new object, in pieces that may be
// read at the same time and together give exactly what one sequence from the start gives.
// The readings of such a sequence each begin with an empty map, from 0 and then from just
// after each end tag of the name (CElementSequence::ResumePoint), until one fails; so a
// piece of the text takes the readings that follow the end tags beginning inside it, and
// the pieces' objects are joined in order up to the first piece whose reading failed.
template <class T>
class CSplitList {
public:
    using Make = std::function<std::unique_ptr<T>()>;

    // Pieces of `pieceBytes` bytes of the text, or one piece for the whole of it.
    CSplitList(std::string_view text, std::string_view name, Make make,
               std::size_t pieceBytes = std::numeric_limits<std::size_t>::max())
        : m_text(text), m_tags(name), m_make(std::move(make)) {
        // Readings take 32-bit positions: a longer text is left to one piece, which finds nothing.
        const bool splittable = text.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
        const std::size_t step = splittable && pieceBytes > 0 ? pieceBytes : std::numeric_limits<std::size_t>::max();
        for (std::size_t from = 0; from == 0 || from < text.size(); from += step) {
            const std::size_t to = text.size() - from > step ? from + step : kUnbounded;
            m_pieces.push_back({from, to, {}, 0, false});
            if (to == kUnbounded) break;
        }
    }

    std::size_t PieceCount() const { return m_pieces.size(); }

    // Different pieces may be read on different threads at once.
    void ReadPiece(std::size_t i) {
        Piece& piece = m_pieces[i];
        std::size_t start = 0;
        if (piece.from > 0) {
            start = CElementSequence::ResumePoint(m_text, m_tags, piece.from, piece.to);
            // No end tag begins here: the readings that follow this stretch belong to a later piece.
            if (start == std::string_view::npos) return;
        }
        CAttributeMap attributes;
        std::string_view content;
        CElementSequence elements(m_text, std::string_view(m_tags.start).substr(1), static_cast<std::int32_t>(start));
        for (;;) {
            const std::int32_t next = elements.Next(attributes, content);
            if (next <= 0) {
                piece.failed = true;
                return;
            }
            std::unique_ptr<T> object = m_make();
            piece.lastResult = object->ReadXml(attributes, content);  // kept whatever it lacks
            piece.objects.push_back(std::move(object));
            attributes.RemoveAll();
            // The next reading follows an end tag of the next piece.
            if (static_cast<std::size_t>(next) - m_tags.end.size() >= piece.to) return;
        }
    }

    // Appends the objects in file order; the result of the last object's ReadXml, or
    // `none` when no element was found.
    std::int32_t MoveInto(std::vector<std::unique_ptr<T>>& objects, std::int32_t none) {
        std::int32_t result = none;
        for (Piece& piece : m_pieces) {
            if (!piece.objects.empty()) result = piece.lastResult;
            for (auto& object : piece.objects) objects.push_back(std::move(object));
            piece.objects.clear();
            if (piece.failed) break;
        }
        return result;
    }

    // Reads the whole list on this thread.
    std::int32_t ReadInto(std::vector<std::unique_ptr<T>>& objects, std::int32_t none) {
        for (std::size_t i = 0; i < m_pieces.size(); ++i) ReadPiece(i);
        return MoveInto(objects, none);
    }

private:
    static constexpr std::size_t kUnbounded = std::numeric_limits<std::size_t>::max();
    struct Piece {
        std::size_t from;
        std::size_t to;  // where the next piece begins
        std::vector<std::unique_ptr<T>> objects;
        std::int32_t lastResult;
        bool failed;
    };

    std::string_view m_text;
    CXmlObject::CElementTags m_tags;
    Make m_make;
    std::vector<Piece> m_pieces;
};
