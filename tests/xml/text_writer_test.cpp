/*
 * Checks CXmlTextWriter against the functions that build the same XML in a string. Attributes and
 * descriptions are written both ways and must agree byte for byte, with the map's own order as the
 * reference. The last case feeds a writer many megabytes through a sink and compares the joined
 * pieces with a copy built alongside.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "xml/attribute_fields.h"
#include "xml/field_codec.h"
#include "xml/text_protection.h"
#include "xml/text_writer.h"
#include "xml/xml_object.h"

namespace {

struct FieldValues {
    std::int32_t number;
    double real;
    DateValue date;
    std::string text;
    std::string optional;
};

// Names from several buckets, some sharing one ("X" and "wayId" with others), in the order
// a writer stores them.
auto Fields(const FieldValues& v) {
    // The same text goes under two names, so escaping is exercised twice in one tag. The optional
    // field is empty in two of the cases below, and both ways of writing must treat that alike.
    return std::tuple{DateAttribute<"dateSeen">(v.date),  IntAttribute<"X">(v.number),
                      IntAttribute<"Y">(-v.number),        TextAttribute<"wayName">(v.text),
                      IntAttribute<"wayId">(7),            RealAttribute<"wayLong">(v.real),
                      TextAttributeIfAny<"fileUrl">(v.optional), IntAttribute<"z_order">(0),
                      TextAttribute<"age">(v.text),        DateAttribute<"dateFinish">(v.date + 86400)};
}

std::string Written(const std::function<void(CXmlTextWriter&)>& write) {
    std::string out;
    AppendWritten(out, write);
    return out;
}

TEST(TextWriter, AttributesComeOutAsTheMapFilledWithThemIsWritten) {
    // In the last case 5000 ampersands become "&amp;" each, 25000 bytes per attribute, so long
    // escaped values are covered as well.
    const FieldValues cases[] = {
        {0, 0.0, 0, "", ""},
        {12, 12.5, ParseDate("2003-04-06"), "Ростов", "view.jpg"},
        {std::numeric_limits<std::int32_t>::min(), -1e300, ParseDate("1999-12-31"), "a \"b\" <c> & 'd'", ""},
        {std::numeric_limits<std::int32_t>::max(), 1.0 / 3, ParseDate("2038-01-19"), std::string(5000, '&'), "&"},
    };
    for (const FieldValues& values : cases) {
        CAttributeMap map;
        SetAttributes(map, Fields(values));
        std::string expected;
        AppendStartTag(expected, "<E", map, ">");
        EXPECT_EQ(Written([&](CXmlTextWriter& writer) {
                      writer.Append("<E");
                      writer.AppendAttributes(Fields(values));
                      writer.Append(">");
                  }),
                  expected)
            << values.text.substr(0, 40);
    }
}

TEST(TextWriter, DescriptionIsWrittenAsTheObjectsWriteIt) {
    for (const std::string text : {"", "plain", "</DESCRIPTION> & \"x\"", "Сергиев Посад"}) {
        std::string expected;
        CXmlObject::AppendDescription(expected, text);
        EXPECT_EQ(Written([&](CXmlTextWriter& writer) { writer.AppendDescription(text); }), expected);
    }
}

TEST(TextWriter, HandsTheTextOverInWholeMegabytesWithNothingLostOrReordered) {
    std::string expected;
    std::vector<std::string> pieces;
    // Each piece is copied, so the checks do not depend on how long the view stays valid.
    const CXmlTextWriter::CSink sink = [&pieces](std::string_view piece) { pieces.emplace_back(piece); };
    {
        CXmlTextWriter writer(sink);
        // Short appends, texts longer than a step and longer than a piece, mixed.
        for (int i = 0; i < 300000; ++i) {
            const std::string number = std::to_string(i);
            writer.AppendInt(i);
            expected += number;
            if (i % 1000 == 0) {
                // The length and letter change with i, so a lost or swapped run shows up: i = 1000
                // gives 5010 times 'm'.
                const std::string longer(5000 + i / 100, static_cast<char>('a' + i % 26));
                writer.Append(longer);
                expected += longer;
            }
            if (i == 150000) {
                // Three megabytes in one call; escaped, each quote grows to the six bytes of
                // "&quot;", which makes eighteen.
                const std::string huge(3 << 20, '"');
                writer.Append(huge);
                expected += huge;
                writer.AppendEscaped(huge);
                expected += EscapeText(huge);
            }
        }
        // Hands over what is still buffered; the comparison below needs the tail.
        writer.Flush();
    }
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The last piece is exempt, since it holds whatever was left at the flush.
        if (i + 1 < pieces.size()) {
            EXPECT_GE(pieces[i].size(), std::size_t{1} << 20) << i;
        }
        joined += pieces[i];
    }
    EXPECT_EQ(joined.size(), expected.size());
    // A plain truth check, because EXPECT_EQ would print both texts, tens of megabytes long, on a
    // mismatch.
    EXPECT_TRUE(joined == expected);
}

}  // namespace
