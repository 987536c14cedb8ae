#pragma once

#include <cstddef>

// Before a command opens a large travel file: the heap grows once, by enough for what opening
// a file of `bytes` allocates, on huge pages where the system offers them, instead of 132 KB
// at a time with a page fault every 4 KB. Only for a process that opens one file and ends.
void ReserveHeapForOpening(std::size_t bytes);
