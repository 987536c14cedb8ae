#pragma once

#include <span>
#include <string_view>

#include "framework/resource_types.h"

// The string table: application strings, the status bar's indicators and the prompts of
// the stock commands ("status bar prompt\ntool tip").
std::span<const StringEntry> StringTable();

// The text of a string resource; empty when the table lacks it.
std::string_view ResString(int id);
// One field of the document type string kIdsTravelType ("Travel", "Travel file(*.trv)", ".trv" ...).
std::string_view TravelTypeString(int field);
