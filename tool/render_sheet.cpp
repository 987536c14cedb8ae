/*
 * Opens a travel file, picks one of its sheets and exports that sheet as an image. The stages run
 * in a fixed order, and a failure in one ends the command with 1 before the next begins. The sheet
 * found is a plain pointer into the document, so the document has to stay alive until the export
 * is done.
 */
#include "tool/render_sheet.h"

#include <iostream>
#include <iterator>

#include <QFileInfo>
#include <QGuiApplication>

#include "model/itinerix_doc.h"
#include "model/map_sheet.h"
#include "tool/console_open.h"

namespace {

// A number names the sheet by its place in the list (1 is the first); anything else by name.
const CMapSheet* FindSheet(const CItinerixDoc& doc, const std::string& key) {
    const auto& sheets = doc.GetSheets();
    if (key.empty()) return sheets.empty() ? nullptr : sheets.front();
    bool isNumber = false;
    const qlonglong position = QString::fromStdString(key).toLongLong(&isNumber);
    // A key that parses as a number is never tried as a name: with three sheets, "7" gives null
    // even if one of them is called "7".
    if (isNumber) {
        // The range is checked before stepping, since std::next past the end is undefined. With
        // three sheets, "3" steps two places to the last one, while "0" and "4" give null.
        if (position < 1 || position > static_cast<qlonglong>(sheets.size())) return nullptr;
        return *std::next(sheets.begin(), static_cast<std::ptrdiff_t>(position - 1));
    }
    for (const auto& sheet : sheets) {
        // Where several sheets share a name, the first in list order wins.
        if (sheet->GetMapName() == key) return sheet;
    }
    return nullptr;
}

}  // namespace

int RenderSheetCommand(const RenderRequest& request) {
    const QString out = QFileInfo(QString::fromStdString(request.out)).absoluteFilePath();
    CConsolePrompts prompts;
    // The document keeps a pointer to prompts; declared after it, the document is destroyed first.
    CItinerixDoc doc(nullptr, &prompts);
    if (!OpenTravelWithImages(doc, request.file)) return 1;

    const CMapSheet* sheet = FindSheet(doc, request.sheet);
    if (sheet == nullptr) {
        std::cerr << "itinerix-tool: no sheet " << (request.sheet.empty() ? "at all" : "\"" + request.sheet + "\"")
                  << " in " << request.file << " (it has " << doc.GetSheets().size() << ")\n";
        return 1;
    }
    const std::string error = ExportSheet(*sheet, QGuiApplication::font(), request.format, request.scale, out);
    if (!error.empty()) {
        std::cerr << "itinerix-tool: " << error << '\n';
        return 1;
    }
    return 0;
}
