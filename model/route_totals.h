#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CRefLists;
class CRoute;

// The summed lengths of a route's ways in one unit of the reference lists.
struct CUnitLength {
    std::int32_t unit = 0;  // the way's m_wayMetric
    std::string name;       // the unit's entry; empty when the lists lack it
    double length = 0.0;
    bool operator==(const CUnitLength&) const = default;
};

struct CRouteTotals {
    std::vector<CUnitLength> lengths;  // one per unit used, in the order of the lists
    std::size_t sectionsWithoutWay = 0;
    // Calendar days from the first section's start to the last one's finish, both
    // counted; none when either date is empty or the finish lies before the start.
    std::optional<std::int64_t> days;
};

// What the route adds up to: every section counts its way's length once, so a way run
// along twice counts twice. lists may be null: the units then have no names.
CRouteTotals RouteTotals(const CRoute& route, const CRefLists* lists);
