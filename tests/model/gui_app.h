#pragma once

#include <QGuiApplication>

namespace model_test {

// Fonts and text layout need an application object; one is made on first use and kept
// for the whole run, unless some other test already made one.
inline void EnsureGuiApp() {
    if (QGuiApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "model_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

}  // namespace model_test
