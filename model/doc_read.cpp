#include <algorithm>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "core/parallel_tasks.h"
#include "model/date_attribute.h"
#include "model/element_schema.h"
#include "model/itinerix_doc.h"
#include "model/model_access.h"
#include "model/read_split.h"
#include "model/split_list.h"

namespace {

constexpr std::size_t kPiecesPerThread = 4;
constexpr std::size_t kSmallestPiece = std::size_t{16} << 10;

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
    CModelAccess::Ways(*place).reserve(2);
    return place;
}

// A MAP element as the walk over the travel met it: the attributes it is read with (what the
// map had gathered up to it) and its lists, each read in pieces.
struct CSheetReading {
    CSheetReading(std::unique_ptr<CMapSheet> made, const CAttributeMap& map, std::string_view element, std::size_t pieceBytes,
                  const CTagIndex* index)
        : sheet(std::move(made)),
          attributes(Snapshot(map)),
          content(element),
          places(element, CMapSheet::kPlaceName, MakePlace, pieceBytes, &kPlaceSchema, index),
          ways(element, CMapSheet::kWayName, Maker<CWay>(), pieceBytes, &kWaySchema, index),
          pictures(element, CMapSheet::kPictureName, Maker<CPicture>(), pieceBytes, &kPictureSchema, index) {}

    std::unique_ptr<CMapSheet> sheet;
    CAttributeMap attributes;
    std::string_view content;
    bool numbered = false;
    CSplitList<CPlace> places;
    CSplitList<CWay> ways;
    CSplitList<CPicture> pictures;
};

struct CRouteReading {
    CRouteReading(std::unique_ptr<CRoute> made, const CAttributeMap& map, std::string_view element, std::size_t pieceBytes,
                  const CTagIndex* index)
        : route(std::move(made)),
          attributes(Snapshot(map)),
          content(element),
          sections(element, CRoute::kSectionName, [owner = route.get()] { return std::make_unique<CSection>(owner); },
                   pieceBytes, &kSectionSchema, index) {}

    std::unique_ptr<CRoute> route;
    CAttributeMap attributes;
    std::string_view content;
    CSplitList<CSection> sections;
};

// What the readings of one list found, added to the findings of its kind.
template <class T, class Name>
void AddFindings(const CListReading<T>& reading, std::size_t& read, std::size_t& twice, std::size_t& incomplete,
                 CReadFindings& findings, const Name& name) {
    read += reading.read;
    twice += reading.twice;
    incomplete += reading.incomplete;
    for (const T* object : reading.twiceObjects) findings.twiceNames.push_back(name(*object));
    for (const T* object : reading.incompleteObjects) findings.incompleteNames.push_back(name(*object));
}

// The MAP or ROUTE elements in the order met: each start tag once, a second reading of
// one as read twice, each one's own attributes held against its schema (those it is read
// with may come from an earlier element); the first few of those read twice or
// incompletely by their place in the order.
class CElementWalk {
public:
    CElementWalk(std::string_view travel, std::string_view name, const CElementSchema& schema, const CTagIndex* index)
        : m_elements(travel, name, 0, index), m_schema(schema) {}

    // Adds the element's attributes to `map`, as ReadElement would.
    bool Next(CAttributeMap& map, std::string_view& element) {
        m_own.RemoveAll();
        const std::int32_t result = m_elements.Next(m_own, element);
        for (const CAttributeMap::Entry& entry : m_own) {
            map.SetViewHashed(entry.key, CAttributeMap::HashKey(entry.key), entry.value);
        }
        if (result <= 0) return false;
        const bool again = m_elements.LastStart() == m_lastStart;
        m_lastStart = m_elements.LastStart();
        if (again) {
            Note(m_twice, m_twiceAt);
        } else {
            ++m_read;
        }
        if (!HoldsExpected(m_own, element, m_schema)) Note(m_incomplete, m_incompleteAt);
        ++m_count;
        return true;
    }

    // The findings, the noted elements named by nameOf(their place in the order).
    template <class Name>
    void AddTo(std::size_t& readTotal, std::size_t& twiceTotal, std::size_t& incompleteTotal, CReadFindings& findings,
               const Name& nameOf) const {
        readTotal += m_read;
        twiceTotal += m_twice;
        incompleteTotal += m_incomplete;
        for (const std::size_t i : m_twiceAt) findings.twiceNames.push_back(nameOf(i));
        for (const std::size_t i : m_incompleteAt) findings.incompleteNames.push_back(nameOf(i));
    }

private:
    void Note(std::size_t& count, std::vector<std::size_t>& at) {
        ++count;
        if (at.size() < kNotedElements) at.push_back(m_count);
    }

    CElementSequence m_elements;
    const CElementSchema& m_schema;
    CAttributeMap m_own;
    std::size_t m_lastStart = std::string_view::npos;
    std::size_t m_count = 0;
    std::size_t m_read = 0, m_twice = 0, m_incomplete = 0;
    std::vector<std::size_t> m_twiceAt, m_incompleteAt;
};

template <class T>
void AddPieces(std::vector<std::function<void()>>& tasks, CSplitList<T>& list) {
    for (std::size_t i = 0; i < list.PieceCount(); ++i) tasks.emplace_back([&list, i] { list.ReadPiece(i); });
}

}  // namespace

std::size_t CReadSplit::PieceBytesFor(std::size_t travelBytes) const {
    if (pieceBytes != 0) return pieceBytes;
    return std::max(kSmallestPiece, travelBytes / (kPiecesPerThread * (AvailableHelpers() + 1)));
}

std::int32_t CItinerixDoc::ReadXml(const CAttributeMap& /*attributes*/, std::string_view content) {
    return ReadTravelText(content, nullptr);
}

std::int32_t CItinerixDoc::ReadTravelText(std::string_view content, const CTagIndex* index) {
    CReadFindings& found = m_readFindings;
    found = {};
    CAttributeMap map;
    std::string_view element;  // views into the file text: nothing is copied
    const auto readElement = [&](std::string_view& into, std::string_view name) {
        return ReadElement(map, into, name, 0, content, index);
    };
    if (readElement(element, "AUTHOR") >= 0) {
        m_author.ReadXml(map, element);
        found.read.authors = 1;
        if (!HoldsExpected(map, element, kAuthorSchema)) {
            found.incomplete.authors = 1;
            found.incompleteNames.push_back({MsgCode::ElementAuthor});
        }
    }

    map.RemoveAll();
    std::string_view travel;
    if (readElement(travel, "TRAVEL") < 0) return -1;
    found.read.travels = 1;
    if (!HoldsExpected(map, travel, kTravelSchema)) {
        found.incomplete.travels = 1;
        found.incompleteNames.push_back({MsgCode::ElementTravel});
    }
    CDateMemo dates;
    ReadDateAttribute(map, "dateBegin", m_dateBegin, dates);
    ReadDateAttribute(map, "dateEnd", m_dateEnd, dates);
    ReadDateAttribute(map, "dateSeen", m_travelDateSeen, dates);
    m_description = ReadDescription(travel);

    const CReadSplit split = m_readSplit;
    // Pieces pay only where helpers read them at the same time; a piece size that is given
    // is kept whatever the helpers.
    const bool parallel = content.size() >= split.parallelFrom && (split.pieceBytes != 0 || AvailableHelpers() > 0);
    const std::size_t pieceBytes = parallel ? split.PieceBytesFor(travel.size()) : std::numeric_limits<std::size_t>::max();

    // The start tags first, in order: the map is emptied before the sheets and before the
    // routes, not between two elements, so a later MAP or ROUTE without some attribute
    // takes the earlier one's value. What each element is read with is fixed here; the
    // readings themselves depend on nothing but that. Each of the two walks passes over the
    // whole travel and has a map of its own: where there are helpers, they walk at once.
    std::deque<CSheetReading> sheets;
    std::deque<CRouteReading> routes;
    CElementWalk maps(travel, "MAP", kSheetSchema, index);
    CElementWalk routeWalk(travel, "ROUTE", kRouteSchema, index);
    const auto walkMaps = [&] {
        CAttributeMap sheetMap;
        std::string_view sheet;
        while (maps.Next(sheetMap, sheet)) {
            sheets.emplace_back(std::make_unique<CMapSheet>(this, m_travelDateSeen, m_nextSheetId), sheetMap, sheet,
                                pieceBytes, index);
        }
    };
    const auto walkRoutes = [&] {
        CAttributeMap routeMap;
        std::string_view route;
        while (routeWalk.Next(routeMap, route)) {
            routes.emplace_back(std::make_unique<CRoute>(0), routeMap, route, pieceBytes, index);
        }
    };
    RunTasks(2, parallel ? AvailableHelpers() : 0, [&](std::size_t task) { task == 0 ? walkMaps() : walkRoutes(); });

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
    RunTasks(tasks.size(), parallel ? AvailableHelpers() : 0, [&](std::size_t i) { tasks[i](); });

    // In file order, as the readings one after the other would have appended them.
    CListReading<CPlace> places;
    CListReading<CWay> ways;
    CListReading<CPicture> pictures;
    for (CSheetReading& reading : sheets) {
        if (reading.numbered) {
            reading.places.MoveInto(CModelAccess::Places(*reading.sheet), 0, &places);
            reading.ways.MoveInto(CModelAccess::Ways(*reading.sheet), 0, &ways);
            reading.pictures.MoveInto(CModelAccess::Pictures(*reading.sheet), 0, &pictures);
        }
    }
    CListReading<CSection> sections;
    for (CRouteReading& reading : routes) reading.sections.MoveInto(CModelAccess::Sections(*reading.route), 0, &sections);

    CElementTally& read = found.read;
    CElementTally& twice = found.twice;
    CElementTally& incomplete = found.incomplete;
    const auto named = [](MsgCode kind) {
        return [kind](const CMapObject& object) { return CDocMessage{kind, {object.GetName()}}; };
    };
    AddFindings(places, read.places, twice.places, incomplete.places, found, named(MsgCode::ElementPlace));
    AddFindings(ways, read.ways, twice.ways, incomplete.ways, found, named(MsgCode::ElementWay));
    AddFindings(pictures, read.pictures, twice.pictures, incomplete.pictures, found, named(MsgCode::ElementPicture));
    maps.AddTo(read.sheets, twice.sheets, incomplete.sheets, found, [&sheets](std::size_t i) {
        return CDocMessage{MsgCode::ElementSheet, {sheets[i].sheet->GetMapName()}};
    });
    AddFindings(sections, read.sections, twice.sections, incomplete.sections, found, [](const CSection& section) {
        return CDocMessage{MsgCode::ElementSectionOf, {section.GetRoute()->GetName()}};
    });
    routeWalk.AddTo(read.routes, twice.routes, incomplete.routes, found, [&routes](std::size_t i) {
        return CDocMessage{MsgCode::ElementRoute, {routes[i].route->GetName()}};
    });

    for (CSheetReading& reading : sheets) m_sheets.push_back(std::move(reading.sheet));
    for (CRouteReading& reading : routes) m_routes.push_back(std::move(reading.route));
    return 0;
}
