/*
 * Creates the shared QPrinter on first use, which must come after the QApplication exists; a
 * dialog edits it.
 */
#include "framework/printing.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrinter>

QPrinter& AppPrinter() {
    static QPrinter printer(QPrinter::ScreenResolution);
    return printer;
}

bool PrintSetup() {
    QPageSetupDialog dialog(&AppPrinter(), QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}
