#include "ui/route/route_view.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPointer>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>

#include "framework/frames.h"
#include "framework/menu_builder.h"
#include "res/menus.h"
#include "model/route_totals.h"
#include "res/resource_ids.h"
#include "ui/journal/totals_text.h"
#include "ui/route/add_insert_delete_view.h"
#include "ui/route/section_view.h"

namespace {

constexpr int kOverlap = 5;
constexpr int kBarHeight = 50;
constexpr int kMinScrollHeight = 800;
constexpr int kScrollMargin = 100;
constexpr int kMaxLineStep = 20;
constexpr int kTotalsPadding = 4;

}  // namespace

CRouteView::CRouteView(RouteEntry route, QWidget* parent)
    : CScrollView(parent), m_totals(new QLabel(this)), m_entry(route), m_metrics(*viewport()) {
    AddCommand(kCmdRouteProperties, [this] { OnRouteProperties(); });
    AddCommand(kCmdShowRouteOnMap, [this] {
        if (m_route && m_showOnMap) m_showOnMap(*m_route);
    });
    AddUpdate(kCmdShowRouteOnMap, [this](CCmdUI& ui) { ui.Enable(m_route != nullptr && m_showOnMap != nullptr); });
    AddCommand(kCmdSectionUp, [this] { MoveSectionForm(-1); });
    AddCommand(kCmdSectionDown, [this] { MoveSectionForm(1); });
    AddUpdate(kCmdSectionUp, [this](CCmdUI& ui) { ui.Enable(MoveTarget(-1).has_value()); });
    AddUpdate(kCmdSectionDown, [this](CCmdUI& ui) { ui.Enable(MoveTarget(1).has_value()); });
    // The totals keep their line while the forms scroll under it.
    m_totals->setTextFormat(Qt::PlainText);
    m_totals->setContentsMargins(kTotalsPadding, kTotalsPadding, kTotalsPadding, kTotalsPadding);
    setViewportMargins(0, m_totals->fontMetrics().height() + 2 * kTotalsPadding, 0, 0);
}

void CRouteView::contextMenuEvent(QContextMenuEvent* event) {
    if (m_contextMenu == nullptr) m_contextMenu = BuildMenus(MenuResource(kIdrRouteContextMenu), *this, this).front();
    m_contextMenu->exec(event->globalPos());
}

CRouteView::~CRouteView() {
    m_closing = true;
    // This view hears nothing of the store it makes; the forms still repaint.
    SetDocument(nullptr);
    if (m_doc) CommitForms();
    delete m_bar;
    for (CSectionView* form : m_forms) delete form;
}

CItinerixDoc* CRouteView::GetDocument() const { return static_cast<CItinerixDoc*>(CScrollView::GetDocument()); }

void CRouteView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    if (m_doc && m_doc->IsEditMode()) {
        m_bar = new CAddInsertDeleteView(*this, viewport());
        m_bar->setGeometry(0, 0, 600, 100);
        m_bar->SetDocument(m_doc);
        m_bar->show();
    }
    const int sections = m_route ? static_cast<int>(m_route->GetSections().size()) : 0;
    // The frame's layout first, so that the view has the width the frame gives it.
    if (CMDIChildWnd* frame = GetParentFrame(); frame && frame->layout()) frame->layout()->activate();
    // The viewport itself is laid out only when the window shows.
    const int width = std::max(m_metrics.FormWidth(), maximumViewportSize().width());
    SetScrollSizes(QSize(width, std::max(kMinScrollHeight, 100 * sections + 200)));
    ResizeParentToFit(true);
    // A hidden view has its size, but the scroll area places its viewport only on the resize
    // that showing sends: sent now, the sections are measured once, at the width they show at.
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent resize(size(), QSize());
        QCoreApplication::sendEvent(this, &resize);
        setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    m_laidOut = true;
    Layout();
    ShowState();
}

void CRouteView::OnUpdate(CDocView* sender, const CDocHint& hint) {
    // A deleted route's entry is gone with it: only the pointer may be compared.
    if (hint.code == CDocHint::kRouteDeleted && m_route != nullptr && hint.deletedRoute == m_route) {
        DropRoute();
        return;
    }
    m_doc = GetDocument();
    m_route = m_hasEntry ? *m_entry : nullptr;
    UpdateCaption();
    // Before the first layout the sections are measured once, at the width it gives.
    if (m_laidOut && SyncSections()) Layout();
    ShowState();
    CScrollView::OnUpdate(sender, hint);
}

void CRouteView::ShowState() {
    m_totals->setText(m_route && m_doc ? TotalsText(RouteTotals(*m_route, m_doc->GetRefLists())) : QString());
    if (m_bar) m_bar->UpdateButtons();
}

void CRouteView::UpdateCaption() {
    CMDIChildWnd* frame = GetParentFrame();
    if (!frame || !m_doc) return;
    frame->SetViewTitle(QString::fromStdString(m_doc->GetTitle()),
                        m_route ? QString::fromStdString(m_route->GetName()) : QString());
}

bool CRouteView::SyncSections() {
    return m_stack.Sync(m_route, m_metrics, ContentWidth());
}

bool CRouteView::Wanted(const CSectionView* form, std::size_t index, std::size_t first, std::size_t end) const {
    if ((index >= first && index < end) || form == m_selected || form->GetEditor() != nullptr) return true;
    // Dropping the focus would hand it to whatever comes next.
    const QWidget* focus = window()->focusWidget();
    return focus != nullptr && form->isAncestorOf(focus);
}

void CRouteView::PlaceForms() {
    if (m_placing) return;
    const QScopedValueRollback placing(m_placing, true);
    const int scroll = verticalScrollBar()->value();
    auto [first, end] = m_stack.Meeting(scroll, scroll + viewport()->height(), kOverlap);
    // One beyond each edge, so that Tab and Shift+Tab reach the next section.
    first = first > 0 ? first - 1 : 0;
    end = std::min(end + 1, m_stack.Count());

    std::vector<std::pair<std::size_t, CSectionView*>> placed;
    std::vector<CSectionView*> dropped;
    for (CSectionView* form : m_forms) {
        // The sections of forms that are no longer in the route are gone: compared, never followed.
        const std::optional<std::size_t> index = m_stack.IndexOf(form->GetSection());
        if (index && Wanted(form, *index, first, end)) {
            placed.emplace_back(*index, form);
        } else {
            dropped.push_back(form);
        }
    }
    for (std::size_t i = first; i < end; ++i) {
        const bool made = std::any_of(placed.begin(), placed.end(), [i](const auto& each) { return each.first == i; });
        if (!made) placed.emplace_back(i, CreateForm(*m_stack.Section(i)));
    }
    std::sort(placed.begin(), placed.end());
    m_forms.clear();
    for (const auto& [index, form] : placed) m_forms.push_back(form);
    for (CSectionView* form : dropped) {
        if (m_selected == form) m_selected = nullptr;
        delete form;
    }

    const int x = -horizontalScrollBar()->value();
    const int w = ContentWidth();
    QWidget* previous = nullptr;
    for (const auto& [index, form] : placed) {
        form->setGeometry(x, m_stack.Top(index) - scroll, w, m_stack.Height(index) + kOverlap);
        form->raise();
        if (previous) QWidget::setTabOrder(previous, form);
        previous = form;
    }
    if (m_bar) {
        m_bar->setGeometry(x, m_stack.Total() - scroll, w, kBarHeight);
        m_bar->raise();
        if (previous) QWidget::setTabOrder(previous, m_bar);
    }
}

CSectionView* CRouteView::CreateForm(const CSection& section) {
    auto* form = new CSectionView(*this, section, viewport());
    form->setGeometry(0, 0, 100, 100);
    form->SetDocument(m_doc);
    form->show();
    form->OnInitialUpdate();
    return form;
}

CSectionView* CRouteView::FormOf(const CSection* section) const {
    const auto found = std::find_if(m_forms.begin(), m_forms.end(),
                                    [section](const CSectionView* form) { return form->GetSection() == section; });
    return found == m_forms.end() ? nullptr : *found;
}

CSectionView* CRouteView::FormAt(std::size_t i) const {
    return i < m_stack.Count() ? FormOf(m_stack.Section(i)) : nullptr;
}

void CRouteView::DropRoute() {
    m_route = nullptr;
    m_hasEntry = false;
    m_selected = nullptr;
    m_stack.Sync(nullptr, m_metrics, ContentWidth());
    const std::vector<CSectionView*> forms = std::move(m_forms);
    m_forms.clear();
    for (CSectionView* form : forms) delete form;
    UpdateCaption();
    // Closed once control is back in the event loop: the deleting operation is still running.
    if (QPointer<CMDIChildWnd> frame = GetParentFrame()) {
        QTimer::singleShot(0, frame, [frame] {
            if (frame) frame->close();
        });
    }
}

std::int32_t CRouteView::Layout() {
    // A scroll bar that comes or goes changes the width: lay out once more at the new one.
    for (int pass = 0; pass < 2; ++pass) {
        const int viewportWidth = viewport()->width();
        SyncSections();
        const int total = m_stack.Total();
        const QSize area(ContentWidth(), total < kMinScrollHeight ? kMinScrollHeight : total + kScrollMargin);
        // Steps of a tenth of the area and a tenth of that, as a scroll view takes them, but
        // never more than the window's height and 20 pixels: a long route scrolls as a short one.
        const QSize page(area.width() / 10, std::min(area.height() / 10, viewport()->height()));
        const QSize line(page.width() / 10, std::min(page.height() / 10, kMaxLineStep));
        SetScrollSizes(area, page, line);
        PlaceForms();
        if (viewport()->width() == viewportWidth) break;
    }
    viewport()->update();
    return 0;
}

void CRouteView::ShowRows(int top, int bottom) {
    QScrollBar* bar = verticalScrollBar();
    int value = bar->value();
    if (bottom > value + viewport()->height()) value = bottom - viewport()->height();
    if (top < value) value = top;
    bar->setValue(value);
}

std::int32_t CRouteView::SelectForm(CSectionView* form) {
    if (m_closing) return 0;
    m_selected = form;
    // Text typed into another form's editor goes to its section now.
    for (CSectionView* other : m_forms) {
        if (other != form) other->CloseEditor();
    }
    for (CSectionView* each : m_forms) each->update();
    Layout();
    ShowState();
    return 0;
}

std::int32_t CRouteView::CommitForms() {
    for (CSectionView* form : m_forms) form->StorePending();
    return 0;
}

std::int32_t CRouteView::AddSectionForm() {
    if (!m_route) return 0;
    // The new section starts where the last one ends: the last form is brought into view,
    // as the new one will be. The update that follows the addition measures the new section.
    const std::size_t count = m_stack.Count();
    if (count > 0) ShowBottomOf(count - 1);
    const CSectionView* last = count > 0 ? FormAt(count - 1) : nullptr;
    const CSection* section = m_doc->AddRouteSection(m_route, last ? last->GetEndPlace() : nullptr);
    if (const std::optional<std::size_t> index = m_stack.IndexOf(section)) {
        // The new form, and the bar below it, scrolled into view.
        ShowBottomOf(*index);
        if (CSectionView* form = FormOf(section)) SelectForm(form);
    }
    return 0;
}

void CRouteView::ShowBottomOf(std::size_t i) {
    const int top = m_stack.Top(i);
    const int bar = m_bar && i + 1 == m_stack.Count() ? kBarHeight : 0;
    ShowRows(top, top + m_stack.Height(i) + kOverlap - 1 + bar);
}

std::int32_t CRouteView::InsertSectionForm() {
    if (!m_route || !m_selected) return 0;
    // The update that follows gives the new section its form, before the selected one, and
    // lays the forms out.
    m_doc->InsertRouteSection(m_route, m_selected->GetSection());
    return 0;
}

std::int32_t CRouteView::DeleteSectionForm() {
    if (!m_route || !m_selected) return 0;
    const CSection* section = m_selected->GetSection();
    // The update that follows takes the form away, the selection with it, and lays out.
    m_doc->RemoveRouteSection(m_route, section);
    return 0;
}

std::optional<std::size_t> CRouteView::MoveTarget(int by) const {
    if (!m_route || !m_doc || !m_doc->IsEditMode() || !m_selected) return std::nullopt;
    const std::optional<std::size_t> index = m_stack.IndexOf(m_selected->GetSection());
    if (!index) return std::nullopt;
    const auto to = static_cast<std::ptrdiff_t>(*index) + by;
    if (to < 0 || to >= static_cast<std::ptrdiff_t>(m_stack.Count())) return std::nullopt;
    return static_cast<std::size_t>(to);
}

std::int32_t CRouteView::MoveSectionForm(int by) {
    const std::optional<std::size_t> to = MoveTarget(by);
    if (!to) return 0;
    // The update that follows puts the forms in the route's new order.
    m_doc->MoveSection(m_route, m_selected->GetSection(), *to);
    ShowBottomOf(*to);
    return 0;
}

void CRouteView::OnRouteProperties() {
    if (m_route) m_doc->EditRoute(m_route);
    OnUpdate(nullptr, CDocHint{});
}

int CRouteView::ContentWidth() const { return std::max(viewport()->width(), m_metrics.FormWidth()); }

void CRouteView::OnDraw(QPainter&) {}

void CRouteView::resizeEvent(QResizeEvent* event) {
    CScrollView::resizeEvent(event);
    const QRect shown = viewport()->geometry();
    m_totals->setGeometry(shown.x(), contentsRect().y(), shown.width(), shown.y() - contentsRect().y());
    if (m_laidOut) Layout();
}

void CRouteView::scrollContentsBy(int dx, int dy) {
    viewport()->scroll(dx, dy);
    if (m_laidOut) PlaceForms();
}

bool CRouteView::focusNextPrevChild(bool next) {
    if (!CScrollView::focusNextPrevChild(next)) return false;
    QWidget* focus = window()->focusWidget();
    for (CSectionView* form : m_forms) {
        if (!form->isAncestorOf(focus)) continue;
        const std::optional<std::size_t> index = m_stack.IndexOf(form->GetSection());
        if (!index) break;
        const int top = m_stack.Top(*index) + focus->mapTo(form, QPoint()).y();
        ShowRows(top, top + focus->height());
        break;
    }
    return true;
}
