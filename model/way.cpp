#include "model/way.h"

#include <algorithm>

#include <QColor>
#include <QPainter>
#include <QPen>

#include "model/map_drawing.h"
#include "model/object_elements.h"
#include "model/place.h"
#include "model/route.h"

namespace {

constexpr int kPenWidth = 2;
constexpr int kStrokeStep = 3;
constexpr std::int32_t kLabelWidth = 60;
constexpr std::int32_t kLabelHeight = 30;

// Route colours are stored as 0x00BBGGRR.
QColor FromColorRef(std::uint32_t color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QPen SolidPen(const QColor& color) {
    return QPen(color, kPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace

CWay::CWay(std::int32_t id, CPlace* begin, CPlace* end) : m_begin(begin), m_end(end) {
    m_id = id;
}

std::int32_t CWay::ReadFields(const CAttributeMap& attributes, std::string_view content, CDateMemo& dates) {
    CMapObject::ReadFields(attributes, content, dates);
    ReadIntAttribute(attributes, "wayId", m_id);
    ReadTextAttribute(attributes, "wayName", m_name);
    ReadIntAttribute(attributes, "beginPlaceId", m_beginPlaceId);
    ReadIntAttribute(attributes, "endPlaceId", m_endPlaceId);
    ReadIntAttribute(attributes, "serverWayId", m_serverId);
    ReadIntAttribute(attributes, "wayType", m_wayType);
    ReadIntAttribute(attributes, "wayLevel", m_wayLevel);
    if (const std::string_view* length = attributes.LookupKey("wayLong")) m_wayLong = ReadReal(*length);
    ReadIntAttribute(attributes, "wayMetric", m_wayMetric);
    m_description = ReadDescription(content);
    return 0;
}

auto CWay::Attributes() const {
    // An end the loader could not link keeps the number the file gave it.
    const std::int32_t begin = m_begin != nullptr ? m_begin->GetId() : m_beginPlaceId;
    const std::int32_t end = m_end != nullptr ? m_end->GetId() : m_endPlaceId;
    return std::tuple_cat(BaseAttributes(),
                          std::tuple{IntAttribute<"wayId">(m_id), TextAttribute<"wayName">(m_name),
                                     IntAttribute<"beginPlaceId">(begin), IntAttribute<"endPlaceId">(end),
                                     IntAttribute<"serverWayId">(m_serverId), IntAttribute<"wayType">(m_wayType),
                                     IntAttribute<"wayLevel">(m_wayLevel), RealAttribute<"wayLong">(m_wayLong),
                                     IntAttribute<"wayMetric">(m_wayMetric)});
}

std::int32_t CWay::WriteXml(CAttributeMap& attributes, std::string& content) const {
    SetAttributes(attributes, Attributes());
    content.clear();
    AppendDescription(content, m_description);
    return 0;
}

void CWay::WriteElement(CXmlTextWriter& writer) const {
    WriteDescribedElement(writer, kWayTags, Attributes(), m_description);
}

std::int32_t CWay::UpdateRect() {
    if (m_begin == nullptr || m_end == nullptr) return -1;
    m_rect.left = Midpoint(CentreX(m_begin->GetRect()), CentreX(m_end->GetRect()));
    m_rect.top = Midpoint(CentreY(m_begin->GetRect()), CentreY(m_end->GetRect()));
    m_rect.right = WrapAdd(m_rect.left, kLabelWidth);
    m_rect.bottom = WrapAdd(m_rect.top, kLabelHeight);
    return 0;
}

std::int32_t CWay::Draw(QPainter& dc, LabelFit labels, CLabelCache* labelCache) const {
    if (m_begin == nullptr || m_end == nullptr) return 0;
    // Wide: dx squared and a stroke beside a line at the edge of the coordinates pass
    // beyond 32 bits.
    const QPointF begin(CentreX(m_begin->GetRect()), CentreY(m_begin->GetRect()));
    const QPointF end(CentreX(m_end->GetRect()), CentreY(m_end->GetRect()));

    // The state is put back by hand, not by restore(): a paint engine that writes its
    // state out (SVG) takes each restore and each change, even to the same value, as a
    // state of its own.
    const QPen pen = dc.pen();
    dc.setPen(SolidPen(Qt::black));
    DrawSegment(dc, begin, end);

    // Steep and diagonal lines get their strokes beside them, flat ones below them.
    const double dx = begin.x() - end.x();
    const double dy = begin.y() - end.y();
    const QPointF step = dx * dx <= dy * dy ? QPointF(kStrokeStep, 0) : QPointF(0, kStrokeStep);
    QPointF offset;
    for (const CSection* section : m_sections) {
        offset += step;
        dc.setPen(SolidPen(FromColorRef(section->GetRoute()->GetColor())));
        DrawSegment(dc, begin + offset, end + offset);
    }
    dc.setPen(pen);

    const Qt::BGMode mode = dc.backgroundMode();
    if (mode != Qt::TransparentMode) dc.setBackgroundMode(Qt::TransparentMode);
    DrawLabel(dc, m_rect, m_name, labels, labelCache);
    if (mode != Qt::TransparentMode) dc.setBackgroundMode(mode);
    return 0;
}
