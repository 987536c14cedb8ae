#include "image/file_lookup.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

namespace {

namespace fs = std::filesystem;

// Looks names up without making a string of each.
struct CNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// The names a folder lists, or none when it cannot be listed (then each file is looked at).
using CListing = std::optional<std::unordered_set<std::string, CNameHash, std::equal_to<>>>;

struct CListings {
    int depth = 0;
    std::unordered_map<std::string, CListing> folders;
};

thread_local CListings t_listings;

CListing ListFolder(const std::string& folder) {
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

bool LooksThere(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

}  // namespace

bool ImageFileExists(const std::string& path) {
    if (t_listings.depth == 0) return LooksThere(path);
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const std::string_view name = slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
    auto found = t_listings.folders.find(folder);
    if (found == t_listings.folders.end()) found = t_listings.folders.emplace(folder, ListFolder(folder)).first;
    if (!found->second) return LooksThere(path);
    // "." and ".." are listed by no iterator, and name no image either.
    return !name.empty() && found->second->contains(name);
}

CFolderListingScope::CFolderListingScope() { ++t_listings.depth; }

CFolderListingScope::~CFolderListingScope() {
    if (--t_listings.depth == 0) t_listings.folders.clear();
}
