/*
 * Turns a find hit into an activated window. The hit's route or sheet pointer is first looked up
 * in the document's own lists, and one that is not there ends the call with nothing changed. A
 * route then looks for a frame already showing it; other hits settle the map window first, then
 * its sheet, then activation, and at the end what is revealed in it.
 */
#include "ui/shell/show_found.h"

#include <algorithm>

#include <QMdiArea>

#include "model/travel_find.h"
#include "ui/map/itinerix_view.h"
#include "ui/route/route_view.h"
#include "ui/shell/child_frame.h"
#include "ui/shell/itinerix_app.h"
#include "ui/shell/main_frame.h"

namespace {

// The pointer is compared by address and not dereferenced, so an object no longer listed simply
// gives end(). Callers need the iterator itself, since new frames and ShowSheet take a list entry.
template <class List, class T>
typename List::const_iterator EntryOf(const List& list, const T* object) {
    return std::find_if(list.begin(), list.end(), [object](const auto& owned) { return owned == object; });
}

void Activate(CChildFrame& frame) {
    if (QMdiArea* area = frame.mdiArea()) area->setActiveSubWindow(&frame);
}

void ShowRoute(CItinerixApp& app, CItinerixDoc& doc, const CRoute* route) {
    const auto entry = EntryOf(doc.GetRoutes(), route);
    if (entry == doc.GetRoutes().end()) return;
    for (CChildFrame* frame : app.FramesOf(doc)) {
        const auto* view = dynamic_cast<CRouteView*>(frame->GetActiveView());
        if (view != nullptr && view->GetRoute() == route) {
            Activate(*frame);
            return;
        }
    }
    app.CreateRouteFrame(doc, entry);
}

// The active map window of the travel, else its first one, else none.
CChildFrame* MapFrameOf(CItinerixApp& app, CItinerixDoc& doc) {
    auto* active = dynamic_cast<CChildFrame*>(app.GetMainFrame() ? app.GetMainFrame()->MDIGetActive() : nullptr);
    const std::vector<CChildFrame*> frames = app.FramesOf(doc);
    // The active window may belong to another travel, so it counts only when it is among this
    // one's frames.
    if (active && active->GetMapView() && std::find(frames.begin(), frames.end(), active) != frames.end()) return active;
    const auto map = std::find_if(frames.begin(), frames.end(), [](CChildFrame* f) { return f->GetMapView() != nullptr; });
    return map != frames.end() ? *map : nullptr;
}

}  // namespace

void ShowFound(CItinerixApp& app, CItinerixDoc& doc, const CFoundObject& hit) {
    if (hit.kind == CFoundObject::kRoute) {
        ShowRoute(app, doc, hit.route);
        return;
    }
    const auto entry = EntryOf(doc.GetSheets(), hit.sheet);
    if (entry == doc.GetSheets().end()) return;
    CChildFrame* frame = MapFrameOf(app, doc);
    if (frame == nullptr) {
        frame = app.CreateMapFrame(doc, entry);
    } else if (frame->GetMapView()->GetSheet() != hit.sheet) {
        frame->GetMapView()->ShowSheet(entry);
        doc.UpdateAllViews(nullptr);
    }
    if (frame == nullptr) return;
    Activate(*frame);
    CItinerixView* view = frame->GetMapView();
    // For a sheet hit the sheet itself is the target, so null names no object on it.
    view->Reveal(hit.kind == CFoundObject::kSheet ? nullptr : hit.object);
    view->setFocus(Qt::OtherFocusReason);
}
