/*
 * Turns plain tables into QActions that carry a command id as a property and hand it to a
 * CCmdTarget when triggered. Popups carry the receiver too, so AddCommandItem and UpdateMenu can
 * find it from the menu alone. State comes back through CCmdUI: UpdateMenu runs as a popup is
 * about to show, UpdateActions when its caller asks. Accelerators stand apart from both and ask
 * the receiver at the key press.
 */
#include "framework/menu_builder.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QToolBar>

#include "framework/cmd_target.h"

namespace {

// The command id is kept in a property of its own, so that data() stays free for users.
constexpr const char* kCommandProperty = "itxCommand";
constexpr const char* kReceiverProperty = "itxReceiver";


// Null for a menu without the property. The cast back from void* is right only because BuildPopup
// stores exactly a CCmdTarget*, not a pointer to a derived class.
CCmdTarget* ReceiverOf(const QMenu& popup) {
    return static_cast<CCmdTarget*>(popup.property(kReceiverProperty).value<void*>());
}


// "Open a file\nOpen" gives the status tip "Open a file" and the tool tip "Open". Without a
// newline, left(-1) returns the whole text and the tool tip stays as it was.
void ApplyPrompt(QAction& action, int id, std::span<const StringEntry> prompts) {
    const QString prompt = QString::fromUtf8(FindString(prompts, id));
    if (prompt.isEmpty()) return;
    const qsizetype newline = prompt.indexOf('\n');
    action.setStatusTip(prompt.left(newline));
    if (newline >= 0) action.setToolTip(prompt.mid(newline + 1));
}

QAction* NewCommandAction(const QString& text, int id, CCmdTarget& receiver, QObject* parent) {
    auto* action = new QAction(text, parent);
    action->setProperty(kCommandProperty, id);
    // With the action as context, the connection ends when the action is deleted.
    QObject::connect(action, &QAction::triggered, action, [&receiver, id] { receiver.ExecuteCommand(id); });
    return action;
}

QMenu* BuildPopup(const QString& title, std::span<const MenuEntry> items, CCmdTarget& receiver, QWidget* parent,
                  std::span<const StringEntry> prompts) {
    auto* popup = new QMenu(title, parent);
    popup->setProperty(kReceiverProperty, QVariant::fromValue(static_cast<void*>(&receiver)));
    QObject::connect(popup, &QMenu::aboutToShow, popup, [popup] { UpdateMenu(*popup); });
    for (const MenuEntry& item : items) {
        if (!item.popup.empty()) {
            QMenu* sub = BuildPopup(QString::fromUtf8(item.text), item.popup, receiver, popup, prompts);
            // UpdateMenu will ask about this entry under the first item's id; if that is 0, as for
            // a separator, the entry is never updated.
            sub->menuAction()->setProperty(kCommandProperty, item.popup.front().id);
            popup->addMenu(sub);
        } else if (item.text == nullptr) {
            popup->addSeparator();
        } else {
            QAction* action = NewCommandAction(QString::fromUtf8(item.text), item.id, receiver, popup);
            action->setEnabled(!item.grayed);
            ApplyPrompt(*action, item.id, prompts);
            popup->addAction(action);
        }
    }
    return popup;
}

}  // namespace

// A missing property reads as 0, so separators and actions made elsewhere count as carrying no
// command.
int CommandOf(const QAction* action) { return action->property(kCommandProperty).toInt(); }

std::vector<QMenu*> BuildMenus(std::span<const MenuEntry> menu, CCmdTarget& receiver, QWidget* parent,
                               std::span<const StringEntry> prompts) {
    std::vector<QMenu*> popups;
    for (const MenuEntry& entry : menu) {
        popups.push_back(BuildPopup(QString::fromUtf8(entry.text), entry.popup, receiver, parent, prompts));
    }
    return popups;
}

// Needs a popup that has its receiver property, as it is dereferenced here. A null before makes
// insertAction append.
QAction* AddCommandItem(QMenu& popup, int id, const QString& text, QAction* before) {
    QAction* action = NewCommandAction(text, id, *ReceiverOf(popup), &popup);
    popup.insertAction(before, action);
    return action;
}

void UpdateMenu(QMenu& popup) {
    CCmdTarget* receiver = ReceiverOf(popup);
    if (!receiver) return;
    // Handlers may rebuild parts of the menu: walk a guarded copy.
    QList<QPointer<QAction>> actions;
    for (QAction* action : popup.actions()) actions.append(action);
    for (const QPointer<QAction>& action : actions) {
        // A handler that ran earlier may have deleted this action, which nulls the pointer, or
        // only taken it out of the popup. Items added meanwhile are not in the copy and wait for
        // the next update.
        if (!action || !popup.actions().contains(action.data())) continue;
        const int id = CommandOf(action);
        if (id == 0) continue;
        CCmdUI ui(id, action, &popup, action->menu());
        receiver->UpdateCommand(ui);
    }
}

QToolBar* BuildToolBar(std::span<const ToolBarButton> buttons, CCmdTarget& receiver, QWidget* parent,
                       std::span<const StringEntry> prompts) {
    auto* bar = new QToolBar(parent);
    bar->setIconSize(QSize(16, 15));
    for (const ToolBarButton& button : buttons) {
        if (button.id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = NewCommandAction(QString(), button.id, receiver, bar);
        ApplyPrompt(*action, button.id, prompts);
        // The action began without text, so its tool tip is empty unless the prompt gave one;
        // button 120 would then read "120". This has to follow ApplyPrompt.
        action->setText(action->toolTip().isEmpty() ? QString::number(button.id) : action->toolTip());
        action->setIcon(QIcon::fromTheme(QString::fromUtf8(button.iconName)));
        bar->addAction(action);
    }
    return bar;
}

// The walk holds plain pointers, so a handler called here must not delete actions still to come.
void UpdateActions(const QList<QAction*>& actions, CCmdTarget& receiver) {
    for (QAction* action : actions) {
        const int id = CommandOf(action);
        if (id == 0) continue;
        CCmdUI ui(id, action);
        receiver.UpdateCommand(ui);
    }
}

void AddAccelerators(std::span<const AccelEntry> table, QWidget& window, CCmdTarget& receiver) {
    for (const AccelEntry& entry : table) {
        // No command id is set on this action, so UpdateActions skips it and it stays enabled; the
        // check is made when it triggers.
        auto* action = new QAction(&window);
        action->setShortcut(QKeySequence::fromString(QString::fromUtf8(entry.key), QKeySequence::PortableText));
        const int id = entry.id;
        QObject::connect(action, &QAction::triggered, action, [&receiver, id] {
            if (receiver.IsCommandEnabled(id)) receiver.ExecuteCommand(id);
        });
        // Being a child of the window is not enough: a shortcut works only once its action is
        // added to a widget.
        window.addAction(action);
    }
}
