#pragma once

#include <string>
#include <vector>

#include <cstdint>
#include <optional>

#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QString>

#include "model/label_cache.h"
#include "model/map_object.h"

class QFont;
class QPaintDevice;
class QPainter;

// Drawing primitives shared by the map objects, in sheet coordinates.

// Sheet coordinates beyond this, either way, are not drawn: boxes are cut there, so that
// a box widened by a few pixels, moved by a scroll position or scaled by the largest zoom
// still fits an int.
inline constexpr std::int32_t kDrawableLimit = 1 << 26;

// The pixels [left, right) x [top, bottom), whichever way round the edges lie, each edge
// cut to +-kDrawableLimit.
QRect PixelBox(const CRect& rect);

// The box covering PixelBox(rect), outlined with the painter's pen and filled with its
// brush; only the part that can reach the device is handed to the painter.
void DrawBox(QPainter& dc, const CRect& rect);

// The part of the segment inside the area; none when it misses it.
std::optional<QLineF> ClipSegment(const QLineF& segment, const QRectF& area);

// The line from a to b with the painter's pen, the part that can reach the device.
void DrawSegment(QPainter& dc, const QPointF& a, const QPointF& b);

struct CLabelLine {
    QString text;
    QPointF origin;  // left end of the baseline
};

// The lines of a label in the box: wrapped at word boundaries and centred from the top;
// with LabelFit::Box a word too wide for the box is cut with an ellipsis and a later
// line shows only when it fits in full (the first one always shows, clipped if need be).
std::vector<CLabelLine> LayoutLabel(const QFont& font, QPaintDevice* device, const QRect& box,
                                    const std::string& text, LabelFit fit = LabelFit::Box);

// The lines of LayoutLabel, with their glyphs when asked, in a box of the size at the
// origin, for the font as a device has it (QFont(font, device)); safe on any thread with a
// font of its own.
CLaidLabel LayOutLabel(const std::string& text, QSize box, LabelFit fit, const QFont& deviceFont, bool withGlyphs);

// The laid-out label with the painter's font, pen colour and background mode; with
// LabelFit::Box clipped to the box. With a cache, a label laid out before is drawn again.
void DrawLabel(QPainter& dc, const CRect& rect, const std::string& text, LabelFit fit = LabelFit::Box,
               CLabelCache* cache = nullptr);
