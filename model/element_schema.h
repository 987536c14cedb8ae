#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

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

// HoldsExpected for the elements of one list, one after the other, each read into the
// same map emptied between them. Most elements of a list have the attributes of the one
// before, in the same order (CAttributeMap::RepeatsLastFill); those are checked by the
// positions of their values, without looking every expected name up again.
class CSchemaCheck {
public:
    explicit CSchemaCheck(const CElementSchema& schema) : m_schema(schema) {}
    bool Holds(const CAttributeMap& attributes, std::string_view content);

private:
    const CElementSchema& m_schema;
    // The values to check by their position and form, when the element before held every
    // attribute expected; texts need no check.
    struct CFormAt {
        std::size_t position;
        CValueForm form;
    };
    std::vector<CFormAt> m_checked;
    bool m_layoutKnown = false;
};

extern const CElementSchema kAuthorSchema;
extern const CElementSchema kTravelSchema;
extern const CElementSchema kSheetSchema;
extern const CElementSchema kPlaceSchema;
extern const CElementSchema kWaySchema;
extern const CElementSchema kPictureSchema;
extern const CElementSchema kRouteSchema;
extern const CElementSchema kSectionSchema;
