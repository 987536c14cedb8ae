#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/const_list.h"
#include "xml/xml_object.h"

class CRoute;
class CWay;
class CXmlTextWriter;

// One leg of a route: from a start place along one way to the way's other end.
class CSection final : public CXmlObject {
public:
    explicit CSection(CRoute* route) : m_route(route) {}
    CSection(const CSection&) = delete;
    CSection& operator=(const CSection&) = delete;
    // Touches no way: whatever takes a section out cuts its link first (CDetachment).
    ~CSection() = default;

    // 0, or -15 when startId, endId or wayId is missing.
    std::int32_t ReadXml(const CAttributeMap& attributes, std::string_view content) override {
        CDateMemo dates;
        return ReadFields(attributes, content, dates);
    }
    // ReadXml with the dates through the memo of the reading the element belongs to.
    std::int32_t ReadFields(const CAttributeMap& attributes, std::string_view content, CDateMemo& dates);
    std::int32_t WriteXml(CAttributeMap& attributes, std::string& content) const override;
    // The element WriteXml describes, written straight into the writer.
    void WriteElement(CXmlTextWriter& writer) const;

    // Sets m_way and keeps the ways' m_sections in step: leaves the old way's list and
    // joins the new one's (none for nullptr). Does not touch m_wayId.
    void SetWay(CWay* way);

    DateValue GetDateStart() const { return m_dateStart; }
    DateValue GetDateFinish() const { return m_dateFinish; }
    const CWay* GetWay() const { return m_way; }
    const std::string& GetDescription() const { return m_description; }
    std::int32_t GetStartId() const { return m_startId; }
    std::int32_t GetEndId() const { return m_endId; }
    std::int32_t GetWayId() const { return m_wayId; }
    const CRoute* GetRoute() const { return m_route; }

private:
    friend class CModelAccess;

    auto Attributes() const;

    DateValue m_dateStart = 0;
    DateValue m_dateFinish = 0;
    CWay* m_way = nullptr;  // not owned
    std::string m_description;
    std::int32_t m_startId = 0;
    std::int32_t m_endId = 0;
    std::int32_t m_wayId = 0;
    CRoute* m_route;  // the owner
};

// A named, coloured, dated chain of sections.
class CRoute final : public CXmlObject {
public:
    explicit CRoute(std::int32_t id) : m_id(id) {}
    CRoute(const CRoute&) = delete;
    CRoute& operator=(const CRoute&) = delete;
    ~CRoute() = default;

    // 0, -15 without routeId, or the result of the last section read.
    std::int32_t ReadXml(const CAttributeMap& attributes, std::string_view content) override;
    // ReadXml's first part, all but the sections: -15 without routeId, else 0.
    std::int32_t ReadOwnFields(const CAttributeMap& attributes, std::string_view content);
    static constexpr std::string_view kSectionName = "SECTION";
    std::int32_t WriteXml(CAttributeMap& attributes, std::string& content) const override;
    // The element WriteXml describes, written straight into the writer.
    void WriteElement(CXmlTextWriter& writer) const;

    // New sections take the route's m_dateStart as both dates.
    CSection* AddSection();
    // Before `before`; first when `before` is not a section of this route.
    CSection* InsertSection(const CSection* before);
    // The section must belong to this route.
    std::int32_t RemoveSection(const CSection* section);

    CConstList<std::vector<std::unique_ptr<CSection>>> GetSections() const { return CConstList(m_sections); }
    const std::string& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }
    DateValue GetDateStart() const { return m_dateStart; }
    DateValue GetDateFinish() const { return m_dateFinish; }
    std::int32_t GetId() const { return m_id; }
    std::uint32_t GetColor() const { return m_color; }

    void SetName(std::string name) { m_name = std::move(name); }
    void SetDescription(std::string description) { m_description = std::move(description); }
    void SetDateStart(DateValue date) { m_dateStart = date; }
    void SetDateFinish(DateValue date) { m_dateFinish = date; }

private:
    friend class CModelAccess;

    auto Attributes() const;
    void WriteContent(CXmlTextWriter& writer) const;

    std::vector<std::unique_ptr<CSection>> m_sections;
    std::string m_name;
    std::string m_description;
    DateValue m_dateStart = 0;
    DateValue m_dateFinish = 0;
    std::int32_t m_id;
    std::uint32_t m_color = 255;  // 0x00BBGGRR
};
