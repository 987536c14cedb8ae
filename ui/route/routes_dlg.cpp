#include "ui/route/routes_dlg.h"

#include <QListWidget>

#include "res/dialogs.h"
#include "res/resource_ids.h"

CRoutesDlg::CRoutesDlg(const CItinerixDoc& doc, Opener open, QWidget* parent)
    : CDialog(*DialogResource(kIddRoutes), parent), m_doc(doc), m_open(std::move(open)) {
    connect(Item<QListWidget>(kRoutesList), &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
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
    if (row >= 0) m_open(std::next(m_doc.GetRoutes().begin(), row));
    EndDialog(kIdOk);
}
