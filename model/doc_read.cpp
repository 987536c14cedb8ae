#include <algorithm>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "model/date_attribute.h"
#include "model/itinerix_doc.h"
#include "model/parallel_tasks.h"
#include "model/read_split.h"
#include "model/split_list.h"
#include "xml/tag_index.h"

namespace {

constexpr CReadSplit kUsualSplit{0, std::size_t{256} << 10};
constexpr std::size_t kPiecesPerThread = 4;
constexpr std::size_t kSmallestPiece = std::size_t{16} << 10;
thread_local const CReadSplit* t_split = nullptr;

// The attributes as they stand, as views into the same text.
CAttributeMap Snapshot(const CAttributeMap& map) {
    CAttributeMap copy;
    for (const CAttributeMap::Entry& entry : map) copy.SetViewHashed(entry.key, CAttributeMap::HashKey(entry.key), entry.value);
    return copy;
}

template <class T>
auto Maker() {
    return [] { return std::make_unique<T>(); };
}

// Most places are the end of a couple of ways: their room is made on the thread that reads
// the place, instead of one place after another on the thread that links them.
std::unique_ptr<CPlace> MakePlace() {
    auto place = std::make_unique<CPlace>();
    place->m_ways.reserve(2);
    return place;
}

// A MAP element as the walk over the travel met it: the attributes it is read with (what the
// map had gathered up to it) and its lists, each read in pieces.
struct CSheetReading {
    CSheetReading(std::unique_ptr<CMapSheet> made, const CAttributeMap& map, std::string_view element, std::size_t pieceBytes)
        : sheet(std::move(made)),
          attributes(Snapshot(map)),
          content(element),
          places(element, CMapSheet::kPlaceName, MakePlace, pieceBytes),
          ways(element, CMapSheet::kWayName, Maker<CWay>(), pieceBytes),
          pictures(element, CMapSheet::kPictureName, Maker<CPicture>(), pieceBytes) {}

    std::unique_ptr<CMapSheet> sheet;
    CAttributeMap attributes;
    std::string_view content;
    bool numbered = false;
    CSplitList<CPlace> places;
    CSplitList<CWay> ways;
    CSplitList<CPicture> pictures;
};

struct CRouteReading {
    CRouteReading(std::unique_ptr<CRoute> made, const CAttributeMap& map, std::string_view element, std::size_t pieceBytes)
        : route(std::move(made)),
          attributes(Snapshot(map)),
          content(element),
          sections(element, CRoute::kSectionName, [owner = route.get()] { return std::make_unique<CSection>(owner); },
                   pieceBytes) {}

    std::unique_ptr<CRoute> route;
    CAttributeMap attributes;
    std::string_view content;
    CSplitList<CSection> sections;
};

template <class T>
void AddPieces(std::vector<std::function<void()>>& tasks, CSplitList<T>& list) {
    for (std::size_t i = 0; i < list.PieceCount(); ++i) tasks.emplace_back([&list, i] { list.ReadPiece(i); });
}

}  // namespace

CReadSplitScope::CReadSplitScope(CReadSplit split) : m_outer(t_split), m_split(split) { t_split = &m_split; }

CReadSplitScope::~CReadSplitScope() { t_split = m_outer; }

CReadSplit CReadSplitScope::Current() { return t_split != nullptr ? *t_split : kUsualSplit; }

std::size_t CReadSplit::PieceBytesFor(std::size_t travelBytes) const {
    if (pieceBytes != 0) return pieceBytes;
    return std::max(kSmallestPiece, travelBytes / (kPiecesPerThread * (AvailableHelpers() + 1)));
}

std::int32_t CItinerixDoc::ReadXml(const CAttributeMap& /*attributes*/, std::string_view content) {
    CAttributeMap map;
    std::string_view element;  // views into the file text: nothing is copied
    if (ReadElement(map, element, "AUTHOR", 0, content) >= 0) m_author.ReadXml(map, element);

    map.RemoveAll();
    std::string_view travel;
    if (ReadElement(map, travel, "TRAVEL", 0, content) < 0) return -1;
    ReadDateAttribute(map, "dateBegin", m_dateBegin);
    ReadDateAttribute(map, "dateEnd", m_dateEnd);
    ReadDateAttribute(map, "dateSeen", m_travelDateSeen);
    m_description = ReadDescription(travel);

    const CReadSplit split = CReadSplitScope::Current();
    const bool parallel = content.size() >= split.parallelFrom;
    const std::size_t pieceBytes = parallel ? split.PieceBytesFor(travel.size()) : std::numeric_limits<std::size_t>::max();

    // The start tags first, in order: the map is emptied before the sheets and before the
    // routes, not between two elements, so a later MAP or ROUTE without some attribute
    // takes the earlier one's value. What each element is read with is fixed here; the
    // readings themselves depend on nothing but that.
    std::deque<CSheetReading> sheets;
    map.RemoveAll();
    for (CElementSequence maps(travel, "MAP"); maps.Next(map, element) > 0;) {
        sheets.emplace_back(std::make_unique<CMapSheet>(this, m_travelDateSeen, m_nextSheetId), map, element, pieceBytes);
    }
    std::deque<CRouteReading> routes;
    map.RemoveAll();
    for (CElementSequence maps(travel, "ROUTE"); maps.Next(map, element) > 0;) {
        routes.emplace_back(std::make_unique<CRoute>(0), map, element, pieceBytes);
    }

    // Each task writes only what its own object or piece holds.
    std::vector<std::function<void()>> tasks;
    for (CSheetReading& reading : sheets) {
        AddPieces(tasks, reading.places);
        AddPieces(tasks, reading.ways);
        AddPieces(tasks, reading.pictures);
    }
    for (CRouteReading& reading : routes) AddPieces(tasks, reading.sections);
    for (CSheetReading& reading : sheets) {
        tasks.emplace_back([&reading] { reading.numbered = reading.sheet->ReadOwnFields(reading.attributes, reading.content); });
    }
    for (CRouteReading& reading : routes) {
        tasks.emplace_back([&reading] { reading.route->ReadOwnFields(reading.attributes, reading.content); });
    }
    // The helpers read through the index already built and hold the time zone as this
    // thread does.
    const CTagIndex* const index = CTagIndex::Covering(travel);
    RunTasks(tasks.size(), parallel ? AvailableHelpers() : 0, [&](std::size_t i) {
        std::optional<CTagIndexScope> borrowed;
        if (index != nullptr) borrowed.emplace(*index);
        const CFixedZoneScope zone;
        tasks[i]();
    });

    // In file order, as the readings one after the other would have appended them.
    for (CSheetReading& reading : sheets) {
        if (reading.numbered) {
            reading.places.MoveInto(reading.sheet->m_places, 0);
            reading.ways.MoveInto(reading.sheet->m_ways, 0);
            reading.pictures.MoveInto(reading.sheet->m_pictures, 0);
        }
        m_sheets.push_back(std::move(reading.sheet));
    }
    for (CRouteReading& reading : routes) {
        reading.sections.MoveInto(reading.route->m_sections, 0);
        m_routes.push_back(std::move(reading.route));
    }
    return 0;
}
