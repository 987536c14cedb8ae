#pragma once

#include <QObject>

class QAction;
class QMdiArea;
class QMenu;

// The list of open windows at the end of a Window menu: up to nine numbered entries with
// the active one checked, then "Windows..." for a dialog that lists them all. Rebuilt
// every time the menu is about to show; it lives as long as the menu.
class CWindowMenuList : public QObject {
public:
    static constexpr int kListed = 9;

    CWindowMenuList(QMenu& menu, QMdiArea& area);

    // The entries as the menu would show them now.
    void Rebuild();
    // The dialog of "Windows...": the chosen window becomes the active one.
    void ChooseWindow();

private:
    QMenu& m_menu;
    QMdiArea& m_area;
    QAction* m_separator = nullptr;
};
