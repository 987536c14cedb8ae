#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "xml/attribute_map.h"
#include "xml/field_codec.h"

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
    // so that nested elements are read without copying.
    static std::int32_t ReadElement(CAttributeMap& attributes, std::string_view& content, std::string_view name,
                                    std::int32_t start, std::string_view text);

    // The decoded text between the first "<DESCRIPTION>" and the first "</DESCRIPTION>";
    // empty when either is missing or they are out of order.
    static std::string ReadDescription(std::string_view content);
    // Appends "<DESCRIPTION>", the protected text and "</DESCRIPTION>".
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

// The one rule by which every element is written: opening text, then for each attribute
// in the map's iteration order a blank, key, '=', and the protected value in double
// quotes, then the end of the start tag, the content and the closing text.
void AppendElement(std::string& out, std::string_view opening, const CAttributeMap& attributes,
                   std::string_view startTagEnd, std::string_view content, std::string_view closing);
// The rule's first half: the opening text, the attributes and the end of the start tag.
void AppendStartTag(std::string& out, std::string_view opening, const CAttributeMap& attributes,
                    std::string_view startTagEnd);
