/*
 * Searches the table in order; the first of duplicate ids wins.
 */
#include "framework/resource_types.h"

std::string_view FindString(std::span<const StringEntry> table, int id) {
    for (const StringEntry& entry : table) {
        if (entry.id == id) return entry.text;
    }
    return {};
}
