#pragma once

#include <cstdint>

#include "ui/dialogs/preview_dlg.h"

class CPicture;

// Dialog 105: a picture's name, description, z-order and image file, with a preview. OK
// succeeds only when the chosen file loads into the picture.
class CPictDlg : public CPreviewDlg {
public:
    CPictDlg(CPicture& picture, std::int32_t filterIndex, QWidget* parent = nullptr);

    void OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    CPicture& m_picture;
};
