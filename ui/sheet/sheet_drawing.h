#pragma once

#include <cstdint>
#include <span>

#include <QColor>
#include <QFont>

#include "model/map_object.h"

class CLabelCache;
class CMapObject;
class CMapSheet;
class QPainter;

// The one drawing of a sheet, for the screen, printing, print preview and export: its
// border and its objects in their stacking order, in sheet coordinates, with a black pen,
// a white brush and the font, labels as `labels` says (laid out through the cache when one
// is given). With a clip on the painter, only what may reach it is drawn.
void PaintSheet(QPainter& dc, const CMapSheet& sheet, const QFont& font, LabelFit labels = LabelFit::Box,
                CLabelCache* labelCache = nullptr);

// PaintSheet in parts, for drawings made on several painters at once: the border first,
// then the objects of DrawingOrder in consecutive runs, each run on a painter of its own
// that PaintSheetRun sets up as PaintSheet does.
void PaintSheetBorder(QPainter& dc, const CMapSheet& sheet, const QFont& font);
void PaintSheetRun(QPainter& dc, std::span<const CMapObject* const> objects, const QFont& font,
                   LabelFit labels = LabelFit::Box, CLabelCache* labelCache = nullptr);

// Whether labels in the font are large enough to read when drawn scale device pixels per
// sheet pixel.
bool LabelsLegible(const QFont& font, double scale);

// The sheet as PaintSheet draws it but without labels, for views too small to read them,
// with outlines and lines one device pixel wide: places as their boxes, ways as a line in
// the colour of their first route (black on none), pictures as they are. The stacking
// order and the clip are kept.
void PaintSheetOverview(QPainter& dc, const CMapSheet& sheet);

// A route's colour, stored as 0x00BBGGRR.
QColor RouteColour(std::uint32_t color);

// The font fixed in pixels, so that labels keep their size in sheet units on a scaled
// page or image as on the screen.
QFont SheetFont(const QFont& font);
