#include <gtest/gtest.h>

#include <list>
#include <random>

#include <QPainter>

#include "map_test_support.h"
#include "model/label_cache.h"
#include "model/route.h"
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

QImage Drawn(const CMapSheet& sheet, const std::optional<QRect>& clip, CLabelCache* labels = nullptr) {
    QImage image(1240, 940, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::gray);
    QPainter dc(&image);
    dc.translate(40, 40);  // objects above and left of the sheet show too
    if (clip) dc.setClipRect(*clip);
    PaintSheet(dc, sheet, QApplication::font(), LabelFit::Box, labels);
    return image;
}

// Hundreds of new labels, many cut short or wrapped in their boxes, are laid out on helpers
// while the sheet is drawn (a clipped first drawing also has the sheet indexed meanwhile):
// the drawing shows what drawing them as text shows, and so does the next one, from the
// labels kept; the index is built once.
TEST(DrawingOrder, LabelsLaidOutWhileDrawingShowAsLabelsDrawnAsText) {
    EnsureApp();
    const struct {
        unsigned seed;
        std::optional<QRect> clip;
    } cases[] = {{3, std::nullopt}, {4, QRect(-40, -40, 1240, 940)}, {5, QRect(100, 80, 700, 500)}};
    for (const auto& c : cases) {
        travel_text::Loaded travel(RandomSheetText(c.seed));
        const CMapSheet& sheet = travel.Sheet(0);
        CLabelCache labels;
        const QImage laidOut = Drawn(sheet, c.clip, &labels);
        const QImage asText = Drawn(sheet, c.clip);
        EXPECT_TRUE(laidOut == asText) << "seed " << c.seed << ", laid out while drawing";
        EXPECT_GT(labels.Size(), 100u) << "seed " << c.seed;
        EXPECT_TRUE(Drawn(sheet, c.clip, &labels) == asText) << "seed " << c.seed << ", drawn again";
        EXPECT_EQ(sheet.GetIndex().Builds(), c.clip ? 1u : 0u) << "seed " << c.seed;
    }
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
