/*
 * Edits a picture's properties and its image file. The text fields go through the data exchange,
 * but the file's path does not: the path control shows only a file name, and the full path is held
 * by the preview from opening until OK. OK stores the fields, then the path, then reloads the
 * image, and closes only if all of that worked.
 */
#include "ui/dialogs/pict_dlg.h"

#include <QLineEdit>

#include "framework/message_box.h"
#include "model/picture.h"
#include "res/dialogs.h"
#include "res/resource_ids.h"
#include "res/text/ui_texts.h"
#include "ui/dialogs/property_exchange.h"

namespace {

// The part of a path after its last separator, of either kind.
QString FileNameOf(const std::string& path) {
    // For "a/b\c.png" the cut falls at the backslash and leaves "c.png"; a path without a
    // separator is returned whole.
    const std::size_t cut = path.find_last_of("/\\");
    return QString::fromStdString(cut == std::string::npos ? path : path.substr(cut + 1));
}

}  // namespace

CPictDlg::CPictDlg(CPicture& picture, std::int32_t filterIndex, QWidget* parent)
    : CPreviewDlg(*DialogResource(kIddPicture), filterIndex, PathShown::WithoutExtension, parent), m_picture(picture) {}

void CPictDlg::DoDataExchange(CDataExchange& dx) {
    ExchangeProperty(dx, &CDataExchange::Text, kPictName, m_picture, &CPicture::GetName, &CPicture::SetName);
    ExchangeProperty(dx, &CDataExchange::Text, kPictDescription, m_picture, &CPicture::GetDescription, &CPicture::SetDescription);
    ExchangeProperty(dx, &CDataExchange::Int, kPictZOrder, m_picture, &CPicture::GetZOrder, &CPicture::SetZOrder);
}

void CPictDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_picture.GetFileUrl().empty()) return;
    Item<QLineEdit>(kPreviewPath)->setText(FileNameOf(m_picture.GetFileUrl()));
    // This also records the path in the preview, so OK without a new choice hands back the same
    // URL.
    m_preview.LoadPreview(m_picture.GetFileUrl());
}

void CPictDlg::OnOK() {
    if (!UpdateData(true)) return;
    // The URL is set before the reload, which takes no path of its own. If the load fails, the
    // dialog stays open with the fields and URL already stored in m_picture.
    m_picture.SetFileUrl(m_preview.GetPicturePath());
    if (const std::uint32_t code = m_picture.ReloadImage(); code != 0) {
        ItxMessageBox(ImageFailureText(ui_text::kLoadImageFailed, code));
        return;
    }
    EndDialog(kIdOk);
}
