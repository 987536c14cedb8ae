/*
 * Carries out undo and redo for steps that move objects through a CDetachment and for steps that
 * exchange values. Each call resets the shared m_hint, and a removal then fills it from the
 * record.
 */
#include "model/undo/doc_command.h"

CDetachCommand::CDetachCommand(StepKind kind, CDocHint& told, CDetachment detachment, Direction direction,
                               bool lastSheet)
    : CDocCommand(kind, told), m_detachment(std::move(detachment)), m_direction(direction), m_lastSheet(lastSheet) {
    // Makes the pending cuts in the places' lists, so the record is complete before its first undo
    // or redo.
    m_detachment.Seal();
    SetMoved(m_detachment.RestrokedWays());
}

void CDetachCommand::redo() { Move(m_direction == kRemoves); }

void CDetachCommand::undo() { Move(m_direction == kInserts); }

void CDetachCommand::Move(bool out) {
    if (out) {
        Take();
    } else {
        m_detachment.PutBack();
        m_hint = CDocHint{};
    }
}

void CDetachCommand::Take() {
    // Does nothing on a removal's first redo, since the record is already out; the hint is still
    // written.
    m_detachment.TakeAgain();
    m_hint = CDocHint{};
    m_detachment.Describe(m_hint);
    if (m_hint.deletedSheet != nullptr) {
        // The sheet is tested first because its objects are in destroyedObjects too.
        m_hint.code = m_lastSheet && m_direction == kRemoves ? CDocHint::kCloseDocument : CDocHint::kSheetDeleted;
    } else if (m_hint.deletedRoute != nullptr) {
        m_hint.code = CDocHint::kRouteDeleted;
    } else if (!m_hint.destroyedObjects.empty()) {
        m_hint.code = CDocHint::kObjectsDestroyed;
    }
}

void CSwapCommand::redo() {
    // m_done starts true, so the redo made by QUndoStack::push exchanges nothing.
    if (!m_done) m_exchange();
    m_done = true;
    m_hint = CDocHint{};
}

void CSwapCommand::undo() {
    if (m_done) m_exchange();
    m_done = false;
    m_hint = CDocHint{};
}

// With -1, QUndoStack does not attempt a merge.
int CSwapCommand::id() const { return m_traits.mergeObject != nullptr ? 1 : -1; }

bool CSwapCommand::mergeWith(const QUndoCommand* other) {
    const auto* later = dynamic_cast<const CSwapCommand*>(other);
    const bool merges = later != nullptr && m_done && later->m_kind == m_kind &&
                        later->m_traits.mergeObject == m_traits.mergeObject &&
                        later->m_traits.mergeField == m_traits.mergeField &&
                        later->m_traits.mergeGroup == m_traits.mergeGroup;
    // Undoing the run takes back what every step of it moved (a section's way changed twice).
    if (merges) m_moved.insert(m_moved.end(), later->m_moved.begin(), later->m_moved.end());
    return merges;
}
