#include "ui/sheet/sheet_frame.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "model/map_drawing.h"
#include "model/map_sheet.h"

QSize ScaledSize(const CMapSheet& sheet, double scale) {
    return {std::max(1, static_cast<int>(std::ceil(std::abs(sheet.GetRect().Width()) * scale))),
            std::max(1, static_cast<int>(std::ceil(std::abs(sheet.GetRect().Height()) * scale)))};
}

void FrameSheet(QPainter& dc, const CMapSheet& sheet, double scale) {
    dc.setRenderHint(QPainter::SmoothPixmapTransform);
    dc.scale(scale, scale);
    // The drawable part of the sheet, whose corner may be the least int.
    dc.translate(-QPointF(PixelBox(sheet.GetRect()).topLeft()));
}
