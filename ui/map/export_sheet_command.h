#pragma once

#include <QFont>

class CMapSheet;

// "Экспорт листа…": the save dialog offering PNG, SVG and PDF, then the sheet written in
// the chosen format at its screen size; a file that cannot be written is reported.
void ExportSheetAs(const CMapSheet& sheet, const QFont& font);
