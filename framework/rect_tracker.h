#pragma once

#include <QPoint>
#include <QRect>

#include <vector>

class QPainter;

// The selection mark of one rectangle, in window pixels, and its tracking: a black dotted
// border one pixel outside the rectangle, black diagonal hatching over it (what lies
// below shows between the lines), and eight black handles, 8 pixels square, just outside
// the border at the corners and the middles of the sides. Resizing by a handle moves
// that handle's edges and never turns the rectangle inside out: an edge stops the
// smallest size (one unit unless given) before the opposite one. A rubber band follows the pointer in any direction. Tracking
// works in the units of the points it is given (a zoomed view gives sheet points).
class CRectTracker {
public:
    enum Hit {
        kHitNothing = -1,
        kHitTopLeft,
        kHitTopRight,
        kHitBottomRight,
        kHitBottomLeft,
        kHitTop,
        kHitRight,
        kHitBottom,
        kHitLeft,
        kHitMiddle,
    };
    static constexpr int kHandleSize = 8;
    // The smallest side, in pixels, at which the handles along it stand apart, a pixel
    // between each two.
    static constexpr int kSmallestApart = kHandleSize;

    explicit CRectTracker(const QRect& rect = {}) : m_rect(rect) {}
    // The rectangle with these edges (right and bottom outside it), whichever way round.
    static QRect FromEdges(int left, int top, int right, int bottom);

    const QRect& Rect() const { return m_rect; }
    void SetRect(const QRect& rect) { m_rect = rect; }

    void Draw(QPainter& dc) const;
    // The marks of several rectangles, drawn as Draw draws each, the dots and the hatching
    // laid from `origin`: marks that scroll with what they mark stay the same.
    static void DrawMarks(QPainter& dc, const std::vector<QRect>& rects, QPoint origin = {});
    QRect HandleRect(Hit handle) const;
    // A handle (corners before sides), else kHitMiddle inside the rectangle, else kHitNothing.
    Hit HitTest(QPoint point) const;

    // Resizing from a handle: starts at the pointer's position, follows it to each new one.
    // The moved edges keep the rectangle at least `smallest` and stay within `bounds` when
    // it is valid.
    void BeginResize(Hit handle, QPoint start, QSize smallest = QSize(1, 1), const QRect& bounds = QRect());
    // A rubber band from a point.
    void BeginRubberBand(QPoint start);
    void TrackTo(QPoint point);
    // Ends tracking; Rect() holds the result.
    void EndTrack() { m_mode = Mode::Idle; }
    bool IsTracking() const { return m_mode != Mode::Idle; }

private:
    enum class Mode { Idle, Resize, RubberBand };

    QRect m_rect;
    Mode m_mode = Mode::Idle;
    Hit m_handle = kHitNothing;
    QRect m_startRect;
    QPoint m_start;
    QSize m_smallest{1, 1};
    QRect m_bounds;
};

// The border of rect, thickness pixels wide inside it, drawn by inverting what lies below:
// drawing it twice leaves the pixels as they were.
void DrawDragRect(QPainter& dc, const QRect& rect, int thickness);
