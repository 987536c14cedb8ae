#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/itinerix_doc.h"

// The benchmarks' travels as .trv text: each element with the attributes a file gives it,
// appended to one string so that a travel of 50 MB is written in one pass, then read by
// the document as opening reads a file. No benchmark builds the objects themselves; a
// file, when one is timed, is what the document's own save writes of what it read.
namespace travel_elements {

struct PlaceFields {
    std::int32_t id = 0;
    CRect rect{};
    std::string name{};
    std::string description{};
    DateValue dateSeen = 0;
    std::int32_t type = 0;
    std::int32_t level = 0;
    std::string pictUrl{};
    std::int32_t zOrder = 0;
};
void AppendPlace(std::string& out, const PlaceFields& place);

// begin and end are place numbers; rect is the label box (LabelBox gives a joined way's).
struct WayFields {
    std::int32_t id = 0;
    std::int32_t begin = 0;
    std::int32_t end = 0;
    CRect rect{};
    std::string name{};
    std::string description{};
    DateValue dateSeen = 0;
    double length = 0;
    std::int32_t type = 0;
    std::int32_t level = 0;
    std::int32_t metric = 0;
};
void AppendWay(std::string& out, const WayFields& way);
// The label box of a way between places of these rectangles, where joining them puts it.
CRect LabelBox(const CRect& begin, const CRect& end);

// fileUrl is looked up beside the travel, as opening looks it up (CItinerixDoc::LoadImages).
struct PictureFields {
    CRect rect{};
    std::string name{};
    std::string description{};
    DateValue dateSeen = 0;
    std::string fileUrl{};
    std::int32_t zOrder = 0;
};
void AppendPicture(std::string& out, const PictureFields& picture);

// Without a rect the sheet keeps the size a new sheet has.
struct SheetFields {
    std::int32_t id = 0;
    std::string name{};
    std::string description{};
    DateValue dateSeen = 0;
    std::optional<CRect> rect{};
};
// objects: the sheet's PLACE, WAY and PICTURE elements.
void AppendSheet(std::string& out, const SheetFields& sheet, std::string_view objects);

// Place and way numbers.
struct SectionFields {
    std::int32_t startId = 0;
    std::int32_t endId = 0;
    std::int32_t wayId = 0;
    DateValue dateStart = 0;
    DateValue dateFinish = 0;
    std::string description{};
};
void AppendSection(std::string& out, const SectionFields& section);

struct RouteFields {
    std::int32_t id = 0;
    std::string name{};
    std::string description{};
    std::uint32_t color = 255;  // 0x00BBGGRR, a new route's red unless given
    DateValue dateStart = 0;
    DateValue dateFinish = 0;
};
// sections: the route's SECTION elements.
void AppendRoute(std::string& out, const RouteFields& route, std::string_view sections);

// A document that has read a TRAVEL element of the travel's fields holding `children`
// (MAP and ROUTE elements) and linked it, as opening reads and links a file: unmodified,
// with an empty history. Pictures are not loaded (CItinerixDoc::LoadImages).
std::unique_ptr<CItinerixDoc> ReadTravel(std::string children, const CTravelData& travel = {});

}  // namespace travel_elements
