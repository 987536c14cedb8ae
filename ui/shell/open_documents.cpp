/*
 * Owns the open documents and pairs each with a watcher view that forwards its updates to one
 * listener. The watcher counts among the document's views, so ReleaseUnobserved treats a document
 * with no other view as abandoned.
 */
#include "ui/shell/open_documents.h"

#include <algorithm>

#include "model/itinerix_doc.h"

void COpenDocuments::CWatcher::OnUpdate(CDocView*, const CDocHint& hint) { m_listener(m_doc, hint); }

COpenDocuments::COpenDocuments(Listener listener, Released released)
    : m_listener(std::move(listener)), m_released(std::move(released)) {}

COpenDocuments::~COpenDocuments() = default;

CItinerixDoc& COpenDocuments::Add(std::unique_ptr<CItinerixDoc> doc) {
    // The watcher refers to the document itself, which stays put on the heap when the vector
    // grows.
    auto watcher = std::make_unique<CWatcher>(*doc, m_listener);
    doc->AddView(watcher.get());
    m_entries.push_back({std::move(doc), std::move(watcher)});
    return *m_entries.back().doc;
}

void COpenDocuments::ReleaseUnobserved() {
    // The released callback runs in the middle of the erasure, so it must not add or release
    // documents here.
    std::erase_if(m_entries, [this](const Entry& entry) {
        const std::vector<CDocView*>& views = entry.doc->GetViews();
        // A document with two other views has three in all and stays. One just added has only its
        // watcher, so it needs a window before the next release.
        const bool unobserved = views.size() == 1 && views.front() == entry.watcher.get();
        if (unobserved) m_released(*entry.doc);
        return unobserved;
    });
}

bool COpenDocuments::Contains(const CItinerixDoc* doc) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [doc](const Entry& entry) { return entry.doc.get() == doc; });
}

CItinerixDoc* COpenDocuments::FindByPath(const std::string& path) const {
    for (const Entry& entry : m_entries) {
        // Paths are compared as plain text, and an empty one matches no document.
        if (!path.empty() && entry.doc->GetPathName() == path) return entry.doc.get();
    }
    return nullptr;
}

std::vector<CItinerixDoc*> COpenDocuments::All() const {
    std::vector<CItinerixDoc*> docs;
    for (const Entry& entry : m_entries) docs.push_back(entry.doc.get());
    return docs;
}
