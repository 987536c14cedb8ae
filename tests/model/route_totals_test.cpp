#include <gtest/gtest.h>

#include <memory>

#include "model/ref_lists.h"
#include "model/model_access.h"
#include "model/route.h"
#include "model/route_totals.h"
#include "model/way.h"
#include "model_test_support.h"

namespace {

struct CWayData {
    double length;
    std::int32_t unit;
};

struct CSectionData {
    int way;  // position in the case's ways; -1 for none
    const char* start;
    const char* finish;
};

struct CTotalsCase {
    const char* name;
    std::vector<CWayData> ways;
    std::vector<CSectionData> sections;
    std::vector<CUnitLength> lengths;
    std::size_t withoutWay;
    std::optional<std::int64_t> days;
};

const std::vector<CTotalsCase>& TotalsCases() {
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
    lists.m_metrics = {"км", "верста"};
    for (const char* zoneName : {test_support::kEastZone, test_support::kWestZone}) {
        model_test::ZoneGuard zone(zoneName);
        for (const CTotalsCase& c : TotalsCases()) {
            std::vector<std::unique_ptr<CWay>> ways;
            for (const CWayData& data : c.ways) {
                ways.push_back(std::make_unique<CWay>());
                CModelAccess::WayLong(*ways.back()) = data.length;
                CModelAccess::WayMetric(*ways.back()) = data.unit;
            }
            CRoute route(1);
            for (const CSectionData& data : c.sections) {
                CSection* section = route.AddSection();
                CModelAccess::DateStart(*section) = ParseDate(data.start);
                CModelAccess::DateFinish(*section) = ParseDate(data.finish);
                if (data.way >= 0) section->SetWay(ways[static_cast<std::size_t>(data.way)].get());
            }
            const CRouteTotals totals = RouteTotals(route, &lists);
            EXPECT_EQ(totals.lengths, c.lengths) << c.name << " in " << zoneName;
            EXPECT_EQ(totals.sectionsWithoutWay, c.withoutWay) << c.name << " in " << zoneName;
            EXPECT_EQ(totals.days, c.days) << c.name << " in " << zoneName;
        }
    }
}

TEST(RouteTotals, WithoutListsTheUnitsHaveNoNames) {
    CWay way;
    CModelAccess::WayLong(way) = 4;
    CModelAccess::WayMetric(way) = 1;
    CRoute route(1);
    route.AddSection()->SetWay(&way);
    EXPECT_EQ(RouteTotals(route, nullptr).lengths, (std::vector<CUnitLength>{{1, "", 4.0}}));
}

}  // namespace
