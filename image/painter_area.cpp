#include "image/painter_area.h"

#include <algorithm>
#include <limits>

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

namespace {

constexpr double kDeviceMargin = 2;  // a cosmetic pen's width and its rounding
constexpr double kOwnMargin = 4;     // the widest pen of the drawing, with its caps

}  // namespace

QRectF PainterArea(const QPainter& dc) {
    bool invertible = false;
    const QTransform back = dc.combinedTransform().inverted(&invertible);
    if (!invertible) return {};
    QRectF area;
    const QPaintDevice* device = dc.device();
    if (device != nullptr && device->width() > 0 && device->height() > 0) {
        // Device pixels, not the device-independent ones: at a pixel ratio above 1 the
        // area is only larger.
        const double ratio = std::max(1.0, device->devicePixelRatioF());
        const QRectF pixels(0, 0, device->width() * ratio, device->height() * ratio);
        area = back.mapRect(pixels.adjusted(-kDeviceMargin, -kDeviceMargin, kDeviceMargin, kDeviceMargin));
    } else {
        // A device without a size (a recording) gets all there is.
        constexpr double kAll = std::numeric_limits<int>::max();
        area = QRectF(QPointF(-kAll, -kAll), QPointF(kAll, kAll));
    }
    if (dc.hasClipping()) area = area.intersected(dc.clipBoundingRect());
    if (area.isEmpty()) return {};
    return area.adjusted(-kOwnMargin, -kOwnMargin, kOwnMargin, kOwnMargin);
}
