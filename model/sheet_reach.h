#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "model/map_object.h"

class CMapSheet;

// The sheet's own area, from its origin.
CRect SheetArea(const CMapSheet& sheet);

// What the user can scroll to on a sheet: the sheet's area from its origin, grown to
// cover every object on it, also those a file puts outside. Sheet units, edges whichever
// way round they are stored taken in order.
CRect SheetReach(const CMapSheet& sheet);

// The shift that brings box inside bounds along each axis where it fits; where it does
// not, its left or top edge goes to that of bounds.
std::pair<std::int32_t, std::int32_t> ShiftInside(const CRect& box, const CRect& bounds);

// box moved by the shift.
CRect Shifted(const CRect& box, std::int32_t dx, std::int32_t dy);

// box scaled down to fit bounds, keeping its aspect, and moved inside them; nothing when
// it fits as it is or bounds are empty.
std::optional<CRect> FittedInto(const CRect& box, const CRect& bounds);
