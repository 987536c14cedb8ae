#include "image/file_lookup.h"

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <utility>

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

// Listings by folder, for the few folders a travel's pictures lie in. Threads find a listing
// without a lock: an entry is published by the count once it is in place, and its listing
// by its flag once made; a listing never changes after. Only adding an entry takes the lock,
// never the listing itself: a thread that finds its folder still being listed by another
// looks at the file instead of waiting. Past the last slot each file is looked at.
class CFolderListings {
public:
    // The folder's listing, or null when the file is to be looked at.
    const CListing* Of(std::string_view folder) {
        const std::size_t published = m_count.load(std::memory_order_acquire);
        if (const CEntry* found = Find(folder, 0, published)) return Ready(*found);
        CEntry* added = nullptr;
        {
            const std::lock_guard lock(m_adding);
            const std::size_t count = m_count.load(std::memory_order_relaxed);
            if (const CEntry* found = Find(folder, published, count)) return Ready(*found);
            if (count == m_entries.size()) return nullptr;
            m_entries[count] = std::make_unique<CEntry>(std::string(folder));
            added = m_entries[count].get();
            m_count.store(count + 1, std::memory_order_release);
        }
        added->listing = ListFolder(added->folder);
        added->ready.store(true, std::memory_order_release);
        return &added->listing;
    }

private:
    struct CEntry {
        explicit CEntry(std::string name) : folder(std::move(name)) {}
        const std::string folder;
        CListing listing;
        std::atomic<bool> ready{false};
    };

    static const CListing* Ready(const CEntry& entry) {
        return entry.ready.load(std::memory_order_acquire) ? &entry.listing : nullptr;
    }

    const CEntry* Find(std::string_view folder, std::size_t from, std::size_t to) const {
        for (std::size_t i = from; i < to; ++i) {
            if (m_entries[i]->folder == folder) return m_entries[i].get();
        }
        return nullptr;
    }

    std::array<std::unique_ptr<CEntry>, 256> m_entries;
    std::atomic<std::size_t> m_count{0};
    std::mutex m_adding;
};

bool ImageFileExists(const std::string& path) {
    if (t_listings == nullptr) return LooksThere(path);
    const std::size_t slash = path.rfind('/');
    const std::string_view folder = slash == std::string::npos ? std::string_view(".") : std::string_view(path).substr(0, slash + 1);
    const std::string_view name = slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
    const CListing* listing = t_listings->Of(folder);
    if (listing == nullptr || !*listing) return LooksThere(path);
    // "." and ".." are listed by no iterator, and name no image either.
    return !name.empty() && (*listing)->contains(name);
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
