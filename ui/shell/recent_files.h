#pragma once

#include <QStringList>

class CCmdUI;

// The recent-file list: at most four paths, the latest first, kept in the settings of
// the organisation and application "Itinerix" under "Recent File List".
class CRecentFileList {
public:
    static constexpr int kSize = 4;

    // Reads the list from the settings.
    CRecentFileList();

    // Puts path at the front, dropping an older entry for it and the oldest beyond four.
    void Add(const QString& path);
    void Remove(int index);
    const QStringList& Paths() const { return m_paths; }

    // The update of the list's first command: its entries in the File menu that holds the
    // item, numbered "&1" to "&4", or the greyed placeholder while the list is empty.
    void UpdateMenu(CCmdUI& ui) const;

private:
    void Save() const;

    QStringList m_paths;
};
