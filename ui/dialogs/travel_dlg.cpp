#include "ui/dialogs/travel_dlg.h"

#include "model/itinerix_doc.h"
#include "res/dialogs.h"
#include "res/resource_ids.h"

CTravelDlg::CTravelDlg(CItinerixDoc& doc, QWidget* parent) : CDialog(*DialogResource(kIddTravel), parent), m_doc(doc) {}

void CTravelDlg::DoDataExchange(CDataExchange& dx) {
    dx.Date(kTravelBegin, m_doc.m_dateBegin);
    dx.Date(kTravelEnd, m_doc.m_dateEnd);
    dx.Date(kTravelDateSeen, m_doc.m_travelDateSeen);
    dx.Text(kTravelDescription, m_doc.m_description);
}
