#pragma once

// A route window on a travel whose one route has n sections, each with a two-line
// description, in a window of 1000 x 800, and what the benchmarks time in it.
#include <functional>
#include <memory>
#include <vector>

#include "framework/frames.h"
#include "model/itinerix_doc.h"
#include "ui/route/route_view.h"

// One sheet with a chain of places and a route of n sections running along the chain,
// back and forth, in edit mode.
std::unique_ptr<CItinerixDoc> MakeRouteTravel(int sections);

// A route window as the shell opens one, shown and painted.
struct CRouteWindow {
    explicit CRouteWindow(CItinerixDoc& doc);
    std::unique_ptr<CMDIChildWnd> frame;
    CRouteView* view;
};

// A travel of one size and a window open on it.
struct CRouteSubject {
    explicit CRouteSubject(int sections) : doc(MakeRouteTravel(sections)), window(*doc) {}
    const CRoute& Route() const { return *doc->GetRoutes().front(); }
    // Selects the first form, where insertion and deletion act, and lets the window settle.
    void SelectFirst();
    std::unique_ptr<CItinerixDoc> doc;
    CRouteWindow window;
    std::unique_ptr<CRouteWindow> opened;  // by the opening, closed untimed
};

// One operation in a route window: `run` is timed, `after` puts things back untimed.
struct CRouteOperation {
    const char* name;
    std::function<void(CRouteSubject&)> run;
    std::function<void(CRouteSubject&)> after;
};

// Opening until painted, selecting a form, "Добавить", "Вставить" before the first,
// "Удалить" the first, and one scroll step of 40 pixels with its repaint.
std::vector<CRouteOperation> RouteOperations();
