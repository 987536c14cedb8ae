#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <QRect>
#include <QSize>
#include <QString>

#include "image/image.h"

class CDialog;
class QPainter;

// Where a preview shows an image of that size in a frame: at its own size in the frame's
// top left corner when it fits, never enlarged; else scaled into the frame with its
// proportions kept, spanning the frame's width when it is wider in proportion and the
// frame's height otherwise.
QRect PreviewTarget(const QRect& frame, QSize image);

// The text of an image message (ui_text::kLoadImageFailed, kFilterFailed) with its result code.
QString ImageFailureText(std::string_view text, std::uint32_t code);

// The image preview and file choice that the place and picture dialogs share: the frame
// (control kPreviewFrame) and the path field (kPreviewPath) of the dialog it serves.
class CPicturePreview {
public:
    // filterIndex: the 1-based filter entry the first file choice opens on.
    CPicturePreview(CDialog& dialog, std::int32_t filterIndex) : m_dialog(dialog), m_filterIndex(filterIndex) {}

    // The dialog opens: the image of path, if it loads; no message either way.
    void LoadPreview(const std::string& path);
    // The open dialog on the image formats; the chosen file's full path once it loaded,
    // with m_picturePath set to it and the dialog repainted. A failure is told and
    // leaves the preview without an image and the path as it was.
    std::optional<QString> ChoosePictureFile();
    // On every paint of the dialog.
    void DrawPreview(QPainter& dc) const;

    const std::string& GetPicturePath() const { return m_picturePath; }
    std::int32_t GetFilterIndex() const { return m_filterIndex; }

private:
    CDialog& m_dialog;
    CImage m_previewImage;
    std::string m_picturePath;
    std::int32_t m_filterIndex;
};
