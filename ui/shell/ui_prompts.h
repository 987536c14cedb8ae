#pragma once

#include "model/doc_prompts.h"

// What the documents ask of the user, with the program's message box and dialogs. The
// dialogs have no owner named, so the active window owns them.
class CUiPrompts : public CDocPrompts {
public:
    MsgResult MessageBox(std::string_view text, MsgButtons buttons, MsgIcon icon) override;

    bool EditSheet(CItinerixDoc& doc, CMapSheet& sheet) override;
    bool EditAuthor(CItinerixDoc& doc, CAuthor& author) override;
    bool EditTravel(CItinerixDoc& doc) override;

    // The place, way, picture and route dialogs are not built yet, and every command that
    // leads to them is disabled. Until they are, these show nothing and answer Cancel, so
    // that no operation takes an untouched object for an edited one.
    bool EditPlace(CItinerixDoc& doc, CMapSheet& sheet, CPlace& place, std::int32_t x, std::int32_t y,
                   std::int32_t imageFilterIndex) override;
    bool EditWay(CItinerixDoc& doc, CWay& way) override;
    bool EditPicture(CItinerixDoc& doc, CPicture& picture, std::int32_t imageFilterIndex) override;
    bool EditRoute(CItinerixDoc& doc, CRoute& route) override;
};
