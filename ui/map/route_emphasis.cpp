/*
 * Makes a route stand out on a painted sheet by veiling the area with white and drawing the
 * route's ways again above the veil. WaysBox and PaintRouteEmphasis dereference both ends of each
 * way unchecked, so they need a list filtered as RouteWaysOn does it. The lists hold bare
 * pointers, valid only while the ways live.
 */
#include "ui/map/route_emphasis.h"

#include <algorithm>
#include <unordered_set>

#include <QPainter>

#include "model/map_drawing.h"
#include "model/map_sheet.h"
#include "model/place.h"
#include "model/route.h"
#include "model/way.h"
#include "ui/sheet/sheet_drawing.h"

namespace {

// How much of the white shows over what is not the route.
constexpr int kVeilAlpha = 170;
// The route's band, sheet pixels: wide enough to stand out from the strokes beside any way.
constexpr int kBandWidth = 8;
constexpr int kOverviewBandPixels = 3;

QPointF Centre(const CPlace& place) { return QPointF(CentreX(place.GetRect()), CentreY(place.GetRect())); }

}  // namespace

std::vector<const CWay*> RouteWaysOn(const CMapSheet& sheet, const CRoute& route) {
    std::unordered_set<const CWay*> routeWays;
    for (const auto& section : route.GetSections()) {
        if (section->GetWay() != nullptr) routeWays.insert(section->GetWay());
    }
    std::vector<const CWay*> ways;
    if (routeWays.empty()) return ways;
    // Walking the sheet rather than the sections gives the sheet's order, and a way that two
    // sections share still comes out once.
    for (const auto& way : sheet.GetWays()) {
        if (way && way->GetBegin() && way->GetEnd() && routeWays.contains(way)) ways.push_back(way);
    }
    return ways;
}

CRect WaysBox(const std::vector<const CWay*>& ways) {
    if (ways.empty()) return {};
    // This start may have its edges swapped, which the first grow puts right: left 30 and right 10
    // become 10 and 30.
    CRect box = ways.front()->GetBegin()->GetRect();
    const auto grow = [&box](const CRect& rect) {
        box.left = std::min({box.left, rect.left, rect.right});
        box.top = std::min({box.top, rect.top, rect.bottom});
        box.right = std::max({box.right, rect.left, rect.right});
        box.bottom = std::max({box.bottom, rect.top, rect.bottom});
    };
    for (const CWay* way : ways) {
        grow(way->GetBegin()->GetRect());
        grow(way->GetEnd()->GetRect());
    }
    return box;
}

void PaintRouteEmphasis(QPainter& dc, const QRect& area, const std::vector<const CWay*>& ways, const CRoute& route,
                        std::optional<LabelFit> labels) {
    dc.save();
    // An alpha of 170 out of 255 is two thirds white, so black below turns into a grey of about
    // 170.
    dc.fillRect(area, QColor(255, 255, 255, kVeilAlpha));
    QPen band(RouteColour(route.GetColor()), kBandWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Zoomed out, the band keeps a width that shows, in device pixels.
    if (!labels) {
        // A cosmetic pen ignores the painter's scale: at 25% the 8-unit band would shrink to 2
        // pixels, while this one stays at 3.
        band.setWidth(kOverviewBandPixels);
        band.setCosmetic(true);
    }
    dc.setPen(band);
    // All bands go down before any way draws itself, so that no band covers a neighbour's strokes.
    for (const CWay* way : ways) DrawSegment(dc, Centre(*way->GetBegin()), Centre(*way->GetEnd()));
    // The ways' own drawing below starts from the caller's pen again, not the band's.
    dc.restore();
    if (!labels) return;
    for (const CWay* way : ways) way->Draw(dc, *labels);
}
