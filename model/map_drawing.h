#pragma once

#include <string>
#include <vector>

#include <QPointF>
#include <QRect>
#include <QString>

#include "model/map_object.h"

class QFont;
class QPaintDevice;
class QPainter;

// Drawing primitives shared by the map objects, in sheet coordinates.

// The pixels [left, right) x [top, bottom), whichever way round the edges lie.
QRect PixelBox(const CRect& rect);

// The box covering PixelBox(rect), outlined with the painter's pen and filled with its brush.
void DrawBox(QPainter& dc, const CRect& rect);

struct CLabelLine {
    QString text;
    QPointF origin;  // left end of the baseline
};

// The lines of a label in the box: wrapped at word boundaries and centred from the top,
// a word too wide for the box cut with an ellipsis, a later line only when it fits in
// full (the first one always shows, clipped if need be).
std::vector<CLabelLine> LayoutLabel(const QFont& font, QPaintDevice* device, const QRect& box,
                                    const std::string& text);

// The laid-out label with the painter's font, pen colour and background mode, clipped to the box.
void DrawLabel(QPainter& dc, const CRect& rect, const std::string& text);
