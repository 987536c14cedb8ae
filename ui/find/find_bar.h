#pragma once

#include <functional>

#include <QDockWidget>

#include "model/travel_find.h"

class CFoundList;
class CItinerixDoc;
class QLabel;
class QLineEdit;
class QTreeView;

// The main window's find, beside the documents and not in their way: a line to type in
// and the objects of the watched travel whose name or description holds the text, with
// their kind and sheet, found again at every keystroke and after every change of the
// travel. Enter or a double-click shows the hit; Step goes through them in turn.
class CFindBar : public QDockWidget {
public:
    // What showing a hit of a travel does.
    using Show = std::function<void(CItinerixDoc& doc, const CFoundObject& hit)>;
    CFindBar(Show show, QWidget* parent);

    // The travel whose objects are found (the active one); null for none. The bar lets go
    // of a travel by itself when it goes away.
    void Watch(CItinerixDoc* doc);
    CItinerixDoc* Watched() const { return m_doc; }

    // Shows the bar with its text selected and the keyboard in it.
    void Open();
    // Shows the hit `by` rows after the current one (before it when negative), going round
    // the list; without hits it opens the bar.
    void Step(int by);

    QLineEdit* Line() const { return m_line; }
    QTreeView* List() const { return m_list; }
    const std::vector<CFoundObject>& Hits() const;

private:
    void Find();
    void ShowRow(int row);

    Show m_show;
    CItinerixDoc* m_doc = nullptr;
    QLineEdit* m_line = nullptr;
    QLabel* m_count = nullptr;
    QTreeView* m_list = nullptr;
    CFoundList* m_found = nullptr;
};
