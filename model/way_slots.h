#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "model/itinerix_doc.h"
#include "model/model_access.h"

// Where one way is stored: its sheet's vector and the index in it, which stay valid while
// the vector grows.
struct CWaySlot {
    const CMapSheet* sheet = nullptr;
    std::size_t index = 0;
};

// The slot that stores each way of a document's sheets, listed on first use: ways are
// stored by one sheet but may end at places of another, so taking one out means finding
// its slot wherever it is. A sheet given as `except` is left out.
class CWaySlots {
public:
    explicit CWaySlots(const CItinerixDoc::SheetList& sheets, const CMapSheet* except = nullptr)
        : m_sheets(sheets), m_except(except) {}

    // The way's slot, or none when none of the sheets stores it.
    std::optional<CWaySlot> Find(const CWay* way) {
        if (!m_built) {
            for (const auto& sheet : m_sheets) {
                if (!sheet || sheet.get() == m_except) continue;
                for (std::size_t i = 0; i < sheet->GetWays().size(); ++i) {
                    if (const CWay* stored = sheet->GetWays()[i]) m_slots.emplace_back(stored, CWaySlot{sheet.get(), i});
                }
            }
            // Sorted once and searched, so that the list is one block walked in order.
            std::sort(m_slots.begin(), m_slots.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
            m_built = true;
        }
        const auto it = std::lower_bound(m_slots.begin(), m_slots.end(), way,
                                         [](const Entry& entry, const CWay* key) { return entry.first < key; });
        if (it == m_slots.end() || it->first != way) return std::nullopt;
        return it->second;
    }

private:
    using Entry = std::pair<const CWay*, CWaySlot>;

    const CItinerixDoc::SheetList& m_sheets;
    const CMapSheet* m_except;
    std::vector<Entry> m_slots;
    bool m_built = false;
};
