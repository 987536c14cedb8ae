#pragma once

#include <memory>
#include <vector>

#include "model/const_list.h"
#include "model/map_object.h"
#include "model/picture.h"
#include "model/place.h"
#include "model/sheet_index.h"
#include "model/way.h"

class CItinerixDoc;

// One drawing surface: a named rectangle that owns its places, ways and pictures.
// Deleting an object empties its slot instead of closing the gap, so the indices of the
// others stay put while the document is open; every walk skips empty slots.
class CMapSheet : public CMapObject {
public:
    CMapSheet(CItinerixDoc* doc, DateValue date, std::int32_t id);
    // Touches nothing outside the sheet: taking a sheet out of a document cuts every way
    // that ends at its places first (CDetachment), and a document's sheets go all together.
    ~CMapSheet() override = default;

    // -1 without mapId (then nothing but the base attributes is read), else 0.
    std::int32_t ReadXml(const CAttributeMap& attributes, std::string_view content) override;
    // ReadXml's first part, all but the objects: false without mapId, and then the objects
    // are not read. Their lists are read by the element names below, each on its own.
    bool ReadOwnFields(const CAttributeMap& attributes, std::string_view content);
    static constexpr std::string_view kPlaceName = "PLACE";
    static constexpr std::string_view kWayName = "WAY";
    static constexpr std::string_view kPictureName = "PICTURE";
    std::int32_t WriteXml(CAttributeMap& attributes, std::string& content) const override;
    // The element WriteXml describes, written straight into the writer: saving a large
    // sheet never holds all of its text.
    void WriteElement(CXmlTextWriter& writer) const;
    std::int32_t GetKind() const override { return kKindSheet; }

    struct Hit {
        std::int32_t kind = kKindNone;
        const CMapObject* object = nullptr;
    };
    // The (n+1)-th object whose rectangle contains the point, counting places, then
    // pictures, then ways (by their label box), each in array order.
    Hit FindObjectAt(std::int32_t x, std::int32_t y, std::int32_t n) const;

    // The objects that may reach the area (sheet pixels), by kind and slot; see CSheetIndex.
    std::vector<CSheetIndex::CCandidate> ObjectsNear(const QRect& area) const { return m_index.Near(*this, area); }
    const CSheetIndex& GetIndex() const { return m_index; }

    const CItinerixDoc* GetDoc() const { return m_doc; }
    CConstList<std::vector<std::unique_ptr<CPicture>>> GetPictures() const { return CConstList(m_pictures); }
    CConstList<std::vector<std::unique_ptr<CPlace>>> GetPlaces() const { return CConstList(m_places); }
    CConstList<std::vector<std::unique_ptr<CWay>>> GetWays() const { return CConstList(m_ways); }
    const std::string& GetMapName() const { return m_mapName; }
    const std::string& GetMapDescription() const { return m_mapDescription; }

    void SetMapName(std::string name) { m_mapName = std::move(name); }
    void SetMapDescription(std::string description) { m_mapDescription = std::move(description); }

private:
    friend class CModelAccess;

    auto Attributes() const;
    void WriteContent(CXmlTextWriter& writer) const;

    CItinerixDoc* m_doc;
    std::vector<std::unique_ptr<CPicture>> m_pictures;
    std::vector<std::unique_ptr<CPlace>> m_places;
    std::vector<std::unique_ptr<CWay>> m_ways;
    std::string m_mapName = "Default Name";
    std::string m_mapDescription;
    CSheetIndex m_index;
};
