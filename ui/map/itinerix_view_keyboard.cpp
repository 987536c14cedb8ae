// The map view's keys: the arrows move the selection, Ctrl+A selects the whole sheet.
#include <algorithm>

#include <QKeyEvent>

#include "model/sheet_reach.h"
#include "ui/map/itinerix_view.h"

namespace {

constexpr int kNudge = 1;
constexpr int kShiftNudge = 10;

// The box around all the objects' boxes.
CRect Around(const std::vector<const CMapObject*>& objects) {
    CRect box = objects.front()->GetRect();
    for (const CMapObject* object : objects) {
        const CRect& r = object->GetRect();
        box = {std::min(box.left, std::min(r.left, r.right)), std::min(box.top, std::min(r.top, r.bottom)),
               std::max(box.right, std::max(r.left, r.right)), std::max(box.bottom, std::max(r.top, r.bottom))};
    }
    return box;
}

}  // namespace

bool CItinerixView::NudgeByKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) return false;
    const int step = modifiers == Qt::ShiftModifier ? kShiftNudge : kNudge;
    QPoint shift;
    switch (event.key()) {
    case Qt::Key_Left: shift = {-step, 0}; break;
    case Qt::Key_Right: shift = {step, 0}; break;
    case Qt::Key_Up: shift = {0, -step}; break;
    case Qt::Key_Down: shift = {0, step}; break;
    default: return false;
    }
    // Without a selection to move the arrows scroll, as in view mode.
    if (!m_sheet || m_selection.empty() || !GetDocument()->IsEditMode() || m_editing.m_action != CMapEditing::Action::Idle) {
        return false;
    }
    // As a drag, the selection goes no farther than the user can scroll to.
    const auto [dx, dy] = ShiftInside(Shifted(Around(m_selection), shift.x(), shift.y()), m_reach);
    const std::vector<const CMapObject*> moved = m_selection;
    GetDocument()->NudgeObjects(moved, shift.x() + dx, shift.y() + dy);
    return true;
}

void CItinerixView::SelectAll() {
    if (!m_sheet) return;
    m_selection.clear();
    for (const auto& picture : m_sheet->GetPictures()) {
        if (picture) m_selection.push_back(picture);
    }
    for (const auto& place : m_sheet->GetPlaces()) {
        if (place) m_selection.push_back(place);
    }
    viewport()->update();
}
