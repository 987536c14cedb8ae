#pragma once

#include <cstdint>
#include <string_view>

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
// dialogs. The UI answers with real windows, tests with a script. Each Edit* returns true
// for OK and false for Cancel; the dialogs store their changes into the object they are
// given on OK. Only the document's operations call them.
//
// What is not overridden asks nobody: no message is shown (the answer is the one a box
// closed without a button gives) and every dialog counts as cancelled.
class CDocPrompts {
public:
    virtual ~CDocPrompts() = default;

    virtual MsgResult MessageBox(std::string_view text, MsgButtons buttons, MsgIcon icon);

    virtual bool EditSheet(CItinerixDoc& doc, CMapSheet& sheet);
    virtual bool EditPlace(CItinerixDoc& doc, CMapSheet& sheet, CPlace& place, std::int32_t x, std::int32_t y,
                           std::int32_t imageFilterIndex);
    virtual bool EditWay(CItinerixDoc& doc, CWay& way);
    virtual bool EditPicture(CItinerixDoc& doc, CPicture& picture, std::int32_t imageFilterIndex);
    virtual bool EditAuthor(CItinerixDoc& doc, CAuthor& author);
    virtual bool EditTravel(CItinerixDoc& doc, CTravelData& travel);
    virtual bool EditRoute(CItinerixDoc& doc, CRoute& route);
};
