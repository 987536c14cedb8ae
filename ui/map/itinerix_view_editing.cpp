// The map view's mouse and keyboard editing: picking, selecting, moving, resizing,
// joining, the rubber band with scrolling at the edges, the double-click and the context
// menu.
#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include "framework/menu_builder.h"
#include "model/map_drawing.h"
#include "model/sheet_reach.h"
#include "res/menus.h"
#include "res/resource_ids.h"
#include "ui/map/itinerix_view.h"

namespace {

constexpr int kOutlineWidth = 2;

using Action = CMapEditing::Action;

CRect SheetRect(const QRect& box) {
    return CRect{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
}

// The pixels an inverted border of that width covers.
QRegion BorderRegion(const QRect& rect, int width) {
    return QRegion(rect).subtracted(QRegion(rect.adjusted(width, width, -width, -width)));
}

// Pieces of a one-pixel line no longer than this are covered by one box each.
constexpr int kLinePiece = 48;

// The pixels a one-pixel line between two points may cover: the boxes of its pieces, so
// that a long slanting line repaints a band along it and not the whole box around it.
QRegion LineRegion(QPoint from, QPoint to) {
    const QPoint span = to - from;
    const int pieces = std::max(1, (std::max(std::abs(span.x()), std::abs(span.y())) + kLinePiece - 1) / kLinePiece);
    QRegion region;
    for (int i = 0; i < pieces; ++i) {
        const QPointF start = QPointF(from) + QPointF(span) * i / pieces;
        const QPointF end = QPointF(from) + QPointF(span) * (i + 1) / pieces;
        region += QRectF(start, end).normalized().toAlignedRect().adjusted(-1, -1, 2, 2);
    }
    return region;
}

// A one-pixel line drawn by inverting what lies below.
void DrawInvertedLine(QPainter& dc, QPoint from, QPoint to) {
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.setCompositionMode(QPainter::CompositionMode_Difference);
    dc.setPen(QPen(Qt::white, 0));
    dc.drawLine(from, to);
    dc.restore();
}

bool IsPlace(const CMapObject* object) { return object != nullptr && object->GetKind() == kKindPlace; }

QWidget* WidgetAt(QPoint global) {
    if (QWidget* widget = QApplication::widgetAt(global)) return widget;
    // Platforms that keep no stacking of windows (offscreen) do not answer: the visible
    // top-level windows are asked in turn.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || !top->geometry().contains(global)) continue;
        QWidget* child = top->childAt(top->mapFromGlobal(global));
        return child != nullptr ? child : top;
    }
    return nullptr;
}

// The map view whose sheet area lies under a screen point, if any.
CItinerixView* MapViewAt(QPointF globalPoint) {
    const QPoint global = globalPoint.toPoint();
    for (QWidget* widget = WidgetAt(global); widget != nullptr; widget = widget->parentWidget()) {
        auto* view = dynamic_cast<CItinerixView*>(widget);
        if (view == nullptr) continue;
        return view->viewport()->rect().contains(view->viewport()->mapFromGlobal(global)) ? view : nullptr;
    }
    return nullptr;
}

}  // namespace

void CItinerixView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        OnLButtonDown(event->position().toPoint(), event->modifiers().testFlag(Qt::ControlModifier));
    } else if (event->button() == Qt::RightButton) {
        OnRButtonDown(event->position().toPoint(), event->globalPosition().toPoint());
    }
}

void CItinerixView::OnLButtonDown(QPoint point, bool ctrl) {
    if (!m_sheet) return;
    const QPoint sheetPoint = ToSheet(point);
    m_editing.Press(*m_sheet, point, sheetPoint);
    if (GetDocument()->IsEditMode() && ResizeByHandle(point)) return;

    if (!ctrl) {
        DrawSelection(nullptr);  // where the old marks lie
        m_selection.clear();
    }
    const CMapObject* current = m_editing.m_current;
    if (current == nullptr) {
        DrawSelection(nullptr);
        m_selection.clear();
        m_editing.m_tracker.BeginRubberBand(sheetPoint);
        m_editing.m_action = Action::Banding;
        return;
    }
    if (!IsSelected(current)) {
        m_selection.push_back(current);
        DrawSelection(nullptr);
    }
    if (!GetDocument()->IsEditMode()) {
        viewport()->update();
        return;
    }
    m_editing.m_action = Action::Moving;
    GetDocument()->SetLinkSource(current);
    m_editing.m_dragObject = current;
    m_editing.m_dragStart = m_editing.m_lastMouse = sheetPoint;
    m_editing.m_dragRect = MoveOutline();
    UpdateFeedback();
}

bool CItinerixView::ResizeByHandle(QPoint point) {
    for (const CMapObject* object : m_selection) {
        // The handles are found in window pixels; the edges then follow the pointer on the sheet.
        const CRectTracker::Hit hit = CRectTracker(ToWindow(object->GetRect())).HitTest(point);
        if (hit == CRectTracker::kHitNothing || hit == CRectTracker::kHitMiddle) continue;
        CRectTracker tracker(PixelBox(object->GetRect()));
        // Handles keep their size in pixels, so the smallest size on the sheet grows as the
        // zoom shrinks.
        const int smallest = (CRectTracker::kSmallestApart * 100 + GetZoom() - 1) / GetZoom();
        tracker.BeginResize(hit, ToSheet(point), QSize(smallest, smallest), PixelBox(m_reach));
        m_editing.m_tracker = tracker;
        m_editing.m_dragObject = object;
        m_editing.m_action = Action::Resizing;
        UpdateFeedback();
        return true;
    }
    return false;
}

void CItinerixView::mouseMoveEvent(QMouseEvent* event) {
    m_pointer = event->position().toPoint();
    m_pointerModifiers = event->modifiers();
    FollowPointer(m_pointer, m_pointerModifiers);
    if (m_editing.m_action == Action::Idle) {
        m_autoScroll.Stop();
    } else {
        m_autoScroll.Follow(viewport()->rect(), m_pointer);
    }
}

void CItinerixView::AutoScrollStep(QPoint step) {
    if (m_editing.m_action == Action::Idle) {
        m_autoScroll.Stop();
        return;
    }
    const QPoint before = GetScrollPosition();
    ScrollToPosition(before + step);
    if (GetScrollPosition() != before) FollowPointer(m_pointer, m_pointerModifiers);
}

void CItinerixView::FollowPointer(QPoint point, Qt::KeyboardModifiers modifiers) {
    if (m_editing.m_action == Action::Resizing || m_editing.m_action == Action::Banding) {
        TrackTo(point);
        return;
    }
    if (!m_sheet || !GetDocument()->IsEditMode()) return;
    const QPoint sheetPoint = ToSheet(point);
    if (!m_editing.IsDragging()) {
        const bool over = m_sheet->FindObjectAt(sheetPoint.x(), sheetPoint.y(), 0).object != nullptr;
        viewport()->setCursor(over ? Qt::SizeAllCursor : Qt::ArrowCursor);
        return;
    }
    viewport()->setCursor(Qt::SizeAllCursor);
    // The pointer's own Ctrl state decides when a key press or release went to another window.
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    if (ctrl && m_editing.m_action == Action::Moving) BeginJoin();
    if (!ctrl && m_editing.m_action == Action::Joining) EndJoin();

    UpdateFeedback();
    if (m_editing.m_action == Action::Joining) m_editing.m_lineShown = true;
    m_editing.m_lastMouse = sheetPoint;
    if (m_editing.m_action == Action::Moving) m_editing.m_dragRect = MoveOutline();
    UpdateFeedback();
}

void CItinerixView::TrackTo(QPoint point) {
    UpdateFeedback();
    m_editing.m_tracker.TrackTo(ToSheet(point));
    UpdateFeedback();
}

void CItinerixView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Control && m_editing.m_action == Action::Moving) {
        BeginJoin();
        return;
    }
    if (event->key() == Qt::Key_Escape && m_editing.m_action != Action::Idle) {
        CancelGesture();
        return;
    }
    if (event->matches(QKeySequence::SelectAll) && m_editing.m_action == Action::Idle) {
        SelectAll();
        return;
    }
    if (NudgeByKey(*event)) return;
    CScrollView::keyPressEvent(event);
}

void CItinerixView::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Control && !event->isAutoRepeat() && m_editing.m_action == Action::Joining) {
        EndJoin();
        return;
    }
    CScrollView::keyReleaseEvent(event);
}

void CItinerixView::BeginJoin() {
    if (!IsPlace(m_editing.m_dragObject)) return;
    UpdateFeedback();  // the outline goes
    m_editing.m_action = Action::Joining;
    m_editing.m_lineShown = true;
    UpdateFeedback();
}

void CItinerixView::EndJoin() {
    UpdateFeedback();  // the line goes
    m_editing.m_action = Action::Moving;
    m_editing.m_lineShown = false;
    m_editing.m_dragRect = MoveOutline();
    UpdateFeedback();
}

QPoint CItinerixView::MoveShift() const {
    const QPoint travel = m_editing.m_lastMouse - m_editing.m_dragStart;
    const CRect moved = Shifted(m_editing.m_dragObject->GetRect(), travel.x(), travel.y());
    const auto [dx, dy] = ShiftInside(moved, m_reach);
    return travel + QPoint(dx, dy);
}

QRect CItinerixView::MoveOutline() const {
    return LogicalToWindow(PixelBox(m_editing.m_dragObject->GetRect()).translated(MoveShift()));
}

void CItinerixView::UpdateFeedback() {
    switch (m_editing.m_action) {
    case Action::Moving:
        viewport()->update(BorderRegion(m_editing.m_dragRect, kOutlineWidth));
        break;
    case Action::Joining:
        if (m_editing.m_lineShown) {
            viewport()->update(LineRegion(LogicalToWindow(m_editing.m_dragStart), LogicalToWindow(m_editing.m_lastMouse)));
        }
        break;
    case Action::Resizing:
    case Action::Banding:
        viewport()->update(BorderRegion(LogicalToWindow(m_editing.m_tracker.Rect()), 1));
        break;
    case Action::Idle:
        break;
    }
}

void CItinerixView::OnDrawOverlay(QPainter& dc) {
    switch (m_editing.m_action) {
    case Action::Moving:
        DrawDragRect(dc, m_editing.m_dragRect, kOutlineWidth);
        break;
    case Action::Joining:
        if (m_editing.m_lineShown) {
            DrawInvertedLine(dc, LogicalToWindow(m_editing.m_dragStart), LogicalToWindow(m_editing.m_lastMouse));
        }
        break;
    case Action::Resizing:
    case Action::Banding:
        DrawDragRect(dc, LogicalToWindow(m_editing.m_tracker.Rect()), 1);
        break;
    case Action::Idle:
        break;
    }
}

void CItinerixView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (m_editing.IsDragging()) {
        const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
        // A Ctrl release that went to another window: the gesture is a move again.
        if (!ctrl && m_editing.m_action == Action::Joining) EndJoin();
        // The press's widget gets the release wherever the pointer is.
        const QPoint local = event->position().toPoint();
        CItinerixView* target = viewport()->rect().contains(local) ? this : MapViewAt(event->globalPosition());
        if (target != this) {
            // Elsewhere, only a join of this travel's places goes on: in another of its map
            // views, with Ctrl still held.
            const bool joins = m_editing.m_action == Action::Joining && target != nullptr &&
                               target->GetDocument() == GetDocument() && target->m_sheet != nullptr;
            const CMapObject* source = m_editing.m_dragObject;
            CancelGesture();
            if (joins) target->JoinFrom(source, target->viewport()->mapFromGlobal(event->globalPosition().toPoint()));
            return;
        }
    }
    OnLButtonUp(event->position().toPoint());
}

void CItinerixView::CancelGesture() {
    m_autoScroll.Stop();
    if (m_editing.m_action == Action::Idle) return;
    // The link source is this gesture's while it lasts.
    if (m_editing.IsDragging()) GetDocument()->SetLinkSource(nullptr);
    UpdateFeedback();  // where the outline, line or band lies
    m_editing.EndGesture();
}

void CItinerixView::focusOutEvent(QFocusEvent* event) {
    // A menu, a dialog or another window now has the keyboard: Ctrl and Escape would no
    // longer reach the gesture.
    CancelGesture();
    CScrollView::focusOutEvent(event);
}

void CItinerixView::FinishTracking() {
    const QRect box = m_editing.m_tracker.Rect();
    const Action action = m_editing.m_action;
    const CMapObject* resized = m_editing.m_dragObject;
    m_editing.EndGesture();
    viewport()->update();
    if (action == Action::Resizing) {
        GetDocument()->SetObjectRect(resized, SheetRect(box));
        return;
    }
    const CRect band = SheetRect(box.normalized());
    const auto overlaps = [&band](const CMapObject& object) {
        const QRect rect = PixelBox(object.GetRect());
        return rect.intersects(PixelBox(band));
    };
    for (const auto& picture : m_sheet->GetPictures()) {
        if (picture && overlaps(*picture)) m_selection.push_back(picture);
    }
    for (const auto& place : m_sheet->GetPlaces()) {
        if (place && overlaps(*place)) m_selection.push_back(place);
    }
}

void CItinerixView::OnLButtonUp(QPoint point) {
    m_autoScroll.Stop();
    if (!m_sheet) return;
    if (m_editing.m_action == Action::Resizing || m_editing.m_action == Action::Banding) {
        TrackTo(point);
        FinishTracking();
        return;
    }
    if (!m_editing.IsDragging()) return;
    CItinerixDoc* doc = GetDocument();
    const Action action = m_editing.m_action;
    const CMapObject* dragged = m_editing.m_dragObject;
    const QPoint shift = action == Action::Moving ? MoveShift() : QPoint();
    m_editing.EndGesture();
    doc->SetLinkSource(nullptr);
    viewport()->update();
    if (action == Action::Joining) {
        JoinAt(dragged, point);
    } else {
        // The object's own edges shifted, whichever way round they lie; a drag that ends
        // where it began changes nothing.
        doc->SetObjectRect(dragged, Shifted(dragged->GetRect(), shift.x(), shift.y()));
    }
}

void CItinerixView::JoinFrom(const CMapObject* source, QPoint point) {
    CItinerixDoc* doc = GetDocument();
    // The gesture is this one's now, for as long as the join takes.
    doc->SetLinkSource(source);
    JoinAt(source, point);
    doc->SetLinkSource(nullptr);
    doc->UpdateAllViews(nullptr);
}

void CItinerixView::JoinAt(const CMapObject* source, QPoint point) {
    if (!m_sheet) return;
    const QPoint sheetPoint = ToSheet(point);
    const CMapObject* object = m_sheet->FindObjectAt(sheetPoint.x(), sheetPoint.y(), 0).object;
    // Released over anything but a place, the join ends without a word.
    if (!IsPlace(object)) return;
    viewport()->setCursor(Qt::ArrowCursor);
    GetDocument()->ConnectPlaces(*m_sheetPos, source, object);
}

void CItinerixView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_sheetPos) return;
    const CMapObject* object = m_editing.DoubleClicked();
    if (object == nullptr) return;
    m_selection = {object};
    viewport()->update();
    GetDocument()->EditObject(object, *m_sheetPos);
}

void CItinerixView::OnRButtonDown(QPoint point, QPoint globalPoint) {
    CancelGesture();
    m_selection.clear();
    viewport()->update();
    if (!GetDocument()->IsEditMode()) return;
    m_editing.m_insertPoint = ToSheet(point);
    if (m_contextMenu == nullptr) {
        const std::vector<QMenu*> popups = BuildMenus(MenuResource(kIdrContextMenu), *this, this);
        m_contextMenu = popups.front();
        // The object's entries below the others, which stay where they are.
        m_objectMenu = new QMenu(this);
        m_objectMenu->addActions(popups.front()->actions());
        m_objectMenu->addSeparator();
        m_objectMenu->addActions(popups.back()->actions());
        connect(m_objectMenu, &QMenu::aboutToShow, this, [popups] {
            for (QMenu* popup : popups) UpdateMenu(*popup);
        });
    }
    // The menu's object is the one under the pointer, shown selected while the menu is open.
    const CMapObject* object =
        m_sheet ? m_sheet->FindObjectAt(m_editing.m_insertPoint.x(), m_editing.m_insertPoint.y(), 0).object : nullptr;
    if (object != nullptr) m_selection = {object};
    (object != nullptr ? m_objectMenu : m_contextMenu)->exec(globalPoint);
}
