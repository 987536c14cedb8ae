#include "ui/sheet/sheet_export.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "image/png_writer.h"
#include "model/map_drawing.h"
#include "model/map_sheet.h"
#include "ui/sheet/sheet_drawing.h"
#include "ui/sheet/sheet_frame.h"
#include "ui/sheet/sheet_svg.h"

namespace {

// The painter at the sheet's top-left corner and scale; false when it cannot paint there.
bool Paint(QPaintDevice& device, const CMapSheet& sheet, const QFont& font, double scale, LabelFit labels) {
    QPainter dc(&device);
    if (!dc.isActive()) return false;
    FrameSheet(dc, sheet, scale);
    PaintSheet(dc, sheet, font, labels);
    return dc.end();
}

std::string CannotWrite(const QString& path) { return "cannot write " + path.toStdString(); }

// The file at path, opened for writing, filled by `write`; empty when all of it was written,
// else why not.
std::string WriteFile(const QString& path, const std::function<bool(QFile&)>& write) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return CannotWrite(path) + ": " + file.errorString().toStdString();
    return write(file) && file.flush() ? std::string() : CannotWrite(path);
}

}  // namespace

std::optional<ExportFormat> ExportFormatNamed(std::string_view name) {
    const QString lower = QString::fromUtf8(name).toLower();
    if (lower == QLatin1String("png")) return ExportFormat::Png;
    if (lower == QLatin1String("svg")) return ExportFormat::Svg;
    if (lower == QLatin1String("pdf")) return ExportFormat::Pdf;
    return std::nullopt;
}

QImage RenderSheet(const CMapSheet& sheet, const QFont& font, double scale, LabelFit labels) {
    QImage image(ScaledSize(sheet, scale), QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.fill(Qt::white);
    Paint(image, sheet, font, scale, labels);
    return image;
}

std::string ExportSheet(const CMapSheet& sheet, const QFont& font, ExportFormat format, double scale,
                        const QString& path, LabelFit labels) {
    if (!(scale > 0) || !std::isfinite(scale)) return "the scale must be a positive number";
    const QSize size = ScaledSize(sheet, scale);
    switch (format) {
    case ExportFormat::Png: {
        const QImage image = RenderSheet(sheet, font, scale, labels);
        if (image.isNull()) return "an image of " + std::to_string(size.width()) + "x" + std::to_string(size.height()) + " pixels is too large";
        return WriteFile(path, [&image](QFile& file) { return WritePng(image, file); });
    }
    case ExportFormat::Svg:
        return WriteFile(path, [&](QFile& file) { return WriteSheetSvg(sheet, font, scale, labels, file); });
    case ExportFormat::Pdf: {
        // QPdfWriter reports nothing when it cannot write: find that out first.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly)) return CannotWrite(path) + ": " + probe.errorString().toStdString();
        probe.close();
        QPdfWriter pdf(path);
        pdf.setTitle(QString::fromStdString(sheet.GetMapName()));
        // A drawing has no resolution of its own: the page is the sheet's size, and its
        // pictures keep all their pixels whatever the scale.
        pdf.setResolution(static_cast<int>(kSheetDpi));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setPageSize(QPageSize(QSizeF(ScaledSize(sheet, 1)) / kSheetDpi, QPageSize::Inch, QString(),
                                  QPageSize::ExactMatch));
        return Paint(pdf, sheet, font, 1, labels) ? std::string() : CannotWrite(path);
    }
    }
    return CannotWrite(path);
}
