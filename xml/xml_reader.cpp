#include <algorithm>
#include <limits>
#include <utility>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "xml/short_text.h"
#include "xml/tag_index.h"
#include "xml/text_protection.h"
#include "xml/xml_object.h"

namespace {

constexpr std::int32_t kNotFound = -1;
constexpr std::int32_t kMalformedAttribute = -99;
constexpr std::string_view kEmptyContent = "open tag is not closed";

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

// First occurrence of a tag text at or after `from`. Most "<" in a travel file start some
// other tag, so candidates are filtered by the "<" and the byte that tells tags apart (the
// name's first letter), sixteen positions at a time where the processor allows.
std::size_t FindTag(std::string_view text, std::string_view tag, std::size_t from) {
    if (tag.size() < 2) return text.find(tag, from);
    const std::size_t size = text.size();
    if (size < tag.size()) return std::string_view::npos;
    const std::size_t last = size - tag.size();  // the last position a match can start at
    const std::size_t k = tag[1] == '/' && tag.size() > 2 ? 2 : 1;
    const char* const data = text.data();
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(tag[0]);
    const __m128i distinct = _mm_set1_epi8(tag[k]);
    for (; i + 15 <= last; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + k));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, distinct))));
        for (; mask != 0; mask &= mask - 1) {
            const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(mask));
            if (SameShortText(data + at, tag.data(), tag.size())) return at;
        }
    }
#endif
    for (; i <= last; ++i) {
        if (data[i] == tag[0] && data[i + k] == tag[k] && SameShortText(data + i, tag.data(), tag.size())) return i;
    }
    return std::string_view::npos;
}

bool MatchesAt(std::string_view text, std::size_t at, std::string_view tag) {
    return at <= text.size() && text.size() - at >= tag.size() && SameShortText(text.data() + at, tag.data(), tag.size());
}

struct CStartTagHit {
    std::size_t start = std::string_view::npos;
    std::size_t strayEnd = std::string_view::npos;  // an end tag that begins before the start tag
    std::size_t end = std::string_view::npos;       // the first end tag after it, where already found
};

// The start tag at or after `from` and, in the same scan, the first end tag that begins
// before it, so that the region in front of an element is read once instead of twice.
CStartTagHit FindStartTag(std::string_view text, std::string_view startTag, std::string_view endTag, std::size_t from) {
    CStartTagHit hit;
    if (startTag.size() < 2) {  // no name to filter by
        hit.start = FindTag(text, startTag, from);
        const std::size_t end = FindTag(text, endTag, from);
        if (end < hit.start) hit.strayEnd = end;
        return hit;
    }
    const char* const data = text.data();
    const std::size_t size = text.size();
    // Whether the position starts either tag; true when the start tag was found.
    const auto examine = [&](std::size_t at) {
        if (data[at + 1] == startTag[1] && MatchesAt(text, at, startTag)) {
            hit.start = at;
            return true;
        }
        if (hit.strayEnd == std::string_view::npos && data[at + 1] == '/' && MatchesAt(text, at, endTag)) hit.strayEnd = at;
        return false;
    };
    std::size_t i = from;
#if defined(__SSE2__)
    // Candidates are "<" with the name's first two letters, or "</" with its first letter:
    // the other elements of a sheet share few of those.
    if (startTag.size() >= 3) {
        const __m128i open = _mm_set1_epi8('<');
        const __m128i first = _mm_set1_epi8(startTag[1]);
        const __m128i second = _mm_set1_epi8(startTag[2]);
        const __m128i slash = _mm_set1_epi8('/');
        for (; i + 18 <= size; i += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 1));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 2));
            const __m128i name = _mm_and_si128(_mm_cmpeq_epi8(b, first), _mm_cmpeq_epi8(c, second));
            const __m128i end = _mm_and_si128(_mm_cmpeq_epi8(b, slash), _mm_cmpeq_epi8(c, first));
            const __m128i candidates = _mm_and_si128(_mm_cmpeq_epi8(a, open), _mm_or_si128(name, end));
            auto mask = static_cast<unsigned>(_mm_movemask_epi8(candidates));
            for (; mask != 0; mask &= mask - 1) {
                if (examine(i + static_cast<std::size_t>(__builtin_ctz(mask)))) return hit;
            }
        }
    }
#endif
    for (; i + 1 < size; ++i) {
        if (data[i] == '<' && examine(i)) return hit;
    }
    return hit;
}

// The searches of one text, through the cursor's tag index where it covers the text: the
// same results as FindTag and FindStartTag, from the tags alone instead of every byte.
class CTagSearch {
public:
    CTagSearch(std::string_view text, CTagCursor* cursor)
        : m_text(text),
          m_index(cursor != nullptr && cursor->index != nullptr && cursor->index->Covers(text) ? cursor->index : nullptr),
          m_hint(m_index != nullptr ? &cursor->hint : nullptr) {
        if (m_index != nullptr) m_base = static_cast<std::size_t>(text.data() - m_index->Text().data());
    }

    std::size_t Find(std::string_view tag, std::size_t from) const {
        if (m_index == nullptr || tag.size() < 2 || tag[0] != '<') return FindTag(m_text, tag, from);
        const std::size_t size = m_text.size();
        if (size < tag.size()) return std::string_view::npos;
        const std::size_t last = size - tag.size();
        const std::span<const CTagIndex::Tag> tags = m_index->Tags();
        for (std::size_t i = m_index->FirstAtOrAfter(m_base + from, *m_hint); i < tags.size(); ++i) {
            const std::size_t at = tags[i].position - m_base;
            if (at > last) break;
            if (tags[i].next[0] == tag[1] && (tag.size() < 3 || tags[i].next[1] == tag[2]) &&
                SameShortText(m_text.data() + at, tag.data(), tag.size())) {
                return at;
            }
        }
        return std::string_view::npos;
    }

    CStartTagHit FindStart(std::string_view startTag, std::string_view endTag, std::size_t from) const {
        if (m_index == nullptr || startTag.size() < 2) return FindStartTag(m_text, startTag, endTag, from);
        CStartTagHit hit;
        const std::span<const CTagIndex::Tag> tags = m_index->Tags();
        for (std::size_t i = m_index->FirstAtOrAfter(m_base + from, *m_hint); i < tags.size(); ++i) {
            const std::size_t at = tags[i].position - m_base;
            if (at + 1 >= m_text.size()) break;
            const char* const next = tags[i].next;
            if (next[0] == startTag[1] && (startTag.size() < 3 || next[1] == startTag[2]) &&
                MatchesAt(m_text, at, startTag)) {
                hit.start = at;
                return hit;
            }
            if (hit.strayEnd == std::string_view::npos && next[0] == '/' && next[1] == endTag[2] &&
                MatchesAt(m_text, at, endTag)) {
                hit.strayEnd = at;
            }
        }
        return hit;
    }

private:
    std::string_view m_text;
    const CTagIndex* m_index;
    std::size_t* m_hint;
    std::size_t m_base = 0;  // where the text begins in the index's text
};

}  // namespace

std::int32_t CXmlObject::ReadElement(CAttributeMap& attributes, std::string& content, std::string_view name,
                                     std::int32_t start, std::string_view text) {
    std::string_view found;
    const std::int32_t result = ReadElement(attributes, found, name, start, text);
    if (result > 0) content.assign(found);
    return result;
}

std::int32_t CXmlObject::ReadElement(CAttributeMap& attributes, std::string_view& content, std::string_view name,
                                     std::int32_t start, std::string_view text) {
    std::size_t unknown = std::string_view::npos;
    return ReadElementAt(attributes, content, CElementTags(name), start, text, unknown);
}

CXmlObject::CElementTags::CElementTags(std::string_view name) {
    start.reserve(name.size() + 1);
    start.append("<").append(name);
    end.reserve(name.size() + 3);
    end.append("</").append(name).append(">");
}

std::int32_t CXmlObject::ReadElementAt(CAttributeMap& attributes, std::string_view& content, const CElementTags& tags,
                                       std::int32_t start, std::string_view text, std::size_t& knownStart,
                                       std::size_t* startTagOut, CTagCursor* cursor) {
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

    const CTagSearch search(text, cursor);
    CStartTagHit hit;
    if (known != std::string_view::npos && known >= from) {
        // Nothing from here to the known start tag is one; only end tags remain to be found.
        hit.start = known;
        const std::size_t end = search.Find(endTag, from);
        (end < hit.start ? hit.strayEnd : hit.end) = end;
    } else {
        hit = search.FindStart(startTagText, endTag, from);
    }
    const std::size_t startTag = hit.start;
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
    // the scan for the start tag has already looked at everything before it. Nor can one
    // begin so early that its first ">" would come before the start tag's first ">".
    // An end tag found after the start tag is the first one past its first ">" as well: one
    // that began inside the start tag would end before that ">".
    std::size_t endTagPos = hit.strayEnd != std::string_view::npos ? hit.strayEnd : hit.end;
    if (endTagPos == std::string_view::npos) {
        endTagPos = search.Find(endTag, std::max(startTag, tagEnd - std::min(tagEnd, endTag.find('>'))));
    }
    if (endTagPos == std::string_view::npos) return kNotFound;

    content = endTagPos > tagEnd + 1 ? text.substr(tagEnd + 1, endTagPos - tagEnd - 1) : kEmptyContent;
    if (startTagOut != nullptr) *startTagOut = startTag;
    // A stray end tag ends before the start tag: the next reading from its end finds the
    // same start tag first.
    if (hit.strayEnd != std::string_view::npos) knownStart = startTag;
    return static_cast<std::int32_t>(endTagPos + endTag.size());
}

std::string CXmlObject::ReadDescription(std::string_view content, const CTagIndex* index) {
    CTagCursor cursor{index};
    const CTagSearch search(content, &cursor);
    const std::size_t begin = search.Find(kDescriptionBegin, 0);
    const std::size_t end = search.Find(kDescriptionEnd, 0);
    if (begin == std::string_view::npos || end == std::string_view::npos) return {};
    const std::size_t textBegin = begin + kDescriptionBegin.size();
    if (end < textBegin) return {};
    return UnescapeText(content.substr(textBegin, end - textBegin));
}

CElementSequence::CElementSequence(std::string_view text, std::string_view name, std::int32_t start,
                                   const CTagIndex* index)
    : m_text(text), m_tags(name), m_position(start), m_cursor{index} {}

std::size_t CElementSequence::ResumePoint(std::string_view text, const CXmlObject::CElementTags& tags,
                                          std::size_t position, std::size_t before, const CTagIndex* index) {
    const std::size_t size = tags.end.size();
    if (position > text.size() || before <= position || text.size() < size) return std::string_view::npos;
    // An end tag that begins before `before` lies within the text up to this length.
    const std::size_t within = before - 1 <= text.size() - size ? before - 1 + size : text.size();
    CTagCursor cursor{index};
    const std::size_t end = CTagSearch(text.substr(0, within), &cursor).Find(tags.end, position);
    return end == std::string_view::npos ? end : end + tags.end.size();
}

std::int32_t CElementSequence::Next(CAttributeMap& attributes, std::string_view& content) {
    if (m_done) return m_position;
    const std::int32_t result =
        CXmlObject::ReadElementAt(attributes, content, m_tags, m_position, m_text, m_knownStart, &m_lastStart, &m_cursor);
    m_done = result <= 0;
    m_position = result;
    return result;
}
