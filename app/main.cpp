#include <QApplication>

#include "ui/shell/itinerix_app.h"

int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    CItinerixApp app;
    if (!app.InitInstance(QApplication::arguments())) return 1;
    return QApplication::exec();
}
