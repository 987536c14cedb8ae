// Arbitrary bytes through the XML layer: the reader, the date codec, the attribute map
// and the text protection. Any crash, sanitizer report or broken round trip is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/support/xml_reference.h"
#include "xml/field_codec.h"
#include "xml/text_encoding.h"
#include "xml/text_protection.h"

using xml_reference::Disagreement;
using xml_reference::ReferenceIsValidUtf8;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // First byte: length of the element name; second: the start position (signed).
    const std::size_t nameLength = static_cast<std::uint8_t>(input[0]) % 12;
    const auto start = static_cast<std::int32_t>(static_cast<std::int8_t>(input[1])) * 3;
    const std::string_view rest = input.substr(2);
    const std::string_view name = rest.substr(0, nameLength);
    const std::string_view text = rest.substr(std::min(nameLength, rest.size()));

    if (!Disagreement(name, start, text).empty()) abort();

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
