/*
 * Reads, writes and edits routes with the sections they own, and keeps the link between a section
 * and its way in step on both sides. Reading takes a route's own fields first and then hands its
 * content to the split list, which fills the sections. Writing into an attribute map and writing
 * straight to a writer share the same attribute tuples and content. New sections are all made by
 * one helper, while removal goes through a detachment record.
 */
#include "model/route.h"

#include <algorithm>

#include "model/date_attribute.h"
#include "model/link_lists.h"
#include "model/model_access.h"
#include "model/object_elements.h"
#include "model/split_list.h"
#include "model/undo/detachment.h"
#include "model/way.h"

namespace {

// The vector holds pointers to the sections, so the returned section stays at its address when
// later insertions move the vector's elements.
CSection* InsertNewSection(CRoute& route, std::vector<std::unique_ptr<CSection>>::iterator position) {
    auto section = std::make_unique<CSection>(&route);
    CModelAccess::DateStart(*section) = route.GetDateStart();
    CModelAccess::DateFinish(*section) = route.GetDateStart();
    return CModelAccess::Sections(route).insert(position, std::move(section))->get();
}

}  // namespace

void CSection::SetWay(CWay* way) {
    // Without this return, setting the same way again would move the section to the end of the
    // way's list.
    if (m_way == way) return;
    if (m_way != nullptr) UnlinkFromBack(CModelAccess::Sections(*m_way), static_cast<const CSection*>(this));
    m_way = way;
    if (m_way != nullptr) CModelAccess::Sections(*m_way).push_back(this);
}

// A missing id sets the result but does not stop the reading, so the other fields, dates and
// description are still taken. Missing dates do not change the result.
std::int32_t CSection::ReadFields(const CAttributeMap& attributes, std::string_view content, CDateMemo& dates) {
    std::int32_t result = 0;
    if (!ReadIntAttribute(attributes, "startId", m_startId)) result = -15;
    if (!ReadIntAttribute(attributes, "endId", m_endId)) result = -15;
    if (!ReadIntAttribute(attributes, "wayId", m_wayId)) result = -15;
    ReadDateAttribute(attributes, "dateStart", m_dateStart, dates);
    ReadDateAttribute(attributes, "dateFinish", m_dateFinish, dates);
    m_description = ReadDescription(content);
    return result;
}

// WriteXml and WriteElement both take the attributes from here, so a field added to this tuple
// reaches both forms.
auto CSection::Attributes() const {
    return std::tuple{IntAttribute<"startId">(m_startId), IntAttribute<"endId">(m_endId),
                      IntAttribute<"wayId">(m_wayId), DateAttribute<"dateStart">(m_dateStart),
                      DateAttribute<"dateFinish">(m_dateFinish)};
}

std::int32_t CSection::WriteXml(CAttributeMap& attributes, std::string& content) const {
    SetAttributes(attributes, Attributes());
    content.clear();
    AppendDescription(content, m_description);
    return 0;
}

void CSection::WriteElement(CXmlTextWriter& writer) const {
    WriteDescribedElement(writer, kSectionTags, Attributes(), m_description);
}

std::int32_t CRoute::ReadXml(const CAttributeMap& attributes, std::string_view content) {
    const std::int32_t own = ReadOwnFields(attributes, content);
    // The result is the last section's when there are sections.
    return CSplitList<CSection>(content, kSectionName, [this] { return std::make_unique<CSection>(this); })
        .ReadInto(m_sections, own);
}

std::int32_t CRoute::ReadOwnFields(const CAttributeMap& attributes, std::string_view content) {
    CDateMemo dates;
    std::int32_t result = 0;
    if (!ReadIntAttribute(attributes, "routeId", m_id)) result = -15;
    std::int32_t color = 0;
    // Read through a local so that a missing attribute leaves m_color as it was. The colour
    // travels as a signed number: 0xFF000000 is handed over as -16777216, and the cast here gives
    // the same bits back.
    if (ReadIntAttribute(attributes, "color", color)) m_color = static_cast<std::uint32_t>(color);
    ReadTextAttribute(attributes, "routeName", m_name);
    ReadDateAttribute(attributes, "dateStart", m_dateStart, dates);
    ReadDateAttribute(attributes, "dateFinish", m_dateFinish, dates);
    m_description = ReadDescription(content);
    return result;
}

auto CRoute::Attributes() const {
    return std::tuple{IntAttribute<"routeId">(m_id), IntAttribute<"color">(static_cast<std::int32_t>(m_color)),
                      TextAttribute<"routeName">(m_name), DateAttribute<"dateStart">(m_dateStart),
                      DateAttribute<"dateFinish">(m_dateFinish)};
}

std::int32_t CRoute::WriteXml(CAttributeMap& attributes, std::string& content) const {
    SetAttributes(attributes, Attributes());
    content.clear();
    AppendWritten(content, [this](CXmlTextWriter& writer) { WriteContent(writer); });
    return 0;
}

void CRoute::WriteElement(CXmlTextWriter& writer) const {
    WriteElementTo(writer, kRouteTags, Attributes(), [&] { WriteContent(writer); });
}

void CRoute::WriteContent(CXmlTextWriter& writer) const {
    writer.Append("\r\n\t\t\t");
    writer.AppendDescription(m_description);
    for (const auto& section : m_sections) section->WriteElement(writer);
}

CSection* CRoute::AddSection() {
    return InsertNewSection(*this, m_sections.end());
}

CSection* CRoute::InsertSection(const CSection* before) {
    // The search compares addresses. With the third section as `before`, the new one takes index 2
    // and the old third moves to index 3.
    auto position = std::find_if(m_sections.begin(), m_sections.end(),
                                 [before](const std::unique_ptr<CSection>& section) { return section.get() == before; });
    return InsertNewSection(*this, position == m_sections.end() ? m_sections.begin() : position);
}

// The result is 0 whether or not the section was found, so it does not tell if anything was
// removed. After a removal the caller's pointer is dangling and must not be used again.
std::int32_t CRoute::RemoveSection(const CSection* section) {
    const auto found = std::find_if(m_sections.begin(), m_sections.end(),
                                    [section](const std::unique_ptr<CSection>& owned) { return owned.get() == section; });
    if (found == m_sections.end()) return 0;
    // The record cuts the section from its way and destroys it as it goes.
    CDetachment().TakeSection(*this, static_cast<std::size_t>(found - m_sections.begin()));
    return 0;
}
