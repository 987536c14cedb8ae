#pragma once

#include <cstdint>
#include <vector>

class CMapObject;
class CMapSheet;
class CRoute;

// What a document tells its views after a change. The pointers name objects that left the
// document (destroyed, or kept by its history until an undo brings them back): compare them,
// never dereference them.
struct CDocHint {
    enum Code : std::int32_t {
        kNone = 0,
        // Map objects were destroyed: drop them from selections, forget hit state,
        // end a drag whose object is among them.
        kObjectsDestroyed,
        // A sheet was deleted: views that showed it switch to the first sheet, empty their
        // selection, forget hit state and end their gesture. destroyedObjects lists what
        // went with it, including ways of other sheets that ended at its places.
        kSheetDeleted,
        // A route was deleted: route views that showed it must not use it again.
        kRouteDeleted,
        // The last sheet was deleted: the document's windows close without a save prompt.
        // Sent while the document still exists; the UI closes it once control returns.
        kCloseDocument,
    };

    Code code = kNone;
    std::vector<const CMapObject*> destroyedObjects;
    const CMapSheet* deletedSheet = nullptr;
    const CRoute* deletedRoute = nullptr;
    // The change was an undo or redo: views that keep copies of the document's values (forms)
    // read them again, and objects that left may be back.
    bool fromHistory = false;
};
