#pragma once

#include <QGuiApplication>

class QApplication;

// The one application object of a test executable, made on first use unless a test made
// one already: QGuiApplication for tests below the widgets, QApplication (the default,
// whose header the caller includes) above them. It is never destroyed: at exit it would
// outlive statics of Qt's own that its destructor still touches.
template <class App = QApplication>
App& EnsureApp() {
    if (auto* existing = qobject_cast<App*>(QCoreApplication::instance())) return *existing;
    static int argc = 1;
    static char name[] = "itinerix_tests";
    static char* argv[] = {name, nullptr};
    return *new App(argc, argv);
}
