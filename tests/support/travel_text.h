#pragma once

// Travel documents for tests, written as the .trv text a file holds and read through the
// document's own reading and linking, never built by writing into its objects.

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "model/itinerix_doc.h"
#include "xml/text_protection.h"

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

// Attribute text for the builders below: a blank, the name and the value in double quotes,
// protected as the file protects it.
inline std::string Attribute(std::string_view name, std::string_view value) {
    return " " + std::string(name) + "=\"" + EscapeText(value) + "\"";
}
inline std::string Attribute(std::string_view name, std::int64_t value) { return Attribute(name, Number(value)); }
// A rectangle as the file stores it: X, Y, W and H.
inline std::string Box(const CRect& rect) {
    return Attribute("X", rect.left) + Attribute("Y", rect.top) + Attribute("W", rect.Width()) +
           Attribute("H", rect.Height());
}
// A DESCRIPTION child, its text protected as the file protects it.
inline std::string Description(std::string_view text) { return "<DESCRIPTION>" + EscapeText(text) + "</DESCRIPTION>"; }

// The elements above with further attributes (Attribute, Box) and content (Description).
// A sheet or route takes the first DESCRIPTION of its content as its own: when a child has
// one, give the sheet's or route's first.
inline std::string Place(std::int64_t id, const std::string& attributes, const std::string& content = {}) {
    return "<PLACE placeId=\"" + Number(id) + "\"" + attributes + ">" + content + "</PLACE>";
}
inline std::string Way(std::int64_t id, std::int64_t begin, std::int64_t end, const std::string& attributes,
                       const std::string& content = {}) {
    return "<WAY wayId=\"" + Number(id) + "\" beginPlaceId=\"" + Number(begin) + "\" endPlaceId=\"" + Number(end) +
           "\"" + attributes + ">" + content + "</WAY>";
}
inline std::string Picture(const std::string& attributes, const std::string& content = {}) {
    return "<PICTURE" + attributes + ">" + content + "</PICTURE>";
}
inline std::string Map(std::int64_t id, const std::string& attributes, const std::string& children) {
    return "<MAP mapId=\"" + Number(id) + "\"" + attributes + "> " + children + "</MAP>";
}
inline std::string Section(std::int64_t startId, std::int64_t endId, std::int64_t wayId,
                           const std::string& attributes = {}, const std::string& content = {}) {
    return "<SECTION startId=\"" + Number(startId) + "\" endId=\"" + Number(endId) + "\" wayId=\"" + Number(wayId) +
           "\"" + attributes + ">" + content + "</SECTION>";
}
inline std::string Route(std::int64_t id, const std::string& attributes, const std::string& sections) {
    return "<ROUTE routeId=\"" + Number(id) + "\"" + attributes + "> " + sections + "</ROUTE>";
}

// Reads a TRAVEL element with the given children into doc, a fresh document, and links it
// as opening a file does.
inline void ReadTravel(CItinerixDoc& doc, const std::string& children) {
    doc.ReadXml({}, "<TRAVEL> " + children + "</TRAVEL>");
    doc.LinkAfterLoad();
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
