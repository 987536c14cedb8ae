#include <algorithm>

#include "core/doc_hint.h"
#include "model/doc_numbers.h"
#include "model/doc_prompts.h"
#include "model/itinerix_doc.h"

CItinerixDoc::RouteEntry CItinerixDoc::NewRoute() {
    // The number is used up even when the dialog is cancelled.
    auto route = std::make_unique<CRoute>(TakeNumber(m_nextRouteId));
    route->m_dateStart = m_dateBegin;
    route->m_dateFinish = m_dateEnd;
    route->m_color = 255;
    if (!m_prompts->EditRoute(*this, *route)) return m_routes.end();
    return AppendRoute(std::move(route));
}

std::int32_t CItinerixDoc::DeleteRoute(CRoute* route) {
    const auto entry = std::find_if(m_routes.begin(), m_routes.end(),
                                    [route](const std::unique_ptr<CRoute>& r) { return r.get() == route; });
    if (entry == m_routes.end()) return 0;
    // The sections leave the ways they ran along as the route is destroyed.
    std::unique_ptr<CRoute> owned = std::move(*entry);
    m_routes.erase(entry);
    owned.reset();

    CDocHint hint;
    hint.code = CDocHint::kRouteDeleted;
    hint.deletedRoute = route;
    Changed(hint);
    return 0;
}
