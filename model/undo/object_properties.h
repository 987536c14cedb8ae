#pragma once

#include <memory>

#include "model/map_object.h"

// What an object's dialog edits, apart from the links it has: the base fields and those of
// its kind (a sheet's name and description, not its objects; a picture's path and image).

// An object of the same kind in no document, holding a copy of the properties.
std::unique_ptr<CMapObject> CopyProperties(const CMapObject& object);
// a and b are of one kind.
bool SameProperties(const CMapObject& a, const CMapObject& b);
void SwapProperties(CMapObject& a, CMapObject& b);
