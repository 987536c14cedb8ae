#include <algorithm>
#include <tuple>

#include "core/doc_hint.h"
#include "model/doc_numbers.h"
#include "model/doc_prompts.h"
#include "model/itinerix_doc.h"

namespace {

// The fields a section form stores, for telling whether a store changes anything.
auto StoredFields(const CSection& section) {
    return std::make_tuple(section.m_startId, section.m_way, section.m_wayId, section.m_endId, section.m_dateStart,
                           section.m_dateFinish, section.m_description);
}

auto EditedFields(const CRoute& route) {
    return std::make_tuple(route.m_name, route.m_description, route.m_dateStart, route.m_dateFinish);
}

}  // namespace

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

bool CItinerixDoc::EditRoute(CRoute* route) {
    const auto before = EditedFields(*route);
    if (!m_prompts->EditRoute(*this, *route)) return false;
    if (EditedFields(*route) != before) Changed();
    return true;
}

std::int32_t CItinerixDoc::SetRouteColor(CRoute* route, std::uint32_t color) {
    if (route->m_color == color) return 0;
    route->m_color = color;
    Changed();
    return 0;
}

CSection* CItinerixDoc::AddRouteSection(CRoute* route) {
    CSection* section = route->AddSection();
    Changed();
    return section;
}

CSection* CItinerixDoc::InsertRouteSection(CRoute* route, const CSection* before) {
    CSection* section = route->InsertSection(before);
    Changed();
    return section;
}

std::int32_t CItinerixDoc::RemoveRouteSection(CRoute* route, CSection* section) {
    route->RemoveSection(section);
    Changed();
    return 0;
}

std::int32_t CItinerixDoc::StoreSections(const std::vector<CSectionStore>& stores) {
    bool changed = false;
    for (const CSectionStore& store : stores) {
        CSection& section = *store.section;
        const auto before = StoredFields(section);
        section.m_startId = store.start ? store.start->m_id : 0;
        // A section that keeps its way keeps its place in the way's list.
        section.SetWay(store.way);
        section.m_wayId = store.way ? store.way->m_id : 0;
        section.m_endId = store.end ? store.end->m_id : 0;
        if (store.description) section.m_description = *store.description;
        section.m_dateStart = store.dateStart;
        section.m_dateFinish = store.dateFinish;
        changed = changed || StoredFields(section) != before;
    }
    if (changed) Changed();
    return 0;
}

std::int32_t CItinerixDoc::SetSectionDescription(CSection* section, const std::string& description) {
    if (section->m_description == description) return 0;
    section->m_description = description;
    Changed();
    return 0;
}
