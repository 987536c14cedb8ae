#pragma once

#include <functional>

#include "framework/file_dialog.h"

class CItinerixDoc;
class CRecentFileList;

// The travel files' entry of the open and save dialogs, from the document type string.
FileFilter TravelFileFilter();
// The travel extension without its dot: "trv".
QString TravelSuffix();

// Saving a document: under its own path, or under a name the
// user chooses, which the document then takes as its path and title and which enters the
// recent-file list. A save the document refuses (view mode) or fails is no save. Each one
// first has the views store what they hold unstored (text still in an editor).
class CDocSaver {
public:
    // Runs after every successful save: the titles' modified mark and names.
    using Saved = std::function<void(CItinerixDoc&)>;

    CDocSaver(CRecentFileList& recent, Saved saved);

    // The save-as dialog first when the document has no path yet.
    bool Save(CItinerixDoc& doc);
    bool SaveAs(CItinerixDoc& doc);
    // Before a modified document closes: "Save changes to <title>?". Yes saves, No lets
    // the changes go; false (Cancel, or a save that did not happen) keeps it open.
    bool SaveModified(CItinerixDoc& doc);

private:
    bool DoSave(CItinerixDoc& doc, bool askName);

    CRecentFileList& m_recent;
    Saved m_saved;
};
