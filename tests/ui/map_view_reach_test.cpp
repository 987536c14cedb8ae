#include "model/model_access.h"
// Nothing out of reach: what the user moves, resizes, pastes or inserts stays where the
// view can scroll to, at every zoom, and objects a file puts off the sheet can be reached.
#include <gtest/gtest.h>

#include <algorithm>

#include <QImage>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "framework/rect_tracker.h"
#include "res/resource_ids.h"
#include "map_edit_fixture.h"

namespace {

using namespace ui_test;

constexpr int kZooms[] = {25, 100, 400};

// A 1000 x 800 sheet with A near its top-left corner and B near its bottom-right one.
class MapReachTest : public MapEditTest {
protected:
    void SetUp() override {
        MapEditTest::SetUp();
        a = &Place({20, 20, 80, 50}, "A");
        b = &Place({900, 700, 960, 730}, "B");
    }
    // A shown view at the zoom, scrolled to its start or its end.
    std::unique_ptr<CItinerixView> ZoomedView(int zoom, bool atTheEnd) {
        auto view = View(QSize(700, 500));
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->SetZoom(zoom, QPoint());
        QApplication::processEvents();  // the scroll bars come and go
        view->ScrollToPosition(atTheEnd ? QPoint(1 << 20, 1 << 20) : QPoint(-(1 << 20), -(1 << 20)));
        return view;
    }
    // The window point of a sheet point.
    static QPoint At(const CItinerixView& view, QPoint sheetPoint) { return view.LogicalToWindow(sheetPoint); }
    // The sheet part the window shows.
    static QRect Visible(const CItinerixView& view) {
        const QRect window(QPoint(0, 0), view.viewport()->size());
        return QRect(view.WindowToLogical(window.topLeft()), view.WindowToLogical(window.bottomRight()))
            .intersected(QRect(0, 0, 1000, 800));
    }
    void RightClickAndChoose(CItinerixView& view, QPoint point, int entry) {
        MenuSeen seen;
        ChooseFromContextMenu(seen, entry);
        QTest::mousePress(view.viewport(), Qt::RightButton, Qt::NoModifier, point);
        QTest::mouseRelease(view.viewport(), Qt::RightButton, Qt::NoModifier, point);
        ASSERT_TRUE(seen.shown);
    }

    const CPlace* a = nullptr;
    const CPlace* b = nullptr;
};

TEST_F(MapReachTest, MovesAndResizesStopAtTheEdgeOfWhatCanBeScrolledTo) {
    for (const int zoom : kZooms) {
        SCOPED_TRACE(zoom);
        doc.SetObjectRect(a, {20, 20, 80, 50});
        doc.SetObjectRect(b, {900, 700, 960, 730});
        {
            // Grabbed near its bottom-right corner, A is dragged to the window's corner.
            auto view = ZoomedView(zoom, false);
            Drag(*view, At(*view, QPoint(70, 40)), QPoint(1, 1));
            EXPECT_EQ(a->GetRect(), (CRect{0, 0, 60, 30}));
            // Its top-left handle pulled out of the window stops at the sheet's corner.
            Click(*view, At(*view, QPoint(30, 16)));
            const QPoint grip = CRectTracker(view->LogicalToWindow(PixelBox(a->GetRect())))
                                    .HandleRect(CRectTracker::kHitTopLeft).center();
            Drag(*view, grip, grip - QPoint(300, 300));
            EXPECT_EQ(a->GetRect(), (CRect{0, 0, 60, 30}));
            // Its bottom-right handle pulled past the opposite corner: just apart handles.
            const int smallest = (CRectTracker::kSmallestApart * 100 + zoom - 1) / zoom;
            const QPoint corner = CRectTracker(view->LogicalToWindow(PixelBox(a->GetRect())))
                                      .HandleRect(CRectTracker::kHitBottomRight).center();
            Drag(*view, corner, QPoint(1, 1));
            EXPECT_EQ(a->GetRect(), (CRect{0, 0, smallest, smallest}));
            const QRect marked = view->LogicalToWindow(PixelBox(a->GetRect()));
            const CRectTracker mark(marked);
            EXPECT_FALSE(mark.HandleRect(CRectTracker::kHitTopLeft).intersects(mark.HandleRect(CRectTracker::kHitTop)));
            EXPECT_FALSE(mark.HandleRect(CRectTracker::kHitTop).intersects(mark.HandleRect(CRectTracker::kHitTopRight)));
        }
        {
            // Grabbed near its top-left corner, B is dragged to the window's far corner.
            auto view = ZoomedView(zoom, true);
            const QPoint farCorner(view->viewport()->width() - 2, view->viewport()->height() - 2);
            Drag(*view, At(*view, QPoint(910, 710)), farCorner);
            EXPECT_EQ(b->GetRect(), (CRect{940, 770, 1000, 800}));
        }
    }
}

TEST_F(MapReachTest, PastesAndInsertedPicturesLandOnTheSheetLargePicturesScaledIntoTheVisiblePart) {
    QTemporaryDir folder;
    const QString photo = folder.filePath("photo.png");
    QImage large(2400, 1600, QImage::Format_RGB32);
    large.fill(Qt::darkGreen);
    ASSERT_TRUE(large.save(photo));
    prompts.onPicture = [&photo](CPicture& picture) {
        CModelAccess::FileUrl(picture) = photo.toStdString();
        picture.ReloadImage();
    };
    for (const int zoom : kZooms) {
        SCOPED_TRACE(zoom);
        auto view = ZoomedView(zoom, true);
        // A copied and pasted at the context menu's point beside the sheet's far corner.
        Click(*view, At(*view, QPoint(910, 710)));
        ASSERT_EQ(view->m_selection, std::vector<const CMapObject*>{b});
        view->ExecuteCommand(kCmdEditCopy);
        RightClickAndChoose(*view, At(*view, QPoint(990, 790)), 2);
        const CPlace* pasted = sheet->GetPlaces().back();
        ASSERT_NE(pasted, b);
        EXPECT_EQ(pasted->GetRect(), (CRect{940, 770, 1000, 800}));
        EXPECT_EQ(view->m_selection, std::vector<const CMapObject*>{pasted});

        // The photo is larger than what the window shows of the sheet.
        const QRect visible = Visible(*view);
        RightClickAndChoose(*view, At(*view, QPoint(990, 790)), 1);
        const CPicture* picture = sheet->GetPictures().back();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(view->m_selection, std::vector<const CMapObject*>{const_cast<const CPicture*>(picture)});
        const QRect fitted = PixelBox(picture->GetRect());
        EXPECT_TRUE(visible.contains(fitted)) << fitted.x() << "," << fitted.y() << " " << fitted.width() << "x"
                                              << fitted.height();
        EXPECT_TRUE(fitted.width() == visible.width() || fitted.height() == visible.height());
        EXPECT_NEAR(fitted.width() * 1600.0 / fitted.height(), 2400.0, 2400.0 / fitted.height() + 1);
        // Its natural size is one undo away, from the same corner.
        EXPECT_EQ(doc.GetHistory().undoText(), "Resize");
        doc.Undo();
        EXPECT_EQ(picture->GetRect(), (CRect{fitted.left(), fitted.top(), fitted.left() + 2400, fitted.top() + 1600}));
        doc.Undo();
        EXPECT_TRUE(std::none_of(sheet->GetPictures().begin(), sheet->GetPictures().end(),
                                 [picture](const auto& kept) { return kept == picture; }))
            << "and the insertion one more";
    }
}

TEST_F(MapReachTest, ObjectsAFilePutsOffTheSheetAreShownAndScrolledTo) {
    const CPlace& above = Place({-60, -50, 0, -20}, "above");
    Place({1100, 850, 1160, 880}, "beyond");
    auto view = ZoomedView(100, false);
    EXPECT_EQ(view->GetScrollArea(), QRect(QPoint(-60, -50), QPoint(1159, 879)));
    EXPECT_EQ(view->GetScrollPosition(), QPoint(-60, -50));
    const QImage image = Render(*view);
    EXPECT_EQ(image.pixelColor(At(*view, QPoint(-60, -40))), QColor(Qt::black)) << "the place's border";
    Click(*view, At(*view, QPoint(-30, -35)));
    EXPECT_EQ(view->m_selection, std::vector<const CMapObject*>{&above});
    view->ScrollToPosition(QPoint(1 << 20, 1 << 20));
    EXPECT_EQ(view->GetScrollPosition() + QPoint(view->viewport()->width(), view->viewport()->height()),
              QPoint(1160, 880));
}

}  // namespace
