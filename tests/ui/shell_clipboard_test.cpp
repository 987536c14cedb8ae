/*
 * Copies, cuts and pastes places between two open travels with the keyboard, and checks the boxes
 * that result, the Edit menu and the toolbar. The fixture opens both travels in edit mode and
 * keeps their frames in opening order, so a test activates a window by index, sets its view's
 * selection and presses keys. The system clipboard is shared with other tests, so it is cleared
 * before and after each one.
 */
#include <QClipboard>
#include <QToolBar>
#include <QtTest/QTest>

#include "shell_test_support.h"
#include "ui/map/itinerix_view.h"

namespace shell_test {
namespace {

// Keys go to the active window as the user presses them, shortcuts and all.
void Press(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(&widget, key, modifiers);
    Settle();
}

class ShellClipboardTest : public ShellTest {
protected:
    // Two travels in edit mode, each in its window: the first, opened, holds places A and
    // B; the second is new.
    void SetUp() override {
        ShellTest::SetUp();
        // Contents left by an earlier test could enable Paste before anything is copied.
        QGuiApplication::clipboard()->clear();
        StartEmpty();
        Main().show();
        Main().activateWindow();
        // Shortcuts work only in the active window, so keys sent earlier could be lost.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
        using namespace travel_text;
        first = OpenTravel(Map({.id = 1}, Place({.id = 1, .rect = {100, 100, 160, 130}, .name = "A"}) +
                                              Place({.id = 2, .rect = {300, 100, 360, 130}, .name = "B"})));
        ASSERT_NE(first, nullptr);
        EditInActiveWindow();
        second = app->OnFileNew();
        EditInActiveWindow();
    }
    // Acts on whichever window is active, so it must follow the opening of a travel directly; that
    // order gives the first travel index 0 and the second 1.
    void EditInActiveWindow() {
        Main().ExecuteCommand(kCmdEditMode);
        frames.push_back(ActiveFrame());
        Settle();
    }
    void TearDown() override {
        QGuiApplication::clipboard()->clear();
        ShellTest::TearDown();
    }

    CItinerixView& Activate(int index) {
        Main().GetMdiArea()->setActiveSubWindow(frames[index]);
        Settle();
        auto* view = dynamic_cast<CItinerixView*>(frames[index]->GetActiveView());
        view->setFocus();
        return *view;
    }
    // The text must match whole, with its mnemonic and shortcut. A missing item fails the test
    // instead of passing for a disabled one.
    bool Enabled(const QString& text) {
        for (QAction* action : OpenMenu("&Edit")->actions()) {
            if (action->text() == text) return action->isEnabled();
        }
        ADD_FAILURE() << "no item " << text.toStdString();
        return false;
    }

    CItinerixDoc* first = nullptr;
    CItinerixDoc* second = nullptr;
    std::vector<CChildFrame*> frames;
};

TEST_F(ShellClipboardTest, KeysCopyFromOneTravelAndPasteIntoAnother) {
    CItinerixView& from = Activate(0);
    from.m_selection = {first->GetSheets().front()->GetPlaces()[0]};
    EXPECT_FALSE(Enabled("&Paste\tCtrl+V"));
    EXPECT_TRUE(Enabled("&Copy\tCtrl+C"));
    EXPECT_TRUE(Enabled("Cu&t\tCtrl+X"));
    Press(from, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(Enabled("&Paste\tCtrl+V"));
    // The toolbar's paste button follows the clipboard.
    const QList<QAction*> buttons = Main().GetToolBar()->actions();
    // The button is found by position, so one inserted before it shifts this index.
    EXPECT_TRUE(buttons[6]->isEnabled());

    CItinerixView& into = Activate(1);
    Press(into, Qt::Key_V, Qt::ControlModifier);
    Press(into, Qt::Key_Insert, Qt::ShiftModifier);
    const CMapSheet& pasted = *second->GetSheets().front();
    ASSERT_EQ(pasted.GetPlaces().size(), 2u);
    EXPECT_EQ(pasted.GetPlaces()[0]->GetRect(), (CRect{100, 100, 160, 130}));
    // The first paste already holds the copied box, so the second is moved by 10 both ways: 100,
    // 100 becomes 110, 110.
    EXPECT_EQ(pasted.GetPlaces()[1]->GetRect(), (CRect{110, 110, 170, 140})) << "beside the first paste";
    EXPECT_EQ(into.m_selection, std::vector<const CMapObject*>{pasted.GetPlaces()[1]});

    // Shift+Delete cuts, without a question.
    Activate(0).m_selection = {first->GetSheets().front()->GetPlaces()[1]};
    Press(Activate(0), Qt::Key_Delete, Qt::ShiftModifier);
    // A cut leaves a null in the place's slot, so the other indexes stay as they were.
    EXPECT_EQ(first->GetSheets().front()->GetPlaces()[1], nullptr);
    EXPECT_TRUE(Boxes().isEmpty());
    CItinerixView& again = Activate(1);
    again.m_selection.clear();
    Press(again, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(pasted.GetPlaces().size(), 3u);
    // Nothing lies on B's box in this travel, so it keeps its coordinates.
    EXPECT_EQ(pasted.GetPlaces()[2]->GetRect(), (CRect{300, 100, 360, 130}));
}

}  // namespace
}  // namespace shell_test
