#pragma once

#include <memory>
#include <unordered_map>

#include "model/itinerix_doc.h"

// The slot that stores each way of a document's sheets, listed on first use: ways are
// stored by one sheet but may end at places of another, so taking one out means finding
// its slot wherever it is. A sheet given as `except` is left out.
class CWaySlots {
public:
    explicit CWaySlots(const CItinerixDoc::SheetList& sheets, const CMapSheet* except = nullptr)
        : m_sheets(sheets), m_except(except) {}

    // The way's slot, or null when none of the sheets stores it.
    std::unique_ptr<CWay>* Find(const CWay* way) {
        if (!m_built) {
            for (const auto& sheet : m_sheets) {
                if (!sheet || sheet.get() == m_except) continue;
                for (auto& slot : sheet->m_ways) {
                    if (slot) m_slots.emplace(slot.get(), &slot);
                }
            }
            m_built = true;
        }
        const auto it = m_slots.find(way);
        return it == m_slots.end() ? nullptr : it->second;
    }

private:
    const CItinerixDoc::SheetList& m_sheets;
    const CMapSheet* m_except;
    std::unordered_map<const CWay*, std::unique_ptr<CWay>*> m_slots;
    bool m_built = false;
};
