#pragma once

#include <utility>
#include <vector>

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>

#include "framework/cmd_target.h"

class CDocumentBase;
class CViewBase;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

// A document window inside the main frame. It holds exactly one view, its only pane,
// and routes commands to that view before its own handlers.
class CMDIChildWnd : public QMdiSubWindow, public CCmdTarget {
public:
    explicit CMDIChildWnd(QWidget* parent = nullptr);

    // Makes view the window's only pane, sized to its area; the window owns it.
    void SetView(CViewBase* view);
    CViewBase* GetActiveView() const { return m_view; }
    CDocumentBase* GetActiveDocument() const;
    // The initial update of every view inside, each before the views inside it (views
    // created by an initial update are reached too); then shows the window.
    void InitialUpdateFrame();

    // The title its view gives: "<document>[*] - <detail>", or "<document>[*]" without a
    // detail; while the document has more than one window, each is told apart by its
    // number after the document's name ("Trip:2[*] - North").
    void SetViewTitle(const QString& document, const QString& detail);
    // 1, 2 ... among the windows of its document; 0 while it is the only one.
    void SetWindowNumber(int number);
    int GetWindowNumber() const { return m_windowNumber; }

    void GetCommandRoute(std::vector<CCmdTarget*>& route) override;

private:
    void ApplyTitle();

    CViewBase* m_view = nullptr;
    QString m_document;
    QString m_detail;
    int m_windowNumber = 0;
};

// The multiple-document main frame: child windows in a QMdiArea, the menus switched by
// whether a child window is active, and command routing to the active child window (its
// view first), then the frame, then the application's target.
class CMDIFrameWnd : public QMainWindow, public CCmdTarget {
public:
    explicit CMDIFrameWnd(QWidget* parent = nullptr);
    // Stops listening before the base class destroys the child windows, whose going away
    // would otherwise call into a frame that is already half destroyed.
    ~CMDIFrameWnd() override;

    QMdiArea* GetMdiArea() const { return m_mdiArea; }
    // The current child window; it stays current while a dialog or message box is active.
    CMDIChildWnd* MDIGetActive() const;
    CViewBase* GetActiveView() const;
    CDocumentBase* GetActiveDocument() const;
    // Puts child into the area; it becomes the active one when it is shown.
    void AddChild(CMDIChildWnd* child);

    // The last target of every command, after the frame itself (the application object).
    void SetAppTarget(CCmdTarget* app) { m_app = app; }
    // The popups of the menu bar while no child window is active, and while one is. The
    // frame takes ownership.
    void SetMenus(const std::vector<QMenu*>& frameMenus, const std::vector<QMenu*>& childMenus);
    // A bar whose buttons are kept up to date; the frame takes ownership.
    void AddCommandBar(QToolBar* bar);
    // A status bar pane whose text the update handler of command id gives (CCmdUI::SetText);
    // blank while no target handles it. The frame does not take ownership.
    void AddStatusPane(int id, QLabel* pane);
    // A command that shows or hides bar, its check mark telling whether it is shown.
    void AddBarToggle(int id, QWidget* bar);
    // Updates the buttons of the command bars and the status panes. Runs by itself once the event loop is idle
    // after input, activation or a change of the active child.
    void UpdateCommandBars();

    // Every window that is not minimised at two thirds of the area, each one title bar
    // lower and further right than the one before, starting again at the top left where
    // the next would leave the area.
    void CascadeChildren();
    // Moves a new window to the next place of the cascade, made smaller where it would
    // reach past the area.
    void PlaceNewChild(CMDIChildWnd* child);
    // The popup that lists the open windows below its own commands.
    void SetWindowMenu(QMenu* menu);
    void TileChildren();
    // Lines the minimised child windows up along the bottom edge.
    void ArrangeIcons();

    void GetCommandRoute(std::vector<CCmdTarget*>& route) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int CascadeStep() const;
    // The place of the index-th window of the cascade for a window of this size.
    QRect CascadeSlot(int index, QSize size) const;
    void ShowMenus();
    void RequestIdleUpdate();

    QMdiArea* m_mdiArea;
    CCmdTarget* m_app = nullptr;
    std::vector<QMenu*> m_frameMenus;
    std::vector<QMenu*> m_childMenus;
    std::vector<QPointer<QToolBar>> m_commandBars;
    std::vector<std::pair<int, QPointer<QLabel>>> m_statusPanes;
    bool m_childMenusShown = false;
    bool m_idlePending = false;
};
