#pragma once

#include <QRectF>

class QPainter;

// The part of the painter's coordinates that can reach its device, in its current
// transform and clip, widened by a few pixels on the device and in its own units so that
// pens and line caps at the edge are kept. Whatever is drawn beyond it is not seen, so a
// shape may be cut there without a visible change; cutting keeps coordinates that come
// from files small for the paint engine. An empty rectangle when nothing can be seen.
QRectF PainterArea(const QPainter& dc);
