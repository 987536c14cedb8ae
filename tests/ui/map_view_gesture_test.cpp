// How map gestures end: whatever takes their object, keyboard or window away ends them
// without a change, and a release elsewhere neither moves nor joins.
#include <gtest/gtest.h>

#include <functional>

#include <QFocusEvent>
#include <QtTest/QTest>

#include "framework/rect_tracker.h"
#include "res/resource_ids.h"
#include "map_edit_fixture.h"

namespace {

using namespace ui_test;
using Action = CMapEditing::Action;

// Fixture for gestures that are cut short: places a and b with a way between them, a right press
// that meets the context menu, and a count of undo steps.
class MapGestureTest : public MapPairTest {
protected:
    // The way's label apart from both places.
    void SetUp() override {
        // The document has to exist before the pair is loaded into it.
        MapEditTest::SetUp();
        // A label away from its usual midpoint gives itself away if something moves: a changed
        // place would draw it back between the two.
        LoadPair({250, 300, 310, 330});
    }
    // The dismissal is arranged before the press, as the press does not return while the menu is
    // open. It expects a menu, so it suits edit mode only.
    void RightPress(CItinerixView& view, QPoint point) {
        MenuSeen seen;
        ChooseFromContextMenu(seen, -1);  // the user dismisses the menu
        QTest::mousePress(view.viewport(), Qt::RightButton, Qt::NoModifier, point);
        EXPECT_TRUE(seen.shown);
    }
    // The position in the undo history goes up with a recorded change and down with Undo. An
    // unchanged value shows that a release recorded nothing, even where the boxes look the same.
    int Steps() const { return doc.GetHistory().index(); }

};

// The crash of a drag cut short by the context menu: the next move and release read the
// object the right press had taken away.
TEST_F(MapGestureTest, ADragCutShortByTheContextMenuEndsAndMovesNothing) {
    auto view = View(QSize(700, 500));
    view->show();
    Press(*view, Centre(*view, a->GetRect()));
    Move(*view, QPoint(200, 200));
    RightPress(*view, QPoint(200, 200));
    EXPECT_EQ(view->GetEditing().m_action, Action::Idle);
    // The button counts as still down for these two events. A drag that had survived would carry A
    // from its centre (130,115) to (250,220), a shift of (120,105).
    Move(*view, QPoint(250, 220));
    Release(*view, QPoint(250, 220));
    EXPECT_EQ(a->GetRect(), (CRect{100, 100, 160, 130}));
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(doc.GetLinkSource(), nullptr);
}

// The crash of Delete during a label's drag: nothing is deleted, as ways go only with
// their places, and the gesture lived on without its object.
TEST_F(MapGestureTest, DeleteDuringALabelsDragEndsTheDragAndMovesNothing) {
    auto view = View();
    Press(*view, Centre(*view, way->GetRect()));
    Move(*view, QPoint(300, 350));
    answer = MsgResult::Yes;
    view->ExecuteCommand(kCmdDeleteObjects);
    EXPECT_EQ(messageBoxes.asked.size(), 1u);
    EXPECT_EQ(sheet->GetWays()[0], way) << "a way is not deleted on its own";
    EXPECT_EQ(view->GetEditing().m_action, Action::Idle);
    // A drag still alive would move the label by (40,45) from its centre at (280,315).
    Move(*view, QPoint(320, 360));
    Release(*view, QPoint(320, 360));
    EXPECT_EQ(way->GetRect(), (CRect{250, 300, 310, 330}));
    EXPECT_EQ(Steps(), 0);
}

// Runs five gestures against seven interruptions, 35 passes on one document. Each pass restores
// the document, starts the gesture, interrupts it and then sends the move and release the user
// would still make.
TEST_F(MapGestureTest, WhateverTakesAGestureAwayLeavesTheViewIdleAndTheReleaseChangesNothing) {
    doc.AppendSheet(std::make_unique<CMapSheet>(&doc, 0, 2));
    // Taken after the second sheet is in, so that the undo loop of a later pass does not go back
    // beyond this state.
    const int start = Steps();
    struct Gesture {
        const char* name;
        std::function<void(CItinerixView&)> start;
        Qt::KeyboardModifiers releaseWith;
    };
    // Each start function stops with the button still down. The modifiers beside it go with the
    // later move and release: the join keeps Ctrl, as without it a join that wrongly survived
    // would not show.
    const Gesture gestures[] = {
        {"move a place", [this](CItinerixView& v) {
             Press(v, Centre(v, a->GetRect()));
             Move(v, QPoint(200, 200));
         }, Qt::NoModifier},
        {"join", [this](CItinerixView& v) {
             Press(v, Centre(v, a->GetRect()));
             Move(v, QPoint(200, 200));
             QTest::keyPress(&v, Qt::Key_Control);
             Move(v, Centre(v, b->GetRect()), Qt::ControlModifier);
         }, Qt::ControlModifier},
        {"move a label", [this](CItinerixView& v) {
             Press(v, Centre(v, way->GetRect()));
             Move(v, QPoint(300, 400));
         }, Qt::NoModifier},
        {"resize", [this](CItinerixView& v) {
             // Selects A first, because only then does a press on the grip start a resize.
             Click(v, Centre(v, a->GetRect()));
             const QPoint grip = CRectTracker(PixelBox(a->GetRect())).HandleRect(CRectTracker::kHitBottomRight).center();
             Press(v, grip);
             Move(v, grip + QPoint(40, 30));
         }, Qt::NoModifier},
        {"band", [](CItinerixView& v) {
             Press(v, QPoint(50, 50));
             Move(v, QPoint(500, 400));
         }, Qt::NoModifier},
    };
    struct Interruption {
        const char* name;
        std::function<void(CItinerixView&)> act;
    };
    // Some of these change the document and some do not. Delete answered with No deletes nothing
    // and must end the gesture all the same, and the last one removes A through the document,
    // without the view being asked.
    const Interruption interruptions[] = {
        {"right press", [this](CItinerixView& v) { RightPress(v, QPoint(600, 450)); }},
        {"Delete, Yes", [this](CItinerixView& v) {
             answer = MsgResult::Yes;
             v.ExecuteCommand(kCmdDeleteObjects);
         }},
        {"Delete, No", [this](CItinerixView& v) {
             answer = MsgResult::No;
             v.ExecuteCommand(kCmdDeleteObjects);
         }},
        {"Escape", [](CItinerixView& v) { QTest::keyClick(&v, Qt::Key_Escape); }},
        {"focus loss", [](CItinerixView& v) {
             // The event is sent directly, so the result does not depend on which window the
             // desktop makes active.
             QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
             QApplication::sendEvent(&v, &out);
         }},
        {"another sheet", [this](CItinerixView& v) {
             v.ShowSheet(SheetAt(doc, 1));
             doc.UpdateAllViews(nullptr);
         }},
        {"A leaves the document", [this](CItinerixView&) { doc.DeleteObjects(doc.GetSheets().begin(), {a}); }},
    };
    for (const Gesture& gesture : gestures) {
        for (const Interruption& interruption : interruptions) {
            SCOPED_TRACE(testing::Message() << gesture.name << ", " << interruption.name);
            while (Steps() > start) doc.Undo();  // A and its way back
            // Undo must bring back the same object, not a copy: the gestures and checks of later
            // passes use the pointer a.
            ASSERT_EQ(sheet->GetPlaces()[0], a);
            auto view = View(QSize(700, 500));
            view->show();
            gesture.start(*view);
            // Without a gesture under way the checks after the interruption would prove nothing.
            ASSERT_NE(view->GetEditing().m_action, Action::Idle);
            interruption.act(*view);
            EXPECT_EQ(view->GetEditing().m_action, Action::Idle);
            EXPECT_EQ(view->GetEditing().m_dragObject, nullptr);
            EXPECT_EQ(doc.GetLinkSource(), nullptr);
            // Counted after the interruption, since a confirmed Delete records a step of its own.
            // What follows must add none.
            const int steps = Steps();
            const std::vector<const CMapObject*> selection = view->m_selection;
            // The release goes over B, where a surviving join would find its target. When the
            // other sheet is shown B is not on it, and a fixed point is used.
            const QPoint end = view->GetSheet() == sheet ? Centre(*view, b->GetRect()) : QPoint(420, 115);
            Move(*view, end, gesture.releaseWith);
            Release(*view, end, gesture.releaseWith);
            QTest::keyRelease(view.get(), Qt::Key_Control);
            EXPECT_EQ(Steps(), steps) << "no move, resize or join after the gesture ended";
            EXPECT_EQ(view->m_selection, selection) << "no band selected after the gesture ended";
            // The boxes are compared only when the interruption recorded nothing; otherwise A and
            // its way may have been deleted.
            if (steps == start) {
                EXPECT_EQ(a->GetRect(), (CRect{100, 100, 160, 130}));
                EXPECT_EQ(way->GetRect(), (CRect{250, 300, 310, 330}));
            }
        }
    }
}

TEST_F(MapGestureTest, AReleaseOutsideEveryMapViewOfTheTravelMovesNothing) {
    auto view = View(QSize(700, 500));
    // A map window of another document is no target either, so the drag over it must end like one
    // over the desktop.
    auto stranger = MakeDoc({"Elsewhere"});
    auto strangersView = MakeView(*stranger, std::nullopt, QSize(300, 300));
    ShowAt(*view, QPoint(0, 0));
    ShowAt(*strangersView, QPoint(800, 0));
    const QPoint overTheStranger = view->viewport()->mapFromGlobal(strangersView->viewport()->mapToGlobal(QPoint(50, 50)));
    for (const QPoint outside : {QPoint(-60, -50), QPoint(690, 40) + QPoint(200, 0), overTheStranger}) {
        SCOPED_TRACE(testing::Message() << outside.x() << "," << outside.y());
        Press(*view, Centre(*view, a->GetRect()));
        // A first move inside the view gets the drag going before it leaves the window.
        Move(*view, QPoint(20, 20));
        Move(*view, outside);
        Release(*view, outside);
        EXPECT_EQ(view->GetEditing().m_action, Action::Idle);
        EXPECT_EQ(a->GetRect(), (CRect{100, 100, 160, 130}));
        EXPECT_EQ(Steps(), 0);
        EXPECT_EQ(doc.GetLinkSource(), nullptr);
    }
}

// A plain drag over a place in another window of the travel is no join: only the Ctrl of
// a join, still held as the button goes up there, joins.
TEST_F(MapGestureTest, AJoinIntoAnotherWindowNeedsCtrlThereAsWhereItBegan) {
    auto [first, second] = SideBySide();
    const QPoint there = first->viewport()->mapFromGlobal(second->viewport()->mapToGlobal(Centre(*second, b->GetRect())));
    // What the other window's last click took does not matter, even when it is where the join begins.
    Click(*second, Centre(*second, a->GetRect()));
    // Ctrl must be down both when the join starts and when the button goes up. The second case
    // presses the key but sends the move and release without the modifier, and no way may result.
    const struct {
        const char* name;
        bool ctrlWhereItBegan;
        bool ctrlWhereItEnds;
        bool joins;
    } cases[] = {
        {"plain drag", false, false, false},
        {"Ctrl let go before the release", true, false, false},
        {"join", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted anew for each case, so a way made by one case does not disturb the next.
        const std::size_t ways = sheet->GetWays().size();
        Press(*first, QPoint(130, 115));
        Move(*first, QPoint(140, 115));
        if (c.ctrlWhereItBegan) QTest::keyPress(first.get(), Qt::Key_Control);
        const Qt::KeyboardModifiers modifiers = c.ctrlWhereItEnds ? Qt::ControlModifier : Qt::NoModifier;
        Move(*first, there, modifiers);
        Release(*first, there, modifiers);
        if (c.ctrlWhereItBegan) QTest::keyRelease(first.get(), Qt::Key_Control);
        EXPECT_EQ(sheet->GetWays().size(), ways + (c.joins ? 1 : 0));
        EXPECT_EQ(a->GetRect(), (CRect{100, 100, 160, 130})) << "nothing moves into another window";
        EXPECT_EQ(first->GetEditing().m_action, Action::Idle);
        EXPECT_EQ(doc.GetLinkSource(), nullptr);
    }
    // The join is the last case, so its way is the last in the list.
    EXPECT_EQ(sheet->GetWays().back()->GetBegin(), a);
    EXPECT_EQ(sheet->GetWays().back()->GetEnd(), b);
}

// Delete forgets the hit state, Undo brings the place back: the very same pixel finds it
// afresh.
TEST_F(MapGestureTest, AfterDeleteAndUndoAClickOnTheSamePixelSelectsAndADragMoves) {
    auto view = View();
    const QPoint spot = Centre(*view, a->GetRect());
    Click(*view, spot);
    answer = MsgResult::Yes;
    view->ExecuteCommand(kCmdDeleteObjects);
    ASSERT_EQ(sheet->GetPlaces()[0], nullptr);
    doc.Undo();
    ASSERT_EQ(sheet->GetPlaces()[0], a);
    // Nothing has moved the mouse off this pixel, so a hit list kept from before the Delete would
    // be used again here.
    Click(*view, spot);
    EXPECT_EQ(view->m_selection, std::vector<const CMapObject*>{a});
    // The object that came back must be fully usable: the shift of (30,10) takes its box from
    // (100,100) to (130,110).
    Drag(*view, spot, spot + QPoint(30, 10));
    EXPECT_EQ(a->GetRect(), (CRect{130, 110, 190, 140}));
}

}  // namespace
