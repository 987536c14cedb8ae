#include "ui/route/route_dlg.h"

#include "model/route.h"
#include "res/dialogs.h"
#include "res/resource_ids.h"

CRouteDlg::CRouteDlg(CRoute& route, QWidget* parent) : CDialog(*DialogResource(kIddRoute), parent), m_route(route) {}

void CRouteDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    GetDlgItem(kRouteName)->setFocus(Qt::OtherFocusReason);
}

void CRouteDlg::DoDataExchange(CDataExchange& dx) {
    dx.Text(kRouteName, m_route.m_name);
    dx.Text(kRouteDescription, m_route.m_description);
    dx.Date(kRouteDateStart, m_route.m_dateStart);
    dx.Date(kRouteDateFinish, m_route.m_dateFinish);
}
