/*
 * Sends mouse, key and menu input to map views and checks the selection, the document, the dialogs
 * and the cursor that result. The fixture owns the document, the current sheet, the scripted
 * prompts and the message box answers; a test loads objects, takes references to them and opens
 * one or more views on the shared document. Box coordinates are sheet points while presses are
 * viewport pixels, so the two differ by the scroll position once a view is scrolled. A new view
 * does not reset the document, which is why the loops that move or resize something undo it before
 * the next pass.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest/QTest>

#include "framework/message_box.h"
#include "framework/rect_tracker.h"
#include "model/map_drawing.h"
#include "tests/support/saved_point.h"
#include "res/resource_ids.h"
#include "tests/model/scripted_prompts.h"
#include "ui/map/itinerix_view.h"
#include "map_edit_fixture.h"
#include "map_test_support.h"

namespace {

using model_test::CScriptedPrompts;
using Dialog = CScriptedPrompts::Dialog;
using ui_test::MapEditTest;
using ui_test::ChooseFromContextMenu;
using ui_test::LabelBox;
using ui_test::MenuSeen;
using ui_test::PictureText;
using ui_test::PlaceText;
using ui_test::WayText;
using ui_test::Click;
using ui_test::DoubleClick;
using ui_test::Drag;
using ui_test::Move;
using ui_test::Press;
using ui_test::Release;

// The spot (120,115) lies inside the place's box, the way's label and the picture alike, so
// repeated presses have three objects to go through. Six presses go round twice, which also shows
// the wrap from the last object back to the first. Both modes must give the same order.
TEST_F(MapEditTest, PressesAtTheSamePixelCycleThroughStackedObjectsByStackingThenKind) {
    Load(PlaceText(1, {100, 100, 160, 130}, 2, "A") + PlaceText(2, {500, 500, 560, 530}, 0, "B") +
         WayText(1, 1, 2, 0, {110, 105, 170, 135}) + PictureText({90, 95, 150, 140}, Qt::red));
    const CPlace& place = PlaceAt(0);
    const CWay& way = WayAt(0);
    const CPicture& picture = PictureAt(0);
    for (const bool editMode : {true, false}) {
        SCOPED_TRACE(editMode);
        doc.SetEditMode(editMode);
        auto view = View();
        const QPoint spot(120, 115);
        const std::vector<const CMapObject*> expected = {&place, &way, &picture, &place, &way, &picture};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            Click(*view, spot);
            ASSERT_EQ(view->m_selection.size(), 1u);
            EXPECT_EQ(view->m_selection[0], expected[i]) << "press " << i;
        }
        // One pixel away the list is new: places first.
        Click(*view, spot + QPoint(1, 0));
        EXPECT_EQ(view->m_selection, std::vector<const CMapObject*>{&place});
        Click(*view, spot + QPoint(1, 0));
        EXPECT_EQ(view->m_selection, std::vector<const CMapObject*>{&way});
        // Each click is a press and a release on one pixel, so in edit mode it passes through the
        // code that could start a move. It must not leave a change behind.
        EXPECT_FALSE(doc.IsModified()) << "clicks move nothing";
    }
}

TEST_F(MapEditTest, CtrlClickAddsToTheSelectionAndAPlainClickReplacesIt) {
    Load(PlaceText(1, {10, 10, 70, 40}, 0, "A") + PlaceText(2, {110, 10, 170, 40}, 0, "B") +
         PlaceText(3, {210, 10, 270, 40}, 0, "C"));
    const CPlace& a = PlaceAt(0);
    const CPlace& b = PlaceAt(1);
    const CPlace& c = PlaceAt(2);
    auto view = View();
    // The fourth Ctrl click hits B a second time. B is neither added twice nor taken out, so the
    // selection stays at three entries in the order of the first clicks.
    for (const CPlace* place : {&a, &b, &c, &b}) Click(*view, Centre(*view, place->GetRect()), Qt::ControlModifier);
    EXPECT_EQ(view->m_selection, (std::vector<const CMapObject*>{&a, &b, &c}));
    // B is already selected here, and a plain click still reduces the selection to B alone.
    Click(*view, Centre(*view, b.GetRect()));
    EXPECT_EQ(view->m_selection, std::vector<const CMapObject*>{&b});
}

// The band covers 290 to 500 across and 140 to 300 down, which holds A, B and the picture but not
// C. The way is left out although both places it joins are selected.
TEST_F(MapEditTest, ABandFromAnyCornerSelectsPicturesThenPlacesButNeverWays) {
    const CRect aBox{300, 200, 360, 230}, bBox{420, 260, 480, 290};
    Load(PlaceText(1, aBox, 0, "A") + PlaceText(2, bBox, 0, "B") + PlaceText(3, {800, 700, 860, 730}, 0, "C") +
         WayText(1, 1, 2, 0, LabelBox(aBox, bBox)) + PictureText({380, 150, 400, 170}, Qt::blue));
    const CPlace& a = PlaceAt(0);
    const CPlace& b = PlaceAt(1);
    const CPicture& picture = PictureAt(0);
    // The cases start the band from the bottom right, the top left and the bottom left corner.
    // Subtracting the scroll gives the viewport pixel: with scroll (200,100) the sheet point
    // (290,140) is pressed at (90,40).
    const struct {
        QPoint scroll;
        QPoint from;  // sheet points
        QPoint to;
    } cases[] = {
        {{0, 0}, {500, 300}, {290, 140}},
        {{200, 100}, {290, 140}, {500, 300}},
        {{200, 100}, {290, 300}, {500, 140}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scroll.x() << "," << c.from.x());
        auto view = View(QSize(400, 300));
        view->ScrollToPosition(c.scroll);
        ASSERT_EQ(view->GetScrollPosition(), c.scroll);
        Click(*view, Centre(*view, a.GetRect()));  // something selected that the band drops
        // Ctrl at the press does not make the band add to the selection. The comparison below is
        // ordered, so an A kept from the click would stand before the picture and fail it.
        Press(*view, c.from - c.scroll, Qt::ControlModifier);
        Move(*view, (c.from + c.to) / 2 - c.scroll);
        Release(*view, c.to - c.scroll);
        EXPECT_EQ(view->m_selection, (std::vector<const CMapObject*>{&picture, &a, &b}));
        EXPECT_FALSE(doc.IsModified());
    }
}

// The drag shifts A by (30,10). A label's top left corner goes to the midpoint between the centres
// of its two places: A's centre is now (160,125) and B's is (430,115), so the label of the first
// way lies at (295,120) and keeps its size of 60 by 30. The second way ends at A instead of
// beginning there and must follow just the same.
TEST_F(MapEditTest, DraggingAPlaceMovesItAndItsWayLabelsInEveryViewAndMarksTheDocument) {
    Load(PlaceText(1, {100, 100, 160, 130}, 0, "A") + PlaceText(2, {400, 100, 460, 130}, 0, "B") +
         PlaceText(3, {100, 400, 160, 430}, 0, "C") + WayText(1, 1, 2) + WayText(2, 3, 1));
    const CPlace& a = PlaceAt(0);
    const CWay& ab = WayAt(0);
    const CWay& ca = WayAt(1);
    auto view = View();
    auto other = View();
    Drag(*view, QPoint(120, 110), QPoint(150, 120));
    EXPECT_EQ(a.GetRect(), (CRect{130, 110, 190, 140}));
    EXPECT_EQ(ab.GetRect(), (CRect{Midpoint(160, 430), Midpoint(125, 115), Midpoint(160, 430) + 60, Midpoint(125, 115) + 30}));
    EXPECT_EQ(ca.GetRect(), (CRect{Midpoint(130, 160), Midpoint(415, 125), Midpoint(130, 160) + 60, Midpoint(415, 125) + 30}));
    EXPECT_TRUE(doc.IsModified());
    // The link source belongs to the document, not to a view, so one left behind by a finished
    // drag would be seen by the other windows too.
    EXPECT_EQ(doc.GetLinkSource(), nullptr);
    // The other window paints the place where it now is: its old spot is white again.
    const QImage image = ui_test::Render(*other);
    // The two probes lie on the left edge of A's box, x 100 before the move and x 130 after it.
    EXPECT_EQ(image.pixelColor(100, 115), QColor(Qt::white));
    EXPECT_NE(image.pixelColor(130, 125), QColor(Qt::white));

    // Saving clears the modified flag that the first drag set, so the last check speaks for the
    // second drag alone.
    test_support::SaveToScratch(doc);
    Drag(*view, QPoint(150, 120), QPoint(150, 120));
    EXPECT_EQ(a.GetRect(), (CRect{130, 110, 190, 140}));
    EXPECT_FALSE(doc.IsModified()) << "a drag back to its start changes nothing";
}

// Ctrl turns a move into a join and back while the button stays down. The displacement is counted
// from the press, not from the last change of action: the release lies (25,12) from the start, so
// the left edge goes from 300 to 325 and the top from 200 to 212, the part travelled with Ctrl
// down included.
TEST_F(MapEditTest, CtrlPressedAndReleasedMidDragStillMovesByTheWholeDisplacement) {
    Load(PlaceText(1, {300, 200, 360, 230}, 0, "A"));
    const CPlace& a = PlaceAt(0);
    for (const QPoint scroll : {QPoint(0, 0), QPoint(200, 100)}) {
        SCOPED_TRACE(scroll.x());
        // The first pass has moved A, and the expected boxes count from where it was loaded.
        UndoAll();
        auto view = View(QSize(400, 300));
        view->ScrollToPosition(scroll);
        const QPoint start = Centre(*view, a.GetRect());
        Press(*view, start);
        Move(*view, start + QPoint(10, 5));
        // The key alone switches the action, before any further mouse move arrives.
        QTest::keyPress(view.get(), Qt::Key_Control);
        EXPECT_EQ(view->GetEditing().m_action, CMapEditing::Action::Joining);
        Move(*view, start + QPoint(20, 10), Qt::ControlModifier);
        QTest::keyRelease(view.get(), Qt::Key_Control);
        // The drag rectangle is kept in viewport pixels, hence the scroll taken off below: with
        // scroll (200,100) the left edge stands at 300 + 20 - 200 = 120.
        EXPECT_EQ(view->GetEditing().m_action, CMapEditing::Action::Moving);
        // The outline stands where the object would go.
        EXPECT_EQ(view->GetEditing().m_dragRect, PixelBox(a.GetRect()).translated(QPoint(20, 10) - scroll));
        Move(*view, start + QPoint(25, 12));
        Release(*view, start + QPoint(25, 12));
        EXPECT_EQ(a.GetRect(), (CRect{325, 212, 385, 242}));
        // Ctrl was let go before the button, so the release counts as a move and creates no way.
        EXPECT_TRUE(sheet->GetWays().empty());
    }
}

// The press comes without Ctrl and the key goes down once the drag has begun. The first join ends
// at (300,300), where no place lies, and must leave no way, message or dialog; the second ends at
// (420,115), inside B.
TEST_F(MapEditTest, CtrlDragJoinsTwoPlacesAndEndsQuietlyOverEmptySpace) {
    Load(PlaceText(1, {100, 100, 160, 130}, 0, "A") + PlaceText(2, {400, 100, 460, 130}, 0, "B"));
    const CPlace& a = PlaceAt(0);
    const CPlace& b = PlaceAt(1);
    auto view = View();
    Press(*view, QPoint(130, 115));
    Move(*view, QPoint(140, 115));
    QTest::keyPress(view.get(), Qt::Key_Control);
    Move(*view, QPoint(300, 300), Qt::ControlModifier);
    Release(*view, QPoint(300, 300), Qt::ControlModifier);
    EXPECT_TRUE(sheet->GetWays().empty());
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(prompts.dialogs.empty());
    EXPECT_EQ(a.GetRect(), (CRect{100, 100, 160, 130})) << "a join does not move";

    ui_test::CtrlDrag(*view, QPoint(130, 115), QPoint(140, 115), QPoint(420, 115));
    ASSERT_EQ(sheet->GetWays().size(), 1u);
    EXPECT_EQ(sheet->GetWays()[0]->GetBegin(), &a);
    EXPECT_EQ(sheet->GetWays()[0]->GetEnd(), &b);
    // The dialog for the new way is the only one so far, which also confirms that the drag over
    // empty space asked nothing.
    EXPECT_EQ(prompts.dialogs, std::vector<Dialog>{Dialog::Way});
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(a.GetRect(), (CRect{100, 100, 160, 130}));
}

// While a button is down the window that took the press keeps getting the mouse events. They
// therefore all go to the first view, with the point over the second one expressed in the first
// view's coordinates, and the view has to find the other window by itself.
TEST_F(MapEditTest, AJoinDraggedIntoAnotherWindowOfTheDocumentEndsThere) {
    Load(PlaceText(1, {100, 100, 160, 130}, 0, "A") + PlaceText(2, {400, 100, 460, 130}, 0, "B"));
    const CPlace& a = PlaceAt(0);
    const CPlace& b = PlaceAt(1);
    auto [first, second] = SideBySide();
    const QPoint target = second->viewport()->mapToGlobal(Centre(*second, b.GetRect()));

    Press(*first, QPoint(130, 115));
    Move(*first, QPoint(140, 115));
    QTest::keyPress(first.get(), Qt::Key_Control);
    const QPoint there = first->viewport()->mapFromGlobal(target);
    Move(*first, there, Qt::ControlModifier);
    Release(*first, there, Qt::ControlModifier);
    ASSERT_EQ(sheet->GetWays().size(), 1u);
    EXPECT_EQ(sheet->GetWays()[0]->GetBegin(), &a);
    EXPECT_EQ(sheet->GetWays()[0]->GetEnd(), &b);
    // The join ended over the second window, yet the document's link source and the first view's
    // action must both be cleared.
    EXPECT_EQ(doc.GetLinkSource(), nullptr);
    EXPECT_EQ(first->GetEditing().m_action, CMapEditing::Action::Idle);
    EXPECT_EQ(a.GetRect(), (CRect{100, 100, 160, 130}));
}

TEST_F(MapEditTest, InViewModeAPressSelectsButNeitherMovesNorChangesTheCursor) {
    Load(PlaceText(1, {100, 100, 160, 130}, 0, "A"));
    const CPlace& a = PlaceAt(0);
    doc.SetEditMode(false);
    auto view = View();
    // This shape stands for no state of the view, so any cursor the view set during the drag would
    // show.
    view->viewport()->setCursor(Qt::CrossCursor);
    Drag(*view, QPoint(120, 110), QPoint(200, 200));
    EXPECT_EQ(view->m_selection, std::vector<const CMapObject*>{&a});
    EXPECT_EQ(a.GetRect(), (CRect{100, 100, 160, 130}));
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(doc.GetLinkSource(), nullptr);

    // The same view takes up the new mode without being rebuilt: the cursor follows what lies
    // under the mouse, a place first and then empty space.
    doc.SetEditMode(true);
    Move(*view, QPoint(120, 110));
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::SizeAllCursor);
    Move(*view, QPoint(300, 300));
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MapEditTest, DoubleClickOpensTheObjectsDialogInBothModesAndNothingOnEmptySpace) {
    const CRect aBox{100, 100, 160, 130}, bBox{400, 100, 460, 130};
    Load(PlaceText(1, aBox, 0, "A") + PlaceText(2, bBox, 0, "B") + WayText(1, 1, 2, 0, LabelBox(aBox, bBox)));
    const CWay& way = WayAt(0);
    // One answer for the dialog of each mode. Both refuse, so the document must stay unmodified.
    prompts.answers = {false, false};
    for (const bool editMode : {true, false}) {
        doc.SetEditMode(editMode);
        auto view = View();
        DoubleClick(*view, Centre(*view, way.GetRect()));
        EXPECT_EQ(view->m_selection, std::vector<const CMapObject*>{&way});
        DoubleClick(*view, QPoint(700, 700));
    }
    // Two entries after four double clicks: the ones at (700,700) opened nothing.
    EXPECT_EQ(prompts.dialogs, (std::vector<Dialog>{Dialog::Way, Dialog::Way}));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(MapEditTest, RightClickClearsTheSelectionAndInEditModeOffersInsertion) {
    Load(PlaceText(1, {100, 100, 160, 130}, 0, "A"));
    const CPlace& a = PlaceAt(0);
    doc.SetEditMode(false);
    auto view = View(QSize(400, 300));
    view->show();
    Click(*view, QPoint(120, 110));
    MenuSeen seen;
    // The helper is set up before the click because an open menu holds up the call that opened it,
    // and nothing after the click could then close it.
    ChooseFromContextMenu(seen, -1, 2);  // closes a menu that should not be there
    QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(120, 110));
    // Runs the event loop for a while, so that a menu opening late would still be recorded in
    // seen.
    QTest::qWait(100);
    EXPECT_TRUE(view->m_selection.empty());
    EXPECT_FALSE(seen.shown);

    doc.SetEditMode(true);
    view->ScrollToPosition(QPoint(200, 100));
    Click(*view, Centre(*view, a.GetRect()));
    prompts.onPlace = [](CPlace& place) { place.SetName("New"); };
    // Index 0 picks the first entry, the one that inserts a place; the name comes from the onPlace
    // callback, which stands in for the user filling in the dialog.
    ChooseFromContextMenu(seen, 0);
    QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(100, 50));
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.texts, (QStringList{"Вставить Точку", "Вставить Картинку", "Вставить из буфера"}));
    EXPECT_EQ(prompts.dialogs, std::vector<Dialog>{Dialog::Place});
    ASSERT_EQ(sheet->GetPlaces().size(), 2u);
    EXPECT_EQ(view->m_selection, std::vector<const CMapObject*>{sheet->GetPlaces()[1]}) << "only what was inserted";
    // The press at (100,50) with scroll (200,100) is the sheet point (300,150). It becomes the top
    // left corner of the new box, not its centre.
    EXPECT_EQ(sheet->GetPlaces()[1]->GetRect(), (CRect{300, 150, 360, 180})) << "at the sheet point under the click";
    EXPECT_EQ(sheet->GetPlaces()[1]->GetName(), "New");
}

// A corner handle moves two sides, an edge handle one.
TEST_F(MapEditTest, HandlesResizeFromTheirEdgesAndNeverTurnTheRectangleInsideOut) {
    using H = CRectTracker::Hit;
    const CRect start{100, 100, 200, 150};
    // An edge handle ignores the other direction: the top one dragged by (50,-7) changes the top
    // from 100 to 93 and leaves the sides alone. The last two cases drag past the opposite side
    // and stop 8 short of it: the top left corner ends at (200 - 8, 150 - 8) = (192,142), and the
    // right side at 100 + 8 = 108.
    const struct {
        H handle;
        QPoint by;
        CRect expected;
    } cases[] = {
        {H::kHitTopLeft, {-10, -20}, {90, 80, 200, 150}},
        {H::kHitTopRight, {15, 5}, {100, 105, 215, 150}},
        {H::kHitBottomRight, {20, 30}, {100, 100, 220, 180}},
        {H::kHitBottomLeft, {5, -10}, {105, 100, 200, 140}},
        {H::kHitTop, {50, -7}, {100, 93, 200, 150}},
        {H::kHitRight, {-30, 40}, {100, 100, 170, 150}},
        {H::kHitBottom, {0, 12}, {100, 100, 200, 162}},
        {H::kHitLeft, {8, 0}, {108, 100, 200, 150}},
        // No smaller than the handles need to stand apart.
        {H::kHitTopLeft, {300, 300}, {192, 142, 200, 150}},
        {H::kHitRight, {-400, 0}, {100, 100, 108, 150}},
    };
    Load(PlaceText(1, start, 0, "A") + PlaceText(2, {500, 500, 560, 530}, 0, "B") + WayText(1, 1, 2));
    const CPlace& a = PlaceAt(0);
    const CPlace& b = PlaceAt(1);
    const CWay& way = WayAt(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.handle << " by " << c.by.x() << "," << c.by.y());
        UndoAll();
        auto view = View();
        // The handles belong to the selected object, so A must be selected before its grip can be
        // pressed.
        Click(*view, Centre(*view, a.GetRect()));
        // The grip is taken from a tracker built on the same pixel box as the object. The view is
        // not scrolled, so sheet and viewport coordinates agree.
        const QPoint grip = CRectTracker(PixelBox(start)).HandleRect(c.handle).center();
        Press(*view, grip);
        Move(*view, grip + c.by);
        Release(*view, grip + c.by);
        EXPECT_EQ(a.GetRect(), c.expected);
        EXPECT_EQ(way.GetRect(), LabelBox(c.expected, b.GetRect())) << "the way's label follows the resized place";
        EXPECT_TRUE(doc.IsModified());
    }
}

// The three commands run with nothing selected, with A selected and the answer No, and with A
// still selected in view mode and the answer Yes. Each one must ask.
TEST_F(MapEditTest, DeleteAsksInBothModesEvenWithNothingSelected) {
    Load(PlaceText(1, {100, 100, 160, 130}, 0, "A") + PlaceText(2, {400, 100, 460, 130}, 0, "B") + WayText(1, 1, 2));
    const CPlace& a = PlaceAt(0);
    auto view = View();
    answer = MsgResult::No;
    view->ExecuteCommand(kCmdDeleteObjects);
    Click(*view, Centre(*view, a.GetRect()));
    view->ExecuteCommand(kCmdDeleteObjects);
    EXPECT_EQ(sheet->GetPlaces()[0], &a);
    answer = MsgResult::Yes;
    doc.SetEditMode(false);
    view->ExecuteCommand(kCmdDeleteObjects);
    EXPECT_EQ(messageBoxes.Texts(), (std::vector<QString>(3, "Вы уверены что хотите удалить объекты?")));
    // Deleting leaves an empty slot instead of closing the gap, so the objects behind it keep
    // their indexes. Code that walks these lists has to expect null entries.
    EXPECT_EQ(sheet->GetPlaces()[0], nullptr);
    // Nobody selected the way; it goes because one of its places does.
    EXPECT_EQ(sheet->GetWays()[0], nullptr);
    EXPECT_TRUE(view->m_selection.empty());
    EXPECT_TRUE(doc.IsModified());
    // The hit list forgot the place: a press at the same pixel takes nothing.
    Click(*view, Centre(*view, CRect{100, 100, 160, 130}));
    EXPECT_TRUE(view->m_selection.empty());
}

TEST_F(MapEditTest, DeleteSheetAsksFirst) {
    Load();
    // With a second sheet the view has something to change to once the first is deleted.
    doc.AppendSheet(std::make_unique<CMapSheet>(&doc, 0, 2));
    auto view = View();
    answer = MsgResult::No;
    view->ExecuteCommand(kCmdDeleteSheet);
    EXPECT_EQ(doc.GetSheets().size(), 2u);
    answer = MsgResult::Yes;
    view->ExecuteCommand(kCmdDeleteSheet);
    EXPECT_EQ(doc.GetSheets().size(), 1u);
    EXPECT_EQ(messageBoxes.Texts(), (std::vector<QString>(2, "Удалить карту. Вы уверены?")));
    // The pointer is compared, not followed, since that sheet has left the document.
    EXPECT_NE(view->GetSheet(), sheet);
}

}  // namespace
