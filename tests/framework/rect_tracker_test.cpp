/*
 * Checks the selection mark around an object: where its eight handles lie, what a point hits, how
 * dragging resizes it or spans a rubber band, and which pixels it draws. The geometry tests
 * compare rectangles only, while the drawing tests paint into a QImage and read pixels back. Each
 * painter lives in its own block so that painting has ended before the image is read. QRect counts
 * its right and bottom edges as inside, which explains many of the numbers.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "framework/rect_tracker.h"

namespace {

using Hit = CRectTracker::Hit;

// The object occupies x 20..59, y 30..59.
const QRect kObject(20, 30, 40, 30);

// Going left from the object at x 20, column 19 is the border and the 8 pixel handle fills 11 to
// 18. On the other side the object ends at 59, the border is 60 and the handle starts at 61.
// Middle handles are centred on the side: 20 + 40 / 2 - 4 = 36 across and 30 + 30 / 2 - 4 = 41
// down.
TEST(RectTracker, HandlesLieJustOutsideTheBorder) {
    const CRectTracker tracker(kObject);
    const struct {
        Hit hit;
        QRect rect;
    } cases[] = {
        {CRectTracker::kHitTopLeft, QRect(11, 21, 8, 8)},  {CRectTracker::kHitTopRight, QRect(61, 21, 8, 8)},
        {CRectTracker::kHitBottomRight, QRect(61, 61, 8, 8)}, {CRectTracker::kHitBottomLeft, QRect(11, 61, 8, 8)},
        {CRectTracker::kHitTop, QRect(36, 21, 8, 8)},      {CRectTracker::kHitRight, QRect(61, 41, 8, 8)},
        {CRectTracker::kHitBottom, QRect(36, 61, 8, 8)},   {CRectTracker::kHitLeft, QRect(11, 41, 8, 8)},
    };
    for (const auto& c : cases) EXPECT_EQ(tracker.HandleRect(c.hit), c.rect) << c.hit;
}

// Both extreme pixels of a handle or of the object count as hits, such as 11,21 and 18,28 for the
// top left handle. The border belongs to neither, so a point on it hits nothing.
TEST(RectTracker, HitTest) {
    const CRectTracker tracker(kObject);
    const struct {
        QPoint point;
        Hit hit;
    } cases[] = {
        {{11, 21}, CRectTracker::kHitTopLeft},   {{18, 28}, CRectTracker::kHitTopLeft},
        {{68, 68}, CRectTracker::kHitBottomRight}, {{40, 25}, CRectTracker::kHitTop},
        {{15, 45}, CRectTracker::kHitLeft},      {{65, 45}, CRectTracker::kHitRight},
        {{40, 62}, CRectTracker::kHitBottom},    {{11, 64}, CRectTracker::kHitBottomLeft},
        {{20, 30}, CRectTracker::kHitMiddle},    {{59, 59}, CRectTracker::kHitMiddle},
        {{19, 29}, CRectTracker::kHitNothing},   // the border itself
        {{60, 45}, CRectTracker::kHitNothing},   {{10, 20}, CRectTracker::kHitNothing},
        {{30, 25}, CRectTracker::kHitNothing},   // between two handles
    };
    for (const auto& c : cases) EXPECT_EQ(tracker.HitTest(c.point), c.hit) << c.point.x() << "," << c.point.y();
}

// The opposite edge stays put and at least one pixel remains. Dragging the left handle by 100
// would take the edge from 20 to 120, but it stops at 59, the object's last column, which leaves a
// width of 1.
TEST(RectTracker, ResizingMovesTheHandlesEdgesAndNeverTurnsInsideOut) {
    const struct {
        Hit handle;
        QPoint delta;
        QRect result;
    } cases[] = {
        {CRectTracker::kHitBottomRight, {10, 5}, QRect(20, 30, 50, 35)},
        {CRectTracker::kHitTopLeft, {-5, -10}, QRect(15, 20, 45, 40)},
        {CRectTracker::kHitTop, {7, 4}, QRect(20, 34, 40, 26)},      // only the top edge moves
        {CRectTracker::kHitRight, {-15, 9}, QRect(20, 30, 25, 30)},
        {CRectTracker::kHitLeft, {100, 0}, QRect(59, 30, 1, 30)},   // stops before the right edge
        {CRectTracker::kHitBottomLeft, {200, -200}, QRect(59, 30, 1, 1)},
        {CRectTracker::kHitTopRight, {-300, 300}, QRect(20, 59, 1, 1)},
    };
    for (const auto& c : cases) {
        CRectTracker tracker(kObject);
        // The drag begins in the middle of the handle, some pixels away from the edge it moves.
        // The edge still shifts by exactly the pointer's movement and doesn't jump to the pointer.
        const QPoint start = tracker.HandleRect(c.handle).center();
        tracker.BeginResize(c.handle, start);
        EXPECT_TRUE(tracker.IsTracking());
        // A detour: if steps were added up, these 3 pixels would show in the result.
        tracker.TrackTo(start + QPoint(3, 3));
        tracker.TrackTo(start + c.delta);  // every step is taken from the start
        tracker.EndTrack();
        EXPECT_FALSE(tracker.IsTracking());
        EXPECT_EQ(tracker.Rect(), c.result) << c.handle;
    }
}

// Width and height are the differences between the two points: from 100,80 to 40,20 gives 60 by 60
// at 40,20. The second step crosses to the other side of the start, which must therefore be kept
// apart from the normalised rectangle.
TEST(RectTracker, RubberBandIsNormalisedWhicheverWayItIsDragged) {
    CRectTracker band;
    band.BeginRubberBand(QPoint(100, 80));
    band.TrackTo(QPoint(40, 20));
    EXPECT_EQ(band.Rect(), QRect(40, 20, 60, 60));
    band.TrackTo(QPoint(130, 90));
    EXPECT_EQ(band.Rect(), QRect(100, 80, 30, 10));
    // The edges come as left, top, right, bottom, here with both pairs swapped.
    EXPECT_EQ(CRectTracker::FromEdges(60, 50, 20, 30), QRect(20, 30, 40, 20));
}

TEST(RectTracker, DrawsDotsHatchAndHandles) {
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter dc(&image);
        CRectTracker(kObject).Draw(dc);
    }
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    // The border, one pixel outside: every other pixel.
    EXPECT_EQ(image.pixel(19, 29), black);
    // A border pixel is black where x + y is even: 19 + 29 is 48 and black, 20 + 29 is 49 and
    // white.
    EXPECT_EQ(image.pixel(20, 29), white);
    EXPECT_EQ(image.pixel(21, 29), black);
    EXPECT_EQ(image.pixel(60, 40), black);
    EXPECT_EQ(image.pixel(60, 41), white);
    // Handles are solid, one pixel clear of the border.
    for (const QPoint p : {QPoint(11, 21), QPoint(18, 28), QPoint(68, 68), QPoint(36, 21), QPoint(43, 28)}) {
        // Opposite corners of a handle are sampled, so an outline or a handle shifted by one pixel
        // against the background would be noticed together with the white pixels checked next.
        EXPECT_EQ(image.pixel(p), black) << p.x() << "," << p.y();
    }
    EXPECT_EQ(image.pixel(10, 20), white);
    EXPECT_EQ(image.pixel(69, 69), white);
    EXPECT_EQ(image.pixel(30, 25), white);
    // Diagonal hatching inside: partly black, mostly showing what lies below.
    int inked = 0;
    for (int y = kObject.top(); y <= kObject.bottom(); ++y) {
        for (int x = kObject.left(); x <= kObject.right(); ++x) inked += image.pixel(x, y) == black;
    }
    const int area = kObject.width() * kObject.height();
    // The object covers 1200 pixels, so more than 60 and fewer than 400 must be black. The bounds
    // leave room for the exact spacing of the hatch lines.
    EXPECT_GT(inked, area / 20);
    EXPECT_LT(inked, area / 3);
    // Nothing outside the mark.
    EXPECT_EQ(image.pixel(5, 5), white);
    EXPECT_EQ(image.pixel(90, 90), white);
}

// A mark around a box far larger than the window: its dots are those of the window only
// (a dot for each of a billion border pixels would take gigabytes), in the same pattern.
TEST(RectTracker, AMarkLargerThanTheWindowDotsOnlyTheWindow) {
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter dc(&image);
        // This constructor takes the two corners, both inside, so the object's last row is 50 and
        // its border runs along row 51. The width, 2^30 + 2^29 + 1, still fits an int.
        CRectTracker(QRect(QPoint(-(1 << 30), -(1 << 30)), QPoint(1 << 29, 50))).Draw(dc);
    }
    // The bottom border runs along row 51, every other pixel by position.
    EXPECT_EQ(image.pixel(11, 51), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(12, 51), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(99, 51), qRgb(0, 0, 0));
}

TEST(RectTracker, DragRectInvertsItsBorderAndUndoesItself) {
    QImage image(60, 60, QImage::Format_RGB32);
    for (int y = 0; y < 60; ++y) {
        // The colour changes with x and y, so a pixel's inverted value shows that its own colour
        // was inverted and not simply painted over.
        for (int x = 0; x < 60; ++x) image.setPixel(x, y, qRgb(x * 4, y * 4, 100));
    }
    // QImage shares its data until one copy is changed, so painting on the image leaves this one
    // as it was.
    const QImage original = image;
    const QRect rect(10, 10, 30, 20);
    {
        QPainter dc(&image);
        DrawDragRect(dc, rect, 2);
    }
    // The pixel was 40, 40, 100 and each channel v becomes 255 - v. The rectangle covers x 10 to
    // 39 and y 10 to 29, and the 2 pixel border lies within it, so column 12 and column 40 keep
    // their colours.
    EXPECT_EQ(image.pixel(10, 10), qRgb(255 - 40, 255 - 40, 155));
    EXPECT_EQ(image.pixel(11, 20), qRgb(255 - 44, 255 - 80, 155));  // second pixel of the width
    EXPECT_EQ(image.pixel(12, 20), original.pixel(12, 20));         // inside the border
    EXPECT_EQ(image.pixel(39, 29), qRgb(255 - 156, 255 - 116, 155));
    EXPECT_EQ(image.pixel(40, 29), original.pixel(40, 29));
    {
        QPainter dc(&image);
        DrawDragRect(dc, rect, 2);
    }
    // A second inversion gives 255 - (255 - v) = v, which lets a drag outline be removed by
    // drawing it again with the same rectangle and width.
    EXPECT_EQ(image, original);
}

}  // namespace
