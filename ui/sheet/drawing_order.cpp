#include "ui/sheet/drawing_order.h"

#include <algorithm>
#include <cstdint>

#include "model/map_sheet.h"

namespace {

struct Entry {
    std::int32_t zOrder;
    const CMapObject* object;
};

}  // namespace

std::vector<const CMapObject*> DrawingOrder(const CMapSheet& sheet, const std::optional<QRect>& area,
                                            bool throughIndex) {
    // Not reserved for every object: an area usually keeps only a few of them.
    std::vector<Entry> entries;
    if (area && throughIndex) {
        // The sheet's index gives them in the lists' order, pictures, ways, places.
        for (const CSheetIndex::CCandidate& near : sheet.ObjectsNear(*area)) {
            if (ObjectReaches(*near.object, *area)) entries.push_back({near.object->GetZOrder(), near.object});
        }
    } else {
        const auto all = [&entries, &area](const auto& objects) {
            for (const CMapObject* object : objects) {
                if (object && (!area || ObjectReaches(*object, *area))) entries.push_back({object->GetZOrder(), object});
            }
        };
        all(sheet.GetPictures());
        all(sheet.GetWays());
        all(sheet.GetPlaces());
    }
    // Leaving out what is not drawn keeps the relative order of the rest.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.zOrder > b.zOrder; });
    std::vector<const CMapObject*> order;
    order.reserve(entries.size());
    for (const Entry& entry : entries) order.push_back(entry.object);
    return order;
}
