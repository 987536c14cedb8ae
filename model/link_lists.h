#pragma once

#include <algorithm>
#include <vector>

// Takes `item` out of a list of links, searching from the back, where the latest links are.
template <class T>
void UnlinkFromBack(std::vector<T*>& links, const T* item) {
    const auto found = std::find(links.rbegin(), links.rend(), item);
    if (found != links.rend()) links.erase(std::next(found).base());
}
