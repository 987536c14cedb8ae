/*
 * Paints a sheet's border and then its objects, leaving its pen, brush and font set on the
 * painter; a caller that needs its own must save them first.
 */
#include "ui/map/sheet_drawing.h"

#include <optional>

#include <QFontInfo>
#include <QPainter>

#include "model/map_drawing.h"
#include "model/map_sheet.h"
#include "ui/map/drawing_order.h"

QFont SheetFont(const QFont& font) {
    QFont fixed = font;
    fixed.setPixelSize(QFontInfo(font).pixelSize());
    return fixed;
}

void PaintSheet(QPainter& dc, const CMapSheet& sheet, const QFont& font) {
    dc.setPen(QPen(Qt::black, 1));
    dc.setBrush(Qt::white);
    dc.setFont(SheetFont(font));
    DrawBox(dc, sheet.m_rect);
    std::optional<QRect> area;
    // Rounded outwards, so that a partly covered pixel still counts as inside the area.
    if (dc.hasClipping()) area = dc.clipBoundingRect().toAlignedRect();
    for (const CMapObject* object : DrawingOrder(sheet, area)) object->Draw(dc);
}
