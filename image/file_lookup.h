#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

// Whether image files are there, each folder listed once: opening a travel looks for
// thousands of picture files, most of them in one folder, and a look at the listing costs
// less than a look at the file system. A file counts as there when its folder listed its
// name the first time this lookup was asked about the folder; a file added later is seen
// by a new lookup. Used on one thread at a time.
class CFolderListings {
public:
    bool Contains(const std::string& path);

private:
    // Looks names up without making a string of each.
    struct CNameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    // The names a folder lists, or none when it cannot be listed (then each file is looked at).
    using CListing = std::optional<std::unordered_set<std::string, CNameHash, std::equal_to<>>>;

    static CListing ListFolder(const std::string& folder);

    std::unordered_map<std::string, CListing> m_folders;
};
