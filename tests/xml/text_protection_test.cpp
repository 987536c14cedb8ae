/*
 * Sends awkward texts through the escaping functions and through the element writer and reader,
 * and checks that the same bytes come back. The first cases call EscapeText and UnescapeText
 * directly; later ones wrap the same texts in attributes and descriptions and parse the result
 * with CXmlObject. The rest pin exact output, the offsets FindProtected reports and the markers
 * ReadDescription picks.
 */
#include <gtest/gtest.h>

#include <string>

#include "xml/text_protection.h"
#include "xml/xml_object.h"

namespace {

// The text with a zero byte is given its length, 9: built from the pointer alone, it would stop
// after "zero".
const std::string kHostileTexts[] = {
    "",
    "plain text",
    "\"quoted\" and 'apostrophed'",
    "a < b > c & d",
    "</DESCRIPTION> cut here",
    "<SECTION  wayId=\"1\"> fake",
    "&amp; typed literally, &lt; too, and a lone & at the end &",
    "&unknown; &#39; &",
    "Сергиев Посад — «Лавра» & 北京",
    std::string("zero\0byte", 9),
    "\xff\xfe invalid UTF-8 \xc3",
    "line\r\nbreaks\tand tabs",
};

TEST(TextProtection, EscapeThenUnescapeGivesBackTheText) {
    for (const std::string& text : kHostileTexts) {
        const std::string escaped = EscapeText(text);
        // The ampersand is missing from this set because the entities themselves begin with it.
        EXPECT_EQ(escaped.find_first_of("<>\"'"), std::string::npos) << text;
        EXPECT_EQ(UnescapeText(escaped), text);
    }
}

TEST(TextProtection, TextWithoutTheFiveCharactersPassesUnchanged) {
    const std::string plain = "Ростов Великий; 12.500000 km\r\n\t(x=1)";
    EXPECT_EQ(EscapeText(plain), plain);
    EXPECT_EQ(UnescapeText(plain), plain);
}

TEST(TextProtection, EscapesExactlyTheFiveCharacters) {
    EXPECT_EQ(EscapeText("&<>\"'"), "&amp;&lt;&gt;&quot;&apos;");
    // Unescaping is a single pass: "&amp;lt;" turns into "&lt;" and is not read again as "<". An
    // entity without its semicolon or in capitals stays as typed.
    EXPECT_EQ(UnescapeText("&amp;lt; &lt &gt;&gt; &QUOT; &apos"), "&lt; &lt >> &QUOT; &apos");
}

TEST(TextProtection, AttributeValuesSurviveTheWriterAndReader) {
    for (const std::string& text : kHostileTexts) {
        CAttributeMap written;
        written.SetAt("name", text);
        written.SetAt("other", "1");
        std::string element;
        AppendElement(element, "<E", written, ">", "", "</E>");

        CAttributeMap read;
        std::string content;
        ASSERT_GT(CXmlObject::ReadElement(read, content, "E", 0, element), 0) << element;
        std::string back;
        ASSERT_TRUE(CXmlObject::ReadTextAttribute(read, "name", back)) << element;
        EXPECT_EQ(back, text);
        EXPECT_NE(read.Lookup("other"), nullptr) << element;
    }
}

TEST(TextProtection, DescriptionsSurviveInsideAnElementWithChildren) {
    for (const std::string& text : kHostileTexts) {
        std::string content;
        CXmlObject::AppendDescription(content, text);
        // The child has a description of its own, so the reader must return the route's text, even
        // an empty one, and not "child".
        content += "<SECTION a=\"1\"><DESCRIPTION>child</DESCRIPTION></SECTION>";
        std::string element = "<ROUTE>" + content + "</ROUTE>";

        CAttributeMap attributes;
        std::string routeContent;
        ASSERT_GT(CXmlObject::ReadElement(attributes, routeContent, "ROUTE", 0, element), 0);
        EXPECT_EQ(CXmlObject::ReadDescription(routeContent), text);
        std::string section;
        int found = 0;
        // Each call resumes at the position the last one returned; zero or less ends the loop. The
        // text that imitates a SECTION tag must not raise the count to 2.
        for (int pos = 0; (pos = CXmlObject::ReadElement(attributes, section, "SECTION", pos, routeContent)) > 0;) ++found;
        EXPECT_EQ(found, 1) << text;
    }
}

TEST(TextProtection, PlainElementIsWrittenByteForByte) {
    CAttributeMap attributes;
    attributes.SetAt("b", "2");
    attributes.SetAt("a", "x y");
    std::string out = "head";
    // The opening text ends in a space and each attribute brings its own, hence two spaces after
    // E.
    AppendElement(out, "\r\n\t<E ", attributes, "> ", "<DESCRIPTION>d</DESCRIPTION>", "</E>");
    // "a" is bucket 12 and "b" bucket 13.
    EXPECT_EQ(out, "head\r\n\t<E  a=\"x y\" b=\"2\"> <DESCRIPTION>d</DESCRIPTION></E>");
}

TEST(TextProtection, FindsEachOfTheFiveAtAnyPlaceOfALongerText) {
    // Past sixteen bytes the text is searched a block at a time: every offset within and
    // between blocks, and the tail after the last whole block.
    const std::string plain = "Переславль-Залесский, Плещеево озеро";
    for (const char c : std::string("&<>\"'")) {
        // The plain text has 68 bytes, so four blocks and a short tail. Offsets count bytes, so
        // some insertions split a two-byte letter; the last one appends.
        for (std::size_t at = 0; at <= plain.size(); ++at) {
            std::string text = plain;
            text.insert(at, 1, c);
            EXPECT_EQ(FindProtected(text, 0), at) << c << at;
            EXPECT_EQ(FindProtected(text, at + 1), std::string_view::npos) << c << at;
            EXPECT_EQ(EscapeText(text), plain.substr(0, at) + std::string(EntityOf(c)) + plain.substr(at)) << c << at;
        }
    }
    EXPECT_EQ(FindProtected(plain, 0), std::string_view::npos);
}

struct DescriptionCase {
    const char* content;
    const char* description;
};

// The first end marker decides: "a</DESCRIPTION>b</DESCRIPTION>" yields "a", and an end marker
// ahead of the start yields nothing, even if a complete pair follows.
const DescriptionCase kDescriptions[] = {
    {"<DESCRIPTION>text\r\n\tmore</DESCRIPTION>", "text\r\n\tmore"},
    {"before<DESCRIPTION>first</DESCRIPTION><DESCRIPTION>second</DESCRIPTION>", "first"},
    {"no markers at all", ""},
    {"<DESCRIPTION>never closed", ""},
    {"never opened</DESCRIPTION>", ""},
    {"<DESCRIPTION></DESCRIPTION>", ""},
    {"</DESCRIPTION><DESCRIPTION>late</DESCRIPTION>", ""},
    {"<DESCRIPTION>a</DESCRIPTION>b</DESCRIPTION>", "a"},
    {"<DESCRIPTION>&lt;b&gt; &amp;amp;</DESCRIPTION>", "<b> &amp;"},
    // Near the start, where elements put it, and past it, behind another tag or a stray end.
    {"\r\n\t\t\t<DESCRIPTION>lead</DESCRIPTION>", "lead"},
    {"a lead longer than a line break and tabs <DESCRIPTION>far</DESCRIPTION>", "far"},
    {"<SECTION><DESCRIPTION>inner</DESCRIPTION>", "inner"},
    {"\t</DESCRIPTION><DESCRIPTION>late</DESCRIPTION>", ""},
    {"\t<DESCRIPTION", ""},
};

TEST(ReadDescription, TakesTheTextBetweenTheFirstMarkers) {
    for (const DescriptionCase& c : kDescriptions) {
        EXPECT_EQ(CXmlObject::ReadDescription(c.content), c.description) << c.content;
    }
}

}  // namespace
