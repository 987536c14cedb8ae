/*
 * Walks the links of a document in both directions and reports the first one that does not hold.
 * BrokenLink first gathers the addresses of what the document owns and of what places and ways
 * list, then compares each link with these sets. An address is looked up before it is followed, so
 * a pointer to a destroyed object yields a message instead of a crash. The sets are a snapshot and
 * must be built again after a change to the document.
 */
#pragma once

// What must hold between the objects of a document whatever was done to it, for the tests
// and fuzz targets that change documents at random.
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>

#include "model/itinerix_doc.h"

namespace link_check {

// Everything the document holds, for checking what pointers may point at.
struct CLive {
    // Places and ways are kept apart as well as in objects, so that a way's end must be a live
    // place and not just some live object. Pictures go into objects alone.
    std::unordered_set<const CMapObject*> places, ways, objects;
    std::unordered_set<const CMapSheet*> sheets;
    std::unordered_set<const CSection*> sections;

    explicit CLive(const CItinerixDoc& doc) {
        for (const auto& sheet : doc.GetSheets()) {
            sheets.insert(sheet);
            for (const auto& p : sheet->GetPlaces()) {
                // The lists can hold null slots, as a deleted object leaves one behind; a null
                // must not count as live.
                if (p) places.insert(p);
            }
            for (const auto& w : sheet->GetWays()) {
                if (w) ways.insert(w);
            }
            for (const auto& p : sheet->GetPictures()) {
                if (p) objects.insert(p);
            }
        }
        objects.insert(places.begin(), places.end());
        objects.insert(ways.begin(), ways.end());
        for (const auto& route : doc.GetRoutes()) {
            for (const auto& section : route->GetSections()) sections.insert(section);
        }
    }
};

// Pairs of an object and what it lists, to be looked up at once: a place that thousands of
// ways end at would otherwise be walked once for each of them.
template <class Owner, class Item>
struct CListings {
    struct Hash {
        // The standard library has no hash for a pair. The factor makes the order of the two
        // addresses matter.
        std::size_t operator()(const std::pair<const Owner*, const Item*>& pair) const {
            return std::hash<const void*>()(pair.first) * 31 + std::hash<const void*>()(pair.second);
        }
    };
    std::unordered_set<std::pair<const Owner*, const Item*>, Hash> pairs;
    template <class List>
    void Add(const Owner* owner, const List& list) {
        // Entries are stored as addresses and not followed, so a stale one can be recorded here
        // and reported later. An item listed twice is kept once, so duplicates go unnoticed.
        for (const auto* entry : list) pairs.emplace(owner, entry);
    }
    bool Lists(const Owner* owner, const Item* item) const { return pairs.contains({owner, item}); }
};

// Empty when the links between the objects hold and no counter would give a new object a
// number in use; else the first that does not.
inline std::string BrokenLink(const CItinerixDoc& doc) {
    const CLive live(doc);
    CListings<CPlace, CWay> placeWays;
    CListings<CWay, CSection> waySections;
    // The listings cover all sheets before the first check, so a link is judged alike whether or
    // not it stays within one sheet.
    for (const auto& sheet : doc.GetSheets()) {
        for (const auto& place : sheet->GetPlaces()) {
            if (place) placeWays.Add(place, place->GetWays());
        }
        for (const auto& way : sheet->GetWays()) {
            if (way) waySections.Add(way, way->GetSections());
        }
    }
    for (const auto& sheet : doc.GetSheets()) {
        for (const auto& way : sheet->GetWays()) {
            if (!way) continue;
            for (const CPlace* end : {way->GetBegin(), way->GetEnd()}) {
                // An end without a place is allowed: a file may name a place that does not exist.
                if (end == nullptr) continue;
                if (!live.places.contains(end)) return "way " + std::to_string(way->GetId()) + " ends at a destroyed place";
                if (!placeWays.Lists(end, way)) {
                    return "way " + std::to_string(way->GetId()) + " not listed by its end";
                }
            }
            for (const CSection* section : way->GetSections()) {
                // The order of the two tests matters: GetWay may be called only on a section known
                // to be live.
                if (!live.sections.contains(section) || section->GetWay() != way) {
                    return "way " + std::to_string(way->GetId()) + " lists a section that is not on it";
                }
            }
        }
        for (const auto& place : sheet->GetPlaces()) {
            if (!place) continue;
            // The opposite direction of the check above. If a way moved its end from place A to B
            // and A kept its entry, the way's own check would pass and this one would fail.
            for (const CWay* way : place->GetWays()) {
                if (!live.ways.contains(way)) return "place " + std::to_string(place->GetId()) + " lists a destroyed way";
                if (way->GetBegin() != place && way->GetEnd() != place) {
                    return "place " + std::to_string(place->GetId()) + " lists a way that does not end at it";
                }
            }
        }
    }
    for (const auto& route : doc.GetRoutes()) {
        for (const auto& section : route->GetSections()) {
            // A section may have no way, as happens when its way is deleted.
            if (section->GetWay() == nullptr) continue;
            if (!live.ways.contains(section->GetWay())) return "a section runs along a destroyed way";
            if (!waySections.Lists(section->GetWay(), section)) return "a section's way does not list it";
        }
    }
    // The document holds this pointer between operations, so deleting the object has to clear it.
    if (doc.GetLinkSource() != nullptr && !live.objects.contains(doc.GetLinkSource())) {
        return "the link source was destroyed";
    }
    // Only the very next number is compared, over all sheets because the counters belong to the
    // document. With places 1, 2 and 7, a counter at 3 passes and one at 7 fails.
    for (const auto& sheet : doc.GetSheets()) {
        if (sheet->GetId() == doc.GetNextSheetId()) return "the sheet counter gives a number in use";
        for (const auto& place : sheet->GetPlaces()) {
            if (place && place->GetId() == doc.GetNextPlaceId()) return "the place counter gives a number in use";
        }
        for (const auto& way : sheet->GetWays()) {
            if (way && way->GetId() == doc.GetNextWayId()) return "the way counter gives a number in use";
        }
        for (const auto& picture : sheet->GetPictures()) {
            if (picture && picture->GetId() == doc.GetNextPictureId()) return "the picture counter gives a number in use";
        }
    }
    for (const auto& route : doc.GetRoutes()) {
        if (route->GetId() == doc.GetNextRouteId()) return "the route counter gives a number in use";
    }
    return {};
}

}  // namespace link_check
