/*
 * Tests how views join and leave documents, and how a scroll view sets its ranges, draws and fits
 * its frame. LoggingView shows which views a document notifies, while SquareView paints known
 * pixels to look for in a grabbed image. Scroll sizes are set before scrolling, drawing or
 * fitting, because the expected results derive from them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include "framework/frames.h"
#include "tests/support/qt_app.h"
#include "test_views.h"

namespace {

TEST(View, JoinsItsDocumentAndLeavesItWhenDestroyed) {
    EnsureApp();
    CBareDocument first;
    CBareDocument second;
    std::vector<std::string> log;
    {
        LoggingView a("a", log);
        LoggingView b("b", log);
        a.SetDocument(&first);
        b.SetDocument(&first);
        EXPECT_EQ(first.GetViews().size(), 2u);

        CDocHint hint;
        hint.code = CDocHint::kSheetDeleted;
        // The sender is left out, so only b logs a line; its 2 is the value of hint.code.
        first.UpdateAllViews(&a, hint);
        EXPECT_EQ(log, std::vector<std::string>{"update b 2"});

        // Moving to another document must also take b off the first one's list, or it would be
        // notified by both.
        b.SetDocument(&second);
        EXPECT_EQ(first.GetViews(), std::vector<CDocView*>{&a});
        EXPECT_EQ(second.GetViews(), std::vector<CDocView*>{&b});
        EXPECT_EQ(b.GetDocument(), &second);
    }
    // The documents outlive the views here, so a pointer still listed would dangle.
    EXPECT_TRUE(first.GetViews().empty());
    EXPECT_TRUE(second.GetViews().empty());
}

// Draws a 10-pixel black square at logical (100, 100) and a red pixel at window (2, 2).
class SquareView : public CScrollView {
public:
    using CScrollView::CScrollView;
    QRectF lastClip;

protected:
    void OnDraw(QPainter& dc) override {
        lastClip = dc.clipBoundingRect();
        dc.fillRect(QRect(100, 100, 10, 10), Qt::black);
    }
    void OnDrawOverlay(QPainter& dc) override { dc.fillRect(QRect(2, 2, 1, 1), Qt::red); }
};

TEST(ScrollView, DefaultStepsAndRangesFollowTheTotalSize) {
    EnsureApp();
    SquareView view;
    view.resize(400, 300);
    view.SetScrollSizes(QSize(1000, 800));
    // By default a page is a tenth of the total and a line a tenth of a page: 1000 gives 100 and
    // 10, 800 gives 80 and 8.
    EXPECT_EQ(view.horizontalScrollBar()->pageStep(), 100);
    EXPECT_EQ(view.verticalScrollBar()->pageStep(), 80);
    EXPECT_EQ(view.horizontalScrollBar()->singleStep(), 10);
    EXPECT_EQ(view.verticalScrollBar()->singleStep(), 8);
    // The range is what does not fit in the viewport, measured live because frame and scroll bars
    // take room from the 400 by 300.
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 1000 - view.viewport()->width());
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 800 - view.viewport()->height());

    view.SetScrollSizes(QSize(200, 100));
    // Content smaller than the viewport gives an empty range, not a negative one.
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(view.GetTotalSize(), QSize(200, 100));
}

TEST(ScrollView, DrawsShiftedByTheScrollPositionWithTheOverlayOnTop) {
    EnsureApp();
    SquareView view;
    view.resize(400, 300);
    view.SetScrollSizes(QSize(1000, 800));
    view.ScrollToPosition(QPoint(50, 20));
    EXPECT_EQ(view.GetScrollPosition(), QPoint(50, 20));

    const QImage image = view.viewport()->grab().toImage();
    // Logical (100, 100) less the scroll (50, 20) is window (50, 80); ten pixels on, the square
    // ends at (59, 89).
    EXPECT_EQ(image.pixelColor(50, 80), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(59, 89), QColor(Qt::black));
    EXPECT_NE(image.pixelColor(60, 90), QColor(Qt::black));
    // Black here would mean the scroll was ignored.
    EXPECT_NE(image.pixelColor(100, 100), QColor(Qt::black));
    // The overlay uses window coordinates, so its pixel stays put.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::red));
    // The clip is the dirty area in logical units: the whole viewport, moved by the scroll.
    EXPECT_EQ(view.lastClip.topLeft(), QPointF(50, 20));
}

TEST(ScrollView, ResizeParentToFitShrinksTheFrameOnly) {
    EnsureApp();
    CMDIFrameWnd main;
    auto* child = new CMDIChildWnd;
    auto* view = new SquareView;
    child->SetView(view);
    main.AddChild(child);
    main.resize(1200, 1000);
    main.show();
    child->resize(700, 600);
    child->show();

    view->SetScrollSizes(QSize(2000, 2000));
    const QSize before = child->size();
    view->ResizeParentToFit();
    // The content is larger than the frame, and by default fitting never enlarges it.
    EXPECT_EQ(child->size(), before);

    view->SetScrollSizes(QSize(300, 200));
    view->ResizeParentToFit();
    EXPECT_EQ(view->viewport()->size(), QSize(300, 200));

    view->SetScrollSizes(QSize(400, 250));
    // Passing false lets the frame grow as well, here from a viewport of 300 by 200 to 400 by 250.
    view->ResizeParentToFit(false);
    QCoreApplication::processEvents();  // scroll bars come and go through queued events
    EXPECT_EQ(view->viewport()->size(), QSize(400, 250));
}

}  // namespace
