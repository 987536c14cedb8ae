#include "ui/route/section_view.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextLayout>

#include "framework/data_exchange.h"
#include "res/dialogs.h"
#include "res/resource_ids.h"
#include "ui/route/route_view.h"

namespace {

constexpr int kMinHeight = 100;
const QColor kSelectedColor(255, 0, 0);
const QColor kUnselectedColor(0, 255, 0);

// The description as an edit control shows it: a paragraph at each line break, words
// wrapped, and a word longer than the line broken where it reaches the edge.
class CDescriptionText {
public:
    CDescriptionText(const std::string& text, const QFont& font, int width) {
        QString shown = QString::fromStdString(text);
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
        m_layout.setText(shown);
        m_layout.setFont(font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_layout.setTextOption(option);
        m_layout.beginLayout();
        qreal y = 0;
        for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
            line.setLineWidth(std::max(1, width));
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        m_layout.endLayout();
        m_height = static_cast<int>(std::ceil(y));
    }
    int Height() const { return m_height; }
    void Draw(QPainter& dc, QPoint topLeft) const { m_layout.draw(&dc, topLeft); }

private:
    QTextLayout m_layout;
    int m_height = 0;
};

// The other end of the way, seen from the start place.
CPlace* OtherEnd(const CWay* way, const CPlace* start) {
    if (way == nullptr) return nullptr;
    return way->m_begin != start ? way->m_begin : way->m_end;
}

QString Name(const CMapObject* object) { return object ? QString::fromStdString(object->m_name) : QString(); }

}  // namespace

CSectionView::CSectionView(CRouteView& routeView, CSection& section, QWidget* parent)
    : CFormView(*DialogResource(kIddSectionForm), parent), m_routeView(routeView), m_section(&section) {
    for (const int id : {kSectionDateStart, kSectionDateFinish, kSectionStartPlace, kSectionWay}) {
        QWidget* control = GetDlgItem(id);
        control->installEventFilter(this);
        for (QWidget* inner : control->findChildren<QWidget*>()) inner->installEventFilter(this);
    }
    connect(Item<QComboBox>(kSectionStartPlace), &QComboBox::activated, this,
            [this](int item) { OnStartPlaceChosen(item); });
    connect(Item<QComboBox>(kSectionWay), &QComboBox::activated, this, [this](int item) { OnWayChosen(item); });
    // A new start date is the finish date too, whatever the finish was.
    connect(Item<QDateEdit>(kSectionDateStart), &QDateEdit::dateChanged, this,
            [this](QDate date) { Item<QDateEdit>(kSectionDateFinish)->setDate(date); });
}

CItinerixDoc* CSectionView::GetDocument() const { return static_cast<CItinerixDoc*>(CFormView::GetDocument()); }

void CSectionView::OnInitialUpdate() {
    if (m_initialised) return;
    m_initialised = true;
    LoadFromSection();
}

void CSectionView::LoadFromSection() {
    CDataExchange dx(Controls(), false);
    dx.Date(kSectionDateStart, m_section->m_dateStart);
    dx.Date(kSectionDateFinish, m_section->m_dateFinish);
    const std::int32_t startId = m_section->m_startId;
    FillStartPlaces([startId](const CPlace* place) { return place->m_id == startId; });
    RefillWays();
}

void CSectionView::OnUpdate(CDocView* sender, const CDocHint& hint) {
    // An undo or redo may have changed the section and brought objects back: the form's own
    // choices give way to what the section holds.
    if (hint.fromHistory && m_initialised) {
        LoadFromSection();
        update();
    } else if (!hint.destroyedObjects.empty()) {
        DropDestroyed(std::unordered_set<const CMapObject*>(hint.destroyedObjects.begin(), hint.destroyedObjects.end()));
    }
    CFormView::OnUpdate(sender, hint);
}

void CSectionView::FillStartPlaces(const std::function<bool(const CPlace*)>& chosen) {
    auto* list = Item<QComboBox>(kSectionStartPlace);
    list->clear();
    m_startPlaces.assign(1, nullptr);
    m_startPlace = nullptr;
    QStringList names{QString()};
    int selected = 0;
    for (const auto& sheet : GetDocument()->GetSheets()) {
        for (const auto& place : sheet->m_places) {
            if (!place) continue;
            m_startPlaces.push_back(place.get());
            names.append(Name(place.get()));
            // The last matching place wins.
            if (chosen(place.get())) {
                m_startPlace = place.get();
                selected = static_cast<int>(m_startPlaces.size()) - 1;
            }
        }
    }
    list->addItems(names);
    list->setCurrentIndex(selected);
}

void CSectionView::FillWays(const std::function<bool(const CWay*)>& chosen) {
    auto* list = Item<QComboBox>(kSectionWay);
    list->clear();
    m_ways.assign(1, nullptr);
    list->addItem(QString());
    CWay* way = nullptr;
    int selected = 0;
    if (m_startPlace == nullptr) {
        list->setCurrentIndex(-1);  // nothing selected without a start place
        SetWayAndEnd(nullptr);
        return;
    }
    for (CWay* candidate : m_startPlace->m_ways) {
        if (candidate == nullptr) continue;
        m_ways.push_back(candidate);
        list->addItem(Name(candidate));
        if (chosen(candidate)) {
            way = candidate;
            selected = static_cast<int>(m_ways.size()) - 1;
        }
    }
    list->setCurrentIndex(selected);
    SetWayAndEnd(way);
}

void CSectionView::RefillWays() {
    // The stored way, not the one chosen in the form before.
    const std::int32_t wayId = m_section->m_wayId;
    FillWays([wayId](const CWay* way) { return way->m_id == wayId; });
}

void CSectionView::SetWayAndEnd(CWay* way) {
    m_way = way;
    m_endPlace = OtherEnd(way, m_startPlace);
    Item<QLineEdit>(kSectionEndPlace)->setText(Name(m_endPlace));
}

void CSectionView::OnStartPlaceChosen(int item) {
    m_startPlace = item >= 1 && item < static_cast<int>(m_startPlaces.size()) ? m_startPlaces[item] : nullptr;
    RefillWays();
}

void CSectionView::OnWayChosen(int item) {
    SetWayAndEnd(item >= 1 && item < static_cast<int>(m_ways.size()) ? m_ways[item] : nullptr);
}

void CSectionView::DropDestroyed(const std::unordered_set<const CMapObject*>& destroyed) {
    const auto gone = [&destroyed](const CMapObject* object) { return object && destroyed.contains(object); };
    if (std::none_of(m_startPlaces.begin(), m_startPlaces.end(), gone) &&
        std::none_of(m_ways.begin(), m_ways.end(), gone)) {
        return;
    }
    // The pointers of what went are only compared, never followed.
    const CPlace* start = gone(m_startPlace) ? nullptr : m_startPlace;
    const CWay* way = gone(m_way) ? nullptr : m_way;
    FillStartPlaces([start](const CPlace* place) { return place == start; });
    FillWays([way](const CWay* candidate) { return candidate == way; });
}

CItinerixDoc::CSectionStore CSectionView::StoreValues() const {
    CItinerixDoc::CSectionStore store;
    store.section = m_section;
    store.start = m_startPlace;
    store.way = m_way;
    store.end = m_endPlace;
    store.dateStart = m_section->m_dateStart;
    store.dateFinish = m_section->m_dateFinish;
    CDataExchange dx(Controls(), true);
    dx.Date(kSectionDateStart, store.dateStart);
    dx.Date(kSectionDateFinish, store.dateFinish);
    if (m_editor) store.description = EditorText();
    return store;
}

std::int32_t CSectionView::StoreToSection() {
    GetDocument()->StoreSections({StoreValues()});
    return 0;
}

std::string CSectionView::EditorText() const {
    CControls controls;
    controls.Add(kSectionDescriptionEditor, m_editor);
    std::string text = m_section->m_description;
    CDataExchange(controls, true).Text(kSectionDescriptionEditor, text);
    return text;
}

QRect CSectionView::DescriptionZone(int formWidth) const {
    const QPoint corner = GetDlgItem(kSectionDescriptionZone)->geometry().topLeft();
    return QRect(corner, QPoint(formWidth - 1, std::max(corner.y(), height() - 1)));
}

int CSectionView::MeasureHeight(int formWidth) const {
    const QRect zone = DescriptionZone(formWidth);
    const CDescriptionText text(m_section->m_description, font(), zone.width());
    return std::max(kMinHeight, zone.top() + text.Height());
}

void CSectionView::paintEvent(QPaintEvent*) {
    QPainter dc(this);
    dc.setBrush(m_routeView.GetSelectedForm() == this ? kSelectedColor : kUnselectedColor);
    dc.setPen(QPen(Qt::black, 1));
    dc.setBackgroundMode(Qt::TransparentMode);
    dc.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect zone = DescriptionZone(width());
    dc.setPen(palette().color(QPalette::WindowText));
    dc.setFont(font());
    CDescriptionText(m_section->m_description, font(), zone.width()).Draw(dc, zone.topLeft());
}

void CSectionView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && GetDocument()->IsEditMode()) {
        if (m_routeView.GetSelectedForm() != this) m_routeView.SelectForm(this);
        OpenEditor();
    }
    CFormView::mousePressEvent(event);
    update();
}

void CSectionView::OpenEditor() {
    // An open editor keeps its text: reopening stores nothing.
    if (!m_editor) {
        m_editor = new QPlainTextEdit(this);
        m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        m_editor->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_editor->setTabChangesFocus(true);
        CControls controls;
        controls.Add(kSectionDescriptionEditor, m_editor);
        std::string description = m_section->m_description;
        CDataExchange(controls, false).Text(kSectionDescriptionEditor, description);
    }
    m_editor->setGeometry(DescriptionZone(width()));
    m_editor->show();
    m_editor->moveCursor(QTextCursor::End);
    m_editor->ensureCursorVisible();
    m_editor->setFocus(Qt::MouseFocusReason);
}

void CSectionView::CloseEditor() {
    if (!m_editor) return;
    const std::string text = EditorText();
    delete m_editor;
    m_editor = nullptr;
    GetDocument()->SetSectionDescription(m_section, text);
    update();
}

void CSectionView::resizeEvent(QResizeEvent* event) {
    CFormView::resizeEvent(event);
    // The editor keeps its text and follows the zone.
    if (m_editor) m_editor->setGeometry(DescriptionZone(width()));
}

bool CSectionView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (m_routeView.GetSelectedForm() != this) m_routeView.SelectForm(this);
        update();
    }
    return CFormView::eventFilter(watched, event);
}
