/*
 * Gives each kind of history step its English name through one switch over literals, with no state
 * kept.
 */
#include "res/text/step_names.h"

// The views point to literals, so a caller may keep them. A new step kind needs a case here, or
// its name comes out empty; as the switch has no default, compilers that check enum switches can
// point out the gap.
std::string_view StepName(StepKind kind) {
    switch (kind) {
    case StepKind::Move: return "Move";
    case StepKind::Resize: return "Resize";
    case StepKind::InsertPlace: return "Insert place";
    case StepKind::InsertPicture: return "Insert picture";
    case StepKind::JoinPlaces: return "Join places";
    case StepKind::DeleteObjects: return "Delete objects";
    case StepKind::Cut: return "Cut";
    case StepKind::Paste: return "Paste";
    case StepKind::DeleteWay: return "Delete way";
    case StepKind::NewSheet: return "New sheet";
    case StepKind::DeleteSheet: return "Delete sheet";
    case StepKind::PlaceProperties: return "Place properties";
    case StepKind::WayProperties: return "Way properties";
    case StepKind::PictureProperties: return "Picture properties";
    case StepKind::SheetProperties: return "Sheet properties";
    case StepKind::TravelProperties: return "Travel properties";
    case StepKind::AuthorProperties: return "Author properties";
    case StepKind::NewRoute: return "New route";
    case StepKind::DeleteRoute: return "Delete route";
    case StepKind::RouteProperties: return "Route properties";
    case StepKind::RouteColour: return "Route colour";
    case StepKind::AddSection: return "Add section";
    case StepKind::InsertSection: return "Insert section";
    case StepKind::DeleteSection: return "Delete section";
    case StepKind::MoveSection: return "Move section";
    case StepKind::SectionChanges: return "Section changes";
    }
    // Reached by a value without a case. Without this return the function would run off its end,
    // which is undefined behaviour.
    return {};
}
