#include "model/undo/detachment.h"

#include <algorithm>
#include <limits>

#include "core/doc_hint.h"

namespace {

constexpr std::size_t kNowhere = std::numeric_limits<std::size_t>::max();

// The last position of item in links before limit, or kNowhere.
template <class T>
std::size_t LastIndexOf(const std::vector<T*>& links, const T* item, std::size_t limit) {
    for (std::size_t i = std::min(limit, links.size()); i-- > 0;) {
        if (links[i] == item) return i;
    }
    return kNowhere;
}

template <class T>
void EraseAt(std::vector<T*>& links, std::size_t index) {
    if (index < links.size()) links.erase(links.begin() + static_cast<std::ptrdiff_t>(index));
}

template <class T>
void InsertAt(std::vector<T*>& links, std::size_t index, T* item) {
    if (index == kNowhere) return;
    links.insert(links.begin() + static_cast<std::ptrdiff_t>(std::min(index, links.size())), item);
}

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

void CDetachment::Record(Step step) {
    m_steps.push_back(std::move(step));
    TakeStep(m_steps.back());
}

void CDetachment::TakeWay(CWay& way) {
    CWayLinks links{&way, way.m_begin, kNowhere, way.m_end, kNowhere, {}};
    links.sections.reserve(way.m_sections.size());
    for (CSection* section : way.m_sections) {
        links.sections.push_back(CSectionHold{section, section->m_wayId, section->m_startId, section->m_endId});
    }
    // A way from a place to itself is listed there twice; the end's entry is the later one.
    if (links.end != nullptr) links.endIndex = LastIndexOf(links.end->m_ways, &way, links.end->m_ways.size());
    if (links.begin != nullptr) {
        const std::size_t limit = links.begin == links.end ? links.endIndex : links.begin->m_ways.size();
        links.beginIndex = LastIndexOf(links.begin->m_ways, &way, limit);
    }
    m_taken.insert(&way);
    m_objects.push_back(&way);
    Record(std::move(links));
}

void CDetachment::TakeWay(WayOwners& owners, std::size_t index, bool withSlot) {
    TakeWay(*owners[index]);
    TakeSlot(owners, index, withSlot);
}

void CDetachment::TakePlace(std::vector<std::unique_ptr<CPlace>>& owners, std::size_t index, bool withSlot) {
    TakeSlot(owners, index, withSlot);
}

void CDetachment::TakePicture(std::vector<std::unique_ptr<CPicture>>& owners, std::size_t index, bool withSlot) {
    TakeSlot(owners, index, withSlot);
}

template <class T>
void CDetachment::TakeSlot(std::vector<std::unique_ptr<T>>& owners, std::size_t index, bool withSlot) {
    const CMapObject* object = owners[index].get();
    if (m_taken.insert(object).second) m_objects.push_back(object);
    Record(CSlotTaken<T>{&owners, index, withSlot && index + 1 == owners.size(), nullptr});
}

void CDetachment::TakeSheet(CItinerixDoc::SheetList& sheets, CItinerixDoc::SheetEntry entry) {
    const CMapSheet& sheet = **entry;
    const auto describe = [this](const auto& objects) {
        for (const auto& object : objects) {
            if (object && m_taken.insert(object.get()).second) m_objects.push_back(object.get());
        }
    };
    describe(sheet.m_places);
    describe(sheet.m_ways);
    describe(sheet.m_pictures);
    m_sheet = &sheet;
    Record(CEntryTaken<CItinerixDoc::SheetList>{&sheets, entry, {}, {}});
}

void CDetachment::TakeRoute(CItinerixDoc::RouteList& routes, CItinerixDoc::RouteEntry entry) {
    CRoute& route = **entry;
    for (auto section = route.m_sections.rbegin(); section != route.m_sections.rend(); ++section) {
        CSection& held = **section;
        if (held.m_way == nullptr) continue;
        Record(CSectionLink{&held, held.m_way, LastIndexOf<CSection>(held.m_way->m_sections, &held, kNowhere)});
    }
    m_route = &route;
    Record(CEntryTaken<CItinerixDoc::RouteList>{&routes, entry, {}, {}});
}

void CDetachment::TakeSection(CRoute& route, std::size_t index) {
    CSection& section = *route.m_sections[index];
    if (section.m_way != nullptr) {
        Record(CSectionLink{&section, section.m_way,
                            LastIndexOf<CSection>(section.m_way->m_sections, &section, kNowhere)});
    }
    Record(CSectionTaken{&route, index, nullptr});
}

void CDetachment::Seal() { std::unordered_set<const CMapObject*>().swap(m_taken); }

void CDetachment::PutBack() {
    if (!m_out) return;
    for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step) PutStep(*step);
    m_out = false;
}

void CDetachment::TakeAgain() {
    if (m_out) return;
    for (Step& step : m_steps) TakeStep(step);
    m_out = true;
}

void CDetachment::Describe(CDocHint& hint) const {
    hint.destroyedObjects.insert(hint.destroyedObjects.end(), m_objects.begin(), m_objects.end());
    if (m_sheet != nullptr) hint.deletedSheet = m_sheet;
    if (m_route != nullptr) hint.deletedRoute = m_route;
}

void CDetachment::TakeStep(Step& step) {
    std::visit(Overloaded{
                   [](CWayLinks& links) {
                       for (const CSectionHold& hold : links.sections) {
                           hold.section->m_way = nullptr;
                           hold.section->m_wayId = 0;
                           hold.section->m_startId = 0;
                           hold.section->m_endId = 0;
                       }
                       links.way->m_sections.clear();
                       if (links.end != nullptr) EraseAt(links.end->m_ways, links.endIndex);
                       if (links.begin != nullptr) EraseAt(links.begin->m_ways, links.beginIndex);
                       links.way->m_begin = nullptr;
                       links.way->m_end = nullptr;
                   },
                   [](auto& taken) -> decltype(taken.withSlot, void()) {
                       auto& owners = *taken.owners;
                       taken.held = std::move(owners[taken.index]);
                       if (taken.withSlot) owners.pop_back();
                   },
                   [](auto& taken) -> decltype(taken.entry, void()) {
                       taken.next = std::next(taken.entry);
                       taken.held.splice(taken.held.end(), *taken.list, taken.entry);
                   },
                   [](CSectionLink& link) {
                       EraseAt(link.way->m_sections, link.index);
                       link.section->m_way = nullptr;
                   },
                   [](CSectionTaken& taken) {
                       auto& sections = taken.route->m_sections;
                       taken.held = std::move(sections[taken.index]);
                       sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(taken.index));
                   },
               },
               step);
}

void CDetachment::PutStep(Step& step) {
    std::visit(Overloaded{
                   [](CWayLinks& links) {
                       links.way->m_begin = links.begin;
                       links.way->m_end = links.end;
                       if (links.begin != nullptr) InsertAt(links.begin->m_ways, links.beginIndex, links.way);
                       if (links.end != nullptr) InsertAt(links.end->m_ways, links.endIndex, links.way);
                       for (const CSectionHold& hold : links.sections) {
                           hold.section->m_way = links.way;
                           hold.section->m_wayId = hold.wayId;
                           hold.section->m_startId = hold.startId;
                           hold.section->m_endId = hold.endId;
                           links.way->m_sections.push_back(hold.section);
                       }
                   },
                   [](auto& taken) -> decltype(taken.withSlot, void()) {
                       auto& owners = *taken.owners;
                       if (taken.withSlot) owners.emplace_back();
                       owners[taken.index] = std::move(taken.held);
                   },
                   [](auto& taken) -> decltype(taken.entry, void()) {
                       taken.list->splice(taken.next, taken.held, taken.entry);
                   },
                   [](CSectionLink& link) {
                       link.section->m_way = link.way;
                       InsertAt(link.way->m_sections, link.index, link.section);
                   },
                   [](CSectionTaken& taken) {
                       auto& sections = taken.route->m_sections;
                       sections.insert(sections.begin() + static_cast<std::ptrdiff_t>(taken.index),
                                       std::move(taken.held));
                   },
               },
               step);
}
