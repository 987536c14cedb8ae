#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

class CItinerixDoc;

// Unsaved work kept apart from the travel files, so that it survives a crash: every few
// minutes each modified document is written, atomically, to a file of its own in the
// user's data folder, beside a note of the document's path and title and a lock that says
// a running editor still holds it. The files go when the document is saved or closes.
class CRecovery : public QObject {
public:
    // What a recovery file holds: a document that was not closed.
    struct CFound {
        QString base;      // the files' common path without extension
        QString textFile;  // the document's text, a travel file
        QString path;      // of the travel file, empty for a new document
        QString title;
    };

    using Documents = std::function<std::vector<CItinerixDoc*>()>;

    // The interval comes from the setting "Recovery/interval minutes" (2; 0 turns it off).
    explicit CRecovery(Documents documents);
    // Leaves no file behind: every document left by now was closed or let go.
    ~CRecovery() override;

    void Start();
    // Writes every modified document that changed since it was last written.
    void WriteModified();
    // The document was saved or closes: nothing of it is to be recovered any more.
    void Forget(const CItinerixDoc& doc);

    // The recovery files no running editor holds: those of documents that were not closed.
    static std::vector<CFound> FindLeftBehind();
    // The document opened from a recovery file takes the file over as its own.
    void Adopt(const CItinerixDoc& doc, const CFound& found);
    static void Remove(const CFound& found);

private:
    struct CEntry {
        QString base;
        std::unique_ptr<QLockFile> lock;
    };
    CEntry& EntryOf(const CItinerixDoc& doc);

    Documents m_documents;
    QTimer m_timer;
    std::map<const CItinerixDoc*, CEntry> m_entries;
};
