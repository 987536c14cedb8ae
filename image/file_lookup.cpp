#include "image/file_lookup.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

CFolderListings::CListing CFolderListings::ListFolder(const std::string& folder) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        // A folder that is not there holds no file; one that cannot be read is asked file by file.
        return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory
                   ? CListing(std::in_place)
                   : std::nullopt;
    }
    CListing names(std::in_place);
    for (const fs::directory_entry& entry : entries) names->insert(entry.path().filename().string());
    return names;
}

bool CFolderListings::Contains(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const std::string_view name = slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
    auto found = m_folders.find(folder);
    if (found == m_folders.end()) found = m_folders.emplace(folder, ListFolder(folder)).first;
    if (!found->second) {
        std::error_code error;
        return fs::exists(path, error);
    }
    // "." and ".." are listed by no iterator, and name no image either.
    return !name.empty() && found->second->contains(name);
}
