#pragma once

#include <vector>

#include "model/const_list.h"
#include "model/map_object.h"

class CWay;

// A point of interest, drawn as a labelled box; what ways join.
class CPlace : public CMapObject {
public:
    CPlace() = default;
    explicit CPlace(std::int32_t id) { m_id = id; }

    // Base codes, then -15 placeId, -18 placeName, -20 pictUrl, -17 serverPlaceId,
    // -23 placeType, -24 placeLevel; the last one missing wins.
    std::int32_t ReadXml(const CAttributeMap& attributes, std::string_view content) override {
        CDateMemo dates;
        return ReadFields(attributes, content, dates);
    }
    // ReadXml with the dates through the memo of the reading the element belongs to.
    std::int32_t ReadFields(const CAttributeMap& attributes, std::string_view content, CDateMemo& dates);
    std::int32_t WriteXml(CAttributeMap& attributes, std::string& content) const override;
    // The element WriteXml describes, written straight into the writer.
    void WriteElement(CXmlTextWriter& writer) const;
    std::int32_t Draw(QPainter& dc, LabelFit labels = LabelFit::Box, CLabelCache* labelCache = nullptr) const override;
    std::int32_t GetKind() const override { return kKindPlace; }

    CConstList<std::vector<CWay*>> GetWays() const { return CConstList(m_ways); }
    std::int32_t GetPlaceType() const { return m_placeType; }
    std::int32_t GetPlaceLevel() const { return m_placeLevel; }
    const std::string& GetPictUrl() const { return m_pictUrl; }

    void SetPlaceType(std::int32_t type) { m_placeType = type; }
    void SetPlaceLevel(std::int32_t level) { m_placeLevel = level; }
    void SetPictUrl(std::string path) { m_pictUrl = std::move(path); }

private:
    friend class CModelAccess;

    auto Attributes() const;

    // Every way that begins or ends here, in attaching order; not owned. Whoever destroys
    // a place destroys these ways first.
    std::vector<CWay*> m_ways;
    std::int32_t m_placeType = 0;
    std::int32_t m_placeLevel = 0;
    std::string m_pictUrl;
};

// Centre of a box, with division truncating toward zero.
std::int32_t CentreX(const CRect& rect);
std::int32_t CentreY(const CRect& rect);
