#pragma once

#include <functional>

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace test_support {

// Acts on the next modal window once it shows (a modal loop has started by then).
inline void WhenModalShows(std::function<void(QWidget&)> act) {
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [poll, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            QTimer::singleShot(10, *poll);
            return;
        }
        act(*modal);
        *poll = nullptr;  // lets the captures go
    };
    QTimer::singleShot(0, *poll);
}

}  // namespace test_support
