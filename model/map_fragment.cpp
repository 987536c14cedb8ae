/*
 * Turns chosen objects of a sheet into one XML element and back into free objects. Writing numbers
 * the chosen places from 1 and has each way name its ends by those numbers, the only link between
 * them in the text. Reading lets a scratch sheet parse the content, compares its object counts
 * with the tags found in the text, resolves the numbers to pointers and only then moves the
 * objects out; a failed check returns nothing.
 */
#include "model/map_fragment.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "model/load_check.h"
#include "model/map_sheet.h"
#include "model/model_access.h"
#include "model/object_elements.h"

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
constexpr std::string_view kElement = "ITINERIX_FRAGMENT";
constexpr std::string_view kVersion = "1";

}  // namespace

std::string WriteFragment(const CMapSheet& sheet, const std::vector<const CMapObject*>& chosen) {
    const std::unordered_set<const CMapObject*> wanted(chosen.begin(), chosen.end());

    // Places and ways are numbered by their order in the fragment: numbers in a document
    // need not be unique, and a way must name its ends without doubt.
    std::unordered_map<const CPlace*, std::int32_t> placeNumbers;
    std::vector<const CPlace*> places;
    for (const auto& place : sheet.GetPlaces()) {
        // An emptied slot is null and would match a null among the chosen, so it is ruled out
        // first.
        if (!place || !wanted.contains(place)) continue;
        places.push_back(place);
        // Taken after the push, so the first place gets 1.
        placeNumbers.emplace(place, static_cast<std::int32_t>(places.size()));
    }
    // A way that would begin and end at the same place joins nothing and stays behind.
    std::vector<const CWay*> ways;
    // A way may be met from both of its ends; the insert, tried last in the condition below, lets
    // it through once.
    std::unordered_set<const CWay*> seen;
    for (const CPlace* place : places) {
        for (const CWay* way : place->GetWays()) {
            if (way->GetBegin() == way->GetEnd() || !placeNumbers.contains(way->GetBegin()) ||
                !placeNumbers.contains(way->GetEnd()) || !seen.insert(way).second) {
                continue;
            }
            ways.push_back(way);
        }
    }

    CAttributeMap attributes;
    std::string content;
    std::string inner;
    for (const CPlace* place : places) {
        AppendObjectElement(inner, *place, kPlaceTags, attributes, content, [&](CAttributeMap& written) {
            written.SetAt("placeId", FormatInt(placeNumbers.at(place)));
        });
    }
    for (std::size_t i = 0; i < ways.size(); ++i) {
        const CWay& way = *ways[i];
        AppendObjectElement(inner, way, kWayTags, attributes, content, [&](CAttributeMap& written) {
            written.SetAt("wayId", FormatInt(static_cast<std::int32_t>(i + 1)));
            // Both ends were found in placeNumbers when the way was collected, so at() cannot
            // throw.
            written.SetAt("beginPlaceId", FormatInt(placeNumbers.at(way.GetBegin())));
            written.SetAt("endPlaceId", FormatInt(placeNumbers.at(way.GetEnd())));
        });
    }
    for (const auto& picture : sheet.GetPictures()) {
        if (!picture || !wanted.contains(picture)) continue;
        AppendObjectElement(inner, *picture, kPictureTags, attributes, content, [&](CAttributeMap& written) {
            if (!picture->GetFileUrl().empty()) written.SetAt("fileUrl", picture->GetFileUrl());
        });
    }

    std::string text(kDeclaration);
    // The map is shared with the elements above and must be emptied, or the last one's attributes
    // could end up on the outer element.
    attributes.RemoveAll();
    attributes.SetAt("version", kVersion);
    AppendElement(text, "<" + std::string(kElement), attributes, ">", inner, "\r\n</" + std::string(kElement) + ">\r\n");
    return text;
}

std::optional<CObjectBundle> ReadFragment(std::string_view text) {
    // What the text holds, counted by its tags.
    CTagCounter counter(text);
    const CTextScan scan(text, [&counter](std::span<const CTextScan::Tag> tags) { counter.Count(tags); });
    CAttributeMap attributes;
    std::string_view content;
    if (CXmlObject::ReadElement(attributes, content, kElement, 0, text) <= 0) return std::nullopt;
    const std::string_view* version = attributes.Lookup("version");
    if (version == nullptr || *version != kVersion) return std::nullopt;

    // The sheet's own reader reads the objects, into a sheet of no document.
    CMapSheet scratch(nullptr, 0, 0);
    CAttributeMap sheetAttributes;
    // Without a mapId the sheet stops before its objects; the number itself is not used
    // afterwards.
    sheetAttributes.SetAt("mapId", "0");
    scratch.ReadXml(sheetAttributes, content);

    // Every element must have been read, and none may be of another kind.
    CLoadReport report;
    counter.Report(report);
    const CElementTally& in = report.inText;
    if (in.authors != 0 || in.travels != 0 || in.sheets != 0 || in.routes != 0 || in.sections != 0) return std::nullopt;
    if (in.places != scratch.GetPlaces().size() || in.ways != scratch.GetWays().size() ||
        in.pictures != scratch.GetPictures().size()) {
        return std::nullopt;
    }
    // Ways need no test here: ways without places fail at the lookup below.
    if (scratch.GetPlaces().empty() && scratch.GetPictures().empty()) return std::nullopt;

    std::unordered_map<std::int32_t, CPlace*> placeByNumber;
    for (const auto& place : CModelAccess::Places(scratch)) {
        // Two places with one number would leave a way's end in doubt, so a repeat rejects the
        // fragment.
        if (!placeByNumber.emplace(place->GetId(), place.get()).second) return std::nullopt;
    }
    for (const auto& way : scratch.GetWays()) {
        const auto begin = placeByNumber.find(way->GetBeginPlaceId());
        const auto end = placeByNumber.find(way->GetEndPlaceId());
        // Numbers are unique by now, so equal iterators mean that the way begins and ends at one
        // place.
        if (begin == placeByNumber.end() || end == placeByNumber.end() || begin == end) return std::nullopt;
        CModelAccess::Begin(*way) = begin->second;
        CModelAccess::End(*way) = end->second;
    }

    CObjectBundle bundle;
    // Swapping hands over the owning pointers without moving the objects, so the ends set above
    // stay valid once the scratch sheet is gone.
    bundle.places.swap(CModelAccess::Places(scratch));
    bundle.ways.swap(CModelAccess::Ways(scratch));
    bundle.pictures.swap(CModelAccess::Pictures(scratch));
    return bundle;
}
