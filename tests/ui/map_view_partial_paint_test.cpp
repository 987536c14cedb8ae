// What the map view repaints in part, with the picture a full repaint gives: scrolling moves
// what is drawn and paints only the strip it uncovers (also with selection marks and a
// drag's outline on the sheet); a gesture's feedback repaints only where it was and is.
#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QtTest/QTest>

#include "map_test_support.h"
#include "tests/support/travel_text.h"
#include "view_window.h"

namespace {

using namespace ui_test;

// A sheet of 3000 x 2000 with labelled places on a grid, each joined to its right-hand
// and lower neighbour, every third way along a route.
std::string GridTravel() {
    constexpr int kColumns = 20;
    constexpr int kRows = 14;
    std::string map;
    std::string sections;
    const auto id = [](int c, int r) { return std::to_string(r * kColumns + c + 1); };
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            map += "<PLACE placeId=\"" + id(c, r) + "\" placeName=\"Place " + id(c, r) + "\" X=\"" + std::to_string(c * 150 + 7) +
                   "\" Y=\"" + std::to_string(r * 140 + 11) + "\" W=\"90\" H=\"40\"></PLACE>";
        }
    }
    int way = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            for (const auto& [to, fits] : {std::pair(id(c + 1, r), c + 1 < kColumns), std::pair(id(c, r + 1), r + 1 < kRows)}) {
                if (!fits) continue;
                ++way;
                map += "<WAY wayId=\"" + std::to_string(way) + "\" beginPlaceId=\"" + id(c, r) + "\" endPlaceId=\"" + to +
                       "\" wayName=\"Road " + std::to_string(way) + "\" X=\"" + std::to_string(c * 150 + 60) + "\" Y=\"" +
                       std::to_string(r * 140 + 70) + "\" W=\"60\" H=\"30\"></WAY>";
                if (way % 3 == 0) sections += travel_text::Section(way);
            }
        }
    }
    return "<MAP mapId=\"1\" X=\"0\" Y=\"0\" W=\"3000\" H=\"2000\">" + map + "</MAP>" + travel_text::Route(1, sections);
}

// The parts of the viewport its paint events were asked to paint.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget* viewport) { viewport->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

class MapViewPartialPaint : public ::testing::Test {
protected:
    MapViewPartialPaint() : travel(GridTravel()), window(travel.doc, std::optional(travel.Entry(0)), QSize(600, 400)) {
        travel.doc.SetEditMode(true);
        window.frame->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.frame.get()));
        view().ScrollToPosition(QPoint(700, 500));
        Settle();
    }
    CItinerixView& view() { return *window.view; }
    static void Settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    static double Area(const QRegion& region) {
        double area = 0;
        for (const QRect& part : region) area += static_cast<double>(part.width()) * part.height();
        return area;
    }
    // What the screen shows of the window: the pixels its backing store holds.
    QImage Shown() { return window.frame->screen()->grabWindow(window.frame->winId()).toImage(); }
    // The same after the whole viewport is painted afresh.
    QImage RepaintedInFull() {
        view().viewport()->update();
        Settle();
        return Shown();
    }

    travel_text::Loaded travel;
    CViewWindow<CItinerixView> window;
};

TEST_F(MapViewPartialPaint, AScrollStepPaintsOnlyTheUncoveredStripAndShowsWhatAFullRepaintShows) {
    // Selection marks lie where the window scrolls over them.
    view().m_selection = {travel.Sheet(0).GetPlaces()[105], travel.Sheet(0).GetPlaces()[126]};
    view().viewport()->update();
    Settle();
    const QSize size = view().viewport()->size();
    for (const QPoint step : {QPoint(40, 0), QPoint(0, 40), QPoint(-40, 0), QPoint(0, -40), QPoint(17, -23)}) {
        PaintedRegion paints(view().viewport());
        view().ScrollToPosition(view().GetScrollPosition() + step);
        Settle();
        const QImage scrolled = Shown();
        // The strip, as wide as the step, along the edge it uncovered.
        const double strip = std::abs(step.x()) * size.height() + std::abs(step.y()) * size.width();
        const double painted = Area(paints.painted);
        EXPECT_GT(painted, 0) << step.x() << "," << step.y();
        EXPECT_LE(painted, strip) << step.x() << "," << step.y();
        EXPECT_EQ(scrolled, RepaintedInFull()) << step.x() << "," << step.y();
    }
}

TEST_F(MapViewPartialPaint, TheOutlineOfADragScrollsWithItsObject) {
    const CPlace& place = *travel.Sheet(0).GetPlaces()[106];
    const QPoint grip = QPoint(place.GetRect().left + 20, place.GetRect().top + 10) - view().GetScrollPosition();
    Press(view(), grip);
    Move(view(), grip + QPoint(15, 9));
    Settle();
    ASSERT_EQ(view().GetEditing().m_action, CMapEditing::Action::Moving);
    view().ScrollToPosition(view().GetScrollPosition() + QPoint(40, 40));
    Settle();
    EXPECT_EQ(Shown(), RepaintedInFull());
    Release(view(), grip + QPoint(15, 9));
}

// The outline of a large box moved by a step, and the line of a join across the window:
// the paint events cover the outline's old and new borders, and a band along the line's
// old and new places, not the boxes around them; the window then shows what a full repaint
// shows.
TEST_F(MapViewPartialPaint, FeedbackRepaintsOnlyWhereItWasAndIs) {
    const CPlace& large = *travel.Sheet(0).GetPlaces()[106];
    const CRect box{800, 560, 1300, 860};
    travel.doc.SetObjectRect(&large, box);
    Settle();
    const QPoint grip = QPoint(box.left + 10, box.top + 10) - view().GetScrollPosition();
    Press(view(), grip);
    Move(view(), grip + QPoint(1, 1));
    Settle();
    {
        PaintedRegion paints(view().viewport());
        Move(view(), grip + QPoint(8, 5));
        Settle();
        const double border = 2.0 * 2 * (box.right - box.left + box.bottom - box.top) * 2;
        EXPECT_GT(Area(paints.painted), 0);
        EXPECT_LE(Area(paints.painted), border);
        EXPECT_EQ(Shown(), RepaintedInFull());
    }
    QTest::keyPress(&view(), Qt::Key_Control);
    Move(view(), QPoint(590, 390), Qt::ControlModifier);
    Settle();
    ASSERT_EQ(view().GetEditing().m_action, CMapEditing::Action::Joining);
    {
        PaintedRegion paints(view().viewport());
        Move(view(), QPoint(580, 385), Qt::ControlModifier);
        Settle();
        const QRect around = QRect(grip, QPoint(590, 390)).normalized();
        EXPECT_GT(Area(paints.painted), 0);
        EXPECT_LT(Area(paints.painted), 0.25 * around.width() * around.height());
        EXPECT_EQ(Shown(), RepaintedInFull());
    }
    Release(view(), QPoint(580, 385), Qt::ControlModifier);
    QTest::keyRelease(&view(), Qt::Key_Control);
}

}  // namespace
