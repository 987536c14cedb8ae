#include "framework/form_view.h"

CFormView::CFormView(const DialogTemplate& tmpl, QWidget* parent)
    : CView(parent), m_controls(BuildDialogControls(tmpl, *this)) {}
