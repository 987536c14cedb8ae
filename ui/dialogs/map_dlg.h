#pragma once

#include "framework/dialog.h"

class CMapSheet;

// kIddMap: a sheet's name, date, edges and description, stored into the sheet given on OK.
class CMapDlg : public CDialog {
public:
    explicit CMapDlg(CMapSheet& sheet, QWidget* parent = nullptr);

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    CMapSheet& m_sheet;
};
