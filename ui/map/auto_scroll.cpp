/*
 * A window's scrolling at its margins runs on one stored step: Follow works it out anew from the
 * pointer and starts or stops the timer, and each timeout hands the latest step to the callback.
 */
#include "ui/map/auto_scroll.h"

#include <algorithm>

namespace {

// Along one axis: how far the pointer is inside the margin at either end, or beyond it.
int AxisStep(int low, int high, int at) {
    // With the area's low end at 0, a pointer at 0 is 24 deep and steps -9, since 1 + 24 / 3 is 9.
    const int depth = at < low + CAutoScroll::kMargin ? at - (low + CAutoScroll::kMargin)
                      : at > high - CAutoScroll::kMargin ? at - (high - CAutoScroll::kMargin)
                                                         : 0;
    if (depth == 0) return 0;
    const int step = std::min(CAutoScroll::kMaxStep, 1 + (depth < 0 ? -depth : depth) / 3);
    return depth < 0 ? -step : step;
}

}  // namespace

QPoint CAutoScroll::Step(const QRect& area, QPoint pointer) {
    return QPoint(AxisStep(area.left(), area.right(), pointer.x()), AxisStep(area.top(), area.bottom(), pointer.y()));
}

CAutoScroll::CAutoScroll(std::function<void(QPoint step)> scroll) : m_scroll(std::move(scroll)) {
    m_timer.setInterval(kIntervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { m_scroll(m_step); });
}

void CAutoScroll::Follow(const QRect& area, QPoint pointer) {
    m_step = Step(area, pointer);
    if (m_step.isNull()) {
        m_timer.stop();
    } else if (!m_timer.isActive()) {
        // Restarting a running timer would begin its interval again, so steady pointer moves could
        // hold off the timeout.
        m_timer.start();
    }
}

void CAutoScroll::Stop() { m_timer.stop(); }
