#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "xml/attribute_map.h"
#include "xml/xml_object.h"

namespace model_test {

// Sets TZ for the lifetime of the guard, so that dates written as text do not depend on
// the machine's zone.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone = "MSK-3") {
        if (const char* old = std::getenv("TZ")) {
            m_hadOld = true;
            m_old = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard() {
        if (m_hadOld) setenv("TZ", m_old.c_str(), 1); else unsetenv("TZ");
        tzset();
    }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

private:
    bool m_hadOld = false;
    std::string m_old;
};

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
