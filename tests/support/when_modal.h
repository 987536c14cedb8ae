#pragma once

#include <functional>

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace test_support {

// Acts on the next modal window once it shows (a modal loop has started by then).
inline void WhenModalShows(std::function<void(QWidget&)> act) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        act(*modal);
    });
    poll->start();
}

}  // namespace test_support
