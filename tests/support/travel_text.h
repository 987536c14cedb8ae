#pragma once

// Travel documents for tests, written as the .trv text a file holds and read through the
// document's own reading and linking, never built by writing into its objects.

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "model/itinerix_doc.h"

namespace travel_text {

inline std::string Number(std::int64_t n) { return std::to_string(n); }
inline std::string Place(std::int64_t id) { return "<PLACE placeId=\"" + Number(id) + "\"></PLACE>"; }
inline std::string Places(const std::vector<std::int64_t>& ids) {
    std::string text;
    for (const std::int64_t id : ids) text += Place(id);
    return text;
}
inline std::string Way(std::int64_t id, std::int64_t begin, std::int64_t end) {
    return "<WAY wayId=\"" + Number(id) + "\" beginPlaceId=\"" + Number(begin) + "\" endPlaceId=\"" + Number(end) +
           "\"></WAY>";
}
inline std::string Picture() { return "<PICTURE pictName=\"p\"></PICTURE>"; }
inline std::string Map(std::int64_t id, const std::string& children) {
    return "<MAP mapId=\"" + Number(id) + "\"> " + children + "</MAP>";
}
// A section from place 1 to place 2 along the way.
inline std::string Section(std::int64_t wayId) {
    return "<SECTION startId=\"1\" endId=\"2\" wayId=\"" + Number(wayId) + "\"></SECTION>";
}
inline std::string Route(std::int64_t id, const std::string& sections) {
    return "<ROUTE routeId=\"" + Number(id) + "\"> " + sections + "</ROUTE>";
}

// A document read from a TRAVEL element with the given children and linked, as opening
// a file reads and links it; unmodified, with an empty history.
class Loaded {
public:
    explicit Loaded(const std::string& children) : doc(nullptr, nullptr) {
        doc.ReadXml({}, "<TRAVEL> " + children + "</TRAVEL>");
        doc.LinkAfterLoad();
    }
    CItinerixDoc::SheetEntry Entry(std::size_t i) const {
        return std::next(doc.GetSheets().begin(), static_cast<std::ptrdiff_t>(i));
    }
    const CMapSheet& Sheet(std::size_t i) const { return **Entry(i); }
    const CRoute& Route(std::size_t i) const {
        return **std::next(doc.GetRoutes().begin(), static_cast<std::ptrdiff_t>(i));
    }

    CItinerixDoc doc;
};

}  // namespace travel_text
