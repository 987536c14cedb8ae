#pragma once

#include <cstdint>

#include "core/doc_message.h"
#include "core/message_types.h"

class CAuthor;
class CItinerixDoc;
class CMapSheet;
class CPicture;
class CPlace;
class CRoute;
struct CTravelData;
class CWay;

// Everything a document operation asks of the user: message boxes and the modal property
// dialogs. The UI answers with real windows, tests with a script. Only the document's
// operations call them. A message comes as a code with its arguments; whoever shows it
// puts it into words.
//
// Each Edit* is given an object in no document to edit (a copy of the properties, or a
// new object not yet added) and returns true for OK, the object then holding what the user
// confirmed, and false for Cancel; the document applies it. A dialog that also shows an
// object's links (a place's ways, a way's places and routes) reads them from `live`, the
// object in the document, which it never writes; for a new object `live` is the one edited.
//
// What is not overridden asks nobody: no message is shown (the answer is the one a box
// closed without a button gives) and every dialog counts as cancelled.
class CDocPrompts {
public:
    virtual ~CDocPrompts() = default;

    virtual MsgResult MessageBox(const CDocMessage& message, MsgButtons buttons, MsgIcon icon);

    virtual bool EditSheet(CItinerixDoc& doc, CMapSheet& sheet);
    virtual bool EditPlace(CItinerixDoc& doc, const CMapSheet& sheet, const CPlace& live, CPlace& place, std::int32_t x,
                           std::int32_t y, std::int32_t imageFilterIndex);
    virtual bool EditWay(CItinerixDoc& doc, const CWay& live, CWay& way);
    virtual bool EditPicture(CItinerixDoc& doc, CPicture& picture, std::int32_t imageFilterIndex);
    virtual bool EditAuthor(CItinerixDoc& doc, CAuthor& author);
    virtual bool EditTravel(CItinerixDoc& doc, CTravelData& travel);
    virtual bool EditRoute(CItinerixDoc& doc, CRoute& route);
};
