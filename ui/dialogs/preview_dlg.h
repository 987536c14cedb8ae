#pragma once

#include <cstdint>

#include "framework/dialog.h"
#include "ui/dialogs/picture_preview.h"

// A dialog with the image preview and its file button: the preview painted with the
// dialog, the button choosing a file, the path field then showing the file's name.
class CPreviewDlg : public CDialog {
public:
    const CPicturePreview& Preview() const { return m_preview; }

protected:
    enum class PathShown { WithExtension, WithoutExtension };
    CPreviewDlg(const DialogTemplate& tmpl, std::int32_t filterIndex, PathShown shown, QWidget* parent);

    void paintEvent(QPaintEvent* event) override;

    CPicturePreview m_preview;
};
