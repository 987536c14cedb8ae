/*
 * Fills the choice lists from "data.ini": the executable's folder leads to candidate folders,
 * tried in order until a file in one of them opens. Its text is brought to UTF-8 and then scanned
 * once for each list name.
 */
#include "model/ref_lists.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/program_data.h"
#include "xml/text_encoding.h"

std::int32_t CRefLists::LoadRefLists() {
    const std::filesystem::path folder = ExecutableFolder();
    if (folder.empty()) return -1;
    return LoadRefListsNear(folder);
}

std::int32_t CRefLists::LoadRefListsNear(const std::filesystem::path& folder) {
    for (const std::filesystem::path& candidate : ProgramDataFolders(folder)) {
        if (LoadRefListsFrom((candidate / "data.ini").string()) == 0) return 0;
    }
    return -1;
}

std::int32_t CRefLists::LoadRefListsFrom(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return -1;
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // An empty file counts as opened: the lists keep what they held and the search ends here.
    if (bytes.empty()) return 0;
    // Files written on Linux are UTF-8; older ones are Windows-1251.
    const std::string text = IsValidUtf8(bytes) ? std::move(bytes) : Windows1251ToUtf8(bytes);

    m_metrics.clear();
    m_placeTypes.clear();
    m_placeLevels.clear();
    m_wayTypes.clear();
    m_wayLevels.clear();
    const std::pair<std::string_view, std::vector<std::string>*> lists[] = {
        {"metric", &m_metrics},       {"placetype", &m_placeTypes}, {"waytype", &m_wayTypes},
        {"placelevel", &m_placeLevels}, {"waylevel", &m_wayLevels},
    };
    CAttributeMap attributes;
    std::string_view content;
    // A pass of its own for each name lets the elements of different lists stand mixed in the
    // file; an entry's position follows the order among elements of its own name.
    for (const auto& [name, list] : lists) {
        attributes.RemoveAll();
        for (CElementSequence entries(text, name); entries.Next(attributes, content) > 0;) {
            list->emplace_back(content);
            attributes.RemoveAll();
        }
    }
    return 0;
}
