/*
 * Asks for a file through the save dialog, settles the format from the name typed or the filter
 * picked, and hands the sheet to the exporter, showing its error text if there is one.
 */
#include "ui/map/export_sheet_command.h"

#include <algorithm>

#include <QFileInfo>

#include "framework/file_dialog.h"
#include "framework/message_box.h"
#include "model/map_sheet.h"
#include "res/text/ui_texts.h"
#include "ui/sheet/sheet_export.h"

void ExportSheetAs(const CMapSheet& sheet, const QFont& font) {
    static constexpr const char* kSuffixes[] = {"png", "svg", "pdf"};
    FileDialogRequest request;
    request.mode = FileDialogMode::Save;
    request.filters = {{QString::fromUtf8(ui_text::kPngImage), QStringLiteral("*.png")},
                       {QString::fromUtf8(ui_text::kSvgDrawing), QStringLiteral("*.svg")},
                       {QString::fromUtf8(ui_text::kPdfDocument), QStringLiteral("*.pdf")}};
    request.defaultSuffix = QString::fromLatin1(kSuffixes[0]);
    request.fileName = QString::fromStdString(sheet.GetMapName());
    const std::optional<FileDialogResult> chosen = ChooseFile(request);
    // A dismissed dialog ends the command without a message.
    if (!chosen) return;
    // The name's own suffix decides when it names one of the formats; else the filter.
    std::optional<ExportFormat> format = ExportFormatNamed(QFileInfo(chosen->path).suffix().toStdString());
    if (!format) {
        // Filters count from 1 and suffixes from 0, so filter 2 gives svg; clamping keeps an index
        // such as 0 inside the array, as png.
        const int filter = std::clamp(chosen->filterIndex, 1, 3) - 1;
        format = ExportFormatNamed(kSuffixes[filter]);
    }
    const std::string error = ExportSheet(sheet, font, *format, 1.0, chosen->path);
    if (!error.empty()) ItxMessageBox(QString::fromStdString(error), MsgButtons::Ok, MsgIcon::Warning);
}
