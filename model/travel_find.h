#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CItinerixDoc;
class CMapObject;
class CMapSheet;
class CRoute;

// One object of a travel whose name or description holds the text looked for.
struct CFoundObject {
    enum Kind : std::int32_t { kPlace, kWay, kPicture, kSheet, kRoute };
    Kind kind = kPlace;
    // The place, way or picture, or the sheet itself; null for a route.
    const CMapObject* object = nullptr;
    // The sheet that stores the object, or the sheet found; null for a route.
    const CMapSheet* sheet = nullptr;
    const CRoute* route = nullptr;  // null unless a route was found
    bool operator==(const CFoundObject&) const = default;
};

// Text in which letters of either case, and ё and е, compare equal: what the find looks
// through and what it looks for.
std::string FoldedForFind(std::string_view text);

// Every place, way, picture, sheet and route of the travel whose name or description holds
// `text`, case and ё/е aside; nothing for an empty text. Sheet by sheet in the travel's
// order (the sheet, then its places, ways and pictures, in array order), then the routes.
// One pass over the travel's texts.
std::vector<CFoundObject> FindInTravel(const CItinerixDoc& doc, std::string_view text);
