/*
 * Turns attribute maps and descriptions into element text and reads single attributes back,
 * escaping on the way out and decoding only when a text value is fetched.
 */
#include "xml/xml_object.h"

#include "xml/text_protection.h"

void CXmlObject::AppendDescription(std::string& content, std::string_view description) {
    content.append(kDescriptionBegin);
    AppendEscapedText(content, description);
    content.append(kDescriptionEnd);
}

bool CXmlObject::ReadTextAttribute(const CAttributeMap& attributes, const CAttributeKey& key, std::string& target) {
    const std::string_view* value = attributes.LookupKey(key);
    if (value == nullptr) return false;
    // Values read by ReadElement are still escaped views into the source text; decoding here gives
    // the target its own copy.
    target = UnescapeText(*value);
    return true;
}

bool CXmlObject::ReadIntAttribute(const CAttributeMap& attributes, const CAttributeKey& key, std::int32_t& target) {
    const std::string_view* value = attributes.LookupKey(key);
    if (value == nullptr) return false;
    // True means only that the attribute is present, whatever its text holds.
    target = ReadInt(*value);
    return true;
}

void AppendElement(std::string& out, std::string_view opening, const CAttributeMap& attributes,
                   std::string_view startTagEnd, std::string_view content, std::string_view closing) {
    AppendStartTag(out, opening, attributes, startTagEnd);
    // Content goes out unescaped because it may hold nested elements, so callers must have
    // protected any user text in it.
    out.append(content);
    out.append(closing);
}

void AppendStartTag(std::string& out, std::string_view opening, const CAttributeMap& attributes,
                    std::string_view startTagEnd) {
    out.append(opening);
    for (const CAttributeMap::Entry& entry : attributes) {
        // The reader skips one character after the element name and after each closing quote;
        // without this blank it would lose the key's first letter.
        out.push_back(' ');
        // Keys are not escaped: a key a=b would make ScanAttributes fail, as no quote follows its
        // first equals sign.
        out.append(entry.key);
        out.append("=\"");
        AppendEscapedText(out, entry.value);
        out.push_back('"');
    }
    out.append(startTagEnd);
}
