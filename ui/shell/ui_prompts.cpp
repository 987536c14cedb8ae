/*
 * Answers the document's questions with modal dialogs: each edit call blocks until its dialog
 * closes and returns true only for kIdOk, so the caller can tell an accepted edit from a cancelled
 * one.
 */
#include "ui/shell/ui_prompts.h"

#include "framework/message_box.h"
#include "framework/resource_types.h"
#include "model/itinerix_doc.h"
#include "res/text/messages.h"
#include "ui/dialogs/author_dlg.h"
#include "ui/dialogs/map_dlg.h"
#include "ui/dialogs/pict_dlg.h"
#include "ui/dialogs/place_dlg.h"
#include "ui/dialogs/travel_dlg.h"
#include "ui/route/route_dlg.h"

MsgResult CUiPrompts::MessageBox(const CDocMessage& message, MsgButtons buttons, MsgIcon icon) {
    return ItxMessageBox(QString::fromStdString(FormatMessage(message)), buttons, icon);
}

bool CUiPrompts::EditSheet(CItinerixDoc&, CMapSheet& sheet) { return CMapDlg(sheet).DoModal() == kIdOk; }

bool CUiPrompts::EditAuthor(CItinerixDoc&, CAuthor& author) { return CAuthorDlg(author).DoModal() == kIdOk; }

bool CUiPrompts::EditTravel(CItinerixDoc&, CTravelData& travel) { return CTravelDlg(travel).DoModal() == kIdOk; }

// live is const and place is the object open to change; the sheet and the two numbers before the
// filter index go unused.
bool CUiPrompts::EditPlace(CItinerixDoc& doc, const CMapSheet&, const CPlace& live, CPlace& place, std::int32_t,
                           std::int32_t, std::int32_t imageFilterIndex) {
    return CPlaceDlg(doc, live, place, imageFilterIndex).DoModal() == kIdOk;
}

bool CUiPrompts::EditWay(CItinerixDoc& doc, const CWay& live, CWay& way) {
    RouteOpener openRoute;
    // Wrapped only when an opener is set: a lambda around an empty function would look callable
    // and throw when called. Capturing doc by reference holds because DoModal returns before this
    // function does.
    if (m_openRoute) openRoute = [this, &doc](const CRoute& route) { m_openRoute(doc, route); };
    return CWayDlg(doc.GetRefLists(), live, way, openRoute).DoModal() == kIdOk;
}

bool CUiPrompts::EditPicture(CItinerixDoc&, CPicture& picture, std::int32_t imageFilterIndex) {
    return CPictDlg(picture, imageFilterIndex).DoModal() == kIdOk;
}

bool CUiPrompts::EditRoute(CItinerixDoc&, CRoute& route) { return CRouteDlg(route).DoModal() == kIdOk; }
