#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <QRect>

class CMapObject;
class CMapSheet;

// Where the objects of one sheet reach (object_reach.h), on a grid of square cells, so that
// drawing and hit tests look at the objects near an area instead of every object.
//
// Built from the sheet at its first query, in linear time, and from then on kept in step by
// the document's operations: Put when an object enters a slot, Drop when it leaves it,
// Refresh when its box, its line or its strokes may have changed. A sheet whose lists
// changed size outside those operations (an importer filling it) is indexed afresh.
class CSheetIndex {
public:
    struct CCandidate {
        const CMapObject* object;
        std::int32_t kind;
        std::size_t slot;  // in the sheet's list of that kind
    };

    CSheetIndex() = default;
    CSheetIndex(const CSheetIndex&) = delete;
    CSheetIndex& operator=(const CSheetIndex&) = delete;

    // Every object that may reach the area, each once, ordered by kind (pictures, ways,
    // places) and then by slot: the order the sheet's lists are drawn in before stacking.
    // Some of them may not reach it after all.
    std::vector<CCandidate> Near(const CMapSheet& sheet, const QRect& area) const;

    // The object now at the slot of its kind's list (entering, or back).
    void Put(const CMapSheet& sheet, const CMapObject& object, std::size_t slot);
    // The object has left its slot.
    void Drop(const CMapSheet& sheet, const CMapObject& object);
    // Places the object again where it now reaches; false when the index does not hold it.
    bool Refresh(const CMapObject& object);

    // Builds it from the sheet's lists unless it holds them already: what a query would
    // do first, for a helper to do beside other work while the sheet is only read.
    void EnsureBuilt(const CMapSheet& sheet) const;
    // Whether a query would find it built.
    bool IsBuilt(const CMapSheet& sheet) const;

    // How often it was built from the sheet's lists: once unless the lists were changed
    // outside the document's operations.
    std::size_t Builds() const { return m_builds; }

private:
    struct CEntry {
        const CMapObject* object = nullptr;  // none: a free entry
        std::int32_t kind = 0;
        std::size_t slot = 0;
        std::uint32_t version = 0;  // cell items of other versions are stale
        std::uint32_t items = 0;    // cell items of this version
    };
    struct CItem {
        std::uint32_t entry;
        std::uint32_t version;
    };
    using CellKey = std::uint64_t;

    void Build(const CMapSheet& sheet);
    void Place(std::uint32_t id);
    void Unplace(std::uint32_t id);
    void AddToCells(std::uint32_t id, const QRect& cells);
    // Drops stale items once they outnumber the live ones.
    void Compact();
    bool IsLive(const CItem& item) const;
    void NoteSizes(const CMapSheet& sheet);
    bool SizesMatch(const CMapSheet& sheet) const;

    mutable std::mutex m_building;  // a first query may come from any thread
    bool m_built = false;
    std::size_t m_builds = 0;
    std::size_t m_sizes[3] = {0, 0, 0};  // places, ways, pictures, as last seen
    std::vector<CEntry> m_entries;
    std::vector<std::uint32_t> m_free;
    std::unordered_map<const CMapObject*, std::uint32_t> m_ids;
    std::unordered_map<CellKey, std::vector<CItem>> m_cells;
    std::vector<CItem> m_everywhere;  // objects too large for cells; some of them stale
    std::vector<std::uint64_t> m_wayCells;  // Place's scratch list of a way's cells
    std::size_t m_liveItems = 0;
    std::size_t m_staleItems = 0;
};
