#pragma once

// What one step of a document's history did, so that the interface can name it for the
// user ("Undo Insert place"); the words are its own (res/text/step_names.h).
enum class StepKind {
    Move,
    Resize,
    InsertPlace,
    InsertPicture,
    JoinPlaces,
    DeleteObjects,
    Cut,
    Paste,
    DeleteWay,
    NewSheet,
    DeleteSheet,
    PlaceProperties,
    WayProperties,
    PictureProperties,
    SheetProperties,
    TravelProperties,
    AuthorProperties,
    NewRoute,
    DeleteRoute,
    RouteProperties,
    RouteColour,
    AddSection,
    InsertSection,
    DeleteSection,
    MoveSection,
    SectionChanges,
};
