#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "xml/attribute_map.h"
#include "xml/field_codec.h"
#include "xml/tag_cursor.h"

class CTagIndex;

// The interface of every object stored in a travel file: it reads itself from an
// element's attributes and content and describes itself as attributes and content.
// Whoever writes the enclosing element turns that description into text (AppendElement).
class CXmlObject {
public:
    // 0 when every expected attribute was found, else the class's negative code.
    virtual std::int32_t ReadXml(const CAttributeMap& attributes, std::string_view content) = 0;
    // 0, or negative to have the enclosing writer leave the element out.
    virtual std::int32_t WriteXml(CAttributeMap& attributes, std::string& content) const = 0;

    // Finds the first element `name` at or after `start` in `text`. Returns the position
    // just after its end tag, -1 when there is none, -99 when an attribute's equals sign
    // is not followed by a quote. Adds the start tag's attributes to `attributes` (never
    // empties it) as views into `text`, which must outlive their use, and assigns `content`
    // only when the whole element was found. Decodes nothing.
    static std::int32_t ReadElement(CAttributeMap& attributes, std::string& content, std::string_view name,
                                    std::int32_t start, std::string_view text);
    // The same, with the content as a view into `text` (or into a static placeholder),
    // so that nested elements are read without copying; `index`, when given, covers `text`
    // and finds the tags it keeps without passing over the bytes between.
    static std::int32_t ReadElement(CAttributeMap& attributes, std::string_view& content, std::string_view name,
                                    std::int32_t start, std::string_view text, const CTagIndex* index = nullptr);

    // The texts searched for to find elements of one name.
    struct CElementTags {
        explicit CElementTags(std::string_view name);
        std::string start;  // "<" and the name
        std::string end;    // "</", the name and ">"
        // No ">" in the name: the end tag's one ">" is its last byte.
        bool endClosesOnce = false;
    };
    // ReadElement that may know where the start tag is: knownStart, when not npos, is the
    // first start tag at or after `start`. On return it holds the start tag this reading
    // found when the position returned lies before it (after a stray end tag), else npos.
    // `startTag`, when given, receives where the start tag read lies; `cursor` goes with
    // `index` through the readings of one list.
    static std::int32_t ReadElementAt(CAttributeMap& attributes, std::string_view& content, const CElementTags& tags,
                                      std::int32_t start, std::string_view text, std::size_t& knownStart,
                                      std::size_t* startTag = nullptr, const CTagIndex* index = nullptr,
                                      CTagCursor* cursor = nullptr);

    // The decoded text between the first "<DESCRIPTION>" and the first "</DESCRIPTION>";
    // empty when either is missing or they are out of order.
    static std::string ReadDescription(std::string_view content);
    // Appends "<DESCRIPTION>", the protected text and "</DESCRIPTION>".
    static constexpr std::string_view kDescriptionBegin = "<DESCRIPTION>";
    static constexpr std::string_view kDescriptionEnd = "</DESCRIPTION>";
    static void AppendDescription(std::string& content, std::string_view description);

    static std::string FormatDate(DateValue date) { return ::FormatDate(date); }

    // Typed reads of one attribute; false (and the target untouched) when it is absent.
    static bool ReadTextAttribute(const CAttributeMap& attributes, const CAttributeKey& key, std::string& target);
    static bool ReadIntAttribute(const CAttributeMap& attributes, const CAttributeKey& key, std::int32_t& target);

protected:
    CXmlObject() = default;
    CXmlObject(const CXmlObject&) = default;
    CXmlObject& operator=(const CXmlObject&) = default;
    // Not virtual: objects destroyed through a base pointer declare their own virtual destructor.
    ~CXmlObject() = default;
};

// The elements `name` of a text one after another: each Next gives what ReadElement gives
// from the position the previous one returned, until one returns 0 or less (then the same
// again). Stray end tags in front of a start tag are passed one a reading, as ReadElement
// passes them, but the text up to that start tag is scanned once instead of once each.
class CElementSequence {
public:
    CElementSequence(std::string_view text, std::string_view name, std::int32_t start = 0,
                     const CTagIndex* index = nullptr);
    std::int32_t Next(CAttributeMap& attributes, std::string_view& content);
    // Where the start tag of the element the last Next found lies. After a stray end tag
    // the next reading finds the same start tag again: that element is read twice.
    std::size_t LastStart() const { return m_lastStart; }

    // Every reading that finds an element returns the position just after the first end tag
    // at or after where it began (a stray one included), so a sequence from 0 reads from 0
    // and then from just after each end tag in turn, until a reading fails. This is the
    // position just after the first end tag that begins at or after `position` and before
    // `before` (npos when none does): where the sequence goes on once it has read the
    // elements before it.
    static std::size_t ResumePoint(std::string_view text, const CXmlObject::CElementTags& tags, std::size_t position,
                                   std::size_t before, const CTagIndex* index = nullptr);

private:
    std::string_view m_text;
    CXmlObject::CElementTags m_tags;
    std::int32_t m_position;
    std::size_t m_knownStart = std::string_view::npos;
    std::size_t m_lastStart = std::string_view::npos;
    bool m_done = false;
    const CTagIndex* m_index;
    CTagCursor m_cursor;
};

// The one rule by which every element is written: opening text, then for each attribute
// in the map's iteration order a blank, key, '=', and the protected value in double
// quotes, then the end of the start tag, the content and the closing text.
void AppendElement(std::string& out, std::string_view opening, const CAttributeMap& attributes,
                   std::string_view startTagEnd, std::string_view content, std::string_view closing);
// The rule's first half: the opening text, the attributes and the end of the start tag.
void AppendStartTag(std::string& out, std::string_view opening, const CAttributeMap& attributes,
                    std::string_view startTagEnd);
