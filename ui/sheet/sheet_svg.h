#pragma once

#include <QFont>

#include "model/map_object.h"

class CMapSheet;
class QIODevice;

// Writes the sheet to out as an SVG drawing of ScaledSize(sheet, scale) while it is drawn:
// the objects are drawn in runs on several threads, each run into a drawing of its own,
// and the runs go out in their order as soon as they are done, so that neither the whole
// drawing nor its text is ever held. False when a run could not be drawn or written.
bool WriteSheetSvg(const CMapSheet& sheet, const QFont& font, double scale, LabelFit labels, QIODevice& out);
