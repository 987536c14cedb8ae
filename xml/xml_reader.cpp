#include <limits>

#include "xml/xml_object.h"

namespace {

constexpr std::int32_t kNotFound = -1;
constexpr std::int32_t kMalformedAttribute = -99;
constexpr std::string_view kEmptyContent = "open tag is not closed";

bool IsQuote(char c) { return c == '"' || c == '\''; }

// Stores the attributes of one start tag's attribute text. False on an equals sign
// that no quote follows; what was stored before it stays.
bool ScanAttributes(std::string_view text, CAttributeMap& attributes) {
    enum class State { Between, InName, InValue };
    State state = State::Between;
    std::size_t nameBegin = 0, nameEnd = 0, valueBegin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (state) {
            case State::Between:
                if (c != ' ') {
                    nameBegin = i;
                    state = State::InName;
                }
                break;
            case State::InName:
                if (c == '=') {
                    if (i + 1 >= text.size() || !IsQuote(text[i + 1])) return false;
                    nameEnd = i;
                    valueBegin = i + 2;
                    ++i;
                    state = State::InValue;
                }
                break;
            case State::InValue:
                if (IsQuote(c)) {
                    attributes.SetAt(text.substr(nameBegin, nameEnd - nameBegin), text.substr(valueBegin, i - valueBegin));
                    ++i;  // the character after the closing quote is skipped unexamined
                    state = State::Between;
                }
                break;
        }
    }
    return true;  // an unfinished name or value is dropped
}

}  // namespace

std::int32_t CXmlObject::ReadElement(CAttributeMap& attributes, std::string& content, std::string_view name,
                                     std::int32_t start, std::string_view text) {
    // Positions are 32-bit; a text beyond that range has no element to report.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) - name.size() - 3) {
        return kNotFound;
    }
    // A negative start searches from the beginning.
    const std::size_t from = start < 0 ? 0 : static_cast<std::size_t>(start);
    if (from > text.size()) return kNotFound;

    std::size_t startTag = text.find('<', from);
    while (startTag != std::string_view::npos && text.substr(startTag + 1, name.size()) != name) {
        startTag = text.find('<', startTag + 1);
    }
    if (startTag == std::string_view::npos) return kNotFound;

    const std::size_t tagEnd = text.find('>', startTag);
    if (tagEnd == std::string_view::npos) return kNotFound;

    // Attributes begin after the name and the one character that follows it.
    const std::size_t attributesBegin = startTag + 1 + name.size() + 1;
    if (attributesBegin <= tagEnd &&
        !ScanAttributes(text.substr(attributesBegin, tagEnd - attributesBegin), attributes)) {
        return kMalformedAttribute;
    }

    std::string endTag;
    endTag.reserve(name.size() + 3);
    endTag.append("</").append(name).append(">");
    // The end tag is searched from the original start, not from the end of the start tag.
    const std::size_t endTagPos = text.find(endTag, from);
    if (endTagPos == std::string_view::npos) return kNotFound;

    if (endTagPos > tagEnd + 1) {
        content.assign(text.substr(tagEnd + 1, endTagPos - tagEnd - 1));
    } else {
        content.assign(kEmptyContent);
    }
    return static_cast<std::int32_t>(endTagPos + endTag.size());
}
