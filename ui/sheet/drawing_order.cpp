#include "ui/sheet/drawing_order.h"

#include <algorithm>
#include <cstdint>

#include "model/map_drawing.h"
#include "model/map_sheet.h"

namespace {

// The pixels a box outline may touch, one more on each side for a degenerate box.
bool BoxReaches(const CRect& rect, const QRect& area) {
    return PixelBox(rect).adjusted(-1, -1, 1, 1).intersects(area);
}

struct Entry {
    std::int32_t zOrder;
    const CMapObject* object;
};

}  // namespace

bool WayReaches(const CWay& way, const QRect& area) {
    if (way.GetBegin() == nullptr || way.GetEnd() == nullptr) return false;
    if (BoxReaches(way.GetRect(), area)) return true;
    // The 2-pixel pens reach a pixel beyond the centre line (two for rounding), each
    // route stroke 3 pixels further sideways or downwards.
    const double margin = 2.0 + 3.0 * static_cast<double>(way.GetSections().size());
    const CRect& b = way.GetBegin()->GetRect();
    const CRect& e = way.GetEnd()->GetRect();
    const QRectF reach(QPointF(area.left() - margin, area.top() - margin),
                       QPointF(area.left() + static_cast<double>(area.width()) + margin, area.top() + static_cast<double>(area.height()) + margin));
    return ClipSegment(QLineF(CentreX(b), CentreY(b), CentreX(e), CentreY(e)), reach).has_value();
}

std::vector<const CMapObject*> DrawingOrder(const CMapSheet& sheet, const std::optional<QRect>& area) {
    // Not reserved for every object: an area usually keeps only a few of them.
    std::vector<Entry> entries;
    for (const auto& picture : sheet.GetPictures()) {
        if (picture && (!area || BoxReaches(picture->GetRect(), *area))) entries.push_back({picture->GetZOrder(), picture});
    }
    for (const auto& way : sheet.GetWays()) {
        if (way && (!area || WayReaches(*way, *area))) entries.push_back({way->GetZOrder(), way});
    }
    for (const auto& place : sheet.GetPlaces()) {
        if (place && (!area || BoxReaches(place->GetRect(), *area))) entries.push_back({place->GetZOrder(), place});
    }
    // Leaving out what is not drawn keeps the relative order of the rest.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.zOrder > b.zOrder; });
    std::vector<const CMapObject*> order;
    order.reserve(entries.size());
    for (const Entry& entry : entries) order.push_back(entry.object);
    return order;
}
