#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "model/doc_numbers.h"
#include "model/itinerix_doc.h"
#include "model/model_access.h"

namespace {

void RaiseCounter(std::int32_t& next, std::int32_t number) {
    if (number >= next) next = NumberAfter(number);
}

// Places by number, each number's places in the order given. Files usually number
// places densely and in order, so the index is then a table by number built in one pass;
// otherwise the sorted entries are searched.
class CPlaceIndex {
public:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();  // a limit past every position

    explicit CPlaceIndex(std::vector<CPlace*> places) : m_places(std::move(places)) {
        m_entries.reserve(m_places.size());
        for (std::size_t i = 0; i < m_places.size(); ++i) m_entries.push_back({m_places[i]->GetId(), i});
        if (!std::is_sorted(m_entries.begin(), m_entries.end())) std::sort(m_entries.begin(), m_entries.end());
        if (m_entries.empty()) return;
        m_lowest = m_entries.front().number;
        const std::int64_t range = std::int64_t{m_entries.back().number} - m_lowest + 1;
        if (range > 4 * static_cast<std::int64_t>(m_entries.size()) + 64) return;
        // m_firstAtLeast[k]: the first entry whose number is at least m_lowest + k.
        m_firstAtLeast.assign(static_cast<std::size_t>(range) + 1, m_entries.size());
        for (std::size_t i = m_entries.size(); i-- > 0;) m_firstAtLeast[Offset(m_entries[i].number)] = i;
        for (std::size_t k = m_firstAtLeast.size() - 1; k-- > 0;) {
            m_firstAtLeast[k] = std::min(m_firstAtLeast[k], m_firstAtLeast[k + 1]);
        }
    }

    CPlace* At(std::size_t position) const { return m_places[position]; }

    // Position of the first place with this number, or kNone.
    std::size_t First(std::int32_t number) const {
        const auto [begin, end] = EqualRange(number);
        return begin == end ? kNone : begin->position;
    }
    // Position of the last place with this number at or before `limit`, or kNone.
    std::size_t LastUpTo(std::int32_t number, std::size_t limit) const {
        const auto [begin, end] = EqualRange(number);
        const auto after =
            std::upper_bound(begin, end, limit, [](std::size_t l, const Entry& e) { return l < e.position; });
        return after == begin ? kNone : std::prev(after)->position;
    }

private:
    struct Entry {
        std::int32_t number;
        std::size_t position;
        auto operator<=>(const Entry&) const = default;
    };
    using Iterator = std::vector<Entry>::const_iterator;

    std::pair<Iterator, Iterator> EqualRange(std::int32_t number) const {
        if (m_firstAtLeast.empty()) {
            return std::equal_range(m_entries.begin(), m_entries.end(), Entry{number, 0},
                                    [](const Entry& a, const Entry& b) { return a.number < b.number; });
        }
        if (number < m_lowest || Offset(number) + 1 >= m_firstAtLeast.size()) return {m_entries.end(), m_entries.end()};
        const std::size_t at = Offset(number);
        return {m_entries.begin() + static_cast<std::ptrdiff_t>(m_firstAtLeast[at]),
                m_entries.begin() + static_cast<std::ptrdiff_t>(m_firstAtLeast[at + 1])};
    }

    std::size_t Offset(std::int32_t number) const {
        return static_cast<std::size_t>(std::int64_t{number} - m_lowest);
    }

    std::vector<CPlace*> m_places;  // by position
    std::vector<Entry> m_entries;   // by number, then position
    std::int32_t m_lowest = 0;
    std::vector<std::size_t> m_firstAtLeast;  // empty when the numbers are sparse
};

void AppendPlaces(const CMapSheet& sheet, std::vector<CPlace*>& places) {
    for (const auto& place : CModelAccess::Places(sheet)) {
        if (place) places.push_back(place.get());
    }
}

// The last place with a number in sheet and array order, over the whole document. Built on
// first use: only a way with one end on a sheet that does not hold it needs it.
class CLastPlaceIndex {
public:
    explicit CLastPlaceIndex(const CItinerixDoc::SheetList& sheets) : m_sheets(sheets) {}

    CPlace* Find(std::int32_t number) {
        if (!m_index) {
            std::vector<CPlace*> places;
            for (const auto& sheet : m_sheets) AppendPlaces(*sheet, places);
            m_index.emplace(std::move(places));
        }
        const std::size_t last = m_index->LastUpTo(number, CPlaceIndex::kAll);
        return last == CPlaceIndex::kNone ? nullptr : m_index->At(last);
    }

private:
    const CItinerixDoc::SheetList& m_sheets;
    std::optional<CPlaceIndex> m_index;
};

// Which places a way's file numbers name. On its own sheet one walk in array order takes
// every place with the begin number as the begin and, failing that, every place with the
// end number as the end, until both are set; so each end is the last match before the
// walk stops. An end the walk misses is the last place with that number in the whole
// document.
struct CWayEnds {
    CPlace* begin = nullptr;
    CPlace* end = nullptr;
};

CWayEnds FindWayEnds(const CWay& way, const CPlaceIndex& sheetPlaces, CLastPlaceIndex& lastPlaceByNumber) {
    constexpr std::size_t kNone = CPlaceIndex::kNone;
    constexpr std::size_t kAll = CPlaceIndex::kAll;
    const std::int32_t b = way.GetBeginPlaceId();
    const std::int32_t e = way.GetEndPlaceId();
    const std::size_t firstBegin = sheetPlaces.First(b);
    const std::size_t firstEnd = e == b ? kNone : sheetPlaces.First(e);

    const auto onSheet = [&](std::int32_t number, std::size_t limit) {
        return sheetPlaces.At(sheetPlaces.LastUpTo(number, limit));
    };
    const auto anywhere = [&](std::int32_t number) { return lastPlaceByNumber.Find(number); };

    CWayEnds ends;
    if (firstBegin != kNone && firstEnd != kNone) {
        const std::size_t stop = std::max(firstBegin, firstEnd);
        ends.begin = onSheet(b, stop);
        ends.end = onSheet(e, stop);
    } else if (firstBegin != kNone) {
        ends.begin = onSheet(b, kAll);
        ends.end = anywhere(e);
    } else if (firstEnd != kNone) {
        ends.end = onSheet(e, kAll);
        ends.begin = anywhere(b);
    }
    return ends;
}

// Ways by the low 16 bits of their number, as sections find them; a later way replaces an
// earlier one with the same key. The table reaches only as far as the largest key in use:
// clearing all 65,536 entries cost a small file's opening a fortieth of its time.
class CWayTable {
public:
    void Set(std::uint16_t key, CWay* way) {
        if (key >= m_ways.size()) m_ways.resize(std::size_t{key} + 1, nullptr);
        m_ways[key] = way;
    }
    CWay* Find(std::uint16_t key) const { return key < m_ways.size() ? m_ways[key] : nullptr; }

private:
    std::vector<CWay*> m_ways;
};

// Most places are the end of a couple of ways: room for two at once saves a reallocation
// per place in a large file.
void Attach(CPlace& place, CWay& way) {
    if (CModelAccess::Ways(place).capacity() == 0) CModelAccess::Ways(place).reserve(2);
    CModelAccess::Ways(place).push_back(&way);
}

}  // namespace

void CItinerixDoc::LinkAfterLoad() {
    std::int32_t nextSheet = 1, nextPlace = 1, nextPicture = 1, nextWay = 1, nextRoute = 1;

    CLastPlaceIndex lastPlaceByNumber(m_sheets);

    // Sections find their way by the low 16 bits of its number.
    CWayTable wayByKey;

    for (const auto& sheet : m_sheets) {
        RaiseCounter(nextSheet, sheet->GetId());
        for (const auto& place : sheet->GetPlaces()) {
            if (place) RaiseCounter(nextPlace, place->GetId());
        }
        for (const auto& picture : sheet->GetPictures()) {
            if (picture) RaiseCounter(nextPicture, picture->GetId());
        }
        std::vector<CPlace*> places;
        AppendPlaces(*sheet, places);
        const CPlaceIndex sheetPlaces(std::move(places));
        for (const auto& way : CModelAccess::Ways(*sheet)) {
            if (!way) continue;
            RaiseCounter(nextWay, way->GetId());
            wayByKey.Set(static_cast<std::uint16_t>(way->GetId()), way.get());

            // Each end lists the way once, so that destroying the way leaves no pointer
            // to it behind, also when several places of a sheet share a number.
            const CWayEnds ends = FindWayEnds(*way, sheetPlaces, lastPlaceByNumber);
            CModelAccess::Begin(*way) = ends.begin;
            CModelAccess::End(*way) = ends.end;
            if (ends.begin != nullptr) Attach(*ends.begin, *way);
            if (ends.end != nullptr && ends.end != ends.begin) Attach(*ends.end, *way);
        }
    }

    for (const auto& route : m_routes) {
        RaiseCounter(nextRoute, route->GetId());
        for (const auto& section : CModelAccess::Sections(*route)) {
            if (section->GetWayId() == 0) continue;
            // A number a section names stays taken even when its way is gone: a new way
            // given that number would otherwise become the section's way on the next open.
            RaiseCounter(nextWay, section->GetWayId());
            if (CWay* way = wayByKey.Find(static_cast<std::uint16_t>(section->GetWayId()))) section->SetWay(way);
        }
    }

    m_nextSheetId = nextSheet;
    m_nextPlaceId = nextPlace;
    m_nextPictureId = nextPicture;
    m_nextWayId = nextWay;
    m_nextRouteId = nextRoute;
}
