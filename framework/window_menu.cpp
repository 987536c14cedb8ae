/*
 * Keeps the tail of a menu in step with the windows of an MDI area. The menu's aboutToShow signal
 * triggers a rebuild, and an entry or the dialog then leads to the same activation step. Both
 * routes take the windows in creation order.
 */
#include "framework/window_menu.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "framework/list_choice.h"

namespace {

// A window's title as its title bar shows it: the modified mark in place of "[*]".
QString ShownTitle(const QMdiSubWindow& window) {
    QString title = window.windowTitle();
    title.replace(QStringLiteral("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
    return title;
}

void Activate(QMdiArea& area, QMdiSubWindow* window) {
    if (window->isMinimized()) window->showNormal();
    area.setActiveSubWindow(window);
}

}  // namespace

CWindowMenuList::CWindowMenuList(QMenu& menu, QMdiArea& area) : QObject(&menu), m_menu(menu), m_area(area) {
    connect(&menu, &QMenu::aboutToShow, this, [this] { Rebuild(); });
}

void CWindowMenuList::Rebuild() {
    // Everything after the separator is this list's own.
    if (m_separator != nullptr) {
        const QList<QAction*> actions = m_menu.actions();
        // The list is a copy, so removing actions from the menu does not shift the indices; a
        // separator no longer in the menu gives -1 and skips the loop.
        for (qsizetype i = actions.indexOf(m_separator); i >= 0 && i < actions.size(); ++i) {
            m_menu.removeAction(actions[i]);
            // Deferred, so an action still delivering its signal is not destroyed under it.
            actions[i]->deleteLater();
        }
        m_separator = nullptr;
    }
    const QList<QMdiSubWindow*> windows = m_area.subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty()) return;
    m_separator = m_menu.addSeparator();
    for (qsizetype i = 0; i < windows.size() && i < kListed; ++i) {
        QMdiSubWindow* window = windows[i];
        // The title goes in last, so a "%1" inside it stays as it is; a modified third window
        // "Map[*]" becomes "&3 Map*".
        QAction* entry = m_menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(ShownTitle(*window)));
        entry->setCheckable(true);
        entry->setChecked(window == m_area.activeSubWindow());
        // The window may be gone by then, so its pointer is only compared until the area confirms
        // it.
        connect(entry, &QAction::triggered, this, [this, window] {
            if (m_area.subWindowList().contains(window)) Activate(m_area, window);
        });
    }
    if (windows.size() > kListed) {
        connect(m_menu.addAction(QStringLiteral("&Windows...")), &QAction::triggered, this, [this] { ChooseWindow(); });
    }
}

void CWindowMenuList::ChooseWindow() {
    const QList<QMdiSubWindow*> windows = m_area.subWindowList(QMdiArea::CreationOrder);
    ListChoice choice;
    choice.caption = QStringLiteral("Select Window");
    for (const QMdiSubWindow* window : windows) choice.entries << ShownTitle(*window);
    // No active window gives -1.
    choice.current = static_cast<int>(windows.indexOf(m_area.activeSubWindow()));
    const std::optional<int> row = ChooseFromList(choice, m_area.window());
    if (row && m_area.subWindowList().contains(windows[*row])) Activate(m_area, windows[*row]);
}
