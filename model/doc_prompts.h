#pragma once

#include <cstdint>
#include <string_view>

class CAuthor;
class CItinerixDoc;
class CMapSheet;
class CPicture;
class CPlace;
class CRoute;
class CWay;

enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Question, Warning, Error };
enum class MsgResult { Ok, Cancel, Yes, No };

// Everything a document operation asks of the user: message boxes and the modal property
// dialogs. The UI implements it with real windows; tests implement it with a script.
// Each Edit* returns true for OK and false for Cancel; the dialogs store their changes
// into the object themselves on OK.
class CDocPrompts {
public:
    virtual ~CDocPrompts() = default;

    virtual MsgResult MessageBox(std::string_view text, MsgButtons buttons, MsgIcon icon) = 0;

    virtual bool EditSheet(CItinerixDoc& doc, CMapSheet& sheet) = 0;
    virtual bool EditPlace(CItinerixDoc& doc, CMapSheet& sheet, CPlace& place, std::int32_t x, std::int32_t y,
                           std::int32_t imageFilterIndex) = 0;
    virtual bool EditWay(CItinerixDoc& doc, CWay& way) = 0;
    virtual bool EditPicture(CItinerixDoc& doc, CPicture& picture, std::int32_t imageFilterIndex) = 0;
    virtual bool EditAuthor(CItinerixDoc& doc, CAuthor& author) = 0;
    virtual bool EditTravel(CItinerixDoc& doc) = 0;
    virtual bool EditRoute(CItinerixDoc& doc, CRoute& route) = 0;
};
