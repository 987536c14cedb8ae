#include <gtest/gtest.h>

#include <list>
#include <random>

#include <QPainter>

#include "map_test_support.h"
#include "model/route.h"
#include "model/model_access.h"
#include "model/sheet_reach.h"
#include "tests/support/travel_text.h"
#include "ui/sheet/drawing_order.h"
#include "ui/sheet/sheet_drawing.h"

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

// A crowded sheet as a file gives it: overlapping places, pictures and label boxes at
// random stacking values, long and short ways, some on two routes.
std::string RandomSheetText(unsigned seed) {
    std::mt19937 random(seed);
    const auto any = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const auto box = [&](int w, int h) {
        const int x = any(-40, 1150);
        const int y = any(-40, 850);
        return " X=\"" + std::to_string(x) + "\" Y=\"" + std::to_string(y) + "\" W=\"" + std::to_string(any(w / 4, w)) +
               "\" H=\"" + std::to_string(any(h / 4, h)) + "\" z_order=\"" + std::to_string(any(-2, 2)) + "\"";
    };
    std::string map;
    constexpr int kPlaces = 200;
    for (int i = 1; i <= kPlaces; ++i) {
        map += "<PLACE placeId=\"" + std::to_string(i) + "\" placeName=\"Place " + std::to_string(i) + "\"" + box(90, 40) +
               "></PLACE>";
    }
    std::string sections;
    for (int i = 1; i <= 220; ++i) {
        map += "<WAY wayId=\"" + std::to_string(i) + "\" beginPlaceId=\"" + std::to_string(any(1, kPlaces)) +
               "\" endPlaceId=\"" + std::to_string(any(1, kPlaces)) + "\" wayName=\"Way " + std::to_string(i) + "\"" +
               box(60, 30) + "></WAY>";
        for (int k = any(-3, 2); k > 0; --k) sections += travel_text::Section(i);
    }
    for (int i = 0; i < 30; ++i) map += "<PICTURE pictName=\"View\"" + box(200, 150) + "></PICTURE>";
    return "<MAP mapId=\"1\" X=\"0\" Y=\"0\" W=\"1200\" H=\"900\">" + map + "</MAP>" + travel_text::Route(1, sections);
}

QImage Drawn(const CMapSheet& sheet, const std::optional<QRect>& clip) {
    QImage image(1240, 940, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::gray);
    QPainter dc(&image);
    dc.translate(40, 40);  // objects above and left of the sheet show too
    if (clip) dc.setClipRect(*clip);
    PaintSheet(dc, sheet, QApplication::font());
    return image;
}

// Whatever part of the sheet is repainted, through its index, shows the pixels that
// drawing every object gives there; also after moves, deletions and their undoing.
TEST(DrawingOrder, ARepaintThroughTheIndexShowsWhatDrawingEverythingShows) {
    EnsureApp();
    travel_text::Loaded travel(RandomSheetText(11));
    CItinerixDoc& doc = travel.doc;
    doc.SetEditMode(true);
    const CMapSheet& sheet = travel.Sheet(0);
    std::mt19937 random(5);
    const auto any = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 6; ++round) {
        const QImage whole = Drawn(sheet, std::nullopt);
        for (int i = 0; i < 8; ++i) {
            const QRect clip(any(-40, 1100), any(-40, 800), any(1, 300), any(1, 200));
            const QImage part = Drawn(sheet, clip);
            const QRect pixels = clip.translated(40, 40).intersected(whole.rect());
            for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
                for (int x = pixels.left(); x <= pixels.right(); ++x) {
                    ASSERT_EQ(part.pixel(x, y), whole.pixel(x, y)) << "round " << round << " at " << x << "," << y;
                }
            }
        }
        // Between rounds, the document's operations change what lies where.
        const CPlace* place = sheet.GetPlaces()[static_cast<std::size_t>(any(0, 199))];
        switch (round % 3) {
        case 0:
            if (place) doc.SetObjectRect(place, Shifted(place->GetRect(), any(-300, 300), any(-300, 300)));
            break;
        case 1:
            if (place) doc.DeleteObjects(travel.Entry(0), {place});
            break;
        default:
            doc.Undo();
            break;
        }
    }
}

}  // namespace
