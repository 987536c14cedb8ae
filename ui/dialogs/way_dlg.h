#pragma once

#include <functional>

#include "framework/dialog.h"

class CRefLists;
class CRoute;
class CWay;

// Opens a window on a route; given by the shell, empty where there is none.
using RouteOpener = std::function<void(const CRoute& route)>;

// Dialog 106: a way's name, date, z-order, description, type, level and length with its
// unit; the places it joins and the routes whose sections run along it, one entry per
// section. A double-click on a route opens it.
class CWayDlg : public CDialog {
public:
    // OK stores the fields into `way`; the places and routes shown are those of `live`.
    // refLists may be null: the reference combos stay empty.
    CWayDlg(const CRefLists* refLists, const CWay& live, CWay& way, RouteOpener openRoute, QWidget* parent = nullptr);

    void OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    void OnRouteDoubleClicked(int row);

    const CRefLists* m_refLists;
    const CWay& m_live;
    CWay& m_way;
    RouteOpener m_openRoute;
};
