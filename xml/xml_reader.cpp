#include <limits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "xml/short_text.h"
#include "xml/tag_index.h"
#include "xml/tag_search.h"
#include "xml/text_protection.h"
#include "xml/xml_object.h"

namespace {

constexpr std::int32_t kNotFound = -1;
constexpr std::int32_t kMalformedAttribute = -99;
constexpr std::string_view kEmptyContent = "open tag is not closed";
// How far into a content its description is looked for before it is searched for.
constexpr std::size_t kLeadBeforeDescription = 8;

bool IsQuote(char c) { return c == '"' || c == '\''; }

// Position of the first quote character at or after `from`, or `size`.
std::size_t FindQuote(const char* data, std::size_t from, std::size_t size) {
#if defined(__SSE2__)
    const __m128i doubleQuote = _mm_set1_epi8('"');
    const __m128i singleQuote = _mm_set1_epi8('\'');
    for (; from + 16 <= size; from += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
        const auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(a, doubleQuote), _mm_cmpeq_epi8(a, singleQuote))));
        if (mask != 0) return from + static_cast<std::size_t>(__builtin_ctz(mask));
    }
#endif
    while (from < size && !IsQuote(data[from])) ++from;
    return from;
}

// Stores the attributes of one start tag's attribute text. False on an equals sign
// that no quote follows; what was stored before it stays.
bool ScanAttributes(std::string_view text, CAttributeMap& attributes) {
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        // Between attributes only character code 32 is a blank.
        if (data[i] == ' ') {
            ++i;
            continue;
        }
        // Any other character starts a name, which runs up to the next equals sign. Mostly
        // it is the name the element before had here, and the map takes it as it stands;
        // else the map's hash of it is taken on the way.
        const std::size_t nameBegin = i;
        const std::string_view repeated = attributes.RepeatedKey();
        const bool isRepeated = !repeated.empty() && size - i > repeated.size() && data[i + repeated.size()] == '=' &&
                                SameShortText(data + i, repeated.data(), repeated.size());
        std::uint32_t hash = 0;
        std::size_t equals = i + repeated.size();
        if (!isRepeated) {
            hash = AttributeKeyHashStep(0, data[i]);
            for (equals = i + 1; equals < size && data[equals] != '='; ++equals) {
                hash = AttributeKeyHashStep(hash, data[equals]);
            }
        }
        if (equals == size) {  // an unfinished name is dropped
            attributes.NoteIrregular();
            return true;
        }
        if (equals + 1 >= size || !IsQuote(data[equals + 1])) return false;
        // Either quote character ends the value, whichever opened it.
        const std::size_t valueBegin = equals + 2;
        const std::size_t close = FindQuote(data, valueBegin, size);
        if (close == size) {  // an unfinished value is dropped
            attributes.NoteIrregular();
            return true;
        }
        const std::string_view name = text.substr(nameBegin, equals - nameBegin);
        const std::string_view value = text.substr(valueBegin, close - valueBegin);
        if (isRepeated) {
            attributes.SetViewRepeated(name, value);
        } else {
            attributes.SetViewHashed(name, hash, value);
        }
        // The character after the closing quote is skipped unexamined; the writer puts a blank there.
        if (close + 1 < size && data[close + 1] != ' ') attributes.NoteIrregular();
        i = close + 2;
    }
    return true;
}

}  // namespace

std::int32_t CXmlObject::ReadElement(CAttributeMap& attributes, std::string& content, std::string_view name,
                                     std::int32_t start, std::string_view text) {
    std::string_view found;
    const std::int32_t result = ReadElement(attributes, found, name, start, text);
    if (result > 0) content.assign(found);
    return result;
}

std::int32_t CXmlObject::ReadElement(CAttributeMap& attributes, std::string_view& content, std::string_view name,
                                     std::int32_t start, std::string_view text, const CTagIndex* index) {
    std::size_t unknown = std::string_view::npos;
    return ReadElementAt(attributes, content, CElementTags(name), start, text, unknown, nullptr, index);
}

CXmlObject::CElementTags::CElementTags(std::string_view name) {
    start.reserve(name.size() + 1);
    start.append("<").append(name);
    end.reserve(name.size() + 3);
    end.append("</").append(name).append(">");
    endClosesOnce = name.find('>') == std::string_view::npos;
}

std::int32_t CXmlObject::ReadElementAt(CAttributeMap& attributes, std::string_view& content, const CElementTags& tags,
                                       std::int32_t start, std::string_view text, std::size_t& knownStart,
                                       std::size_t* startTagOut, const CTagIndex* index, CTagCursor* cursor) {
    const std::size_t known = std::exchange(knownStart, std::string_view::npos);
    const std::string_view startTagText = tags.start;
    const std::string_view endTag = tags.end;
    const std::size_t nameSize = startTagText.size() - 1;
    // Positions are 32-bit; a text beyond that range has no element to report.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) - nameSize - 3) {
        return kNotFound;
    }
    // A negative start searches from the beginning.
    const std::size_t from = start < 0 ? 0 : static_cast<std::size_t>(start);
    if (from > text.size()) return kNotFound;

    // The start tag, and an end tag that begins before it (a stray one), in one pass. Nothing
    // from `from` to a known start tag is one.
    std::size_t startTag = std::string_view::npos;
    std::size_t strayEnd = std::string_view::npos;
    if (known != std::string_view::npos && known >= from) {
        startTag = known;
        strayEnd = FindTagIn(index, text.substr(0, known + endTag.size() - 1), endTag, from, {}, cursor);
    } else {
        const std::size_t first = FindTagIn(index, text, startTagText, from, endTag, cursor);
        if (first == std::string_view::npos) return kNotFound;
        if (text.size() - first >= startTagText.size() &&
            SameShortText(text.data() + first, startTagText.data(), startTagText.size())) {
            startTag = first;
        } else {
            strayEnd = first;
            startTag = FindTagIn(index, text, startTagText, first + 1, {}, cursor);
        }
    }
    if (startTag == std::string_view::npos) return kNotFound;

    const std::size_t tagEnd = text.find('>', startTag);
    if (tagEnd == std::string_view::npos) return kNotFound;

    // Attributes begin after the name and the one character that follows it.
    const std::size_t attributesBegin = startTag + 1 + nameSize + 1;
    if (attributesBegin <= tagEnd &&
        !ScanAttributes(text.substr(attributesBegin, tagEnd - attributesBegin), attributes)) {
        return kMalformedAttribute;
    }

    // The end tag is searched from the original start, not from the end of the start tag;
    // the first pass has looked at everything before the start tag. Within the start tag,
    // whose first ">" is its end, an end tag with no other ">" can only end at that ">".
    std::size_t endTagPos = strayEnd;
    if (endTagPos == std::string_view::npos) {
        const std::size_t tailEnd = tagEnd + 1 - endTag.size();
        if (!tags.endClosesOnce) {
            endTagPos = FindTagIn(index, text, endTag, startTag, {}, cursor);
        } else if (tagEnd + 1 >= startTag + endTag.size() &&
                   SameShortText(text.data() + tailEnd, endTag.data(), endTag.size())) {
            endTagPos = tailEnd;
        } else {
            endTagPos = FindTagIn(index, text, endTag, tagEnd + 1, {}, cursor);
        }
    }
    if (endTagPos == std::string_view::npos) return kNotFound;

    content = endTagPos > tagEnd + 1 ? text.substr(tagEnd + 1, endTagPos - tagEnd - 1) : kEmptyContent;
    if (startTagOut != nullptr) *startTagOut = startTag;
    // A stray end tag ends before the start tag: the next reading from its end finds the
    // same start tag first.
    if (strayEnd != std::string_view::npos) knownStart = startTag;
    return static_cast<std::int32_t>(endTagPos + endTag.size());
}

std::string CXmlObject::ReadDescription(std::string_view content) {
    // An end marker before the first start marker leaves the description empty. Elements
    // begin their content with their description, after a line break and tabs at most:
    // where the first "<" opens it, it is the first of both markers without a search.
    std::size_t begin = 0;
    while (begin < content.size() && begin < kLeadBeforeDescription && content[begin] != '<') ++begin;
    if (content.substr(begin, kDescriptionBegin.size()) != kDescriptionBegin) {
        begin = FindTag(content, kDescriptionBegin, 0, kDescriptionEnd);
    }
    if (begin == std::string_view::npos || content.size() - begin < kDescriptionBegin.size() ||
        !SameShortText(content.data() + begin, kDescriptionBegin.data(), kDescriptionBegin.size())) {
        return {};
    }
    const std::size_t textBegin = begin + kDescriptionBegin.size();
    const std::size_t end = FindTag(content, kDescriptionEnd, textBegin);
    if (end == std::string_view::npos) return {};
    return UnescapeText(content.substr(textBegin, end - textBegin));
}

CElementSequence::CElementSequence(std::string_view text, std::string_view name, std::int32_t start,
                                   const CTagIndex* index)
    : m_text(text), m_tags(name), m_position(start), m_index(index) {}

std::size_t CElementSequence::ResumePoint(std::string_view text, const CXmlObject::CElementTags& tags,
                                          std::size_t position, std::size_t before, const CTagIndex* index) {
    const std::size_t size = tags.end.size();
    if (position > text.size() || before <= position || text.size() < size) return std::string_view::npos;
    // An end tag that begins before `before` lies within the text up to this length.
    const std::size_t within = before - 1 <= text.size() - size ? before - 1 + size : text.size();
    const std::size_t end = FindTagIn(index, text.substr(0, within), tags.end, position);
    return end == std::string_view::npos ? end : end + tags.end.size();
}

std::int32_t CElementSequence::Next(CAttributeMap& attributes, std::string_view& content) {
    if (m_done) return m_position;
    const std::int32_t result =
        CXmlObject::ReadElementAt(attributes, content, m_tags, m_position, m_text, m_knownStart, &m_lastStart, m_index,
                                  &m_cursor);
    m_done = result <= 0;
    m_position = result;
    return result;
}
