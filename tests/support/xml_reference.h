#pragma once

// Plain step-by-step readings of the XML layer's fast paths, for the unit tests and the
// fuzz target to hold the real ones against.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "xml/attribute_map.h"
#include "xml/tag_index.h"
#include "xml/text_scan.h"
#include "xml/xml_object.h"

namespace xml_reference {

// The reader's algorithm step by step, with plain searches: the fast reader must agree.
inline std::int32_t ReferenceReadElement(CAttributeMap& attributes, std::string& content, std::string_view name,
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
inline bool ReferenceIsValidUtf8(std::string_view s) {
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

inline bool SameMaps(const CAttributeMap& a, const CAttributeMap& b) {
    if (a.GetCount() != b.GetCount()) return false;
    auto other = b.begin();
    for (const auto& entry : a) {
        if (entry.key != other->key || entry.value != other->value) return false;
        ++other;
    }
    return true;
}

// Walks `text` for elements `name` from `start` on, with the real reader, a sequence and
// the reference side by side, up to 64 elements. A further map is emptied before each
// element, as the readers of a file do, and must come out as a fresh one would. Empty when
// all agree at every step, else what differed.
// The tags of `name` in `whole`, as opening gathers them.
inline CTagIndex IndexOf(std::string_view whole, std::string_view name) {
    CTagIndex::CGatherer gatherer(whole, std::span(&name, 1));
    CTextScan scan(whole, [&gatherer](std::span<const CTextScan::Tag> tags) { gatherer.Add(tags); });
    return CTagIndex(std::move(gatherer));
}

// `index` covers a text that holds `text`.
inline std::string DisagreementOnce(std::string_view name, std::int32_t start, std::string_view text,
                                    const CTagIndex& index) {
    CAttributeMap attributes, expectedAttributes, sequenceAttributes, refilled, indexedAttributes;
    std::string content, expectedContent, refilledContent;
    std::string_view sequenceContent, indexedContent;
    CElementSequence sequence(text, name, start);
    CElementSequence indexed(text, name, start, &index);
    std::int32_t pos = start;
    for (int steps = 0; steps < 64; ++steps) {
        const std::int32_t result = CXmlObject::ReadElement(attributes, content, name, pos, text);
        const std::int32_t expected = ReferenceReadElement(expectedAttributes, expectedContent, name, pos, text);
        const std::int32_t next = sequence.Next(sequenceAttributes, sequenceContent);
        const std::int32_t nextIndexed = indexed.Next(indexedAttributes, indexedContent);
        refilled.RemoveAll();
        CAttributeMap fresh;
        (void)CXmlObject::ReadElement(refilled, refilledContent, name, pos, text);
        (void)ReferenceReadElement(fresh, refilledContent, name, pos, text);
        const std::string at = " from " + std::to_string(pos);
        if (result != expected) return "result " + std::to_string(result) + " instead of " + std::to_string(expected) + at;
        if (content != expectedContent) return "content \"" + content + "\" instead of \"" + expectedContent + "\"" + at;
        if (!SameMaps(attributes, expectedAttributes)) return "other attributes" + at;
        if (!SameMaps(refilled, fresh)) return "an emptied map refilled differs from a fresh one" + at;
        if (next != result) return "sequence gave " + std::to_string(next) + at;
        if (nextIndexed != result) return "sequence through the tag index gave " + std::to_string(nextIndexed) + at;
        if (result > 0 && (indexedContent != content || !SameMaps(indexedAttributes, attributes))) {
            return "sequence through the tag index read another element" + at;
        }
        if (result > 0 && (sequenceContent != content || !SameMaps(sequenceAttributes, attributes))) {
            return "sequence read another element" + at;
        }
        if (result != -1 && result != -99 && (result <= 0 || static_cast<std::size_t>(result) > text.size())) {
            return "position " + std::to_string(result) + " outside the text" + at;
        }
        if (result <= 0) break;
        pos = result;
    }
    for (const CAttributeMap* map : {&attributes, &refilled}) {
        for (const auto& entry : *map) {
            const std::string_view* found = map->Lookup(entry.key);
            if (found == nullptr || *found != entry.value) return "lookup of " + std::string(entry.key) + " fails";
        }
    }
    return {};
}

// DisagreementOnce of the text on its own, then of a view of it inside a text that holds
// tags of its own around it, as an element's content lies inside the file's text: nothing
// beyond the view may count.
inline std::string Disagreement(std::string_view name, std::int32_t start, std::string_view text) {
    if (std::string plain = DisagreementOnce(name, start, text, IndexOf(text, name)); !plain.empty()) return plain;
    const std::string outer = "<<" + std::string(text) + "</<";
    if (std::string inner = DisagreementOnce(name, start, std::string_view(outer).substr(2, text.size()),
                                             IndexOf(outer, name));
        !inner.empty()) {
        return "as a view into a larger text: " + inner;
    }
    return {};
}

}  // namespace xml_reference
