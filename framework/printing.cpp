#include "framework/printing.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "framework/view.h"

namespace {

bool RenderPage(CScrollView& view, QPrinter& printer) {
    QPainter dc;
    if (!dc.begin(&printer)) return false;
    view.DrawPage(dc);
    return dc.end();
}

}  // namespace

QPrinter& AppPrinter() {
    static QPrinter printer(QPrinter::ScreenResolution);
    return printer;
}

bool PrintSetup() {
    QPageSetupDialog dialog(&AppPrinter(), QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool PrintView(CScrollView& view, bool direct) {
    if (!direct) {
        QPrintDialog dialog(&AppPrinter(), &view);
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    return RenderPage(view, AppPrinter());
}

void PrintPreview(CScrollView& view) {
    QPrintPreviewDialog dialog(&AppPrinter(), &view);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&view](QPrinter* printer) { RenderPage(view, *printer); });
    dialog.exec();
}
