#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/document_base.h"

class CItinerixDoc;
struct CDocHint;

// The open travel documents, owned here. Each has an observer among its views that
// passes every update on to the listener, ahead of the document's windows.
class COpenDocuments {
public:
    using Listener = std::function<void(CItinerixDoc& doc, const CDocHint& hint)>;
    // A document about to be destroyed because its windows are gone.
    using Released = std::function<void(const CItinerixDoc& doc)>;

    COpenDocuments(Listener listener, Released released);
    ~COpenDocuments();

    CItinerixDoc& Add(std::unique_ptr<CItinerixDoc> doc);
    // Destroys every document that no view observes any more (its windows are gone).
    void ReleaseUnobserved();

    bool Contains(const CItinerixDoc* doc) const;
    // The document opened from this path, or null.
    CItinerixDoc* FindByPath(const std::string& path) const;
    std::vector<CItinerixDoc*> All() const;

private:
    class CWatcher : public CDocView {
    public:
        CWatcher(CItinerixDoc& doc, const Listener& listener) : m_doc(doc), m_listener(listener) {}
        void OnUpdate(CDocView* sender, const CDocHint& hint) override;

    private:
        CItinerixDoc& m_doc;
        const Listener& m_listener;
    };
    struct Entry {
        std::unique_ptr<CItinerixDoc> doc;
        std::unique_ptr<CWatcher> watcher;
    };

    Listener m_listener;
    Released m_released;
    std::vector<Entry> m_entries;
};
