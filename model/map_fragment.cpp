#include "model/map_fragment.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "model/load_check.h"
#include "model/map_sheet.h"
#include "model/object_elements.h"

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
constexpr std::string_view kElement = "ITINERIX_FRAGMENT";
constexpr std::string_view kVersion = "1";

}  // namespace

std::string WriteFragment(const CMapSheet& sheet, const std::vector<CMapObject*>& chosen) {
    const std::unordered_set<const CMapObject*> wanted(chosen.begin(), chosen.end());

    // Places and ways are numbered by their order in the fragment: numbers in a document
    // need not be unique, and a way must name its ends without doubt.
    std::unordered_map<const CPlace*, std::int32_t> placeNumbers;
    std::vector<const CPlace*> places;
    for (const auto& place : sheet.m_places) {
        if (!place || !wanted.contains(place.get())) continue;
        places.push_back(place.get());
        placeNumbers.emplace(place.get(), static_cast<std::int32_t>(places.size()));
    }
    // A way that would begin and end at the same place joins nothing and stays behind.
    std::vector<const CWay*> ways;
    std::unordered_set<const CWay*> seen;
    for (const CPlace* place : places) {
        for (const CWay* way : place->m_ways) {
            if (way->m_begin == way->m_end || !placeNumbers.contains(way->m_begin) ||
                !placeNumbers.contains(way->m_end) || !seen.insert(way).second) {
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
            written.SetAt("beginPlaceId", FormatInt(placeNumbers.at(way.m_begin)));
            written.SetAt("endPlaceId", FormatInt(placeNumbers.at(way.m_end)));
        });
    }
    for (const auto& picture : sheet.m_pictures) {
        if (!picture || !wanted.contains(picture.get())) continue;
        AppendObjectElement(inner, *picture, kPictureTags, attributes, content, [&](CAttributeMap& written) {
            if (!picture->m_fileUrl.empty()) written.SetAt("fileUrl", picture->m_fileUrl);
        });
    }

    std::string text(kDeclaration);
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
    sheetAttributes.SetAt("mapId", "0");
    scratch.ReadXml(sheetAttributes, content);

    // Every element must have been read, and none may be of another kind.
    CLoadReport report;
    counter.Report(report);
    const CElementTally& in = report.inText;
    if (in.authors != 0 || in.travels != 0 || in.sheets != 0 || in.routes != 0 || in.sections != 0) return std::nullopt;
    if (in.places != scratch.m_places.size() || in.ways != scratch.m_ways.size() ||
        in.pictures != scratch.m_pictures.size()) {
        return std::nullopt;
    }
    if (scratch.m_places.empty() && scratch.m_pictures.empty()) return std::nullopt;

    std::unordered_map<std::int32_t, CPlace*> placeByNumber;
    for (const auto& place : scratch.m_places) {
        if (!placeByNumber.emplace(place->m_id, place.get()).second) return std::nullopt;
    }
    for (const auto& way : scratch.m_ways) {
        const auto begin = placeByNumber.find(way->m_beginPlaceId);
        const auto end = placeByNumber.find(way->m_endPlaceId);
        if (begin == placeByNumber.end() || end == placeByNumber.end() || begin == end) return std::nullopt;
        way->m_begin = begin->second;
        way->m_end = end->second;
    }

    CObjectBundle bundle;
    bundle.places.swap(scratch.m_places);
    bundle.ways.swap(scratch.m_ways);
    bundle.pictures.swap(scratch.m_pictures);
    return bundle;
}
