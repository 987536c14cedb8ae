#include "framework/view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "framework/frames.h"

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
    m_total = total.expandedTo(QSize(0, 0));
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

void CScrollView::UpdateBars() {
    // When everything fits without scroll bars, take them away even while they still
    // narrow the viewport; otherwise each resize of the viewport refines the ranges.
    const QSize full = maximumViewportSize();
    const bool fits = m_total.width() <= full.width() && m_total.height() <= full.height();
    const QSize area = fits ? full : viewport()->size();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, qMax(0, m_total.width() - area.width()));
    v->setRange(0, qMax(0, m_total.height() - area.height()));
    h->setPageStep(qMax(1, m_page.width()));
    v->setPageStep(qMax(1, m_page.height()));
    h->setSingleStep(qMax(1, m_line.width()));
    v->setSingleStep(qMax(1, m_line.height()));
}

void CScrollView::ResizeParentToFit(bool shrinkOnly) {
    QWidget* frame = GetParentFrame();
    if (!frame) return;
    // The area the view could use once its scroll bars are no longer needed.
    const QSize client = maximumViewportSize();
    QSize wanted = m_total;
    if (shrinkOnly) wanted = wanted.boundedTo(client);
    frame->resize(frame->size() + (wanted - client));
}

void CScrollView::OnDrawOverlay(QPainter&) {}

void CScrollView::paintEvent(QPaintEvent* event) {
    QPainter dc(viewport());
    dc.setClipRegion(event->region());
    dc.save();
    dc.translate(-GetScrollPosition());
    OnDraw(dc);
    dc.restore();
    OnDrawOverlay(dc);
}

void CScrollView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateBars();
}
