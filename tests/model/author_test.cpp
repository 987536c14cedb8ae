/*
 * Checks how a CAuthor fills itself from an attribute map and writes itself back, always on plain
 * objects in memory. The reading tests build a map by hand, call ReadXml and compare the returned
 * code with the fields that did or did not change. The writing tests go the whole way round:
 * WriteXml fills a map, AppendElement makes text of it, ReadElement takes the text apart and
 * ReadXml loads a second author. Starting values from Known() show whether a field was really
 * stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/author.h"

namespace {

// Every value here differs from those the tests read, so a field left alone can be told from one
// that was overwritten.
CAuthor Known() {
    CAuthor author;
    author.SetFirstName("old first");
    author.SetSecondName("old second");
    author.SetThirdName("old third");
    author.SetServerId(1);
    author.SetAge(2);
    return author;
}

CAttributeMap Attributes(const std::vector<std::pair<const char*, const char*>>& pairs) {
    CAttributeMap map;
    for (const auto& [key, value] : pairs) map.SetAt(key, value);
    return map;
}

struct ReadCase {
    const char* missing;  // nullptr: none
    int code;
    const char* first;
    const char* second;
    const char* third;
    int serverId;
    int age;
};

// The rows fix the reading order: serverId, first_name, second_name, third_name, age. What comes
// before the missing attribute is kept, the rest stays old. Without second_name the code is -3,
// serverId is already -5 and the first name is new, while the age is still 2.
const ReadCase kReadCases[] = {
    {nullptr, 0, "Иван", "Петров", "Сергеевич", -5, 40},
    {"serverId", -1, "old first", "old second", "old third", 1, 2},
    {"first_name", -2, "old first", "old second", "old third", -5, 2},
    {"second_name", -3, "Иван", "old second", "old third", -5, 2},
    {"third_name", -4, "Иван", "Петров", "old third", -5, 2},
    {"age", -11, "Иван", "Петров", "Сергеевич", -5, 2},
};

TEST(Author, ReadStopsAtTheFirstMissingAttribute) {
    for (const ReadCase& c : kReadCases) {
        std::vector<std::pair<const char*, const char*>> pairs = {
            {"serverId", "-5"}, {"first_name", "Иван"}, {"second_name", "Петров"}, {"third_name", "Сергеевич"},
            {"age", "40"}};
        // The null test comes first because a std::string must not be compared with a null
        // pointer; the row without a missing attribute thus keeps all five pairs.
        std::erase_if(pairs, [&](const auto& p) { return c.missing && std::string(p.first) == c.missing; });
        CAuthor author = Known();
        EXPECT_EQ(author.ReadXml(Attributes(pairs), "open tag is not closed"), c.code) << c.missing;
        EXPECT_EQ(author.GetFirstName(), c.first);
        EXPECT_EQ(author.GetSecondName(), c.second);
        EXPECT_EQ(author.GetThirdName(), c.third);
        EXPECT_EQ(author.GetServerId(), c.serverId);
        EXPECT_EQ(author.GetAge(), c.age);
    }
}

// Text that is no number is not an error: the code is 0 and the age goes from 2 to 0, which shows
// it was stored.
TEST(Author, NonNumericAgeReadsAsZero) {
    CAuthor author = Known();
    EXPECT_EQ(author.ReadXml(Attributes({{"serverId", "7"}, {"first_name", ""}, {"second_name", ""},
                                         {"third_name", ""}, {"age", "forty"}}),
                             ""),
              0);
    EXPECT_EQ(author.GetAge(), 0);
    EXPECT_EQ(author.GetServerId(), 7);
}

TEST(Author, WritesTheElementByteForByteAndReadsItBack) {
    CAuthor author;
    author.SetSecondName("Петров");
    author.SetThirdName("Сергеевич");
    author.SetServerId(-5);
    author.SetAge(40);
    CAttributeMap attributes;
    // WriteXml must drop what the map held before, as the expected element has no such attribute.
    attributes.SetAt("stale", "x");
    std::string content;
    ASSERT_EQ(author.WriteXml(attributes, content), 0);
    EXPECT_TRUE(content.empty());
    std::string element;
    AppendElement(element, "\r\n\t<AUTHOR", attributes, ">", content, "</AUTHOR>");
    // The attributes come neither in the order of the setters nor in alphabetical order, and the
    // first name, never set, is still written as an empty attribute.
    EXPECT_EQ(element,
              "\r\n\t<AUTHOR third_name=\"Сергеевич\" first_name=\"\" age=\"40\" second_name=\"Петров\" "
              "serverId=\"-5\"></AUTHOR>");

    CAttributeMap read;
    std::string readContent;
    ASSERT_GT(CXmlObject::ReadElement(read, readContent, "AUTHOR", 0, element), 0);
    // Starting from Known() proves that an empty first name in the file replaces the old one.
    CAuthor back = Known();
    EXPECT_EQ(back.ReadXml(read, readContent), 0);
    EXPECT_EQ(back.GetFirstName(), "");
    EXPECT_EQ(back.GetSecondName(), "Петров");
    EXPECT_EQ(back.GetThirdName(), "Сергеевич");
    EXPECT_EQ(back.GetServerId(), -5);
    EXPECT_EQ(back.GetAge(), 40);
}

TEST(Author, UserTextWithQuotesAndMarkupRoundTrips) {
    CAuthor author;
    // Holds both kinds of quote and the markup characters, which would end the attribute or the
    // tag early if they were written as they are.
    author.SetFirstName("O'Neil \"Jr\" <&>");
    CAttributeMap attributes;
    std::string content;
    author.WriteXml(attributes, content);
    std::string element;
    AppendElement(element, "<AUTHOR", attributes, ">", content, "</AUTHOR>");
    CAttributeMap read;
    ASSERT_GT(CXmlObject::ReadElement(read, content, "AUTHOR", 0, element), 0);
    CAuthor back;
    EXPECT_EQ(back.ReadXml(read, content), 0);
    EXPECT_EQ(back.GetFirstName(), author.GetFirstName());
}

}  // namespace
