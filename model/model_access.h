#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/author.h"
#include "model/map_sheet.h"
#include "model/route.h"

// The one door to the writable insides of the objects below the document, for the code
// that may write them: the document's operations, its history, and the readers and writers
// of the model. Everyone else reads through the objects' const accessors; the layer test
// keeps this header inside model/.
//
// The document hands out its objects as const and takes them back as const from its
// callers, so the door takes const objects. That is sound: every model object is created
// non-const on the heap and owned by the document (or by whoever built it, before it joins
// one), so writing it through the owner's door is writing an object that may be written.
class CModelAccess {
public:
    template <class T>
    static T* Mutable(const T* object) {
        return const_cast<T*>(object);
    }
    template <class T>
    static T& Mutable(const T& object) {
        return const_cast<T&>(object);
    }

    static CRect& Rect(const CMapObject& o) { return Mutable(o).m_rect; }
    static std::string& Name(const CMapObject& o) { return Mutable(o).m_name; }
    static std::string& Description(const CMapObject& o) { return Mutable(o).m_description; }
    static std::int32_t& ZOrder(const CMapObject& o) { return Mutable(o).m_zOrder; }
    static DateValue& DateSeen(const CMapObject& o) { return Mutable(o).m_dateSeen; }
    static std::int32_t& Id(const CMapObject& o) { return Mutable(o).m_id; }
    static std::int32_t& ServerId(const CMapObject& o) { return Mutable(o).m_serverId; }
    static std::uint64_t& TakenBy(const CMapObject& o) { return Mutable(o).m_takenBy; }

    static std::vector<CWay*>& Ways(const CPlace& o) { return Mutable(o).m_ways; }
    static std::int32_t& PlaceType(const CPlace& o) { return Mutable(o).m_placeType; }
    static std::int32_t& PlaceLevel(const CPlace& o) { return Mutable(o).m_placeLevel; }
    static std::string& PictUrl(const CPlace& o) { return Mutable(o).m_pictUrl; }

    static CPlace*& Begin(const CWay& o) { return Mutable(o).m_begin; }
    static CPlace*& End(const CWay& o) { return Mutable(o).m_end; }
    static std::vector<CSection*>& Sections(const CWay& o) { return Mutable(o).m_sections; }
    static std::int32_t& BeginPlaceId(const CWay& o) { return Mutable(o).m_beginPlaceId; }
    static std::int32_t& EndPlaceId(const CWay& o) { return Mutable(o).m_endPlaceId; }
    static std::int32_t& WayType(const CWay& o) { return Mutable(o).m_wayType; }
    static std::int32_t& WayLevel(const CWay& o) { return Mutable(o).m_wayLevel; }
    static double& WayLong(const CWay& o) { return Mutable(o).m_wayLong; }
    static std::int32_t& WayMetric(const CWay& o) { return Mutable(o).m_wayMetric; }

    static CImage& Image(const CPicture& o) { return Mutable(o).m_image; }
    static std::string& FileUrl(const CPicture& o) { return Mutable(o).m_fileUrl; }

    static std::vector<std::unique_ptr<CPicture>>& Pictures(const CMapSheet& o) { return Mutable(o).m_pictures; }
    static std::vector<std::unique_ptr<CPlace>>& Places(const CMapSheet& o) { return Mutable(o).m_places; }
    static std::vector<std::unique_ptr<CWay>>& Ways(const CMapSheet& o) { return Mutable(o).m_ways; }
    static std::string& MapName(const CMapSheet& o) { return Mutable(o).m_mapName; }
    static std::string& MapDescription(const CMapSheet& o) { return Mutable(o).m_mapDescription; }
    static CSheetIndex& Index(const CMapSheet& o) { return Mutable(o).m_index; }

    static DateValue& DateStart(const CSection& o) { return Mutable(o).m_dateStart; }
    static DateValue& DateFinish(const CSection& o) { return Mutable(o).m_dateFinish; }
    static CWay*& Way(const CSection& o) { return Mutable(o).m_way; }
    static std::string& Description(const CSection& o) { return Mutable(o).m_description; }
    static std::int32_t& StartId(const CSection& o) { return Mutable(o).m_startId; }
    static std::int32_t& EndId(const CSection& o) { return Mutable(o).m_endId; }
    static std::int32_t& WayId(const CSection& o) { return Mutable(o).m_wayId; }

    static std::vector<std::unique_ptr<CSection>>& Sections(const CRoute& o) { return Mutable(o).m_sections; }
    static std::string& Name(const CRoute& o) { return Mutable(o).m_name; }
    static std::string& Description(const CRoute& o) { return Mutable(o).m_description; }
    static DateValue& DateStart(const CRoute& o) { return Mutable(o).m_dateStart; }
    static DateValue& DateFinish(const CRoute& o) { return Mutable(o).m_dateFinish; }
    static std::int32_t& Id(const CRoute& o) { return Mutable(o).m_id; }
    static std::uint32_t& Color(const CRoute& o) { return Mutable(o).m_color; }
};
