#pragma once

#include "model/doc_prompts.h"

// What the documents ask of the user, with the program's message box and dialogs. The
// dialogs have no owner named, so the active window owns them.
class CUiPrompts : public CDocPrompts {
public:
    MsgResult MessageBox(std::string_view text, MsgButtons buttons, MsgIcon icon) override;

    bool EditSheet(CItinerixDoc& doc, CMapSheet& sheet) override;
    bool EditAuthor(CItinerixDoc& doc, CAuthor& author) override;
    bool EditTravel(CItinerixDoc& doc, CTravelData& travel) override;
    bool EditRoute(CItinerixDoc& doc, CRoute& route) override;
};
