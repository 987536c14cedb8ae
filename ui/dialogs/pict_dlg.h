#pragma once

#include <cstdint>

#include "framework/dialog.h"
#include "ui/dialogs/picture_preview.h"

class CPicture;

// Dialog 105: a picture's name, description, z-order and image file, with a preview. OK
// succeeds only when the chosen file loads into the picture.
class CPictDlg : public CDialog {
public:
    CPictDlg(CPicture& picture, std::int32_t filterIndex, QWidget* parent = nullptr);

    void OnInitDialog() override;
    const CPicturePreview& Preview() const { return m_preview; }

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnChooseFile();

    CPicture& m_picture;
    CPicturePreview m_preview;
};
