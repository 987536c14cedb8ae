// Arbitrary bytes through the XML layer: the reader, the date codec, the attribute map
// and the text protection. Any crash, sanitizer report or broken round trip is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "xml/attribute_map.h"
#include "xml/field_codec.h"
#include "xml/text_protection.h"
#include "xml/xml_object.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // First byte: length of the element name; second: the start position (signed).
    const std::size_t nameLength = static_cast<std::uint8_t>(input[0]) % 12;
    const auto start = static_cast<std::int32_t>(static_cast<std::int8_t>(input[1])) * 3;
    const std::string_view rest = input.substr(2);
    const std::string_view name = rest.substr(0, nameLength);
    const std::string_view text = rest.substr(std::min(nameLength, rest.size()));

    CAttributeMap attributes;
    std::string content;
    std::int32_t pos = start;
    for (int steps = 0; steps < 64; ++steps) {
        const std::int32_t result = CXmlObject::ReadElement(attributes, content, name, pos, text);
        if (result != -1 && result != -99 && (result <= 0 || static_cast<std::size_t>(result) > text.size())) abort();
        if (result <= 0) break;
        pos = result;
    }
    for (const auto& entry : attributes) {
        const std::string* found = attributes.Lookup(entry.key);
        if (found == nullptr || *found != entry.value) abort();
    }

    (void)FormatDate(ParseDate(text));
    (void)FormatDate(static_cast<DateValue>(ReadInt(text)) * 86400 * 1000);
    (void)ReadReal(text);
    (void)CXmlObject::ReadDescription(text);

    if (UnescapeText(EscapeText(text)) != text) abort();
    (void)UnescapeText(text);
    return 0;
}
