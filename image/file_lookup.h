#pragma once

#include <string>

// Whether an image file is there. Opening a travel looks for thousands of picture files,
// most of them in one folder: while a CFolderListingScope exists on a thread, each folder
// is listed once and a file counts as there when its folder lists its name, instead of one
// look at the file system per picture. The listings are forgotten with the outermost scope,
// so files added later are seen again.
bool ImageFileExists(const std::string& path);

class CFolderListingScope {
public:
    CFolderListingScope();
    ~CFolderListingScope();
    CFolderListingScope(const CFolderListingScope&) = delete;
    CFolderListingScope& operator=(const CFolderListingScope&) = delete;
};
