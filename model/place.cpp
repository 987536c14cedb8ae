/*
 * Moves a place between its attributes and its fields, and draws it as a box with a label. Both
 * writers take their fields from Attributes(), so they agree; a new field must be added there and
 * in ReadFields.
 */
#include "model/place.h"

#include "model/map_drawing.h"
#include "model/object_elements.h"

// A failed read only replaces the result and reading goes on, so the other fields are still
// filled. With placeId and placeType both missing, -15 is set first and -23 is returned.
std::int32_t CPlace::ReadFields(const CAttributeMap& attributes, std::string_view content, CDateMemo& dates) {
    std::int32_t result = CMapObject::ReadFields(attributes, content, dates);
    if (!ReadIntAttribute(attributes, "placeId", m_id)) result = -15;
    if (!ReadTextAttribute(attributes, "placeName", m_name)) result = -18;
    if (!ReadTextAttribute(attributes, "pictUrl", m_pictUrl)) result = -20;
    if (!ReadIntAttribute(attributes, "serverPlaceId", m_serverId)) result = -17;
    if (!ReadIntAttribute(attributes, "placeType", m_placeType)) result = -23;
    if (!ReadIntAttribute(attributes, "placeLevel", m_placeLevel)) result = -24;
    m_description = ReadDescription(content);
    return result;
}

// The return type is deduced, so this definition must stay above the writers that call it.
auto CPlace::Attributes() const {
    return std::tuple_cat(BaseAttributes(),
                          std::tuple{IntAttribute<"placeId">(m_id), TextAttribute<"placeName">(m_name),
                                     TextAttribute<"pictUrl">(m_pictUrl), IntAttribute<"serverPlaceId">(m_serverId),
                                     IntAttribute<"placeType">(m_placeType), IntAttribute<"placeLevel">(m_placeLevel)});
}

std::int32_t CPlace::WriteXml(CAttributeMap& attributes, std::string& content) const {
    SetAttributes(attributes, Attributes());
    // The caller may reuse one string for many objects, so old text is dropped before appending.
    content.clear();
    AppendDescription(content, m_description);
    return 0;
}

void CPlace::WriteElement(CXmlTextWriter& writer) const {
    WriteDescribedElement(writer, kPlaceTags, Attributes(), m_description);
}

std::int32_t CPlace::Draw(QPainter& dc, LabelFit labels, CLabelCache* labelCache) const {
    DrawBox(dc, m_rect);
    DrawLabel(dc, m_rect, m_name, labels, labelCache);
    return 0;
}

// The reach tests run a way's line between these centres, so changing the rounding here shifts
// them too.
std::int32_t CentreX(const CRect& rect) {
    return Midpoint(rect.left, rect.right);
}

std::int32_t CentreY(const CRect& rect) {
    return Midpoint(rect.top, rect.bottom);
}
