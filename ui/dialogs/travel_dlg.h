#pragma once

#include "framework/dialog.h"

class CItinerixDoc;

// Dialog 108: the travel's dates and description, edited in place on OK.
class CTravelDlg : public CDialog {
public:
    explicit CTravelDlg(CItinerixDoc& doc, QWidget* parent = nullptr);

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    CItinerixDoc& m_doc;
};
