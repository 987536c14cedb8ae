#include "ui/dialogs/place_dlg.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "framework/data_exchange.h"
#include "model/itinerix_doc.h"
#include "model/ref_lists.h"
#include "res/dialogs.h"
#include "res/resource_ids.h"
#include "ui/dialogs/property_exchange.h"
#include "ui/dialogs/ref_choices.h"

CPlaceDlg::CPlaceDlg(CItinerixDoc& doc, const CPlace& live, CPlace& place, std::int32_t filterIndex, QWidget* parent)
    : CPreviewDlg(*DialogResource(kIddPlace), filterIndex, PathShown::WithExtension, parent), m_doc(doc),
      m_live(live), m_place(place) {
    connect(Item<QPushButton>(kPlaceEditWay), &QPushButton::clicked, this, [this] { OnEditWay(); });
    connect(Item<QListWidget>(kPlaceWays), &QListWidget::itemDoubleClicked, this, [this] { OnEditWay(); });
    connect(Item<QPushButton>(kPlaceDeleteWay), &QPushButton::clicked, this, [this] { OnDeleteWay(); });
}

void CPlaceDlg::DoDataExchange(CDataExchange& dx) {
    ExchangeProperty(dx, &CDataExchange::Text, kPlaceName, m_place, &CPlace::GetName, &CPlace::SetName);
    ExchangeProperty(dx, &CDataExchange::Text, kPlaceDescription, m_place, &CPlace::GetDescription, &CPlace::SetDescription);
    ExchangeProperty(dx, &CDataExchange::Int, kPlaceZOrder, m_place, &CPlace::GetZOrder, &CPlace::SetZOrder);
    ExchangeProperty(dx, &CDataExchange::Date, kPlaceDateSeen, m_place, &CPlace::GetDateSeen, &CPlace::SetDateSeen);
    ExchangeProperty(dx, &CDataExchange::Int, kPlaceId, m_place, &CPlace::GetId, &CPlace::SetId);
    ExchangeProperty(dx, &CDataExchange::Int, kPlaceServerId, m_place, &CPlace::GetServerId, &CPlace::SetServerId);
    ExchangeProperty(dx, &CDataExchange::Index, kPlaceType, m_place, &CPlace::GetPlaceType, &CPlace::SetPlaceType);
    ExchangeProperty(dx, &CDataExchange::Index, kPlaceLevel, m_place, &CPlace::GetPlaceLevel, &CPlace::SetPlaceLevel);
    ExchangeProperty(dx, &CDataExchange::Text, kPreviewPath, m_place, &CPlace::GetPictUrl, &CPlace::SetPictUrl);
}

void CPlaceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    auto* ways = Item<QListWidget>(kPlaceWays);
    for (const CWay* way : m_live.GetWays()) ways->addItem(QString::fromStdString(way->GetName()));

    // Entry 0 is the place itself; then every place of the document, this one included
    // when it already lies on a sheet.
    auto* names = Item<QComboBox>(kPlaceName);
    names->addItem(QString::fromStdString(m_place.GetName()));
    for (const auto& sheet : m_doc.GetSheets()) {
        for (const auto& place : sheet->GetPlaces()) {
            if (!place) continue;
            names->addItem(QString::fromStdString(place->GetName()));
            m_placeList.push_back(place);
        }
    }
    m_preview.LoadPreview(m_place.GetPictUrl());
    names->setFocus();
    names->setCurrentIndex(0);

    const CRefLists* lists = m_doc.GetRefLists();
    FillChoices(*this, kPlaceType, lists ? &lists->m_placeTypes : nullptr);
    FillChoices(*this, kPlaceLevel, lists ? &lists->m_placeLevels : nullptr);
    CDialog::OnInitDialog();
    connect(names, &QComboBox::activated, this, [this](int index) { OnNameChosen(index); });
}

void CPlaceDlg::OnNameChosen(int index) {
    // A typed name that equals an entry is no choice: the combo then selects the entry but
    // leaves the text as typed, where a choice from the list puts the entry's text there.
    if (Item<QComboBox>(kPlaceName)->lineEdit()->isModified()) return;
    if (index < 1 || index > static_cast<int>(m_placeList.size())) return;
    // The chosen place's identity; z-order, picture and ways stay this place's own.
    CPlace chosen;
    const CPlace& source = *m_placeList[index - 1];
    chosen.SetDescription(source.GetDescription());
    chosen.SetDateSeen(source.GetDateSeen());
    chosen.SetId(source.GetId());
    chosen.SetServerId(source.GetServerId());
    chosen.SetPlaceType(source.GetPlaceType());
    chosen.SetPlaceLevel(source.GetPlaceLevel());
    CDataExchange dx(Controls(), false);
    ExchangeProperty(dx, &CDataExchange::Text, kPlaceDescription, chosen, &CPlace::GetDescription, &CPlace::SetDescription);
    ExchangeProperty(dx, &CDataExchange::Date, kPlaceDateSeen, chosen, &CPlace::GetDateSeen, &CPlace::SetDateSeen);
    ExchangeProperty(dx, &CDataExchange::Int, kPlaceId, chosen, &CPlace::GetId, &CPlace::SetId);
    ExchangeProperty(dx, &CDataExchange::Int, kPlaceServerId, chosen, &CPlace::GetServerId, &CPlace::SetServerId);
    ExchangeProperty(dx, &CDataExchange::Index, kPlaceType, chosen, &CPlace::GetPlaceType, &CPlace::SetPlaceType);
    ExchangeProperty(dx, &CDataExchange::Index, kPlaceLevel, chosen, &CPlace::GetPlaceLevel, &CPlace::SetPlaceLevel);
}

int CPlaceDlg::SelectedWay() const {
    const int row = Item<QListWidget>(kPlaceWays)->currentRow();
    return row >= 0 && row < static_cast<int>(m_live.GetWays().size()) ? row : -1;
}

void CPlaceDlg::OnEditWay() {
    const int row = SelectedWay();
    if (row < 0) return;
    // A way's dialog needs no sheet.
    m_doc.EditObject(m_live.GetWays()[row], m_doc.GetSheets().end());
}

void CPlaceDlg::OnDeleteWay() {
    const int row = SelectedWay();
    if (row < 0) return;
    // Destroying the way takes it out of this place's list too, so rows stay in step.
    m_doc.DeleteWay(m_live.GetWays()[row]);
    auto* ways = Item<QListWidget>(kPlaceWays);
    delete ways->takeItem(row);
    // Nothing stays selected, so that a second click deletes no other way unasked.
    ways->setCurrentRow(-1);
}

void CPlaceDlg::OnOK() {
    if (!UpdateData(true)) return;
    m_place.SetPictUrl(m_preview.GetPicturePath());
    EndDialog(kIdOk);
}
