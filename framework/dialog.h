#pragma once

#include <QDialog>

#include "framework/data_exchange.h"
#include "framework/dialog_builder.h"

// Gives a modal window a title bar with a close button only: a dialog is neither
// minimised nor maximised.
void UseModalFrame(QWidget& window);

// A modal dialog built from a template. Button kIdOk and Enter run OnOK; button
// kIdCancel, Escape and the close box run OnCancel. Without a parent the active window
// owns it.
class CDialog : public QDialog {
public:
    explicit CDialog(const DialogTemplate& tmpl, QWidget* parent = nullptr);

    // OnInitDialog, then the modal loop; kIdOk or kIdCancel.
    int DoModal();
    // Runs DoDataExchange; false when saving stopped at a value that did not parse.
    bool UpdateData(bool saveAndValidate = true);

    QWidget* GetDlgItem(int id) const { return m_controls.Get(id); }
    template <class T>
    T* Item(int id) const {
        return m_controls.Get<T>(id);
    }
    const CControls& Controls() const { return m_controls; }

    // The dialog opens: the default puts the fields into the controls.
    virtual void OnInitDialog();

protected:
    // The fields, in the dialog's order.
    virtual void DoDataExchange(CDataExchange& dx);
    // The default stores the controls into the fields and closes with kIdOk, or keeps the
    // dialog open when a value did not parse.
    virtual void OnOK();
    // The default closes with kIdCancel and writes nothing.
    virtual void OnCancel();
    void EndDialog(int result) { done(result); }

    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

private:
    CControls m_controls;
};
