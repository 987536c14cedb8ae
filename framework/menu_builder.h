#pragma once

#include <span>
#include <vector>

#include <QList>

#include "framework/resource_types.h"

class CCmdTarget;
class QAction;
class QMenu;
class QString;
class QToolBar;
class QWidget;

// Menus, toolbars and accelerators from the tables in res/. Their commands go to a
// receiver (a frame, or a view for its context menu) that must outlive them. Prompts are
// command strings "status bar prompt\ntool tip".

// The popups of a menu resource, owned by parent. Each popup updates its items through the
// receiver every time it is about to show.
std::vector<QMenu*> BuildMenus(std::span<const MenuEntry> menu, CCmdTarget& receiver, QWidget* parent,
                               std::span<const StringEntry> prompts = {});
// A command item in a popup made by BuildMenus, before the given item or at the end; for
// update handlers that rebuild a popup or fill in a list (recent files).
QAction* AddCommandItem(QMenu& popup, int id, const QString& text, QAction* before = nullptr);
// The command an action of these menus and toolbars carries; 0 for none.
int CommandOf(const QAction* action);
// Runs the update handlers of the popup's items, as happens before it shows.
void UpdateMenu(QMenu& popup);

// A toolbar owned by parent; its buttons are updated by UpdateActions.
QToolBar* BuildToolBar(std::span<const ToolBarButton> buttons, CCmdTarget& receiver, QWidget* parent,
                       std::span<const StringEntry> prompts = {});
// Decides enabled and checked state of command actions (those carrying a command id).
void UpdateActions(const QList<QAction*>& actions, CCmdTarget& receiver);

// Shortcuts of window and every widget inside it. A key runs its command only when the
// command is enabled at that moment, whatever a menu last showed.
void AddAccelerators(std::span<const AccelEntry> table, QWidget& window, CCmdTarget& receiver);
