// Arbitrary bytes opened as a travel file beside a small picture, and every sheet drawn as
// the screen draws it at 25, 100 and 400 % (at the start of the sheet, its middle and its
// far end, with the object under the middle selected), and exported as SVG and PDF. Any
// crash or sanitizer report is a finding.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>

#include "image/image_cache.h"
#include "fuzz/scratch_folder.h"
#include "model/itinerix_doc.h"
#include "ui/map/itinerix_view.h"
#include "ui/sheet/sheet_export.h"

namespace {

namespace fs = std::filesystem;

std::unique_ptr<CScratchFolder> g_scratch;  // for the whole run

void Click(QWidget& viewport, QPoint at) {
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, viewport.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&viewport, &event);
    }
}

void DrawOnScreen(CItinerixDoc& doc, CItinerixDoc::SheetEntry entry) {
    CItinerixView view(entry);
    view.SetDocument(&doc);
    view.resize(320, 240);
    view.OnInitialUpdate();
    Click(*view.viewport(), view.viewport()->rect().center());
    for (const int zoom : {25, 100, 400}) {
        view.SetZoom(zoom, QPoint(0, 0));
        for (const int share : {0, 1, 2}) {
            const QPoint end(view.horizontalScrollBar()->maximum(), view.verticalScrollBar()->maximum());
            view.ScrollToPosition(end / 2 * share);
            (void)view.viewport()->grab();
            // Then with the pictures that drawing asked for.
            CImageCache::Instance().WaitForDecodes();
            (void)view.viewport()->grab();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);  // for the whole run
    g_scratch = std::make_unique<CScratchFolder>("itinerix-fuzz-drawing");
    // The picture the seeds name, so that drawing one is tried too.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    picture.save(QString::fromStdString((g_scratch->Path() / "p.png").string()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path input = g_scratch->Path() / "input.trv";
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    CItinerixDoc doc(nullptr, nullptr);
    if (!doc.OnOpenDocument(input.string())) return 0;
    doc.SetEditMode(true);
    const QFont font = QApplication::font();
    for (auto entry = doc.GetSheets().begin(); entry != doc.GetSheets().end(); ++entry) {
        DrawOnScreen(doc, entry);
        ExportSheet(**entry, font, ExportFormat::Svg, 1.0, QString::fromStdString((g_scratch->Path() / "sheet.svg").string()));
        ExportSheet(**entry, font, ExportFormat::Pdf, 1.0, QString::fromStdString((g_scratch->Path() / "sheet.pdf").string()));
    }
    return 0;
}
