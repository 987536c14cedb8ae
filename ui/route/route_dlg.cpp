/*
 * Edits a route's name, description and dates in a dialog that works on the caller's CRoute by
 * reference, so the route must outlive it.
 */
#include "ui/route/route_dlg.h"

#include "model/route.h"
#include "res/dialogs.h"
#include "res/resource_ids.h"
#include "ui/dialogs/property_exchange.h"

CRouteDlg::CRouteDlg(CRoute& route, QWidget* parent) : CDialog(*DialogResource(kIddRoute), parent), m_route(route) {}

void CRouteDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Comes after the base class's initialisation, so that nothing done there moves the focus away
    // again.
    GetDlgItem(kRouteName)->setFocus(Qt::OtherFocusReason);
}

void CRouteDlg::DoDataExchange(CDataExchange& dx) {
    // Each call ties one control to a getter and setter pair of the route.
    ExchangeProperty(dx, &CDataExchange::Text, kRouteName, m_route, &CRoute::GetName, &CRoute::SetName);
    ExchangeProperty(dx, &CDataExchange::Text, kRouteDescription, m_route, &CRoute::GetDescription, &CRoute::SetDescription);
    ExchangeProperty(dx, &CDataExchange::Date, kRouteDateStart, m_route, &CRoute::GetDateStart, &CRoute::SetDateStart);
    ExchangeProperty(dx, &CDataExchange::Date, kRouteDateFinish, m_route, &CRoute::GetDateFinish, &CRoute::SetDateFinish);
}
