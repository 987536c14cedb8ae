#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/route.h"
#include "ui/route/section_metrics.h"

// The heights of a route's sections in a route window and where each form lies. Each
// description is measured once at a width; the others are taken as they were, and so are
// those of a new width that still holds them unwrapped.
class CSectionStack {
public:
    // The route's sections (none without a route) at this form width. False when neither the
    // sections, their order nor any height changed.
    bool Sync(const CRoute* route, const CSectionMetrics& metrics, int width);

    std::size_t Count() const { return m_entries.size(); }
    const CSection* Section(std::size_t i) const { return m_entries[i].section; }
    int Top(std::size_t i) const { return m_tops[i]; }
    int Height(std::size_t i) const { return m_entries[i].measure.height; }
    // The sum of the heights.
    int Total() const { return m_tops.back(); }
    // The position of a section, none when it is not in the route: compared, never followed.
    std::optional<std::size_t> IndexOf(const CSection* section) const;
    // The sections whose forms, overlap included, meet the rows [top, bottom): first and
    // one past the last.
    std::pair<std::size_t, std::size_t> Meeting(int top, int bottom, int overlap) const;

private:
    struct CEntry {
        const CSection* section;
        std::string description;  // as measured
        CSectionMeasure measure;
    };

    std::vector<CEntry> m_entries;
    std::vector<int> m_tops{0};  // one more than the entries: the last is the total
    std::unordered_map<const CSection*, std::size_t> m_index;
    int m_width = -1;
};
