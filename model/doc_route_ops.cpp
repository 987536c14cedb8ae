/*
 * Changes routes and their sections so that the changes can be undone. Property edits write the
 * live object through CModelAccess, then hand PushSwap something that exchanges the former values
 * with the present ones, so one step serves both undo and redo. Adding or removing sections, and
 * deleting routes, goes through a CDetachment and a CDetachCommand instead. A section is also
 * listed by its way, so a step that changes the way has to update that list together with the
 * section's own pointer.
 */
#include <algorithm>
#include <tuple>
#include <utility>

#include "core/doc_hint.h"
#include "model/doc_numbers.h"
#include "model/doc_prompts.h"
#include "model/itinerix_doc.h"
#include "model/model_access.h"
#include "model/undo/doc_command.h"

namespace {

// The fields a section form stores, for telling whether a store changes anything.
auto StoredFields(const CSection& section) {
    // Copies the values: StoreSection takes this before it writes, and references would follow the
    // writes and always compare equal.
    return std::make_tuple(section.GetStartId(), section.GetWay(), section.GetWayId(), section.GetEndId(), section.GetDateStart(),
                           section.GetDateFinish(), section.GetDescription());
}

// What the route dialog edits.
auto EditedFields(const CRoute& route) {
    // A tuple of references, so it can be compared and also assigned through to change the route.
    // Whoever needs the old values must copy them into a tuple of plain values first.
    return std::tie(CModelAccess::Name(route), CModelAccess::Description(route), CModelAccess::DateStart(route), CModelAccess::DateFinish(route));
}

// The section's position in the route, or the number of sections when it is not there.
std::size_t IndexOf(const CRoute& route, const CSection* section) {
    const auto sections = route.GetSections();
    return static_cast<std::size_t>(std::find(sections.begin(), sections.end(), section) - sections.begin());
}

// What a store changes in one section, with its entry in its way's list, kept to be
// exchanged with the section's.
struct CSectionState {
    CSection* section;
    CWay* way;
    std::size_t index;  // in way->GetSections()
    std::int32_t startId;
    std::int32_t wayId;
    std::int32_t endId;
    DateValue dateStart;
    DateValue dateFinish;
    std::string description;

    // Without a way the index stays 0 and means nothing. If the way's list lacks the section, the
    // index equals the list's size, which Exchange takes as nothing to erase.
    static CSectionState Of(CSection& section) {
        std::size_t index = 0;
        if (section.GetWay() != nullptr) {
            const auto list = section.GetWay()->GetSections();
            index = static_cast<std::size_t>(std::find(list.begin(), list.end(), &section) - list.begin());
        }
        return CSectionState{&section,          CModelAccess::Way(section),        index,
                             section.GetStartId(), section.GetWayId(),      section.GetEndId(),
                             section.GetDateStart(), section.GetDateFinish(), section.GetDescription()};
    }

    // Swaps the kept state with the section's present one, so calling it again reverses it. The
    // erase comes before the insert because the kept index counts the section itself: with an
    // unchanged way listing A, S, B, S leaves A, B and returns at 1.
    void Exchange() {
        CSectionState current = Of(*section);
        if (current.way != nullptr && current.index < current.way->GetSections().size()) {
            auto& list = CModelAccess::Sections(*current.way);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(current.index));
        }
        CModelAccess::Way(*section) = way;
        if (way != nullptr) {
            auto& list = CModelAccess::Sections(*way);
            // A list that is now shorter takes the section at its end: index 3 with two entries
            // inserts at 2.
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), section);
        }
        CModelAccess::StartId(*section) = startId;
        CModelAccess::WayId(*section) = wayId;
        CModelAccess::EndId(*section) = endId;
        CModelAccess::DateStart(*section) = dateStart;
        CModelAccess::DateFinish(*section) = dateFinish;
        CModelAccess::Description(*section) = std::move(description);
        *this = std::move(current);
    }
};

// The route window's bar and forms change nothing in view mode.
constexpr CStepTraits kRouteEditing{.editModeOnly = true};

// The section and field together form the merge key, so edits of another section or another field
// carry a different one.
CStepTraits SectionStep(const CSection& section, CItinerixDoc::CSectionField field) {
    return {.editModeOnly = true, .mergeObject = &section, .mergeField = static_cast<int>(field)};
}

}  // namespace

CItinerixDoc::RouteEntry CItinerixDoc::NewRoute() {
    // The number is used up even when the dialog is cancelled.
    auto route = std::make_unique<CRoute>(TakeNumber(m_nextRouteId));
    CModelAccess::DateStart(*route) = m_dateBegin;
    CModelAccess::DateFinish(*route) = m_dateEnd;
    CModelAccess::Color(*route) = 255;
    // On cancel the unique_ptr destroys the route, and the end iterator tells the caller there is
    // no new entry.
    if (!m_prompts->EditRoute(*this, *route)) return GetRoutes().end();
    return AppendRoute(std::move(route));
}

std::int32_t CItinerixDoc::DeleteRoute(const CRoute* route) {
    const auto entry = std::find(GetRoutes().begin(), GetRoutes().end(), route);
    if (entry == GetRoutes().end()) return 0;
    CDetachment taken;
    taken.TakeRoute(m_routes, entry);
    Push(std::make_unique<CDetachCommand>(StepKind::DeleteRoute, m_told, std::move(taken), CDetachCommand::kRemoves));
    return 0;
}

// Returns true for OK even when nothing changed, in which case no step is pushed. The colour is
// handed to the dialog but not taken back, as EditedFields leaves it out.
bool CItinerixDoc::EditRoute(const CRoute* route) {
    // The dialog edits a route of its own, without sections.
    CRoute edited(route->GetId());
    CModelAccess::Color(edited) = route->GetColor();
    EditedFields(edited) = EditedFields(*route);
    if (!m_prompts->EditRoute(*this, edited)) return false;
    if (EditedFields(edited) == EditedFields(*route)) return true;
    // The type is spelled out because auto would keep references, which the assignment below would
    // overwrite along with the route.
    std::tuple<std::string, std::string, DateValue, DateValue> before = EditedFields(*route);
    EditedFields(*route) = EditedFields(edited);
    PushSwap(StepKind::RouteProperties, Exchange(EditedFields(*route), std::move(before)));
    return true;
}

std::int32_t CItinerixDoc::SetRouteColor(const CRoute* route, std::uint32_t color) {
    if (route->GetColor() == color) return 0;
    const std::uint32_t before = std::exchange(CModelAccess::Color(*route), color);
    PushSwap(StepKind::RouteColour, Exchange(std::tie(CModelAccess::Color(*route)), std::make_tuple(before)),
             kRouteEditing);
    return 0;
}

// The start is written before the insertion is pushed, so it belongs to that step and needs none
// of its own. A null start leaves the id the section was made with.
const CSection* CItinerixDoc::AddRouteSection(const CRoute* route, const CPlace* start) {
    CSection* section = CModelAccess::Mutable(route)->AddSection();
    if (start != nullptr) CModelAccess::StartId(*section) = start->GetId();
    PushSectionInsertion(StepKind::AddSection, *route, section);
    return section;
}

const CSection* CItinerixDoc::InsertRouteSection(const CRoute* route, const CSection* before) {
    CSection* section = CModelAccess::Mutable(route)->InsertSection(before);
    PushSectionInsertion(StepKind::InsertSection, *route, section);
    return section;
}

// Expects the section to be in the route already, as its position is looked up there.
void CItinerixDoc::PushSectionInsertion(StepKind kind, const CRoute& route, const CSection* section) {
    CDetachment taken;
    taken.TakeSection(CModelAccess::Mutable(route), IndexOf(route, section));
    Push(std::make_unique<CDetachCommand>(kind, m_told, std::move(taken), CDetachCommand::kInserts), kRouteEditing);
}

std::int32_t CItinerixDoc::RemoveRouteSection(const CRoute* route, const CSection* section) {
    const std::size_t index = IndexOf(*route, section);
    if (index == route->GetSections().size()) return 0;
    CDetachment taken;
    taken.TakeSection(CModelAccess::Mutable(*route), index);
    Push(std::make_unique<CDetachCommand>(StepKind::DeleteSection, m_told, std::move(taken), CDetachCommand::kRemoves),
         kRouteEditing);
    return 0;
}

// The target is the position the section has after the move. False means an unknown section, a
// target past the end or no movement.
bool CItinerixDoc::MoveSection(const CRoute* route, const CSection* section, std::size_t to) {
    auto& sections = CModelAccess::Sections(*route);
    const std::size_t from = IndexOf(*route, section);
    if (from == sections.size() || to >= sections.size() || to == from) return false;
    // Each replay carries the section from where it is to where it was.
    const auto carry = [&sections](std::size_t at, std::size_t into) {
        const auto first = sections.begin();
        if (at < into) {
            // Moving forward shifts those between one back: A, B, C, D from 0 to 2 becomes B, C,
            // A, D.
            std::rotate(first + static_cast<std::ptrdiff_t>(at), first + static_cast<std::ptrdiff_t>(at) + 1,
                        first + static_cast<std::ptrdiff_t>(into) + 1);
        } else {
            // Moving back shifts them one forward: A, B, C, D from 3 to 1 becomes A, D, B, C.
            std::rotate(first + static_cast<std::ptrdiff_t>(into), first + static_cast<std::ptrdiff_t>(at),
                        first + static_cast<std::ptrdiff_t>(at) + 1);
        }
    };
    carry(from, to);
    // Starts with the positions reversed, since the move is already done; swapping them after each
    // run makes the next one go the other way.
    PushSwap(StepKind::MoveSection, [carry, at = to, into = from]() mutable {
        carry(at, into);
        std::swap(at, into);
    }, kRouteEditing);
    return true;
}

std::int32_t CItinerixDoc::StoreSection(const CSectionStore& store, CSectionField field) {
    CSection& section = CModelAccess::Mutable(*store.section);
    const auto before = StoredFields(section);
    // Must be taken before SetWay, while the old way's list still shows where the section stood.
    CSectionState kept = CSectionState::Of(section);
    CModelAccess::StartId(section) = store.start ? store.start->GetId() : 0;
    // A section that keeps its way keeps its place in the way's list.
    section.SetWay(CModelAccess::Mutable(store.way));
    CModelAccess::WayId(section) = store.way ? store.way->GetId() : 0;
    CModelAccess::EndId(section) = store.end ? store.end->GetId() : 0;
    if (store.description) CModelAccess::Description(section) = *store.description;
    CModelAccess::DateStart(section) = store.dateStart;
    CModelAccess::DateFinish(section) = store.dateFinish;
    // Compared after writing, so the ids derived from the given objects count too. A null start,
    // way or end is stored as id 0, and a null description keeps the old text.
    if (StoredFields(section) == before) return 0;
    // The ways the section leaves and joins change their strokes.
    std::vector<const CMapObject*> restroked;
    // Either way may be null, and a section that keeps its way lists it twice.
    for (const CWay* way : {static_cast<const CWay*>(kept.way), section.GetWay()}) {
        if (way != nullptr) restroked.push_back(way);
    }
    PushSwap(StepKind::SectionChanges, [kept]() mutable { kept.Exchange(); }, SectionStep(section, field),
             std::move(restroked));
    return 0;
}

// Writes the description alone, under the same step kind as StoreSection but with the description
// as its merge field.
std::int32_t CItinerixDoc::SetSectionDescription(const CSection* section, const std::string& description) {
    if (section->GetDescription() == description) return 0;
    std::string before = std::exchange(CModelAccess::Description(*section), description);
    PushSwap(StepKind::SectionChanges,
             Exchange(std::tie(CModelAccess::Description(*section)), std::make_tuple(std::move(before))),
             SectionStep(*section, CSectionField::kDescription));
    return 0;
}
