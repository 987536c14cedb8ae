#include "framework/frames.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include "framework/menu_builder.h"
#include "framework/view.h"
#include "framework/window_menu.h"

namespace {

void InitialUpdateTree(QWidget* widget) {
    if (auto* view = dynamic_cast<CViewBase*>(widget)) view->OnInitialUpdate();
    // Taken after the update, which may have made new views.
    const QList<QPointer<QWidget>> children = [widget] {
        QList<QPointer<QWidget>> list;
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) list.append(child);
        return list;
    }();
    for (const QPointer<QWidget>& child : children) {
        if (child) InitialUpdateTree(child);
    }
}

}  // namespace

CMDIChildWnd::CMDIChildWnd(QWidget* parent) : QMdiSubWindow(parent) { setAttribute(Qt::WA_DeleteOnClose); }

void CMDIChildWnd::SetView(CViewBase* view) {
    m_view = view;
    setWidget(view ? view->GetWidget() : nullptr);
}

CDocumentBase* CMDIChildWnd::GetActiveDocument() const { return m_view ? m_view->GetDocument() : nullptr; }

void CMDIChildWnd::InitialUpdateFrame() {
    if (m_view) InitialUpdateTree(m_view->GetWidget());
    show();
}

void CMDIChildWnd::SetViewTitle(const QString& document, const QString& detail) {
    m_document = document;
    m_detail = detail;
    ApplyTitle();
}

void CMDIChildWnd::SetWindowNumber(int number) {
    if (number == m_windowNumber) return;
    m_windowNumber = number;
    // Before its view has named it, a window has no title to number.
    if (!m_document.isEmpty()) ApplyTitle();
}

void CMDIChildWnd::ApplyTitle() {
    QString title = m_document;
    if (m_windowNumber > 0) title += QLatin1Char(':') + QString::number(m_windowNumber);
    title += QStringLiteral("[*]");
    if (!m_detail.isEmpty()) title += QStringLiteral(" - ") + m_detail;
    setWindowTitle(title);
}

void CMDIChildWnd::GetCommandRoute(std::vector<CCmdTarget*>& route) {
    if (m_view) m_view->GetCommandRoute(route);
    route.push_back(this);
}

CMDIFrameWnd::CMDIFrameWnd(QWidget* parent) : QMainWindow(parent), m_mdiArea(new QMdiArea(this)) {
    setCentralWidget(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] {
        ShowMenus();
        RequestIdleUpdate();
    });
    // Paste may become possible or impossible without any input to this program.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { RequestIdleUpdate(); });
    qApp->installEventFilter(this);
}

CMDIFrameWnd::~CMDIFrameWnd() {
    qApp->removeEventFilter(this);
    disconnect(m_mdiArea, nullptr, this, nullptr);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
    return dynamic_cast<CMDIChildWnd*>(m_mdiArea->currentSubWindow());
}

CViewBase* CMDIFrameWnd::GetActiveView() const {
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveView() : nullptr;
}

CDocumentBase* CMDIFrameWnd::GetActiveDocument() const {
    CViewBase* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

void CMDIFrameWnd::AddChild(CMDIChildWnd* child) { m_mdiArea->addSubWindow(child); }

void CMDIFrameWnd::SetMenus(const std::vector<QMenu*>& frameMenus, const std::vector<QMenu*>& childMenus) {
    m_frameMenus = frameMenus;
    m_childMenus = childMenus;
    for (QMenu* menu : m_frameMenus) menu->setParent(this, menu->windowFlags());
    for (QMenu* menu : m_childMenus) menu->setParent(this, menu->windowFlags());
    m_childMenusShown = MDIGetActive() == nullptr;  // forces the first switch
    ShowMenus();
}

void CMDIFrameWnd::ShowMenus() {
    const bool child = MDIGetActive() != nullptr;
    if (child == m_childMenusShown) return;
    m_childMenusShown = child;
    menuBar()->clear();
    for (QMenu* menu : child ? m_childMenus : m_frameMenus) menuBar()->addMenu(menu);
}

void CMDIFrameWnd::AddCommandBar(QToolBar* bar) {
    if (bar->parent() != this) bar->setParent(this);
    m_commandBars.push_back(bar);
    RequestIdleUpdate();
}

void CMDIFrameWnd::AddStatusPane(int id, QLabel* pane) {
    m_statusPanes.emplace_back(id, pane);
    RequestIdleUpdate();
}

void CMDIFrameWnd::AddBarToggle(int id, QWidget* bar) {
    QPointer<QWidget> guarded(bar);
    AddCommand(id, [guarded] {
        if (guarded) guarded->setVisible(!guarded->isVisible());
    });
    AddUpdate(id, [guarded](CCmdUI& ui) {
        ui.Enable(guarded != nullptr);
        ui.SetCheck(guarded && guarded->isVisible());
    });
}

void CMDIFrameWnd::UpdateCommandBars() {
    m_idlePending = false;
    for (const QPointer<QToolBar>& bar : m_commandBars) {
        if (bar) UpdateActions(bar->actions(), *this);
    }
    for (const auto& [id, pane] : m_statusPanes) {
        if (!pane) continue;
        CCmdUI ui(id);
        UpdateCommand(ui);
        pane->setText(ui.IsEnabled() ? ui.GetText() : QString());
    }
}

void CMDIFrameWnd::RequestIdleUpdate() {
    if (m_idlePending) return;
    m_idlePending = true;
    QTimer::singleShot(0, this, [this] { UpdateCommandBars(); });
}

bool CMDIFrameWnd::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::WindowActivate:
    case QEvent::FocusIn:
        RequestIdleUpdate();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

int CMDIFrameWnd::CascadeStep() const {
    return std::max(1, m_mdiArea->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, m_mdiArea));
}

QRect CMDIFrameWnd::CascadeSlot(int index, QSize size) const {
    const QRect area = m_mdiArea->viewport()->rect();
    const int step = CascadeStep();
    size = size.boundedTo(area.size());
    // How many steps fit before a window of this size would leave the area.
    const int room = std::min(area.width() - size.width(), area.height() - size.height());
    const int offset = step * (index % (room / step + 1));
    return QRect(area.topLeft() + QPoint(offset, offset), size);
}

void CMDIFrameWnd::CascadeChildren() {
    int index = 0;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (window->isMinimized() || window->isHidden()) continue;
        if (window->isMaximized()) window->showNormal();
        window->setGeometry(CascadeSlot(index++, m_mdiArea->viewport()->size() * 2 / 3));
    }
}

void CMDIFrameWnd::PlaceNewChild(CMDIChildWnd* child) {
    if (child->isMaximized() || child->isMinimized()) return;
    const auto index = static_cast<int>(m_mdiArea->subWindowList().indexOf(child));
    const QRect slot = CascadeSlot(std::max(index, 0), child->size());
    const QRect area = m_mdiArea->viewport()->rect();
    child->setGeometry(QRect(slot.topLeft(), child->size().boundedTo(area.size() - QSize(slot.left(), slot.top()))));
}

void CMDIFrameWnd::SetWindowMenu(QMenu* menu) { new CWindowMenuList(*menu, *m_mdiArea); }

void CMDIFrameWnd::TileChildren() { m_mdiArea->tileSubWindows(); }

void CMDIFrameWnd::ArrangeIcons() {
    // The area lines minimised windows up whenever its viewport is resized.
    QWidget* viewport = m_mdiArea->viewport();
    QResizeEvent resize(viewport->size(), viewport->size());
    QApplication::sendEvent(viewport, &resize);
}

void CMDIFrameWnd::GetCommandRoute(std::vector<CCmdTarget*>& route) {
    if (CMDIChildWnd* child = MDIGetActive()) child->GetCommandRoute(route);
    route.push_back(this);
    if (m_app) route.push_back(m_app);
}
