#pragma once

#include <cstdint>
#include <vector>

#include "ui/dialogs/preview_dlg.h"

class CItinerixDoc;
class CPlace;
class CRefLists;

// Dialog 104: a place's name, description, date, z-order, numbers, type, level and
// picture file with a preview. Choosing another place of the document from the name
// combo's list copies its identity; the ways that end at the place can be opened or
// deleted, both through the document.
class CPlaceDlg : public CPreviewDlg {
public:
    // OK stores the fields into `place`; the ways listed are those of `live`.
    CPlaceDlg(CItinerixDoc& doc, const CPlace& live, CPlace& place, std::int32_t filterIndex,
              QWidget* parent = nullptr);

    void OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void OnNameChosen(int index);
    void OnEditWay();
    void OnDeleteWay();
    int SelectedWay() const;

    CItinerixDoc& m_doc;
    const CPlace& m_live;
    CPlace& m_place;
    std::vector<const CPlace*> m_placeList;  // the name combo's entries from 1 on
};
