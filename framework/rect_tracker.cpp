/*
 * Places, hit-tests and draws the marks of selected rectangles, and reshapes a rectangle as the
 * pointer moves. HandleRect alone decides where handles lie, so HitTest finds them where DrawMarks
 * paints them. Tracking starts with BeginResize or BeginRubberBand, goes on through TrackTo and
 * stops with EndTrack; each step is worked out from the stored start, not from the step before, so
 * clamping leaves no drift. Right and bottom edges are taken as x + width and y + height, one past
 * the last pixel, which QRect::right() and bottom() are not.
 */
#include "framework/rect_tracker.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <QPainter>
#include <QRegion>

// Edges 10, 5, 4, 9 give x 4, y 5, width 6 and height 4.
QRect CRectTracker::FromEdges(int left, int top, int right, int bottom) {
    return QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                 QSize(std::abs(right - left), std::abs(bottom - top)));
}

// The 1 leaves room for the dotted border. With x 100 and width 40, the left handle covers 91 to
// 98 beside the border at 99, the right one starts at 141 beside the border at 140, and a middle
// one starts at 116.
QRect CRectTracker::HandleRect(Hit handle) const {
    const int left = m_rect.x() - 1 - kHandleSize;
    const int right = m_rect.x() + m_rect.width() + 1;
    const int top = m_rect.y() - 1 - kHandleSize;
    const int bottom = m_rect.y() + m_rect.height() + 1;
    const int centreX = m_rect.x() + m_rect.width() / 2 - kHandleSize / 2;
    const int centreY = m_rect.y() + m_rect.height() / 2 - kHandleSize / 2;
    const QSize size(kHandleSize, kHandleSize);
    switch (handle) {
    case kHitTopLeft: return QRect(QPoint(left, top), size);
    case kHitTopRight: return QRect(QPoint(right, top), size);
    case kHitBottomRight: return QRect(QPoint(right, bottom), size);
    case kHitBottomLeft: return QRect(QPoint(left, bottom), size);
    case kHitTop: return QRect(QPoint(centreX, top), size);
    case kHitRight: return QRect(QPoint(right, centreY), size);
    case kHitBottom: return QRect(QPoint(centreX, bottom), size);
    case kHitLeft: return QRect(QPoint(left, centreY), size);
    default: return {};
    }
}

CRectTracker::Hit CRectTracker::HitTest(QPoint point) const {
    // Relies on the enum's order: the handles run without a gap from kHitTopLeft to kHitLeft,
    // corners first, so a corner wins where handles overlap on a small rectangle.
    for (int handle = kHitTopLeft; handle <= kHitLeft; ++handle) {
        if (HandleRect(static_cast<Hit>(handle)).contains(point)) return static_cast<Hit>(handle);
    }
    return m_rect.contains(point) ? kHitMiddle : kHitNothing;
}

void CRectTracker::Draw(QPainter& dc) const { DrawMarks(dc, {m_rect}); }

void CRectTracker::DrawMarks(QPainter& dc, const std::vector<QRect>& rects, QPoint origin) {
    if (rects.empty()) return;
    // Every part of every mark in one call each: a band over a crowded sheet marks
    // hundreds of objects at once.
    std::vector<QPoint> dots;
    std::vector<QRect> handles;
    handles.reserve(rects.size() * 8);
    // The dots only where the device is: a mark around a box of millions of pixels
    // would otherwise be millions of points. Marks are drawn in window coordinates.
    QRect area = dc.device() != nullptr ? QRect(0, 0, dc.device()->width(), dc.device()->height()) : QRect();
    // The clip's bounds are in logical coordinates, comparable with the device's only because
    // marks are drawn untransformed. toAlignedRect rounds outwards, so partly covered pixels stay
    // in.
    if (dc.hasClipping()) area = area.intersected(dc.clipBoundingRect().toAlignedRect());
    area.adjust(-1, -1, 1, 1);
    for (const QRect& rect : rects) {
        // Every other pixel of the border, by position, so that the corners match.
        const int left = rect.x() - 1;
        const int top = rect.y() - 1;
        const int right = rect.x() + rect.width();
        const int bottom = rect.y() + rect.height();
        auto dot = [&dots, origin](int x, int y) {
            // With the origin at 0, (4, 4) gets a dot and (3, 4) does not. Counting from the
            // origin keeps the pattern fixed to scrolled content.
            if (((x - origin.x() + y - origin.y()) & 1) == 0) dots.emplace_back(x, y);
        };
        const int firstX = std::max(left, area.left());
        const int lastX = std::min(right, area.right());
        for (int x = firstX; x <= lastX; ++x) {
            if (top >= area.top() && top <= area.bottom()) dot(x, top);
            if (bottom >= area.top() && bottom <= area.bottom()) dot(x, bottom);
        }
        // The rows above already dotted the corners, so the sides start and end one pixel further
        // in.
        const int firstY = std::max(top + 1, area.top());
        const int lastY = std::min(bottom - 1, area.bottom());
        for (int y = firstY; y <= lastY; ++y) {
            if (left >= area.left() && left <= area.right()) dot(left, y);
            if (right >= area.left() && right <= area.right()) dot(right, y);
        }
        const CRectTracker tracker(rect);
        for (int handle = kHitTopLeft; handle <= kHitLeft; ++handle) {
            handles.push_back(tracker.HandleRect(static_cast<Hit>(handle)));
        }
    }
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.setPen(Qt::NoPen);
    // The hatching is anchored at the same origin as the dots, so both scroll together.
    dc.setBrushOrigin(origin);
    dc.setBrush(QBrush(Qt::black, Qt::BDiagPattern));
    dc.drawRects(rects.data(), static_cast<int>(rects.size()));
    // Width 0 is a cosmetic pen, one pixel wide under any scale.
    dc.setPen(QPen(Qt::black, 0));
    dc.drawPoints(dots.data(), static_cast<int>(dots.size()));
    dc.setPen(Qt::NoPen);
    dc.setBrush(Qt::black);
    dc.drawRects(handles.data(), static_cast<int>(handles.size()));
    dc.restore();
}

// Takes the current rectangle as the start, so SetRect has to come first.
void CRectTracker::BeginResize(Hit handle, QPoint start, QSize smallest, const QRect& bounds) {
    m_mode = Mode::Resize;
    m_handle = handle;
    m_startRect = m_rect;
    m_start = start;
    // Even a caller that passes 0 keeps sides of at least one unit.
    m_smallest = smallest.expandedTo(QSize(1, 1));
    m_bounds = bounds;
}

void CRectTracker::BeginRubberBand(QPoint start) {
    m_mode = Mode::RubberBand;
    m_start = start;
    m_rect = QRect(start, QSize(0, 0));
}

void CRectTracker::TrackTo(QPoint point) {
    if (m_mode == Mode::RubberBand) {
        m_rect = FromEdges(m_start.x(), m_start.y(), point.x(), point.y());
        return;
    }
    if (m_mode != Mode::Resize) return;
    const QPoint delta = point - m_start;
    int left = m_startRect.x();
    int top = m_startRect.y();
    int right = left + m_startRect.width();
    int bottom = top + m_startRect.height();
    // A corner handle sets one flag for each direction, a side handle just one; edges without a
    // flag stay put.
    const bool moveLeft = m_handle == kHitTopLeft || m_handle == kHitBottomLeft || m_handle == kHitLeft;
    const bool moveRight = m_handle == kHitTopRight || m_handle == kHitBottomRight || m_handle == kHitRight;
    const bool moveTop = m_handle == kHitTopLeft || m_handle == kHitTopRight || m_handle == kHitTop;
    const bool moveBottom = m_handle == kHitBottomLeft || m_handle == kHitBottomRight || m_handle == kHitBottom;
    // With left 10, right 50 and smallest width 8, a pull of 100 to the right stops at 42, not
    // 110.
    if (moveLeft) left = std::min(left + delta.x(), right - m_smallest.width());
    if (moveRight) right = std::max(right + delta.x(), left + m_smallest.width());
    if (moveTop) top = std::min(top + delta.y(), bottom - m_smallest.height());
    if (moveBottom) bottom = std::max(bottom + delta.y(), top + m_smallest.height());
    // An invalid rectangle, the default, means no limits. Clamping last still keeps the smallest
    // size, provided the starting rectangle lay within the bounds and was at least that large.
    if (m_bounds.isValid()) {
        if (moveLeft) left = std::max(left, m_bounds.x());
        if (moveRight) right = std::min(right, m_bounds.x() + m_bounds.width());
        if (moveTop) top = std::max(top, m_bounds.y());
        if (moveBottom) bottom = std::min(bottom, m_bounds.y() + m_bounds.height());
    }
    m_rect = QRect(QPoint(left, top), QSize(right - left, bottom - top));
}

// A rectangle too thin for an interior is inverted whole: width 5 at thickness 3 leaves nothing to
// subtract.
void DrawDragRect(QPainter& dc, const QRect& rect, int thickness) {
    if (rect.isEmpty()) return;
    // Each pixel once: overlapping strokes would invert twice.
    const QRegion border = QRegion(rect).subtracted(QRegion(rect.adjusted(thickness, thickness, -thickness, -thickness)));
    dc.save();
    // Difference with white turns a channel value of 200 into 55, and 55 back into 200.
    dc.setCompositionMode(QPainter::CompositionMode_Difference);
    for (const QRect& part : border) dc.fillRect(part, Qt::white);
    dc.restore();
}
