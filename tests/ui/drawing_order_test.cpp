#include <gtest/gtest.h>

#include <list>
#include <random>

#include "map_test_support.h"
#include "model/route.h"
#include "ui/sheet/drawing_order.h"

namespace {

using namespace ui_test;

// The stacking order built literally: each object inserted before the first entry whose
// z_order is greater or equal, the list then drawn from its end.
std::vector<const CMapObject*> InsertionOrder(const CMapSheet& sheet) {
    std::list<const CMapObject*> list;
    const auto insert = [&list](const CMapObject* object) {
        auto at = list.begin();
        while (at != list.end() && (*at)->GetZOrder() < object->GetZOrder()) ++at;
        list.insert(at, object);
    };
    for (const auto& p : sheet.GetPictures()) if (p) insert(p);
    for (const auto& w : sheet.GetWays()) if (w) insert(w);
    for (const auto& p : sheet.GetPlaces()) if (p) insert(p);
    return {list.rbegin(), list.rend()};
}

TEST(DrawingOrder, MatchesTheInsertionOrderSkippingEmptySlots) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> z(-3, 3);
    std::string objects;
    for (int i = 0; i < 60; ++i) objects += PlaceText(i + 1, {i, 0, i + 10, 10}, z(random));
    for (int i = 0; i < 20; ++i) objects += PictureText({0, i, 10, i + 10}, Qt::red, z(random));
    for (int i = 0; i + 1 < 60; i += 2) objects += WayText(i / 2 + 1, i + 1, i + 2, z(random));
    auto doc = SheetDoc(objects);
    const CMapSheet& sheet = *doc->GetSheets().front();
    doc->DeleteObjects(doc->GetSheets().begin(), {sheet.GetPictures()[3]});
    doc->DeleteWay(sheet.GetWays()[5]);
    doc->DeleteObjects(doc->GetSheets().begin(), {sheet.GetPlaces()[40]});  // with its way, the 21st
    ASSERT_EQ(sheet.GetWays()[20], nullptr);
    EXPECT_EQ(DrawingOrder(sheet, std::nullopt), InsertionOrder(sheet));
}

TEST(DrawingOrder, AnAreaKeepsOnlyWhatMayReachIt) {
    auto doc = SheetDoc(PlaceText(1, {110, 110, 150, 130}) +
                        PlaceText(2, {60, 60, 100, 100}) +  // its right and bottom edges lie outside it
                        PlaceText(3, {0, 140, 20, 160}) + PlaceText(4, {1000, 140, 1020, 160}) +
                        PlaceText(5, {1000, 900, 1020, 920}) +
                        WayText(1, 3, 4) +                                // its line crosses the area
                        WayText(2, 4, 5) +                                // far away
                        WayText(3, 3, 5, 0, {180, 180, 240, 210}) +       // line away, label box inside
                        PictureText({500, 500, 600, 600}, Qt::red));
    const CMapSheet& sheet = *doc->GetSheets().front();
    const CPlace& inside = *sheet.GetPlaces()[0];
    const CPlace& touching = *sheet.GetPlaces()[1];
    const CPlace& farLeft = *sheet.GetPlaces()[2];
    const CWay& crossing = *sheet.GetWays()[0];
    const CWay& passing = *sheet.GetWays()[1];
    const CWay& labelled = *sheet.GetWays()[2];
    const CPicture& away = *sheet.GetPictures()[0];
    const QRect area(100, 100, 100, 100);

    const std::vector<const CMapObject*> order = DrawingOrder(sheet, area);
    const auto has = [&order](const CMapObject& object) {
        return std::find(order.begin(), order.end(), &object) != order.end();
    };
    EXPECT_TRUE(has(inside));
    EXPECT_TRUE(has(touching));
    EXPECT_TRUE(has(crossing));
    EXPECT_TRUE(has(labelled));
    EXPECT_FALSE(has(farLeft));
    EXPECT_FALSE(has(passing));
    EXPECT_FALSE(has(away));
}

// Strokes lie up to 3 pixels per section beside the line.
TEST(DrawingOrder, AWayReachesAsFarAsItsStrokes) {
    // Ways 1 and 2 from top to bottom, 2 with two sections along it; 3 has an end that
    // is not there, as the loader leaves it unlinked, and the same sections.
    const CRect farLabel{5000, 5000, 5060, 5030};
    const std::string places = PlaceText(1, {-20, -10, 20, 10}) + PlaceText(2, {-20, 990, 20, 1010});
    const std::string ways = WayText(1, 1, 2, 0, farLabel) + WayText(2, 1, 2, 0, farLabel) + WayText(3, 1, 99, 0, farLabel);
    std::string sections;
    for (const std::int64_t way : {2, 2, 3, 3}) sections += travel_text::Section({.startId = 1, .endId = 2, .wayId = way});
    auto doc = ReadDoc(travel_text::Map({.id = 1}, places + ways) + travel_text::Route({.id = 1}, sections));
    const CMapSheet& sheet = *doc->GetSheets().front();
    const CWay& bare = *sheet.GetWays()[0];
    const CWay& way = *sheet.GetWays()[1];
    const CWay& unlinked = *sheet.GetWays()[2];
    ASSERT_EQ(way.GetSections().size(), 2u);
    ASSERT_EQ(unlinked.GetEnd(), nullptr);
    ASSERT_EQ(unlinked.GetSections().size(), 2u);

    const QRect beside(6, 400, 10, 10);  // from 6 pixels right of the vertical line at x = 0
    EXPECT_FALSE(WayReaches(bare, beside));
    EXPECT_TRUE(WayReaches(way, beside));
    EXPECT_TRUE(WayReaches(way, QRect(-5, 400, 10, 10)));
    EXPECT_FALSE(WayReaches(unlinked, QRect(-5, 400, 10, 10))) << "an end left unlinked draws nothing";
}

}  // namespace
