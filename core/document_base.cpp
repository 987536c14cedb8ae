#include "core/document_base.h"

#include <algorithm>

#include "core/doc_hint.h"

bool CDocumentBase::OnNewDocument() {
    m_pathName.clear();
    m_modified = false;
    return true;
}

void CDocumentBase::AddView(CDocView* view) {
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end()) m_views.push_back(view);
}

void CDocumentBase::RemoveView(CDocView* view) { std::erase(m_views, view); }

void CDocumentBase::UpdateAllViews(CDocView* sender, const CDocHint& hint) {
    // A view may close itself or others while it updates: walk a copy and skip the views
    // that have left in the meantime.
    const std::vector<CDocView*> views = m_views;
    for (CDocView* view : views) {
        if (view == sender) continue;
        if (std::find(m_views.begin(), m_views.end(), view) == m_views.end()) continue;
        view->OnUpdate(sender, hint);
    }
}

void CDocumentBase::UpdateAllViews(CDocView* sender) { UpdateAllViews(sender, CDocHint{}); }

void CDocumentBase::StorePendingEdits() {
    // A store tells every view: walk a copy.
    const std::vector<CDocView*> views = m_views;
    for (CDocView* view : views) {
        if (std::find(m_views.begin(), m_views.end(), view) != m_views.end()) view->StorePending();
    }
}
