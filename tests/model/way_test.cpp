#include <gtest/gtest.h>

#include <memory>

#include "model/place.h"
#include "model/model_access.h"
#include "tests/support/travel_text.h"
#include "model/route.h"
#include "model/way.h"
#include "model_test_support.h"

namespace {

using model_test::ParseElement;

// A place whose box is centred on (x, y).
std::unique_ptr<CPlace> PlaceAt(std::int32_t id, std::int32_t x, std::int32_t y) {
    auto place = std::make_unique<CPlace>(id);
    CModelAccess::Rect(*place) = {x - 20, y - 10, x + 20, y + 10};
    return place;
}

// A way between two places, attached to both as the join command attaches it.
std::unique_ptr<CWay> Join(std::int32_t id, const CPlace& begin, const CPlace& end) {
    auto way = std::make_unique<CWay>(id, CModelAccess::Mutable(&begin), CModelAccess::Mutable(&end));
    CModelAccess::Ways(begin).push_back(CModelAccess::Mutable(way.get()));
    CModelAccess::Ways(end).push_back(CModelAccess::Mutable(way.get()));
    return way;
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
    EXPECT_EQ(way.GetRect(), (CRect{1, 2, 61, 32}));
    EXPECT_EQ(way.GetDescription(), "dusty");
    EXPECT_EQ(way.GetBegin(), nullptr);

    const auto bare = ParseElement("<WAY></WAY>", "WAY");
    CWay empty;
    EXPECT_EQ(empty.ReadXml(bare.attributes, bare.content), 0);
}

TEST(WayWrite, PlaceNumbersComeFromTheLinkedPlaces) {
    model_test::ZoneGuard zone;
    auto a = PlaceAt(3, 100, 100);
    auto b = PlaceAt(4, 300, 200);
    auto way = Join(9, *a, *b);
    CModelAccess::BeginPlaceId(*way) = 30;  // stale numbers from the file
    CModelAccess::EndPlaceId(*way) = 40;
    CModelAccess::Id(*a) = 13;              // renumbered in the place dialog
    CModelAccess::WayLong(*way) = 0.25;

    CAttributeMap attributes;
    std::string content;
    EXPECT_EQ(way->WriteXml(attributes, content), 0);
    EXPECT_EQ(model_test::KeyOrder(attributes),
              "wayId W X wayLevel H Y endPlaceId wayMetric beginPlaceId dateSeen wayType serverWayId z_order "
              "wayLong wayName");
    EXPECT_EQ(*attributes.Lookup("beginPlaceId"), "13");
    EXPECT_EQ(*attributes.Lookup("endPlaceId"), "4");
    EXPECT_EQ(*attributes.Lookup("wayLong"), "0.250000");
    EXPECT_EQ(content, "<DESCRIPTION></DESCRIPTION>");

    // Read back, a fractional length survives.
    CWay copy;
    copy.ReadXml(attributes, content);
    EXPECT_DOUBLE_EQ(copy.GetWayLong(), 0.25);
}

TEST(WayWrite, AnUnlinkedEndKeepsItsNumberFromTheFile) {
    model_test::ZoneGuard zone;
    auto a = PlaceAt(3, 0, 0);
    CWay way(1, a.get(), nullptr);
    CModelAccess::BeginPlaceId(way) = 77;
    CModelAccess::EndPlaceId(way) = 88;
    CAttributeMap attributes;
    std::string content;
    way.WriteXml(attributes, content);
    EXPECT_EQ(*attributes.Lookup("beginPlaceId"), "3");
    EXPECT_EQ(*attributes.Lookup("endPlaceId"), "88");
}

TEST(WayUpdateRect, LabelBoxAtTheMidpoint) {
    struct Case {
        std::int32_t bx, by, ex, ey;
        CRect box;
    };
    const Case cases[] = {
        {100, 100, 300, 200, {200, 150, 260, 180}},
        {0, 0, -5, 0, {-2, 0, 58, 30}},  // truncation toward zero, not -3
        {-5, -7, 0, 0, {-2, -3, 58, 27}},
        {10, 10, 10, 10, {10, 10, 70, 40}},
    };
    for (const Case& c : cases) {
        auto a = PlaceAt(1, c.bx, c.by);
        auto b = PlaceAt(2, c.ex, c.ey);
        auto way = Join(1, *a, *b);
        EXPECT_EQ(way->UpdateRect(), 0);
        EXPECT_EQ(way->GetRect(), c.box) << c.bx << "," << c.by << " - " << c.ex << "," << c.ey;
    }

    // The centre of a place is itself truncated toward zero before the midpoint is taken.
    CPlace odd(1);
    CModelAccess::Rect(odd) = {-5, -5, 0, 0};  // centre (-2, -2)
    CPlace origin(2);
    CWay way(1, &odd, &origin);
    way.UpdateRect();
    EXPECT_EQ(way.GetRect(), (CRect{-1, -1, 59, 29}));
}

TEST(WayUpdateRect, LeavesTheBoxWhileAnEndIsMissing) {
    auto a = PlaceAt(1, 0, 0);
    CWay way(1, a.get(), nullptr);
    CModelAccess::Rect(way) = {1, 2, 3, 4};
    EXPECT_EQ(way.UpdateRect(), -1);
    EXPECT_EQ(way.GetRect(), (CRect{1, 2, 3, 4}));
}

TEST(WayDeletion, DetachesPlacesAndSections) {
    using namespace travel_text;
    Loaded loaded(Map(1, Places({1, 2, 3}) + Way(7, 1, 3) + Way(8, 1, 2)) + Route(1, Section(8) + Section(8)));
    const CMapSheet& sheet = loaded.Sheet(0);
    const CPlace* a = sheet.GetPlaces()[0];
    const CPlace* b = sheet.GetPlaces()[1];
    const CWay* kept = sheet.GetWays()[0];
    const CWay* way = sheet.GetWays()[1];
    ASSERT_EQ(way->GetSections().size(), 2u);

    ASSERT_EQ(loaded.doc.DeleteWay(way), 0);
    EXPECT_EQ(a->GetWays(), std::vector<const CWay*>{kept});
    EXPECT_TRUE(b->GetWays().empty());
    const CRoute& route = loaded.Route(0);
    ASSERT_EQ(route.GetSections().size(), 2u);
    for (const CSection* section : route.GetSections()) {
        EXPECT_EQ(section->GetWay(), nullptr);
        EXPECT_EQ(section->GetWayId(), 0);
        EXPECT_EQ(section->GetStartId(), 0);
        EXPECT_EQ(section->GetEndId(), 0);
    }
}

}  // namespace
