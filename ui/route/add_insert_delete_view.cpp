/*
 * Passes the bar's button clicks on to the route view, which does the section work and holds the
 * route and document. The bar keeps no editing state of its own, only a reference, so the route
 * view must outlive it. UpdateButtons has to be called again whenever the mode or the selected
 * section changes, as the buttons do not follow by themselves.
 */
#include "ui/route/add_insert_delete_view.h"

#include <QPushButton>

#include "framework/color_dialog.h"
#include "res/dialogs.h"
#include "res/resource_ids.h"
#include "ui/route/route_view.h"

CAddInsertDeleteView::CAddInsertDeleteView(CRouteView& routeView, QWidget* parent)
    : CFormView(*DialogResource(kIddSectionBar), parent), m_routeView(routeView) {
    const auto onClick = [this](int id, auto handler) {
        // With the bar as context object, Qt drops the connection when the bar is destroyed, so no
        // handler runs on a dead one.
        connect(Item<QPushButton>(id), &QPushButton::clicked, this, handler);
    };
    onClick(kBarAdd, [this] { m_routeView.AddSectionForm(); });
    onClick(kBarInsert, [this] { m_routeView.InsertSectionForm(); });
    onClick(kBarDelete, [this] { m_routeView.DeleteSectionForm(); });
    onClick(kBarUp, [this] { m_routeView.MoveSectionForm(-1); });
    onClick(kBarDown, [this] { m_routeView.MoveSectionForm(1); });
    onClick(kBarColor, [this] { OnColor(); });
    onClick(kBarSave, [this] { m_routeView.CommitForms(); });
}

void CAddInsertDeleteView::OnColor() {
    const CRoute* route = m_routeView.GetRoute();
    if (route == nullptr) return;
    // Map windows show the new colour the next time they paint.
    if (const std::optional<std::uint32_t> color = ChooseColorRef(route->GetColor())) {
        m_routeView.GetDocument()->SetRouteColor(route, *color);
    }
}

void CAddInsertDeleteView::UpdateButtons() {
    // The bar's edits are edit-mode steps: after a switch to view mode they wait for the next.
    const bool editing = m_routeView.GetDocument() != nullptr && m_routeView.GetDocument()->IsEditMode();
    for (const int id : {kBarAdd, kBarInsert, kBarDelete, kBarColor}) Item<QPushButton>(id)->setEnabled(editing);
    // Up and Down also depend on the section's position, so the route view's command state decides
    // them instead of the mode alone.
    Item<QPushButton>(kBarUp)->setEnabled(m_routeView.IsCommandEnabled(kCmdSectionUp));
    Item<QPushButton>(kBarDown)->setEnabled(m_routeView.IsCommandEnabled(kCmdSectionDown));
}
