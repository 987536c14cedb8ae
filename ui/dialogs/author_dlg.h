#pragma once

#include "framework/dialog.h"

class CAuthor;

// kIddAuthor: the author's names, age and server number, edited in place on OK.
class CAuthorDlg : public CDialog {
public:
    explicit CAuthorDlg(CAuthor& author, QWidget* parent = nullptr);

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    CAuthor& m_author;
};
