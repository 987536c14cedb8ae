/*
 * Pins down how the base map object reads its date, box and stacking order from attributes and
 * writes them back. A minimal subclass lets the inherited ReadXml and WriteXml run on their own.
 * Literal elements are parsed into attributes and content, read into an object, and then checked
 * through the return code, the getters or the attributes written out. Reading changes an object in
 * place, so several tests read twice into one object to show what stays and what is reset.
 */
#include <gtest/gtest.h>

#include "model/map_object.h"
#include "model_test_support.h"

namespace {

using model_test::ParseElement;

// Supplies just the kind, so reading and writing are the inherited code with nothing added.
class CBareObject : public CMapObject {
public:
    std::int32_t GetKind() const override { return kKindNone; }
};

// One element and the code ReadXml must return for it. A later gap overwrites an earlier code:
// without dateSeen (-14), X (-10) and z_order (-16) the result is -16. An unreadable date counts
// as a missing one.
struct BaseReadCase {
    const char* element;
    std::int32_t code;
};

// The code is that of the last attribute found missing, in the order dateSeen, X, Y, W, H, z_order.
const BaseReadCase kBaseReadCases[] = {
    {"<E dateSeen='2003-04-06' X='1' Y='2' W='3' H='4' z_order='5'></E>", 0},
    {"<E X='1' Y='2' W='3' H='4' z_order='5'></E>", -14},
    {"<E dateSeen='none' X='1' Y='2' W='3' H='4' z_order='5'></E>", -14},
    {"<E dateSeen='2003-04-06' Y='2' W='3' H='4' z_order='5'></E>", -10},
    {"<E dateSeen='2003-04-06' X='1' W='3' H='4' z_order='5'></E>", -11},
    {"<E dateSeen='2003-04-06' X='1' Y='2' H='4' z_order='5'></E>", -12},
    {"<E dateSeen='2003-04-06' X='1' Y='2' W='3' z_order='5'></E>", -13},
    {"<E dateSeen='2003-04-06' X='1' Y='2' W='3' H='4'></E>", -16},
    {"<E dateSeen='2003-04-06' Y='2' W='3' H='4'></E>", -16},
    {"<E a='b'></E>", -16},
};

TEST(MapObjectRead, CodeIsTheLastMissingAttribute) {
    model_test::ZoneGuard zone;
    for (const BaseReadCase& c : kBaseReadCases) {
        const auto element = ParseElement(c.element, "E");
        // A new object for each case, since attributes that an element lacks leave the old values
        // standing.
        CBareObject object;
        EXPECT_EQ(object.ReadXml(element.attributes, element.content), c.code) << c.element;
    }
}

TEST(MapObjectRead, AllFieldsAreReadAndWrittenBack) {
    model_test::ZoneGuard zone;
    const auto element = ParseElement("<E dateSeen='2003-04-06' X='-7' Y='20' W='60' H='30' z_order='3'></E>", "E");
    CBareObject object;
    ASSERT_EQ(object.ReadXml(element.attributes, element.content), 0);
    // The box is kept as edges: right is -7 + 60 = 53 and bottom is 20 + 30 = 50. Writing
    // subtracts again to get W and H.
    EXPECT_EQ(object.GetRect(), (CRect{-7, 20, 53, 50}));
    EXPECT_EQ(object.GetZOrder(), 3);
    EXPECT_EQ(object.FormatDate(object.GetDateSeen()), "2003-04-06");

    CAttributeMap attributes;
    // Both outputs start out filled to show the difference: the attributes are replaced, so
    // "unrelated" is gone below, while the content is left alone.
    attributes.SetAt("unrelated", "1");
    std::string content = "kept";
    EXPECT_EQ(object.WriteXml(attributes, content), 0);
    EXPECT_EQ(content, "kept");
    // This is the map's own iteration order, not an alphabetical one, and written elements list
    // their attributes in it.
    EXPECT_EQ(model_test::KeyOrder(attributes), "W X H Y dateSeen z_order");
    EXPECT_EQ(*attributes.Lookup("dateSeen"), "2003-04-06");
    EXPECT_EQ(*attributes.Lookup("X"), "-7");
    EXPECT_EQ(*attributes.Lookup("Y"), "20");
    EXPECT_EQ(*attributes.Lookup("W"), "60");
    EXPECT_EQ(*attributes.Lookup("H"), "30");
    EXPECT_EQ(*attributes.Lookup("z_order"), "3");
}

TEST(MapObjectRead, EmptyDateStillReadsTheOtherFields) {
    model_test::ZoneGuard zone;
    const auto element = ParseElement("<E dateSeen='2003-04' X='1' Y='2' W='3' H='4' z_order='5'></E>", "E");
    CBareObject object;
    // Starts from a valid date so that the 0 below proves a reset. An incomplete date such as
    // 2003-04 clears the field, unlike an absent one, and reading goes on to the remaining
    // attributes.
    model_test::ReadInto(object, "<E dateSeen='2001-02-03'></E>");
    ASSERT_NE(object.GetDateSeen(), 0);
    EXPECT_EQ(object.ReadXml(element.attributes, element.content), -14);
    EXPECT_EQ(object.GetDateSeen(), 0);
    EXPECT_EQ(object.GetRect(), (CRect{1, 2, 4, 6}));
    EXPECT_EQ(object.GetZOrder(), 5);
}

TEST(MapObjectRead, ExtentsAddToTheEdgesInPlace) {
    CBareObject object;
    model_test::ReadInto(object, "<E X='100' Y='200'></E>");
    // X and Y move only the left and top edges; right and bottom stay at 0.
    ASSERT_EQ(object.GetRect(), (CRect{100, 200, 0, 0}));
    const auto element = ParseElement("<E W='60' H='-30'></E>", "E");
    object.ReadXml(element.attributes, element.content);
    // The extents count from the current left and top, not from the old right and bottom: 100 + 60
    // = 160 and 200 - 30 = 170.
    EXPECT_EQ(object.GetRect(), (CRect{100, 200, 160, 170}));

    CBareObject fresh;
    const auto onlyWidth = ParseElement("<E W='60'></E>", "E");
    fresh.ReadXml(onlyWidth.attributes, onlyWidth.content);
    EXPECT_EQ(fresh.GetRect(), (CRect{0, 0, 60, 0}));
}

TEST(MapObjectRead, NegativeWidthRoundTripsUnnormalised) {
    model_test::ZoneGuard zone;
    const auto element = ParseElement("<E dateSeen='2003-04-06' X='50' Y='10' W='-20' H='5' z_order='0'></E>", "E");
    CBareObject object;
    object.ReadXml(element.attributes, element.content);
    // The right edge is 50 - 20 = 30, left of the left edge. The edges are not swapped, so x = 40
    // is not inside, and W is written as 30 - 50 = -20.
    EXPECT_EQ(object.GetRect(), (CRect{50, 10, 30, 15}));
    EXPECT_FALSE(object.GetRect().Contains(40, 12));

    CAttributeMap attributes;
    std::string content;
    object.WriteXml(attributes, content);
    EXPECT_EQ(*attributes.Lookup("W"), "-20");
}

TEST(MapObjectRead, ExtremeExtentsWrapInsteadOfOverflowing) {
    const auto element = ParseElement("<E X='2147483647' W='2147483647' Y='-2147483648' H='-1'></E>", "E");
    CBareObject object;
    object.ReadXml(element.attributes, element.content);
    // Signed overflow is undefined in C++, so the sums must wrap modulo 2^32: 2147483647 twice is
    // 4294967294, which is -2, and -2147483648 - 1 becomes 2147483647. Width and height wrap in
    // the same way when the edges are subtracted.
    EXPECT_EQ(object.GetRect().right, -2);
    EXPECT_EQ(object.GetRect().bottom, 2147483647);
    EXPECT_EQ(object.GetRect().Width(), 2147483647);
    EXPECT_EQ(object.GetRect().Height(), -1);
}

}  // namespace
