#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QStringList>

#include "framework/cmd_target.h"
#include "model/itinerix_doc.h"
#include "model/ref_lists.h"
#include "ui/shell/doc_saving.h"
#include "ui/shell/open_documents.h"
#include "ui/shell/recent_files.h"
#include "ui/shell/recovery.h"
#include "ui/shell/route_on_map.h"
#include "ui/shell/travel_locks.h"
#include "ui/shell/ui_prompts.h"

class CChildFrame;
class CMainFrame;
class CViewBase;

// The application object: the reference lists, the one document type (a travel shown in
// child frames with map views), the open travels and their windows, the file commands,
// the recent-file list and the About box. A document lives while a view observes it.
class CItinerixApp : public QObject, public CCmdTarget {
public:
    // The documents ask the user through prompts; without them, through the real dialogs
    // and message boxes.
    explicit CItinerixApp(CDocPrompts* prompts = nullptr);
    ~CItinerixApp() override;

    // The names settings and data folders are kept under; start-up sets them.
    static void SetApplicationNames();
    // Start-up; false when the program is to end at once. arguments[0] is the program.
    bool InitInstance(const QStringList& arguments);

    CMainFrame* GetMainFrame() const { return m_mainFrame.get(); }
    CRefLists& GetRefLists() { return m_refLists; }
    const CRecentFileList& GetRecentFiles() const { return m_recentFiles; }
    CRecovery& GetRecovery() { return m_recovery; }
    std::vector<CItinerixDoc*> GetDocuments() const { return m_documents.All(); }
    CRouteOnMap& GetRouteOnMap() { return m_routeOnMap; }

    // A new document ("Travel1", "Travel2" ...) in its first window; null when it fails.
    CItinerixDoc* OnFileNew();
    // The open dialog, then OpenDocumentFile.
    void OnFileOpen();
    // Whether a file that cannot be opened is reported, in a message box and on standard
    // error.
    enum class OpenFailure { Report, Quiet };
    // Opens the file in a new window, or activates the window of the document already
    // opened from it. A travel another running editor holds opens in view mode once the
    // user agrees. Null when the file cannot be read, after the message that says why, or
    // when the user does not want it opened (declined, when given, then says so).
    CItinerixDoc* OpenDocumentFile(const QString& path, OpenFailure failure = OpenFailure::Report,
                                   bool* declined = nullptr);

    // A new, active document window with a map view on entry (none: the first sheet).
    CChildFrame* CreateMapFrame(CItinerixDoc& doc, std::optional<CItinerixDoc::SheetEntry> entry);
    // A new, active document window with a route view on entry.
    CChildFrame* CreateRouteFrame(CItinerixDoc& doc, CItinerixDoc::RouteEntry entry);
    // The document's windows that are not closing.
    std::vector<CChildFrame*> FramesOf(const CItinerixDoc& doc) const;

    void SaveDocument(CItinerixDoc& doc);
    void SaveDocumentAs(CItinerixDoc& doc);
    // The Close command: the question when modified, then all of the document's windows.
    void CloseDocument(CItinerixDoc& doc);
    // Whether a window may close: the question when it is its modified document's last.
    bool CanCloseFrame(const CChildFrame& frame);
    // Before the program ends: the question for every modified document; false as soon
    // as one is to stay open.
    bool SaveAllModified();
    // Closes every document window without a question; the documents go with them.
    void CloseAllDocuments();

    // The modified mark, the window numbers and the names in the titles of the document's
    // windows and the main window.
    void RefreshTitles(CItinerixDoc& doc);

private:
    std::unique_ptr<CItinerixDoc> NewDocumentObject();
    CChildFrame* CreateFrame(CItinerixDoc& doc, CViewBase* view);
    void OnDocumentUpdate(CItinerixDoc& doc, const CDocHint& hint);
    void OpenRecentFile(int index);
    // The lock of the travel at path; null, after the question, when another editor holds
    // it and the user still wants it (in view mode); none when the user does not.
    std::optional<std::unique_ptr<QLockFile>> LockForOpening(const QString& path);
    void OnAppAbout();
    // Offers back the unsaved work of every document an editor left without closing it.
    void OfferRecovery();
    void AddCommands();

    CRefLists m_refLists;
    CUiPrompts m_uiPrompts;
    CDocPrompts* m_prompts;
    CRecentFileList m_recentFiles;
    CDocSaver m_saver;
    int m_untitledCount = 0;
    // Declared before the documents, whose going away they hear of.
    CRecovery m_recovery;
    CTravelLocks m_locks;
    CRouteOnMap m_routeOnMap{*this};
    // Declared before the main frame, so that the windows and their views go first.
    COpenDocuments m_documents;
    std::unique_ptr<CMainFrame> m_mainFrame;
};
