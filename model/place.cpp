#include "model/place.h"

#include "model/map_drawing.h"

std::int32_t CPlace::ReadXml(const CAttributeMap& attributes, std::string_view content) {
    std::int32_t result = CMapObject::ReadXml(attributes, content);
    if (!ReadIntAttribute(attributes, "placeId", m_id)) result = -15;
    if (!ReadTextAttribute(attributes, "placeName", m_name)) result = -18;
    if (!ReadTextAttribute(attributes, "pictUrl", m_pictUrl)) result = -20;
    if (!ReadIntAttribute(attributes, "serverPlaceId", m_serverId)) result = -17;
    if (!ReadIntAttribute(attributes, "placeType", m_placeType)) result = -23;
    if (!ReadIntAttribute(attributes, "placeLevel", m_placeLevel)) result = -24;
    m_description = ReadDescription(content);
    return result;
}

std::int32_t CPlace::WriteXml(CAttributeMap& attributes, std::string& content) const {
    CMapObject::WriteXml(attributes, content);
    attributes.SetAt("placeId", FormatInt(m_id));
    attributes.SetAt("placeName", m_name);
    attributes.SetAt("pictUrl", m_pictUrl);
    attributes.SetAt("serverPlaceId", FormatInt(m_serverId));
    attributes.SetAt("placeType", FormatInt(m_placeType));
    attributes.SetAt("placeLevel", FormatInt(m_placeLevel));
    content.clear();
    AppendDescription(content, m_description);
    return 0;
}

std::int32_t CPlace::Draw(QPainter& dc, LabelFit labels, CLabelCache* labelCache) const {
    DrawBox(dc, m_rect);
    DrawLabel(dc, m_rect, m_name, labels, labelCache);
    return 0;
}

std::int32_t CentreX(const CRect& rect) {
    return Midpoint(rect.left, rect.right);
}

std::int32_t CentreY(const CRect& rect) {
    return Midpoint(rect.top, rect.bottom);
}
