#pragma once

#include <functional>

#include <QPoint>
#include <QRect>
#include <QTimer>

// Scrolls a window while a gesture holds the pointer near or beyond one of its edges,
// faster the farther out, step by step on a timer so that a pointer held still keeps it
// going.
class CAutoScroll {
public:
    static constexpr int kMargin = 24;    // pixels inside an edge where scrolling begins
    static constexpr int kMaxStep = 40;   // pixels a step, at most
    static constexpr int kIntervalMs = 30;

    // The scroll of one step, window pixels, for the pointer at `pointer` over a window of
    // `area`: none while it is farther than kMargin from every edge.
    static QPoint Step(const QRect& area, QPoint pointer);

    // `scroll` is handed each step.
    explicit CAutoScroll(std::function<void(QPoint step)> scroll);

    // Scrolls from now on while the pointer is where Step gives one; stops when not.
    void Follow(const QRect& area, QPoint pointer);
    void Stop();
    bool IsActive() const { return m_timer.isActive(); }

private:
    std::function<void(QPoint)> m_scroll;
    QTimer m_timer;
    QPoint m_step;
};
