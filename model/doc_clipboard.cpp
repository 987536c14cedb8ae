// Objects pasted from a fragment (model/map_fragment.h) into a sheet.
#include <algorithm>
#include <array>
#include <limits>
#include <set>

#include "model/doc_numbers.h"
#include "model/itinerix_doc.h"
#include "model/map_fragment.h"
#include "model/model_access.h"
#include "model/sheet_reach.h"

namespace {

// How far a paste that would cover objects of the sheet moves aside, each time.
constexpr std::int32_t kPasteStep = 10;

using Box = std::array<std::int32_t, 4>;

Box BoxOf(const CRect& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

// Calls f on the rectangle of every place and picture of the bundle.
template <class F>
void ForEachPlaced(CObjectBundle& bundle, F&& f) {
    for (auto& place : bundle.places) f(CModelAccess::Rect(*place));
    for (auto& picture : bundle.pictures) f(CModelAccess::Rect(*picture));
}

// What the bundle's places and pictures cover.
CRect BoundsOf(CObjectBundle& bundle) {
    CRect bounds{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(),
                 std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()};
    ForEachPlaced(bundle, [&](const CRect& rect) {
        bounds.left = std::min({bounds.left, rect.left, rect.right});
        bounds.top = std::min({bounds.top, rect.top, rect.bottom});
        bounds.right = std::max({bounds.right, rect.left, rect.right});
        bounds.bottom = std::max({bounds.bottom, rect.top, rect.bottom});
    });
    return bounds;
}

// The shift that puts the bundle's top-left corner at the point.
std::pair<std::int32_t, std::int32_t> ShiftTo(CObjectBundle& bundle, std::pair<std::int32_t, std::int32_t> at) {
    const CRect bounds = BoundsOf(bundle);
    return {WrapAdd(at.first, -bounds.left), WrapAdd(at.second, -bounds.top)};
}

// No shift, or steps down and to the right until no place or picture of the bundle lies
// exactly on one of the sheet: a paste beside its originals, and each further paste
// beside the one before, stays visible.
std::pair<std::int32_t, std::int32_t> ShiftAside(CObjectBundle& bundle, const CMapSheet& sheet) {
    std::set<Box> taken;
    for (const auto& place : sheet.GetPlaces()) {
        if (place) taken.insert(BoxOf(place->GetRect()));
    }
    for (const auto& picture : sheet.GetPictures()) {
        if (picture) taken.insert(BoxOf(picture->GetRect()));
    }
    std::int32_t shift = 0;
    // Each taken box can stop one step for each object, so this ends.
    for (;;) {
        bool covers = false;
        ForEachPlaced(bundle, [&](const CRect& rect) {
            covers = covers || taken.contains(BoxOf(Shifted(rect, shift, shift)));
        });
        if (!covers) return {shift, shift};
        shift = WrapAdd(shift, kPasteStep);
    }
}

}  // namespace

std::vector<const CMapObject*> CItinerixDoc::PasteObjects(SheetEntry entry, std::string_view fragment,
                                                    std::optional<std::pair<std::int32_t, std::int32_t>> at) {
    std::optional<CObjectBundle> read = ReadFragment(fragment);
    if (!read) return {};
    CObjectBundle bundle = std::move(*read);
    const CMapSheet& sheet = **entry;

    for (auto& place : bundle.places) CModelAccess::Id(*place) = TakeNumber(m_nextPlaceId);
    for (auto& way : bundle.ways) CModelAccess::Id(*way) = TakeNumber(m_nextWayId);
    for (auto& picture : bundle.pictures) CModelAccess::Id(*picture) = TakeNumber(m_nextPictureId);

    std::pair<std::int32_t, std::int32_t> shift = at ? ShiftTo(bundle, *at) : ShiftAside(bundle, sheet);
    ForEachPlaced(bundle, [shift](CRect& rect) { rect = Shifted(rect, shift.first, shift.second); });
    // On the sheet where the fragment fits, so that nothing lands out of reach.
    shift = ShiftInside(BoundsOf(bundle), SheetArea(sheet));
    ForEachPlaced(bundle, [shift](CRect& rect) { rect = Shifted(rect, shift.first, shift.second); });
    for (auto& way : bundle.ways) way->UpdateRect();
    CImageHeaders headers;
    for (auto& picture : bundle.pictures) {
        if (!picture->GetFileUrl().empty()) picture->ReloadImage(&headers);
    }

    std::vector<const CMapObject*> pasted;
    for (const auto& place : bundle.places) pasted.push_back(place.get());
    for (const auto& picture : bundle.pictures) pasted.push_back(picture.get());
    InsertBundle(entry, std::move(bundle), StepKind::Paste);
    return pasted;
}
