#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "model/map_object.h"
#include "xml/text_writer.h"

// How sheets, routes, their objects and sections are written as elements, for saving and
// for the fragments the clipboard carries.
struct CElementTags {
    std::string_view opening;
    std::string_view closing;
};
inline constexpr CElementTags kPlaceTags{"\r\n\t\t\t<PLACE ", "</PLACE>"};
inline constexpr CElementTags kWayTags{"\r\n\t\t\t<WAY ", "</WAY>"};
inline constexpr CElementTags kPictureTags{"\r\n\t\t\t<PICTURE ", "</PICTURE>"};
inline constexpr CElementTags kSectionTags{"\r\n\t\t\t<SECTION ", "</SECTION>"};
inline constexpr CElementTags kMapTags{"\r\n\t\t<MAP", "\r\n\t\t</MAP>\r\n"};
inline constexpr CElementTags kRouteTags{"\r\n\t\t<ROUTE", "\r\n\t\t</ROUTE>\r\n"};

// An element as AppendElement writes it from the attributes and content WriteXml gives,
// straight into the writer: `content` writes what lies between the tags.
template <class Fields, class Content>
void WriteElementTo(CXmlTextWriter& writer, const CElementTags& tags, const Fields& attributes, Content&& content) {
    writer.Append(tags.opening);
    writer.AppendAttributes(attributes);
    writer.Append("> ");
    content();
    writer.Append(tags.closing);
}

// The same for an object whose content is its description alone.
template <class Fields>
void WriteDescribedElement(CXmlTextWriter& writer, const CElementTags& tags, const Fields& attributes,
                           std::string_view description) {
    WriteElementTo(writer, tags, attributes, [&] { writer.AppendDescription(description); });
}

// Appends the object's element unless its WriteXml leaves it out; `adjust`, when given,
// may change the attributes first. attributes and content are scratch space.
inline void AppendObjectElement(std::string& out, const CMapObject& object, const CElementTags& tags,
                                CAttributeMap& attributes, std::string& content,
                                const std::function<void(CAttributeMap&)>& adjust = {}) {
    attributes.RemoveAll();
    content.clear();
    if (object.WriteXml(attributes, content) < 0) return;
    if (adjust) adjust(attributes);
    AppendElement(out, tags.opening, attributes, "> ", content, tags.closing);
}
