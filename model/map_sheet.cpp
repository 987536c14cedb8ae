/*
 * Reads, writes and hit-tests a sheet with the places, ways and pictures it owns. Reading takes
 * the sheet's own fields first and stops there without a mapId; otherwise each kind of object is
 * gathered by its tag from the same content. Writing goes either into a map and a string or
 * straight into a writer, and both ways share Attributes and WriteContent, so that they agree. A
 * point is looked up through the index, or by walking the lists where the index does not reach.
 */
#include "model/map_sheet.h"

#include <algorithm>
#include <cstdlib>

#include "model/itinerix_doc.h"
#include "model/map_drawing.h"
#include "model/object_elements.h"
#include "model/split_list.h"

namespace {

template <class T>
void ReadChildren(std::string_view text, std::string_view tag, std::vector<std::unique_ptr<T>>& objects) {
    CSplitList<T>(text, tag, [] { return std::make_unique<T>(); }).ReadInto(objects, 0);
}

template <class T>
void WriteChildren(CXmlTextWriter& writer, const std::vector<std::unique_ptr<T>>& objects) {
    for (const auto& object : objects) {
        if (object) object->WriteElement(writer);
    }
}

// Room for the elements of the objects, so that a large sheet's text is not copied again
// each time its string doubles.
template <class T>
std::size_t RoughTextSize(const std::vector<std::unique_ptr<T>>& objects) {
    // An allowance per object, not a limit: a name of 5 and a description of 15 characters count
    // as 340, and the string still grows if that falls short.
    constexpr std::size_t kAttributesAndTags = 320;
    std::size_t size = 0;
    for (const auto& object : objects) {
        if (object) size += kAttributesAndTags + object->GetName().size() + object->GetDescription().size();
    }
    return size;
}

// Counts down `remaining` over the objects containing the point; the one met at zero is returned.
template <class T>
const CMapObject* NthAt(const std::vector<std::unique_ptr<T>>& objects, std::int32_t x, std::int32_t y,
                  std::int32_t& remaining) {
    for (const auto& object : objects) {
        if (!object || !object->GetRect().Contains(x, y)) continue;
        if (remaining == 0) return object.get();
        --remaining;
    }
    return nullptr;
}

}  // namespace

CMapSheet::CMapSheet(CItinerixDoc* doc, DateValue date, std::int32_t id) : m_doc(doc) {
    m_rect = {0, 0, 1000, 800};
    m_dateSeen = date;
    m_id = id;
}

std::int32_t CMapSheet::ReadXml(const CAttributeMap& attributes, std::string_view content) {
    if (!ReadOwnFields(attributes, content)) return -1;
    ReadChildren(content, kPlaceName, m_places);
    ReadChildren(content, kWayName, m_ways);
    ReadChildren(content, kPictureName, m_pictures);
    return 0;
}

bool CMapSheet::ReadOwnFields(const CAttributeMap& attributes, std::string_view content) {
    // The base's code is dropped, so a sheet without a date or size still loads; only an
    // unreadable mapId fails.
    CMapObject::ReadXml(attributes, content);
    if (!ReadIntAttribute(attributes, "mapId", m_id)) return false;
    ReadTextAttribute(attributes, "mapName", m_mapName);
    m_mapDescription = ReadDescription(content);
    return true;
}

// The return type is deduced, so this definition must stay above WriteXml and WriteElement, which
// use it.
auto CMapSheet::Attributes() const {
    return std::tuple_cat(BaseAttributes(),
                          std::tuple{IntAttribute<"mapId">(m_id), TextAttribute<"mapName">(m_mapName)});
}

std::int32_t CMapSheet::WriteXml(CAttributeMap& attributes, std::string& content) const {
    SetAttributes(attributes, Attributes());
    content.clear();
    content.reserve(RoughTextSize(m_places) + RoughTextSize(m_ways) + RoughTextSize(m_pictures));
    AppendWritten(content, [this](CXmlTextWriter& writer) { WriteContent(writer); });
    return 0;
}

void CMapSheet::WriteElement(CXmlTextWriter& writer) const {
    WriteElementTo(writer, kMapTags, Attributes(), [&] { WriteContent(writer); });
}

void CMapSheet::WriteContent(CXmlTextWriter& writer) const {
    writer.Append("\r\n\t\t\t");
    writer.AppendDescription(m_mapDescription);
    // The order of the kinds does not matter to ReadXml, which looks for each by its tag. Empty
    // slots leave no trace in the text.
    WriteChildren(writer, m_places);
    WriteChildren(writer, m_ways);
    WriteChildren(writer, m_pictures);
}

CMapSheet::Hit CMapSheet::FindObjectAt(std::int32_t x, std::int32_t y, std::int32_t n) const {
    if (n < 0) return {};
    std::int32_t remaining = n;
    // The index holds boxes cut at the drawable limit: points beyond it are looked for in
    // the lists themselves.
    if (std::max(std::abs(std::int64_t{x}), std::abs(std::int64_t{y})) < kDrawableLimit) {
        std::vector<CSheetIndex::CCandidate> near = ObjectsNear(QRect(x, y, 1, 1));
        // Places, pictures, ways: not the order of the kind codes, but the one in which the lists
        // are walked below.
        const auto rank = [](const CSheetIndex::CCandidate& c) { return c.kind == kKindPlace ? 0 : c.kind == kKindPicture ? 1 : 2; };
        // Already in slot order within each kind.
        std::stable_sort(near.begin(), near.end(), [&rank](const auto& a, const auto& b) { return rank(a) < rank(b); });
        for (const CSheetIndex::CCandidate& candidate : near) {
            // The index only tells what may reach the pixel; the rectangle decides, as it does in
            // NthAt.
            if (!candidate.object->GetRect().Contains(x, y)) continue;
            if (remaining-- == 0) return {candidate.kind, candidate.object};
        }
        return {};
    }
    // The count carries over from list to list: with n = 3 and two places at the point, the
    // pictures start at 1 and the second one there is returned.
    if (const CMapObject* place = NthAt(m_places, x, y, remaining)) return {kKindPlace, place};
    if (const CMapObject* picture = NthAt(m_pictures, x, y, remaining)) return {kKindPicture, picture};
    if (const CMapObject* way = NthAt(m_ways, x, y, remaining)) return {kKindWay, way};
    return {};
}
