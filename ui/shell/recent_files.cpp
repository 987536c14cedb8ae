/*
 * Keeps the recently used paths, newest first, in memory and in the settings, and shows them in a
 * menu. Each change rewrites the stored group at once. UpdateMenu reuses the menu's own first item
 * for the newest path and rebuilds the items after it on every call.
 */
#include "ui/shell/recent_files.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSettings>

#include "framework/cmd_target.h"
#include "framework/menu_builder.h"
#include "res/resource_ids.h"
#include "res/strings.h"
#include "ui/shell/app_settings.h"

namespace {

constexpr const char* kGroup = "Recent File List";
// Marks the items this list added after the menu's own first item.
constexpr const char* kAddedEntry = "itxRecentEntry";
// The first item's text from the menu resource, shown again when the list empties.
constexpr const char* kPlaceholderText = "itxRecentPlaceholder";

QString EntryText(int index, const QString& path) {
    QString shown = QDir::toNativeSeparators(path);
    // A single ampersand would be taken as a mnemonic and vanish from the path.
    shown.replace('&', QStringLiteral("&&"));
    // Index 0 with /a&b gives "&1 /a&&b". The path goes in last, so a percent sign in it is not
    // read as a place marker.
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

}  // namespace

CRecentFileList::CRecentFileList() {
    QSettings settings = AppSettings();
    settings.beginGroup(kGroup);
    for (int i = 0; i < kSize; ++i) {
        const QString path = settings.value(QStringLiteral("File%1").arg(i + 1)).toString();
        // Gaps and repeated paths are skipped, so the list may be shorter than the stored one.
        if (!path.isEmpty() && !m_paths.contains(path)) m_paths.append(path);
    }
}

void CRecentFileList::Add(const QString& path) {
    // A path already listed moves to the front instead of appearing twice.
    m_paths.removeAll(path);
    m_paths.prepend(path);
    while (m_paths.size() > kSize) m_paths.removeLast();
    Save();
}

void CRecentFileList::Remove(int index) {
    if (index < 0 || index >= m_paths.size()) return;
    m_paths.removeAt(index);
    Save();
}

void CRecentFileList::Save() const {
    QSettings settings = AppSettings();
    // Without this, going from four entries to three would leave the old File4 behind.
    settings.remove(kGroup);
    settings.beginGroup(kGroup);
    for (int i = 0; i < m_paths.size(); ++i) settings.setValue(QStringLiteral("File%1").arg(i + 1), m_paths[i]);
}

void CRecentFileList::UpdateMenu(CCmdUI& ui) const {
    QMenu* menu = ui.GetMenu();
    QAction* first = ui.GetAction();
    if (menu == nullptr || first == nullptr) {
        ui.Enable(!m_paths.isEmpty());
        return;
    }
    // Saved on the first call only, since later the item may already show a path.
    if (!first->property(kPlaceholderText).isValid()) first->setProperty(kPlaceholderText, first->text());

    // The entries added last time follow the first item.
    const QList<QAction*> actions = menu->actions();
    // The loop walks a copied list, so deleting an action does not shift the index; it stops at
    // the first unmarked item.
    for (qsizetype i = actions.indexOf(first) + 1; i < actions.size() && actions[i]->property(kAddedEntry).toBool(); ++i) {
        delete actions[i];
    }
    if (m_paths.isEmpty()) {
        first->setText(first->property(kPlaceholderText).toString());
        ui.Enable(false);
        return;
    }
    first->setText(EntryText(0, m_paths[0]));
    ui.Enable(true);

    // Read afresh, because the earlier copy still holds the deleted actions.
    const QList<QAction*> remaining = menu->actions();
    const qsizetype next = remaining.indexOf(first) + 1;
    QAction* before = next < remaining.size() ? remaining[next] : nullptr;
    for (int i = 1; i < m_paths.size(); ++i) {
        // The command number carries the list index: the third path, i = 2, gets kCmdFileMruFirst
        // + 2.
        const int id = kCmdFileMruFirst + i;
        QAction* entry = AddCommandItem(*menu, id, EntryText(i, m_paths[i]), before);
        entry->setProperty(kAddedEntry, true);
        entry->setStatusTip(QString::fromUtf8(ResString(id)));
    }
}
