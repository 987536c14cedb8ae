#pragma once

#include "framework/frames.h"

class CItinerixApp;
class CItinerixDoc;
class CItinerixView;

// A document window: one view, a map view or a route view. It handles the travel's
// author and description, the jump to another sheet with the "Перейти" submenu rebuilt
// from the document's sheets (and a dialog for every sheet when the submenu cannot hold
// them all), and the document's file commands (a map view prints itself).
class CChildFrame : public CMDIChildWnd {
public:
    explicit CChildFrame(CItinerixApp& app);

    CItinerixDoc* GetDocument() const;
    // The view when it is a map view, otherwise null.
    CItinerixView* GetMapView() const;

    // True once the window has agreed to close; it is then no longer one of its
    // document's windows.
    bool IsClosing() const { return m_closing; }
    // Closes the window without the question about unsaved changes.
    void CloseWithoutAsking();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void AddCommands();
    void OnGoToSheet(int id);
    // The dialog that lists every sheet, for those the submenu does not hold.
    void OnGoToOtherSheet();
    // Shows the sheet at index (the last one past the end) as the submenu's items do.
    void ShowSheetAt(int index);
    void OnUpdateGoToSheet(CCmdUI& ui);

    CItinerixApp& m_app;
    bool m_ask = true;
    bool m_closing = false;
};
