#pragma once

#include <string>
#include <vector>

// What a document tells or asks the user, as a code and its arguments; the words are the
// user interface's (res/text/messages.h), so the model holds none of them.
enum class MsgCode {
    SaveInViewMode,    // no arguments
    ChangedOnDisk,     // the file's path
    SaveFailed,        // the file's path; the reason as its part
    OpenedWithLosses,  // its clauses as parts (the Loss... codes)
    JoinNotPlaces,     // no arguments
    JoinSameNumber,    // no arguments

    // Why a file cannot be opened or saved.
    SystemError,           // the system's text for its error number
    FileEmpty,             // no arguments
    NotRegularFile,        // no arguments
    LargerThanMegabytes,   // the open size limit in MB
    LargerThanBytes,       // the open size limit in bytes
    ForeignByteOrderMark,  // the encoding the mark belongs to
    NulByte,               // the byte's offset
    NoXmlElement,          // no arguments
    FirstElementNotRoot,   // the first element's name
    RootWithoutTravel,     // no arguments
    LinkToNothing,         // no arguments
    ReadOnlyFile,          // no arguments

    // The clauses of OpenedWithLosses.
    LossUnread,            // what could not be read as parts (the Unread... codes)
    LossReadTwice,         // the count of elements; their names as parts (the Element... codes)
    LossReadIncompletely,  // the count of elements; their names as parts
    LossEndTagMissing,     // the end tag the file lacks
    LossNotUtf8,           // no arguments
    LossBytesReplaced,     // how many places show a replacement character
    LossWillDrop,          // no arguments
    LossKeepsBackup,       // the backup's file name

    // What could not be read: how many of how many elements of a kind.
    UnreadPlaces,
    UnreadWays,
    UnreadPictures,
    UnreadSheets,
    UnreadSections,
    UnreadRoutes,
    UnreadTravel,  // the travel's own fields; no arguments

    // An element by its name.
    ElementPlace,      // the place's name
    ElementWay,        // the way's name
    ElementPicture,    // the picture's name
    ElementSheet,      // the sheet's name
    ElementRoute,      // the route's name
    ElementSectionOf,  // the name of the section's route
    ElementAuthor,     // no arguments
    ElementTravel,     // no arguments
    ElementsMore,      // how many elements more than were named
};

// Parts are messages inside this one (a failure's reason, a warning's clauses), put into
// words where the code's text puts them.
struct CDocMessage {
    MsgCode code;
    std::vector<std::string> args = {};
    std::vector<CDocMessage> parts = {};
    bool operator==(const CDocMessage&) const = default;
};
