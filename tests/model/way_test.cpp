/*
 * Exercises a way through its life in a document: reading its element, writing it back, placing
 * its label box and deleting it. A way carries the place numbers from its file as well as pointers
 * to the places themselves, and much here turns on which of the two counts. Reading one element
 * sets numbers only; loading a whole document also links them, after which the numbers may go
 * stale. Objects come from short element texts, read singly or as a travel.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/itinerix_doc.h"
#include "model/place.h"
#include "model/route.h"
#include "model/way.h"
#include "model_test_support.h"
#include "scripted_prompts.h"
#include "tests/support/travel_text.h"

namespace {

using model_test::ParseElement;
using travel_text::Attribute;
using travel_text::Box;

// A place whose box is centred on (x, y).
std::unique_ptr<CPlace> PlaceAt(std::int32_t id, std::int32_t x, std::int32_t y) {
    // The box is even in width and height, so its centre is exactly (x, y) for negative values
    // too: x = -5 gives -25 and 15, whose half sum is -5. The caller must keep the result alive as
    // long as a way points at it.
    return model_test::Read<CPlace>(travel_text::Place(id, Box({x - 20, y - 10, x + 20, y + 10})));
}

TEST(WayRead, AllFieldsAndAlwaysZero) {
    model_test::ZoneGuard zone;
    const auto element = ParseElement(
        "<WAY wayId='9' wayName='Old &quot;road&quot;' beginPlaceId='3' endPlaceId='4' serverWayId='11' "
        "wayType='2' wayLevel='1' wayLong='12.500000' wayMetric='5' X='1' Y='2' W='60' H='30'> "
        "<DESCRIPTION>dusty</DESCRIPTION></WAY>",
        "WAY");
    CWay way;
    EXPECT_EQ(way.ReadXml(element.attributes, element.content), 0);
    EXPECT_EQ(way.GetId(), 9);
    EXPECT_EQ(way.GetName(), "Old \"road\"");
    EXPECT_EQ(way.GetBeginPlaceId(), 3);
    EXPECT_EQ(way.GetEndPlaceId(), 4);
    EXPECT_EQ(way.GetServerId(), 11);
    EXPECT_EQ(way.GetWayType(), 2);
    EXPECT_EQ(way.GetWayLevel(), 1);
    EXPECT_DOUBLE_EQ(way.GetWayLong(), 12.5);
    EXPECT_EQ(way.GetWayMetric(), 5);
    // The element gives a corner and a size, the rectangle holds two corners: 1 + 60 = 61 and 2 +
    // 30 = 32.
    EXPECT_EQ(way.GetRect(), (CRect{1, 2, 61, 32}));
    EXPECT_EQ(way.GetDescription(), "dusty");
    // The number 3 was read, but no place was looked up for it.
    EXPECT_EQ(way.GetBegin(), nullptr);

    const auto bare = ParseElement("<WAY></WAY>", "WAY");
    CWay empty;
    // An element with no attributes and no description is still a success, hence the "always zero"
    // of the test's name.
    EXPECT_EQ(empty.ReadXml(bare.attributes, bare.content), 0);
}

// Way 9 from place 3 to place 4 and way 1 from place 3 to a place 88 that is not there,
// read from a file; then places 3 and 4 renumbered 13 and 14 in the place dialog, so that
// the ways' numbers from the file are stale.
class WayWrite : public ::testing::Test {
protected:
    WayWrite() {
        using namespace travel_text;
        ReadTravel(doc, Map(1, Place(3) + Place(4) + Way(9, 3, 4, Attribute("wayLong", "0.25")) + Way(1, 3, 88)));
        for (const std::int32_t id : {13, 14}) {
            // Captured by value, since the callback stays in prompts after this round of the loop.
            // Numbers 13 and 14 go to the places at index 0 and 1.
            prompts.onPlace = [id](CPlace& place) { place.SetId(id); };
            doc.EditObject(Sheet().GetPlaces()[static_cast<std::size_t>(id - 13)], doc.GetSheets().begin());
        }
    }
    const CMapSheet& Sheet() const { return *doc.GetSheets().front(); }
    static CAttributeMap Written(const CWay& way, std::string& content) {
        CAttributeMap attributes;
        // EXPECT rather than ASSERT, because a failing ASSERT returns without a value, which a
        // function with a result cannot do.
        EXPECT_EQ(way.WriteXml(attributes, content), 0);
        return attributes;
    }

    model_test::ZoneGuard zone;
    model_test::CScriptedPrompts prompts;
    // Declared after prompts, whose address it is given, so that it is destroyed first and does
    // not outlive them.
    CItinerixDoc doc{nullptr, &prompts};
};

TEST_F(WayWrite, PlaceNumbersComeFromTheLinkedPlaces) {
    const CWay& way = *Sheet().GetWays()[0];
    // The file's number and the linked place's number must differ here, or finding 13 in the
    // output would not show which of them was written.
    ASSERT_EQ(way.GetBeginPlaceId(), 3);
    ASSERT_EQ(way.GetBegin()->GetId(), 13);
    std::string content;
    const CAttributeMap attributes = Written(way, content);
    // Comparing the whole key order makes an attribute that is added, dropped or moved fail the
    // test.
    EXPECT_EQ(model_test::KeyOrder(attributes),
              "wayId W X wayLevel H Y endPlaceId wayMetric beginPlaceId dateSeen wayType serverWayId z_order "
              "wayLong wayName");
    EXPECT_EQ(*attributes.Lookup("beginPlaceId"), "13");
    EXPECT_EQ(*attributes.Lookup("endPlaceId"), "14");
    EXPECT_EQ(*attributes.Lookup("wayLong"), "0.250000");
    EXPECT_EQ(content, "<DESCRIPTION></DESCRIPTION>");

    // Read back, a fractional length survives.
    CWay copy;
    copy.ReadXml(attributes, content);
    EXPECT_DOUBLE_EQ(copy.GetWayLong(), 0.25);
}

TEST_F(WayWrite, AnUnlinkedEndKeepsItsNumberFromTheFile) {
    const CWay& way = *Sheet().GetWays()[1];
    // No place 88 exists, so the number is all that is known of this end; writing 0 instead would
    // lose it on the first save.
    ASSERT_EQ(way.GetEnd(), nullptr);
    std::string content;
    const CAttributeMap attributes = Written(way, content);
    EXPECT_EQ(*attributes.Lookup("beginPlaceId"), "13");
    EXPECT_EQ(*attributes.Lookup("endPlaceId"), "88");
}

TEST(WayUpdateRect, LabelBoxAtTheMidpoint) {
    struct Case {
        std::int32_t bx, by, ex, ey;
        CRect box;
    };
    // The midpoint becomes the top left corner of a box 60 wide and 30 high. In the first row (100
    // + 300) / 2 = 200 and (100 + 200) / 2 = 150, giving 200, 150, 260, 180. In the third, -5 / 2
    // and -7 / 2 become -2 and -3.
    const Case cases[] = {
        {100, 100, 300, 200, {200, 150, 260, 180}},
        {0, 0, -5, 0, {-2, 0, 58, 30}},  // truncation toward zero, not -3
        {-5, -7, 0, 0, {-2, -3, 58, 27}},
        {10, 10, 10, 10, {10, 10, 70, 40}},
    };
    for (const Case& c : cases) {
        auto a = PlaceAt(1, c.bx, c.by);
        auto b = PlaceAt(2, c.ex, c.ey);
        CWay way(1, a.get(), b.get());
        EXPECT_EQ(way.UpdateRect(), 0);
        EXPECT_EQ(way.GetRect(), c.box) << c.bx << "," << c.by << " - " << c.ex << "," << c.ey;
    }

    // The centre of a place is itself truncated toward zero before the midpoint is taken.
    const auto odd = model_test::Read<CPlace>(travel_text::Place(1, Box({-5, -5, 0, 0})));  // centre (-2, -2)
    CPlace origin(2);
    CWay way(1, odd.get(), &origin);
    way.UpdateRect();
    // With the other end at 0, (-2 + 0) / 2 = -1 on both axes, and the far corner is -1 + 60 and
    // -1 + 30.
    EXPECT_EQ(way.GetRect(), (CRect{-1, -1, 59, 29}));
}

TEST(WayUpdateRect, LeavesTheBoxWhileAnEndIsMissing) {
    auto a = PlaceAt(1, 0, 0);
    CWay way(1, a.get(), nullptr);
    model_test::ReadInto(way, travel_text::Way(1, 1, 0, Box({1, 2, 3, 4})));
    ASSERT_EQ(way.GetBegin(), a.get()) << "reading sets no link";
    // One linked end gives no midpoint, so the call reports failure and the box read above stays.
    EXPECT_EQ(way.UpdateRect(), -1);
    EXPECT_EQ(way.GetRect(), (CRect{1, 2, 3, 4}));
}

TEST(WayDeletion, DetachesPlacesAndSections) {
    using namespace travel_text;
    // Both ways start at place 1, so its list must lose one entry and keep the other; both
    // sections run along way 8, so one deletion has to detach two of them.
    Loaded loaded(Map(1, Places({1, 2, 3}) + Way(7, 1, 3) + Way(8, 1, 2)) + Route(1, Section(8) + Section(8)));
    const CMapSheet& sheet = loaded.Sheet(0);
    const CPlace* a = sheet.GetPlaces()[0];
    const CPlace* b = sheet.GetPlaces()[1];
    const CWay* kept = sheet.GetWays()[0];
    const CWay* way = sheet.GetWays()[1];
    ASSERT_EQ(way->GetSections().size(), 2u);

    // The checks after this go through the places and the route, so none of them needs the deleted
    // way to exist still.
    ASSERT_EQ(loaded.doc.DeleteWay(way), 0);
    EXPECT_EQ(a->GetWays(), std::vector<const CWay*>{kept});
    EXPECT_TRUE(b->GetWays().empty());
    const CRoute& route = loaded.Route(0);
    // The sections stay in the route, merely without a way and with their numbers back at 0.
    ASSERT_EQ(route.GetSections().size(), 2u);
    for (const CSection* section : route.GetSections()) {
        EXPECT_EQ(section->GetWay(), nullptr);
        EXPECT_EQ(section->GetWayId(), 0);
        EXPECT_EQ(section->GetStartId(), 0);
        EXPECT_EQ(section->GetEndId(), 0);
    }
}

}  // namespace
