#include "image/file_lookup.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <shared_mutex>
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

thread_local CFolderListings* t_listings = nullptr;

}  // namespace

// Listings by folder. A listing, once made, never changes, and the map's elements stay where
// they are when others are added: only finding and adding take the lock.
class CFolderListings {
public:
    const CListing& Of(std::string_view folder) {
        {
            const std::shared_lock lock(m_mutex);
            if (const auto found = m_folders.find(folder); found != m_folders.end()) return found->second;
        }
        const std::unique_lock lock(m_mutex);
        auto found = m_folders.find(folder);
        if (found == m_folders.end()) found = m_folders.emplace(std::string(folder), ListFolder(std::string(folder))).first;
        return found->second;
    }

private:
    std::shared_mutex m_mutex;
    std::unordered_map<std::string, CListing, CNameHash, std::equal_to<>> m_folders;
};

bool ImageFileExists(const std::string& path) {
    if (t_listings == nullptr) return LooksThere(path);
    const std::size_t slash = path.rfind('/');
    const std::string_view folder = slash == std::string::npos ? std::string_view(".") : std::string_view(path).substr(0, slash + 1);
    const std::string_view name = slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
    const CListing& listing = t_listings->Of(folder);
    if (!listing) return LooksThere(path);
    // "." and ".." are listed by no iterator, and name no image either.
    return !name.empty() && listing->contains(name);
}

CFolderListingScope::CFolderListingScope() : m_outer(t_listings) {
    if (m_outer == nullptr) m_own = std::make_unique<CFolderListings>();
    m_listings = m_outer != nullptr ? m_outer : m_own.get();
    t_listings = m_listings;
}

CFolderListingScope::CFolderListingScope(CFolderListings& shared) : m_listings(&shared), m_outer(t_listings) {
    t_listings = m_listings;
}

CFolderListingScope::~CFolderListingScope() { t_listings = m_outer; }
