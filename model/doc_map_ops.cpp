/*
 * Carries out the edits on a sheet's objects and records them as undo steps. Removals gather the
 * objects, and the ways hanging on them, in a CDetachment that a CDetachCommand then owns.
 * Insertions append to the sheet's lists first, then take the same objects off the tails again and
 * hand them to the same command with the opposite flag. Property edits and moves change the object
 * at once and push a closure that swaps old and new values. The number counters, the sheet list
 * and the dialogs behind m_prompts are shared by all of these paths.
 */
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/doc_hint.h"
#include "model/doc_numbers.h"
#include "model/doc_prompts.h"
#include "model/itinerix_doc.h"
#include "model/model_access.h"
#include "model/object_bundle.h"
#include "model/sheet_reach.h"
#include "model/undo/doc_command.h"
#include "model/undo/object_properties.h"
#include "model/way_slots.h"

namespace {

// The slot of each of the objects in the sheet's list, or kNoSlot, in their order: one walk
// of the list against the objects sorted, so that no map of the whole list is built.
constexpr std::size_t kNoSlot = std::numeric_limits<std::size_t>::max();

// The result runs parallel to objects: for objects {B, null, A} and a list {A, null, B} it is {2,
// kNoSlot, 0}.
template <typename List>
std::vector<std::size_t> SlotsIn(const List& list, const std::vector<const CMapObject*>& objects) {
    std::vector<std::pair<const CMapObject*, std::size_t>> wanted;  // object, its position
    wanted.reserve(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]) wanted.emplace_back(objects[i], i);
    }
    std::sort(wanted.begin(), wanted.end());
    std::vector<std::size_t> found(objects.size(), kNoSlot);
    if (wanted.empty()) return found;
    for (std::size_t slot = 0; slot < list.size(); ++slot) {
        const CMapObject* object = list[slot];
        if (!object) continue;
        // Position 0 sorts before any other, so the search lands on the object's first entry, and
        // the loop then serves each repeat of it in objects.
        auto it = std::lower_bound(wanted.begin(), wanted.end(), std::pair{object, std::size_t{0}});
        for (; it != wanted.end() && it->first == object; ++it) found[it->second] = slot;
    }
    return found;
}

// No way may stay after one of its places, wherever it is stored; one stored nowhere is at
// least no longer linked.
void TakeWaysOf(CDetachment& taken, const CPlace& place, CWaySlots& stores) {
    for (CWay* way : CModelAccess::Ways(place)) {
        // A way between two places that both go is met twice; the second time it is already held.
        if (taken.Holds(way)) continue;
        if (const std::optional<CWaySlot> slot = stores.Find(way)) {
            taken.TakeWay(*slot->sheet, slot->index, false);
        } else {
            // This also serves the ways of a sheet being deleted, which TakeSheet leaves out of
            // the stores: they are taken without a slot.
            taken.TakeWay(*way);
        }
    }
}

// Sheets arrive through the default case, since EditCopy serves them too.
StepKind PropertiesStep(std::int32_t kind) {
    switch (kind) {
        case kKindPlace:
            return StepKind::PlaceProperties;
        case kKindWay:
            return StepKind::WayProperties;
        case kKindPicture:
            return StepKind::PictureProperties;
        default:
            return StepKind::SheetProperties;
    }
}

}  // namespace

// The counts name the tails of the sheet's lists: the caller must have appended exactly that many
// objects, with nothing added behind them. They are out of the lists when the command is pushed;
// putting them in is the command's part.
void CItinerixDoc::PushInsertion(StepKind kind, SheetEntry entry, std::size_t places, std::size_t ways,
                                 std::size_t pictures) {
    const CMapSheet& sheet = **entry;
    CDetachment taken;
    // Last appended first, so that each is at its vector's end as it goes.
    for (std::size_t i = 0; i < ways; ++i) taken.TakeWay(sheet, sheet.GetWays().size() - 1, true);
    // The size is read anew each round, as each take shortens the list: with 5 pictures of which 2
    // are new, indexes 4 and 3 go.
    for (std::size_t i = 0; i < pictures; ++i) taken.TakePicture(sheet, sheet.GetPictures().size() - 1, true);
    for (std::size_t i = 0; i < places; ++i) taken.TakePlace(sheet, sheet.GetPlaces().size() - 1, true);
    // Insertions, pastes and joins are edit mode's.
    Push(std::make_unique<CDetachCommand>(kind, m_told, std::move(taken), CDetachCommand::kInserts),
         {.editModeOnly = true});
}

// Both ends of each way in the bundle must be set, as they are followed without a check. Moving
// the owning pointers leaves the objects where they are, so links between the bundle's places and
// ways stay valid.
void CItinerixDoc::InsertBundle(SheetEntry entry, CObjectBundle bundle, StepKind kind) {
    const CMapSheet& sheet = **entry;
    const std::size_t places = bundle.places.size();
    const std::size_t ways = bundle.ways.size();
    const std::size_t pictures = bundle.pictures.size();
    for (auto& place : bundle.places) CModelAccess::Places(sheet).push_back(std::move(place));
    for (auto& picture : bundle.pictures) CModelAccess::Pictures(sheet).push_back(std::move(picture));
    for (auto& way : bundle.ways) {
        // Both places get the plain pointer before the way is moved into the sheet's list; after
        // the move way.get() would be null.
        CModelAccess::Ways(*way->GetBegin()).push_back(way.get());
        CModelAccess::Ways(*way->GetEnd()).push_back(way.get());
        CModelAccess::Ways(sheet).push_back(std::move(way));
    }
    PushInsertion(kind, entry, places, ways, pictures);
}

// Works from the links inwards: first the ways at the sheet's places, wherever they are stored,
// then the sheet's remaining ways, and the sheet itself last, while its lists can still be walked.
void CItinerixDoc::TakeSheet(CDetachment& taken, SheetEntry entry) {
    const CMapSheet& sheet = **entry;
    // Ways of other sheets leave their slots; the sheet keeps its own, cut from any place.
    CWaySlots elsewhere(m_sheets, &sheet);
    for (const CPlace* place : sheet.GetPlaces()) {
        if (place) TakeWaysOf(taken, *place, elsewhere);
    }
    // What is left here are ways stored on this sheet that none of its places lists, such as one
    // running between places of other sheets.
    for (const CWay* way : sheet.GetWays()) {
        if (way && !taken.Holds(way)) taken.TakeWay(CModelAccess::Mutable(*way));
    }
    taken.TakeSheet(m_sheets, entry);
}


// The number is used up even when the dialog is cancelled; the caller then gets the end position
// instead of a sheet.
CItinerixDoc::SheetEntry CItinerixDoc::NewSheet() {
    auto sheet = std::make_unique<CMapSheet>(this, m_travelDateSeen, TakeNumber(m_nextSheetId));
    if (!m_prompts->EditSheet(*this, *sheet)) return GetSheets().end();
    return AppendSheet(std::move(sheet));
}

// The dialog works on a copy, so cancelling leaves the object untouched and gives false. A
// confirmed dialog that changed nothing gives true but pushes no step.
bool CItinerixDoc::EditCopy(CMapObject& object, const std::function<bool(CMapObject& copy)>& show) {
    std::shared_ptr<CMapObject> kept = CopyProperties(object);
    if (!show(*kept)) return false;
    if (!SameProperties(object, *kept)) {
        SwapProperties(object, *kept);
        CMapObject* edited = &object;
        // A place's ways run from its box.
        std::vector<const CMapObject*> moved{edited};
        if (object.GetKind() == kKindPlace) {
            for (const CWay* way : static_cast<const CPlace&>(object).GetWays()) moved.push_back(way);
        }
        // The object already has its new properties here and the copy holds the old ones. Each
        // call of the closure exchanges the two, so one closure serves both directions; sharing
        // ownership keeps the copy alive with it.
        PushSwap(PropertiesStep(object.GetKind()), [edited, kept] { SwapProperties(*edited, *kept); }, {},
                 std::move(moved));
    }
    return true;
}

bool CItinerixDoc::EditSheet(SheetEntry entry) {
    // The cast in the closure relies on CopyProperties giving a copy of the object's own kind.
    return EditCopy(CModelAccess::Mutable(**entry),
                    [this](CMapObject& copy) { return m_prompts->EditSheet(*this, static_cast<CMapSheet&>(copy)); });
}

std::int32_t CItinerixDoc::DeleteSheet(SheetEntry entry) {
    CDetachment taken;
    TakeSheet(taken, entry);
    // Whether the list is empty is asked after the sheet was taken, so it tells the command that
    // the last sheet went.
    Push(std::make_unique<CDetachCommand>(StepKind::DeleteSheet, m_told, std::move(taken), CDetachCommand::kRemoves,
                                          m_sheets.empty()));
    return 0;
}

// The dialog edits the new place directly, as it is passed both as the original and as the copy.
// Until InsertBundle it belongs to no list, so cancelling simply destroys it.
std::int32_t CItinerixDoc::InsertPlace(SheetEntry entry, std::int32_t x, std::int32_t y) {
    const CMapSheet& sheet = **entry;
    // The number is used up even when the dialog is cancelled.
    auto place = std::make_unique<CPlace>(TakeNumber(m_nextPlaceId));
    CModelAccess::DateSeen(*place) = sheet.GetDateSeen();
    // A click at 100, 40 gives the box 100, 40, 160, 70.
    CModelAccess::Rect(*place) = CRect{x, y, WrapAdd(x, 60), WrapAdd(y, 30)};
    CModelAccess::ZOrder(*place) = 0;
    if (m_prompts->EditPlace(*this, sheet, *place, *place, x, y, m_imageFilterIndex)) {
        CObjectBundle bundle;
        bundle.places.push_back(std::move(place));
        InsertBundle(entry, std::move(bundle), StepKind::InsertPlace);
    }
    return 0;
}

// A picture that is fitted into the visible part can take two undo steps: the insertion at natural
// size, then the resize. Without a fit, it is only shifted towards the sheet's area and one step
// is pushed.
std::int32_t CItinerixDoc::InsertPicture(SheetEntry entry, std::int32_t x, std::int32_t y,
                                         std::optional<CRect> visible) {
    // The number is taken only when the dialog is confirmed.
    auto picture = std::make_unique<CPicture>(m_nextPictureId);
    CModelAccess::Rect(*picture) = CRect{x, y, WrapAdd(x, 60), WrapAdd(y, 30)};
    if (m_prompts->EditPicture(*this, *picture, m_imageFilterIndex)) {
        // Without an image the box of 60 by 30 stays.
        if (picture->GetImage().HasImage()) {
            CModelAccess::Rect(*picture).right = WrapAdd(picture->GetRect().left, picture->GetImage().GetWidth());
            CModelAccess::Rect(*picture).bottom = WrapAdd(picture->GetRect().top, picture->GetImage().GetHeight());
        }
        const std::optional<CRect> fitted = visible ? FittedInto(picture->GetRect(), *visible) : std::nullopt;
        CRect& rect = CModelAccess::Rect(*picture);
        if (fitted) {
            // The natural size from the fitted corner: undoing the fit is a resize only.
            rect = Shifted(rect, WrapAdd(fitted->left, -rect.left), WrapAdd(fitted->top, -rect.top));
        } else {
            const auto [dx, dy] = ShiftInside(rect, SheetArea(**entry));
            rect = Shifted(rect, dx, dy);
        }
        // The picture was built with the counter's value without advancing it; without this the
        // next picture would get the same number.
        TakeNumber(m_nextPictureId);
        // Kept because the owning pointer is about to be moved away, while the fit below still
        // needs the picture.
        CPicture* inserted = picture.get();
        CObjectBundle bundle;
        bundle.pictures.push_back(std::move(picture));
        InsertBundle(entry, std::move(bundle), StepKind::InsertPicture);
        // Must follow the insertion, so that undoing goes back through the resize first. A fitted
        // box equal to the natural one pushes nothing.
        if (fitted) SetObjectRect(inserted, *fitted);
    }
    return 0;
}

// Gives -1 when no way is made: silently for one object given twice, with a message for the other
// refusals.
std::int32_t CItinerixDoc::ConnectPlaces(SheetEntry entry, const CMapObject* first, const CMapObject* second) {
    if (first == second) return -1;
    const auto isPlace = [](const CMapObject* object) { return object != nullptr && object->GetKind() == kKindPlace; };
    if (!isPlace(first) || !isPlace(second)) {
        m_prompts->MessageBox({MsgCode::JoinNotPlaces, {}}, MsgButtons::Ok, MsgIcon::Warning);
        return -1;
    }
    // A file names a way's ends by place number, and LinkAfterLoad finds them by it, so two places
    // sharing a number could not be told apart on the next open.
    if (first->GetId() == second->GetId()) {
        m_prompts->MessageBox({MsgCode::JoinSameNumber, {}}, MsgButtons::Ok, MsgIcon::Warning);
        return -1;
    }
    auto* begin = static_cast<CPlace*>(CModelAccess::Mutable(first));
    auto* end = static_cast<CPlace*>(CModelAccess::Mutable(second));
    const CMapSheet& sheet = **entry;

    auto owned = std::make_unique<CWay>(TakeNumber(m_nextWayId), begin, end);
    CWay* way = owned.get();
    CModelAccess::DateSeen(*way) = sheet.GetDateSeen();
    CModelAccess::Name(*way) = begin->GetName() + "-" + end->GetName();
    // The way is stored and linked before the dialog opens, and PushInsertion later takes the last
    // way of the sheet, so no other way may be appended in between.
    CModelAccess::Ways(sheet).push_back(std::move(owned));
    CModelAccess::Ways(*begin).push_back(way);
    CModelAccess::Ways(*end).push_back(way);

    // The way stays whatever the dialog answers; its properties are part of the insertion.
    const std::unique_ptr<CMapObject> edited = CopyProperties(*way);
    if (m_prompts->EditWay(*this, *way, static_cast<CWay&>(*edited))) SwapProperties(*way, *edited);
    // Comes after the swap, so that the box is worked out with the final properties in place.
    way->UpdateRect();
    PushInsertion(StepKind::JoinPlaces, entry, 0, 1, 0);
    return 0;
}

// Objects that are not among this sheet's places or pictures are passed over, and no step is
// pushed when nothing was taken.
std::int32_t CItinerixDoc::DeleteObjects(SheetEntry entry, const std::vector<const CMapObject*>& objects,
                                        StepKind kind) {
    const CMapSheet& sheet = **entry;
    const std::vector<std::size_t> placeSlots = SlotsIn(sheet.GetPlaces(), objects);
    const std::vector<std::size_t> pictureSlots = SlotsIn(sheet.GetPictures(), objects);
    // Covers all sheets, because a way of a deleted place may be stored on another one.
    CWaySlots waySlots(m_sheets);
    CDetachment taken;

    for (std::size_t i = 0; i < objects.size(); ++i) {
        // A selected way may have gone with its place earlier in this pass.
        if (objects[i] == nullptr || taken.Holds(objects[i])) continue;
        if (placeSlots[i] != kNoSlot) {
            // Ways leave before their place, while its list of them can still be read. The slots
            // were worked out before the loop, so a take must not shift the ones behind it; hence
            // false here and true only for tails.
            TakeWaysOf(taken, *sheet.GetPlaces()[placeSlots[i]], waySlots);
            taken.TakePlace(sheet, placeSlots[i], false);
        } else if (pictureSlots[i] != kNoSlot) {
            taken.TakePicture(sheet, pictureSlots[i], false);
        }
        // Ways go only with one of their places, or from the place dialog.
    }
    if (taken.IsEmpty()) return 0;
    Push(std::make_unique<CDetachCommand>(kind, m_told, std::move(taken), CDetachCommand::kRemoves));
    return 0;
}

// Gives -1 when no sheet stores the way. Its two places stay.
std::int32_t CItinerixDoc::DeleteWay(const CWay* way) {
    CWaySlots waySlots(m_sheets);
    const std::optional<CWaySlot> slot = waySlots.Find(way);
    if (!slot) return -1;
    CDetachment taken;
    taken.TakeWay(*slot->sheet, slot->index, false);
    Push(std::make_unique<CDetachCommand>(StepKind::DeleteWay, m_told, std::move(taken), CDetachCommand::kRemoves));
    return 0;
}

// Gives 0 in every case, so a cancelled dialog is not told apart from a confirmed one. Sheets are
// not edited here but through EditSheet.
std::int32_t CItinerixDoc::EditObject(const CMapObject* handed, SheetEntry entry) {
    if (handed == nullptr) return 0;
    CMapObject* object = CModelAccess::Mutable(handed);
    switch (object->GetKind()) {
        case kKindPlace: {
            const auto& place = static_cast<const CPlace&>(*object);
            // The dialog gets the real place beside the copy it edits; only the copy may change,
            // since EditCopy finds the edit by comparing the two.
            EditCopy(*object, [&](CMapObject& copy) {
                return m_prompts->EditPlace(*this, **entry, place, static_cast<CPlace&>(copy), 0, 0,
                                            m_imageFilterIndex);
            });
            break;
        }
        case kKindPicture:
            EditCopy(*object, [&](CMapObject& copy) {
                return m_prompts->EditPicture(*this, static_cast<CPicture&>(copy), m_imageFilterIndex);
            });
            break;
        case kKindWay: {
            const auto& way = static_cast<const CWay&>(*object);
            EditCopy(*object,
                     [&](CMapObject& copy) { return m_prompts->EditWay(*this, way, static_cast<CWay&>(copy)); });
            break;
        }
        default:
            break;
    }
    return 0;
}

std::int32_t CItinerixDoc::SetObjectRect(const CMapObject* object, const CRect& rect) {
    if (object == nullptr || object->GetRect() == rect) return 0;
    // Decided before the old box is overwritten. From 10, 10, 70, 40 to 30, 20, 90, 50 both boxes
    // are 60 by 30, so the step is a move; to 10, 10, 80, 40 the width differs and it is a resize.
    const bool moved = object->GetRect().Width() == rect.Width() && object->GetRect().Height() == rect.Height();
    // The ways' label boxes are kept as they were, not worked out again, since a file may
    // give them anywhere.
    CRect kept = std::exchange(CModelAccess::Rect(*object), rect);
    std::vector<std::pair<CWay*, CRect>> ways;
    std::vector<const CMapObject*> changed{object};
    if (object->GetKind() == kKindPlace) {
        for (CWay* way : CModelAccess::Ways(static_cast<const CPlace&>(*object))) {
            // The label box is saved before UpdateRect replaces it.
            ways.emplace_back(way, way->GetRect());
            changed.push_back(way);
            way->UpdateRect();
        }
    }
    PushSwap(
        moved ? StepKind::Move : StepKind::Resize,
        [object, kept, ways]() mutable {
            std::swap(CModelAccess::Rect(*object), kept);
            for (auto& [way, wayRect] : ways) std::swap(CModelAccess::Rect(*way), wayRect);
        },
        {.editModeOnly = true}, std::move(changed));
    return 0;
}
