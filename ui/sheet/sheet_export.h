#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QFont>
#include <QImage>
#include <QString>

#include "model/map_object.h"

class CMapSheet;

// A sheet written to a file as a picture, the same drawing as on the screen at `scale`
// device pixels per sheet pixel; pictures on the sheet are drawn from their own pixels at
// that resolution.
enum class ExportFormat { Png, Svg, Pdf };

// "png", "svg" or "pdf", in any case.
std::optional<ExportFormat> ExportFormatNamed(std::string_view name);

// The sheet on a white image of its size times scale; null when too large to make.
QImage RenderSheet(const CMapSheet& sheet, const QFont& font, double scale, LabelFit labels = LabelFit::Box);

// Writes the sheet to path: a PNG image, an SVG drawing, or a PDF of one page of the
// sheet's size at 96 sheet pixels to the inch, which the scale does not change. Labels
// as `labels` says. Empty when written, else why not.
std::string ExportSheet(const CMapSheet& sheet, const QFont& font, ExportFormat format, double scale,
                        const QString& path, LabelFit labels = LabelFit::Box);
