#include <gtest/gtest.h>

#include <memory>

#include "model/place.h"
#include "model/route.h"
#include "model/way.h"
#include "model_test_support.h"

namespace {

using model_test::ParseElement;

// A place whose box is centred on (x, y).
std::unique_ptr<CPlace> PlaceAt(std::int32_t id, std::int32_t x, std::int32_t y) {
    auto place = std::make_unique<CPlace>(id);
    place->m_rect = {x - 20, y - 10, x + 20, y + 10};
    return place;
}

// A way between two places, attached to both as the join command attaches it.
std::unique_ptr<CWay> Join(std::int32_t id, CPlace& begin, CPlace& end) {
    auto way = std::make_unique<CWay>(id, &begin, &end);
    begin.m_ways.push_back(way.get());
    end.m_ways.push_back(way.get());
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
    way->m_beginPlaceId = 30;  // stale numbers from the file
    way->m_endPlaceId = 40;
    a->m_id = 13;              // renumbered in the place dialog
    way->m_wayLong = 0.25;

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
    way.m_beginPlaceId = 77;
    way.m_endPlaceId = 88;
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
    odd.m_rect = {-5, -5, 0, 0};  // centre (-2, -2)
    CPlace origin(2);
    CWay way(1, &odd, &origin);
    way.UpdateRect();
    EXPECT_EQ(way.GetRect(), (CRect{-1, -1, 59, 29}));
}

TEST(WayUpdateRect, LeavesTheBoxWhileAnEndIsMissing) {
    auto a = PlaceAt(1, 0, 0);
    CWay way(1, a.get(), nullptr);
    way.m_rect = {1, 2, 3, 4};
    EXPECT_EQ(way.UpdateRect(), -1);
    EXPECT_EQ(way.GetRect(), (CRect{1, 2, 3, 4}));
}

TEST(WayDestruction, DetachesPlacesAndSections) {
    auto a = PlaceAt(1, 0, 0);
    auto b = PlaceAt(2, 100, 0);
    auto c = PlaceAt(3, 200, 0);
    auto kept = Join(7, *a, *c);
    auto way = Join(8, *a, *b);
    CRoute route(1);
    CSection* first = route.AddSection();
    CSection* second = route.AddSection();
    for (CSection* section : {first, second}) {
        section->m_startId = 1;
        section->m_endId = 2;
        section->m_wayId = 8;
        section->SetWay(way.get());
    }
    ASSERT_EQ(way->GetSections().size(), 2u);

    way.reset();
    EXPECT_EQ(a->GetWays(), std::vector<CWay*>{kept.get()});
    EXPECT_TRUE(b->GetWays().empty());
    ASSERT_EQ(route.GetSections().size(), 2u);
    for (CSection* section : {first, second}) {
        EXPECT_EQ(section->GetWay(), nullptr);
        EXPECT_EQ(section->GetWayId(), 0);
        EXPECT_EQ(section->GetStartId(), 0);
        EXPECT_EQ(section->GetEndId(), 0);
    }
}

}  // namespace
