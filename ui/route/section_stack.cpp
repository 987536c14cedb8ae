/*
 * Keeps the measured height of each section and the running sums of those heights, from which
 * positions and the forms in a range of rows are read. Sync brings entries, index and sums up to
 * date together; the lookups rely on its last run, so it has to follow each change of the
 * sections, their descriptions or the width.
 */
#include "ui/route/section_stack.h"

#include <algorithm>

#include "ui/route/section_metrics.h"

bool CSectionStack::Sync(const CRoute* route, const CSectionMetrics& metrics, int width) {
    std::vector<const CSection*> list;
    if (route) list.assign(route->GetSections().begin(), route->GetSections().end());
    const bool remeasure = width != m_width;
    m_width = width;
    const auto measured = [&](const CSection* section) {
        return CEntry{section, section->GetDescription(), metrics.Measure(section->GetDescription(), width)};
    };
    // A description that ran unwrapped at the old width keeps its height at any width that
    // still holds its widest line.
    const auto current = [&](const CEntry& entry, const CSection* section) {
        // The stored text is compared, so an edited description is measured again even at the same
        // width. A wrapped one has INT_MAX here and is measured at each new width.
        return entry.description == section->GetDescription() && (!remeasure || width >= entry.measure.unwrappedFrom);
    };
    bool changed = remeasure;
    const bool sameOrder =
        std::equal(m_entries.begin(), m_entries.end(), list.begin(), list.end(),
                   [](const CEntry& entry, const CSection* section) { return entry.section == section; });
    if (sameOrder) {
        for (CEntry& entry : m_entries) {
            if (current(entry, entry.section)) continue;
            const int before = entry.measure.height;
            entry = measured(entry.section);
            changed = changed || entry.measure.height != before;
        }
    } else {
        // Sections that stay keep their measures wherever they move; those that left are
        // only compared.
        std::vector<CEntry> entries;
        entries.reserve(list.size());
        for (const CSection* section : list) {
            // Until the new entries are in place, m_index still gives positions in the old ones,
            // so it is rebuilt only after the move.
            const auto found = m_index.find(section);
            CEntry* old = found == m_index.end() ? nullptr : &m_entries[found->second];
            if (old && current(*old, section)) {
                entries.push_back(std::move(*old));
            } else {
                entries.push_back(measured(section));
            }
        }
        m_entries = std::move(entries);
        m_index.clear();
        for (std::size_t i = 0; i < m_entries.size(); ++i) m_index.emplace(m_entries[i].section, i);
        changed = true;
    }
    if (changed) {
        // The first top stays 0, also with no entries, when the total is 0 too. Heights 100, 150
        // and 120 give the tops 0, 100, 250 and 370.
        m_tops.resize(m_entries.size() + 1);
        for (std::size_t i = 0; i < m_entries.size(); ++i) m_tops[i + 1] = m_tops[i] + m_entries[i].measure.height;
    }
    return changed;
}

std::optional<std::size_t> CSectionStack::IndexOf(const CSection* section) const {
    const auto found = m_index.find(section);
    if (found == m_index.end()) return std::nullopt;
    return found->second;
}

std::pair<std::size_t, std::size_t> CSectionStack::Meeting(int top, int bottom, int overlap) const {
    // Form i covers [Top(i), Top(i + 1) + overlap).
    const auto first = std::upper_bound(m_tops.begin() + 1, m_tops.end(), top - overlap);
    // With those tops, rows 104 to 260 and an overlap of 5, the first search looks for a top above
    // 99 and finds 100, so form 0 still counts: it reaches to 105. This one finds no top at or
    // beyond 260, so the end is 3.
    const auto last = std::lower_bound(m_tops.begin(), m_tops.end() - 1, bottom);
    const auto begin = static_cast<std::size_t>(first - m_tops.begin() - 1);
    const auto end = static_cast<std::size_t>(last - m_tops.begin());
    // The end is never below the beginning; rows wholly below the last form give an empty range.
    return {begin, std::max(begin, end)};
}
