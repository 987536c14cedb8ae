#include "ui/route/route_view.h"

#include <algorithm>
#include <unordered_map>

#include <QComboBox>
#include <QLayout>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include "framework/frames.h"
#include "res/resource_ids.h"
#include "ui/route/add_insert_delete_view.h"
#include "ui/route/section_view.h"

namespace {

constexpr int kOverlap = 5;
constexpr int kBarHeight = 50;
constexpr int kMinScrollHeight = 800;
constexpr int kScrollMargin = 100;

}  // namespace

CRouteView::CRouteView(RouteEntry route, QWidget* parent) : CScrollView(parent), m_entry(route) {
    AddCommand(kCmdRouteProperties, [this] { OnRouteProperties(); });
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
    const int sections = static_cast<int>(m_forms.size());
    // The frame's layout first, so that the view has the width the frame gives it.
    if (CMDIChildWnd* frame = GetParentFrame(); frame && frame->layout()) frame->layout()->activate();
    // The viewport itself is laid out only when the window shows.
    const int width = std::max(m_minWidth, maximumViewportSize().width());
    SetScrollSizes(QSize(width, std::max(kMinScrollHeight, 100 * sections + 200)));
    ResizeParentToFit(true);
    m_laidOut = true;
    Layout();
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
    const bool formsChanged = SyncForms();
    const bool heightsChanged = std::any_of(m_forms.begin(), m_forms.end(),
                                            [](const CSectionView* form) { return form->IsHeightStale(); });
    if ((formsChanged || heightsChanged) && m_laidOut) Layout();
    CScrollView::OnUpdate(sender, hint);
}

void CRouteView::UpdateCaption() {
    CMDIChildWnd* frame = GetParentFrame();
    if (!frame || !m_doc) return;
    QString caption = QString::fromStdString(m_doc->GetTitle()) + QStringLiteral("[*]");
    if (m_route) caption += QStringLiteral(" - ") + QString::fromStdString(m_route->GetName());
    frame->setWindowTitle(caption);
}

bool CRouteView::SyncForms() {
    std::vector<const CSection*> sections;
    if (m_route) sections.assign(m_route->GetSections().begin(), m_route->GetSections().end());
    const bool same = std::equal(m_forms.begin(), m_forms.end(), sections.begin(), sections.end(),
                                 [](const CSectionView* form, const CSection* section) {
                                     return form->GetSection() == section;
                                 });
    if (same) return false;

    // The sections of forms that are no longer in the route are gone: compared, never followed.
    std::unordered_map<const CSection*, CSectionView*> kept;
    for (CSectionView* form : m_forms) kept.emplace(form->GetSection(), form);
    std::vector<CSectionView*> forms;
    forms.reserve(sections.size());
    for (const CSection* section : sections) {
        const auto found = kept.find(section);
        if (found != kept.end()) {
            forms.push_back(found->second);
            kept.erase(found);
        } else {
            forms.push_back(CreateForm(*section));
        }
    }
    m_forms = std::move(forms);
    for (const auto& [section, form] : kept) DestroyForm(form);
    return true;
}

CSectionView* CRouteView::CreateForm(const CSection& section) {
    auto* form = new CSectionView(*this, section, viewport());
    m_minWidth = std::max(m_minWidth, form->width());  // the template's
    form->setGeometry(0, 0, 100, 100);
    form->SetDocument(m_doc);
    form->show();
    form->OnInitialUpdate();
    return form;
}

void CRouteView::DestroyForm(CSectionView* form) {
    if (m_selected == form) m_selected = nullptr;
    std::erase(m_forms, form);
    delete form;
}

CSectionView* CRouteView::FormOf(const CSection* section) const {
    const auto found = std::find_if(m_forms.begin(), m_forms.end(),
                                    [section](const CSectionView* form) { return form->GetSection() == section; });
    return found == m_forms.end() ? nullptr : *found;
}

void CRouteView::DropRoute() {
    m_route = nullptr;
    m_hasEntry = false;
    m_selected = nullptr;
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
        const int w = ContentWidth();
        const int x = -horizontalScrollBar()->value();
        int y = -verticalScrollBar()->value();
        int total = 0;
        for (CSectionView* form : m_forms) {
            const int h = form->MeasureHeight(w);
            form->setGeometry(x, y, w, h + kOverlap);
            form->raise();
            y += h;
            total += h;
        }
        if (m_bar) {
            m_bar->setGeometry(x, y, w, kBarHeight);
            m_bar->raise();
        }
        SetScrollSizes(QSize(w, total < kMinScrollHeight ? kMinScrollHeight : total + kScrollMargin));
        if (viewport()->width() == viewportWidth) break;
    }
    viewport()->update();
    return 0;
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
    return 0;
}

std::int32_t CRouteView::CommitForms() {
    for (CSectionView* form : m_forms) form->StorePending();
    return 0;
}

std::int32_t CRouteView::AddSectionForm() {
    if (!m_route) return 0;
    // The new section starts where the last one ends; the update that follows gives it its
    // form and lays the forms out.
    const CPlace* lastEnd = m_forms.empty() ? nullptr : m_forms.back()->GetEndPlace();
    const CSection* section = m_doc->AddRouteSection(m_route, lastEnd);
    if (CSectionView* form = FormOf(section)) {
        SelectForm(form);
        // The new form, and the bar below it, scrolled into view.
        QScrollBar* bar = verticalScrollBar();
        const int bottom = form->geometry().bottom() + bar->value() + (m_bar ? kBarHeight : 0);
        if (bottom > bar->value() + viewport()->height()) bar->setValue(bottom - viewport()->height());
    }
    return 0;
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

void CRouteView::OnRouteProperties() {
    if (m_route) m_doc->EditRoute(m_route);
    OnUpdate(nullptr, CDocHint{});
}

int CRouteView::ContentWidth() const { return std::max(viewport()->width(), m_minWidth); }

void CRouteView::OnDraw(QPainter&) {}

void CRouteView::resizeEvent(QResizeEvent* event) {
    CScrollView::resizeEvent(event);
    if (m_laidOut) Layout();
}

void CRouteView::scrollContentsBy(int dx, int dy) { viewport()->scroll(dx, dy); }
