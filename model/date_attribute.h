#pragma once

#include <string_view>

#include "xml/attribute_map.h"
#include "xml/field_codec.h"

// Sets target to the date the attribute holds; false (target untouched) when it is absent.
// Dates are written by FormatDate and never hold protected characters.
// `dates` is the memo of the reading the attribute belongs to.
inline bool ReadDateAttribute(const CAttributeMap& attributes, const CAttributeKey& key, DateValue& target,
                              CDateMemo& dates) {
    const std::string_view* value = attributes.LookupKey(key);
    if (value == nullptr) return false;
    target = dates.Parse(*value);
    return true;
}
