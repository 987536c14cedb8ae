#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "model/element_schema.h"
#include "xml/xml_object.h"

// What the readings of one list of elements found, for telling a damaged file from an
// intact one: how many start tags were read, each once however often the readings met
// it; how many readings met a start tag again (after an end tag without its start tag,
// the reader pairs the next start tag with it and then reads that element a second time);
// how many elements lacked an attribute the list's schema expects, or held it in another
// form; and the first few objects of the last two kinds, in file order.
inline constexpr std::size_t kNotedElements = 3;

template <class T>
struct CListReading {
    std::size_t read = 0;
    std::size_t twice = 0;
    std::size_t incomplete = 0;
    std::vector<const T*> twiceObjects;
    std::vector<const T*> incompleteObjects;
};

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
    // With a schema, each element's attributes are held against it (CListReading); an
    // index, when given, covers the text and keeps the tags of `name`.
    CSplitList(std::string_view text, std::string_view name, Make make,
               std::size_t pieceBytes = std::numeric_limits<std::size_t>::max(), const CElementSchema* schema = nullptr,
               const CTagIndex* index = nullptr)
        : m_text(text), m_tags(name), m_make(std::move(make)), m_schema(schema), m_index(index) {
        // Readings take 32-bit positions: a longer text is left to one piece, which finds nothing.
        const bool splittable = text.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
        const std::size_t step = splittable && pieceBytes > 0 ? pieceBytes : std::numeric_limits<std::size_t>::max();
        for (std::size_t from = 0; from == 0 || from < text.size(); from += step) {
            const std::size_t to = text.size() - from > step ? from + step : kUnbounded;
            m_pieces.push_back({from, to});
            if (to == kUnbounded) break;
        }
    }

    std::size_t PieceCount() const { return m_pieces.size(); }

    // Different pieces may be read on different threads at once.
    void ReadPiece(std::size_t i) {
        Piece& piece = m_pieces[i];
        std::size_t start = 0;
        if (piece.from > 0) {
            start = CElementSequence::ResumePoint(m_text, m_tags, piece.from, piece.to, m_index);
            // No end tag begins here: the readings that follow this stretch belong to a later piece.
            if (start == std::string_view::npos) return;
        }
        CAttributeMap attributes;
        std::string_view content;
        CDateMemo dates;
        std::optional<CSchemaCheck> check;
        if (m_schema != nullptr) check.emplace(*m_schema);
        CElementSequence elements(m_text, std::string_view(m_tags.start).substr(1), static_cast<std::int32_t>(start),
                                  m_index);
        for (;;) {
            const std::int32_t next = elements.Next(attributes, content);
            if (next <= 0) {
                piece.failed = true;
                return;
            }
            std::unique_ptr<T> object = m_make();
            piece.lastResult = object->ReadFields(attributes, content, dates);  // kept whatever it lacks
            const std::size_t at = elements.LastStart();
            if (piece.objects.empty()) piece.firstStart = at;
            if (!piece.objects.empty() && at == piece.lastStart) {
                Note(piece.twice, piece.objects.size());
            } else {
                ++piece.read;
            }
            piece.lastStart = at;
            if (check && !check->Holds(attributes, content)) Note(piece.incomplete, piece.objects.size());
            piece.objects.push_back(std::move(object));
            attributes.RemoveAll();
            // The next reading follows an end tag of the next piece.
            if (static_cast<std::size_t>(next) - m_tags.end.size() >= piece.to) return;
        }
    }

    // Appends the objects in file order; the result of the last object's ReadXml, or
    // `none` when no element was found. `reading`, when given, gains what these objects'
    // readings found.
    std::int32_t MoveInto(std::vector<std::unique_ptr<T>>& objects, std::int32_t none,
                          CListReading<T>* reading = nullptr) {
        std::int32_t result = none;
        std::size_t lastStart = std::string_view::npos;
        for (Piece& piece : m_pieces) {
            if (!piece.objects.empty()) {
                result = piece.lastResult;
                if (reading != nullptr) {
                    // A piece that ends on a stray end tag leaves its last start tag to the next
                    // piece's first reading, as one reading after the other would read it again.
                    const bool again = piece.firstStart == lastStart;
                    reading->read += piece.read - (again ? 1 : 0);
                    if (again) AddNoted(reading->twice, reading->twiceObjects, piece, {0});
                    AddNoted(reading->twice, reading->twiceObjects, piece, piece.twice.noted);
                    reading->twice += piece.twice.count - piece.twice.noted.size();
                    AddNoted(reading->incomplete, reading->incompleteObjects, piece, piece.incomplete.noted);
                    reading->incomplete += piece.incomplete.count - piece.incomplete.noted.size();
                }
                lastStart = piece.lastStart;
            }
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
    static constexpr std::size_t kNone = std::string_view::npos;
    // Objects of a piece counted for one reason, the first few of them by their index.
    struct Counted {
        std::size_t count = 0;
        std::vector<std::size_t> noted;
    };
    struct Piece {
        std::size_t from;
        std::size_t to;  // where the next piece begins
        std::vector<std::unique_ptr<T>> objects{};
        std::int32_t lastResult = 0;
        bool failed = false;
        std::size_t firstStart = kNone, lastStart = kNone;  // of the start tags read
        std::size_t read = 0;                              // start tags, each once
        Counted twice{}, incomplete{};
    };

    static void Note(Counted& counted, std::size_t index) {
        ++counted.count;
        if (counted.noted.size() < kNotedElements) counted.noted.push_back(index);
    }
    static void AddNoted(std::size_t& count, std::vector<const T*>& objects, const Piece& piece,
                         const std::vector<std::size_t>& indices) {
        for (const std::size_t index : indices) {
            ++count;
            if (objects.size() < kNotedElements) objects.push_back(piece.objects[index].get());
        }
    }

    std::string_view m_text;
    CXmlObject::CElementTags m_tags;
    Make m_make;
    const CElementSchema* m_schema;
    const CTagIndex* m_index;
    std::vector<Piece> m_pieces;
};
