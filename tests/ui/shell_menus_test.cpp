/*
 * Drives the main window as a user would, by menu items, command ids and keys, and reads back
 * which menus, buttons and panes it shows and in what state. Item finds an entry by its text
 * within one menu obtained from OpenMenu; the ShellTest fixture supplies the application, the main
 * frame and the recorded message boxes. Command states depend on the active child window and its
 * document, so the tests change one of these and then fetch the menu or refresh the bars again
 * before checking. The lock-key test stands apart: it needs only a bare status bar and a state it
 * sets itself.
 */
#include <cerrno>
#include <cstring>

#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest/QTest>

#include "model/route.h"
#include "shell_test_support.h"
#include "ui/map/itinerix_view.h"
#include "ui/shell/lock_indicators.h"

namespace shell_test {
namespace {

// A missing item fails the test that asks for it and gives an action that belongs to no
// menu, so that the test goes on without crashing the whole suite.
QAction* Item(QMenu& menu, const QString& text) {
    // The text is compared whole, with the "&" mnemonic and the shortcut after the tab, and
    // entries of submenus are not searched.
    for (QAction* action : menu.actions()) {
        if (action->text() == text) return action;
    }
    // ADD_FAILURE records the failure without returning, so it can be used in a function that
    // returns a value, where the ASSERT_ macros do not compile.
    ADD_FAILURE() << "no item " << text.toStdString();
    // Created on the first miss and shared by later ones. A new QAction is enabled and unchecked,
    // so a check on it may pass; the failure recorded above is what marks the test as failed.
    static QAction* const missing = new QAction(QStringLiteral("(missing)"));
    return missing;
}

// The titles are compared as whole ordered lists, since &File and &View stand in both sets: three
// titles, then eight while a document window is active, then three again once it closes.
TEST_F(ShellTest, TheMenuBarFollowsWhetherADocumentWindowIsActive) {
    StartEmpty();
    const QStringList frameMenus{"&File", "&View", "&Help"};
    const QStringList documentMenus{"&File",       "&Edit",    "&View",  "&Window",
                                    "Путешествие", "Маршруты", "Листы", "Помощь"};
    EXPECT_EQ(MenuTitles(), frameMenus);
    app->OnFileNew();
    Settle();
    EXPECT_EQ(MenuTitles(), documentMenus);
    ActiveFrame()->close();
    Settle();
    EXPECT_EQ(MenuTitles(), frameMenus);
}

// A new document has no history and nothing selected, so Undo appears without a step name and is
// disabled, as are the clipboard items.
TEST_F(ShellTest, CommandsBuiltLaterArePresentButDisabled) {
    StartEmpty();
    app->OnFileNew();
    Settle();
    QMenu* edit = OpenMenu("&Edit");
    for (const char* text : {"&Undo\tCtrl+Z", "Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V"}) {
        EXPECT_FALSE(Item(*edit, text)->isEnabled()) << text;
    }
    EXPECT_TRUE(Item(*edit, "Редактирование")->isEnabled());
    // In a map window the route's own command is disabled, the others are there.
    QMenu* routes = OpenMenu("Маршруты");
    EXPECT_FALSE(Item(*routes, "Описание текущего")->isEnabled());
    for (const char* text : {"Открыть маршрут", "Новый маршрут", "Удалить текущий"}) {
        EXPECT_TRUE(Item(*routes, text)->isEnabled()) << text;
    }
    QMenu* sheets = OpenMenu("Листы");
    EXPECT_TRUE(Item(*sheets, "Удалить лист")->isEnabled());
    EXPECT_TRUE(Item(*sheets, "Новый лист")->isEnabled());
    // The routes menu has an item with this same text, disabled above; here it is enabled, as a
    // new document has a sheet to describe.
    EXPECT_TRUE(Item(*sheets, "Описание текущего")->isEnabled());
    // The map view's own commands reach it from the main frame.
    for (const int id : {kCmdInsertPlace, kCmdInsertPicture, kCmdDeleteObjects}) {
        EXPECT_TRUE(Main().IsCommandEnabled(id)) << id;
    }
    EXPECT_FALSE(Main().IsCommandEnabled(kCmdNextPane));
}

// Edit mode belongs to a document, not to the main window: the command switches only the active
// document, here the second, and the check mark has to change when another window is activated.
TEST_F(ShellTest, TheEditModeCheckMarkFollowsTheActiveDocument) {
    StartEmpty();
    CItinerixDoc* first = app->OnFileNew();
    CChildFrame* firstFrame = ActiveFrame();
    CItinerixDoc* second = app->OnFileNew();
    CChildFrame* secondFrame = ActiveFrame();
    // Reopens the menu on each call, so that the mark is read for the window active at that
    // moment. A missing menu reads as unchecked, which the calls expecting true would reveal.
    const auto checked = [this] {
        QMenu* edit = OpenMenu("&Edit");
        return edit ? Item(*edit, "Редактирование")->isChecked() : false;
    };
    EXPECT_FALSE(checked());

    Main().ExecuteCommand(kCmdEditMode);
    EXPECT_TRUE(second->IsEditMode());
    EXPECT_FALSE(first->IsEditMode());
    EXPECT_TRUE(checked());

    Main().GetMdiArea()->setActiveSubWindow(firstFrame);
    EXPECT_FALSE(checked());
    Main().GetMdiArea()->setActiveSubWindow(secondFrame);
    EXPECT_TRUE(checked());
    Main().ExecuteCommand(kCmdEditMode);
    EXPECT_FALSE(second->IsEditMode());
    EXPECT_FALSE(checked());
}

// Undo and Redo name the step, follow the history and the edit mode, and the keys reach them;
// undoing back to the opened state clears the modified mark.
TEST_F(ShellTest, UndoAndRedoNameTheStepAndFollowTheHistory) {
    StartEmpty();
    CItinerixDoc* doc = app->OnFileNew();
    Main().ExecuteCommand(kCmdEditMode);
    // The step's name becomes part of the item's text, so the expected text tells which step is
    // next: "&Undo New route" here, plain "&Undo" when there is nothing to take back.
    doc->AppendRoute(std::make_unique<CRoute>(7));
    Settle();
    QMenu* edit = OpenMenu("&Edit");
    EXPECT_TRUE(Item(*edit, "&Undo New route\tCtrl+Z")->isEnabled());
    EXPECT_FALSE(Item(*edit, "&Redo\tCtrl+Y")->isEnabled());
    EXPECT_TRUE(ActiveFrame()->isWindowModified());

    QTest::keyClick(ActiveFrame(), Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(doc->GetRoutes().empty());
    EXPECT_FALSE(ActiveFrame()->isWindowModified());
    edit = OpenMenu("&Edit");
    EXPECT_FALSE(Item(*edit, "&Undo\tCtrl+Z")->isEnabled());
    EXPECT_TRUE(Item(*edit, "&Redo New route\tCtrl+Y")->isEnabled());
    // Redo answers to Ctrl+Shift+Z too, though its menu text shows Ctrl+Y.
    QTest::keyClick(ActiveFrame(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
    EXPECT_EQ(doc->GetRoutes().size(), 1u);

    // View mode takes back what it could have made (a new route), not edit mode's steps.
    doc->SetRouteColor(doc->GetRoutes().front(), 0xff0000);
    // Back to view mode with the colour as the newest step. It blocks Undo although the new route
    // lies beneath it, and the key below must leave the colour as it is.
    Main().ExecuteCommand(kCmdEditMode);
    edit = OpenMenu("&Edit");
    EXPECT_FALSE(Item(*edit, "&Undo\tCtrl+Z")->isEnabled());
    QTest::keyClick(ActiveFrame(), Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(doc->GetRoutes().front()->GetColor(), 0xff0000u);
    // Undoing the colour in edit mode uncovers the new route as the newest step, which view mode
    // may then take back.
    Main().ExecuteCommand(kCmdEditMode);
    doc->Undo();
    Main().ExecuteCommand(kCmdEditMode);
    edit = OpenMenu("&Edit");
    EXPECT_TRUE(Item(*edit, "&Undo New route\tCtrl+Z")->isEnabled());
    QTest::keyClick(ActiveFrame(), Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(doc->GetRoutes().empty());
    edit = OpenMenu("&Edit");
    EXPECT_TRUE(Item(*edit, "&Redo New route\tCtrl+Y")->isEnabled());
    doc->Redo();
    edit = OpenMenu("&Edit");
    EXPECT_FALSE(Item(*edit, "&Redo\tCtrl+Y")->isEnabled()) << "the colour is edit mode's to redo";
}

TEST_F(ShellTest, TheToolbarHasItsTenButtonsWithIcons) {
    StartEmpty();
    // Zero stands for a separator, so the ten entries are eight commands and two separators. The
    // positions are used again at the end of the test.
    const std::vector<int> order{kCmdFileNew, kCmdFileOpen,  kCmdFileSave, 0, kCmdEditCut, kCmdEditCopy,
                                 kCmdEditPaste, 0,            kCmdFilePrint, kCmdAppAbout};
    const QList<QAction*> actions = Main().GetToolBar()->actions();
    // Fatal on a mismatch, because the loop below indexes the actions by positions in the expected
    // order.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(order.size()));
    Main().UpdateCommandBars();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const QAction* action = actions[static_cast<qsizetype>(i)];
        EXPECT_EQ(action->isSeparator(), order[i] == 0) << i;
        if (order[i] == 0) continue;
        EXPECT_FALSE(action->icon().isNull()) << i;
        const bool enabled = order[i] == kCmdFileNew || order[i] == kCmdFileOpen || order[i] == kCmdAppAbout;
        EXPECT_EQ(action->isEnabled(), enabled) << i;  // no document window is active
    }
    app->OnFileNew();
    Main().UpdateCommandBars();
    EXPECT_TRUE(actions[2]->isEnabled());  // Save
    EXPECT_TRUE(actions[8]->isEnabled());  // Print, the map view's
    EXPECT_FALSE(actions[4]->isEnabled()); // Cut, with nothing selected
}

TEST_F(ShellTest, TheToolbarAndStatusBarToggle) {
    StartEmpty();
    // isVisible is true only when the parent window is shown too, so without this the bars would
    // count as invisible from the start.
    Main().show();
    EXPECT_TRUE(Main().GetToolBar()->isVisible());
    Main().ExecuteCommand(kCmdViewToolbar);
    EXPECT_FALSE(Main().GetToolBar()->isVisible());
    EXPECT_TRUE(Main().statusBar()->isVisible());
    Main().ExecuteCommand(kCmdViewStatusBar);
    EXPECT_FALSE(Main().statusBar()->isVisible());
    QMenu* view = OpenMenu("&View");
    EXPECT_FALSE(Item(*view, "&Toolbar")->isChecked());
    EXPECT_FALSE(Item(*view, "&Status Bar")->isChecked());
}

TEST_F(ShellTest, ZoomKeysAndItemsServeTheActiveMapViewWhoseZoomTheStatusBarShows) {
    StartEmpty();
    Main().show();
    // Qt delivers window shortcuts only in the active window, so the zoom keys below need this
    // wait.
    Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    app->OnFileNew();
    Settle();
    auto* first = dynamic_cast<CItinerixView*>(Main().GetActiveView());
    ASSERT_NE(first, nullptr);
    CMDIChildWnd* firstFrame = Main().MDIGetActive();
    // The pane's text is brought up to date by UpdateCommandBars, hence the refresh before each
    // reading.
    const auto pane = [this] {
        Main().UpdateCommandBars();
        return Main().GetZoomPane()->text();
    };
    EXPECT_EQ(pane(), "100%");

    // Each row starts from the zoom the previous one left: 100 to 150, 200, back to 150, reset to
    // 100, and 150 again. Ctrl+= zooms in just as Ctrl++ does.
    const struct {
        Qt::Key key;
        int zoom;
    } keys[] = {{Qt::Key_Plus, 150}, {Qt::Key_Equal, 200}, {Qt::Key_Minus, 150}, {Qt::Key_0, 100}, {Qt::Key_Equal, 150}};
    for (const auto& k : keys) {
        QTest::keyClick(first->viewport(), k.key, Qt::ControlModifier);
        EXPECT_EQ(first->GetZoom(), k.zoom) << QKeySequence(k.key).toString().toStdString();
    }
    EXPECT_EQ(pane(), "150%");

    const QStringList items{"Увеличить\tCtrl++", "Уменьшить\tCtrl+-", "Масштаб 100%\tCtrl+0"};
    QMenu* view = OpenMenu("&View");
    ASSERT_NE(view, nullptr);
    for (const QString& text : items) EXPECT_TRUE(Item(*view, text)->isEnabled()) << text.toStdString();
    // Continues from the 150 left by the keys: in to 200, reset to 100, then out to 75, a value
    // that tells this window from a new one at 100.
    Item(*view, items[0])->trigger();
    EXPECT_EQ(first->GetZoom(), 200);
    Item(*view, items[2])->trigger();
    EXPECT_EQ(first->GetZoom(), 100);
    Item(*view, items[1])->trigger();
    EXPECT_EQ(first->GetZoom(), 75);

    // Another window on the document has a zoom of its own.
    Main().ExecuteCommand(kCmdWindowNew);
    Settle();
    auto* second = dynamic_cast<CItinerixView*>(Main().GetActiveView());
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(pane(), "100%");
    QTest::keyClick(second->viewport(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(second->GetZoom(), 150);
    EXPECT_EQ(first->GetZoom(), 75);
    Main().GetMdiArea()->setActiveSubWindow(firstFrame);
    EXPECT_EQ(pane(), "75%");

    // Over a route window the items are disabled and the pane is blank.
    Main().ExecuteCommand(kCmdNewRoute);
    Settle();
    ASSERT_EQ(dynamic_cast<CItinerixView*>(Main().GetActiveView()), nullptr);
    view = OpenMenu("&View");
    for (const QString& text : items) EXPECT_FALSE(Item(*view, text)->isEnabled()) << text.toStdString();
    EXPECT_EQ(pane(), "");
    EXPECT_EQ(first->GetZoom(), 75);
}

// The indicators read the state through the callback, which captures the local variable by
// reference; changing the variable and calling Refresh therefore plays a key press. An empty
// optional means the state is unknown.
TEST(ShellLockIndicators, ShowTheKeysThatAreOnAndNoPanesWhenUnknown) {
    EnsureApp();
    QStatusBar bar;
    std::optional<LockKeyState> state = LockKeyState{true, false, true};
    CLockIndicators indicators(bar, [&state] { return state; });
    const auto texts = [&indicators] {
        QStringList list;
        for (int i = 0; i < 3; ++i) list << indicators.Pane(i)->text();
        return list;
    };
    EXPECT_EQ(texts(), (QStringList{"CAP", "", "SCRL"}));
    // A key that is off blanks its pane but keeps it in place; only an unknown state hides the
    // panes.
    EXPECT_FALSE(indicators.Pane(1)->isHidden());

    state = LockKeyState{false, true, false};
    indicators.Refresh();
    EXPECT_EQ(texts(), (QStringList{"", "NUM", ""}));

    state.reset();
    indicators.Refresh();
    // isHidden, not isVisible: the bar itself is never shown, so isVisible would be false in any
    // case.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(indicators.Pane(i)->isHidden());
}

// Five files are opened but the list holds four, newest first, so a.trv falls off the end.
TEST_F(ShellTest, TheRecentFileListFillsTheFileMenuAndIsKept) {
    for (const char* name : {"a.trv", "b.trv", "c.trv", "d.trv", "e.trv"}) WriteTravel(FilePath(name), {"Лист"});
    StartEmpty();
    QMenu* file = OpenMenu("&File");
    ASSERT_NE(file, nullptr);
    QAction* placeholder = Item(*file, "Recent File");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->isEnabled());

    for (const char* name : {"a.trv", "b.trv", "c.trv", "d.trv", "e.trv"}) app->OpenDocumentFile(FilePath(name));
    const auto entries = [this](QMenu* menu) {
        QStringList list;
        for (const QAction* action : menu->actions()) {
            // Recent entries are recognised by a digit after the leading "&", as in "&1 "; "E&xit"
            // is passed over.
            if (action->text().startsWith('&') && action->text().at(1).isDigit()) list << action->text();
        }
        return list;
    };
    file = OpenMenu("&File");  // the document menu now
    const QString dir = QDir::toNativeSeparators(folder.path());
    EXPECT_EQ(entries(file), (QStringList{"&1 " + dir + "/e.trv", "&2 " + dir + "/d.trv", "&3 " + dir + "/c.trv",
                                          "&4 " + dir + "/b.trv"}));
    // Entries sit where the placeholder was, before the separator and Exit.
    EXPECT_EQ(file->actions().last()->text(), "E&xit");
    EXPECT_TRUE(file->actions()[file->actions().size() - 2]->isSeparator());

    // Kept in the settings for the next run.
    EXPECT_EQ(CRecentFileList().Paths().size(), 4);

    // Choosing an entry opens its file; one that no longer opens is reported, and dropped
    // only once the message has been seen.
    app->CloseAllDocuments();
    Settle();
    QFile::remove(FilePath("c.trv"));
    std::vector<QStringList> listedWhileReported;
    // Runs while the message is being asked and reads the stored list at that moment, which shows
    // whether the entry is dropped before or after the message.
    messageBoxes.onAsk = [&] { listedWhileReported.push_back(CRecentFileList().Paths()); };
    // The offset counts from zero: in e, d, c, b the third entry is c.trv, the file just removed.
    Main().ExecuteCommand(kCmdFileMruFirst + 2);
    EXPECT_TRUE(app->GetDocuments().empty());
    EXPECT_EQ(Boxes(), QStringList{"Cannot open the document \"" + FilePath("c.trv") + "\".\n" + std::strerror(ENOENT)});
    ASSERT_EQ(messageBoxes.asked.size(), 1u);
    EXPECT_EQ(messageBoxes.asked[0].icon, MsgIcon::Warning);
    ASSERT_EQ(listedWhileReported.size(), 1u);
    EXPECT_TRUE(listedWhileReported[0].contains(FilePath("c.trv")));
    EXPECT_EQ(CRecentFileList().Paths(), (QStringList{FilePath("e.trv"), FilePath("d.trv"), FilePath("b.trv")}));
    // The same command now means another file: with c.trv dropped, the third entry is b.trv.
    // Opening it moves it to the front.
    Main().ExecuteCommand(kCmdFileMruFirst + 2);
    EXPECT_EQ(DocumentTitles(), std::vector<std::string>{"b.trv"});
    EXPECT_EQ(app->GetRecentFiles().Paths().front(), FilePath("b.trv"));
}

}  // namespace
}  // namespace shell_test
