#pragma once

#include <vector>

#include "model/const_list.h"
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
    // Touches no other object: whatever takes a way out of a document cuts its links first
    // (CDetachment), and a document's objects go all together.
    ~CWay() override = default;

    std::int32_t ReadXml(const CAttributeMap& attributes, std::string_view content) override {
        CDateMemo dates;
        return ReadFields(attributes, content, dates);
    }  // always 0
    // ReadXml with the dates through the memo of the reading the element belongs to.
    std::int32_t ReadFields(const CAttributeMap& attributes, std::string_view content, CDateMemo& dates);
    std::int32_t WriteXml(CAttributeMap& attributes, std::string& content) const override;
    // The element WriteXml describes, written straight into the writer.
    void WriteElement(CXmlTextWriter& writer) const;
    // Draws nothing until both ends are linked.
    std::int32_t Draw(QPainter& dc, LabelFit labels = LabelFit::Box, CLabelCache* labelCache = nullptr) const override;
    std::int32_t GetKind() const override { return kKindWay; }

    // The 60 by 30 label box with its top-left corner at the midpoint of the line;
    // -1 with the box unchanged while an end is not linked.
    std::int32_t UpdateRect();

    const CPlace* GetBegin() const { return m_begin; }
    const CPlace* GetEnd() const { return m_end; }
    CConstList<std::vector<CSection*>> GetSections() const { return CConstList(m_sections); }
    std::int32_t GetBeginPlaceId() const { return m_beginPlaceId; }
    std::int32_t GetEndPlaceId() const { return m_endPlaceId; }
    std::int32_t GetWayType() const { return m_wayType; }
    std::int32_t GetWayLevel() const { return m_wayLevel; }
    double GetWayLong() const { return m_wayLong; }
    std::int32_t GetWayMetric() const { return m_wayMetric; }

    void SetWayType(std::int32_t type) { m_wayType = type; }
    void SetWayLevel(std::int32_t level) { m_wayLevel = level; }
    void SetWayLong(double length) { m_wayLong = length; }
    void SetWayMetric(std::int32_t metric) { m_wayMetric = metric; }

private:
    friend class CModelAccess;

    auto Attributes() const;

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
