#include "ui/shell/doc_saving.h"

#include <QFileInfo>

#include "framework/message_box.h"
#include "model/itinerix_doc.h"
#include "res/resource_ids.h"
#include "res/strings.h"
#include "res/text/ui_texts.h"
#include "ui/shell/recent_files.h"

namespace {

// What the save-as dialog proposes: the path, or for a new document its title with the
// travel extension.
QString ProposedName(const CItinerixDoc& doc) {
    if (!doc.GetPathName().empty()) return QString::fromStdString(doc.GetPathName());
    const QString title = QString::fromStdString(doc.GetTitle());
    return title.contains('.') ? title : title + '.' + TravelSuffix();
}

}  // namespace

FileFilter TravelFileFilter() {
    return {QString::fromUtf8(TravelTypeString(kTypeFilterName)), '*' + QString::fromUtf8(TravelTypeString(kTypeFilterExt))};
}

QString TravelSuffix() { return QString::fromUtf8(TravelTypeString(kTypeFilterExt)).mid(1); }

CDocSaver::CDocSaver(CRecentFileList& recent, Saved saved) : m_recent(recent), m_saved(std::move(saved)) {}

bool CDocSaver::Save(CItinerixDoc& doc) { return DoSave(doc, doc.GetPathName().empty()); }

bool CDocSaver::SaveAs(CItinerixDoc& doc) { return DoSave(doc, true); }

bool CDocSaver::SaveModified(CItinerixDoc& doc) {
    doc.StorePendingEdits();
    if (!doc.IsModified()) return true;
    const QString prompt = QString::fromUtf8(ui_text::kSaveChanges).arg(QString::fromStdString(doc.GetTitle()));
    switch (ItxMessageBox(prompt, MsgButtons::YesNoCancel)) {
    case MsgResult::Yes: return Save(doc);
    case MsgResult::No: return true;
    default: return false;
    }
}

bool CDocSaver::DoSave(CItinerixDoc& doc, bool askName) {
    doc.StorePendingEdits();
    QString path = QString::fromStdString(doc.GetPathName());
    if (askName) {
        FileDialogRequest request;
        request.mode = FileDialogMode::Save;
        request.filters = {TravelFileFilter()};
        request.defaultSuffix = TravelSuffix();
        request.fileName = ProposedName(doc);
        const std::optional<FileDialogResult> chosen = ChooseFile(request);
        if (!chosen) return false;
        path = QFileInfo(chosen->path).absoluteFilePath();
    }
    // A refused or failed save has told the user why; the old file, if any, is untouched.
    // A file another program changed may be kept by saving under another name.
    if (!doc.OnSaveDocument(path.toStdString())) return doc.WantsOtherName() && DoSave(doc, true);
    if (askName) {
        doc.SetPathName(path.toStdString());
        doc.SetTitle(QFileInfo(path).fileName().toStdString());
        m_recent.Add(path);
        // The views title their windows with the document's name.
        doc.UpdateAllViews(nullptr);
    }
    m_saved(doc);
    return true;
}
