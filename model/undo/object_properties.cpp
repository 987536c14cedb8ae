/*
 * Copies, compares and swaps the editable properties of map objects. All three operations go
 * through ForEachProperty, which pairs up the fields of two objects and hands each pair to a
 * callable, so a field added there is covered by all of them at once. Links between objects are
 * not among the fields.
 */
#include "model/undo/object_properties.h"

#include <bit>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "model/map_sheet.h"
#include "model/model_access.h"

namespace {

// Calls f on each pair of corresponding properties of two objects of one kind.
template <class F>
void ForEachProperty(const CMapObject& a, const CMapObject& b, F&& f) {
    // These references can be written through although a and b are const, which is how copying and
    // swapping change the objects.
    f(CModelAccess::Rect(a), CModelAccess::Rect(b));
    f(CModelAccess::Name(a), CModelAccess::Name(b));
    f(CModelAccess::Description(a), CModelAccess::Description(b));
    f(CModelAccess::ZOrder(a), CModelAccess::ZOrder(b));
    f(CModelAccess::DateSeen(a), CModelAccess::DateSeen(b));
    f(CModelAccess::Id(a), CModelAccess::Id(b));
    f(CModelAccess::ServerId(a), CModelAccess::ServerId(b));
    // Only the kind of a is looked at and b is cast to match, so two objects of different kinds
    // must never get here.
    switch (a.GetKind()) {
        case kKindPlace: {
            const auto& p = static_cast<const CPlace&>(a);
            const auto& q = static_cast<const CPlace&>(b);
            f(CModelAccess::PlaceType(p), CModelAccess::PlaceType(q));
            f(CModelAccess::PlaceLevel(p), CModelAccess::PlaceLevel(q));
            f(CModelAccess::PictUrl(p), CModelAccess::PictUrl(q));
            break;
        }
        case kKindWay: {
            const auto& p = static_cast<const CWay&>(a);
            const auto& q = static_cast<const CWay&>(b);
            // These are the stored place numbers; the pointers to the places are left out.
            f(CModelAccess::BeginPlaceId(p), CModelAccess::BeginPlaceId(q));
            f(CModelAccess::EndPlaceId(p), CModelAccess::EndPlaceId(q));
            f(CModelAccess::WayType(p), CModelAccess::WayType(q));
            f(CModelAccess::WayLevel(p), CModelAccess::WayLevel(q));
            f(CModelAccess::WayLong(p), CModelAccess::WayLong(q));
            f(CModelAccess::WayMetric(p), CModelAccess::WayMetric(q));
            break;
        }
        case kKindPicture: {
            const auto& p = static_cast<const CPicture&>(a);
            const auto& q = static_cast<const CPicture&>(b);
            f(CModelAccess::FileUrl(p), CModelAccess::FileUrl(q));
            f(CModelAccess::Image(p), CModelAccess::Image(q));
            break;
        }
        case kKindSheet: {
            const auto& p = static_cast<const CMapSheet&>(a);
            const auto& q = static_cast<const CMapSheet&>(b);
            f(CModelAccess::MapName(p), CModelAccess::MapName(q));
            f(CModelAccess::MapDescription(p), CModelAccess::MapDescription(q));
            break;
        }
        default:
            break;
    }
}

std::unique_ptr<CMapObject> Blank(std::int32_t kind) {
    switch (kind) {
        case kKindPlace:
            return std::make_unique<CPlace>();
        case kKindWay:
            return std::make_unique<CWay>();
        case kKindPicture:
            return std::make_unique<CPicture>();
        default:
            // Every kind not named above ends up as a sheet, here one without a document.
            return std::make_unique<CMapSheet>(nullptr, 0, 0);
    }
}

}  // namespace

std::unique_ptr<CMapObject> CopyProperties(const CMapObject& object) {
    std::unique_ptr<CMapObject> copy = Blank(object.GetKind());
    // The copy is passed first, so it is the side assigned to; its kind, taken from the object,
    // also selects the fields.
    ForEachProperty(*copy, object, [](auto& to, const auto& from) { to = from; });
    return copy;
}

bool SameProperties(const CMapObject& a, const CMapObject& b) {
    bool same = true;
    ForEachProperty(a, b, [&same](const auto& x, const auto& y) {
        // Lengths compare as stored, so a NaN read from a file is unchanged by itself.
        if constexpr (std::is_floating_point_v<std::decay_t<decltype(x)>>) {
            // Comparing bits also makes 0.0 and -0.0 differ. The cast needs a 64-bit type, so a
            // float property would not compile here.
            same = same && std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
        } else {
            // After the first difference the remaining pairs are still visited, but their values
            // are no longer compared.
            same = same && x == y;
        }
    });
    return same;
}

// Swapping the same two objects a second time restores both.
void SwapProperties(CMapObject& a, CMapObject& b) {
    ForEachProperty(a, b, [](auto& x, auto& y) { std::swap(x, y); });
}
