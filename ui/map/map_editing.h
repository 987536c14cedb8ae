#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <QPoint>
#include <QRect>

#include "framework/rect_tracker.h"

class CMapObject;
class CMapSheet;

// The editing state of one map view: the gesture in progress and what the last left
// press took. Points are in sheet units unless named window points.
class CMapEditing {
public:
    // What a held left button does; one at a time.
    enum class Action {
        Idle,
        Moving,    // an object is dragged, its outline follows the pointer
        Joining,   // Ctrl is held while a place is dragged: a line to the pointer
        Resizing,  // a selected object's handle is dragged
        Banding,   // a rubber band is drawn from empty space
    };

    // Resolves a left press at windowPoint (sheetPoint on the sheet) into m_current. At a
    // new point the objects under it are collected afresh and the first one found is taken;
    // at exactly the same window point the presses cycle through them, sorted by stacking
    // value and then kind.
    void Press(const CMapSheet& sheet, QPoint windowPoint, QPoint sheetPoint);
    // The object a double-click opens, or null: the one the last press took.
    const CMapObject* DoubleClicked();
    // After objects were destroyed or the sheet changed: no hit list, nothing current, and
    // no last click point, so that the next press anywhere looks afresh.
    void ForgetHits();
    // Ends the gesture without changing anything; nothing is dragged any more.
    void EndGesture();

    bool IsDragging() const { return m_action == Action::Moving || m_action == Action::Joining; }

    Action m_action = Action::Idle;
    QPoint m_insertPoint;  // where the context menu was opened
    std::optional<QPoint> m_lastClick;  // window point of the last press at a new point
    QRect m_dragRect;      // window pixels of the move outline, kept on the dragged object
    QPoint m_lastMouse;
    QPoint m_dragStart;
    const CMapObject* m_dragObject = nullptr;  // moved, joined from or resized
    bool m_lineShown = false;
    std::vector<const CMapObject*> m_hitList;
    const CMapObject* m_current = nullptr;
    bool m_freshHit = false;
    std::optional<std::size_t> m_hitCycle;
    CRectTracker m_tracker;  // the band or the resized rectangle, sheet units
};
