#pragma once

#include "framework/form_view.h"

class CRouteView;

// The editing bar of a route window in edit mode: add a section at the end, insert one
// before the selected section, delete the selected section, move it up or down, and choose
// the route's colour.
class CAddInsertDeleteView : public CFormView {
public:
    explicit CAddInsertDeleteView(CRouteView& routeView, QWidget* parent = nullptr);

    // The colour chooser on the route's colour; a confirmed colour is stored.
    void OnColor();
    // "Вверх" and "Вниз" enabled as the route view's commands are.
    void UpdateButtons();

private:
    CRouteView& m_routeView;
};
