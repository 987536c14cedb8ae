#pragma once

#include "framework/dialog.h"

struct CTravelData;

// kIddTravel: the travel's dates and description, stored into the data on OK.
class CTravelDlg : public CDialog {
public:
    explicit CTravelDlg(CTravelData& travel, QWidget* parent = nullptr);

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    CTravelData& m_travel;
};
