#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/doc_numbers.h"
#include "model/itinerix_doc.h"

namespace {

void RaiseCounter(std::int32_t& next, std::int32_t number) {
    if (number >= next) next = NumberAfter(number);
}

// The places of one sheet by number, for the walk that links a way stored on the sheet.
class CSheetPlaceIndex {
public:
    explicit CSheetPlaceIndex(const CMapSheet& sheet) {
        for (std::size_t i = 0; i < sheet.m_places.size(); ++i) {
            if (sheet.m_places[i]) m_entries.emplace_back(sheet.m_places[i]->m_id, i);
        }
        std::sort(m_entries.begin(), m_entries.end());
    }

    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    // Array index of the first place with this number, or kNone.
    std::size_t First(std::int32_t number) const {
        const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), Entry{number, 0});
        return it != m_entries.end() && it->first == number ? it->second : kNone;
    }
    // Array index of the last place with this number at or before `limit`, or kNone.
    std::size_t LastUpTo(std::int32_t number, std::size_t limit) const {
        const auto it = std::upper_bound(m_entries.begin(), m_entries.end(), Entry{number, limit});
        return it != m_entries.begin() && std::prev(it)->first == number ? std::prev(it)->second : kNone;
    }

private:
    using Entry = std::pair<std::int32_t, std::size_t>;
    std::vector<Entry> m_entries;
};

// The last place with a number in sheet and array order, over the whole document. Built on
// first use: only a way with one end on a sheet that does not hold it needs it.
class CLastPlaceIndex {
public:
    explicit CLastPlaceIndex(const CItinerixDoc::SheetList& sheets) : m_sheets(sheets) {}

    CPlace* Find(std::int32_t number) {
        if (!m_built) {
            for (const auto& sheet : m_sheets) {
                for (const auto& place : sheet->m_places) {
                    if (place) m_places[place->m_id] = place.get();
                }
            }
            m_built = true;
        }
        const auto it = m_places.find(number);
        return it == m_places.end() ? nullptr : it->second;
    }

private:
    const CItinerixDoc::SheetList& m_sheets;
    std::unordered_map<std::int32_t, CPlace*> m_places;
    bool m_built = false;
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

CWayEnds FindWayEnds(const CWay& way, const CMapSheet& sheet, const CSheetPlaceIndex& sheetPlaces,
                     CLastPlaceIndex& lastPlaceByNumber) {
    constexpr std::size_t kNone = CSheetPlaceIndex::kNone;
    constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();
    const std::int32_t b = way.m_beginPlaceId;
    const std::int32_t e = way.m_endPlaceId;
    const std::size_t firstBegin = sheetPlaces.First(b);
    const std::size_t firstEnd = e == b ? kNone : sheetPlaces.First(e);

    const auto onSheet = [&](std::int32_t number, std::size_t limit) {
        return sheet.m_places[sheetPlaces.LastUpTo(number, limit)].get();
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

// Most places are the end of a couple of ways: room for two at once saves a reallocation
// per place in a large file.
void Attach(CPlace& place, CWay& way) {
    if (place.m_ways.capacity() == 0) place.m_ways.reserve(2);
    place.m_ways.push_back(&way);
}

}  // namespace

void CItinerixDoc::LinkAfterLoad() {
    std::int32_t nextSheet = 1, nextPlace = 1, nextPicture = 1, nextWay = 1, nextRoute = 1;

    CLastPlaceIndex lastPlaceByNumber(m_sheets);

    // Sections find their way by the low 16 bits of its number; a later way replaces an
    // earlier one with the same key.
    std::vector<CWay*> wayByKey(std::size_t{1} << 16, nullptr);

    for (const auto& sheet : m_sheets) {
        RaiseCounter(nextSheet, sheet->m_id);
        for (const auto& place : sheet->m_places) {
            if (place) RaiseCounter(nextPlace, place->m_id);
        }
        for (const auto& picture : sheet->m_pictures) {
            if (picture) RaiseCounter(nextPicture, picture->m_id);
        }
        const CSheetPlaceIndex sheetPlaces(*sheet);
        for (const auto& way : sheet->m_ways) {
            if (!way) continue;
            RaiseCounter(nextWay, way->m_id);
            wayByKey[static_cast<std::uint16_t>(way->m_id)] = way.get();

            // Each end lists the way once, so that destroying the way leaves no pointer
            // to it behind, also when several places of a sheet share a number.
            const CWayEnds ends = FindWayEnds(*way, *sheet, sheetPlaces, lastPlaceByNumber);
            way->m_begin = ends.begin;
            way->m_end = ends.end;
            if (ends.begin != nullptr) Attach(*ends.begin, *way);
            if (ends.end != nullptr && ends.end != ends.begin) Attach(*ends.end, *way);
        }
    }

    for (const auto& route : m_routes) {
        RaiseCounter(nextRoute, route->m_id);
        for (const auto& section : route->m_sections) {
            if (section->m_wayId == 0) continue;
            if (CWay* way = wayByKey[static_cast<std::uint16_t>(section->m_wayId)]) section->SetWay(way);
        }
    }

    m_nextSheetId = nextSheet;
    m_nextPlaceId = nextPlace;
    m_nextPictureId = nextPicture;
    m_nextWayId = nextWay;
    m_nextRouteId = nextRoute;
}

void CItinerixDoc::LoadImages() {
    for (const auto& sheet : m_sheets) {
        for (const auto& picture : sheet->m_pictures) {
            // A picture without a file has nothing to load.
            if (picture && !picture->m_fileUrl.empty()) picture->ReloadImage();
        }
    }
}
