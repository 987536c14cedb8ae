#pragma once

#include <algorithm>
#include <vector>

// Takes `item` out of a list of links, searching from the back: objects are destroyed in
// the reverse of the order they were linked in, so each one is found at or near the end
// and taking thousands of them out costs no more than their number.
template <class T>
void UnlinkFromBack(std::vector<T*>& links, const T* item) {
    const auto found = std::find(links.rbegin(), links.rend(), item);
    if (found != links.rend()) links.erase(std::next(found).base());
}

// Destroys the owned objects last to first, each leaving its slot empty first.
template <class Owned>
void DestroyLastToFirst(std::vector<Owned>& objects) {
    for (auto slot = objects.rbegin(); slot != objects.rend(); ++slot) slot->reset();
}
