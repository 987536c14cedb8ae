#include "framework/list_choice.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QVBoxLayout>

#include "framework/dialog.h"

namespace {

// Hands the keys that move through a list from the field to the list.
class CListKeys : public QObject {
public:
    CListKeys(QListView& list, QObject* parent) : QObject(parent), m_list(list) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QCoreApplication::sendEvent(&m_list, event);
            return true;
        default: return false;
        }
    }

private:
    QListView& m_list;
};

}  // namespace

std::optional<int> ChooseFromList(const ListChoice& choice, QWidget* parent) {
    QDialog dialog(parent);
    UseModalFrame(dialog);
    dialog.setWindowTitle(choice.caption);

    auto* filter = new QLineEdit(&dialog);
    filter->setPlaceholderText(choice.filterHint);
    filter->setClearButtonEnabled(true);
    QStringListModel entries(choice.entries);
    QSortFilterProxyModel shown;
    shown.setSourceModel(&entries);
    shown.setFilterCaseSensitivity(Qt::CaseInsensitive);
    auto* list = new QListView(&dialog);
    list->setModel(&shown);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);  // thousands of entries lay out at once
    filter->installEventFilter(new CListKeys(*list, &dialog));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListView::doubleClicked, &dialog, &QDialog::accept);

    // The current entry stays the current one while it is listed, else the first listed is.
    const auto makeCurrent = [&](int row) {
        const QModelIndex index = shown.mapFromSource(entries.index(row, 0));
        list->setCurrentIndex(index.isValid() || shown.rowCount() == 0 ? index : shown.index(0, 0));
        ok->setEnabled(list->currentIndex().isValid());
    };
    QObject::connect(filter, &QLineEdit::textChanged, &dialog, [&](const QString& text) {
        const int current = shown.mapToSource(list->currentIndex()).row();
        shown.setFilterFixedString(text);
        makeCurrent(current);
    });
    makeCurrent(std::max(choice.current, 0));
    list->scrollTo(list->currentIndex(), QAbstractItemView::PositionAtCenter);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(filter);
    layout->addWidget(list);
    layout->addWidget(buttons);
    filter->setFocus();
    if (dialog.exec() != QDialog::Accepted || !list->currentIndex().isValid()) return std::nullopt;
    return shown.mapToSource(list->currentIndex()).row();
}
