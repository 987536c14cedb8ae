/*
 * Edits a way's properties while showing what it is connected to. Two objects are in play: the
 * fields are exchanged with m_way, while the end places and the route list are read from m_live
 * and never written here. The route list has no data of its own behind it; a double-clicked row is
 * used as an index into the live way's sections.
 */
#include "ui/dialogs/way_dlg.h"

#include <QLineEdit>
#include <QListWidget>

#include "model/place.h"
#include "model/ref_lists.h"
#include "model/route.h"
#include "model/way.h"
#include "res/dialogs.h"
#include "res/resource_ids.h"
#include "ui/dialogs/property_exchange.h"
#include "ui/dialogs/ref_choices.h"

CWayDlg::CWayDlg(const CRefLists* refLists, const CWay& live, CWay& way, RouteOpener openRoute, QWidget* parent)
    : CDialog(*DialogResource(kIddWay), parent), m_refLists(refLists), m_live(live), m_way(way),
      m_openRoute(std::move(openRoute)) {
    // The item is turned into its row because the handler looks up the section by position: the
    // second entry is row 1, thus section 1.
    connect(Item<QListWidget>(kWayRoutes), &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { OnRouteDoubleClicked(Item<QListWidget>(kWayRoutes)->row(item)); });
}

void CWayDlg::DoDataExchange(CDataExchange& dx) {
    ExchangeProperty(dx, &CDataExchange::Text, kWayName, m_way, &CWay::GetName, &CWay::SetName);
    ExchangeProperty(dx, &CDataExchange::Text, kWayDescription, m_way, &CWay::GetDescription, &CWay::SetDescription);
    ExchangeProperty(dx, &CDataExchange::Int, kWayZOrder, m_way, &CWay::GetZOrder, &CWay::SetZOrder);
    ExchangeProperty(dx, &CDataExchange::Date, kWayDateSeen, m_way, &CWay::GetDateSeen, &CWay::SetDateSeen);
    ExchangeProperty(dx, &CDataExchange::Index, kWayType, m_way, &CWay::GetWayType, &CWay::SetWayType);
    ExchangeProperty(dx, &CDataExchange::Index, kWayLevel, m_way, &CWay::GetWayLevel, &CWay::SetWayLevel);
    ExchangeProperty(dx, &CDataExchange::Index, kWayMetric, m_way, &CWay::GetWayMetric, &CWay::SetWayMetric);
    ExchangeProperty(dx, &CDataExchange::Real, kWayLength, m_way, &CWay::GetWayLong, &CWay::SetWayLong);
}

void CWayDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // A missing end place shows as an empty field.
    const auto nameOf = [](const CPlace* place) { return place ? QString::fromStdString(place->GetName()) : QString(); };
    Item<QLineEdit>(kWayBegin)->setText(nameOf(m_live.GetBegin()));
    Item<QLineEdit>(kWayEnd)->setText(nameOf(m_live.GetEnd()));
    // Without reference lists a null goes in, which leaves the combo with no entries and no
    // selection.
    FillChoices(*this, kWayType, m_refLists ? &m_refLists->m_wayTypes : nullptr);
    FillChoices(*this, kWayLevel, m_refLists ? &m_refLists->m_wayLevels : nullptr);
    FillChoices(*this, kWayMetric, m_refLists ? &m_refLists->m_metrics : nullptr);
    auto* routes = Item<QListWidget>(kWayRoutes);
    // Rows must follow the order of GetSections() with none skipped or sorted, or a double-click
    // would open another section's route.
    for (const CSection* section : m_live.GetSections()) routes->addItem(QString::fromStdString(section->GetRoute()->GetName()));
    // The base step runs a second time because FillChoices has put the combos on their first
    // entry, and an index can only be selected once the entries exist.
    CDialog::OnInitDialog();
}

void CWayDlg::OnRouteDoubleClicked(int row) {
    // The row is checked against the sections as they are now, not as they were when the list was
    // filled. An empty opener makes the double-click do nothing; calling it would throw.
    if (row < 0 || row >= static_cast<int>(m_live.GetSections().size()) || !m_openRoute) return;
    m_openRoute(*m_live.GetSections()[row]->GetRoute());
}
