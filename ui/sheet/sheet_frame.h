#pragma once

#include <QSize>

class CMapSheet;
class QPainter;

// Where an exported sheet lies on its page or image.

// Sheet units are screen pixels, at the usual 96 to the inch.
inline constexpr double kSheetDpi = 96.0;

// The sheet's size times scale, at least one pixel each way.
QSize ScaledSize(const CMapSheet& sheet, double scale);

// The painter at the sheet's top-left corner and scale, pictures drawn smoothly.
void FrameSheet(QPainter& dc, const CMapSheet& sheet, double scale);
