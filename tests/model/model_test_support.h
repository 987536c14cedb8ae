#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/doc_message.h"
#include "res/text/messages.h"
#include "tests/support/zone_guard.h"
#include "xml/attribute_map.h"
#include "xml/xml_object.h"

namespace model_test {

using test_support::ZoneGuard;

// The attributes and content of the first element `name` of a literal fixture.
struct Element {
    CAttributeMap attributes;
    std::string content;
};

inline Element ParseElement(std::string_view text, std::string_view name) {
    Element element;
    EXPECT_GT(CXmlObject::ReadElement(element.attributes, element.content, name, 0, text), 0) << text;
    return element;
}

// Reads a literal element into an object, which may already hold values: what the element
// lacks stays as it was.
inline void ReadInto(CXmlObject& object, std::string_view text) {
    const std::string_view tag = text.substr(1, text.find_first_of(" >") - 1);
    const Element element = ParseElement(text, tag);
    object.ReadXml(element.attributes, element.content);
}

// An object read from a literal element, as its sheet or route reads it; the arguments go
// to its constructor.
template <class T, class... Args>
std::unique_ptr<T> Read(std::string_view text, Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    ReadInto(*object, text);
    return object;
}

// The words of a message the document keeps, as the user reads them; empty for none.
inline std::string Said(const std::optional<CDocMessage>& message) {
    return message ? FormatMessage(*message) : std::string();
}

// Keys of a map in iteration order, blank-separated.
inline std::string KeyOrder(const CAttributeMap& attributes) {
    std::string keys;
    for (const CAttributeMap::Entry& entry : attributes) {
        if (!keys.empty()) keys += ' ';
        keys += entry.key;
    }
    return keys;
}

}  // namespace model_test
