#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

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
