#include "model/undo/object_properties.h"

#include <bit>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "model/map_sheet.h"

namespace {

// Calls f on each pair of corresponding properties of two objects of one kind.
template <class F>
void ForEachProperty(CMapObject& a, CMapObject& b, F&& f) {
    f(a.m_rect, b.m_rect);
    f(a.m_name, b.m_name);
    f(a.m_description, b.m_description);
    f(a.m_zOrder, b.m_zOrder);
    f(a.m_dateSeen, b.m_dateSeen);
    f(a.m_id, b.m_id);
    f(a.m_serverId, b.m_serverId);
    switch (a.GetKind()) {
        case kKindPlace: {
            auto& p = static_cast<CPlace&>(a);
            auto& q = static_cast<CPlace&>(b);
            f(p.m_placeType, q.m_placeType);
            f(p.m_placeLevel, q.m_placeLevel);
            f(p.m_pictUrl, q.m_pictUrl);
            break;
        }
        case kKindWay: {
            auto& p = static_cast<CWay&>(a);
            auto& q = static_cast<CWay&>(b);
            f(p.m_beginPlaceId, q.m_beginPlaceId);
            f(p.m_endPlaceId, q.m_endPlaceId);
            f(p.m_wayType, q.m_wayType);
            f(p.m_wayLevel, q.m_wayLevel);
            f(p.m_wayLong, q.m_wayLong);
            f(p.m_wayMetric, q.m_wayMetric);
            break;
        }
        case kKindPicture: {
            auto& p = static_cast<CPicture&>(a);
            auto& q = static_cast<CPicture&>(b);
            f(p.m_fileUrl, q.m_fileUrl);
            f(p.m_image, q.m_image);
            break;
        }
        case kKindSheet: {
            auto& p = static_cast<CMapSheet&>(a);
            auto& q = static_cast<CMapSheet&>(b);
            f(p.m_mapName, q.m_mapName);
            f(p.m_mapDescription, q.m_mapDescription);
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
            return std::make_unique<CMapSheet>(nullptr, 0, 0);
    }
}

}  // namespace

std::unique_ptr<CMapObject> CopyProperties(CMapObject& object) {
    std::unique_ptr<CMapObject> copy = Blank(object.GetKind());
    ForEachProperty(*copy, object, [](auto& to, const auto& from) { to = from; });
    return copy;
}

bool SameProperties(CMapObject& a, CMapObject& b) {
    bool same = true;
    ForEachProperty(a, b, [&same](const auto& x, const auto& y) {
        // Lengths compare as stored, so a NaN read from a file is unchanged by itself.
        if constexpr (std::is_floating_point_v<std::decay_t<decltype(x)>>) {
            same = same && std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
        } else {
            same = same && x == y;
        }
    });
    return same;
}

void SwapProperties(CMapObject& a, CMapObject& b) {
    ForEachProperty(a, b, [](auto& x, auto& y) { std::swap(x, y); });
}
