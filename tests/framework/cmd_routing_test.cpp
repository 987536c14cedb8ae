/*
 * Checks how a command finds its handler along a route of targets, and how menus, tool bars and
 * accelerators built from tables follow the same route. In these tests the route starts at the
 * view and goes on to the frame. Command handlers record that they ran, while update handlers set
 * the enabled state and check mark of a QAction through CCmdUI.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolBar>
#include <QWidget>

#include "framework/cmd_target.h"
#include "framework/menu_builder.h"
#include "tests/support/qt_app.h"

namespace {

// A target that hands commands on to the targets after it, as frames do.
class Chain : public CCmdTarget {
public:
    // Adds itself before its followers, so the order of the route is the order of precedence. The
    // followers are not owned, and a cycle among them would recurse without end.
    void GetCommandRoute(std::vector<CCmdTarget*>& route) override {
        route.push_back(this);
        for (CCmdTarget* target : next) target->GetCommandRoute(route);
    }
    std::vector<CCmdTarget*> next;
};

class CommandRouting : public ::testing::Test {
protected:
    // The application comes first, since Qt needs one before a widget is made. From the view the
    // route is view, frame; from the frame it is the frame alone.
    void SetUp() override {
        EnsureApp();
        view.next = {&frame};
    }
    Chain view;
    Chain frame;
    std::vector<std::string> log;
};

TEST_F(CommandRouting, TheFirstTargetWithAHandlerRunsIt) {
    view.AddCommand(100, [this] { log.push_back("view 100"); });
    frame.AddCommand(100, [this] { log.push_back("frame 100"); });
    // The handler gets the id, so one function serves the whole range. The ids tried are 147,
    // inside it, and 176, just past its end.
    frame.AddCommandRange(145, 175, [this](int id) { log.push_back("frame " + std::to_string(id)); });

    EXPECT_TRUE(view.ExecuteCommand(100));
    EXPECT_TRUE(view.ExecuteCommand(147));
    EXPECT_FALSE(view.ExecuteCommand(176));
    EXPECT_EQ(log, (std::vector<std::string>{"view 100", "frame 147"}));
}

TEST_F(CommandRouting, UpdateRules) {
    view.AddCommand(1, [] {});
    frame.AddCommand(2, [] {});
    // An update handler anywhere on the route decides before any command handler.
    view.AddCommand(3, [] {});
    frame.AddUpdate(3, [](CCmdUI& ui) { ui.Enable(false); });
    // One that only sets the check mark leaves enabling to whether a handler exists.
    frame.AddUpdate(4, [](CCmdUI& ui) { ui.SetCheck(true); });
    frame.AddCommand(4, [] {});
    // Has an update handler but no command handler, so it ends up disabled even though its check
    // mark was set.
    frame.AddUpdate(5, [](CCmdUI& ui) { ui.SetCheck(true); });

    const struct {
        int id;
        bool enabled;
    } cases[] = {{1, true}, {2, true}, {3, false}, {4, true}, {5, false}, {6, false}};
    for (const auto& c : cases) {
        QAction action;
        CCmdUI ui(c.id, &action);
        view.UpdateCommand(ui);
        EXPECT_EQ(action.isEnabled(), c.enabled) << c.id;
        // Asking without an action must give the same answer as updating one.
        EXPECT_EQ(view.IsCommandEnabled(c.id), c.enabled) << c.id;
    }
}

constexpr MenuEntry kGoTo[] = {{145, "Map1"}};
// An id of 0 marks a row that is no command: with a text and a table it is a popup, without a text
// a separator. The last flag greys the item until an update decides otherwise.
constexpr MenuEntry kSheets[] = {
    {139, "Описание текущего"},
    {0, "Перейти", kGoTo},
    {0, nullptr},
    {136, "Новый лист", {}, true},
};
constexpr MenuEntry kMenu[] = {{0, "Листы", kSheets}};
// The part before the newline becomes the status tip, the part after it the tool tip.
constexpr StringEntry kPrompts[] = {{139, "Edit the sheet\nSheet"}};

TEST_F(CommandRouting, MenusAreBuiltFromTheTableAndUpdatedBeforeTheyShow) {
    QWidget owner;
    const std::vector<QMenu*> menus = BuildMenus(kMenu, view, &owner, kPrompts);
    ASSERT_EQ(menus.size(), 1u);
    QMenu& sheets = *menus[0];
    EXPECT_EQ(sheets.title(), QString("Листы"));
    const QList<QAction*> items = sheets.actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text(), QString("Описание текущего"));
    EXPECT_EQ(items[0]->statusTip(), QString("Edit the sheet"));
    ASSERT_NE(items[1]->menu(), nullptr);
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_FALSE(items[3]->isEnabled());  // grayed in the table

    // The handlers are added after the menu was built, so the items can be enabled only if the
    // route is asked when the menu is about to show.
    frame.AddCommand(136, [] {});
    int ran = 0;
    view.AddCommand(139, [&ran] { ++ran; });
    emit sheets.aboutToShow();
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_TRUE(items[3]->isEnabled());
    items[0]->trigger();
    EXPECT_EQ(ran, 1);
}

// A popup has no id of its own, so the id of its first item, 145, stands for it. The update
// handler is therefore called in two roles and tells them apart by whether it gets a submenu.
TEST_F(CommandRouting, APopupIsUpdatedThroughItsFirstItemAndMayBeRebuilt) {
    QWidget owner;
    QMenu& sheets = *BuildMenus(kMenu, view, &owner)[0];
    QMenu* goTo = sheets.actions()[1]->menu();
    std::vector<int> chosen;
    frame.AddCommandRange(145, 147, [&chosen](int id) { chosen.push_back(id); });
    bool haveSheets = false;
    frame.AddUpdate(145, [&haveSheets](CCmdUI& ui) {
        QMenu* sub = ui.GetSubMenu();
        if (!sub) return;  // the item 145 itself, when the popup opens
        if (!haveSheets) return ui.Enable(false);
        sub->clear();
        // Makes the items 145 to 148, one more than the command range covers, so the last must
        // come out disabled.
        for (int k = 0; k < 4; ++k) AddCommandItem(*sub, 145 + k, QString("Sheet %1").arg(k));
        ui.Enable(true);
    });

    UpdateMenu(sheets);
    EXPECT_FALSE(goTo->menuAction()->isEnabled());

    haveSheets = true;
    UpdateMenu(sheets);
    EXPECT_TRUE(goTo->menuAction()->isEnabled());
    ASSERT_EQ(goTo->actions().size(), 4);
    emit goTo->aboutToShow();
    std::vector<bool> enabled;
    for (QAction* item : goTo->actions()) enabled.push_back(item->isEnabled());
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, false}));  // 148 has no handler
    // The third item is 145 + 2 = 147.
    goTo->actions()[2]->trigger();
    EXPECT_EQ(chosen, std::vector<int>{147});

    // The last argument is the action before which the new item goes.
    AddCommandItem(*goTo, 150, "first", goTo->actions()[0]);
    EXPECT_EQ(goTo->actions()[0]->text(), QString("first"));
}

TEST_F(CommandRouting, ToolbarButtonsCarryPromptsAndFollowUpdates) {
    QWidget owner;
    constexpr ToolBarButton buttons[] = {{139, "document-new"}, {0, nullptr}, {136, "document-open"}};
    QToolBar* bar = BuildToolBar(buttons, view, &owner, kPrompts);
    const QList<QAction*> actions = bar->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->toolTip(), QString("Sheet"));
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(bar->iconSize(), QSize(16, 15));

    frame.AddCommand(139, [] {});
    frame.AddUpdate(136, [](CCmdUI& ui) { ui.SetCheck(true); });
    UpdateActions(actions, view);
    EXPECT_TRUE(actions[0]->isEnabled());
    EXPECT_FALSE(actions[2]->isEnabled());
    // Qt ignores a check mark on an action that is not checkable, so this also shows that the
    // action was made checkable. The mark stays although the button is disabled.
    EXPECT_TRUE(actions[2]->isChecked());
}

TEST_F(CommandRouting, AnAcceleratorRunsOnlyAnEnabledCommand) {
    QWidget window;
    constexpr AccelEntry table[] = {{"Ctrl+N", 57600}, {"Del", 32775}};
    AddAccelerators(table, window, view);
    ASSERT_EQ(window.actions().size(), 2);
    EXPECT_EQ(window.actions()[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));

    int ran = 0;
    bool allowed = false;
    frame.AddCommand(57600, [&ran] { ++ran; });
    frame.AddUpdate(57600, [&allowed](CCmdUI& ui) { ui.Enable(allowed); });
    // Nothing refreshes the window between the two triggers, so permission must be asked at each
    // trigger. An action left disabled by the refusal would not run later, as Qt's trigger() does
    // nothing on a disabled action.
    window.actions()[0]->trigger();
    EXPECT_EQ(ran, 0);
    allowed = true;
    window.actions()[0]->trigger();
    EXPECT_EQ(ran, 1);
    window.actions()[1]->trigger();  // no handler: nothing happens
}

}  // namespace
