#include "framework/dialog.h"

#include <QApplication>
#include <QPushButton>

void UseModalFrame(QWidget& window) {
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

CDialog::CDialog(const DialogTemplate& tmpl, QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow()), m_controls(BuildDialogControls(tmpl, *this)) {
    UseModalFrame(*this);
    setWindowTitle(QString::fromUtf8(tmpl.caption));
    setFixedSize(size());
    if (auto* ok = Item<QPushButton>(kIdOk)) connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    if (auto* cancel = Item<QPushButton>(kIdCancel)) connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

int CDialog::DoModal() {
    OnInitDialog();
    const int result = exec();
    return result == kIdOk ? kIdOk : kIdCancel;
}

bool CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange dx(m_controls, saveAndValidate);
    DoDataExchange(dx);
    return !dx.Failed();
}

void CDialog::OnInitDialog() { UpdateData(false); }

void CDialog::DoDataExchange(CDataExchange&) {}

void CDialog::OnOK() {
    if (UpdateData(true)) EndDialog(kIdOk);
}

void CDialog::OnCancel() { EndDialog(kIdCancel); }
