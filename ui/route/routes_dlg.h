#pragma once

#include <functional>

#include "framework/dialog.h"
#include "model/itinerix_doc.h"

// Dialog 112: the names of the document's routes in list order, and below them what the
// current one adds up to. OK, or a double click on an item, opens the selected route
// (through `open`, the main frame's route window).
class CRoutesDlg : public CDialog {
public:
    using Opener = std::function<void(CItinerixDoc::RouteEntry)>;

    CRoutesDlg(const CItinerixDoc& doc, Opener open, QWidget* parent = nullptr);

    void OnInitDialog() override;

protected:
    void OnOK() override;

private:
    const CItinerixDoc& m_doc;
    Opener m_open;
};
