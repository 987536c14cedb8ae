/*
 * Works out from geometry alone whether an object could touch a rectangle of the sheet, without
 * drawing it. Boxes are compared as integer pixel outlines; a way also has its centre line clipped
 * against the area grown by a margin that rises with its section count. ReachBox has to contain
 * whatever ObjectReaches can accept, so the margins of the two must change together.
 */
#include "model/object_reach.h"

#include <QLineF>
#include <QRectF>

#include "model/map_drawing.h"
#include "model/place.h"
#include "model/way.h"

namespace {

// The 2-pixel pens reach a pixel beyond the centre line (two for rounding), each route
// stroke 3 pixels further sideways or downwards.
double LineMargin(const CWay& way) { return 2.0 + 3.0 * static_cast<double>(way.GetSections().size()); }

// Both ends are dereferenced unchecked, so callers rule out an unlinked end first.
QLineF CentreLine(const CWay& way) {
    const CRect& b = way.GetBegin()->GetRect();
    const CRect& e = way.GetEnd()->GetRect();
    return QLineF(CentreX(b), CentreY(b), CentreX(e), CentreY(e));
}

}  // namespace

bool BoxReaches(const CRect& rect, const QRect& area) {
    return PixelBox(rect).adjusted(-1, -1, 1, 1).intersects(area);
}

bool WayReaches(const CWay& way, const QRect& area) {
    if (way.GetBegin() == nullptr || way.GetEnd() == nullptr) return false;
    if (BoxReaches(way.GetRect(), area)) return true;
    const double margin = LineMargin(way);
    // Width and height are added because QRect::right() is left + width - 1. With one section the
    // margin is 5, so an area with left 10 and width 5 spans 5 to 20.
    const QRectF reach(QPointF(area.left() - margin, area.top() - margin),
                       QPointF(area.left() + static_cast<double>(area.width()) + margin,
                               area.top() + static_cast<double>(area.height()) + margin));
    return ClipSegment(CentreLine(way), reach).has_value();
}

bool ObjectReaches(const CMapObject& object, const QRect& area) {
    switch (object.GetKind()) {
    case kKindPlace:
    case kKindPicture:
        return BoxReaches(object.GetRect(), area);
    case kKindWay:
        return WayReaches(static_cast<const CWay&>(object), area);
    default:
        return false;
    }
}

QRect ReachBox(const CMapObject& object) {
    switch (object.GetKind()) {
    case kKindPlace:
    case kKindPicture:
        return PixelBox(object.GetRect()).adjusted(-1, -1, 1, 1);
    case kKindWay: {
        const auto& way = static_cast<const CWay&>(object);
        const QRect label = PixelBox(way.GetRect()).adjusted(-1, -1, 1, 1);
        if (way.GetBegin() == nullptr || way.GetEnd() == nullptr) return label;
        // One more than the margin: the line's reach is tested against closed areas.
        const double margin = LineMargin(way) + 1.0;
        // A way running leftwards or upwards gives a negative width or height, which adjusted()
        // would shrink instead of grow; hence normalized() first.
        const QRectF line = QRectF(CentreLine(way).p1(), CentreLine(way).p2()).normalized();
        const QRect lineBox = line.adjusted(-margin, -margin, margin, margin).toAlignedRect();
        return lineBox.united(label);
    }
    default:
        return {};
    }
}
