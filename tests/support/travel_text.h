#pragma once

// Travel documents for tests, written as the .trv text a file holds and read through the
// document's own reading and linking, never built by writing into its objects.

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/itinerix_doc.h"
#include "xml/field_codec.h"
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
// A DESCRIPTION child, its text protected as the file protects it. Written also when empty,
// as the file writes it: a reader takes the first description in an element's content,
// which would otherwise be a child's.
inline std::string Description(std::string_view text) { return "<DESCRIPTION>" + EscapeText(text) + "</DESCRIPTION>"; }

// Elements with the fields a test gives, in the order the file writes them; user text is
// protected as the writer protects it. Dates are written as the file writes them
// ("2003-07-05"), an empty one is left out. Name at least one field: a bare {} picks the
// helper above that takes a number (Section({}) is Section(0), a section from 1 to 2).
inline std::string DateAttribute(std::string_view name, std::string_view date) {
    return date.empty() ? std::string() : Attribute(name, date);
}
inline std::string BoxAttributes(const CRect& rect, std::int32_t zOrder) {
    return Box(rect) + Attribute("z_order", zOrder);
}
inline std::string Element(std::string_view name, const std::string& attributes, const std::string& content) {
    return std::string("<").append(name).append(attributes).append("> ").append(content).append("</").append(name).append(">");
}

struct PlaceFields {
    std::int64_t id = 0;
    CRect rect{};
    std::string name{};
    std::int32_t zOrder = 0;
    std::string description{};
    std::int32_t type = 0;
    std::int32_t level = 0;
    std::string pictUrl{};
    std::string dateSeen{};
    std::int32_t serverId = 0;
};
inline std::string Place(const PlaceFields& place) {
    return Element("PLACE",
                   DateAttribute("dateSeen", place.dateSeen) + BoxAttributes(place.rect, place.zOrder) +
                       Attribute("placeId", Number(place.id)) + Attribute("placeName", place.name) +
                       Attribute("pictUrl", place.pictUrl) + Attribute("serverPlaceId", Number(place.serverId)) +
                       Attribute("placeType", Number(place.type)) + Attribute("placeLevel", Number(place.level)),
                   Description(place.description));
}

// begin and end are place numbers; a number no place has leaves that end unlinked.
struct WayFields {
    std::int64_t id = 0;
    std::int64_t begin = 0;
    std::int64_t end = 0;
    std::string name{};
    CRect rect{};  // the label box
    std::int32_t zOrder = 0;
    double length = 0;
    std::int32_t type = 0;
    std::int32_t level = 0;
    std::int32_t metric = 0;
    std::string description{};
};
inline std::string Way(const WayFields& way) {
    return Element("WAY",
                   BoxAttributes(way.rect, way.zOrder) + Attribute("wayId", Number(way.id)) +
                       Attribute("wayName", way.name) + Attribute("beginPlaceId", Number(way.begin)) +
                       Attribute("endPlaceId", Number(way.end)) + Attribute("wayType", Number(way.type)) +
                       Attribute("wayLevel", Number(way.level)) + Attribute("wayLong", FormatReal(way.length)) +
                       Attribute("wayMetric", Number(way.metric)),
                   Description(way.description));
}

// fileUrl is looked up beside the travel, as opening looks it up (CItinerixDoc::LoadImages).
struct PictureFields {
    CRect rect{};
    std::string name{};
    std::int32_t zOrder = 0;
    std::string fileUrl{};
    std::string description{};
};
inline std::string Picture(const PictureFields& picture) {
    return Element("PICTURE",
                   BoxAttributes(picture.rect, picture.zOrder) + Attribute("pictName", picture.name) +
                       (picture.fileUrl.empty() ? std::string() : Attribute("fileUrl", picture.fileUrl)),
                   Description(picture.description));
}

// Without a rect the sheet keeps the size a new sheet has.
struct MapFields {
    std::int64_t id = 0;
    std::string name{};
    std::optional<CRect> rect{};
    std::string description{};
};
inline std::string Map(const MapFields& map, const std::string& children) {
    return Element("MAP",
                   (map.rect ? BoxAttributes(*map.rect, 0) : std::string()) + Attribute("mapId", Number(map.id)) +
                       Attribute("mapName", map.name),
                   Description(map.description) + children);
}

// Numbers 0 name no place or way.
struct SectionFields {
    std::int64_t startId = 0;
    std::int64_t endId = 0;
    std::int64_t wayId = 0;
    std::string dateStart{};
    std::string dateFinish{};
    std::string description{};
};
inline std::string Section(const SectionFields& section) {
    return Element("SECTION",
                   Attribute("startId", Number(section.startId)) + Attribute("endId", Number(section.endId)) +
                       Attribute("wayId", Number(section.wayId)) + DateAttribute("dateStart", section.dateStart) +
                       DateAttribute("dateFinish", section.dateFinish),
                   Description(section.description));
}

// colour is 0x00BBGGRR; without one the route keeps a new route's.
struct RouteFields {
    std::int64_t id = 0;
    std::string name{};
    std::optional<std::uint32_t> colour{};
    std::string dateStart{};
    std::string dateFinish{};
    std::string description{};
};
inline std::string Route(const RouteFields& route, const std::string& sections) {
    return Element("ROUTE",
                   Attribute("routeId", Number(route.id)) +
                       (route.colour ? Attribute("color", Number(static_cast<std::int32_t>(*route.colour))) : std::string()) +
                       Attribute("routeName", route.name) + DateAttribute("dateStart", route.dateStart) +
                       DateAttribute("dateFinish", route.dateFinish),
                   Description(route.description) + sections);
}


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

// Reads a TRAVEL element with the given children into the document and links it, as
// opening a file reads and links it; the document should hold nothing yet. The travel's
// own description is empty.
inline void ReadTravel(CItinerixDoc& doc, const std::string& children) {
    doc.ReadXml({}, "<TRAVEL> " + Description({}) + children + "</TRAVEL>");
    doc.LinkAfterLoad();
}

// A document read from a TRAVEL element with the given children and linked, as opening
// a file reads and links it; unmodified, with an empty history.
class Loaded {
public:
    explicit Loaded(const std::string& children) : doc(nullptr, nullptr) { ReadTravel(doc, children); }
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
