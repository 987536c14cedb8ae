/*
 * Lists the document's routes by name, shows the totals of the current row and hands the chosen
 * route to the opener. A row number doubles as a position in GetRoutes(), so the rows have to stay
 * in the order of that container.
 */
#include "ui/route/routes_dlg.h"

#include <QLabel>
#include <QListWidget>

#include "model/route_totals.h"

#include "res/dialogs.h"
#include "res/resource_ids.h"
#include "ui/journal/totals_text.h"

CRoutesDlg::CRoutesDlg(const CItinerixDoc& doc, Opener open, QWidget* parent)
    : CDialog(*DialogResource(kIddRoutes), parent), m_doc(doc), m_open(std::move(open)) {
    auto* list = Item<QListWidget>(kRoutesList);
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
    connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when nothing is current, as after clear(); the totals are then emptied and
        // std::next never steps outside the routes.
        const bool listed = row >= 0 && static_cast<std::size_t>(row) < m_doc.GetRoutes().size();
        Item<QLabel>(kRoutesTotals)->setText(
            listed ? TotalsText(RouteTotals(**std::next(m_doc.GetRoutes().begin(), row), m_doc.GetRefLists()))
                   : QString());
    });
}

void CRoutesDlg::OnInitDialog() {
    auto* list = Item<QListWidget>(kRoutesList);
    list->clear();
    for (const auto& route : m_doc.GetRoutes()) list->addItem(QString::fromStdString(route->GetName()));
    // The row that shows as current is the chosen one: OK opens the first route at once.
    list->setCurrentRow(list->count() > 0 ? 0 : -1);
}

void CRoutesDlg::OnOK() {
    std::int32_t row = -1;
    CDataExchange(Controls(), true).Index(kRoutesList, row);
    // Without a chosen row nothing opens, yet the dialog still ends with kIdOk.
    if (row >= 0) m_open(std::next(m_doc.GetRoutes().begin(), row));
    EndDialog(kIdOk);
}
