#pragma once

#include <string>
#include <vector>

// What a document tells or asks the user, as a code and its arguments; the words are the
// user interface's (res/text/messages.h), so the model holds none of them.
enum class MsgCode {
    SaveInViewMode,    // no arguments
    ChangedOnDisk,     // the file's path
    SaveFailed,        // the file's path, the reason
    OpenedWithLosses,  // what could not be read
    JoinNotPlaces,     // no arguments
    JoinSameNumber,    // no arguments
};

struct CDocMessage {
    MsgCode code;
    std::vector<std::string> args;
};
