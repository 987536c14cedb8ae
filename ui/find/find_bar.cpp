#include "ui/find/find_bar.h"

#include <algorithm>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

#include "model/itinerix_doc.h"
#include "res/text/ui_texts.h"
#include "ui/find/found_list.h"

CFindBar::CFindBar(Show show, QWidget* parent) : QDockWidget(QString::fromUtf8(ui_text::kFindTitle), parent), m_show(std::move(show)) {
    setObjectName(QStringLiteral("findBar"));
    auto* inside = new QWidget(this);
    auto* layout = new QVBoxLayout(inside);
    layout->setContentsMargins(4, 4, 4, 4);
    m_line = new QLineEdit(inside);
    m_line->setPlaceholderText(QString::fromUtf8(ui_text::kFindPrompt));
    m_line->setClearButtonEnabled(true);
    m_count = new QLabel(inside);
    m_found = new CFoundList(this);
    m_list = new QTreeView(inside);
    m_list->setModel(m_found);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);  // a long list is laid out without measuring every row
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setStretchLastSection(true);
    // Room for most names; measuring every row of a long list at each keystroke would cost more.
    m_list->setColumnWidth(CFoundList::kName, m_list->fontMetrics().averageCharWidth() * 32);
    layout->addWidget(m_line);
    layout->addWidget(m_count);
    layout->addWidget(m_list, 1);
    setWidget(inside);

    connect(m_line, &QLineEdit::textChanged, this, [this] { Find(); });
    connect(m_line, &QLineEdit::returnPressed, this, [this] {
        const QModelIndex current = m_list->currentIndex();
        ShowRow(current.isValid() ? current.row() : 0);
    });
    connect(m_list, &QAbstractItemView::activated, this, [this](const QModelIndex& index) { ShowRow(index.row()); });
    Find();
}

const std::vector<CFoundObject>& CFindBar::Hits() const { return m_found->Hits(); }

void CFindBar::Watch(CItinerixDoc* doc) {
    if (doc == m_doc) return;
    if (m_doc) disconnect(&m_doc->GetHistory(), nullptr, this, nullptr);
    m_doc = doc;
    if (m_doc) {
        // Every change of a travel goes through its history: the hits are found again
        // before anything can show an object that has gone.
        connect(&m_doc->GetHistory(), &QUndoStack::indexChanged, this, [this] { Find(); });
        connect(&m_doc->GetHistory(), &QObject::destroyed, this, [this] {
            m_doc = nullptr;
            Find();
        });
    }
    Find();
}

void CFindBar::Find() {
    const QModelIndex current = m_list->currentIndex();
    const CFoundObject shown = current.isValid() ? Hits()[static_cast<std::size_t>(current.row())] : CFoundObject{};
    const std::string text = m_line->text().toStdString();
    m_found->SetHits(m_doc ? FindInTravel(*m_doc, text) : std::vector<CFoundObject>());
    m_count->setText(QString::fromUtf8(ui_text::kFindCount).arg(Hits().size()));
    // The hit last shown stays current while it is found, so that stepping goes on from it.
    if (!current.isValid()) return;
    const auto again = std::find(Hits().begin(), Hits().end(), shown);
    if (again != Hits().end()) m_list->setCurrentIndex(m_found->index(static_cast<int>(again - Hits().begin()), 0));
}

void CFindBar::Open() {
    show();
    raise();
    m_line->setFocus(Qt::ShortcutFocusReason);
    m_line->selectAll();
}

void CFindBar::Step(int by) {
    const int rows = m_found->rowCount();
    if (rows == 0) {
        Open();
        return;
    }
    const QModelIndex current = m_list->currentIndex();
    // The first step forward takes the first hit, the first step back the last.
    const int from = current.isValid() ? current.row() : (by > 0 ? -1 : 0);
    ShowRow(((from + by) % rows + rows) % rows);
}

void CFindBar::ShowRow(int row) {
    if (m_doc == nullptr || row < 0 || row >= m_found->rowCount()) return;
    const QModelIndex index = m_found->index(row, CFoundList::kName);
    m_list->setCurrentIndex(index);
    m_list->scrollTo(index);
    const CFoundObject hit = Hits()[static_cast<std::size_t>(row)];
    m_show(*m_doc, hit);
}
