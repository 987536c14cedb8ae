// Moving several objects at once, by the keyboard.
#include <unordered_set>
#include <utility>

#include "model/itinerix_doc.h"
#include "model/model_access.h"
#include "model/sheet_reach.h"

namespace {

// The field a nudge merges by: its objects' positions.
constexpr int kNudgeField = 1;

}  // namespace

std::int32_t CItinerixDoc::NudgeObjects(const std::vector<const CMapObject*>& objects, std::int32_t dx,
                                        std::int32_t dy) {
    if (dx == 0 && dy == 0) return 0;
    // Every box the step changes, with its value before: the objects', then those of the
    // ways that follow their places. Each once, so that undo gives back the first value.
    std::vector<std::pair<CMapObject*, CRect>> kept;
    std::unordered_set<const CMapObject*> changed;
    std::vector<const void*> group;
    for (const CMapObject* object : objects) {
        if (object == nullptr || !changed.insert(object).second) continue;
        kept.emplace_back(CModelAccess::Mutable(object), object->GetRect());
        group.push_back(object);
        CModelAccess::Rect(*object) = Shifted(object->GetRect(), dx, dy);
    }
    if (kept.empty()) return 0;
    for (const CMapObject* object : objects) {
        if (object == nullptr || object->GetKind() != kKindPlace) continue;
        for (CWay* way : CModelAccess::Ways(*static_cast<const CPlace*>(object))) {
            if (changed.insert(way).second) kept.emplace_back(way, way->GetRect());
            way->UpdateRect();
        }
    }
    std::vector<const CMapObject*> moved;
    moved.reserve(kept.size());
    for (const auto& [object, rect] : kept) moved.push_back(object);
    PushSwap(
        StepKind::Move,
        [kept]() mutable {
            for (auto& [object, rect] : kept) std::swap(CModelAccess::Rect(*object), rect);
        },
        {.editModeOnly = true, .mergeObject = group.front(), .mergeField = kNudgeField, .mergeGroup = group},
        std::move(moved));
    return 0;
}
