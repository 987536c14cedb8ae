/*
 * Computes how far a sheet extends and moves or shrinks boxes to lie within given bounds.
 * SheetReach starts from SheetArea and widens it over the sheet's three object lists. FittedInto
 * works out a smaller size first and then relies on ShiftInside and Shifted for the position. The
 * functions keep no state between calls.
 */
#include "model/sheet_reach.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/map_sheet.h"

namespace {

// One axis of ShiftInside, wide enough that no edge overflows.
std::int32_t AxisShift(std::int64_t low, std::int64_t high, std::int64_t boundLow, std::int64_t boundHigh) {
    if (low > high) std::swap(low, high);
    if (boundLow > boundHigh) std::swap(boundLow, boundHigh);
    std::int64_t shift = 0;
    // A span longer than the bounds is aligned at the low edge even when it starts beyond it:
    // 50..250 in 0..100 shifts by -50 and ends as 0..200.
    if (high - low > boundHigh - boundLow || low < boundLow) {
        shift = boundLow - low;
    } else if (high > boundHigh) {
        shift = boundHigh - high;
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(shift, INT32_MIN, INT32_MAX));
}

void Cover(CRect& reach, const CRect& rect) {
    // Both edges of rect enter each min and max, so a rect stored right to left still widens reach
    // correctly.
    reach.left = std::min({reach.left, rect.left, rect.right});
    reach.top = std::min({reach.top, rect.top, rect.bottom});
    reach.right = std::max({reach.right, rect.left, rect.right});
    reach.bottom = std::max({reach.bottom, rect.top, rect.bottom});
}

template <class List>
void CoverAll(CRect& reach, const List& objects) {
    for (const CMapObject* object : objects) {
        // Empty slots in a list are skipped.
        if (object) Cover(reach, object->GetRect());
    }
}

}  // namespace

CRect SheetArea(const CMapSheet& sheet) {
    return CRect{0, 0, std::max(0, sheet.GetRect().Width()), std::max(0, sheet.GetRect().Height())};
}

CRect SheetReach(const CMapSheet& sheet) {
    CRect reach = SheetArea(sheet);
    CoverAll(reach, sheet.GetPlaces());
    CoverAll(reach, sheet.GetWays());
    CoverAll(reach, sheet.GetPictures());
    return reach;
}

std::pair<std::int32_t, std::int32_t> ShiftInside(const CRect& box, const CRect& bounds) {
    return {AxisShift(box.left, box.right, bounds.left, bounds.right),
            AxisShift(box.top, box.bottom, bounds.top, bounds.bottom)};
}

CRect Shifted(const CRect& box, std::int32_t dx, std::int32_t dy) {
    return CRect{WrapAdd(box.left, dx), WrapAdd(box.top, dy), WrapAdd(box.right, dx), WrapAdd(box.bottom, dy)};
}

std::optional<CRect> FittedInto(const CRect& box, const CRect& bounds) {
    const std::int64_t width = std::abs(static_cast<std::int64_t>(box.Width()));
    const std::int64_t height = std::abs(static_cast<std::int64_t>(box.Height()));
    const std::int64_t room = std::abs(static_cast<std::int64_t>(bounds.Width()));
    const std::int64_t roomHeight = std::abs(static_cast<std::int64_t>(bounds.Height()));
    // Past this check both divisors below are nonzero, since a box of zero width and height would
    // already fit.
    if (room == 0 || roomHeight == 0 || (width <= room && height <= roomHeight)) return std::nullopt;
    // The side that is the tighter fit takes the whole room.
    std::int64_t fittedWidth = room;
    std::int64_t fittedHeight = roomHeight;
    // Cross-multiplied to compare aspects without fractions: 400x100 into 200x100 gives 40000 >
    // 20000, so the width becomes 200 and the height 100 * 200 / 400 = 50.
    if (width * roomHeight > height * room) {
        // Keeps a very thin box from vanishing: 1000x1 into 100x100 would divide down to height 0.
        fittedHeight = std::max<std::int64_t>(1, height * room / width);
    } else {
        fittedWidth = std::max<std::int64_t>(1, width * roomHeight / height);
    }
    const std::int32_t left = std::min(box.left, box.right);
    const std::int32_t top = std::min(box.top, box.bottom);
    const CRect fitted{left, top, WrapAdd(left, static_cast<std::int32_t>(fittedWidth)),
                       WrapAdd(top, static_cast<std::int32_t>(fittedHeight))};
    const auto [dx, dy] = ShiftInside(fitted, bounds);
    return Shifted(fitted, dx, dy);
}
