/*
 * Walks the user through one journal export, each step starting only if the one before it
 * succeeded. The chosen path goes to ExportJournal, whose progress callback drives the dialog and
 * carries a cancel back, and the outcome it returns decides which messages follow.
 */
#include "ui/shell/export_journal_command.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>

#include "framework/file_dialog.h"
#include "framework/message_box.h"
#include "framework/url_open.h"
#include "model/itinerix_doc.h"
#include "res/text/journal_texts.h"
#include "res/text/ui_texts.h"
#include "ui/journal/journal_export.h"

void ExportJournalAs(const CItinerixDoc& doc, const QFont& font, QWidget* parent) {
    FileDialogRequest request;
    request.mode = FileDialogMode::Save;
    request.filters = {{QString::fromUtf8(ui_text::kFolder), QStringLiteral("*")}};
    // Only the last extension goes: "a.b.trv" gives "a.b". A document without a path gives an
    // empty name and so the general folder name.
    const QString travel = QFileInfo(QString::fromStdString(doc.GetPathName())).completeBaseName();
    request.fileName = travel.isEmpty() ? QString::fromUtf8(ui_text::kJournalFolder)
                                        : QString::fromUtf8(ui_text::kJournalFolderOf).arg(travel);
    const std::optional<FileDialogResult> chosen = ChooseFile(request);
    if (!chosen) return;

    QProgressDialog dialog(QString::fromUtf8(ui_text::kExportingJournal), QString::fromUtf8(ui_text::kCancel), 0, 1, parent);
    dialog.setWindowModality(Qt::WindowModal);
    // Shown at once; by default Qt waits some seconds first.
    dialog.setMinimumDuration(0);
    const JournalResult result = ExportJournal(doc, font, chosen->path, [&dialog](int done, int total) {
        // The total is known only here, so it replaces the provisional maximum of 1 before the
        // value is set.
        dialog.setMaximum(total);
        dialog.setValue(done);  // a modal dialog takes its events here, the Cancel button's too
        return !dialog.wasCanceled();
    });
    // Hides the dialog even when the export stopped short of its maximum, before a message box
    // opens.
    dialog.reset();
    if (result.outcome == JournalOutcome::Failed) {
        ItxMessageBox(QString::fromStdString(result.error), MsgButtons::Ok, MsgIcon::Warning);
    }
    // A failure, already reported above, ends here too; a cancel ends without a message.
    if (result.outcome != JournalOutcome::Written) return;
    const QString folder = QDir::toNativeSeparators(QFileInfo(chosen->path).absoluteFilePath());
    const QString written = QString::fromUtf8(journal_text::kWritten).arg(folder);
    if (ItxMessageBox(written, MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes) return;
    const QString page = QDir(chosen->path).absoluteFilePath(QStringLiteral("index.html"));
    if (!OpenUrl(QUrl::fromLocalFile(page))) {
        ItxMessageBox(QString::fromUtf8(journal_text::kCannotOpen).arg(QDir::toNativeSeparators(page)), MsgButtons::Ok,
                      MsgIcon::Warning);
    }
}
