#pragma once

#include "model/doc_prompts.h"
#include "ui/dialogs/way_dlg.h"

// What the documents ask of the user, with the program's message box and dialogs. The
// dialogs have no owner named, so the active window owns them.
class CUiPrompts : public CDocPrompts {
public:
    MsgResult MessageBox(const CDocMessage& message, MsgButtons buttons, MsgIcon icon) override;

    bool EditSheet(CItinerixDoc& doc, CMapSheet& sheet) override;
    bool EditPlace(CItinerixDoc& doc, const CMapSheet& sheet, const CPlace& live, CPlace& place, std::int32_t x,
                   std::int32_t y, std::int32_t imageFilterIndex) override;
    bool EditWay(CItinerixDoc& doc, const CWay& live, CWay& way) override;
    bool EditPicture(CItinerixDoc& doc, CPicture& picture, std::int32_t imageFilterIndex) override;
    bool EditAuthor(CItinerixDoc& doc, CAuthor& author) override;
    bool EditTravel(CItinerixDoc& doc, CTravelData& travel) override;
    bool EditRoute(CItinerixDoc& doc, CRoute& route) override;

    // What a double-click on a route in the way dialog does: the shell opens a window on
    // it. Without one the double-click does nothing.
    void SetRouteOpener(std::function<void(CItinerixDoc& doc, const CRoute& route)> opener) { m_openRoute = std::move(opener); }

private:
    std::function<void(CItinerixDoc& doc, const CRoute& route)> m_openRoute;
};
