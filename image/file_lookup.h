#pragma once

#include <memory>
#include <string>

// Whether an image file is there. Opening a travel looks for thousands of picture files,
// most of them in one folder: while a CFolderListingScope exists on a thread, each folder
// is listed once and a file counts as there when its folder lists its name, instead of one
// look at the file system per picture. The listings are forgotten with the outermost scope,
// so files added later are seen again.
bool ImageFileExists(const std::string& path);

class CFolderListings;

class CFolderListingScope {
public:
    // Uses the listings of the thread's scope, or begins new ones when there is none.
    CFolderListingScope();
    // Lends the listings of a scope on another thread to this one; they may be used by
    // several threads at once, and the lender's scope must outlive this one.
    explicit CFolderListingScope(CFolderListings& shared);
    ~CFolderListingScope();
    CFolderListingScope(const CFolderListingScope&) = delete;
    CFolderListingScope& operator=(const CFolderListingScope&) = delete;

    CFolderListings& Listings() const { return *m_listings; }

private:
    std::unique_ptr<CFolderListings> m_own;
    CFolderListings* m_listings;
    CFolderListings* m_outer;
};
