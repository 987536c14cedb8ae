/*
 * Takes ways, places, pictures, sheets, routes and sections out of a document and puts them back
 * where they were. Each Take call is turned into steps that are carried out as they are recorded;
 * PutBack runs them in reverse through PutStep, TakeAgain forwards through TakeStep. A position in
 * a step fits just the state left by the steps before it, so the order of m_steps is part of the
 * data. Cuts in the places' lists of ways wait in m_pendingCuts until the recording is sealed.
 */
#include "model/undo/detachment.h"
#include "model/model_access.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "core/doc_hint.h"

namespace {

// Larger than any index, so the range check in EraseAt turns it into no erasure.
constexpr std::size_t kNowhere = std::numeric_limits<std::size_t>::max();

// The last position of item in links, or kNowhere.
template <class T>
std::size_t LastIndexOf(const std::vector<T*>& links, const T* item) {
    // The test comes before the decrement, so i runs from size - 1 down to 0 and an empty list is
    // never read.
    for (std::size_t i = links.size(); i-- > 0;) {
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
    // Nothing was erased for kNowhere, so nothing goes back; without this test std::min would turn
    // it into an append.
    if (index == kNowhere) return;
    links.insert(links.begin() + static_cast<std::ptrdiff_t>(std::min(index, links.size())), item);
}

// Joins lambdas into one callable, so that std::visit picks a handler by overload resolution on
// the type of the step.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

// The first number is 1, which keeps 0 free to mean that the recording has ended. The counter is
// atomic, so recordings begun on different threads still get different numbers.
CDetachment::CDetachment() {
    static std::atomic<std::uint64_t> last{0};
    m_recording = ++last;
}

bool CDetachment::Holds(const CMapObject* object) const {
    return m_recording != 0 && object != nullptr && CModelAccess::TakenBy(*object) == m_recording;
}

// The mark lives in the object itself. One left by an earlier recording has another number and is
// simply overwritten, so marks need no clearing.
bool CDetachment::Mark(const CMapObject& object) {
    std::uint64_t& mark = CModelAccess::TakenBy(object);
    if (mark == m_recording) return false;
    mark = m_recording;
    return true;
}

// The step is stored before it is run, because TakeStep moves the taken objects into the step's
// own members.
void CDetachment::Record(Step step) {
    m_steps.push_back(std::move(step));
    TakeStep(m_steps.back());
}

void CDetachment::TakeWay(CWay& way) {
    // The ends and the sections' numbers are copied here, before Record clears them in the model.
    CWayLinks links{&way, CModelAccess::Begin(way), CModelAccess::End(way), {}};
    const std::vector<CSection*>& sections = CModelAccess::Sections(way);
    links.sections.reserve(sections.size());
    for (CSection* section : sections) {
        links.sections.push_back(CSectionHold{section, section->GetWayId(), section->GetStartId(), section->GetEndId()});
    }
    // A way from a place to itself is to leave that list twice.
    if (links.begin != nullptr) m_pendingCuts.push_back(links.begin);
    if (links.end != nullptr) m_pendingCuts.push_back(links.end);
    // The mark lets CutWayLists recognise the way in its places' lists, and keeps TakeSlot from
    // listing it in m_objects again.
    Mark(way);
    m_objects.push_back(&way);
    Record(std::move(links));
}

void CDetachment::CutWayLists() {
    // This also covers a record that has been moved from: its destructor comes here too, and the
    // pending cuts now belong to the new record.
    if (m_pendingCuts.empty()) return;
    // Each place once, with the number of entries it is to lose.
    std::sort(m_pendingCuts.begin(), m_pendingCuts.end(), std::less<>());
    CWayListCut cut;
    for (auto run = m_pendingCuts.begin(); run != m_pendingCuts.end();) {
        // Equal pointers are neighbours after sorting, so the length of a run is the count: A, B,
        // A becomes A, A, B and gives 2 for A and 1 for B.
        const auto next = std::find_if(run, m_pendingCuts.end(), [run](CPlace* place) { return place != *run; });
        const auto count = static_cast<std::size_t>(next - run);
        const std::vector<CWay*>& list = CModelAccess::Ways(**run);
        // All places share one entries vector; this is where the part of the current place begins.
        const std::size_t first = cut.entries.size();
        // A place lists a way once for each of its ends there, the latest links at the back.
        for (std::size_t i = list.size(); i-- > 0 && cut.entries.size() - first < count;) {
            if (Holds(list[i])) cut.entries.push_back({i, list[i]});
        }
        // TakeStep needs rising positions. If w1 is taken and the list is w1, w2, w1, w3, the scan
        // finds 2 and then 0, which become 0 and 2.
        std::reverse(cut.entries.begin() + static_cast<std::ptrdiff_t>(first), cut.entries.end());
        // Stores the number of entries found, which is below count when the list names taken ways
        // fewer times than expected.
        cut.places.push_back({*run, cut.entries.size() - first});
        run = next;
    }
    m_pendingCuts.clear();
    Record(std::move(cut));
}

// The links are cut while the sheet still owns the way, and then the slot is taken. Putting back
// therefore fills the slot first and restores the links after it.
void CDetachment::TakeWay(const CMapSheet& sheet, std::size_t index, bool withSlot) {
    WayOwners& owners = CModelAccess::Ways(sheet);
    TakeWay(*owners[index]);
    TakeSlot(sheet, owners, index, withSlot);
}

void CDetachment::TakePlace(const CMapSheet& sheet, std::size_t index, bool withSlot) {
    TakeSlot(sheet, CModelAccess::Places(sheet), index, withSlot);
}

void CDetachment::TakePicture(const CMapSheet& sheet, std::size_t index, bool withSlot) {
    TakeSlot(sheet, CModelAccess::Pictures(sheet), index, withSlot);
}

// The index must name a filled slot, as its object is dereferenced to mark it.
template <class T>
void CDetachment::TakeSlot(const CMapSheet& sheet, std::vector<std::unique_ptr<T>>& owners, std::size_t index,
                           bool withSlot) {
    const CMapObject* object = owners[index].get();
    if (Mark(*object)) m_objects.push_back(object);
    // The slot itself can go only from the end, since TakeStep removes it with pop_back. For index
    // 1 of 3 the flag becomes false and an empty slot stays, so the other indexes keep their
    // meaning.
    Record(CSlotTaken<T>{&sheet, &owners, index, withSlot && index + 1 == owners.size(), nullptr});
}

void CDetachment::TakeSheet(CItinerixDoc::SheetList& sheets, CItinerixDoc::SheetEntry entry) {
    const CMapSheet& sheet = **entry;
    // Skips empty slots and objects already marked, such as ways taken before their sheet, so that
    // these are not listed twice.
    const auto describe = [this](const auto& objects) {
        for (const CMapObject* object : objects) {
            if (object && Mark(*object)) m_objects.push_back(object);
        }
    };
    describe(sheet.GetPlaces());
    describe(sheet.GetWays());
    describe(sheet.GetPictures());
    m_sheet = &sheet;
    Record(CEntryTaken<CItinerixDoc::SheetList>{&sheets, entry.base(), {}, {}});
}

// The sections stay in the route and travel with it; what is cut is the link between each section
// and its way. Each index is looked up after the earlier cuts. If a way lists s1, x, s2 and the
// route owns s1 and s2, s2 is cut at 2 and s1 at 0; putting back inserts s1 at 0, then s2 at 2.
void CDetachment::TakeRoute(CItinerixDoc::RouteList& routes, CItinerixDoc::RouteEntry entry) {
    const CRoute& route = **entry;
    const auto& sections = CModelAccess::Sections(route);
    for (auto section = sections.rbegin(); section != sections.rend(); ++section) {
        CSection& held = **section;
        if (held.GetWay() == nullptr) continue;
        Record(CSectionLink{&held, CModelAccess::Way(held),
                            LastIndexOf<CSection>(CModelAccess::Sections(*held.GetWay()), &held)});
    }
    m_route = &route;
    Record(CEntryTaken<CItinerixDoc::RouteList>{&routes, entry.base(), {}, {}});
}

void CDetachment::TakeSection(CRoute& route, std::size_t index) {
    CSection& section = *CModelAccess::Sections(route)[index];
    if (section.GetWay() != nullptr) {
        Record(CSectionLink{&section, CModelAccess::Way(section),
                            LastIndexOf<CSection>(CModelAccess::Sections(*section.GetWay()), &section)});
    }
    Record(CSectionTaken{&route, index, nullptr});
}

// A way appears once for each section cut from it by a CSectionLink, so it can be listed several
// times. Sections cut by TakeWay are kept in CWayLinks and add nothing here.
std::vector<const CMapObject*> CDetachment::RestrokedWays() const {
    std::vector<const CMapObject*> ways;
    for (const Step& step : m_steps) {
        if (const auto* link = std::get_if<CSectionLink>(&step)) ways.push_back(link->way);
    }
    return ways;
}

void CDetachment::Seal() {
    // Must come before the number is cleared: the cuts find the taken ways through Holds, which
    // answers false once m_recording is 0.
    CutWayLists();
    m_recording = 0;
}

void CDetachment::PutBack() {
    if (!m_out) return;
    for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step) PutStep(*step);
    IndexPutBack();
    m_out = false;
}

void CDetachment::IndexPutBack() {
    for (const Step& step : m_steps) {
        std::visit(
            [](const auto& taken) {
                // Only the slot steps have a member withSlot; for the other types the branch is
                // dropped at compile time.
                if constexpr (requires { taken.withSlot; }) {
                    const CMapSheet& sheet = *taken.sheet;
                    CModelAccess::Index(sheet).Put(sheet, *(*taken.owners)[taken.index], taken.index);
                }
            },
            step);
    }
}

// Nothing is searched for again: the positions found while recording are reused as they stand.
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
    // The two generic handlers are told apart by their return types: decltype rules out a step
    // without withSlot or without entry. A step type that no handler accepts does not compile.
    std::visit(Overloaded{
                   [](CWayLinks& links) {
                       for (const CSectionHold& hold : links.sections) {
                           CModelAccess::Way(*hold.section) = nullptr;
                           CModelAccess::WayId(*hold.section) = 0;
                           CModelAccess::StartId(*hold.section) = 0;
                           CModelAccess::EndId(*hold.section) = 0;
                       }
                       // The list is emptied whole, so PutStep can rebuild it in its old order by
                       // appending.
                       CModelAccess::Sections(*links.way).clear();
                       CModelAccess::Begin(*links.way) = nullptr;
                       CModelAccess::End(*links.way) = nullptr;
                   },
                   [](CWayListCut& cut) {
                       auto entry = cut.entries.begin();
                       for (const auto& [place, count] : cut.places) {
                           std::vector<CWay*>& list = CModelAccess::Ways(*place);
                           const auto end = entry + static_cast<std::ptrdiff_t>(count);
                           // Without entries there is no first position to read, and entry may
                           // already be at the end of the vector.
                           if (entry == end) continue;
                           // Closes the gaps in one pass, reading at i and writing at kept. With
                           // a, b, c, d and cuts at 1 and 3, c moves to 1 and the list shrinks to
                           // a, c.
                           std::size_t kept = entry->position;
                           for (std::size_t i = kept; i < list.size(); ++i) {
                               if (entry != end && entry->position == i) {
                                   ++entry;
                               } else {
                                   list[kept++] = list[i];
                               }
                           }
                           list.resize(kept);
                           entry = end;
                       }
                   },
                   [](auto& taken) -> decltype(taken.withSlot, void()) {
                       auto& owners = *taken.owners;
                       taken.held = std::move(owners[taken.index]);
                       if (taken.withSlot) owners.pop_back();
                       // The object is still alive in held, so the index can be given it although
                       // its slot is empty or gone.
                       CModelAccess::Index(*taken.sheet).Drop(*taken.sheet, *taken.held);
                   },
                   [](auto& taken) -> decltype(taken.entry, void()) {
                       // Read before the splice, while the entry still has its neighbour in the
                       // list; for the last entry this is the list's end.
                       taken.next = std::next(taken.entry);
                       taken.held.splice(taken.held.end(), *taken.list, taken.entry);
                   },
                   [](CSectionLink& link) {
                       EraseAt(CModelAccess::Sections(*link.way), link.index);
                       // Unlike the taking of a way, this leaves the section's way, start and end
                       // numbers alone.
                       CModelAccess::Way(*link.section) = nullptr;
                   },
                   [](CSectionTaken& taken) {
                       auto& sections = CModelAccess::Sections(*taken.route);
                       taken.held = std::move(sections[taken.index]);
                       sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(taken.index));
                   },
               },
               step);
}

// Each handler undoes the one for the same type in TakeStep, so the two must change together.
void CDetachment::PutStep(Step& step) {
    std::visit(Overloaded{
                   [](CWayLinks& links) {
                       CModelAccess::Begin(*links.way) = links.begin;
                       CModelAccess::End(*links.way) = links.end;
                       for (const CSectionHold& hold : links.sections) {
                           CModelAccess::Way(*hold.section) = links.way;
                           CModelAccess::WayId(*hold.section) = hold.wayId;
                           CModelAccess::StartId(*hold.section) = hold.startId;
                           CModelAccess::EndId(*hold.section) = hold.endId;
                           CModelAccess::Sections(*links.way).push_back(hold.section);
                       }
                   },
                   [](CWayListCut& cut) {
                       auto entry = cut.entries.begin();
                       for (const auto& [place, count] : cut.places) {
                           // From the back, each kept entry moves up past the cut ones before it.
                           std::vector<CWay*>& list = CModelAccess::Ways(*place);
                           const auto begin = entry;
                           entry += static_cast<std::ptrdiff_t>(count);
                           auto cutEntry = entry;
                           std::size_t from = list.size();
                           list.resize(list.size() + count);
                           // Filling from the back never overwrites an entry still to be moved.
                           // With a, c and cuts b at 1 and d at 3, the list grows to 4, then 3
                           // gets d, 2 gets c and 1 gets b; a is already in place.
                           for (std::size_t to = list.size(); cutEntry != begin;) {
                               --to;
                               list[to] = std::prev(cutEntry)->position == to ? (--cutEntry)->way : list[--from];
                           }
                       }
                   },
                   [](auto& taken) -> decltype(taken.withSlot, void()) {
                       auto& owners = *taken.owners;
                       // Growing may reallocate the vector, which is why the step keeps the vector
                       // and an index, not the address of a slot.
                       if (taken.withSlot) owners.emplace_back();
                       owners[taken.index] = std::move(taken.held);
                   },
                   [](auto& taken) -> decltype(taken.entry, void()) {
                       taken.list->splice(taken.next, taken.held, taken.entry);
                   },
                   [](CSectionLink& link) {
                       CModelAccess::Way(*link.section) = link.way;
                       InsertAt(CModelAccess::Sections(*link.way), link.index, link.section);
                   },
                   [](CSectionTaken& taken) {
                       auto& sections = CModelAccess::Sections(*taken.route);
                       sections.insert(sections.begin() + static_cast<std::ptrdiff_t>(taken.index),
                                       std::move(taken.held));
                   },
               },
               step);
}
