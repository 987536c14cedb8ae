/*
 * Holds the image, path and filter entry behind a dialog's picture preview, and draws it. The path
 * and the image can differ: a path given at opening is kept even when its image does not load,
 * while a chosen file replaces the path only after loading. Painting depends on the image alone
 * and falls back to the frame's size as text.
 */
#include "ui/dialogs/picture_preview.h"

#include <QPainter>

#include "framework/dialog.h"
#include "framework/file_dialog.h"
#include "framework/message_box.h"
#include "res/resource_ids.h"
#include "res/text/ui_texts.h"

QRect PreviewTarget(const QRect& frame, QSize image) {
    const int left = frame.left();
    const int top = frame.top();
    const int fw = frame.width();
    const int fh = frame.height();
    const int w = image.width();
    const int h = image.height();
    if (w <= fw && h <= fh) return QRect(left, top, w, h);
    const double r = static_cast<double>(w) / h;
    const double q = static_cast<double>(fw) / fh;
    // Both corners of this QRect are inclusive, hence the QPoint(1, 1) taken off. A 400x100 image
    // in a 100x50 frame at (0, 0) has r = 4 and q = 2, so the height is 100 / 4 = 25 and the
    // corners are (0, 0) and (99, 24).
    if (r > q) return QRect(QPoint(left, top), QPoint(left + fw, static_cast<int>(top + fw / r)) - QPoint(1, 1));
    // A 100x100 image in that frame has r = 1, below q = 2, so the full height of 50 gives a width
    // of 50.
    return QRect(QPoint(left, top), QPoint(static_cast<int>(left + fh * r), top + fh) - QPoint(1, 1));
}

QString ImageFailureText(std::string_view text, std::uint32_t code) {
    // The code replaces the text's place marker in hexadecimal without padding: 255 reads "ff".
    return QString::fromUtf8(text).arg(code, 0, 16);
}

void CPicturePreview::LoadPreview(const std::string& path) {
    m_picturePath = path;
    m_previewImage.Release();
    if (!m_picturePath.empty()) m_previewImage.Load(m_picturePath);
}

std::optional<QString> CPicturePreview::ChoosePictureFile() {
    std::string filter;
    // Only a negative code is a failure here; the cast makes -1 read "ffffffff" in the message.
    if (const std::int32_t code = CImage::BuildFilter(filter); code < 0) {
        ItxMessageBox(ImageFailureText(ui_text::kFilterFailed, static_cast<std::uint32_t>(code)));
        return std::nullopt;
    }
    FileDialogRequest request;
    request.filters = ParseFilterText(filter);
    request.filterIndex = m_filterIndex;
    const std::optional<FileDialogResult> chosen = ChooseFile(request);
    if (!chosen) return std::nullopt;
    // Kept before the load is tried, so the next choice opens on this filter even if the file
    // fails.
    m_filterIndex = chosen->filterIndex;
    m_previewImage.Release();
    const std::uint32_t code = m_previewImage.Load(chosen->path.toStdString());
    m_dialog.update();  // the new image, or the frame's size where the old image was
    if (code != 0) {
        ItxMessageBox(ImageFailureText(ui_text::kLoadImageFailed, code));
        return std::nullopt;
    }
    m_picturePath = chosen->path.toStdString();
    return chosen->path;
}

void CPicturePreview::DrawPreview(QPainter& dc) const {
    const QRect frame = m_dialog.GetDlgItem(kPreviewFrame)->geometry();
    if (!m_previewImage.HasImage()) {
        dc.drawText(frame, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                    QString::asprintf("%dX%d", frame.width(), frame.height()));
        return;
    }
    const QRect target =
        PreviewTarget(frame, QSize(m_previewImage.GetWidth(), m_previewImage.GetHeight()));
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height,
    // so the size is reduced to keep the outline inside the target.
    dc.drawRect(target.adjusted(0, 0, -1, -1));
    // A preview is small, and wanted now.
    m_previewImage.DrawStretched(dc, target.x(), target.y(), target.width(), target.height(), 0, 0,
                                 m_previewImage.GetWidth(), m_previewImage.GetHeight(), CImage::CDecode::AtOnce);
}
