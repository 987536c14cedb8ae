#pragma once

#include <optional>
#include <vector>

#include <QRect>

#include "model/object_reach.h"

class CMapObject;
class CMapSheet;

// The objects of a sheet in the order they are drawn, the lowest first: descending
// m_zOrder, and among equal values pictures, then ways, then places, each kind in array
// order (later entries lie above earlier ones). With an area (sheet pixels), only the
// objects whose drawing may reach it (ObjectReaches), found through the sheet's index or,
// while that is being built, among all of them.
std::vector<const CMapObject*> DrawingOrder(const CMapSheet& sheet, const std::optional<QRect>& area,
                                            bool throughIndex = true);
