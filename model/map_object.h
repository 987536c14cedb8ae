#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "xml/attribute_fields.h"
#include "xml/xml_object.h"

class CXmlTextWriter;
class CLabelCache;
class QPainter;

// Sheet coordinates come from files unchecked: sums are taken wide and wrapped back.
inline std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(a) + b);
}
// Halfway between two coordinates, truncating toward zero.
inline std::int32_t Midpoint(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>((static_cast<std::int64_t>(a) + b) / 2);
}

// A rectangle in sheet units; nothing keeps right >= left or bottom >= top.
struct CRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t Width() const { return static_cast<std::int32_t>(static_cast<std::int64_t>(right) - left); }
    std::int32_t Height() const { return static_cast<std::int32_t>(static_cast<std::int64_t>(bottom) - top); }
    // Left and top edges inside, right and bottom edges outside.
    bool Contains(std::int32_t x, std::int32_t y) const { return left <= x && x < right && top <= y && y < bottom; }
    bool operator==(const CRect&) const = default;
};

// Kind codes returned by GetKind.
enum MapObjectKind : std::int32_t {
    kKindNone = 0,
    kKindPlace = 1,
    kKindWay = 2,
    kKindPicture = 3,
    kKindSheet = 4,
};

// How a label meets its box. Box: as the editor shows it, wrapped at words, a word too
// wide cut with an ellipsis, a later line only when it fits, clipped to the box. Whole:
// for drawings read away from the editor, wrapped the same way but never cut: a word
// too wide spreads evenly past both sides, lines that do not fit run on below the box.
enum class LabelFit { Box, Whole };

// Everything that lies on a sheet, and the sheet itself: geometry, stacking value, date,
// name, description and numbers, with the six attributes every such element carries.
class CMapObject : public CXmlObject {
public:
    CMapObject() = default;
    CMapObject(const CMapObject&) = delete;
    CMapObject& operator=(const CMapObject&) = delete;

    // Reads dateSeen, X, Y, W, H, z_order; the code is that of the last one missing
    // (-14, -10, -11, -12, -13, -16).
    std::int32_t ReadXml(const CAttributeMap& attributes, std::string_view content) override {
        CDateMemo dates;
        return ReadFields(attributes, content, dates);
    }
    // ReadXml with the dates through the memo of the reading the element belongs to.
    std::int32_t ReadFields(const CAttributeMap& attributes, std::string_view content, CDateMemo& dates);
    // Empties the map, then inserts dateSeen, X, Y, W, H, z_order; leaves the content alone.
    std::int32_t WriteXml(CAttributeMap& attributes, std::string& content) const override;
    virtual ~CMapObject() = default;
    // Draws in sheet coordinates, labels as `labels` says, laid out through the cache
    // when one is given; the base draws nothing.
    virtual std::int32_t Draw(QPainter& dc, LabelFit labels = LabelFit::Box, CLabelCache* labelCache = nullptr) const;
    virtual std::int32_t GetKind() const = 0;

    const CRect& GetRect() const { return m_rect; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }
    std::int32_t GetZOrder() const { return m_zOrder; }
    DateValue GetDateSeen() const { return m_dateSeen; }
    std::int32_t GetId() const { return m_id; }
    std::int32_t GetServerId() const { return m_serverId; }

    // What a dialog edits, on an object of its own (a copy, or one not yet added): the
    // document hands out its objects as const only.
    void SetRect(const CRect& rect) { m_rect = rect; }
    void SetName(std::string name) { m_name = std::move(name); }
    void SetDescription(std::string description) { m_description = std::move(description); }
    void SetZOrder(std::int32_t zOrder) { m_zOrder = zOrder; }
    void SetDateSeen(DateValue date) { m_dateSeen = date; }
    void SetId(std::int32_t id) { m_id = id; }
    void SetServerId(std::int32_t id) { m_serverId = id; }

protected:
    friend class CModelAccess;

    // dateSeen, X, Y, W, H, z_order, in the order WriteXml stores them.
    auto BaseAttributes() const {
        return std::tuple{DateAttribute<"dateSeen">(m_dateSeen), IntAttribute<"X">(m_rect.left),
                          IntAttribute<"Y">(m_rect.top),         IntAttribute<"W">(m_rect.Width()),
                          IntAttribute<"H">(m_rect.Height()),    IntAttribute<"z_order">(m_zOrder)};
    }

    CRect m_rect;
    std::string m_name;
    std::string m_description;
    std::int32_t m_zOrder = 0;  // smaller lies above larger
    DateValue m_dateSeen = 0;
    std::int32_t m_id = 0;
    std::int32_t m_serverId = 0;
    // The recording of the history that last took the object out, so that a recording
    // knows its own objects without a set of them; 0 for none.
    std::uint64_t m_takenBy = 0;
};
