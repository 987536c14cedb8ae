#pragma once

#include <optional>
#include <string>

#include "ui/sheet/sheet_export.h"

struct RenderRequest {
    std::string file;
    std::string sheet;   // a 1-based position or a sheet's name; empty: the first sheet
    ExportFormat format = ExportFormat::Png;
    double scale = 1.0;
    std::string out;
};

// `render`: draws one sheet of the file into out as the editor draws it. 0 when written,
// 1 after a message when the file does not open, the sheet is not there or out cannot be
// written.
int RenderSheetCommand(const RenderRequest& request);
