#pragma once

#include "framework/dialog.h"

class CRoute;

// Dialog 113: the route's name, dates and description, stored into the route on OK
// without any check.
class CRouteDlg : public CDialog {
public:
    explicit CRouteDlg(CRoute& route, QWidget* parent = nullptr);

    // The fields into the controls, the focus in the name.
    void OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    CRoute& m_route;
};
