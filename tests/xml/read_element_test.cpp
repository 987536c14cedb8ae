/*
 * Runs texts through CXmlObject::ReadElement and checks the three things it gives back: the return
 * value, the attributes added to the map and the content string. A table covers single calls, each
 * starting from an empty map and a marker string, so that what a failed call leaves behind is
 * checked as well. The tests after the table cover what passes from one call to the next: the map
 * keeps its earlier entries, and a returned position serves as the next start.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "xml/xml_object.h"

namespace {

using Attributes = std::map<std::string, std::string>;

// The sorted copy makes the comparison independent of the order in which the map hands out its
// entries.
Attributes ToStdMap(const CAttributeMap& map) {
    Attributes result;
    for (const auto& entry : map) result.emplace(entry.key, entry.value);
    return result;
}

// Content is set to this before each table call, so a row expecting it states that the call did
// not write the content.
constexpr const char* kUntouched = "<untouched>";
// What ReadElement stores as content when nothing stands between the tags; the call still succeeds
// and returns a position.
constexpr const char* kEmpty = "open tag is not closed";

// On success `result` is the position just past the end tag: 8 for "<T>x</T>". It is -1 when no
// complete element is found and -99 when an attribute is malformed. `attributes` can be filled
// even then, because those read before the failure stay in the map.
struct ReadCase {
    const char* label;
    std::string text;
    const char* name;
    int start;
    int result;
    Attributes attributes;
    std::string content;
};

std::string Metric() { return "<metric id=\"1\">km</metric>"; }

// A start tag whose element never ends, with the same name found later on.
const std::string kStrayEndTag = "</X><X a='1'>body</X>";

// Rows using kStrayEndTag need it defined above, as these objects are initialised in order of
// definition. Its first reading returns 4, the end of the stray tag, yet already has the later
// start tag's attribute; reading again from 4 gives "body". The last row passes its length, 16,
// because a plain literal would end at its first zero byte.
const ReadCase kCases[] = {
    {"whole element", Metric(), "metric", 0, static_cast<int>(Metric().size()), {{"id", "1"}}, "km"},
    {"searched past its start", Metric(), "metric", 1, -1, {}, kUntouched},
    {"start at the very end", Metric(), "metric", static_cast<int>(Metric().size()), -1, {}, kUntouched},
    {"start past the end", Metric(), "metric", 1000, -1, {}, kUntouched},
    {"negative start searches from the beginning", Metric(), "metric", -5, static_cast<int>(Metric().size()),
     {{"id", "1"}}, "km"},
    {"nothing between the tags", "<AUTHOR a=\"1\" b=\"2\"></AUTHOR>", "AUTHOR", 0, 29, {{"a", "1"}, {"b", "2"}}, kEmpty},
    {"no attributes", "<T>x</T>", "T", 0, 8, {}, "x"},
    {"both quote kinds", "<T a=\"1\" b='2'>x</T>", "T", 0, 20, {{"a", "1"}, {"b", "2"}}, "x"},
    {"no blank between attributes", "<T a=\"1\"b=\"2\">x</T>", "T", 0, 19, {{"a", "1"}}, "x"},
    {"character after a closing quote skipped", "<T a=\"1\"xbc=\"2\">x</T>", "T", 0, 21, {{"a", "1"}, {"bc", "2"}}, "x"},
    {"blank before equals joins the name, after it is not a quote", "<T a = \"1\">x</T>", "T", 0, -99, {}, kUntouched},
    {"equals sign last in the tag", "<T a=>x</T>", "T", 0, -99, {}, kUntouched},
    {"attributes before a malformed one stay", "<T a=\"1\" b=2>x</T>", "T", 0, -99, {{"a", "1"}}, kUntouched},
    {"apostrophe ends a double-quoted value", "<T a=\"it's\">x</T>", "T", 0, 17, {{"a", "it"}}, "x"},
    {"same name twice keeps the later value", "<T a=\"1\" a=\"2\">x</T>", "T", 0, 20, {{"a", "2"}}, "x"},
    {"a tab starts a name", "<T a=\"1\" \tb=\"2\">x</T>", "T", 0, 21, {{"a", "1"}, {"\tb", "2"}}, "x"},
    {"greater-than inside a value ends the tag", "<T a=\"x>y\">z</T>", "T", 0, 16, {}, "y\">z"},
    {"empty-element tag runs to the later end tag", "<T a=\"1\"/><T b=\"2\">x</T>", "T", 0, 24, {{"a", "1"}},
     "<T b=\"2\">x"},
    {"longer name matches", "<XY a=\"1\">x</XY>", "X", 0, -1, {{"a", "1"}}, kUntouched},
    {"nested element ends at the inner end tag", "<X><X>in</X>out</X>", "X", 0, 12, {}, "<X>in"},
    {"stray end tag before the start tag", kStrayEndTag, "X", 0, 4, {{"a", "1"}}, kEmpty},
    {"continuing after the stray end tag", kStrayEndTag, "X", 4, static_cast<int>(kStrayEndTag.size()), {{"a", "1"}},
     "body"},
    {"entities stay as written", "<T a=\"&amp;\">&lt;b&gt;</T>", "T", 0, 26, {{"a", "&amp;"}}, "&lt;b&gt;"},
    {"element never ends", "<T a=\"1\">x", "T", 0, -1, {{"a", "1"}}, kUntouched},
    {"start tag never closed", "<T a=\"1\"", "T", 0, -1, {}, kUntouched},
    {"quote never closed", "<T a=\"1>x</T>", "T", 0, 13, {}, "x"},
    {"name longer than the text", "<T>", "TTTTTTTTTT", 0, -1, {}, kUntouched},
    {"no text at all", "", "T", 0, -1, {}, kUntouched},
    {"declaration, comment and root are ignored",
     "<?xml version=\"1.0\"?><!-- c --><ROOT><T a=\"1\">x</T></ROOT>", "T", 0, 51, {{"a", "1"}}, "x"},
    {"an element inside a comment is found", "<!-- <T>x</T> -->", "T", 0, 13, {}, "x"},
    {"blanks inside quotes belong to the value", "<T a=\" 1 \">x</T>", "T", 0, 16, {{"a", " 1 "}}, "x"},
    {"zero bytes and invalid UTF-8 in values", std::string("<T a=\"\0\xff\xc3\">\0</T>", 16), "T", 0, 16,
     {{"a", std::string("\0\xff\xc3", 3)}}, std::string(1, '\0')},
};

class ReadElementTable : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadElementTable, FindsAttributesContentAndEnd) {
    const ReadCase& c = GetParam();
    CAttributeMap attributes;
    std::string content = kUntouched;
    EXPECT_EQ(CXmlObject::ReadElement(attributes, content, c.name, c.start, c.text), c.result);
    EXPECT_EQ(ToStdMap(attributes), c.attributes);
    EXPECT_EQ(content, c.content);
}

// GoogleTest accepts only letters, digits and underscores in these names, so "no attributes"
// becomes "no_attributes". Labels must still differ from each other after that replacement.
INSTANTIATE_TEST_SUITE_P(Cases, ReadElementTable, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.label;
    for (char& ch : name) {
        // The cast matters because isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

TEST(ReadElement, AddsToTheMapWithoutEmptyingIt) {
    CAttributeMap attributes;
    attributes.SetAt("kept", "yes");
    std::string content;
    ASSERT_GT(CXmlObject::ReadElement(attributes, content, "T", 0, "<T a=\"1\">x</T>"), 0);
    // Asserted rather than expected, since the next line dereferences the pointer.
    ASSERT_NE(attributes.Lookup("kept"), nullptr);
    EXPECT_EQ(*attributes.Lookup("kept"), "yes");
    EXPECT_EQ(attributes.GetCount(), 2u);
}

TEST(ReadElement, SiblingLoopVisitsEachElementOnce) {
    const std::string text = "<L><E i=\"1\">a</E>\r\n<E i=\"2\">b</E><F/><E i=\"3\"></E></L>";
    CAttributeMap attributes;
    std::string content;
    std::string seen;
    // Each result is the next start: 17, 33 and 50 here, then -1 ends the loop. The line break and
    // <F/> between elements are passed over.
    for (int pos = 0; (pos = CXmlObject::ReadElement(attributes, content, "E", pos, text)) > 0;) {
        seen.append(*attributes.Lookup("i")).append(":").append(content).append(";");
        // ReadElement only adds to the map, so without this one element's attributes would still
        // be there for the next.
        attributes.RemoveAll();
    }
    EXPECT_EQ(seen, "1:a;2:b;3:open tag is not closed;");
}

}  // namespace
