#include "ui/shell/itinerix_app.h"

#include <iostream>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMdiArea>
#include <QTimer>

#include "framework/dialog.h"
#include "framework/message_box.h"
#include "framework/printing.h"
#include "image/image_cache.h"
#include "model/open_limit.h"
#include "res/dialogs.h"
#include "res/resource_ids.h"
#include "res/strings.h"
#include "res/text/messages.h"
#include "res/text/ui_texts.h"
#include "ui/map/itinerix_view.h"
#include "ui/route/route_view.h"
#include "ui/shell/app_settings.h"
#include "ui/shell/child_frame.h"
#include "ui/shell/main_frame.h"

namespace {

// Every size there is, so that dense screens and large docks get one of their own.
QIcon IconInAllSizes(const char* name) {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(QLatin1String(name)).arg(size));
    }
    return icon;
}

QIcon AppIcon() { return IconInAllSizes("itinerix"); }

QIcon TravelIcon() { return IconInAllSizes("travel"); }

// The files the command line names (a file manager passes several), as full paths: opening
// one moves the current directory to its folder, where the next relative name is not.
// Options have been handled before; Qt has taken out those it knows.
QStringList CommandLineFiles(const QStringList& arguments) {
    QStringList files;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!arguments[i].startsWith('-')) files << QFileInfo(arguments[i]).absoluteFilePath();
    }
    return files;
}

}  // namespace

CItinerixApp::CItinerixApp(CDocPrompts* prompts)
    : m_prompts(prompts ? prompts : &m_uiPrompts),
      m_saver(m_recentFiles,
              [this](CItinerixDoc& doc) {
                  m_recovery.Forget(doc);
                  m_locks.Follow(doc, QString::fromStdString(doc.GetPathName()));
                  RefreshTitles(doc);
              }),
      // Before a recovery write, what the route windows hold goes into the document.
      m_recovery([this] { return m_documents.All(); }),
      m_documents([this](CItinerixDoc& doc, const CDocHint& hint) { OnDocumentUpdate(doc, hint); },
                  [this](const CItinerixDoc& doc) {
                      m_routeOnMap.Forget(doc);
                      m_recovery.Forget(doc);
                      m_locks.Release(doc);
                  }) {
    AddCommands();
    // A route double-clicked in a way dialog opens in a window of its own.
    if (auto* ui = dynamic_cast<CUiPrompts*>(m_prompts)) {
        ui->SetRouteOpener([this](CItinerixDoc&, const CRoute& route) {
            if (m_mainFrame) m_mainFrame->OpenRouteWindowFor(&route);
        });
    }
}

CItinerixApp::~CItinerixApp() {
    // Windows that go with the frame still ask for it: it is gone already for them.
    m_mainFrame.reset();
}

void CItinerixApp::AddCommands() {
    AddCommand(kCmdAppAbout, [this] { OnAppAbout(); });
    AddCommand(kCmdFileNew, [this] { OnFileNew(); });
    AddCommand(kCmdFileOpen, [this] { OnFileOpen(); });
    AddCommand(kCmdFilePrintSetup, [] { PrintSetup(); });
    AddCommandRange(kCmdFileMruFirst, kCmdFileMruLast, [this](int id) { OpenRecentFile(id - kCmdFileMruFirst); });
    AddUpdate(kCmdFileMruFirst, [this](CCmdUI& ui) { m_recentFiles.UpdateMenu(ui); });
    AddCommand(kCmdAppExit, [this] {
        if (m_mainFrame) m_mainFrame->close();
    });
}

void CItinerixApp::SetApplicationNames() {
    QCoreApplication::setOrganizationName(QStringLiteral("Itinerix"));
    QCoreApplication::setApplicationName(QString::fromUtf8(ResString(kIdsAppTitle)));
}

bool CItinerixApp::InitInstance(const QStringList& arguments) {
    SetApplicationNames();
    QApplication::setWindowIcon(AppIcon());

    // Decoded pictures are kept within the memory the settings allow.
    const qlonglong budgetMb =
        AppSettings().value(QStringLiteral("Images/budget MB"), qlonglong{CImageCache::kDefaultBudget >> 20}).toLongLong();
    CImageCache::Instance().SetBudget(budgetMb << 20);

    // A missing "data.ini" leaves the lists empty; start-up goes on.
    m_refLists.LoadRefLists();

    m_mainFrame = std::make_unique<CMainFrame>(*this);

    m_mainFrame->ShowAsLastTime();
    m_mainFrame->repaint();

    // Each named file opens in its own window; one that cannot be opened is reported over
    // the main window and the others still open, so the user still gets the program.
    bool named = false;
    for (const QString& file : CommandLineFiles(arguments)) named = OpenDocumentFile(file) != nullptr || named;
    if (!named && OnFileNew() == nullptr) return false;

    // Named files that opened stay open; otherwise every document closes again and the
    // start-up travel of the current directory opens in their place.
    if (!named) {
        CloseAllDocuments();
        OpenDocumentFile(QString::fromUtf8(ResString(kIdsStartupFile)), OpenFailure::Quiet);
    }
    OfferRecovery();
    m_recovery.Start();
    if (CMDIChildWnd* active = m_mainFrame->MDIGetActive()) active->showMaximized();
    return true;
}

void CItinerixApp::OfferRecovery() {
    for (const CRecovery::CFound& found : CRecovery::FindLeftBehind()) {
        const QString name = found.title.isEmpty() ? found.path : found.title;
        const QString question = QString::fromUtf8(ui_text::kRecoverQuestion).arg(name);
        if (ItxMessageBox(question, MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes) {
            CRecovery::Remove(found);
            continue;
        }
        // The recovered work takes the place of the file as start-up opened it.
        if (CItinerixDoc* open = m_documents.FindByPath(found.path.toStdString()); open && !open->IsModified()) {
            m_locks.Release(*open);  // the recovered work holds the travel in its place
            for (CChildFrame* frame : FramesOf(*open)) frame->CloseWithoutAsking();
        }
        // Pictures are looked up beside the travel file the work belongs to.
        if (!found.path.isEmpty()) QDir::setCurrent(QFileInfo(found.path).absolutePath());
        // A damaged text is told as the travel's own damage: the first save over the travel
        // keeps the old one beside it.
        std::unique_ptr<CItinerixDoc> doc = NewDocumentObject();
        if (!doc->OpenRecovered(found.textFile.toStdString(), found.path.toStdString())) {
            // Kept for the next start, and for whoever wants to look at it.
            ItxMessageBox(QString::fromUtf8(ui_text::kRecoverFailed)
                              .arg(name, QString::fromStdString(FormatMessage(*doc->GetOpenError())), found.textFile),
                          MsgButtons::Ok, MsgIcon::Warning);
            continue;
        }
        doc->SetTitle(found.title.toStdString());
        doc->SetEditMode(found.editMode);
        CItinerixDoc& added = m_documents.Add(std::move(doc));
        m_recovery.Adopt(added, found);
        if (!found.path.isEmpty()) m_locks.Keep(added, CTravelLocks::Take(found.path));
        CreateMapFrame(added, std::nullopt);
    }
}

std::unique_ptr<CItinerixDoc> CItinerixApp::NewDocumentObject() {
    auto doc = std::make_unique<CItinerixDoc>(&m_refLists, m_prompts);
    doc->SetOpenSizeLimit(OpenSizeLimitSetting());
    return doc;
}

CItinerixDoc* CItinerixApp::OnFileNew() {
    std::unique_ptr<CItinerixDoc> doc = NewDocumentObject();
    const QString title = QString::fromUtf8(TravelTypeString(kTypeDocName)) + QString::number(++m_untitledCount);
    if (!doc->OnNewDocument()) return nullptr;
    doc->SetTitle(title.toStdString());
    CItinerixDoc& added = m_documents.Add(std::move(doc));
    CreateMapFrame(added, std::nullopt);
    return &added;
}

void CItinerixApp::OnFileOpen() {
    FileDialogRequest request;
    request.mode = FileDialogMode::Open;
    request.filters = {TravelFileFilter(), {QString::fromUtf8(ui_text::kAllFiles), QStringLiteral("*.*")}};
    request.defaultSuffix = TravelSuffix();
    if (const std::optional<FileDialogResult> chosen = ChooseFile(request)) OpenDocumentFile(chosen->path);
}

CItinerixDoc* CItinerixApp::OpenDocumentFile(const QString& path, OpenFailure failure, bool* declined) {
    const QFileInfo info(path);
    const std::string fullPath = QDir::cleanPath(info.absoluteFilePath()).toStdString();
    if (CItinerixDoc* open = m_documents.FindByPath(fullPath)) {
        const std::vector<CChildFrame*> frames = FramesOf(*open);
        if (!frames.empty()) m_mainFrame->GetMdiArea()->setActiveSubWindow(frames.front());
        return open;
    }
    std::optional<std::unique_ptr<QLockFile>> lock = LockForOpening(QString::fromStdString(fullPath));
    if (declined != nullptr) *declined = !lock;
    if (!lock) return nullptr;
    // Pictures are found relative to the current directory, which the open dialog leaves
    // at the file's folder: a file opened by its path gets the same. A file that does not
    // open leaves the directory as it was.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(info.absolutePath());

    std::unique_ptr<CItinerixDoc> doc = NewDocumentObject();
    if (!doc->OnOpenDocument(fullPath)) {
        QDir::setCurrent(previous);
        if (failure == OpenFailure::Report) {
            const QString message = QString::fromUtf8(ui_text::kCannotOpen)
                                        .arg(QString::fromStdString(fullPath),
                                             QString::fromStdString(FormatMessage(*doc->GetOpenError())));
            std::cerr << message.toStdString() << '\n';
            ItxMessageBox(message, MsgButtons::Ok, MsgIcon::Warning);
        }
        return nullptr;
    }
    doc->SetPathName(fullPath);
    doc->SetTitle(info.fileName().toStdString());
    CItinerixDoc& added = m_documents.Add(std::move(doc));
    m_locks.Keep(added, std::move(*lock));
    m_recentFiles.Add(QString::fromStdString(fullPath));
    CreateMapFrame(added, std::nullopt);
    return &added;
}

std::optional<std::unique_ptr<QLockFile>> CItinerixApp::LockForOpening(const QString& path) {
    if (std::unique_ptr<QLockFile> lock = CTravelLocks::Take(path)) return lock;
    const qint64 holder = CTravelLocks::HolderOf(path);
    const QString process = holder > 0 ? QString::fromUtf8(ui_text::kTextHolderProcess).arg(holder) : QString();
    const QString question = QString::fromUtf8(ui_text::kTextHeldElsewhere).arg(path, process);
    if (ItxMessageBox(question, MsgButtons::YesNo, MsgIcon::Warning) != MsgResult::Yes) return std::nullopt;
    return std::unique_ptr<QLockFile>();
}

void CItinerixApp::OpenRecentFile(int index) {
    if (index < 0 || index >= m_recentFiles.Paths().size()) return;
    // An entry that no longer opens goes once the user has read why; one the user chose
    // not to open after all stays.
    bool declined = false;
    if (OpenDocumentFile(m_recentFiles.Paths()[index], OpenFailure::Report, &declined) == nullptr && !declined) {
        m_recentFiles.Remove(index);
    }
}

CChildFrame* CItinerixApp::CreateMapFrame(CItinerixDoc& doc, std::optional<CItinerixDoc::SheetEntry> entry) {
    auto* view = new CItinerixView(entry);
    // Deleting the last sheet closes the travel: its changes are asked about first, as closing does.
    view->SetCloseCheck([this](CItinerixDoc& travel) { return m_saver.SaveModified(travel); });
    return CreateFrame(doc, view);
}

CChildFrame* CItinerixApp::CreateRouteFrame(CItinerixDoc& doc, CItinerixDoc::RouteEntry entry) {
    auto* view = new CRouteView(entry);
    view->SetShowOnMap([this, &doc](const CRoute& route) { m_routeOnMap.Show(doc, route); });
    CChildFrame* frame = CreateFrame(doc, view);
    // Alone in the main window, a route window takes all of it: its forms are wide.
    QMdiArea* area = m_mainFrame->GetMdiArea();
    if (area->subWindowList().size() == 1 && !frame->isMaximized()) frame->setGeometry(area->viewport()->rect());
    return frame;
}

CChildFrame* CItinerixApp::CreateFrame(CItinerixDoc& doc, CViewBase* view) {
    auto* frame = new CChildFrame(*this);
    frame->setWindowIcon(TravelIcon());
    view->SetDocument(&doc);
    frame->SetView(view);
    m_mainFrame->AddChild(frame);
    // A document goes once the last of its views has gone with its window.
    connect(frame, &QObject::destroyed, this,
            [this] { QTimer::singleShot(0, this, [this] { m_documents.ReleaseUnobserved(); }); });
    const QSize area = m_mainFrame->GetMdiArea()->viewport()->size();
    frame->resize(area * 3 / 4);
    frame->InitialUpdateFrame();
    m_mainFrame->PlaceNewChild(frame);
    m_mainFrame->GetMdiArea()->setActiveSubWindow(frame);
    RefreshTitles(doc);
    return frame;
}

std::vector<CChildFrame*> CItinerixApp::FramesOf(const CItinerixDoc& doc) const {
    std::vector<CChildFrame*> frames;
    if (!m_mainFrame) return frames;
    for (QMdiSubWindow* window : m_mainFrame->GetMdiArea()->subWindowList()) {
        auto* frame = dynamic_cast<CChildFrame*>(window);
        if (frame && !frame->IsClosing() && frame->GetActiveDocument() == &doc) frames.push_back(frame);
    }
    return frames;
}

void CItinerixApp::SaveDocument(CItinerixDoc& doc) { m_saver.Save(doc); }

void CItinerixApp::SaveDocumentAs(CItinerixDoc& doc) { m_saver.SaveAs(doc); }

void CItinerixApp::CloseDocument(CItinerixDoc& doc) {
    if (!m_saver.SaveModified(doc)) return;
    for (CChildFrame* frame : FramesOf(doc)) frame->CloseWithoutAsking();
}

bool CItinerixApp::CanCloseFrame(const CChildFrame& frame) {
    auto* doc = dynamic_cast<CItinerixDoc*>(frame.GetActiveDocument());
    if (doc == nullptr) return true;
    const std::vector<CChildFrame*> frames = FramesOf(*doc);
    const bool last = std::all_of(frames.begin(), frames.end(), [&frame](const CChildFrame* f) { return f == &frame; });
    if (!last) return true;
    return m_saver.SaveModified(*doc);
}

bool CItinerixApp::SaveAllModified() {
    for (CItinerixDoc* doc : m_documents.All()) {
        if (!m_saver.SaveModified(*doc)) return false;
    }
    return true;
}

void CItinerixApp::CloseAllDocuments() {
    for (CItinerixDoc* doc : m_documents.All()) {
        for (CChildFrame* frame : FramesOf(*doc)) frame->CloseWithoutAsking();
    }
}

void CItinerixApp::OnDocumentUpdate(CItinerixDoc& doc, const CDocHint& hint) {
    m_routeOnMap.OnDocumentUpdate(doc, hint);
    if (hint.code != CDocHint::kCloseDocument) {
        RefreshTitles(doc);
        return;
    }
    // The document is still inside the operation that emptied it: its windows close once
    // control is back in the event loop, without a question, as the user has just
    // confirmed the deletion.
    CItinerixDoc* closing = &doc;
    QTimer::singleShot(0, this, [this, closing] {
        if (!m_documents.Contains(closing)) return;
        for (CChildFrame* frame : FramesOf(*closing)) frame->CloseWithoutAsking();
    });
}

void CItinerixApp::RefreshTitles(CItinerixDoc& doc) {
    // The windows of one travel are numbered in the order they were opened, as long as
    // there is more than one.
    const std::vector<CChildFrame*> frames = FramesOf(doc);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i]->SetWindowNumber(frames.size() > 1 ? static_cast<int>(i) + 1 : 0);
        frames[i]->setWindowModified(doc.IsModified());
    }
    if (m_mainFrame) m_mainFrame->UpdateFrameTitle();
}

void CItinerixApp::OnAppAbout() {
    CDialog about(*DialogResource(kIddAbout));
    about.DoModal();
}
