/*
 * Assembles the main window and turns its commands into calls on the active document or the
 * application object. The constructor builds menus, bars and commands, then connects window
 * activation to the title, the find bar and the route shown on the map. Command handlers look up
 * the active travel when they run and keep no pointer to it, so they cope with there being none.
 * New document windows are made through the application. Closing settles the modified documents
 * first and then stores the layout that ShowAsLastTime restores.
 */
#include "ui/shell/main_frame.h"

#include <algorithm>

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

#include "framework/menu_builder.h"
#include "framework/message_box.h"
#include "model/itinerix_doc.h"
#include "model/program_data.h"
#include "res/menus.h"
#include "res/resource_ids.h"
#include "res/strings.h"
#include "res/text/step_names.h"
#include "res/text/ui_texts.h"
#include "ui/shell/app_settings.h"
#include "ui/shell/itinerix_app.h"
#include "ui/find/find_bar.h"
#include "ui/shell/lock_indicators.h"
#include "ui/shell/start_page.h"
#include "ui/shell/show_found.h"
#include "ui/route/route_view.h"
#include "ui/route/routes_dlg.h"

namespace {

// closeEvent writes both keys and ShowAsLastTime reads them; renaming one loses the layout users
// have stored.
constexpr const char* kGeometryKey = "Main Frame/geometry";
constexpr const char* kStateKey = "Main Frame/state";

}  // namespace

CMainFrame::CMainFrame(CItinerixApp& app) : m_app(app) {
    SetAppTarget(&app);
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    CreateFindBar();
    AddCommands();
    AddAccelerators(AcceleratorTable(), *this, *this);
    CreateStartPage();
    // Qt also sends this signal with no window when the last child goes, so there may be no active
    // travel here.
    connect(GetMdiArea(), &QMdiArea::subWindowActivated, this, [this] {
        UpdateFrameTitle();
        m_app.GetRouteOnMap().Follow(MDIGetActive());
    });
    // No window has been activated yet, so the first title is set directly.
    UpdateFrameTitle();
}

CMainFrame::~CMainFrame() {
    // The child windows go after this object: their activations must not reach it.
    disconnect(GetMdiArea(), nullptr, this, nullptr);
    // This connection has the find bar as its receiver, so the line above does not cut it, yet its
    // lambda captures this object.
    disconnect(GetMdiArea(), nullptr, m_findBar, nullptr);
}

void CMainFrame::CreateMenus() {
    const std::vector<QMenu*> documentMenus = BuildMenus(MenuResource(kIdrTravelType), *this, this, StringTable());
    SetMenus(BuildMenus(MenuResource(kIdrMainFrame), *this, this, StringTable()), documentMenus);
    // The open windows are listed in the popup that holds the window commands.
    for (QMenu* popup : documentMenus) {
        const QList<QAction*> items = popup->actions();
        // The popup is recognised by the cascade command it holds, not by its position, so the
        // menus can be reordered in the resource.
        if (std::any_of(items.begin(), items.end(), [](const QAction* a) { return CommandOf(a) == kCmdWindowCascade; })) {
            SetWindowMenu(popup);
        }
    }
}

void CMainFrame::CreateStartPage() {
    // The sample travel is installed as the start-up travel of its folder.
    const std::filesystem::path sample = FindProgramData(ExecutableFolder(), ResString(kIdsStartupFile));
    // The recent files are handed over as a function because the list changes during the run; the
    // sample's path is looked up once.
    new CStartPage(*GetMdiArea(), {[this] { return m_app.GetRecentFiles().Paths(); },
                                   QString::fromStdString(sample.string()),
                                   [this](int command) { ExecuteCommand(command); },
                                   [this](const QString& path) { m_app.OpenDocumentFile(path); }});
}

void CMainFrame::CreateToolBar() {
    m_toolBar = BuildToolBar(ToolBarButtons(), *this, this, StringTable());
    // The desktop's icon theme first, our own images where it has none of that name.
    const QList<QAction*> buttons = m_toolBar->actions();
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        // Actions and button descriptions are paired by index, so BuildToolBar has to yield one
        // action for every entry, separators included. One extra action would shift all the icons
        // after it.
        const QString name = QString::fromUtf8(ToolBarButtons()[static_cast<std::size_t>(i)].iconName);
        if (!buttons[i]->isSeparator()) {
            buttons[i]->setIcon(QIcon::fromTheme(name, QIcon(QStringLiteral(":/icons/%1.png").arg(name))));
        }
    }
    // saveState and restoreState identify a toolbar by its object name; without one its position
    // is not kept between runs.
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setWindowTitle(QString::fromUtf8(ui_text::kToolBar));
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    AddCommandBar(m_toolBar);
    AddBarToggle(kCmdViewToolbar, m_toolBar);
}

void CMainFrame::CreateStatusBar() {
    m_statusBar = statusBar();
    // The message pane: prompts of menu items and buttons cover it while they show.
    m_statusBar->addWidget(new QLabel(QString::fromUtf8(ResString(kIdsIdleMessage)), m_statusBar), 1);
    // The active map view's zoom; blank over any other window.
    m_zoomPane = new QLabel(m_statusBar);
    m_zoomPane->setAlignment(Qt::AlignCenter);
    m_zoomPane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Room for the text 800% plus 12 pixels is reserved, so the pane keeps its width while shorter
    // values or none show.
    m_zoomPane->setMinimumWidth(m_zoomPane->fontMetrics().horizontalAdvance(QStringLiteral("800%")) + 12);
    m_statusBar->addPermanentWidget(m_zoomPane);
    AddStatusPane(kIndicatorZoom, m_zoomPane);
    m_lockIndicators = new CLockIndicators(*m_statusBar);
    AddBarToggle(kCmdViewStatusBar, m_statusBar);
}

void CMainFrame::CreateFindBar() {
    m_findBar = new CFindBar([this](CItinerixDoc& doc, const CFoundObject& hit) { ShowFound(m_app, doc, hit); }, this);
    addDockWidget(Qt::BottomDockWidgetArea, m_findBar);
    m_findBar->hide();
    connect(GetMdiArea(), &QMdiArea::subWindowActivated, m_findBar, [this] { m_findBar->Watch(GetActiveTravel()); });
}

void CMainFrame::AddCommands() {
    AddCommand(kCmdFind, [this] {
        // The bar is pointed at the active travel before it opens, so that a search starts in the
        // right document.
        m_findBar->Watch(GetActiveTravel());
        m_findBar->Open();
    });
    AddCommand(kCmdFindNext, [this] { m_findBar->Step(1); });
    AddCommand(kCmdFindPrevious, [this] { m_findBar->Step(-1); });
    AddCommand(kCmdNewSheet, [this] { OnNewSheet(); });
    AddCommand(kCmdEditMode, [this] { OnEditMode(); });
    AddUpdate(kCmdEditMode, [this](CCmdUI& ui) {
        // Without a travel the check mark is left as it is.
        if (const CItinerixDoc* doc = GetActiveTravel()) ui.SetCheck(doc->IsEditMode());
    });
    AddHistoryCommand(kCmdEditUndo, ui_text::kUndo, "\tCtrl+Z", &CItinerixDoc::Undo, &CItinerixDoc::CanUndo,
                      &CItinerixDoc::GetUndoStep);
    AddHistoryCommand(kCmdEditRedo, ui_text::kRedo, "\tCtrl+Y", &CItinerixDoc::Redo, &CItinerixDoc::CanRedo,
                      &CItinerixDoc::GetRedoStep);
    AddCommand(kCmdOpenRoute, [this] { OnOpenRoute(); });
    AddCommand(kCmdNewRoute, [this] { OnNewRoute(); });
    AddCommand(kCmdDeleteRoute, [this] { OnDeleteRoute(); });
    AddCommand(kCmdWindowNew, [this] {
        if (CItinerixDoc* doc = GetActiveTravel()) m_app.CreateMapFrame(*doc, std::nullopt);
    });
    AddCommand(kCmdWindowCascade, [this] { CascadeChildren(); });
    AddCommand(kCmdWindowTile, [this] { TileChildren(); });
    AddCommand(kCmdWindowArrange, [this] { ArrangeIcons(); });
}

// Undo and redo share this code and differ in the member pointers passed in. These are applied to
// the travel that is active when the command or the update runs, not to the one active at
// registration.
void CMainFrame::AddHistoryCommand(int id, std::string_view verb, const char* shortcut, void (CItinerixDoc::*step)(),
                                   bool (CItinerixDoc::*possible)() const,
                                   std::optional<StepKind> (CItinerixDoc::*next)() const) {
    AddCommand(id, [this, step] {
        if (CItinerixDoc* doc = GetActiveTravel()) (doc->*step)();
    });
    // The mode decides which steps may be replayed, as it decides which may be made.
    AddUpdate(id, [this, verb, shortcut, possible, next](CCmdUI& ui) {
        const CItinerixDoc* doc = GetActiveTravel();
        const bool can = doc != nullptr && (doc->*possible)();
        ui.Enable(can);
        QString text = QString::fromUtf8(verb);
        // The optional step is dereferenced without a test of its own, so whenever possible
        // returns true, next must hold a value.
        if (can) text += QLatin1Char(' ') + QString::fromUtf8(StepName(*(doc->*next)()));
        // The shortcut begins with a tab, which makes Qt set it in the menu's shortcut column. For
        // undo the text is the verb, a space, the step's name, a tab and Ctrl+Z; with nothing to
        // undo, the verb and the shortcut alone.
        ui.SetText(text + QString::fromUtf8(shortcut));
    });
}

// The cast gives null both for no document and for a document of another type, so callers need a
// single test.
CItinerixDoc* CMainFrame::GetActiveTravel() const { return dynamic_cast<CItinerixDoc*>(GetActiveDocument()); }

void CMainFrame::OnNewSheet() {
    CItinerixDoc* doc = GetActiveTravel();
    if (doc == nullptr) return;
    const CItinerixDoc::SheetEntry entry = doc->NewSheet();
    // The end iterator means that no sheet was added, so there is nothing to open a window on.
    if (entry == doc->GetSheets().end()) return;
    m_app.CreateMapFrame(*doc, entry);
}

void CMainFrame::OnEditMode() {
    CItinerixDoc* doc = GetActiveTravel();
    if (doc == nullptr) return;
    doc->SetEditMode(!doc->IsEditMode());
}

void CMainFrame::OnOpenRoute() {
    CItinerixDoc* doc = GetActiveTravel();
    if (doc == nullptr) {
        ItxMessageBox(QString::fromUtf8(ui_text::kNoDocument), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    // The dialog reports a chosen route through the callback, which opens the window.
    CRoutesDlg(*doc, [this](CItinerixDoc::RouteEntry entry) { OpenRouteWindow(entry); }, this).DoModal();
}

void CMainFrame::OnNewRoute() {
    CItinerixDoc* doc = GetActiveTravel();
    if (doc == nullptr) return;
    const CItinerixDoc::RouteEntry entry = doc->NewRoute();
    if (entry != doc->GetRoutes().end()) OpenRouteWindow(entry);
}

void CMainFrame::OnDeleteRoute() {
    // With no child window at all the command does nothing; the messages below are for an active
    // window that has no travel or shows no route.
    if (MDIGetActive() == nullptr) return;
    CItinerixDoc* doc = GetActiveTravel();
    if (doc == nullptr) {
        ItxMessageBox(QString::fromUtf8(ui_text::kNoDocument), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    // The route to delete is the one the active view shows, so any other kind of view is turned
    // down.
    auto* view = dynamic_cast<CRouteView*>(GetActiveView());
    if (view == nullptr) {
        ItxMessageBox(QString::fromUtf8(ui_text::kNotARoute), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    if (ItxMessageBox(QString::fromUtf8(ui_text::kDeleteRoute), MsgButtons::YesNo, MsgIcon::Warning) != MsgResult::Yes) return;
    // Text still open in the window's editors is stored first, so that undoing the deletion
    // gives it back; every window on the route then closes.
    view->CommitForms();
    // The route is asked for only after the commit, and a view without one deletes nothing.
    if (const CRoute* route = view->GetRoute()) doc->DeleteRoute(route);
}

// The travel is looked up again here, so the entry has to come from the routes of the travel that
// is active at this moment.
std::int32_t CMainFrame::OpenRouteWindow(CItinerixDoc::RouteEntry routeEntry) {
    if (CItinerixDoc* doc = GetActiveTravel()) m_app.CreateRouteFrame(*doc, routeEntry);
    return 0;
}

std::int32_t CMainFrame::OpenRouteWindowFor(const CRoute* route) {
    CItinerixDoc* doc = GetActiveTravel();
    if (doc == nullptr) return 0;
    const auto routes = doc->GetRoutes();
    // The pointer is only compared with the entries, not followed, so a route of another document
    // simply finds no match.
    const auto entry = std::find(routes.begin(), routes.end(), route);
    if (entry != routes.end()) OpenRouteWindow(entry);
    return 0;
}

void CMainFrame::UpdateFrameTitle() {
    const QString app = QString::fromUtf8(ResString(kIdsAppTitle));
    const CItinerixDoc* doc = GetActiveTravel();
    const CMDIChildWnd* active = MDIGetActive();
    // A maximised child window's title joins the frame's by itself: "Itinerix - [<child>]".
    const bool named = doc != nullptr && !(active && active->isMaximized());
    // Qt replaces the [*] with the modified mark or hides it. A document titled Travel1 gives the
    // application's title followed by " - Travel1[*]".
    setWindowTitle(named ? app + QStringLiteral(" - ") + QString::fromStdString(doc->GetTitle()) + QStringLiteral("[*]")
                         : app);
    // This has to follow the new title, because ShowsModified looks for the [*] in it.
    setWindowModified(ShowsModified());
}

bool CMainFrame::ShowsModified() const {
    // A maximised child window's title, joined to this one, carries the mark itself.
    const CItinerixDoc* doc = GetActiveTravel();
    // The placeholder tells which form of title UpdateFrameTitle chose last.
    return windowTitle().contains(QStringLiteral("[*]")) && doc != nullptr && doc->IsModified();
}

void CMainFrame::changeEvent(QEvent* event) {
    CMDIFrameWnd::changeEvent(event);
    // A child window clears the mark as it hides or goes, whichever document stays active.
    if (event->type() != QEvent::ModifiedChange) return;
    const bool modified = ShowsModified();
    // Each setWindowModified sends another ModifiedChange event, which comes back to this method.
    // Setting the mark only when it differs ends that recursion after one round.
    if (isWindowModified() != modified) setWindowModified(modified);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!m_app.SaveAllModified()) {
        event->ignore();
        return;
    }
    // This closes without asking, so it must stay after SaveAllModified; otherwise unsaved changes
    // would be lost, and a refusal would come too late to keep the windows open.
    m_app.CloseAllDocuments();
    QSettings settings = AppSettings();
    // The layout is taken before the base class handles the closing, while the window still has
    // its place on the screen.
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kStateKey, saveState());
    CMDIFrameWnd::closeEvent(event);
}

void CMainFrame::ShowAsLastTime() {
    const QSettings settings = AppSettings();
    // A missing key yields an empty byte array, which restoreGeometry rejects. Geometry that
    // cannot be read therefore takes the same branch as a first run.
    if (!restoreGeometry(settings.value(kGeometryKey).toByteArray())) {
        showMaximized();  // the first run takes the whole desktop
        return;
    }
    // The bars are put in place before the window is shown, so they do not jump in view. If this
    // fails, they stay as the constructor arranged them.
    restoreState(settings.value(kStateKey).toByteArray());
    show();
}
