#pragma once

#include <QFont>

class CMapSheet;
class QPainter;

// The one drawing of a sheet, for the screen, printing, print preview and export: its
// border and its objects in their stacking order, in sheet coordinates, with a black pen,
// a white brush and the font. With a clip on the painter, only what may reach it is drawn.
void PaintSheet(QPainter& dc, const CMapSheet& sheet, const QFont& font);

// The font fixed in pixels, so that labels keep their size in sheet units on a scaled
// page or image as on the screen.
QFont SheetFont(const QFont& font);
