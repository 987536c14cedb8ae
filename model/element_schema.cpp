/*
 * Checks whether an element's attributes and content are as its schema says, from fixed tables of
 * keys and value forms. HoldsExpected looks each expected key up. CSchemaCheck::Holds does the
 * same once, then remembers where the values with a form to check stood; while the next elements
 * repeat that layout it reads them by position, and a different layout brings it back to the
 * lookup. A repeated layout says nothing about the content, which is checked afresh.
 */
#include "model/element_schema.h"

#include "xml/field_codec.h"

namespace {

using enum CValueForm;

constexpr CExpectedAttribute kAuthor[] = {
    {"serverId", Int}, {"first_name", Text}, {"second_name", Text}, {"third_name", Text}, {"age", Int}};
constexpr CExpectedAttribute kTravel[] = {{"dateSeen", Date}, {"dateBegin", Date}, {"dateEnd", Date}};
// Every object on a sheet, and the sheet itself.
constexpr CExpectedAttribute kMapObject[] = {{"dateSeen", Date}, {"X", Int},       {"Y", Int},
                                             {"W", Int},         {"H", Int},       {"z_order", Int}};
constexpr CExpectedAttribute kSheet[] = {{"mapId", Int}, {"mapName", Text}};
constexpr CExpectedAttribute kPlace[] = {{"placeId", Int},       {"placeName", Text}, {"pictUrl", Text},
                                         {"serverPlaceId", Int}, {"placeType", Int},  {"placeLevel", Int}};
constexpr CExpectedAttribute kWay[] = {{"wayId", Int},       {"wayName", Text},  {"beginPlaceId", Int},
                                       {"endPlaceId", Int},  {"serverWayId", Int}, {"wayType", Int},
                                       {"wayLevel", Int},    {"wayLong", Real},  {"wayMetric", Int}};
// A picture without fileUrl still passes; when the attribute is there, its text is not examined,
// as for the other Text entries.
constexpr CExpectedAttribute kPicture[] = {{"pictName", Text}, {"fileUrl", Text, true}};
constexpr CExpectedAttribute kRoute[] = {
    {"routeId", Int}, {"color", Int}, {"routeName", Text}, {"dateStart", Date}, {"dateFinish", Date}};
constexpr CExpectedAttribute kSection[] = {
    {"startId", Int}, {"endId", Int}, {"wayId", Int}, {"dateStart", Date}, {"dateFinish", Date}};

bool InForm(std::string_view value, CValueForm form) {
    switch (form) {
    case Text: return true;
    case Int: return IsIntText(value);
    case Real: return IsRealText(value);
    case Date: return IsDateText(value);
    }
    return false;
}

// Texts are written protected, so the first "<" after the description's start tag is
// its end tag.
bool BeginsWithDescription(std::string_view content) {
    constexpr std::string_view kBegin = "<DESCRIPTION>";
    constexpr std::string_view kEnd = "</DESCRIPTION>";
    const std::size_t begin = content.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos || content.compare(begin, kBegin.size(), kBegin) != 0) return false;
    // For the text ab after a start tag at position 0, the search starts at 13 and stops at 15,
    // where the end tag must begin; another tag there means a damaged description.
    const std::size_t end = content.find('<', begin + kBegin.size());
    return end != std::string_view::npos && content.compare(end, kEnd.size(), kEnd) == 0;
}

// Start tags with more attributes than any kind has are not worth remembering.
constexpr std::size_t kMaxLayout = 32;

// Goes through both parts to the end even after a failure, because everyKey must speak for the
// whole schema. A value in the wrong form clears held alone: an age of x1 gives held false but
// everyKey true. An absent optional attribute changes neither.
bool FormsHeld(const CAttributeMap& attributes, const CElementSchema& schema, bool& everyKey) {
    bool held = true;
    everyKey = true;
    for (const auto part : {schema.shared, schema.own}) {
        for (const CExpectedAttribute& expected : part) {
            const std::string_view* value = attributes.LookupKey(expected.key);
            if (value == nullptr) {
                if (!expected.optional) everyKey = held = false;
            } else if (!InForm(*value, expected.form)) {
                held = false;
            }
        }
    }
    return held;
}

bool TextHeld(const CAttributeMap& attributes, std::string_view content, const CElementSchema& schema) {
    return !attributes.Irregular() && (!schema.described || BeginsWithDescription(content));
}

}  // namespace

bool HoldsExpected(const CAttributeMap& attributes, std::string_view content, const CElementSchema& schema) {
    bool everyKey = false;
    return FormsHeld(attributes, schema, everyKey) && TextHeld(attributes, content, schema);
}

bool CSchemaCheck::Holds(const CAttributeMap& attributes, std::string_view content) {
    bool held = true;
    // The positions in m_checked come from an earlier element whose layout has been repeated
    // since, so they fit this one, and the required keys are known to be there. m_layoutKnown
    // therefore stays set on this path, even after a bad value.
    if (m_layoutKnown && attributes.RepeatsLastFill()) {
        for (const CFormAt& at : m_checked) {
            const std::string_view value = attributes.EntryAt(at.position).value;
            // Most values are numbers: their check is inlined here.
            if (at.form == CValueForm::Int ? !IsIntText(value) : !InForm(value, at.form)) {
                held = false;
                break;
            }
        }
    } else {
        bool everyKey = false;
        held = FormsHeld(attributes, m_schema, everyKey);
        // Depends on everyKey, not on held: one bad number does not spoil the layout for the
        // elements after it. The largest schema, a way with 6 shared and 9 own attributes, expects
        // 15, well under the limit.
        m_layoutKnown = everyKey && attributes.GetCount() <= kMaxLayout;
        m_checked.clear();
        if (m_layoutKnown) {
            for (const auto part : {m_schema.shared, m_schema.own}) {
                for (const CExpectedAttribute& expected : part) {
                    const int position = attributes.PositionOf(expected.key);
                    // A negative position is an optional attribute this element lacks; an element
                    // that repeats the layout lacks it too, so it needs no entry.
                    if (position >= 0 && expected.form != CValueForm::Text) {
                        m_checked.push_back({static_cast<std::size_t>(position), expected.form});
                    }
                }
            }
        }
    }
    return held && TextHeld(attributes, content, m_schema);
}

// An author's content is not asked for a description; the schemas below keep the default and are.
const CElementSchema kAuthorSchema{{}, kAuthor, false};
const CElementSchema kTravelSchema{{}, kTravel};
const CElementSchema kSheetSchema{kMapObject, kSheet};
const CElementSchema kPlaceSchema{kMapObject, kPlace};
const CElementSchema kWaySchema{kMapObject, kWay};
const CElementSchema kPictureSchema{kMapObject, kPicture};
const CElementSchema kRouteSchema{{}, kRoute};
const CElementSchema kSectionSchema{{}, kSection};
