/*
 * Runs the form of one section, moving values between the section, the controls and the document.
 * Loading goes from start place to its ways to the end place, and each step reads the member set
 * by the one before. A user's choice goes through Store, which raises a flag during the call, so
 * that an update arriving meanwhile renews a snapshot and does not refill the lists. OnUpdate
 * compares that snapshot with the section to find changes made elsewhere. The description travels
 * apart from this, through an editor that exists only while it is open.
 */
#include "ui/route/section_view.h"

#include <algorithm>
#include <utility>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QSignalBlocker>

#include "framework/data_exchange.h"
#include "res/dialogs.h"
#include "res/resource_ids.h"
#include "ui/route/route_view.h"
#include "ui/route/section_metrics.h"

namespace {

const QColor kSelectedColor(255, 0, 0);
const QColor kUnselectedColor(0, 255, 0);

// The other end of the way, seen from the start place.
const CPlace* OtherEnd(const CWay* way, const CPlace* start) {
    if (way == nullptr) return nullptr;
    // A way that begins at start gives its end, any other way gives its beginning. With both ends
    // at start the result is start itself.
    return way->GetBegin() != start ? way->GetBegin() : way->GetEnd();
}

QString Name(const CMapObject* object) { return object ? QString::fromStdString(object->GetName()) : QString(); }

}  // namespace

CSectionView::CSectionView(CRouteView& routeView, const CSection& section, QWidget* parent)
    : CFormView(*DialogResource(kIddSectionForm), parent), m_routeView(routeView), m_section(&section) {
    for (const int id : {kSectionDateStart, kSectionDateFinish, kSectionStartPlace, kSectionWay}) {
        QWidget* control = GetDlgItem(id);
        control->installEventFilter(this);
        // The widgets inside a control, such as a date edit's line edit, can take the focus or the
        // click themselves, so they are watched too.
        for (QWidget* inner : control->findChildren<QWidget*>()) inner->installEventFilter(this);
    }
    // The activated signal comes from a user's pick and not from setCurrentIndex, so refilling a
    // list stores nothing.
    connect(Item<QComboBox>(kSectionStartPlace), &QComboBox::activated, this,
            [this](int item) { OnStartPlaceChosen(item); });
    connect(Item<QComboBox>(kSectionWay), &QComboBox::activated, this, [this](int item) { OnWayChosen(item); });
    // A new start date is the finish date too, whatever the finish was.
    connect(Item<QDateEdit>(kSectionDateStart), &QDateEdit::dateChanged, this, [this](QDate date) {
        if (m_loading) return;
        // Without the blocker, setting the finish date would run its own handler and store a
        // second time.
        const QSignalBlocker quiet(Item<QDateEdit>(kSectionDateFinish));
        Item<QDateEdit>(kSectionDateFinish)->setDate(date);
        Store(CItinerixDoc::CSectionField::kDateStart);
    });
    connect(Item<QDateEdit>(kSectionDateFinish), &QDateEdit::dateChanged, this, [this] {
        if (!m_loading) Store(CItinerixDoc::CSectionField::kDateFinish);
    });
    // The end place's name is read from its start.
    Item<QLineEdit>(kSectionEndPlace)->setCursorPosition(0);
}

CItinerixDoc* CSectionView::GetDocument() const { return static_cast<CItinerixDoc*>(CFormView::GetDocument()); }

void CSectionView::OnInitialUpdate() {
    if (m_initialised) return;
    // Set before loading, so that OnUpdate works on the controls from here on.
    m_initialised = true;
    LoadFromSection();
    ApplyMode();
}

void CSectionView::LoadFromSection() {
    // The date handlers look at this flag: setting the dates below would otherwise store them back
    // as if the user had typed them.
    const QScopedValueRollback loading(m_loading, true);
    CDataExchange dx(Controls(), false);
    // Shown only: what the controls become is stored through the document.
    DateValue start = m_section->GetDateStart();
    DateValue finish = m_section->GetDateFinish();
    dx.Date(kSectionDateStart, start);
    dx.Date(kSectionDateFinish, finish);
    const std::int32_t startId = m_section->GetStartId();
    // Places come before ways: this sets m_startPlace, whose ways RefillWays then lists.
    FillStartPlaces([startId](const CPlace* place) { return place->GetId() == startId; });
    RefillWays();
    // Taken last, as the state against which OnUpdate recognises a later change.
    m_shown = ShownOf();
}

CSectionView::Shown CSectionView::ShownOf() const {
    return {m_section->GetStartId(), m_section->GetWay(),       m_section->GetWayId(),
            m_section->GetEndId(),   m_section->GetDateStart(), m_section->GetDateFinish()};
}

void CSectionView::OnUpdate(CDocView* sender, const CDocHint& hint) {
    if (!m_initialised) {
        CFormView::OnUpdate(sender, hint);
        return;
    }
    if (m_storing) {
        // The controls already show what was just stored. Renewing the snapshot keeps the next
        // update from taking this form's own change for a foreign one.
        m_shown = ShownOf();
    } else if (hint.fromHistory || ShownOf() != m_shown) {
        // Another window or an undo changed the section, or objects may be back.
        LoadFromSection();
    } else if (!hint.destroyedObjects.empty()) {
        DropDestroyed(std::unordered_set<const CMapObject*>(hint.destroyedObjects.begin(), hint.destroyedObjects.end()));
    }
    // An editor with the focus may hold text not yet stored; any other shows the section's.
    if (m_editor && (hint.fromHistory || !m_editor->hasFocus()) && EditorText() != m_section->GetDescription()) {
        ShowInEditor();
    }
    // Comes after the editor's text is refreshed: leaving edit mode closes the editor and stores
    // its text, which after an undo must be the section's and not the old one.
    ApplyMode();
    update();
    CFormView::OnUpdate(sender, hint);
}

void CSectionView::ApplyMode() {
    const bool editing = GetDocument() != nullptr && GetDocument()->IsEditMode();
    Item<QComboBox>(kSectionStartPlace)->setEnabled(editing);
    Item<QComboBox>(kSectionWay)->setEnabled(editing);
    for (const int id : {kSectionDateStart, kSectionDateFinish}) {
        auto* date = Item<QDateEdit>(id);
        // Equal values mean the control is in the wrong state: read-only true while editing is
        // true calls for setReadOnly(false). Otherwise it is left alone.
        if (date->isReadOnly() == editing) date->setReadOnly(!editing);
    }
    // Closing stores the text, so what was typed before the mode changed is kept.
    if (!editing && m_editor) CloseEditor();
}

// Keeps m_startPlaces and the list in step, entry for entry, since a picked item is used as an
// index into the vector. It leaves the way list and m_way as they were, so a call to fill the ways
// has to follow.
void CSectionView::FillStartPlaces(const std::function<bool(const CPlace*)>& chosen) {
    auto* list = Item<QComboBox>(kSectionStartPlace);
    list->clear();
    // Zero marks the popup as not measured for these names; WidenPopup measures again when it
    // finds it.
    list->view()->setMinimumWidth(0);
    m_startPlaces.assign(1, nullptr);
    m_startPlace = nullptr;
    QStringList names{QString()};
    int selected = 0;
    for (const auto& sheet : GetDocument()->GetSheets()) {
        for (const auto& place : sheet->GetPlaces()) {
            if (!place) continue;
            m_startPlaces.push_back(place);
            names.append(Name(place));
            // The last matching place wins.
            if (chosen(place)) {
                m_startPlace = place;
                // The place was just pushed behind the null entry: the third place makes the size
                // 4 and its index 3, the same as its row in the list.
                selected = static_cast<int>(m_startPlaces.size()) - 1;
            }
        }
    }
    list->addItems(names);
    list->setCurrentIndex(selected);
}

// Needs m_startPlace to be current. Ways and list rows are added in pairs behind the empty item,
// so the indexes agree. When no way matches, the empty item is selected and both way and end place
// become null.
void CSectionView::FillWays(const std::function<bool(const CWay*)>& chosen) {
    auto* list = Item<QComboBox>(kSectionWay);
    list->clear();
    list->view()->setMinimumWidth(0);
    m_ways.assign(1, nullptr);
    list->addItem(QString());
    const CWay* way = nullptr;
    int selected = 0;
    if (m_startPlace == nullptr) {
        list->setCurrentIndex(-1);  // nothing selected without a start place
        SetWayAndEnd(nullptr);
        return;
    }
    for (const CWay* candidate : m_startPlace->GetWays()) {
        if (candidate == nullptr) continue;
        m_ways.push_back(candidate);
        list->addItem(Name(candidate));
        if (chosen(candidate)) {
            way = candidate;
            selected = static_cast<int>(m_ways.size()) - 1;
        }
    }
    list->setCurrentIndex(selected);
    // Follows setCurrentIndex because the tooltips are taken from the text the lists show at that
    // moment.
    SetWayAndEnd(way);
}

void CSectionView::RefillWays() {
    // The stored way, not the one chosen in the form before.
    const std::int32_t wayId = m_section->GetWayId();
    FillWays([wayId](const CWay* way) { return way->GetId() == wayId; });
}

void CSectionView::SetWayAndEnd(const CWay* way) {
    m_way = way;
    // Worked out from m_startPlace, so the start place must be set before the way. A null way
    // gives a null end and an empty name.
    m_endPlace = OtherEnd(way, m_startPlace);
    auto* end = Item<QLineEdit>(kSectionEndPlace);
    end->setText(Name(m_endPlace));
    // setText leaves the cursor at the end, which would scroll a long name to its tail.
    end->setCursorPosition(0);
    end->setToolTip(end->text());
    for (const int id : {kSectionStartPlace, kSectionWay}) {
        auto* list = Item<QComboBox>(id);
        list->setToolTip(list->currentText());
    }
}

void CSectionView::OnStartPlaceChosen(int item) {
    // Item 0, a negative item and one past the end all mean no start place.
    m_startPlace = item >= 1 && item < static_cast<int>(m_startPlaces.size()) ? m_startPlaces[item] : nullptr;
    // The section still holds its old way here: if the new place has that way too it stays
    // selected, otherwise the way and the end become empty. This must precede Store, which sends
    // all three.
    RefillWays();
    Store(CItinerixDoc::CSectionField::kStartPlace);
}

void CSectionView::OnWayChosen(int item) {
    SetWayAndEnd(item >= 1 && item < static_cast<int>(m_ways.size()) ? m_ways[item] : nullptr);
    Store(CItinerixDoc::CSectionField::kWay);
}

void CSectionView::Store(CItinerixDoc::CSectionField field) {
    CItinerixDoc* doc = GetDocument();
    if (doc == nullptr || !doc->IsEditMode()) return;
    // Held for the length of StoreSection, so that an OnUpdate called from within it takes the
    // short path.
    const QScopedValueRollback storing(m_storing, true);
    doc->StoreSection(StoreValues(), field);
}

void CSectionView::WidenPopup(QComboBox& list) const {
    QAbstractItemView* popup = list.view();
    if (popup->minimumWidth() > 0) return;  // measured since the list was filled
    popup->setTextElideMode(Qt::ElideNone);
    // Every entry: the view's own hint measures only the rows it has room to show.
    const QFontMetrics metrics(popup->font());
    int widest = 0;
    for (int i = 0; i < list.count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(list.itemText(i)));
    const int margins = 4 * popup->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, popup) + 8;
    // At least as wide as the closed list. With a widest name of 300, a focus margin of 2 and a
    // scroll bar of 17, it is 300 + (4 * 2 + 8) + 17 = 333 pixels.
    popup->setMinimumWidth(std::max(list.width(), widest + margins + popup->verticalScrollBar()->sizeHint().width()));
}

// Works from the form's current choices, not from the stored ids, and keeps those that survive.
// Nothing is stored here.
void CSectionView::DropDestroyed(const std::unordered_set<const CMapObject*>& destroyed) {
    const auto gone = [&destroyed](const CMapObject* object) { return object && destroyed.contains(object); };
    // Refilling is skipped when neither list holds a destroyed object.
    if (std::none_of(m_startPlaces.begin(), m_startPlaces.end(), gone) &&
        std::none_of(m_ways.begin(), m_ways.end(), gone)) {
        return;
    }
    // The pointers of what went are only compared, never followed.
    const CPlace* start = gone(m_startPlace) ? nullptr : m_startPlace;
    const CWay* way = gone(m_way) ? nullptr : m_way;
    // The choices were copied first because this call resets m_startPlace. A null start matches no
    // place, as null places are skipped, so the empty item is selected and FillWays then lists no
    // ways.
    FillStartPlaces([start](const CPlace* place) { return place == start; });
    FillWays([way](const CWay* candidate) { return candidate == way; });
}

CItinerixDoc::CSectionStore CSectionView::StoreValues() const {
    CItinerixDoc::CSectionStore store;
    store.section = m_section;
    store.start = m_startPlace;
    store.way = m_way;
    store.end = m_endPlace;
    store.dateStart = m_section->GetDateStart();
    store.dateFinish = m_section->GetDateFinish();
    // True reads from the controls into the values, the reverse of LoadFromSection.
    CDataExchange dx(Controls(), true);
    dx.Date(kSectionDateStart, store.dateStart);
    dx.Date(kSectionDateFinish, store.dateFinish);
    return store;
}

void CSectionView::StorePending() {
    if (m_editor && GetDocument() != nullptr) GetDocument()->SetSectionDescription(m_section, EditorText());
}

// Needs an open editor, as EditorText does. Both use the same exchange, in opposite directions, so
// the comparison in OnUpdate sets like against like.
void CSectionView::ShowInEditor() {
    CControls controls;
    controls.Add(kSectionDescriptionEditor, m_editor);
    std::string description = m_section->GetDescription();
    CDataExchange(controls, false).Text(kSectionDescriptionEditor, description);
}

std::string CSectionView::EditorText() const {
    CControls controls;
    controls.Add(kSectionDescriptionEditor, m_editor);
    std::string text = m_section->GetDescription();
    CDataExchange(controls, true).Text(kSectionDescriptionEditor, text);
    return text;
}

QRect CSectionView::DescriptionZone() const { return m_routeView.Metrics().Zone(width(), height()); }

int CSectionView::MeasureHeight() const { return m_routeView.Metrics().Height(m_section->GetDescription(), width()); }

void CSectionView::paintEvent(QPaintEvent*) {
    QPainter dc(this);
    dc.setBrush(m_routeView.GetSelectedForm() == this ? kSelectedColor : kUnselectedColor);
    dc.setPen(QPen(Qt::black, 1));
    dc.setBackgroundMode(Qt::TransparentMode);
    // A pen one pixel wide draws the right and bottom edges just outside the rectangle's size.
    // Taking one off each keeps them inside: 200 by 100 becomes 199 by 99, with the last lines at
    // column 199 and row 99.
    dc.drawRect(rect().adjusted(0, 0, -1, -1));
    // Drawn as the route view measured it.
    const QRect zone = DescriptionZone();
    const QFont& font = m_routeView.Metrics().Font();
    dc.setPen(palette().color(QPalette::WindowText));
    dc.setFont(font);
    CDescriptionText(m_section->GetDescription(), font, zone.width()).Draw(dc, zone.topLeft());
}

void CSectionView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // In view mode a click only selects: the controls there take no focus to do it.
        if (m_routeView.GetSelectedForm() != this) m_routeView.SelectForm(this);
        if (GetDocument()->IsEditMode()) OpenEditor();
    }
    CFormView::mousePressEvent(event);
    update();
}

void CSectionView::OpenEditor() {
    // An open editor keeps its text: reopening stores nothing.
    if (!m_editor) {
        m_editor = new QPlainTextEdit(this);
        // A bar that is always there keeps the wrapping width the same as the text grows.
        m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        m_editor->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_editor->setTabChangesFocus(true);
        // Typed text reaches the section when the user leaves the editor.
        m_editor->installEventFilter(this);
        ShowInEditor();
    }
    // Done on every call, so an editor already open is also brought back to the current zone.
    m_editor->setGeometry(DescriptionZone());
    m_editor->show();
    m_editor->moveCursor(QTextCursor::End);
    m_editor->ensureCursorVisible();
    m_editor->setFocus(Qt::MouseFocusReason);
}

void CSectionView::CloseEditor() {
    if (!m_editor) return;
    // Read first, since EditorText works through m_editor, which is about to become null.
    const std::string text = EditorText();
    // The editor's going takes its focus with it: that must not store again.
    QPlainTextEdit* editor = std::exchange(m_editor, nullptr);
    editor->removeEventFilter(this);
    delete editor;
    // By now m_editor is null, so an update caused by this store finds no editor, and ApplyMode
    // does not close it a second time.
    GetDocument()->SetSectionDescription(m_section, text);
    update();
}

void CSectionView::resizeEvent(QResizeEvent* event) {
    CFormView::resizeEvent(event);
    // The editor keeps its text and follows the zone.
    if (m_editor) m_editor->setGeometry(DescriptionZone());
}

bool CSectionView::eventFilter(QObject* watched, QEvent* event) {
    if (m_editor != nullptr && watched == m_editor) {
        // The editor stays open, and its text goes to the section on the way out.
        if (event->type() == QEvent::FocusOut) StorePending();
        return CFormView::eventFilter(watched, event);
    }
    switch (event->type()) {
    // Reaching a control by keyboard or mouse selects this form, as a click on the strip does.
    case QEvent::FocusIn:
        if (m_routeView.GetSelectedForm() != this) m_routeView.SelectForm(this);
        update();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        // Before the list opens: measuring every name only then, once a filling, keeps long
        // lists cheap.
        if (auto* list = qobject_cast<QComboBox*>(watched)) WidenPopup(*list);
        break;
    default:
        break;
    }
    // The filter only looks on: the base class decides whether the event goes further.
    return CFormView::eventFilter(watched, event);
}
