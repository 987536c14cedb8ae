#pragma once

#include <vector>

#include "model/map_object.h"

class CPlace;
class CSection;

// A track between two places: a line between their centres with a label box (m_rect)
// and one stroke per route section that runs along it.
class CWay : public CMapObject {
public:
    CWay() = default;
    // Attaches nothing: the creator appends the way to both places' m_ways.
    CWay(std::int32_t id, CPlace* begin, CPlace* end);
    // Removes the way from both places' m_ways and detaches every section
    // (no way, and way, start and end numbers 0).
    ~CWay() override;

    std::int32_t ReadXml(const CAttributeMap& attributes, std::string_view content) override;  // always 0
    std::int32_t WriteXml(CAttributeMap& attributes, std::string& content) const override;
    // Draws nothing until both ends are linked.
    std::int32_t Draw(QPainter& dc, LabelFit labels = LabelFit::Box) const override;
    std::int32_t GetKind() const override { return kKindWay; }

    // The 60 by 30 label box with its top-left corner at the midpoint of the line;
    // -1 with the box unchanged while an end is not linked.
    std::int32_t UpdateRect();

    CPlace* m_begin = nullptr;
    CPlace* m_end = nullptr;
    std::vector<CSection*> m_sections;  // not owned; each names this way
    // The numbers read from the file. Written back while an end is not linked.
    std::int32_t m_beginPlaceId = 0;
    std::int32_t m_endPlaceId = 0;
    std::int32_t m_wayType = 0;
    std::int32_t m_wayLevel = 0;
    double m_wayLong = 0.0;
    std::int32_t m_wayMetric = 0;
};
