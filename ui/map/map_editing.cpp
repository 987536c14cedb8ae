/*
 * Turns left presses into a current object and lets repeated presses on one window pixel walk
 * through everything stacked there. Press fills the hit list and sets m_hitCycle, the index that
 * the next press at that point takes, and DoubleClicked works from both. The list holds bare
 * pointers, so ForgetHits must run once any of those objects is destroyed.
 */
#include "ui/map/map_editing.h"

#include "model/map_sheet.h"

void CMapEditing::Press(const CMapSheet& sheet, QPoint windowPoint, QPoint sheetPoint) {
    if (windowPoint == m_lastClick) {
        if (m_hitList.empty()) {
            m_current = nullptr;
            return;
        }
        m_freshHit = false;
        const std::size_t at = m_hitCycle.value_or(0);
        m_current = m_hitList[at];
        m_hitCycle = at + 1 < m_hitList.size() ? at + 1 : 0;
        return;
    }
    m_freshHit = true;
    m_lastClick = windowPoint;
    m_hitList.clear();
    for (std::int32_t n = 0;; ++n) {
        const CMapSheet::Hit hit = sheet.FindObjectAt(sheetPoint.x(), sheetPoint.y(), n);
        if (hit.object == nullptr) break;
        // Before the first entry that lies lower, or as low and of a kind not before its own.
        auto before = m_hitList.begin();
        // Keeps z-order values ascending, then kinds ascending; of two hits equal in both, the
        // later find goes first.
        while (before != m_hitList.end() &&
               !((*before)->GetZOrder() > hit.object->GetZOrder() ||
                 ((*before)->GetZOrder() == hit.object->GetZOrder() && (*before)->GetKind() >= hit.object->GetKind()))) {
            ++before;
        }
        if (n == 0) m_current = hit.object;
        m_hitList.insert(before, hit.object);
    }
    if (m_hitList.empty()) m_current = nullptr;
    m_hitCycle = m_hitList.empty() ? std::nullopt : std::optional<std::size_t>(0);
}

const CMapObject* CMapEditing::DoubleClicked() {
    // After a repeated press m_hitCycle is already one past the object taken, so it steps back.
    // With three hits, taking index 2 wrapped it to 0, which becomes null here and then 2 again.
    if (!m_freshHit && m_hitCycle) {
        m_hitCycle = *m_hitCycle == 0 ? std::nullopt : std::optional<std::size_t>(*m_hitCycle - 1);
    }
    if (!m_hitCycle && !m_hitList.empty()) m_hitCycle = m_hitList.size() - 1;
    return m_hitCycle ? m_hitList[*m_hitCycle] : nullptr;
}

void CMapEditing::ForgetHits() {
    m_hitList.clear();
    m_hitCycle.reset();
    m_current = nullptr;
    m_freshHit = true;
    m_lastClick.reset();
}

// Callers read the action, dragged object and tracker rectangle before this. The hit list stays,
// so clicking the same point goes on cycling.
void CMapEditing::EndGesture() {
    m_action = Action::Idle;
    m_lineShown = false;
    m_dragObject = nullptr;
    m_tracker.EndTrack();
}
