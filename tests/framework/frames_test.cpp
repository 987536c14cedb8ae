/*
 * Drives a real main window with MDI children and checks how commands, menus, tool bars, the
 * window list and window placement follow the active child. A fixture holds the frame, two
 * documents, an application target and a log shared by the views, and its helper opens a child in
 * the order the framework needs. Routing and initial updates are judged by comparing the whole
 * log, so tests clear it where the entries from opening a child would get in the way. Where an
 * effect arrives through the event loop, the test runs the loop before looking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include "framework/frames.h"
#include "framework/menu_builder.h"
#include "tests/support/qt_app.h"
#include "test_views.h"

namespace {

// Members are destroyed in reverse order, so the frame declared last goes first, while the
// documents, the log and the application target that its views and routing refer to still exist.
// Keep it last when adding members.
class Frames : public ::testing::Test {
protected:
    // Sized and shown before each test, so that the MDI area has its layout when tests read its
    // viewport and place windows in it.
    void SetUp() override {
        main.resize(900, 700);
        main.show();
    }

    // A child window with a logging view on doc, updated and shown.
    CMDIChildWnd* OpenChild(CDocumentBase& doc, const std::string& name) {
        // The document is set on the view and the view put in the child before the initial update,
        // which is when the view first logs an update.
        auto* child = new CMDIChildWnd;
        auto* view = new LoggingView(name, log);
        view->SetDocument(&doc);
        child->SetView(view);
        main.AddChild(child);
        child->InitialUpdateFrame();
        // Activated explicitly, so the child opened last is the active one; several tests rely on
        // that.
        main.GetMdiArea()->setActiveSubWindow(child);
        return child;
    }

    // First of the members, because no widget may be built before the application object exists,
    // and the frame below is a widget.
    QApplication& application = EnsureApp();
    // Documents outlive the frame, whose views leave them when it goes.
    CBareDocument first;
    CBareDocument second;
    std::vector<std::string> log;
    CCmdTarget app;
    CMDIFrameWnd main;
};

TEST_F(Frames, CommandsVisitTheActiveViewItsChildTheFrameAndTheApplication) {
    CMDIChildWnd* child = OpenChild(first, "v");
    main.SetAppTarget(&app);
    CCmdTarget* view = child->GetActiveView();
    const std::vector<std::pair<CCmdTarget*, std::string>> targets = {
        {view, "view"}, {child, "child"}, {&main, "frame"}, {&app, "app"}};
    // Target i handles commands i + 1 to 4: command n runs in the first target that has it.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        for (int id = static_cast<int>(i) + 1; id <= 4; ++id) {
            // Name and id are captured by value, because the handlers run after both loops have
            // ended.
            targets[i].first->AddCommand(id, [this, name = targets[i].second, id] {
                log.push_back(name + " " + std::to_string(id));
            });
        }
    }
    app.AddCommand(5, [this] { log.push_back("app 5"); });
    // Opening the child has already logged its view's initial update, which must not mix with the
    // command entries.
    log.clear();
    for (int id = 1; id <= 6; ++id) main.ExecuteCommand(id);
    // All four targets have command 4, yet only the view runs it, so routing stops at the first
    // handler. Command 5 falls through to the application, and 6, which nobody has, leaves no
    // entry.
    EXPECT_EQ(log, (std::vector<std::string>{"view 1", "view 2", "view 3", "view 4", "app 5"}));

    log.clear();
    child->close();
    // Delivers events posted by the close before commands are routed again.
    QCoreApplication::processEvents();
    for (int id = 1; id <= 6; ++id) main.ExecuteCommand(id);
    // With view and child gone, 1 and 2 have no handler left, while 3 and 4 now reach the frame.
    EXPECT_EQ(log, (std::vector<std::string>{"frame 3", "frame 4", "app 5"}));
}

TEST_F(Frames, TheActiveViewAndDocumentFollowTheActiveChild) {
    EXPECT_EQ(main.MDIGetActive(), nullptr);
    EXPECT_EQ(main.GetActiveDocument(), nullptr);
    CMDIChildWnd* a = OpenChild(first, "a");
    CMDIChildWnd* b = OpenChild(second, "b");
    EXPECT_EQ(main.MDIGetActive(), b);
    EXPECT_EQ(main.GetActiveDocument(), &second);
    // Activating the older child again shows that the answers follow activation and not the order
    // of opening.
    main.GetMdiArea()->setActiveSubWindow(a);
    EXPECT_EQ(main.GetActiveView(), a->GetActiveView());
    EXPECT_EQ(main.GetActiveDocument(), &first);
    EXPECT_EQ(a->GetActiveView()->GetParentFrame(), a);
}

constexpr MenuEntry kItems[] = {{1, "one"}};
constexpr MenuEntry kFrameMenu[] = {{0, "&File", kItems}, {0, "&Help", kItems}};
constexpr MenuEntry kChildMenu[] = {{0, "&File", kItems}, {0, "&Edit", kItems}, {0, "Листы", kItems}};

QStringList MenuTitles(QMainWindow& window) {
    QStringList titles;
    for (QAction* action : window.menuBar()->actions()) titles << action->text();
    return titles;
}

TEST_F(Frames, TheMenuBarSwitchesWithTheActiveChild) {
    // The first set of menus is for a frame without children, the second for when a child is
    // active. All titles share the same single item, since only the titles are compared.
    main.SetMenus(BuildMenus(kFrameMenu, main, &main), BuildMenus(kChildMenu, main, &main));
    EXPECT_EQ(MenuTitles(main), (QStringList{"&File", "&Help"}));
    CMDIChildWnd* child = OpenChild(first, "v");
    EXPECT_EQ(MenuTitles(main), (QStringList{"&File", "&Edit", "Листы"}));
    child->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(MenuTitles(main), (QStringList{"&File", "&Help"}));
}

TEST_F(Frames, CommandBarsAreUpdatedWhenTheApplicationIsIdle) {
    constexpr ToolBarButton buttons[] = {{57603, "document-save"}, {59392, "view"}};
    QToolBar* bar = BuildToolBar(buttons, main, &main);
    main.addToolBar(bar);
    bar->show();
    main.AddCommandBar(bar);
    main.AddBarToggle(59392, bar);
    QAction* save = bar->actions()[0];
    QAction* toggle = bar->actions()[1];

    // Called directly, without the event loop. Nothing handles 57603 yet, so its button goes grey,
    // while the toggle is checked because its bar is showing.
    main.UpdateCommandBars();
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(toggle->isChecked());

    CMDIChildWnd* child = OpenChild(first, "v");
    child->AddCommand(57603, [] {});
    // The handler is added after the child was opened, but the idle pass runs only once the loop
    // does, so it already finds the handler.
    QTest::qWait(20);  // activation asks for an idle pass
    EXPECT_TRUE(save->isEnabled());

    main.ExecuteCommand(59392);
    EXPECT_FALSE(bar->isVisible());
    main.UpdateCommandBars();
    EXPECT_FALSE(toggle->isChecked());
}

// A view that, at its initial update, makes another view inside itself.
class NestingView : public LoggingView {
public:
    using LoggingView::LoggingView;
    // Must be set before the initial update, which dereferences it.
    std::vector<std::string>* sharedLog = nullptr;
    void OnInitialUpdate() override {
        // The base class logs first, so the entries of this view come before those of the view it
        // makes.
        LoggingView::OnInitialUpdate();
        new LoggingView("made", *sharedLog, this);
    }
};

TEST_F(Frames, TheInitialUpdateReachesEveryViewInsideParentsFirst) {
    // Built by hand instead of with OpenChild, because the view needs another inside it and the
    // child must be seen hidden before its initial update.
    auto* child = new CMDIChildWnd;
    auto* outer = new NestingView("outer", log);
    outer->sharedLog = &log;
    new LoggingView("inner", log, outer);
    outer->SetDocument(&first);
    child->SetView(outer);
    main.AddChild(child);
    EXPECT_FALSE(child->isVisible());
    child->InitialUpdateFrame();
    EXPECT_TRUE(child->isVisible());
    // The view made during the update is reached too, so the set of views can't be fixed before
    // the first one is updated.
    EXPECT_EQ(log, (std::vector<std::string>{"init outer", "update outer 0", "init inner", "update inner 0",
                                             "init made", "update made 0"}));
}

TEST_F(Frames, CascadeAndNewWindowsStayInsideTheAreaAtAUsefulSize) {
    const QRect area = main.GetMdiArea()->viewport()->rect();
    std::vector<CMDIChildWnd*> children;
    for (int i = 0; i < 12; ++i) {
        CMDIChildWnd* child = OpenChild(first, "c" + std::to_string(i));
        // Three quarters of the area leaves only a quarter for shifting each new window, and
        // twelve windows have to stay within that.
        child->resize(area.size() * 3 / 4);
        main.PlaceNewChild(child);
        EXPECT_TRUE(area.contains(child->geometry())) << i;
        children.push_back(child);
    }
    // A window larger than the area is made to fit where it is placed.
    CMDIChildWnd* large = OpenChild(first, "large");
    large->resize(area.size() * 2);
    main.PlaceNewChild(large);
    EXPECT_TRUE(area.contains(large->geometry()));

    // A maximized window has to return to normal for the cascade to give it a size and place.
    children.front()->showMaximized();
    main.CascadeChildren();
    // An area of 900 by 600 would give windows of 600 by 400.
    const QSize twoThirds = area.size() * 2 / 3;
    for (std::size_t i = 0; i < children.size(); ++i) {
        EXPECT_FALSE(children[i]->isMaximized());
        EXPECT_EQ(children[i]->size(), twoThirds) << i;
        EXPECT_TRUE(area.contains(children[i]->geometry())) << i;
    }
    // The offset between neighbours is the same right and down, and the same from one pair to the
    // next.
    const QPoint step = children[1]->pos() - children[0]->pos();
    EXPECT_GT(step.x(), 0);
    EXPECT_EQ(step.x(), step.y());
    EXPECT_EQ(children[2]->pos() - children[1]->pos(), step);
}

TEST_F(Frames, TheWindowMenuListsTheOpenWindowsBelowItsCommands) {
    QMenu menu;
    menu.addAction("&Cascade");
    main.SetWindowMenu(&menu);
    std::vector<CMDIChildWnd*> children;
    for (const char* title : {"a.trv - Юг", "b.trv[*] - Север", "c.trv"}) {
        children.push_back(OpenChild(first, title));
        children.back()->setWindowTitle(title);
    }
    // The modified flag makes the [*] in this title appear as a star; without the flag it would
    // vanish.
    children[1]->setWindowModified(true);
    main.GetMdiArea()->setActiveSubWindow(children[1]);
    const auto shown = [&menu] {
        QStringList texts;
        for (const QAction* action : menu.actions()) {
            texts << (action->isSeparator() ? "-" : action->text() + (action->isChecked() ? " (checked)" : ""));
        }
        return texts;
    };
    // Emits the signal without opening the menu, which is enough to have the window list filled
    // in.
    QMetaObject::invokeMethod(&menu, "aboutToShow");
    EXPECT_EQ(shown(), (QStringList{"&Cascade", "-", "&1 a.trv - Юг", "&2 b.trv* - Север (checked)", "&3 c.trv"}));
    // Index 0 is the Cascade command and 1 the separator, so 2 is the first window.
    menu.actions()[2]->trigger();
    EXPECT_EQ(main.GetMdiArea()->activeSubWindow(), children[0]);

    // Nine at most, then the dialog that lists them all.
    for (int i = 4; i <= 10; ++i) OpenChild(first, "more")->setWindowTitle(QString::number(i));
    QMetaObject::invokeMethod(&menu, "aboutToShow");
    const QStringList listed = shown();
    // Command, separator, nine windows and the dialog entry make 12. The exact count also shows
    // that entries from the first showing were replaced and not added to.
    ASSERT_EQ(listed.size(), 1 + 1 + 9 + 1);
    EXPECT_EQ(listed[10], "&9 9");
    EXPECT_EQ(listed.back(), "&Windows...");
}

TEST_F(Frames, WindowArrangements) {
    CMDIChildWnd* a = OpenChild(first, "a");
    CMDIChildWnd* b = OpenChild(first, "b");
    main.TileChildren();
    EXPECT_FALSE(a->geometry().intersects(b->geometry()));
    main.CascadeChildren();
    EXPECT_NE(a->pos(), b->pos());
    EXPECT_TRUE(a->geometry().intersects(b->geometry()));

    a->showMinimized();
    b->showMinimized();
    // Where minimizing put the icon; arranging has to bring it back here after the move.
    const QPoint lined = b->pos();
    b->move(40, 40);
    main.ArrangeIcons();
    EXPECT_EQ(b->pos(), lined);
}

}  // namespace
