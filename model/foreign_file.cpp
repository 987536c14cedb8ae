/*
 * Finds a reason to refuse a file, or returns nullopt to let it pass. WhyNotText judges the raw
 * bytes by their opening mark and first NUL; WhyNotATravel looks for the first element and, when
 * that is ROOT, for a TRAVEL start tag after it. Tags are recognised by their first characters,
 * without parsing the XML.
 */
#include "model/foreign_file.h"

#include <array>
#include <string>

namespace {

struct CByteOrderMark {
    // A mark that holds NUL bytes needs its length spelled out: built from the literal alone, the
    // view would end at the first NUL.
    std::string_view bytes;
    std::string_view encoding;
};

// Longer marks first: UTF-32LE begins with the mark of UTF-16LE.
constexpr std::array<CByteOrderMark, 10> kForeignMarks{{
    {std::string_view("\x00\x00\xFE\xFF", 4), "UTF-32"},
    {std::string_view("\xFF\xFE\x00\x00", 4), "UTF-32"},
    {"\xFE\xFF", "UTF-16"},
    {"\xFF\xFE", "UTF-16"},
    {"\x84\x31\x95\x33", "GB 18030"},
    {"\xDD\x73\x66\x73", "UTF-EBCDIC"},
    {"+/v", "UTF-7"},
    {"\xF7\x64\x4C", "UTF-1"},
    {"\x0E\xFE\xFF", "SCSU"},
    {"\xFB\xEE\x28", "BOCU-1"},
}};

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':'; }

bool IsNameCharacter(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Whether a start tag of exactly this name begins at `at`.
bool StartTagAt(std::string_view text, std::size_t at, std::string_view name) {
    // The caller passes the position of an opening bracket, so at + 1 is at most the text's size
    // and compare cannot throw. The character after the name decides: TRAVEL followed by S is
    // another element.
    return text.compare(at + 1, name.size(), name) == 0 &&
           (at + 1 + name.size() >= text.size() || !IsNameCharacter(text[at + 1 + name.size()]));
}

// The position of the first element's start tag, or npos.
std::size_t FirstElement(std::string_view text) {
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const std::string_view rest = text.substr(at);
        std::string_view close;
        // Comments are tested before other declarations because they may hold a closing bracket of
        // their own, at which the shorter ending would stop.
        if (rest.starts_with("<!--")) {
            close = "-->";
        } else if (rest.starts_with("<?") || rest.starts_with("<!")) {
            close = ">";
        } else if (rest.size() > 1 && IsNameStart(rest[1])) {
            return at;
        } else {
            continue;
        }
        at = text.find(close, at + 2);
        if (at == std::string_view::npos) return at;
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<CDocMessage> WhyNotText(std::string_view bytes, std::size_t firstNul) {
    for (const CByteOrderMark& mark : kForeignMarks) {
        if (bytes.starts_with(mark.bytes)) {
            return CDocMessage{MsgCode::ForeignByteOrderMark, {std::string(mark.encoding)}};
        }
    }
    // Tested after the marks, since UTF-16 text usually has NUL bytes as well and its mark gives
    // the more telling reason.
    if (firstNul != std::string_view::npos) return CDocMessage{MsgCode::NulByte, {std::to_string(firstNul)}};
    return std::nullopt;
}

std::optional<CDocMessage> WhyNotATravel(std::string_view text) {
    const std::size_t root = FirstElement(text);
    if (root == std::string_view::npos) return CDocMessage{MsgCode::NoXmlElement};
    if (StartTagAt(text, root, "TRAVEL")) return std::nullopt;
    if (!StartTagAt(text, root, "ROOT")) {
        // The name quoted in the message is cut at 40 characters: the loop stops once end is 41
        // past root.
        std::size_t end = root + 1;
        while (end < text.size() && IsNameCharacter(text[end]) && end - root <= 40) ++end;
        return CDocMessage{MsgCode::FirstElementNotRoot, {std::string(text.substr(root + 1, end - root - 1))}};
    }
    for (std::size_t at = text.find("<TRAVEL", root); at != std::string_view::npos; at = text.find("<TRAVEL", at + 1)) {
        if (StartTagAt(text, at, "TRAVEL")) return std::nullopt;
    }
    return CDocMessage{MsgCode::RootWithoutTravel};
}
