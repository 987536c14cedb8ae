/*
 * Appends texts to a combo without clearing it, so a second call would list them twice.
 */
#include "ui/dialogs/ref_choices.h"

#include <QComboBox>

#include "framework/dialog.h"

void FillChoices(CDialog& dialog, int id, const std::vector<std::string>* texts) {
    auto* combo = dialog.Item<QComboBox>(id);
    if (texts != nullptr) {
        for (const std::string& text : *texts) combo->addItem(QString::fromStdString(text));
    }
    // An empty combo gets -1, Qt's index for no selection.
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}
