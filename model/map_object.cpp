/*
 * Reads and writes the six attributes that sheet objects share, keeping the rectangle as four
 * edges but storing it as position and size.
 */
#include "model/map_object.h"

#include "model/date_attribute.h"

std::int32_t CMapObject::ReadFields(const CAttributeMap& attributes, std::string_view /*content*/, CDateMemo& dates) {
    std::int32_t result = 0;
    // A date of 0 counts as missing.
    if (!ReadDateAttribute(attributes, "dateSeen", m_dateSeen, dates) || m_dateSeen == 0) result = -14;
    if (!ReadIntAttribute(attributes, "X", m_rect.left)) result = -10;
    if (!ReadIntAttribute(attributes, "Y", m_rect.top)) result = -11;
    std::int32_t extent = 0;
    // W counts from the left edge, so X must be read first: X 10 and W 30 give right 40.
    if (ReadIntAttribute(attributes, "W", extent)) m_rect.right = WrapAdd(extent, m_rect.left); else result = -12;
    if (ReadIntAttribute(attributes, "H", extent)) m_rect.bottom = WrapAdd(extent, m_rect.top); else result = -13;
    if (!ReadIntAttribute(attributes, "z_order", m_zOrder)) result = -16;
    return result;
}

std::int32_t CMapObject::WriteXml(CAttributeMap& attributes, std::string& /*content*/) const {
    SetAttributes(attributes, BaseAttributes());
    return 0;
}

std::int32_t CMapObject::Draw(QPainter& /*dc*/, LabelFit /*labels*/, CLabelCache* /*labelCache*/) const {
    return 0;
}
