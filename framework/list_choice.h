#pragma once

#include <optional>

#include <QString>
#include <QStringList>

class QWidget;

// What a list to choose from shows: every entry, the one chosen to begin with (none: the
// first), and a hint in the empty field that narrows the list.
struct ListChoice {
    QString caption;
    QStringList entries;
    int current = -1;
    QString filterHint;
};

// A modal list of the entries that hold what is typed into the field above it, case
// aside; the arrow keys move through it while the field keeps the focus, and Enter, OK or
// a double click chooses. The chosen entry's place in choice.entries; none when cancelled
// or when nothing is listed.
std::optional<int> ChooseFromList(const ListChoice& choice, QWidget* parent);
