#pragma once

#include <string_view>

#include "framework/frames.h"
#include "model/itinerix_doc.h"

class CFindBar;
class CItinerixApp;
class CLockIndicators;
class QLabel;
class QStatusBar;
class QToolBar;

// The application's one top-level window: the frame's and the document windows' menus
// (kIdrMainFrame, kIdrTravelType), the toolbar, the status bar
// with the zoom and lock-key panes, the accelerators, and the commands on the active document as
// a whole (edit mode, a new sheet) and on the windows.
class CMainFrame : public CMDIFrameWnd {
public:
    explicit CMainFrame(CItinerixApp& app);
    ~CMainFrame() override;

    // The document of the active view, or null.
    CItinerixDoc* GetActiveTravel() const;
    QToolBar* GetToolBar() const { return m_toolBar; }
    CLockIndicators* GetLockIndicators() const { return m_lockIndicators; }
    QLabel* GetZoomPane() const { return m_zoomPane; }
    // Hidden until the find command; it watches the active travel.
    CFindBar* GetFindBar() const { return m_findBar; }

    // "Itinerix - <active document>", with the document's modified mark; while the
    // active child window is maximised, "Itinerix - [<its title>]".
    void UpdateFrameTitle();

    // Shows the window where, as large as and with the bars as the last run left it;
    // maximised on the first run.
    void ShowAsLastTime();

    // A new route window on the route at entry of the active document's routes; 0.
    std::int32_t OpenRouteWindow(CItinerixDoc::RouteEntry routeEntry);
    // A new route window on the route, when it is one of the active document's; 0.
    std::int32_t OpenRouteWindowFor(const CRoute* route);

protected:
    // Every modified document is asked about first; one that is to stay keeps it all open.
    // Closing keeps the window's place and bars for the next run.
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Whether the main title shows the active travel's modified mark.
    bool ShowsModified() const;
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void CreateStartPage();
    void CreateFindBar();
    void AddCommands();
    // Undo or redo on the active travel, its menu item named for the step.
    void AddHistoryCommand(int id, std::string_view verb, const char* shortcut, void (CItinerixDoc::*step)(),
                           bool (CItinerixDoc::*possible)() const,
                           std::optional<StepKind> (CItinerixDoc::*next)() const);
    void OnNewSheet();
    void OnEditMode();
    void OnOpenRoute();
    void OnNewRoute();
    void OnDeleteRoute();

    CItinerixApp& m_app;
    QStatusBar* m_statusBar = nullptr;
    QToolBar* m_toolBar = nullptr;
    CLockIndicators* m_lockIndicators = nullptr;
    QLabel* m_zoomPane = nullptr;
    CFindBar* m_findBar = nullptr;
};
