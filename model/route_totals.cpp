/*
 * Adds up a route in one pass over its sections, summing way lengths by unit and counting sections
 * that have no way, and then names the units from the lists. The span in days looks just at the
 * first section's start and the last one's finish.
 */
#include "model/route_totals.h"

#include <chrono>
#include <ctime>
#include <map>

#include "model/ref_lists.h"
#include "model/route.h"
#include "model/way.h"

namespace {

// The local calendar day of a date, as the file writes it.
std::optional<std::chrono::sys_days> LocalDay(DateValue date) {
    const auto seconds = static_cast<std::time_t>(date);
    std::tm local{};
    if (date == 0 || localtime_r(&seconds, &local) == nullptr) return std::nullopt;
    const std::chrono::year_month_day day{std::chrono::year(local.tm_year + 1900),
                                          std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                          std::chrono::day(static_cast<unsigned>(local.tm_mday))};
    // Counting in calendar days keeps clock changes out of the difference: a local day of 23 hours
    // is still one day.
    return std::chrono::sys_days(day);
}

}  // namespace

CRouteTotals RouteTotals(const CRoute& route, const CRefLists* lists) {
    CRouteTotals totals;
    // The map is sorted by unit number, which gives the lengths their order.
    std::map<std::int32_t, double> byUnit;
    for (const auto& section : route.GetSections()) {
        if (section->GetWay() == nullptr) {
            ++totals.sectionsWithoutWay;
            continue;
        }
        byUnit[section->GetWay()->GetWayMetric()] += section->GetWay()->GetWayLong();
    }
    for (const auto& [unit, length] : byUnit) {
        // A unit outside the list, negative or too large, still keeps its sum.
        const bool named = lists != nullptr && unit >= 0 && static_cast<std::size_t>(unit) < lists->m_metrics.size();
        const std::string name = named ? lists->m_metrics[static_cast<std::size_t>(unit)] : std::string();
        totals.lengths.push_back({unit, name, length});
    }
    if (route.GetSections().empty()) return totals;
    const auto first = LocalDay(route.GetSections().front()->GetDateStart());
    const auto last = LocalDay(route.GetSections().back()->GetDateFinish());
    // From 3 May to 5 May the difference is 2, so 3 days; start and finish on the same day give 1.
    if (first && last && *last >= *first) totals.days = (*last - *first).count() + 1;
    return totals;
}
