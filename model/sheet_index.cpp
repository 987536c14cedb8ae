/*
 * Answers which objects of a map sheet may touch an area without testing them all, by keeping a
 * grid of cells with items that name an entry and a version. Near builds the grid on first use, or
 * again when the sheet's list sizes differ from those noted, then gathers and sorts the items of
 * the cells met. Put, Drop and Refresh follow single changes: old items are not searched for but
 * go stale as the entry's version moves on, and Compact sweeps them out once there are many.
 */
#include "model/sheet_index.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <QLineF>
#include <QRectF>

#include "model/map_drawing.h"
#include "model/map_sheet.h"
#include "model/object_reach.h"

namespace {

// Cells of 128 by 128 sheet pixels: a 1920 x 1080 window meets about 150 of them.
constexpr int kCellShift = 7;
constexpr std::int64_t kCellSize = std::int64_t{1} << kCellShift;
// An object that would be an item of more cells than this is a candidate everywhere instead.
constexpr std::int64_t kMostCells = 4096;
// Stale items are dropped when they outnumber the live ones by this much.
constexpr std::size_t kStaleSlack = 4096;

// The shift rounds down, also below zero: 127 is in cell 0, 128 in cell 1 and -1 in cell -1. A
// division would put -1 into cell 0.
std::int64_t CellOf(std::int64_t v) { return v >> kCellShift; }

// Going through 32 unsigned bits keeps a negative cy from spilling into cx's half: (-1, 2) becomes
// 0xFFFFFFFF00000002. Near casts the halves back to signed.
std::uint64_t KeyOf(std::int64_t cx, std::int64_t cy) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) | static_cast<std::uint32_t>(cy);
}

// The cells [left, right] x [top, bottom] a box of pixels meets.
QRect CellsOf(const QRect& box) {
    // A QRect made of two points includes both, so a box of the pixels 0 to 127 gives a width of
    // one cell.
    return QRect(QPoint(static_cast<int>(CellOf(box.left())), static_cast<int>(CellOf(box.top()))),
                 QPoint(static_cast<int>(CellOf(box.right())), static_cast<int>(CellOf(box.bottom()))));
}

std::int64_t CountOf(const QRect& cells) { return std::int64_t{cells.width()} * cells.height(); }

int KindRank(std::int32_t kind) {
    switch (kind) {
    case kKindPicture:
        return 0;
    case kKindWay:
        return 1;
    default:
        return 2;
    }
}

// The cells that the way's line with its strokes may reach, column by column: a superset of
// those WayReaches finds reached, its margin widened by a pixel for the cells' edges.
void LineCells(const CWay& way, const QRect& cells, std::vector<std::uint64_t>& out) {
    // Both ends of the way must be set; Place checks this before the call.
    const CRect& b = way.GetBegin()->GetRect();
    const CRect& e = way.GetEnd()->GetRect();
    const QLineF line(CentreX(b), CentreY(b), CentreX(e), CentreY(e));
    // The margin grows with the sections: a way with two of them gets 3 + 3 * 2 = 9 pixels on each
    // side.
    const double margin = 3.0 + 3.0 * static_cast<double>(way.GetSections().size());
    constexpr double kTall = 1e12;
    for (std::int64_t cx = cells.left(); cx <= cells.right(); ++cx) {
        const double x0 = static_cast<double>(cx * kCellSize) - margin;
        const double x1 = static_cast<double>((cx + 1) * kCellSize) + margin;
        const std::optional<QLineF> part = ClipSegment(line, QRectF(QPointF(x0, -kTall), QPointF(x1, kTall)));
        if (!part) continue;
        const double top = std::min(part->y1(), part->y2()) - margin;
        const double bottom = std::max(part->y1(), part->y2()) + margin;
        const std::int64_t first = std::max<std::int64_t>(cells.top(), CellOf(static_cast<std::int64_t>(std::floor(top))));
        const std::int64_t last = std::min<std::int64_t>(cells.bottom(), CellOf(static_cast<std::int64_t>(std::ceil(bottom))));
        for (std::int64_t cy = first; cy <= last; ++cy) out.push_back(KeyOf(cx, cy));
    }
}

}  // namespace

// The result is a superset, each object once, ordered by kind rank and then slot. An object may
// share a cell with the area without touching it, and those in m_everywhere come back even for an
// empty area.
std::vector<CSheetIndex::CCandidate> CSheetIndex::Near(const CMapSheet& sheet, const QRect& area) const {
    EnsureBuilt(sheet);
    std::vector<std::pair<std::uint64_t, std::uint32_t>> found;  // (kind rank, slot), entry
    const auto take = [this, &found](const CItem& item) {
        if (!IsLive(item)) return;
        const CEntry& entry = m_entries[item.entry];
        // The rank fills the top byte and the slot the bits below: a way in slot 5 gets (1 << 56)
        // + 5 and so sorts after all the pictures.
        found.emplace_back((static_cast<std::uint64_t>(KindRank(entry.kind)) << 56) | entry.slot, item.entry);
    };
    for (const CItem& item : m_everywhere) take(item);
    if (!area.isEmpty()) {
        const QRect cells = CellsOf(area.adjusted(-1, -1, 1, 1));
        const auto takeCell = [&take](const std::vector<CItem>& items) {
            for (const CItem& item : items) take(item);
        };
        // A large area meets more cells than there are: the cells are walked instead.
        if (static_cast<double>(cells.width()) * cells.height() > static_cast<double>(m_cells.size())) {
            for (const auto& [key, items] : m_cells) {
                const auto cx = static_cast<std::int32_t>(key >> 32);
                const auto cy = static_cast<std::int32_t>(key & 0xFFFFFFFFu);
                if (cells.contains(cx, cy)) takeCell(items);
            }
        } else {
            for (int cy = cells.top(); cy <= cells.bottom(); ++cy) {
                for (int cx = cells.left(); cx <= cells.right(); ++cx) {
                    if (const auto it = m_cells.find(KeyOf(cx, cy)); it != m_cells.end()) takeCell(it->second);
                }
            }
        }
    }
    // An object is found once for each of its cells met; those pairs are equal, so sorting brings
    // them together for unique.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<CCandidate> candidates;
    candidates.reserve(found.size());
    for (const auto& [key, id] : found) {
        const CEntry& entry = m_entries[id];
        candidates.push_back({entry.object, entry.kind, entry.slot});
    }
    return candidates;
}

void CSheetIndex::Put(const CMapSheet& sheet, const CMapObject& object, std::size_t slot) {
    // Before the first build there is nothing to keep up: Build will read the object from the
    // sheet.
    if (!m_built) return;
    std::uint32_t id = 0;
    if (const auto it = m_ids.find(&object); it != m_ids.end()) {
        id = it->second;
        Unplace(id);
    } else if (!m_free.empty()) {
        // A reused entry keeps its version count, so items left over from the object that had it
        // before do not match the new one.
        id = m_free.back();
        m_free.pop_back();
    } else {
        id = static_cast<std::uint32_t>(m_entries.size());
        m_entries.emplace_back();
    }
    CEntry& entry = m_entries[id];
    entry.object = &object;
    entry.kind = object.GetKind();
    entry.slot = slot;
    m_ids[&object] = id;
    Place(id);
    // The sheet must already hold the change when this is called, otherwise the next Near finds
    // other sizes and builds everything again.
    NoteSizes(sheet);
    Compact();
}

// Other entries keep the slots they were given; an object that moves to another slot needs a Put
// of its own.
void CSheetIndex::Drop(const CMapSheet& sheet, const CMapObject& object) {
    if (!m_built) return;
    if (const auto it = m_ids.find(&object); it != m_ids.end()) {
        const std::uint32_t id = it->second;
        m_ids.erase(it);
        Unplace(id);
        m_entries[id].object = nullptr;
        m_free.push_back(id);
    }
    NoteSizes(sheet);
    Compact();
}

// Places the object again by its present reach, with kind and slot unchanged. False when the index
// is not built or does not know the object.
bool CSheetIndex::Refresh(const CMapObject& object) {
    if (!m_built) return false;
    const auto it = m_ids.find(&object);
    if (it == m_ids.end()) return false;
    Unplace(it->second);
    Place(it->second);
    Compact();
    return true;
}

void CSheetIndex::EnsureBuilt(const CMapSheet& sheet) const {
    // Of several readers arriving at once, one builds while the others wait. The lock ends with
    // this call and the changing methods do not take it, so they must not run beside a reader.
    const std::lock_guard<std::mutex> lock(m_building);
    // The index is a cache of the sheet: filling it changes nothing a reader sees.
    if (!m_built || !SizesMatch(sheet)) const_cast<CSheetIndex*>(this)->Build(sheet);
}

bool CSheetIndex::IsBuilt(const CMapSheet& sheet) const {
    const std::lock_guard<std::mutex> lock(m_building);
    return m_built && SizesMatch(sheet);
}

// Entries start again at id 0 and version 0, so the cells must be emptied with them: an old item
// could otherwise pass as live.
void CSheetIndex::Build(const CMapSheet& sheet) {
    m_entries.clear();
    m_free.clear();
    m_ids.clear();
    m_cells.clear();
    m_everywhere.clear();
    m_liveItems = m_staleItems = 0;
    const auto add = [this](const auto& objects) {
        for (std::size_t slot = 0; slot < objects.size(); ++slot) {
            const CMapObject* object = objects[slot];
            // A null is skipped but still counted, so a slot remains the position in the sheet's
            // list.
            if (object == nullptr) continue;
            const auto id = static_cast<std::uint32_t>(m_entries.size());
            m_entries.push_back({object, object->GetKind(), slot, 0, 0});
            m_ids.emplace(object, id);
            Place(id);
        }
    };
    const std::size_t objects = sheet.GetPlaces().size() + sheet.GetWays().size() + sheet.GetPictures().size();
    m_ids.reserve(objects);
    m_entries.reserve(objects);
    // Dense sheets hold a few objects in each cell: as many cells as objects is near enough.
    m_cells.reserve(objects);
    add(sheet.GetPictures());
    add(sheet.GetWays());
    add(sheet.GetPlaces());
    NoteSizes(sheet);
    m_built = true;
    ++m_builds;
}

// The entry must have no live items, being new or just unplaced, since the counts are added to. An
// object with an empty reach box gets no item and is not found.
void CSheetIndex::Place(std::uint32_t id) {
    CEntry& entry = m_entries[id];
    const QRect box = ReachBox(*entry.object);
    if (box.isEmpty()) return;
    const QRect cells = CellsOf(box);
    // A line's cells run along it, about as many as the columns and rows it crosses.
    const QRect label = entry.kind == kKindWay ? CellsOf(PixelBox(entry.object->GetRect()).adjusted(-1, -1, 1, 1)) : cells;
    // A picture of 64 by 64 cells is just within the limit. A way is judged by its label's cells
    // and by columns plus rows: 1000 by 1000 counts as 2000, not a million.
    const bool tooMany = CountOf(label) > kMostCells ||
                         (entry.kind == kKindWay && std::int64_t{cells.width()} + cells.height() > kMostCells);
    if (tooMany) {
        m_everywhere.push_back({id, entry.version});
        ++entry.items;
        ++m_liveItems;
        return;
    }
    if (entry.kind != kKindWay) {
        AddToCells(id, cells);
        return;
    }
    const auto& way = static_cast<const CWay&>(*entry.object);
    std::vector<std::uint64_t>& keys = m_wayCells;
    keys.clear();
    for (int cy = label.top(); cy <= label.bottom(); ++cy) {
        for (int cx = label.left(); cx <= label.right(); ++cx) keys.push_back(KeyOf(cx, cy));
    }
    if (way.GetBegin() != nullptr && way.GetEnd() != nullptr) LineCells(way, cells, keys);
    // The label's cells and the line's may overlap. Without duplicates the way has one item in
    // each cell, and the counts below match.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (const std::uint64_t key : keys) m_cells[key].push_back({id, entry.version});
    entry.items += static_cast<std::uint32_t>(keys.size());
    m_liveItems += keys.size();
}

void CSheetIndex::AddToCells(std::uint32_t id, const QRect& cells) {
    CEntry& entry = m_entries[id];
    for (int cy = cells.top(); cy <= cells.bottom(); ++cy) {
        for (int cx = cells.left(); cx <= cells.right(); ++cx) m_cells[KeyOf(cx, cy)].push_back({id, entry.version});
    }
    // Place has already refused more than kMostCells cells, so the product fits an int.
    const auto count = static_cast<std::uint32_t>(cells.width() * cells.height());
    entry.items += count;
    m_liveItems += count;
}

// Costs the same however many cells the object covers: its items stay where they are, but the new
// version no longer matches them.
void CSheetIndex::Unplace(std::uint32_t id) {
    CEntry& entry = m_entries[id];
    m_liveItems -= entry.items;
    m_staleItems += entry.items;
    entry.items = 0;
    ++entry.version;
}

bool CSheetIndex::IsLive(const CItem& item) const {
    const CEntry& entry = m_entries[item.entry];
    return entry.object != nullptr && entry.version == item.version;
}

void CSheetIndex::Compact() {
    // With 10000 live items the sweep starts at 14097 stale ones, so its cost is spread over many
    // changes.
    if (m_staleItems <= m_liveItems + kStaleSlack) return;
    const auto stale = [this](const CItem& item) { return !IsLive(item); };
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        std::erase_if(it->second, stale);
        // Emptied cells go too, since Near compares the number of cells with the size of the area
        // to choose its way of searching.
        it = it->second.empty() ? m_cells.erase(it) : std::next(it);
    }
    std::erase_if(m_everywhere, stale);
    m_staleItems = 0;
}

void CSheetIndex::NoteSizes(const CMapSheet& sheet) {
    m_sizes[0] = sheet.GetPlaces().size();
    m_sizes[1] = sheet.GetWays().size();
    m_sizes[2] = sheet.GetPictures().size();
}

// Compares just the three counts: a change that leaves them equal goes unnoticed here and must be
// reported through Put, Drop or Refresh.
bool CSheetIndex::SizesMatch(const CMapSheet& sheet) const {
    return m_sizes[0] == sheet.GetPlaces().size() && m_sizes[1] == sheet.GetWays().size() &&
           m_sizes[2] == sheet.GetPictures().size();
}
