#include "framework/view.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>

#include "framework/frames.h"

namespace {

// Dirty regions of at most this many rectangles are drawn a rectangle at a time: the old
// and new places of a drag's outline, or of a line in pieces.
constexpr int kPartsDrawnApart = 128;

// A logical coordinate in window pixels at the zoom, kept inside int.
int ScaleCoordinate(double logical, int zoom) {
    return static_cast<int>(std::clamp(std::round(logical * zoom / 100.0), double{INT_MIN}, double{INT_MAX}));
}

}  // namespace

CViewBase::~CViewBase() { SetDocument(nullptr); }

void CViewBase::SetDocument(CDocumentBase* doc) {
    if (m_document) m_document->RemoveView(this);
    m_document = doc;
    if (m_document) m_document->AddView(this);
}

void CViewBase::OnInitialUpdate() { OnUpdate(nullptr, CDocHint{}); }

void CViewBase::OnUpdate(CDocView*, const CDocHint&) { GetWidget()->update(); }

CMDIChildWnd* CViewBase::GetParentFrame() {
    for (QWidget* w = GetWidget()->parentWidget(); w; w = w->parentWidget()) {
        if (auto* frame = dynamic_cast<CMDIChildWnd*>(w)) return frame;
    }
    return nullptr;
}

CView::CView(QWidget* parent) : QWidget(parent) {}

CScrollView::CScrollView(QWidget* parent) : QAbstractScrollArea(parent) {}

void CScrollView::OnUpdate(CDocView*, const CDocHint&) { viewport()->update(); }

void CScrollView::SetScrollSizes(QSize total, QSize page, QSize line) {
    SetScrollArea(QRect(QPoint(), total), page, line);
}

void CScrollView::SetScrollArea(const QRect& area, QSize page, QSize line) {
    m_origin = area.topLeft();
    m_total = area.size().expandedTo(QSize(0, 0));
    m_page = page.isEmpty() ? m_total / 10 : page;
    m_line = line.isEmpty() ? m_page / 10 : line;
    UpdateBars();
}

QPoint CScrollView::GetScrollPosition() const {
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CScrollView::ScrollToPosition(QPoint position) {
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
}

QSize CScrollView::Scaled(QSize size) const {
    if (m_zoom == 100) return size;
    return QSize(ScaleCoordinate(size.width(), m_zoom), ScaleCoordinate(size.height(), m_zoom));
}

void CScrollView::UpdateBars() {
    // When everything fits without scroll bars, take them away even while they still
    // narrow the viewport; otherwise each resize of the viewport refines the ranges.
    const QPoint first(ScaleCoordinate(m_origin.x(), m_zoom), ScaleCoordinate(m_origin.y(), m_zoom));
    const QPoint end(ScaleCoordinate(static_cast<double>(m_origin.x()) + m_total.width(), m_zoom),
                     ScaleCoordinate(static_cast<double>(m_origin.y()) + m_total.height(), m_zoom));
    // Spans in 64 bits: an area may reach from one end of int to the other.
    const auto span = [](int from, int to) {
        return static_cast<int>(std::min<std::int64_t>(std::int64_t{to} - from, INT_MAX));
    };
    const QSize total(span(first.x(), end.x()), span(first.y(), end.y()));
    const QSize page = Scaled(m_page);
    const QSize line = Scaled(m_line);
    const QSize full = maximumViewportSize();
    const bool fits = total.width() <= full.width() && total.height() <= full.height();
    const QSize area = fits ? full : viewport()->size();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // The last position shows the area's end at the window's, or the area's start.
    const auto lastOf = [](int from, int to, int room) {
        return static_cast<int>(std::max<std::int64_t>(from, std::int64_t{to} - room));
    };
    const QPoint last(lastOf(first.x(), end.x(), area.width()), lastOf(first.y(), end.y(), area.height()));
    if (m_held && m_held->x() >= first.x() && m_held->x() <= last.x() && m_held->y() >= first.y() &&
        m_held->y() <= last.y()) {
        m_held.reset();  // back within the area
    }
    const QPoint held = m_held.value_or(first);
    h->setRange(std::min(first.x(), held.x()), std::max(last.x(), held.x()));
    v->setRange(std::min(first.y(), held.y()), std::max(last.y(), held.y()));
    h->setPageStep(qMax(1, page.width()));
    v->setPageStep(qMax(1, page.height()));
    h->setSingleStep(qMax(1, line.width()));
    v->setSingleStep(qMax(1, line.height()));
}

void CScrollView::SetZoom(int percent, QPoint anchor) {
    percent = std::max(1, percent);
    if (percent == m_zoom) return;
    // The pixel's centre, where it lies on the sheet before and where it goes after.
    const QPointF centre = QPointF(anchor) + QPointF(0.5, 0.5);
    const QPointF logical = (centre + QPointF(GetScrollPosition())) * 100.0 / m_zoom;
    m_zoom = percent;
    const QPoint wanted = (logical * m_zoom / 100.0 - centre).toPoint();
    // The bars move one at a time and the old position may be clamped on the way: none of
    // that is the user scrolling.
    m_zooming = true;
    m_held = wanted;
    UpdateBars();
    ScrollToPosition(wanted);
    m_zooming = false;
    UpdateBars();
    viewport()->update();
}

void CScrollView::scrollContentsBy(int dx, int dy) {
    // What is drawn moves along; only the strip it uncovers is painted. A zoom repaints
    // everything once it has settled.
    if (!m_zooming) viewport()->scroll(dx, dy);
    if (!m_held || m_zooming) return;
    // The user scrolls: the range keeps what lies between the area and where the view is now.
    m_held = GetScrollPosition();
    UpdateBars();
}

QPoint CScrollView::WindowToLogical(QPoint window) const {
    const QPoint pixel = window + GetScrollPosition();
    if (m_zoom == 100) return pixel;
    const auto logical = [this](int v) { return static_cast<int>(std::floor((v + 0.5) * 100.0 / m_zoom)); };
    return QPoint(logical(pixel.x()), logical(pixel.y()));
}

QPoint CScrollView::LogicalToWindow(QPoint logical) const {
    return QPoint(ScaleCoordinate(logical.x(), m_zoom), ScaleCoordinate(logical.y(), m_zoom)) - GetScrollPosition();
}

QRect CScrollView::LogicalToWindow(const QRect& logical) const {
    if (m_zoom == 100) return logical.translated(-GetScrollPosition());
    const QPoint topLeft = LogicalToWindow(logical.topLeft());
    const QPoint scroll = GetScrollPosition();
    const int right = ScaleCoordinate(static_cast<double>(logical.x()) + logical.width(), m_zoom) - scroll.x();
    const int bottom = ScaleCoordinate(static_cast<double>(logical.y()) + logical.height(), m_zoom) - scroll.y();
    return QRect(topLeft, QSize(right - topLeft.x(), bottom - topLeft.y()));
}

void CScrollView::ResizeParentToFit(bool shrinkOnly) {
    QWidget* frame = GetParentFrame();
    if (!frame) return;
    // The area the view could use once its scroll bars are no longer needed.
    const QSize client = maximumViewportSize();
    QSize wanted = Scaled(m_total);
    if (shrinkOnly) wanted = wanted.boundedTo(client);
    frame->resize(frame->size() + (wanted - client));
}

void CScrollView::OnDrawOverlay(QPainter&) {}

void CScrollView::paintEvent(QPaintEvent* event) {
    QPainter dc(viewport());
    const QRegion& region = event->region();
    const auto draw = [&](const auto& clip) {
        dc.save();
        dc.setClipRegion(clip);
        dc.translate(-GetScrollPosition());
        if (m_zoom != 100) dc.scale(m_zoom / 100.0, m_zoom / 100.0);
        OnDraw(dc);
        dc.restore();
    };
    // The parts of a region of a few rectangles one by one: the outline of a large box
    // then draws what lies under its edges, not everything inside it.
    if (region.rectCount() <= kPartsDrawnApart) {
        for (const QRect& part : region) draw(QRegion(part));
    } else {
        draw(region);
    }
    dc.setClipRegion(region);
    OnDrawOverlay(dc);
}

void CScrollView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateBars();
}
