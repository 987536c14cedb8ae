#pragma once

#include <QRect>

class CMapObject;
class CWay;
struct CRect;

// Whether what an object draws may touch the area (sheet pixels): the pixels its box
// outline covers, and for a way its line with its route strokes. Drawing may skip an
// object for which this is false without a visible change.

// A box's outline, one pixel more on each side for a degenerate box.
bool BoxReaches(const CRect& rect, const QRect& area);

// The way's line, its route strokes or its label. A way with an unlinked end draws
// nothing and reaches nothing.
bool WayReaches(const CWay& way, const QRect& area);

// Either of the above, by the object's kind; a sheet reaches nothing.
bool ObjectReaches(const CMapObject& object, const QRect& area);

// A box holding every area the object reaches, and the box a hit test finds it by (a
// way's label, also while an end is unlinked).
QRect ReachBox(const CMapObject& object);
