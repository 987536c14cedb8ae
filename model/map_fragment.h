#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/object_bundle.h"

class CMapObject;
class CMapSheet;

// A piece of a sheet as text, for the clipboard: places and pictures, with the ways that
// join two of those places, written as a sheet writes them inside one element of its own.
// Pictures keep the whole path of their image, so that any document finds it.

// The chosen places and pictures that the sheet holds, in the sheet's order, and every way
// whose two ends are among them. Ways, and objects of other sheets, among the chosen
// ones are not written themselves.
std::string WriteFragment(const CMapSheet& sheet, const std::vector<const CMapObject*>& chosen);

// New objects read from a fragment, or none when the text is not a fragment, holds
// anything but places, ways and pictures, holds nothing, or is damaged: an element that
// cannot be read, a way that does not join two different places of the fragment.
std::optional<CObjectBundle> ReadFragment(std::string_view text);
