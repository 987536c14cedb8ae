#pragma once

class CItinerixApp;
class CItinerixDoc;
class CMDIChildWnd;
class CRoute;
struct CDocHint;

// Decides which route the map windows of its travel emphasise: the route of the active
// route window, or the one asked for ("Показать на карте"), which stays while windows of
// its travel take turns. Another travel's window, a route window of another route, the
// route's deletion or the travel's end clears it (an undo that brings the route back does
// not show it again). When a route comes to be shown, the first map window whose sheet
// holds one of its ways scrolls to them.
class CRouteOnMap {
public:
    explicit CRouteOnMap(CItinerixApp& app) : m_app(app) {}

    // The window that became active; none (the application left) changes nothing.
    void Follow(const CMDIChildWnd* active);
    // Asked for: shown until another travel's window or another route's window is activated.
    void Show(CItinerixDoc& doc, const CRoute& route);
    void OnDocumentUpdate(const CItinerixDoc& doc, const CDocHint& hint);
    // The travel is about to go with its last window.
    void Forget(const CItinerixDoc& doc);

    const CRoute* GetRoute() const { return m_route; }

private:
    // Shown from now on; reveal: scrolled to as well.
    void Set(CItinerixDoc* doc, const CRoute* route, bool asked, bool reveal);
    // Every map window of the travel draws the route (none: nothing emphasised).
    void Emphasise(const CItinerixDoc& doc, const CRoute* route) const;

    CItinerixApp& m_app;
    CItinerixDoc* m_doc = nullptr;
    const CRoute* m_route = nullptr;
    bool m_asked = false;
};
