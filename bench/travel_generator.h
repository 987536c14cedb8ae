#pragma once

#include <cstddef>
#include <string>

// Travel files for the benchmarks: generated as .trv text, read by the document as opening
// reads a file, and written by its own save.
enum class TravelShape {
    kManySheets,  // sheets of about three thousand objects each
    kOneSheet,    // every object on a single sheet
};

// The text of a travel file of about `bytes` bytes (within a few per cent).
std::string MakeTravelText(std::size_t bytes, TravelShape shape);
