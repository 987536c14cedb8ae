#include <gtest/gtest.h>

#include <list>
#include <random>

#include "map_test_support.h"
#include "model/route.h"
#include "model/model_access.h"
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
    auto doc = MakeDoc({"S"});
    const CMapSheet& sheet = *doc->GetSheets().front();
    for (int i = 0; i < 60; ++i) AddPlace(sheet, {i, 0, i + 10, 10}, z(random));
    for (int i = 0; i < 20; ++i) AddPicture(sheet, {0, i, 10, i + 10}, Qt::red, z(random));
    for (int i = 0; i + 1 < 60; i += 2) Join(sheet, *CModelAccess::Places(sheet)[i], *CModelAccess::Places(sheet)[i + 1], z(random));
    CModelAccess::Pictures(sheet)[3].reset();
    CModelAccess::Ways(sheet)[5].reset();
    CModelAccess::Ways(sheet)[20].reset();  // a place's ways go before it, as deletion takes them
    CModelAccess::Places(sheet)[40].reset();
    EXPECT_EQ(DrawingOrder(sheet, std::nullopt), InsertionOrder(sheet));
}

TEST(DrawingOrder, AnAreaKeepsOnlyWhatMayReachIt) {
    auto doc = MakeDoc({"S"});
    const CMapSheet& sheet = *doc->GetSheets().front();
    const CPlace& inside = AddPlace(sheet, {110, 110, 150, 130});
    const CPlace& touching = AddPlace(sheet, {60, 60, 100, 100});  // its right and bottom edges lie outside it
    const CPlace& farLeft = AddPlace(sheet, {0, 140, 20, 160});
    const CPlace& farRight = AddPlace(sheet, {1000, 140, 1020, 160});
    const CPlace& farBelow = AddPlace(sheet, {1000, 900, 1020, 920});
    const CWay& crossing = Join(sheet, farLeft, farRight);    // its line crosses the area
    const CWay& passing = Join(sheet, farRight, farBelow);    // far away
    const CWay& labelled = Join(sheet, farLeft, farBelow);    // line away, label box moved inside
    CModelAccess::Rect(labelled) = {180, 180, 240, 210};
    const CPicture& away = AddPicture(sheet, {500, 500, 600, 600}, Qt::red);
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
    const CMapSheet& sheet = *doc->GetSheets().front();
    const CPlace& top = AddPlace(sheet, {-20, -10, 20, 10});
    const CPlace& bottom = AddPlace(sheet, {-20, 990, 20, 1010});
    const CWay& way = Join(sheet, top, bottom);
    CModelAccess::Rect(way) = {5000, 5000, 5060, 5030};
    const QRect beside(6, 400, 10, 10);  // from 6 pixels right of the vertical line at x = 0
    EXPECT_FALSE(WayReaches(way, beside));
    CRoute route(1);
    route.AddSection()->SetWay(CModelAccess::Mutable(&way));
    route.AddSection()->SetWay(CModelAccess::Mutable(&way));
    EXPECT_TRUE(WayReaches(way, beside));

    CModelAccess::End(way) = nullptr;  // an end left unlinked by the loader draws nothing
    EXPECT_FALSE(WayReaches(way, QRect(-5, 400, 10, 10)));
    CModelAccess::End(way) = CModelAccess::Mutable(&bottom);
}

}  // namespace
