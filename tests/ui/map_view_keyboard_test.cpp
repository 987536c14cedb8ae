// The map view's keys and the gestures' edges: the arrows move the selection as one step
// a run, Ctrl+A selects the sheet, the context menu on an object opens or deletes it, and
// a drag or a band held at the window's edge scrolls it.
#include <gtest/gtest.h>

#include <functional>

#include <QtTest/QTest>

#include "map_edit_fixture.h"
#include "model/sheet_reach.h"
#include "ui/map/auto_scroll.h"

namespace {

using namespace ui_test;
using Action = CMapEditing::Action;

// Each test starts in a shown, focused 700 by 500 view with A and the picture selected and B left
// out, so a move carries just one end of the way.
class MapKeysTest : public MapPairTest {
protected:
    // The way's label at its middle, and a picture; A and the picture selected.
    void SetUp() override {
        // Goes straight to MapEditTest, because LoadPair below loads this fixture's own label box
        // and picture.
        MapEditTest::SetUp();
        LoadPair(LabelBox(kA, kB), PictureText({200, 300, 260, 330}, Qt::red));
        // Looked up after LoadPair, since the picture belongs to the loaded document; the fixture
        // keeps a plain pointer and doesn't own it.
        picture = &PictureAt(0);
        view = View(QSize(700, 500));
        view->show();
        view->setFocus();
        view->m_selection = {a, picture};
    }
    // The history's index falls again on an undo, so this is the number of steps in effect, not of
    // all steps ever made.
    int Steps() const { return doc.GetHistory().index(); }
    // The sheet grown to 3000 by 2000, as one step.
    void GrowSheet() { doc.SetObjectRect(sheet, {0, 0, 3000, 2000}); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(view.get(), key, modifiers); }

    const CPicture* picture = nullptr;
    std::unique_ptr<CItinerixView> view;
};

TEST_F(MapKeysTest, ArrowsMoveTheSelectionByOneUnitOrTenWithShiftItsWaysFollowing) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int dx, dy;
    } cases[] = {
        {Qt::Key_Left, Qt::NoModifier, -1, 0},  {Qt::Key_Right, Qt::NoModifier, 1, 0},
        {Qt::Key_Up, Qt::NoModifier, 0, -1},    {Qt::Key_Down, Qt::NoModifier, 0, 1},
        {Qt::Key_Left, Qt::ShiftModifier, -10, 0}, {Qt::Key_Right, Qt::ShiftModifier, 10, 0},
        {Qt::Key_Up, Qt::ShiftModifier, 0, -10},   {Qt::Key_Down, Qt::ShiftModifier, 0, 10},
        {Qt::Key_Right, Qt::KeypadModifier, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.modifiers);
        // Copied before the key press, as the rectangles themselves change with the move.
        const CRect aWas = a->GetRect(), pictureWas = picture->GetRect(), bWas = b->GetRect(), wayWas = way->GetRect();
        Key(c.key, c.modifiers);
        EXPECT_EQ(a->GetRect(), Shifted(aWas, c.dx, c.dy));
        EXPECT_EQ(picture->GetRect(), Shifted(pictureWas, c.dx, c.dy));
        EXPECT_EQ(b->GetRect(), bWas);
        // Halfway between the places, one end of which moved.
        EXPECT_NEAR(way->GetRect().left, wayWas.left + c.dx / 2.0, 1);
        // A step of 1 shifts the middle by 0.5, which whole coordinates can't hold, so the
        // tolerance of 1 accepts either rounding; a step of 10 shifts it by 5.
        EXPECT_NEAR(way->GetRect().top, wayWas.top + c.dy / 2.0, 1);
        EXPECT_EQ(doc.GetUndoStep(), StepKind::Move);
        doc.Undo();  // each case from the same start
        EXPECT_EQ(a->GetRect(), aWas);
    }
}

TEST_F(MapKeysTest, ARunOfPressesIsOneStepThatUndoTakesBackWhole) {
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Right);
    QTest::keyPress(view.get(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyEvent(QTest::Press, view.get(), Qt::Key_Down, Qt::ShiftModifier);  // held: repeated
    // Three presses right by 1 and two down by 10: left 100 + 3 = 103, top 100 + 20 = 120, with
    // the size of 60 by 30 kept.
    EXPECT_EQ(a->GetRect(), (CRect{103, 120, 163, 150}));
    // Neither the change of direction nor Shift splits the run.
    EXPECT_EQ(Steps(), 1);
    doc.Undo();
    EXPECT_EQ(a->GetRect(), (CRect{100, 100, 160, 130}));
    EXPECT_EQ(picture->GetRect(), (CRect{200, 300, 260, 330}));
    // Another selection is another run.
    Key(Qt::Key_Left);
    // The undo brought the count back to 0, so the press before this line makes step 1 and the one
    // after it, on B alone, step 2.
    view->m_selection = {b};
    Key(Qt::Key_Left);
    EXPECT_EQ(Steps(), 2);
}

TEST_F(MapKeysTest, ArrowsMoveNothingWhereTheyMayNotAndScrollInstead) {
    const struct {
        const char* name;
        std::function<void()> set;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"view mode", [this] { doc.SetEditMode(false); }, Qt::NoModifier},
        {"nothing selected", [this] { view->m_selection.clear(); }, Qt::NoModifier},
        {"with Ctrl", [] {}, Qt::ControlModifier},
        {"during a band", [this] { Press(*view, QPoint(650, 450)); }, Qt::NoModifier},
    };
    GrowSheet();
    // Read after GrowSheet, which is a step of its own.
    const int start = Steps();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Edit mode and selection are restored before c.set() runs, because the earlier cases
        // switch them off or clear them.
        doc.SetEditMode(true);
        view->m_selection = {a, picture};
        c.set();
        Key(Qt::Key_Right, c.modifiers);
        EXPECT_EQ(a->GetRect(), (CRect{100, 100, 160, 130}));
        EXPECT_EQ(Steps(), start);
        // Ends the band of the last case at the point where it began; the other cases have no
        // press to end.
        Release(*view, QPoint(650, 450));
    }
    view->m_selection.clear();
    Key(Qt::Key_Down);
    EXPECT_GT(view->GetScrollPosition().y(), 0) << "the arrows scroll with nothing to move";
}

TEST_F(MapKeysTest, TheSelectionStopsWhereTheUserCouldNoLongerScrollToIt) {
    view->m_selection = {a};
    // From left 100, ten steps of 10 reach 0 and the eleventh has nowhere to go.
    for (int i = 0; i < 11; ++i) Key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(a->GetRect(), (CRect{0, 100, 60, 130}));
    Key(Qt::Key_Left);
    EXPECT_EQ(a->GetRect().left, 0);
    // The presses held back at the edge add no step either.
    EXPECT_EQ(Steps(), 1);
}

TEST_F(MapKeysTest, CtrlASelectsEveryPlaceAndPictureOfTheSheetInBothModes) {
    // A second sheet with a place of its own, which Ctrl+A on the first sheet must leave out.
    doc.InsertPlace(doc.AppendSheet(std::make_unique<CMapSheet>(&doc, 0, 2)), 10, 10);
    ASSERT_EQ(doc.GetSheets().back()->GetPlaces().size(), 1u);
    for (const bool editing : {true, false}) {
        doc.SetEditMode(editing);
        view->m_selection.clear();
        Key(Qt::Key_A, Qt::ControlModifier);
        // The comparison includes the order: the picture comes before the places, and the way
        // between A and B isn't selected.
        EXPECT_EQ(view->m_selection, (std::vector<const CMapObject*>{picture, a, b})) << editing;
    }
}

// The menu on an object: the insert entries first as before, then its own.
TEST_F(MapKeysTest, TheContextMenuOnAnObjectOpensOrDeletesIt) {
    // These take entries 0 to 2; on an object the separator is 3, the properties 4 and the
    // deletion 5, the numbers chosen below.
    const QStringList plain{"Вставить Точку", "Вставить Картинку", "Вставить из буфера"};
    // The choice is set up before the press, since the menu is expected to have been shown by the
    // time mousePress returns.
    const auto rightPress = [this](QPoint at, int choose) {
        MenuSeen seen;
        ChooseFromContextMenu(seen, choose);
        QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, at);
        EXPECT_TRUE(seen.shown);
        return seen.texts;
    };
    EXPECT_EQ(rightPress(QPoint(600, 400), -1), plain);
    EXPECT_EQ(view->m_selection, std::vector<const CMapObject*>());
    const QStringList onObject = rightPress(Centre(*view, b->GetRect()), -1);
    EXPECT_EQ(onObject, (plain + QStringList{"", "Свойства…", "Удалить"}));
    // The right press itself selects the object under it, in place of A and the picture.
    EXPECT_EQ(view->m_selection, std::vector<const CMapObject*>{b});

    prompts.onPlace = [](CPlace& place) { place.SetName("B2"); };
    rightPress(Centre(*view, b->GetRect()), 4);
    EXPECT_EQ(b->GetName(), "B2");

    answer = MsgResult::Yes;
    rightPress(Centre(*view, way->GetRect()), 5);
    // A deleted object leaves a null in its slot, so the others keep their indices: below, B's
    // slot 1 is null while A is still at 0.
    EXPECT_EQ(sheet->GetWays()[0], nullptr) << "a way goes from the menu, not with the Delete key";
    EXPECT_EQ(messageBoxes.asked.size(), 1u);
    rightPress(Centre(*view, b->GetRect()), 5);
    EXPECT_EQ(sheet->GetPlaces()[1], nullptr);
    EXPECT_EQ(sheet->GetPlaces()[0], a);
    answer = MsgResult::No;
    rightPress(Centre(*view, a->GetRect()), 5);
    EXPECT_EQ(sheet->GetPlaces()[0], a);
}

// Scrolling starts within 24 pixels of an edge: in a width of 400, x = 24 and 375 give 0, while 23
// and 376 give one unit. It reaches 9 at the edge, 19 at 30 pixels beyond and 40 far outside. Each
// axis counts by itself, so the corner gives 9 and 9.
TEST(AutoScroll, StepsGrowTowardsAndBeyondTheEdges) {
    const QRect area(0, 0, 400, 300);
    const struct {
        QPoint pointer;
        QPoint step;
    } cases[] = {
        {{200, 150}, {0, 0}},   {{24, 150}, {0, 0}},    {{23, 150}, {-1, 0}},  {{0, 150}, {-9, 0}},
        {{-30, 150}, {-19, 0}}, {{375, 150}, {0, 0}},   {{376, 150}, {1, 0}},  {{399, 299}, {9, 9}},
        {{200, -500}, {0, -40}}, {{200, 900}, {0, 40}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CAutoScroll::Step(area, c.pointer), c.step) << c.pointer.x() << "," << c.pointer.y();
    }
}

// A drag and a band held at the window's edge scroll it while the pointer stays still,
// and what they do takes the scrolled distance in.
TEST_F(MapKeysTest, ADragOrABandHeldAtTheEdgeScrollsTheWindow) {
    GrowSheet();
    doc.InsertPlace(doc.GetSheets().begin(), 1500, 150);
    const CPlace& far = *sheet->GetPlaces().back();
    ASSERT_EQ(far.GetRect(), (CRect{1500, 150, 1560, 180}));
    // Two pixels inside the right edge, within the scrolling margin, and level with A's middle
    // (100 to 130), so the drag runs sideways.
    const QPoint edge(view->viewport()->width() - 2, 115);

    const QPoint grip = Centre(*view, a->GetRect());
    Press(*view, grip);
    // A short move gets the drag under way before the pointer jumps to the edge.
    Move(*view, grip + QPoint(10, 0));
    Move(*view, edge);
    // No mouse event arrives during the wait, so the scrolling can't come from pointer moves.
    QTest::qWait(CAutoScroll::kIntervalMs * 8);
    const int scrolled = view->GetScrollPosition().x();
    EXPECT_GT(scrolled, 0);
    Release(*view, edge);
    // With a grip at x = 130 and an edge at 698, A's left would be 100 + 698 - 130 = 668 plus the
    // scrolled distance.
    EXPECT_EQ(a->GetRect().left, 100 + edge.x() + scrolled - grip.x()) << "moved by the pointer's travel over the sheet";
    const int afterDrop = view->GetScrollPosition().x();
    QTest::qWait(CAutoScroll::kIntervalMs * 3);
    EXPECT_EQ(view->GetScrollPosition().x(), afterDrop) << "the release stops it";

    view->m_selection.clear();
    const QPoint start(view->viewport()->width() - 100, 400);  // on nothing
    Press(*view, start);
    const QPoint beyond = edge + QPoint(150, 50);  // the fastest scrolling
    Move(*view, beyond);
    // Waits until the far place's centre comes into the window; the limit of 200 rounds lets the
    // test fail instead of hanging.
    for (int i = 0; i < 200 && !view->viewport()->rect().contains(Centre(*view, far.GetRect())); ++i) {
        QTest::qWait(CAutoScroll::kIntervalMs);
    }
    Release(*view, beyond);
    // The band ends at y = 165 and the place spans 150 to 180, so being partly covered is enough
    // to be selected.
    EXPECT_NE(std::find(view->m_selection.begin(), view->m_selection.end(), &far), view->m_selection.end());

    // Escape ends a held drag and its scrolling.
    Press(*view, Centre(*view, far.GetRect()));
    // Now the left edge, as the window has been scrolled right and has room to go back.
    Move(*view, QPoint(2, 115));
    QTest::qWait(CAutoScroll::kIntervalMs * 2);
    Key(Qt::Key_Escape);
    const QPoint stopped = view->GetScrollPosition();
    QTest::qWait(CAutoScroll::kIntervalMs * 3);
    EXPECT_EQ(view->GetScrollPosition(), stopped);
    // The button is still down after Escape; letting it go must not drop the place at the pointer.
    Release(*view, QPoint(2, 115));
    EXPECT_EQ(far.GetRect(), (CRect{1500, 150, 1560, 180}));
}

}  // namespace
