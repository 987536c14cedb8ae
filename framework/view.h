#pragma once

#include <optional>

#include <QAbstractScrollArea>
#include <QSize>
#include <QWidget>

#include "framework/cmd_target.h"
#include "core/doc_hint.h"
#include "core/document_base.h"

class CMDIChildWnd;
class QPainter;

// What every view shares, whatever its widget: its document, its place among the
// document's views, and its commands (a view is the first target of a command).
// Views leave their document when destroyed; the document must outlive them.
class CViewBase : public CDocView, public CCmdTarget {
public:
    ~CViewBase() override;

    CDocumentBase* GetDocument() const { return m_document; }
    // Leaves the views of the old document, if any, and joins those of doc, if any.
    void SetDocument(CDocumentBase* doc);

    // Runs once, when the child frame makes its initial update; the default sends the
    // first OnUpdate (no sender, hint 0).
    virtual void OnInitialUpdate();
    // The default repaints the whole view.
    void OnUpdate(CDocView* sender, const CDocHint& hint) override;

    virtual QWidget* GetWidget() = 0;
    // The child frame the view lies in, or null.
    CMDIChildWnd* GetParentFrame();

private:
    CDocumentBase* m_document = nullptr;
};

// A view that is a plain widget.
class CView : public QWidget, public CViewBase {
public:
    explicit CView(QWidget* parent = nullptr);
    QWidget* GetWidget() override { return this; }
};

// A view over a scrollable area, zoom percent window pixels per hundred logical units
// (one per pixel unless zoomed). Paint events draw through OnDraw with the painter
// scaled by the zoom, moved by the scroll position and clipped to the dirty area, then
// through OnDrawOverlay in window coordinates.
class CScrollView : public QAbstractScrollArea, public CViewBase {
public:
    explicit CScrollView(QWidget* parent = nullptr);
    QWidget* GetWidget() override { return this; }
    void OnUpdate(CDocView* sender, const CDocHint& hint) override;

    // Sizes in logical units, scrolled over from the logical origin. An empty page or line
    // step takes the default: a tenth of the total size, and a tenth of the page step.
    void SetScrollSizes(QSize total, QSize page = {}, QSize line = {});
    // The same over a logical area from its top-left corner, which may lie left of or
    // above the origin: the scroll position is then negative at the area's start.
    void SetScrollArea(const QRect& area, QSize page = {}, QSize line = {});
    QSize GetTotalSize() const { return m_total; }
    QRect GetScrollArea() const { return QRect(m_origin, m_total); }
    // Window pixels.
    QPoint GetScrollPosition() const;
    void ScrollToPosition(QPoint position);
    // Sizes the parent frame so that the view's area fits the total size; with shrinkOnly
    // a frame is never made larger.
    void ResizeParentToFit(bool shrinkOnly = true);

    int GetZoom() const { return m_zoom; }
    // The logical point under the window point anchor stays under it. Where that shows
    // the window beyond the area, the scroll range grows to hold it, and shrinks back as
    // the user scrolls towards the area.
    void SetZoom(int percent, QPoint anchor);
    // The logical point whose area holds the window pixel's centre.
    QPoint WindowToLogical(QPoint window) const;
    QPoint LogicalToWindow(QPoint logical) const;
    // The window pixels a logical rectangle covers, its edges rounded to the nearest pixel.
    QRect LogicalToWindow(const QRect& logical) const;

protected:
    // Logical coordinates; serves the screen and the printer. dc.clipBoundingRect() is
    // the area that needs painting (empty when everything does, as when printing).
    virtual void OnDraw(QPainter& dc) = 0;
    // Window coordinates, on top of OnDraw: drag feedback and the like.
    virtual void OnDrawOverlay(QPainter& dc);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateBars();
    // A logical size in window pixels.
    QSize Scaled(QSize size) const;

    int m_zoom = 100;
    // A scroll position beyond the area that the range still holds (left by a zoom).
    std::optional<QPoint> m_held;
    bool m_zooming = false;
    QPoint m_origin;
    QSize m_total;
    QSize m_page;
    QSize m_line;
};
