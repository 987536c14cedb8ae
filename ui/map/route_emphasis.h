#pragma once

#include <optional>
#include <vector>

#include <QRect>

#include "model/map_object.h"

class CMapSheet;
class CRoute;
class CWay;
class QPainter;

// The route's ways that lie on the sheet and have both ends, each once, in the sheet's order.
std::vector<const CWay*> RouteWaysOn(const CMapSheet& sheet, const CRoute& route);

// The box around the ways' end places; empty for no ways.
CRect WaysBox(const std::vector<const CWay*>& ways);

// Over a sheet already drawn: everything in the area (sheet pixels) lighter, then the ways
// on top, wide in the route's colour, with their own drawing over it (labels as `labels`
// says); without labels, the band alone, a few device pixels wide at any scale.
void PaintRouteEmphasis(QPainter& dc, const QRect& area, const std::vector<const CWay*>& ways, const CRoute& route,
                        std::optional<LabelFit> labels);
