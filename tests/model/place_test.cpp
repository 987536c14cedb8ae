/*
 * Checks how a CPlace reads its attributes and description, what it writes, and how the centre of
 * a rectangle is rounded. ReadXml goes on past a missing attribute and reports one negative code,
 * so the read tests look at both the returned code and the fields that were filled in. The write
 * test starts from a map and a string that already hold something, to show that WriteXml replaces
 * both.
 */
#include <gtest/gtest.h>

#include "model/place.h"
#include "model_test_support.h"

namespace {

using model_test::ParseElement;

// The attributes a place shares with other elements on a sheet. With these all present, a code in
// the table can only come from the place's own attributes.
constexpr const char* kBase = "dateSeen='2003-04-06' X='1' Y='2' W='3' H='4' z_order='5'";

struct PlaceReadCase {
    std::string own;  // the place's own attributes, after the base ones
    std::int32_t code;
};

// Each code belongs to one attribute, and a later failure overwrites an earlier one. With
// placeName and pictUrl both missing the result is -20, not -18; with placeId and placeLevel
// missing it is -24, not -15.
TEST(PlaceRead, CodeIsTheLastMissingAttribute) {
    model_test::ZoneGuard zone;
    const PlaceReadCase cases[] = {
        {"placeId='1' placeName='n' pictUrl='p' serverPlaceId='2' placeType='3' placeLevel='4'", 0},
        {"placeName='n' pictUrl='p' serverPlaceId='2' placeType='3' placeLevel='4'", -15},
        {"placeId='1' pictUrl='p' serverPlaceId='2' placeType='3' placeLevel='4'", -18},
        {"placeId='1' serverPlaceId='2' placeType='3' placeLevel='4'", -20},
        {"placeId='1' placeName='n' pictUrl='p' placeType='3' placeLevel='4'", -17},
        {"placeId='1' placeName='n' pictUrl='p' serverPlaceId='2' placeLevel='4'", -23},
        {"placeName='n' pictUrl='p' serverPlaceId='2' placeType='3'", -24},
    };
    for (const PlaceReadCase& c : cases) {
        const std::string text = "<PLACE " + std::string(kBase) + " " + c.own + "></PLACE>";
        const auto element = ParseElement(text, "PLACE");
        CPlace place;
        EXPECT_EQ(place.ReadXml(element.attributes, element.content), c.code) << text;
    }

    // A base failure is overwritten by a later one of the place, and kept otherwise.
    const auto noX = ParseElement("<PLACE placeId='1' placeName='n' pictUrl='p' serverPlaceId='2' "
                                  "placeType='3' placeLevel='4'></PLACE>",
                                  "PLACE");
    CPlace place;
    // All of the place's own attributes are there and all the base ones are missing, so nothing
    // overwrites the base code -16.
    EXPECT_EQ(place.ReadXml(noX.attributes, noX.content), -16);
}

TEST(PlaceRead, FieldsAndDescription) {
    model_test::ZoneGuard zone;
    const auto element = ParseElement(
        "<PLACE placeId='12' placeName='Tver &amp; Klin' serverPlaceId='7' placeType='3' placeLevel='1' "
        "X='0' Y='0' W='10' H='10'> <DESCRIPTION>line one\r\nline &lt;two&gt;</DESCRIPTION></PLACE>",
        "PLACE");
    CPlace place;
    // Gives the place a picture name first, so that the second read, which has no pictUrl, can
    // show that a missing attribute keeps the old value.
    model_test::ReadInto(place, "<PLACE pictUrl='kept.png'></PLACE>");
    // The element also lacks dateSeen and z_order, but the missing pictUrl is found later and
    // decides the code. The negative result does not stop the other fields from being read.
    EXPECT_EQ(place.ReadXml(element.attributes, element.content), -20);
    EXPECT_EQ(place.GetId(), 12);
    EXPECT_EQ(place.GetName(), "Tver & Klin");
    EXPECT_EQ(place.GetPictUrl(), "kept.png");
    EXPECT_EQ(place.GetServerId(), 7);
    EXPECT_EQ(place.GetPlaceType(), 3);
    EXPECT_EQ(place.GetPlaceLevel(), 1);
    EXPECT_EQ(place.GetDescription(), "line one\r\nline <two>");
}

TEST(PlaceWrite, AttributeOrderAndEmptyDescription) {
    model_test::ZoneGuard zone;
    CPlace place(4);
    CAttributeMap attributes;
    // Neither this key nor the old content may appear in what WriteXml leaves behind.
    attributes.SetAt("stale", "x");
    std::string content = "old";
    EXPECT_EQ(place.WriteXml(attributes, content), 0);
    EXPECT_EQ(model_test::KeyOrder(attributes),
              "pictUrl W serverPlaceId X H Y dateSeen placeType placeLevel placeName placeId z_order");
    EXPECT_EQ(*attributes.Lookup("placeId"), "4");
    EXPECT_EQ(content, "<DESCRIPTION></DESCRIPTION>");
}

TEST(PlaceCentre, TruncatesTowardZero) {
    // The sum of the two edges is halved: (0 - 5) / 2 gives -2 and (-3 + 0) / 2 gives -1, where
    // rounding down would give -3 and -2. For positive sums the two agree, as in (1 + 4) / 2 = 2.
    EXPECT_EQ(CentreX(CRect{0, 0, -5, 0}), -2);
    EXPECT_EQ(CentreY(CRect{0, -3, 0, 0}), -1);
    EXPECT_EQ(CentreX(CRect{50, 0, 150, 0}), 100);
    EXPECT_EQ(CentreY(CRect{0, 1, 0, 4}), 2);
}

}  // namespace
