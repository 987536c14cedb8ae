#pragma once

#include "framework/dialog_builder.h"
#include "framework/view.h"

// A view made of the controls of a dialog template, at the template's size until its
// holder sizes it; it does not scroll.
class CFormView : public CView {
public:
    explicit CFormView(const DialogTemplate& tmpl, QWidget* parent = nullptr);

    QWidget* GetDlgItem(int id) const { return m_controls.Get(id); }
    template <class T>
    T* Item(int id) const {
        return m_controls.Get<T>(id);
    }
    const CControls& Controls() const { return m_controls; }

private:
    CControls m_controls;
};
