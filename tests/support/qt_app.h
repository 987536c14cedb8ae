#pragma once

#include <QApplication>

// One application object for every test of the executable. It is never destroyed: at exit
// it would outlive statics of Qt's own that its destructor still touches.
inline QApplication& EnsureApp() {
    static int argc = 1;
    static char name[] = "itinerix_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
