#include <gtest/gtest.h>

#include <QPainter>

#include "map_test_support.h"
#include "model/map_drawing.h"
#include "model/route.h"

namespace {

using namespace ui_test;

const QColor kWhite(Qt::white);
const QColor kBlack(Qt::black);
const QColor kRed(Qt::red);
const QColor kBlue(Qt::blue);

TEST(MapViewDrawing, NewSheetIsAWhiteAreaInABlackBorder) {
    auto doc = MakeDoc({"Default Name"});
    auto view = MakeView(*doc);
    const QImage image = Render(*view);
    for (const QPoint corner : {QPoint(0, 0), QPoint(999, 0), QPoint(0, 799), QPoint(999, 799), QPoint(500, 0)}) {
        EXPECT_EQ(image.pixelColor(corner), kBlack) << corner.x() << "," << corner.y();
    }
    for (const QPoint inside : {QPoint(1, 1), QPoint(998, 798), QPoint(500, 400)}) {
        EXPECT_EQ(image.pixelColor(inside), kWhite) << inside.x() << "," << inside.y();
    }
}

// Two overlapping boxes, each a place or a picture of one colour; the colour at the
// middle of the overlap tells which lies on top (a place is white).
TEST(MapViewDrawing, StackingOrder) {
    struct Box {
        bool picture;
        QColor colour;
        std::int32_t zOrder;
    };
    const struct {
        const char* name;
        Box first, second;  // first lies at (100,100)-(200,200), second at (150,150)-(250,250)
        QColor onTop;
    } cases[] = {
        {"place 0 over picture 5", {true, kRed, 5}, {false, kWhite, 0}, kWhite},
        {"picture 0 over place 5", {true, kRed, 0}, {false, kWhite, 5}, kRed},
        {"equal: places over pictures", {false, kWhite, 0}, {true, kRed, 0}, kWhite},
        {"equal: the later picture on top", {true, kRed, 3}, {true, kBlue, 3}, kBlue},
        {"the smaller value on top", {true, kRed, -1}, {true, kBlue, 1}, kRed},
    };
    for (const auto& c : cases) {
        const CRect rects[] = {{100, 100, 200, 200}, {150, 150, 250, 250}};
        std::string objects;
        int i = 0;
        for (const Box& box : {c.first, c.second}) {
            objects += box.picture ? PictureText(rects[i], box.colour, box.zOrder) : PlaceText(i + 1, rects[i], box.zOrder);
            ++i;
        }
        auto doc = SheetDoc(objects);
        auto view = MakeView(*doc);
        EXPECT_EQ(Render(*view).pixelColor(175, 175), c.onTop) << c.name;
    }
}

TEST(MapViewDrawing, OfTwoEqualPlacesTheLaterLiesOnTop) {
    auto doc = SheetDoc(PlaceText(1, {100, 100, 200, 200}, 2) + PlaceText(2, {150, 150, 250, 250}, 2));
    auto view = MakeView(*doc);
    const QImage image = Render(*view);
    EXPECT_EQ(image.pixelColor(150, 170), kBlack);  // the later one's left edge shows
    EXPECT_EQ(image.pixelColor(199, 170), kWhite);  // the earlier one's right edge is covered
}

TEST(MapViewDrawing, APlaceHidesAWayBelowItUnlessTheWayLiesAbove) {
    for (const std::int32_t wayZ : {0, -1}) {
        auto doc = SheetDoc(PlaceText(1, {80, 90, 120, 110}) + PlaceText(2, {480, 90, 520, 110}) + WayText(1, 1, 2, wayZ));
        auto view = MakeView(*doc);
        const QImage image = Render(*view);
        EXPECT_EQ(image.pixelColor(300, 100), kBlack) << wayZ;  // the line between the places
        EXPECT_EQ(image.pixelColor(110, 100), wayZ < 0 ? kBlack : kWhite) << wayZ;
    }
}

// The black line and one stroke per section in its route's colour, 3 pixels apart:
// beside a steep or diagonal line, below a flat one.
TEST(MapViewDrawing, WayStrokesFollowTheLineAtTheirOffsets) {
    const struct {
        const char* name;
        QPoint begin, end;  // place centres
        QPoint probe;       // on the black line, away from the places and the label
        QPoint step;
    } cases[] = {
        {"vertical", {100, 100}, {100, 500}, {100, 300}, {3, 0}},
        {"horizontal", {100, 100}, {700, 100}, {400, 100}, {0, 3}},
        {"diagonal", {100, 100}, {500, 500}, {150, 150}, {3, 0}},
    };
    for (const auto& c : cases) {
        const auto around = [](QPoint centre) {
            return CRect{centre.x() - 20, centre.y() - 10, centre.x() + 20, centre.y() + 10};
        };
        const CRect begin = around(c.begin), end = around(c.end);
        const std::string along = travel_text::Section({.startId = 1, .endId = 2, .wayId = 1});
        auto doc = ReadDoc(travel_text::Map({.id = 1, .name = "S"}, PlaceText(1, begin) + PlaceText(2, end) +
                                                                        WayText(1, 1, 2, 0, LabelBox(begin, end))) +
                           travel_text::Route({.id = 1, .colour = 0x0000FF}, along) +  // 0x00BBGGRR
                           travel_text::Route({.id = 2, .colour = 0xFF0000}, along));

        auto view = MakeView(*doc);
        const QImage image = Render(*view);
        // A 2-pixel pen covers the pixel of the coordinate and the one before it.
        const QPoint before = c.step.x() ? QPoint(-1, 0) : QPoint(0, -1);
        for (const QPoint p : {c.probe, c.probe + before}) EXPECT_EQ(image.pixelColor(p), kBlack) << c.name;
        for (const QPoint p : {c.probe + c.step, c.probe + c.step + before}) {
            EXPECT_EQ(image.pixelColor(p), kRed) << c.name;
        }
        for (const QPoint p : {c.probe + 2 * c.step, c.probe + 2 * c.step + before}) {
            EXPECT_EQ(image.pixelColor(p), kBlue) << c.name;
        }
        EXPECT_EQ(image.pixelColor(c.probe + 3 * c.step), kWhite) << c.name;
    }
}

TEST(MapViewDrawing, SelectionMarksShowInEditModeOnly) {
    auto doc = SheetDoc(PlaceText(1, {200, 200, 300, 260}));
    auto view = MakeView(*doc);
    view->m_selection.push_back(doc->GetSheets().front()->GetPlaces()[0]);

    const QPoint topLeftHandle(200 - 5, 200 - 5);
    EXPECT_EQ(Render(*view).pixelColor(topLeftHandle), kWhite);

    doc->SetEditMode(true);
    QImage image = Render(*view);
    EXPECT_EQ(image.pixelColor(topLeftHandle), kBlack);
    EXPECT_EQ(image.pixelColor(250, 195), kBlack);  // the top side's middle handle
    int black = 0;
    for (int x = 201; x < 299; ++x) black += image.pixelColor(x, 230) == kBlack;
    EXPECT_GT(black, 5);    // hatched over the place
    EXPECT_LT(black, 60);   // which shows between the lines

    // Marks sit where the object is on screen, whatever the scroll position.
    view->resize(400, 300);
    Render(*view);  // delivers the resize, which sets the scroll ranges
    view->ScrollToPosition(QPoint(100, 120));
    ASSERT_EQ(view->GetScrollPosition(), QPoint(100, 120));
    image = Render(*view);
    EXPECT_EQ(image.pixelColor(topLeftHandle - QPoint(100, 120)), kBlack);
}

// A picture's image covers the pixels of its box and its outline stays inside them, so
// that the picture meets its selection mark at every zoom; a place's border lies on the
// edge pixels of its box.
TEST(MapViewDrawing, PicturesFillTheirBoxAndBordersLieInsideItAtEveryZoom) {
    const CRect pictureRect{10, 10, 30, 20};
    const CRect placeRect{50, 10, 70, 20};
    auto doc = SheetDoc(PictureText(pictureRect, kRed) + PlaceText(1, placeRect));
    for (const int zoom : {100, 200, 400}) {
        SCOPED_TRACE(zoom);
        auto view = MakeView(*doc, std::nullopt, QSize(400, 300));
        view->SetZoom(zoom, QPoint());
        view->ScrollToPosition(QPoint());
        const QImage image = Render(*view);
        const QRect picture = view->LogicalToWindow(PixelBox(pictureRect));
        const QRect place = view->LogicalToWindow(PixelBox(placeRect));
        const int middleY = picture.center().y();
        for (const QPoint inside : {picture.topLeft(), picture.bottomRight(), QPoint(picture.left(), middleY),
                                    QPoint(picture.right(), middleY)}) {
            EXPECT_EQ(image.pixelColor(inside), kRed) << inside.x() << "," << inside.y();
        }
        for (const QPoint outside : {picture.topLeft() - QPoint(1, 1), picture.bottomRight() + QPoint(1, 1),
                                     QPoint(picture.left() - 1, middleY), QPoint(picture.right() + 1, middleY)}) {
            EXPECT_EQ(image.pixelColor(outside), kWhite) << outside.x() << "," << outside.y();
        }
        EXPECT_EQ(image.pixelColor(place.left(), middleY), kBlack);
        EXPECT_EQ(image.pixelColor(place.right(), middleY), kBlack);
        EXPECT_EQ(image.pixelColor(place.left() - 1, middleY), kWhite);
        EXPECT_EQ(image.pixelColor(place.right() + 1, middleY), kWhite);
    }
}

// A picture whose image is at least as large as its box: the box, white inside a black
// outline, shows through a translucent image and while the image is still being decoded,
// at any zoom and scroll position; an opaque image alone gives the box's pixels.
TEST(MapViewDrawing, APictureBoxShowsWhereItsImageLetsItThrough) {
    const auto write = [](const QString& name, QColor colour) {
        QImage image(64, 48, colour.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
        image.fill(colour);
        image.save(ImageFolder().filePath(name));
        return travel_text::Picture({.rect = {20, 20, 60, 50}, .fileUrl = name.toStdString()});
    };
    const QColor translucent(255, 0, 0, 128);
    const struct {
        const char* name;
        QColor colour;
        int zoom;
        QPoint scroll;
        QColor edge, inside;  // the left edge's middle and the box's centre, once decoded
    } cases[] = {
        {"opaque", kRed, 100, {0, 0}, kRed, kRed},
        {"opaque, scrolled", kRed, 100, {7, 3}, kRed, kRed},
        {"opaque, zoomed", kRed, 150, {0, 0}, kRed, kRed},
        {"translucent", translucent, 100, {0, 0}, QColor(128, 0, 0), QColor(255, 127, 127)},
        {"translucent, scrolled", translucent, 100, {7, 3}, QColor(128, 0, 0), QColor(255, 127, 127)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = SheetDoc(write(QStringLiteral("box_%1.png").arg(c.colour.alpha()), c.colour));
        CImageCache::Instance().Clear();
        auto view = MakeView(*doc, std::nullopt, QSize(400, 300));
        view->SetZoom(c.zoom, QPoint());
        view->ScrollToPosition(c.scroll);
        const QRect box = view->LogicalToWindow(PixelBox(CRect{20, 20, 60, 50}));
        const QPoint edge(box.left(), box.center().y());
        const QImage pending = view->viewport()->grab().toImage();
        EXPECT_EQ(pending.pixelColor(edge), kBlack);
        EXPECT_EQ(pending.pixelColor(box.center()), kWhite);
        CImageCache::Instance().WaitForDecodes();
        const QImage shown = view->viewport()->grab().toImage();
        const auto near = [](QColor seen, QColor wanted) {
            return std::abs(seen.red() - wanted.red()) <= 2 && std::abs(seen.green() - wanted.green()) <= 2 &&
                   std::abs(seen.blue() - wanted.blue()) <= 2;
        };
        EXPECT_PRED2(near, shown.pixelColor(edge), c.edge);
        EXPECT_PRED2(near, shown.pixelColor(box.center()), c.inside);
        EXPECT_EQ(shown.pixelColor(edge - QPoint(1, 0)), kWhite);
    }
}

// Painting part of the view gives the same pixels there as painting all of it: nothing
// that reaches the part is left out, however far its ends lie.
TEST(MapViewDrawing, PaintingAPartMatchesPaintingTheWhole) {
    auto doc = ReadDoc(
        travel_text::Map({.id = 1, .name = "S", .rect = CRect{0, 0, 1000, 800}},
                         PlaceText(1, {10, 380, 50, 400}) + PlaceText(2, {950, 420, 990, 440}) +
                             WayText(1, 1, 2) +  // crosses the part without an end in it
                             PictureText({480, 300, 560, 420}, kRed, 4) + PlaceText(3, {520, 380, 600, 440}, 1, "Tver")) +
        travel_text::Route({.id = 1, .colour = 0x00FF00}, travel_text::Section({.startId = 1, .endId = 2, .wayId = 1})));

    auto view = MakeView(*doc);
    const QImage whole = Render(*view);
    const QRect part(490, 390, 60, 40);
    QImage partial(view->viewport()->size(), QImage::Format_ARGB32);
    partial.fill(Qt::transparent);
    view->viewport()->render(&partial, part.topLeft(), QRegion(part));
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x) {
            ASSERT_EQ(partial.pixelColor(part.x() + x, part.y() + y).rgb(),
                      whole.pixelColor(part.x() + x, part.y() + y).rgb())
                << x << "," << y;
        }
    }
}

// The labels a view keeps from its last paints give way when a box changes: the view
// shows what a new view of the same sheet shows.
TEST(MapViewDrawing, AfterAResizeLabelsShowAsInANewView) {
    auto doc = ReadDoc(travel_text::Map({.id = 1, .name = "S", .rect = CRect{0, 0, 1000, 800}},
                                        PlaceText(1, {100, 100, 220, 150}, 0, "Переславль-Залесский") +
                                            PlaceText(2, {400, 300, 470, 340}, 0, "Тверь Тверь Тверь") +
                                            travel_text::Way({.id = 1, .begin = 1, .end = 2, .name = "Старая дорога",
                                                              .rect = CRect{250, 220, 310, 250}})));
    auto view = MakeView(*doc);
    const auto shownAsNew = [&](const char* what) { EXPECT_EQ(Render(*view), Render(*MakeView(*doc))) << what; };
    shownAsNew("first paint");
    const CPlace* place = doc->GetSheets().front()->GetPlaces()[0];
    doc->SetObjectRect(place, CRect{100, 100, 160, 122});
    shownAsNew("narrower and lower");
    doc->SetObjectRect(place, CRect{100, 100, 220, 150});
    shownAsNew("back");
}

}  // namespace
