/*
 * Checks the totals computed for a route: length per unit, the number of sections without a way,
 * and the days it spans. Each row of a table is turned into the text of a travel with one map and
 * one route, loaded, and compared with the expected totals. The whole table runs in two time
 * zones, since the number of days must not depend on the zone. A final test calls the totals
 * without the reference lists.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/ref_lists.h"
#include "model/route.h"
#include "model/route_totals.h"
#include "model/way.h"
#include "model_test_support.h"
#include "tests/support/travel_text.h"

namespace {

using travel_text::Attribute;

// The text of a way between places 1 and 2 with its length and unit.
std::string WayOfLength(std::int64_t id, double length, std::int32_t unit) {
    return travel_text::Way(id, 1, 2, Attribute("wayLong", FormatReal(length)) + Attribute("wayMetric", unit));
}

struct CWayData {
    double length;
    std::int32_t unit;
};

struct CSectionData {
    int way;  // position in the case's ways; -1 for none
    const char* start;
    const char* finish;
};

// The first two vectors are the input and the remaining members the expected result. The lengths
// are compared in order, ascending by unit number: ways with units 7, -1 and 7 give -1 first, then
// 7 with 2 + 1 = 3.
struct CTotalsCase {
    const char* name;
    std::vector<CWayData> ways;
    std::vector<CSectionData> sections;
    std::vector<CUnitLength> lengths;
    std::size_t withoutWay;
    // Both end days count, so 5 to 10 July is 6 days. There is no value when the first section's
    // start or the last one's finish is empty, or when that finish lies before that start; empty
    // dates in between do not matter.
    std::optional<std::int64_t> days;
};

const std::vector<CTotalsCase>& TotalsCases() {
    // A way counts once for each section along it. In the mixed case way 0 is used twice and way 2
    // once, which gives 12.5 + 12.5 + 140 = 165 for unit 0, while the section without a way adds
    // only to its own count.
    static const std::vector<CTotalsCase> cases = {
        {"no sections", {}, {}, {}, 0, std::nullopt},
        {"one day", {{12.5, 0}}, {{0, "2003-07-05", "2003-07-05"}}, {{0, "км", 12.5}}, 0, 1},
        {"mixed units, a way run twice, one section without way",
         {{12.5, 0}, {3, 1}, {140, 0}},
         {{0, "2003-07-05", "2003-07-06"}, {1, "2003-07-06", "2003-07-06"}, {-1, "2003-07-07", "2003-07-07"},
          {2, "2003-07-08", "2003-07-09"}, {0, "2003-07-09", "2003-07-10"}},
         {{0, "км", 165.0}, {1, "верста", 3.0}},
         1,
         6},
        {"units the lists lack keep their own totals", {{2, 7}, {5, -1}, {1, 7}},
         {{0, "", ""}, {1, "", ""}, {2, "", ""}}, {{-1, "", 5.0}, {7, "", 3.0}}, 0, std::nullopt},
        {"only ways without sections count nothing", {{9, 0}}, {{-1, "2003-07-05", "2003-07-08"}}, {}, 1, 4},
        {"the first start is empty", {{1, 0}, {1, 0}}, {{0, "", "2003-07-06"}, {1, "2003-07-06", "2003-07-08"}},
         {{0, "км", 2.0}}, 0, std::nullopt},
        {"the last finish is empty", {{1, 0}, {1, 0}}, {{0, "2003-07-05", "2003-07-06"}, {1, "2003-07-06", ""}},
         {{0, "км", 2.0}}, 0, std::nullopt},
        {"empty dates between count nothing", {}, {{-1, "2003-07-05", ""}, {-1, "", ""}, {-1, "", "2003-07-07"}},
         {}, 3, 3},
        {"the finish before the start", {}, {{-1, "2003-07-09", "2003-07-10"}, {-1, "2003-07-01", "2003-07-02"}},
         {}, 2, std::nullopt},
        // The west zone's clocks go forward on 2003-03-09: that day has 23 hours.
        {"over a change of the clocks", {}, {{-1, "2003-03-05", "2003-03-06"}, {-1, "2003-03-11", "2003-03-12"}},
         {}, 2, 8},
        {"across a year", {}, {{-1, "2003-12-30", "2004-01-02"}}, {}, 1, 4},
    };
    return cases;
}

TEST(RouteTotals, LengthsPerUnitSectionsWithoutWayAndDaysInBothZones) {
    CRefLists lists;
    // A unit's number is its position in this list, so only 0 and 1 have names here; -1 and 7 lie
    // outside and must come out with an empty name.
    lists.m_metrics = {"км", "верста"};
    // In the west zone 5 to 12 March is 7 * 24 - 1 = 167 hours from midnight to midnight. Dividing
    // by 24 and dropping the rest would give 6, and so 7 days instead of the expected 8.
    for (const char* zoneName : {test_support::kEastZone, test_support::kWestZone}) {
        // The zone is set before the travel is loaded, so that reading the dates and counting the
        // days both happen in it.
        model_test::ZoneGuard zone(zoneName);
        for (const CTotalsCase& c : TotalsCases()) {
            // Way i + 1 is the case's way i; a section along no way names way 0.
            std::string ways;
            for (std::size_t i = 0; i < c.ways.size(); ++i) {
                ways += WayOfLength(static_cast<std::int64_t>(i) + 1, c.ways[i].length, c.ways[i].unit);
            }
            std::string sections;
            for (const CSectionData& data : c.sections) {
                const std::string dates = Attribute("dateStart", data.start) + Attribute("dateFinish", data.finish);
                sections += travel_text::Section(1, 2, data.way + 1, dates);
            }
            const travel_text::Loaded loaded(travel_text::Map(1, travel_text::Places({1, 2}) + ways) +
                                             travel_text::Route(1, "", sections));
            const CRoute& route = loaded.Route(0);
            const CRouteTotals totals = RouteTotals(route, &lists);
            EXPECT_EQ(totals.lengths, c.lengths) << c.name << " in " << zoneName;
            EXPECT_EQ(totals.sectionsWithoutWay, c.withoutWay) << c.name << " in " << zoneName;
            EXPECT_EQ(totals.days, c.days) << c.name << " in " << zoneName;
        }
    }
}

TEST(RouteTotals, WithoutListsTheUnitsHaveNoNames) {
    const travel_text::Loaded loaded(travel_text::Map(1, travel_text::Places({1, 2}) + WayOfLength(1, 4, 1)) +
                                     travel_text::Route(1, travel_text::Section(1)));
    const CRoute& route = loaded.Route(0);
    // Makes sure the section was linked to its way; otherwise a failure below could come from the
    // loading and not from the missing lists.
    ASSERT_NE(route.GetSections()[0]->GetWay(), nullptr);
    EXPECT_EQ(RouteTotals(route, nullptr).lengths, (std::vector<CUnitLength>{{1, "", 4.0}}));
}

}  // namespace
