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
    for (const auto& p : sheet.GetPictures()) if (p) insert(p.get());
    for (const auto& w : sheet.GetWays()) if (w) insert(w.get());
    for (const auto& p : sheet.GetPlaces()) if (p) insert(p.get());
    return {list.rbegin(), list.rend()};
}

TEST(DrawingOrder, MatchesTheInsertionOrderSkippingEmptySlots) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> z(-3, 3);
    auto doc = MakeDoc({"S"});
    CMapSheet& sheet = *doc->GetSheets().front();
    for (int i = 0; i < 60; ++i) AddPlace(sheet, {i, 0, i + 10, 10}, z(random));
    for (int i = 0; i < 20; ++i) AddPicture(sheet, {0, i, 10, i + 10}, Qt::red, z(random));
    for (int i = 0; i + 1 < 60; i += 2) Join(sheet, *sheet.GetPlaces()[i], *sheet.GetPlaces()[i + 1], z(random));
    sheet.m_pictures[3].reset();
    sheet.m_ways[5].reset();
    sheet.m_ways[20].reset();  // a place's ways go before it, as deletion takes them
    sheet.m_places[40].reset();
    EXPECT_EQ(DrawingOrder(sheet, std::nullopt), InsertionOrder(sheet));
}

TEST(DrawingOrder, AnAreaKeepsOnlyWhatMayReachIt) {
    auto doc = MakeDoc({"S"});
    CMapSheet& sheet = *doc->GetSheets().front();
    CPlace& inside = AddPlace(sheet, {110, 110, 150, 130});
    CPlace& touching = AddPlace(sheet, {60, 60, 100, 100});  // its right and bottom edges lie outside it
    CPlace& farLeft = AddPlace(sheet, {0, 140, 20, 160});
    CPlace& farRight = AddPlace(sheet, {1000, 140, 1020, 160});
    CPlace& farBelow = AddPlace(sheet, {1000, 900, 1020, 920});
    CWay& crossing = Join(sheet, farLeft, farRight);    // its line crosses the area
    CWay& passing = Join(sheet, farRight, farBelow);    // far away
    CWay& labelled = Join(sheet, farLeft, farBelow);    // line away, label box moved inside
    labelled.m_rect = {180, 180, 240, 210};
    CPicture& away = AddPicture(sheet, {500, 500, 600, 600}, Qt::red);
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
    auto doc = MakeDoc({"S"});
    CMapSheet& sheet = *doc->GetSheets().front();
    CPlace& top = AddPlace(sheet, {-20, -10, 20, 10});
    CPlace& bottom = AddPlace(sheet, {-20, 990, 20, 1010});
    CWay& way = Join(sheet, top, bottom);
    way.m_rect = {5000, 5000, 5060, 5030};
    const QRect beside(6, 400, 10, 10);  // from 6 pixels right of the vertical line at x = 0
    EXPECT_FALSE(WayReaches(way, beside));
    CRoute route(1);
    route.AddSection()->SetWay(&way);
    route.AddSection()->SetWay(&way);
    EXPECT_TRUE(WayReaches(way, beside));

    way.m_end = nullptr;  // an end left unlinked by the loader draws nothing
    EXPECT_FALSE(WayReaches(way, QRect(-5, 400, 10, 10)));
    way.m_end = &bottom;
}

}  // namespace
