#include "ui/shell/route_on_map.h"

#include "core/doc_hint.h"
#include "ui/map/itinerix_view.h"
#include "ui/route/route_view.h"
#include "ui/shell/child_frame.h"
#include "ui/shell/itinerix_app.h"

void CRouteOnMap::Follow(const CMDIChildWnd* active) {
    const auto* frame = dynamic_cast<const CChildFrame*>(active);
    if (frame == nullptr) return;
    CItinerixDoc* doc = frame->GetDocument();
    if (const auto* view = dynamic_cast<const CRouteView*>(frame->GetActiveView()); view && view->GetRoute()) {
        if (view->GetRoute() != m_route) Set(doc, view->GetRoute(), false, true);
        return;
    }
    // A map window of the travel keeps a route asked for; only the route window's own ends with it.
    if (doc == m_doc && m_asked && frame->GetMapView() != nullptr) {
        Emphasise(*m_doc, m_route);  // a map window opened since draws it too
        return;
    }
    Set(nullptr, nullptr, false, false);
}

void CRouteOnMap::Show(CItinerixDoc& doc, const CRoute& route) { Set(&doc, &route, true, true); }

void CRouteOnMap::OnDocumentUpdate(const CItinerixDoc& doc, const CDocHint& hint) {
    if (&doc != m_doc) return;
    if ((hint.code == CDocHint::kRouteDeleted && hint.deletedRoute == m_route) || hint.code == CDocHint::kCloseDocument) {
        Set(nullptr, nullptr, false, false);
    }
}

void CRouteOnMap::Forget(const CItinerixDoc& doc) {
    if (&doc != m_doc) return;
    // Its windows are gone: nothing is left to clear.
    m_doc = nullptr;
    m_route = nullptr;
    m_asked = false;
}

void CRouteOnMap::Set(CItinerixDoc* doc, const CRoute* route, bool asked, bool reveal) {
    // The travel that showed the route before sees it go.
    if (m_doc != nullptr && m_doc != doc) Emphasise(*m_doc, nullptr);
    m_doc = doc;
    m_route = route;
    m_asked = asked;
    if (m_doc == nullptr) return;
    Emphasise(*m_doc, m_route);
    if (!reveal) return;
    for (CChildFrame* frame : m_app.FramesOf(*m_doc)) {
        if (CItinerixView* view = frame->GetMapView(); view && view->RevealRoute()) break;
    }
}

void CRouteOnMap::Emphasise(const CItinerixDoc& doc, const CRoute* route) const {
    for (CChildFrame* frame : m_app.FramesOf(doc)) {
        if (CItinerixView* view = frame->GetMapView()) view->EmphasiseRoute(route);
    }
}
