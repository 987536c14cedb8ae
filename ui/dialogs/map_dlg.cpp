#include "ui/dialogs/map_dlg.h"

#include "model/map_sheet.h"
#include "res/dialogs.h"
#include "res/resource_ids.h"
#include "ui/dialogs/property_exchange.h"

CMapDlg::CMapDlg(CMapSheet& sheet, QWidget* parent) : CDialog(*DialogResource(kIddMap), parent), m_sheet(sheet) {}

void CMapDlg::DoDataExchange(CDataExchange& dx) {
    ExchangeProperty(dx, &CDataExchange::Text, kMapName, m_sheet, &CMapSheet::GetMapName, &CMapSheet::SetMapName);
    ExchangeProperty(dx, &CDataExchange::Text, kMapDescription, m_sheet, &CMapSheet::GetMapDescription,
                     &CMapSheet::SetMapDescription);
    // A sheet lies at (0, 0): its right and bottom edges are its width and height. The
    // edges read before a failure keep their new values, the others their old ones.
    CRect rect = m_sheet.GetRect();
    dx.Int(kMapWidth, rect.right);
    dx.Int(kMapHeight, rect.bottom);
    dx.Int(kMapX, rect.left);
    dx.Int(kMapY, rect.top);
    if (dx.IsSaving()) m_sheet.SetRect(rect);
    ExchangeProperty(dx, &CDataExchange::Date, kMapDateSeen, m_sheet, &CMapSheet::GetDateSeen, &CMapSheet::SetDateSeen);
}
