#include "ui/sheet/sheet_drawing.h"

#include <functional>
#include <optional>
#include <vector>

#include <QFontInfo>
#include <QPainter>

#include "core/parallel_tasks.h"
#include "model/label_cache.h"
#include "model/map_drawing.h"
#include "model/map_sheet.h"
#include "model/place.h"
#include "model/route.h"
#include "model/way.h"
#include "ui/sheet/drawing_order.h"

namespace {

// Below this height in device pixels labels cannot be read.
constexpr double kLegibleLabelPixels = 5.0;

// The border, with the pen and a white brush left on the painter, and the objects that
// may reach the painter's clip, lowest first.
std::vector<const CMapObject*> BeginSheet(QPainter& dc, const CMapSheet& sheet, const QPen& pen) {
    dc.setPen(pen);
    dc.setBrush(Qt::white);
    DrawBox(dc, sheet.GetRect());
    std::optional<QRect> area;
    if (dc.hasClipping()) area = dc.clipBoundingRect().toAlignedRect();
    return DrawingOrder(sheet, area);
}

// The state every object is drawn from, and leaves as it found it. The font first: a
// drawing written as text states it from its first element on.
void StartObjects(QPainter& dc, const QFont& font) {
    dc.setFont(SheetFont(font));
    dc.setPen(QPen(Qt::black, 1));
    dc.setBrush(Qt::white);
}

// The objects drawn, their new labels laid out on helpers meanwhile (with the cache), and
// `aside` done by one of them.
void DrawObjects(QPainter& dc, std::span<const CMapObject* const> objects, const QFont& font, LabelFit labels,
                 CLabelCache* labelCache, const std::function<void()>& aside) {
    StartObjects(dc, font);
    const auto draw = [&] {
        for (const CMapObject* object : objects) object->Draw(dc, labels, labelCache);
    };
    if (labelCache) {
        labelCache->DrawWhileLayingOut(objects, labels, dc.font(), dc.device(), draw, aside);
    } else {
        draw();
    }
}

}  // namespace

QColor RouteColour(std::uint32_t color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

QFont SheetFont(const QFont& font) {
    QFont fixed = font;
    fixed.setPixelSize(QFontInfo(font).pixelSize());
    return fixed;
}

void PaintSheet(QPainter& dc, const CMapSheet& sheet, const QFont& font, LabelFit labels, CLabelCache* labelCache) {
    std::optional<QRect> area;
    if (dc.hasClipping()) area = dc.clipBoundingRect().toAlignedRect();
    PaintSheetBorder(dc, sheet, font);
    // The first drawing of a sheet not indexed yet looks at all of its objects, and a
    // helper builds the index while the labels are laid out.
    const CSheetIndex& index = sheet.GetIndex();
    const bool indexAside = labelCache && area && AvailableHelpers() > 0 && !index.IsBuilt(sheet);
    std::function<void()> aside;
    if (indexAside) aside = [&index, &sheet] { index.EnsureBuilt(sheet); };
    DrawObjects(dc, DrawingOrder(sheet, area, !indexAside), font, labels, labelCache, aside);
}

void PaintSheetBorder(QPainter& dc, const CMapSheet& sheet, const QFont& font) {
    StartObjects(dc, font);
    DrawBox(dc, sheet.GetRect());
}

void PaintSheetRun(QPainter& dc, std::span<const CMapObject* const> objects, const QFont& font, LabelFit labels,
                   CLabelCache* labelCache) {
    DrawObjects(dc, objects, font, labels, labelCache, {});
}

bool LabelsLegible(const QFont& font, double scale) {
    return SheetFont(font).pixelSize() * scale >= kLegibleLabelPixels;
}

void PaintSheetOverview(QPainter& dc, const CMapSheet& sheet) {
    // Outlines one pixel wide at any scale, as thin lines stay crisp.
    const QPen outline(Qt::black, 0);
    for (const CMapObject* object : BeginSheet(dc, sheet, outline)) {
        switch (object->GetKind()) {
        case kKindPlace:
            DrawBox(dc, object->GetRect());
            break;
        case kKindWay: {
            const auto& way = static_cast<const CWay&>(*object);
            if (way.GetBegin() == nullptr || way.GetEnd() == nullptr) break;
            const QColor colour = way.GetSections().empty() ? QColor(Qt::black) : RouteColour(way.GetSections().front()->GetRoute()->GetColor());
            dc.setPen(QPen(colour, 0));
            DrawSegment(dc, QPointF(CentreX(way.GetBegin()->GetRect()), CentreY(way.GetBegin()->GetRect())),
                        QPointF(CentreX(way.GetEnd()->GetRect()), CentreY(way.GetEnd()->GetRect())));
            dc.setPen(outline);
            break;
        }
        default:
            object->Draw(dc);  // pictures carry no label
            break;
        }
    }
}
