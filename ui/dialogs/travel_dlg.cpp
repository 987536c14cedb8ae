/*
 * Exchanges the travel's fields with the dialog's controls by passing the data's own members, with
 * no accessors or local copies in between.
 */
#include "ui/dialogs/travel_dlg.h"

#include "model/itinerix_doc.h"
#include "res/dialogs.h"
#include "res/resource_ids.h"

CTravelDlg::CTravelDlg(CTravelData& travel, QWidget* parent)
    : CDialog(*DialogResource(kIddTravel), parent), m_travel(travel) {}

void CTravelDlg::DoDataExchange(CDataExchange& dx) {
    dx.Date(kTravelBegin, m_travel.m_dateBegin);
    dx.Date(kTravelEnd, m_travel.m_dateEnd);
    dx.Date(kTravelDateSeen, m_travel.m_travelDateSeen);
    dx.Text(kTravelDescription, m_travel.m_description);
}
