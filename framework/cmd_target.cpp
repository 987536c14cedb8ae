/*
 * Dispatches numeric commands and update requests along a chain of targets. Execution and updating
 * both build the route afresh through the virtual GetCommandRoute, then search target by target
 * and, within a target, in registration order, so the first match wins. An update carries a CCmdUI
 * into the chosen handler, and its m_enableChanged flag afterwards tells whether the handler
 * settled the enabled state or the default rule applies.
 */
#include "framework/cmd_target.h"

#include <QAction>
#include <QMenu>

CCmdUI::CCmdUI(int id, QAction* action, QMenu* menu, QMenu* subMenu)
    : m_id(id), m_action(action), m_menu(menu), m_subMenu(subMenu), m_enabled(action ? action->isEnabled() : false) {}

void CCmdUI::Enable(bool on) {
    m_enabled = on;
    // Set even when the state stays the same, so a handler that calls Enable(true) on an enabled
    // item still counts as having decided.
    m_enableChanged = true;
    if (m_action) m_action->setEnabled(on);
}

void CCmdUI::SetCheck(bool on) {
    if (!m_action) return;
    m_action->setCheckable(true);
    m_action->setChecked(on);
}

void CCmdUI::SetText(const QString& text) {
    m_text = text;
    if (m_action) m_action->setText(text);
}

void CCmdTarget::AddCommand(int id, std::function<void()> handler) {
    // A single command is stored as a range of one, so FindHandler needs only one test; the
    // identifier argument is dropped.
    m_handlers.push_back({id, id, [run = std::move(handler)](int) { run(); }});
}

void CCmdTarget::AddCommandRange(int first, int last, std::function<void(int)> handler) {
    m_handlers.push_back({first, last, std::move(handler)});
}

void CCmdTarget::AddUpdate(int id, std::function<void(CCmdUI&)> handler) {
    m_updates.push_back({id, std::move(handler)});
}

const CCmdTarget::Handler* CCmdTarget::FindHandler(int id) const {
    for (const Handler& handler : m_handlers) {
        if (handler.first <= id && id <= handler.last) return &handler;
    }
    return nullptr;
}

const CCmdTarget::UpdateHandler* CCmdTarget::FindUpdate(int id) const {
    for (const UpdateHandler& handler : m_updates) {
        if (handler.id == id) return &handler;
    }
    return nullptr;
}

void CCmdTarget::GetCommandRoute(std::vector<CCmdTarget*>& route) { route.push_back(this); }

std::vector<CCmdTarget*> CCmdTarget::Route() {
    std::vector<CCmdTarget*> route;
    GetCommandRoute(route);
    return route;
}

bool CCmdTarget::ExecuteCommand(int id) {
    for (CCmdTarget* target : Route()) {
        if (const Handler* handler = target->FindHandler(id)) {
            // The handler may destroy its own target (closing a window): run a copy.
            const auto run = handler->run;
            run(id);
            return true;
        }
    }
    return false;
}

void CCmdTarget::UpdateCommand(CCmdUI& ui) {
    const std::vector<CCmdTarget*> route = Route();
    // Clears the decision left by an earlier update, in case the same object is passed again.
    ui.m_enableChanged = false;
    for (CCmdTarget* target : route) {
        if (const UpdateHandler* handler = target->FindUpdate(ui.GetId())) {
            const auto run = handler->run;
            run(ui);
            break;
        }
    }
    if (ui.m_enableChanged || ui.GetSubMenu()) return;
    bool handled = false;
    // The targets are read again after the update handler has run, so that handler must not
    // destroy any of them.
    for (CCmdTarget* target : route) handled = handled || target->FindHandler(ui.GetId()) != nullptr;
    ui.Enable(handled);
}

bool CCmdTarget::IsCommandEnabled(int id) {
    CCmdUI ui(id);
    UpdateCommand(ui);
    return ui.IsEnabled();
}
