#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CDocView;
struct CDocHint;

// What every document shares with the window framework, free of any widget: title,
// path, modified flag and the views that observe it. Views register themselves;
// UpdateAllViews reaches every registered view except the sender.
class CDocumentBase {
public:
    CDocumentBase() = default;
    CDocumentBase(const CDocumentBase&) = delete;
    CDocumentBase& operator=(const CDocumentBase&) = delete;
    virtual ~CDocumentBase() = default;

    // Clears the path and the modified flag.
    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const std::string& path) = 0;
    virtual bool OnSaveDocument(const std::string& path) = 0;

    const std::string& GetTitle() const { return m_title; }
    void SetTitle(std::string title) { m_title = std::move(title); }
    const std::string& GetPathName() const { return m_pathName; }
    void SetPathName(std::string path) { m_pathName = std::move(path); }
    bool IsModified() const { return m_modified; }

    void AddView(CDocView* view);
    void RemoveView(CDocView* view);
    const std::vector<CDocView*>& GetViews() const { return m_views; }
    void UpdateAllViews(CDocView* sender, const CDocHint& hint);
    void UpdateAllViews(CDocView* sender);  // hint 0
    // Asks every view to hand the document what is typed but not yet stored (an open text
    // editor), before anything reads or replays the document: a save, a recovery write, an
    // undo or redo, a close.
    void StorePendingEdits();

protected:
    // The document's own business: it follows what its data went through.
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

private:
    std::string m_title;
    std::string m_pathName;
    bool m_modified = false;
    std::vector<CDocView*> m_views;
};

// An observer of one document: map views, route views, section forms, the editing bar.
class CDocView {
public:
    virtual ~CDocView() = default;
    virtual void OnUpdate(CDocView* sender, const CDocHint& hint) = 0;
    // Stores through the document's operations what the view holds unstored.
    virtual void StorePending() {}
};
