// Arbitrary bytes through the XML layer: the reader, the date codec, the attribute map
// and the text protection. Any crash, sanitizer report or broken round trip is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "xml/attribute_map.h"
#include "xml/field_codec.h"
#include "xml/text_encoding.h"
#include "xml/text_protection.h"
#include "xml/xml_object.h"

namespace {

// The reader's algorithm step by step, with plain searches: the fast reader must agree.
std::int32_t ReferenceReadElement(CAttributeMap& attributes, std::string& content, std::string_view name,
                                  std::int32_t start, std::string_view text) {
    const std::size_t from = start < 0 ? 0 : static_cast<std::size_t>(start);
    if (from > text.size()) return -1;
    const std::size_t s = text.find(std::string("<").append(name), from);
    if (s == std::string_view::npos) return -1;
    const std::size_t g = text.find('>', s);
    if (g == std::string_view::npos) return -1;
    enum { Between, InName, InValue } state = Between;
    std::string key, value;
    for (std::size_t i = s + name.size() + 2; i < g; ++i) {
        const char c = text[i];
        if (state == Between) {
            if (c != ' ') {
                key.assign(1, c);
                state = InName;
            }
        } else if (state == InName) {
            if (c != '=') {
                key.push_back(c);
                continue;
            }
            if (i + 1 >= g || (text[i + 1] != '"' && text[i + 1] != '\'')) return -99;
            ++i;
            value.clear();
            state = InValue;
        } else if (c == '"' || c == '\'') {
            attributes.SetAt(key, value);
            ++i;
            state = Between;
        } else {
            value.push_back(c);
        }
    }
    const std::string endTag = std::string("</").append(name).append(">");
    const std::size_t e = text.find(endTag, from);
    if (e == std::string_view::npos) return -1;
    content = e > g + 1 ? std::string(text.substr(g + 1, e - g - 1)) : "open tag is not closed";
    return static_cast<std::int32_t>(e + endTag.size());
}

// Well-formed UTF-8 byte by byte, as the Unicode standard's table of sequences gives it.
bool ReferenceIsValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (b < 0x80) n = 0;
        else if (b >= 0xC2 && b <= 0xDF) n = 1;
        else if (b >= 0xE0 && b <= 0xEF) { n = 2; if (b == 0xE0) low = 0xA0; if (b == 0xED) high = 0x9F; }
        else if (b >= 0xF0 && b <= 0xF4) { n = 3; if (b == 0xF0) low = 0x90; if (b == 0xF4) high = 0x8F; }
        else return false;
        for (std::size_t k = 1; k <= n; ++k) {
            if (i + k >= s.size()) return false;
            const auto c = static_cast<unsigned char>(s[i + k]);
            if (c < low || c > high) return false;
            low = 0x80;
            high = 0xBF;
        }
        i += n + 1;
    }
    return true;
}

bool SameMaps(const CAttributeMap& a, const CAttributeMap& b) {
    if (a.GetCount() != b.GetCount()) return false;
    auto other = b.begin();
    for (const auto& entry : a) {
        if (entry.key != other->key || entry.value != other->value) return false;
        ++other;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // First byte: length of the element name; second: the start position (signed).
    const std::size_t nameLength = static_cast<std::uint8_t>(input[0]) % 12;
    const auto start = static_cast<std::int32_t>(static_cast<std::int8_t>(input[1])) * 3;
    const std::string_view rest = input.substr(2);
    const std::string_view name = rest.substr(0, nameLength);
    const std::string_view text = rest.substr(std::min(nameLength, rest.size()));

    CAttributeMap attributes, expectedAttributes;
    std::string content, expectedContent;
    std::int32_t pos = start;
    for (int steps = 0; steps < 64; ++steps) {
        const std::int32_t result = CXmlObject::ReadElement(attributes, content, name, pos, text);
        const std::int32_t expected = ReferenceReadElement(expectedAttributes, expectedContent, name, pos, text);
        if (result != expected || content != expectedContent || !SameMaps(attributes, expectedAttributes)) abort();
        if (result != -1 && result != -99 && (result <= 0 || static_cast<std::size_t>(result) > text.size())) abort();
        if (result <= 0) break;
        pos = result;
    }
    for (const auto& entry : attributes) {
        const std::string_view* found = attributes.Lookup(entry.key);
        if (found == nullptr || *found != entry.value) abort();
    }

    (void)FormatDate(ParseDate(text));
    (void)FormatDate(static_cast<DateValue>(ReadInt(text)) * 86400 * 1000);
    (void)ReadReal(text);
    (void)CXmlObject::ReadDescription(text);

    if (UnescapeText(EscapeText(text)) != text) abort();
    if (IsValidUtf8(text) != ReferenceIsValidUtf8(text)) abort();
    const std::string sanitized = SanitizeUtf8(text);
    if (!ReferenceIsValidUtf8(sanitized) || (ReferenceIsValidUtf8(text) && sanitized != text)) abort();
    (void)UnescapeText(text);
    return 0;
}
