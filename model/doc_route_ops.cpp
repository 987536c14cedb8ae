#include <algorithm>
#include <tuple>
#include <utility>

#include "core/doc_hint.h"
#include "model/doc_numbers.h"
#include "model/doc_prompts.h"
#include "model/itinerix_doc.h"
#include "model/undo/doc_command.h"

namespace {

// The fields a section form stores, for telling whether a store changes anything.
auto StoredFields(const CSection& section) {
    return std::make_tuple(section.m_startId, section.m_way, section.m_wayId, section.m_endId, section.m_dateStart,
                           section.m_dateFinish, section.m_description);
}

// What the route dialog edits.
auto EditedFields(CRoute& route) {
    return std::tie(route.m_name, route.m_description, route.m_dateStart, route.m_dateFinish);
}

// The section's position in the route, or the number of sections when it is not there.
std::size_t IndexOf(const CRoute& route, const CSection* section) {
    const auto found = std::find_if(route.m_sections.begin(), route.m_sections.end(),
                                    [section](const std::unique_ptr<CSection>& s) { return s.get() == section; });
    return static_cast<std::size_t>(found - route.m_sections.begin());
}

// What a store changes in one section, with its entry in its way's list, kept to be
// exchanged with the section's.
struct CSectionState {
    CSection* section;
    CWay* way;
    std::size_t index;  // in way->m_sections
    std::int32_t startId;
    std::int32_t wayId;
    std::int32_t endId;
    DateValue dateStart;
    DateValue dateFinish;
    std::string description;

    static CSectionState Of(CSection& section) {
        std::size_t index = 0;
        if (section.m_way != nullptr) {
            const auto& list = section.m_way->m_sections;
            index = static_cast<std::size_t>(std::find(list.begin(), list.end(), &section) - list.begin());
        }
        return CSectionState{&section,          section.m_way,        index,
                             section.m_startId, section.m_wayId,      section.m_endId,
                             section.m_dateStart, section.m_dateFinish, section.m_description};
    }

    void Exchange() {
        CSectionState current = Of(*section);
        if (current.way != nullptr && current.index < current.way->m_sections.size()) {
            auto& list = current.way->m_sections;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(current.index));
        }
        section->m_way = way;
        if (way != nullptr) {
            auto& list = way->m_sections;
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), section);
        }
        section->m_startId = startId;
        section->m_wayId = wayId;
        section->m_endId = endId;
        section->m_dateStart = dateStart;
        section->m_dateFinish = dateFinish;
        section->m_description = std::move(description);
        *this = std::move(current);
    }
};

// The route window's bar and forms change nothing in view mode.
constexpr CStepTraits kRouteEditing{.editModeOnly = true};

CStepTraits SectionStep(const CSection& section, CItinerixDoc::CSectionField field) {
    return {.editModeOnly = true, .mergeObject = &section, .mergeField = static_cast<int>(field)};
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
    CDetachment taken;
    taken.TakeRoute(m_routes, entry);
    Push(std::make_unique<CDetachCommand>("Delete route", m_told, std::move(taken), CDetachCommand::kRemoves));
    return 0;
}

bool CItinerixDoc::EditRoute(CRoute* route) {
    // The dialog edits a route of its own, without sections.
    CRoute edited(route->m_id);
    edited.m_color = route->m_color;
    EditedFields(edited) = EditedFields(*route);
    if (!m_prompts->EditRoute(*this, edited)) return false;
    if (EditedFields(edited) == EditedFields(*route)) return true;
    std::tuple<std::string, std::string, DateValue, DateValue> before = EditedFields(*route);
    EditedFields(*route) = EditedFields(edited);
    PushSwap("Route properties", Exchange(EditedFields(*route), std::move(before)));
    return true;
}

std::int32_t CItinerixDoc::SetRouteColor(CRoute* route, std::uint32_t color) {
    if (route->m_color == color) return 0;
    const std::uint32_t before = std::exchange(route->m_color, color);
    PushSwap("Route colour", Exchange(std::tie(route->m_color), std::make_tuple(before)), kRouteEditing);
    return 0;
}

CSection* CItinerixDoc::AddRouteSection(CRoute* route, const CPlace* start) {
    CSection* section = route->AddSection();
    if (start != nullptr) section->m_startId = start->m_id;
    PushSectionInsertion("Add section", *route, section);
    return section;
}

CSection* CItinerixDoc::InsertRouteSection(CRoute* route, const CSection* before) {
    CSection* section = route->InsertSection(before);
    PushSectionInsertion("Insert section", *route, section);
    return section;
}

void CItinerixDoc::PushSectionInsertion(const char* name, CRoute& route, const CSection* section) {
    CDetachment taken;
    taken.TakeSection(route, IndexOf(route, section));
    Push(std::make_unique<CDetachCommand>(name, m_told, std::move(taken), CDetachCommand::kInserts), kRouteEditing);
}

std::int32_t CItinerixDoc::RemoveRouteSection(CRoute* route, CSection* section) {
    const std::size_t index = IndexOf(*route, section);
    if (index == route->m_sections.size()) return 0;
    CDetachment taken;
    taken.TakeSection(*route, index);
    Push(std::make_unique<CDetachCommand>("Delete section", m_told, std::move(taken), CDetachCommand::kRemoves),
         kRouteEditing);
    return 0;
}

bool CItinerixDoc::MoveSection(CRoute* route, const CSection* section, std::size_t to) {
    auto& sections = route->m_sections;
    const std::size_t from = IndexOf(*route, section);
    if (from == sections.size() || to >= sections.size() || to == from) return false;
    // Each replay carries the section from where it is to where it was.
    const auto carry = [&sections](std::size_t at, std::size_t into) {
        const auto first = sections.begin();
        if (at < into) {
            std::rotate(first + static_cast<std::ptrdiff_t>(at), first + static_cast<std::ptrdiff_t>(at) + 1,
                        first + static_cast<std::ptrdiff_t>(into) + 1);
        } else {
            std::rotate(first + static_cast<std::ptrdiff_t>(into), first + static_cast<std::ptrdiff_t>(at),
                        first + static_cast<std::ptrdiff_t>(at) + 1);
        }
    };
    carry(from, to);
    PushSwap("Move section", [carry, at = to, into = from]() mutable {
        carry(at, into);
        std::swap(at, into);
    }, kRouteEditing);
    return true;
}

std::int32_t CItinerixDoc::StoreSection(const CSectionStore& store, CSectionField field) {
    CSection& section = *store.section;
    const auto before = StoredFields(section);
    CSectionState kept = CSectionState::Of(section);
    section.m_startId = store.start ? store.start->m_id : 0;
    // A section that keeps its way keeps its place in the way's list.
    section.SetWay(store.way);
    section.m_wayId = store.way ? store.way->m_id : 0;
    section.m_endId = store.end ? store.end->m_id : 0;
    if (store.description) section.m_description = *store.description;
    section.m_dateStart = store.dateStart;
    section.m_dateFinish = store.dateFinish;
    if (StoredFields(section) == before) return 0;
    PushSwap("Section changes", [kept]() mutable { kept.Exchange(); }, SectionStep(section, field));
    return 0;
}

std::int32_t CItinerixDoc::SetSectionDescription(CSection* section, const std::string& description) {
    if (section->m_description == description) return 0;
    std::string before = std::exchange(section->m_description, description);
    PushSwap("Section changes", Exchange(std::tie(section->m_description), std::make_tuple(std::move(before))),
             SectionStep(*section, CSectionField::kDescription));
    return 0;
}
