#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "xml/xml_object.h"

// The five fixed choice lists of "data.ini". Objects store an entry's 0-based position.
class CRefLists final : public CXmlObject {
public:
    // Not stored in travel files.
    std::int32_t ReadXml(const CAttributeMap&, std::string_view) override { return -1; }
    std::int32_t WriteXml(CAttributeMap&, std::string&) const override { return -1; }

    // LoadRefListsNear the folder of the running executable. 0 when it opened, -1 when not.
    std::int32_t LoadRefLists();
    // "data.ini" in the folder, else in ../share/itinerix/ beside it, where an installed
    // program keeps its data.
    std::int32_t LoadRefListsNear(const std::filesystem::path& folder);
    std::int32_t LoadRefListsFrom(const std::string& path);

    std::vector<std::string> m_metrics;
    std::vector<std::string> m_placeTypes;
    std::vector<std::string> m_placeLevels;
    std::vector<std::string> m_wayTypes;
    std::vector<std::string> m_wayLevels;
};
