#pragma once

#include <span>
#include <string_view>

#include "xml/attribute_map.h"

// The attributes this version writes for each element kind, with the form of their values,
// so that opening can tell an element read incompletely (an attribute missing or misspelt,
// a broken quote, a number that is none) from an intact one. Attributes not listed here
// are another version's and are never asked about.

enum class CValueForm { Text, Int, Real, Date };

struct CExpectedAttribute {
    CAttributeKey key;
    CValueForm form;
    bool optional = false;  // written only when it has a value
};

// What one kind expects: the attributes it shares with other kinds (every object on a
// sheet has a place, a size and a date) and its own.
struct CElementSchema {
    std::span<const CExpectedAttribute> shared;
    std::span<const CExpectedAttribute> own;
    // The content begins with the element's DESCRIPTION, after blanks and line breaks.
    bool described = true;
};

// True when every attribute the schema expects is there, each in its form, the attribute
// text was read without irregularity (CAttributeMap::Irregular: a lost blank or quote hides
// the next attribute), and the content begins with a whole DESCRIPTION where the schema
// expects one: one whose start or end tag is damaged would leave the description empty, or
// take another element's.
bool HoldsExpected(const CAttributeMap& attributes, std::string_view content, const CElementSchema& schema);

extern const CElementSchema kAuthorSchema;
extern const CElementSchema kTravelSchema;
extern const CElementSchema kSheetSchema;
extern const CElementSchema kPlaceSchema;
extern const CElementSchema kWaySchema;
extern const CElementSchema kPictureSchema;
extern const CElementSchema kRouteSchema;
extern const CElementSchema kSectionSchema;
