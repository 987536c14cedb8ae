/*
 * Connects the file button and the paint event of a dialog to its preview. A cancelled or failed
 * choice leaves the path field's text alone.
 */
#include "ui/dialogs/preview_dlg.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "res/resource_ids.h"

CPreviewDlg::CPreviewDlg(const DialogTemplate& tmpl, std::int32_t filterIndex, PathShown shown, QWidget* parent)
    : CDialog(tmpl, parent), m_preview(*this, filterIndex) {
    connect(Item<QPushButton>(kPreviewChoose), &QPushButton::clicked, this, [this, shown] {
        const std::optional<QString> path = m_preview.ChoosePictureFile();
        if (!path) return;
        const QFileInfo file(*path);
        // completeBaseName drops only the last suffix: "a.b.png" shows as "a.b".
        Item<QLineEdit>(kPreviewPath)->setText(shown == PathShown::WithExtension ? file.fileName() : file.completeBaseName());
    });
}

void CPreviewDlg::paintEvent(QPaintEvent* event) {
    // The base paints first, so the preview lies on top.
    CDialog::paintEvent(event);
    QPainter dc(this);
    m_preview.DrawPreview(dc);
}
