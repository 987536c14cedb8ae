#pragma once

#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include <QUndoCommand>

#include "core/doc_hint.h"
#include "core/step_kind.h"
#include "model/undo/detachment.h"
#include "model/undo/step_traits.h"

// One step of a document's history. The document performs the change first (a dialog may
// have edited the object in place), then pushes the step, so the step's first redo does
// nothing; each later undo and redo leaves the hint the views are to be told. The step has
// no text of its own: the interface names it by its kind.
class CDocCommand : public QUndoCommand {
public:
    // Each undo and redo leaves in `told` what the views are to be told of it.
    CDocCommand(StepKind kind, CDocHint& told) : m_kind(kind), m_hint(told) {}

    StepKind GetKind() const { return m_kind; }
    void SetTraits(const CStepTraits& traits) { m_traits = traits; }
    bool IsEditModeOnly() const { return m_traits.editModeOnly; }
    // The map objects whose reach (box, line or strokes) each undo and redo may change, for
    // the indexes of their sheets; objects that leave or enter their slots are not among them.
    void SetMoved(std::vector<const CMapObject*> moved) { m_moved = std::move(moved); }
    const std::vector<const CMapObject*>& GetMoved() const { return m_moved; }

protected:
    StepKind m_kind;
    CDocHint& m_hint;
    CStepTraits m_traits;
    std::vector<const CMapObject*> m_moved;
};

// Objects that leave the document, or enter it, with everything that linked them.
class CDetachCommand : public CDocCommand {
public:
    enum Direction { kRemoves, kInserts };
    // The detachment is recorded out: a removal has happened, an insertion is about to.
    // A removal of the document's last sheet tells its windows to close.
    CDetachCommand(StepKind kind, CDocHint& told, CDetachment detachment, Direction direction,
                   bool lastSheet = false);
    void redo() override;
    void undo() override;

private:
    // Takes the objects out of the document, or puts them back.
    void Move(bool out);
    void Take();

    CDetachment m_detachment;
    Direction m_direction;
    bool m_lastSheet;
};

// A change of values, kept as the values that are not in the document: undo and redo both
// exchange them with the document's, so one function serves both ways.
class CSwapCommand : public CDocCommand {
public:
    CSwapCommand(StepKind kind, CDocHint& told, std::function<void()> exchange)
        : CDocCommand(kind, told), m_exchange(std::move(exchange)) {}
    void redo() override;
    void undo() override;
    int id() const override;
    // Only a step of the same kind merges. The earlier step keeps the values before the
    // whole run; the later one's go.
    bool mergeWith(const QUndoCommand* other) override;

private:
    std::function<void()> m_exchange;
    bool m_done = true;
};

// Exchanges each field with the value kept for it.
template <class... Ts>
std::function<void()> Exchange(std::tuple<Ts&...> fields, std::tuple<Ts...> kept) {
    return [fields, kept]() mutable {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (std::swap(std::get<I>(fields), std::get<I>(kept)), ...);
        }(std::index_sequence_for<Ts...>{});
    };
}
