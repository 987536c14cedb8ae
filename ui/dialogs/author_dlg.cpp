/*
 * Edits an author through a reference, pairing each control with a getter and setter of the
 * object. The same list of exchanges serves both directions, showing the values and storing them.
 */
#include "ui/dialogs/author_dlg.h"

#include "model/author.h"
#include "res/dialogs.h"
#include "res/resource_ids.h"
#include "ui/dialogs/property_exchange.h"

CAuthorDlg::CAuthorDlg(CAuthor& author, QWidget* parent)
    : CDialog(*DialogResource(kIddAuthor), parent), m_author(author) {}

void CAuthorDlg::DoDataExchange(CDataExchange& dx) {
    // Each setter runs only while saving and only if the exchange has not failed, so properties
    // stored before a failing field keep their new values.
    ExchangeProperty(dx, &CDataExchange::Text, kAuthorSecondName, m_author, &CAuthor::GetSecondName, &CAuthor::SetSecondName);
    ExchangeProperty(dx, &CDataExchange::Text, kAuthorFirstName, m_author, &CAuthor::GetFirstName, &CAuthor::SetFirstName);
    ExchangeProperty(dx, &CDataExchange::Text, kAuthorThirdName, m_author, &CAuthor::GetThirdName, &CAuthor::SetThirdName);
    ExchangeProperty(dx, &CDataExchange::UnsignedInt, kAuthorAge, m_author, &CAuthor::GetAge, &CAuthor::SetAge);
    ExchangeProperty(dx, &CDataExchange::Int, kAuthorServerId, m_author, &CAuthor::GetServerId, &CAuthor::SetServerId);
}
