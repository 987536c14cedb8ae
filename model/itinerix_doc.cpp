#include "model/itinerix_doc.h"

#include <ctime>

#include "model/doc_prompts.h"

namespace {

// Room for a MAP or ROUTE element's tags and attributes around its content, so that the
// text grows once per element instead of doubling past large sheets.
constexpr std::size_t kElementOverhead = 1024;

void ReadDateAttribute(const CAttributeMap& attributes, std::string_view key, DateValue& target) {
    if (const std::string* value = attributes.Lookup(key)) target = ParseDate(*value);
}

void AppendDateAttribute(std::string& out, std::string_view key, DateValue date) {
    out.push_back(' ');
    out.append(key);
    out.append("=\"");
    out.append(FormatDate(date));
    out.push_back('"');
}

}  // namespace

CItinerixDoc::CItinerixDoc(CRefLists* refLists, CDocPrompts* prompts)
    : m_travelDateSeen(static_cast<DateValue>(std::time(nullptr))), m_refLists(refLists), m_prompts(prompts) {}

CItinerixDoc::~CItinerixDoc() {
    // Each object leaves its list before it is destroyed, so that a sheet looking for ways
    // of other sheets that end at its places sees only sheets that still exist.
    while (!m_routes.empty()) {
        std::unique_ptr<CRoute> route = std::move(m_routes.front());
        m_routes.pop_front();
    }
    while (!m_sheets.empty()) {
        std::unique_ptr<CMapSheet> sheet = std::move(m_sheets.front());
        m_sheets.pop_front();
    }
}

bool CItinerixDoc::OnNewDocument() {
    if (!CDocumentBase::OnNewDocument()) return false;
    m_sheets.push_back(std::make_unique<CMapSheet>(this, m_travelDateSeen, m_nextSheetId));
    ++m_nextSheetId;
    return true;
}

std::int32_t CItinerixDoc::ReadXml(const CAttributeMap& /*attributes*/, std::string_view content) {
    CAttributeMap map;
    std::string_view element;  // views into the file text: nothing is copied
    if (ReadElement(map, element, "AUTHOR", 0, content) >= 0) m_author.ReadXml(map, element);

    map.RemoveAll();
    std::string_view travel;
    if (ReadElement(map, travel, "TRAVEL", 0, content) < 0) return -1;
    ReadDateAttribute(map, "dateBegin", m_dateBegin);
    ReadDateAttribute(map, "dateEnd", m_dateEnd);
    ReadDateAttribute(map, "dateSeen", m_travelDateSeen);
    m_description = ReadDescription(travel);

    // The map is emptied before the sheets and before the routes, not between two
    // elements: a later MAP or ROUTE without some attribute takes the earlier one's value.
    map.RemoveAll();
    for (std::int32_t pos = 0; (pos = ReadElement(map, element, "MAP", pos, travel)) > 0;) {
        auto sheet = std::make_unique<CMapSheet>(this, m_travelDateSeen, m_nextSheetId);
        sheet->ReadXml(map, element);
        m_sheets.push_back(std::move(sheet));
    }
    map.RemoveAll();
    for (std::int32_t pos = 0; (pos = ReadElement(map, element, "ROUTE", pos, travel)) > 0;) {
        auto route = std::make_unique<CRoute>(0);
        route->ReadXml(map, element);
        m_routes.push_back(std::move(route));
    }
    return 0;
}

std::int32_t CItinerixDoc::WriteXml(CAttributeMap& /*attributes*/, std::string& content) const {
    CAttributeMap map;
    std::string inner;
    content.clear();
    if (m_author.WriteXml(map, inner) >= 0) AppendElement(content, "\r\n\t<AUTHOR", map, ">", inner, "</AUTHOR>");

    content.append("\r\n\t<TRAVEL");
    AppendDateAttribute(content, "dateSeen", m_travelDateSeen);
    AppendDateAttribute(content, "dateBegin", m_dateBegin);
    AppendDateAttribute(content, "dateEnd", m_dateEnd);
    content.append("> \r\n\t\t");
    AppendDescription(content, m_description);

    for (const auto& sheet : m_sheets) {
        map.RemoveAll();
        inner.clear();
        if (sheet->WriteXml(map, inner) < 0) continue;
        content.reserve(content.size() + inner.size() + kElementOverhead);
        AppendElement(content, "\r\n\t\t<MAP", map, "> ", inner, "\r\n\t\t</MAP>\r\n");
    }
    for (const auto& route : m_routes) {
        map.RemoveAll();
        inner.clear();
        if (route->WriteXml(map, inner) < 0) continue;
        content.reserve(content.size() + inner.size() + kElementOverhead);
        AppendElement(content, "\r\n\t\t<ROUTE", map, "> ", inner, "\r\n\t\t</ROUTE>\r\n");
    }
    content.append("\r\n\t</TRAVEL>");
    return 0;
}

std::int32_t CItinerixDoc::EditAuthor() {
    if (m_prompts != nullptr && m_prompts->EditAuthor(*this, m_author)) {
        SetModifiedFlag();
        UpdateAllViews(nullptr);
    }
    return 0;
}

std::int32_t CItinerixDoc::EditTravel() {
    if (m_prompts != nullptr && m_prompts->EditTravel(*this)) {
        SetModifiedFlag();
        UpdateAllViews(nullptr);
    }
    return 0;
}
