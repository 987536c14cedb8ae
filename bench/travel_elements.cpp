/*
 * Builds travel XML as text, one element at a time, and loads it into a document. Each element
 * writer passes its attributes as a callback to Element, which puts them inside the start tag and
 * then adds the description, the children and the end tag. Callers therefore work from the inside
 * out: objects go into one string, that string into a sheet, and finished sheets and routes into
 * ReadTravel, which wraps and reads them. The writers only append, so elements come out in call
 * order.
 */
#include "bench/travel_elements.h"

#include "model/place.h"
#include "xml/field_codec.h"
#include "xml/text_protection.h"

namespace travel_elements {

namespace {

// User text, protected as the file protects it.
void Text(std::string& out, std::string_view name, std::string_view value) {
    // The leading space separates this attribute from whatever precedes it, so calls can follow
    // each other freely. Only the value is escaped; the name must already be valid XML.
    out.append(" ").append(name).append("=\"");
    AppendEscapedText(out, value);
    out.append("\"");
}

void Number(std::string& out, std::string_view name, std::int32_t value) {
    out.append(" ").append(name).append("=\"").append(FormatInt(value)).append("\"");
}

void Date(std::string& out, std::string_view name, DateValue date) {
    // Goes out unescaped, so it relies on FormatDate giving text that is legal inside double
    // quotes.
    out.append(" ").append(name).append("=\"").append(FormatDate(date)).append("\"");
}

// Stores a corner and a size, not two corners: {70, 40, 130, 70} becomes X=70, Y=40, W=60, H=30.
void Box(std::string& out, const CRect& rect) {
    Number(out, "X", rect.left);
    Number(out, "Y", rect.top);
    Number(out, "W", rect.Width());
    Number(out, "H", rect.Height());
}

// What every object on a sheet carries besides its box.
void DateAndOrder(std::string& out, DateValue dateSeen, std::int32_t zOrder) {
    Date(out, "dateSeen", dateSeen);
    Number(out, "z_order", zOrder);
}

// The start tag with what `attributes` appends, and the description, which comes first in
// the content: a reader takes an element's first description as its own, so it is written
// even when empty, lest a child's be taken.
template <class Attributes>
void StartTag(std::string& out, std::string_view name, std::string_view description, const Attributes& attributes) {
    out.append("<").append(name);
    // Runs while the tag is still open, so the callback must append attributes only, and to this
    // same string.
    attributes();
    out.append(">");
    CXmlObject::AppendDescription(out, description);
}

void EndTag(std::string& out, std::string_view name) { out.append("</").append(name).append(">"); }

// children: the elements the content holds after the description.
template <class Attributes>
void Element(std::string& out, std::string_view name, std::string_view description, std::string_view children,
             const Attributes& attributes) {
    StartTag(out, name, description, attributes);
    // Copied verbatim, so the children must already be escaped, complete elements. They must not
    // view into `out`, which the start tag may have reallocated.
    out.append(children);
    EndTag(out, name);
}

}  // namespace

void AppendPlace(std::string& out, const PlaceFields& place) {
    Element(out, "PLACE", place.description, {}, [&] {
        Number(out, "placeId", place.id);
        Box(out, place.rect);
        DateAndOrder(out, place.dateSeen, place.zOrder);
        Text(out, "placeName", place.name);
        Text(out, "pictUrl", place.pictUrl);
        Number(out, "serverPlaceId", 0);
        Number(out, "placeType", place.type);
        Number(out, "placeLevel", place.level);
    });
}

void AppendWay(std::string& out, const WayFields& way) {
    Element(out, "WAY", way.description, {}, [&] {
        Number(out, "wayId", way.id);
        Number(out, "beginPlaceId", way.begin);
        Number(out, "endPlaceId", way.end);
        Box(out, way.rect);
        DateAndOrder(out, way.dateSeen, 0);
        Text(out, "wayName", way.name);
        Number(out, "serverWayId", 0);
        Number(out, "wayType", way.type);
        Number(out, "wayLevel", way.level);
        out.append(" wayLong=\"").append(FormatReal(way.length)).append("\"");
        Number(out, "wayMetric", way.metric);
    });
}

// The midpoint of the two centres becomes the box's top left corner, not its centre. For {0, 0,
// 60, 30} and {70, 0, 130, 30} the centres are (30, 15) and (100, 15), giving {65, 15, 125, 45}.
CRect LabelBox(const CRect& begin, const CRect& end) {
    constexpr std::int32_t kLabelWidth = 60;
    constexpr std::int32_t kLabelHeight = 30;
    const std::int32_t left = Midpoint(CentreX(begin), CentreX(end));
    const std::int32_t top = Midpoint(CentreY(begin), CentreY(end));
    return {left, top, WrapAdd(left, kLabelWidth), WrapAdd(top, kLabelHeight)};
}

void AppendPicture(std::string& out, const PictureFields& picture) {
    Element(out, "PICTURE", picture.description, {}, [&] {
        Box(out, picture.rect);
        DateAndOrder(out, picture.dateSeen, picture.zOrder);
        Text(out, "pictName", picture.name);
        // An empty URL leaves the attribute out altogether, whereas a place writes its empty
        // pictUrl.
        if (!picture.fileUrl.empty()) Text(out, "fileUrl", picture.fileUrl);
    });
}

void AppendSheet(std::string& out, const SheetFields& sheet, std::string_view objects) {
    Element(out, "MAP", sheet.description, objects, [&] {
        Number(out, "mapId", sheet.id);
        // Without a rect the sheet has no X, Y, W or H at all, which differs from a box of zeros.
        if (sheet.rect) Box(out, *sheet.rect);
        DateAndOrder(out, sheet.dateSeen, 0);
        Text(out, "mapName", sheet.name);
    });
}

void AppendSection(std::string& out, const SectionFields& section) {
    Element(out, "SECTION", section.description, {}, [&] {
        Number(out, "startId", section.startId);
        Number(out, "endId", section.endId);
        Number(out, "wayId", section.wayId);
        Date(out, "dateStart", section.dateStart);
        Date(out, "dateFinish", section.dateFinish);
    });
}

void AppendRoute(std::string& out, const RouteFields& route, std::string_view sections) {
    Element(out, "ROUTE", route.description, sections, [&] {
        Number(out, "routeId", route.id);
        Text(out, "routeName", route.name);
        Number(out, "color", static_cast<std::int32_t>(route.color));
        Date(out, "dateStart", route.dateStart);
        Date(out, "dateFinish", route.dateFinish);
    });
}

std::unique_ptr<CItinerixDoc> ReadTravel(std::string children, const CTravelData& travel) {
    std::string start;
    StartTag(start, "TRAVEL", travel.m_description, [&] {
        Date(start, "dateSeen", travel.m_travelDateSeen);
        Date(start, "dateBegin", travel.m_dateBegin);
        Date(start, "dateEnd", travel.m_dateEnd);
    });
    // In place: the children of a large travel are not copied again.
    std::string& text = children.insert(0, start);
    // `text` refers to `children` itself, so this closes the element after the last child.
    EndTag(text, "TRAVEL");
    auto doc = std::make_unique<CItinerixDoc>(nullptr, nullptr);
    doc->ReadXml({}, text);
    // Must follow ReadXml: ways and sections name their ends by id, and those objects exist only
    // once the whole text is read.
    doc->LinkAfterLoad();
    return doc;
}

}  // namespace travel_elements
