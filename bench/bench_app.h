#pragma once

#include <QApplication>

#include "tests/support/qt_app.h"

// The application object of a benchmark that draws: offscreen unless told otherwise.
inline QApplication& BenchApp() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return EnsureApp();
}
