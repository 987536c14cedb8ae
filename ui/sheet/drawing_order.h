#pragma once

#include <optional>
#include <vector>

#include <QRect>

class CMapObject;
class CMapSheet;
class CWay;

// The objects of a sheet in the order they are drawn, the lowest first: descending
// m_zOrder, and among equal values pictures, then ways, then places, each kind in array
// order (later entries lie above earlier ones). With an area (sheet pixels), only the
// objects whose drawing may reach it.
std::vector<const CMapObject*> DrawingOrder(const CMapSheet& sheet, const std::optional<QRect>& area);

// Whether the way's line, its route strokes or its label may reach the area. A way with
// an unlinked end draws nothing and reaches nothing.
bool WayReaches(const CWay& way, const QRect& area);
