#include "ui/dialogs/author_dlg.h"

#include "model/author.h"
#include "res/dialogs.h"
#include "res/resource_ids.h"

CAuthorDlg::CAuthorDlg(CAuthor& author, QWidget* parent)
    : CDialog(*DialogResource(kIddAuthor), parent), m_author(author) {}

void CAuthorDlg::DoDataExchange(CDataExchange& dx) {
    dx.Text(kAuthorSecondName, m_author.m_secondName);
    dx.Text(kAuthorFirstName, m_author.m_firstName);
    dx.Text(kAuthorThirdName, m_author.m_thirdName);
    dx.UnsignedInt(kAuthorAge, m_author.m_age);
    dx.Int(kAuthorServerId, m_author.m_serverId);
}
