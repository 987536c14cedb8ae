#include "ui/dialogs/map_dlg.h"

#include "model/map_sheet.h"
#include "res/dialogs.h"
#include "res/resource_ids.h"

CMapDlg::CMapDlg(CMapSheet& sheet, QWidget* parent) : CDialog(*DialogResource(kIddMap), parent), m_sheet(sheet) {}

void CMapDlg::DoDataExchange(CDataExchange& dx) {
    dx.Text(kMapName, m_sheet.m_mapName);
    dx.Text(kMapDescription, m_sheet.m_mapDescription);
    // A sheet lies at (0, 0): its right and bottom edges are its width and height.
    dx.Int(kMapWidth, m_sheet.m_rect.right);
    dx.Int(kMapHeight, m_sheet.m_rect.bottom);
    dx.Int(kMapX, m_sheet.m_rect.left);
    dx.Int(kMapY, m_sheet.m_rect.top);
    dx.Date(kMapDateSeen, m_sheet.m_dateSeen);
}
