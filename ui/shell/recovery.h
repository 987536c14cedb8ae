#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

class CItinerixDoc;

// Unsaved work kept apart from the travel files, so that it survives a crash: every few
// minutes each modified document that changed since it was last written is written,
// atomically, to a file of its own in the user's data folder, beside a note of the
// document's path, title and mode and a lock that says a running editor still holds it.
// The text is taken on this thread and written by a helper thread, one write after the
// other. The files go when the document is saved or closes.
class CRecovery : public QObject {
public:
    // What a recovery file holds: a document that was not closed.
    struct CFound {
        QString base;      // the files' common path without extension
        QString textFile;  // the document's text, a travel file
        QString path;      // of the travel file, empty for a new document
        QString title;
        bool editMode = false;  // the mode the document was in when it was written
    };

    using Documents = std::function<std::vector<CItinerixDoc*>()>;

    // The interval comes from the setting "Recovery/interval minutes", a number of minutes
    // as written (2; fractions allowed; 0 turns it off). Each write first has the views
    // store what they hold unstored (a text being typed).
    explicit CRecovery(Documents documents);
    // Leaves no file behind: every document left by now was closed or let go.
    ~CRecovery() override;

    // Where the files are kept, in the user's data folder.
    static QString Folder();

    void Start();
    // The interval Start uses, in milliseconds; 0 for none.
    static int IntervalMs();
    // Takes the text of every modified document that changed since it was last written and
    // hands it to the helper thread. The single point where the editors store pending text.
    void WriteModified();
    // Returns once every write handed over has ended.
    void WaitForWrites();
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
        // The document's change count and mode the files hold, none before the first write.
        std::optional<std::pair<std::uint64_t, bool>> written;
    };
    CEntry& EntryOf(const CItinerixDoc& doc);
    static void RemoveTexts(const QString& base);

    Documents m_documents;
    QTimer m_timer;
    QThreadPool m_writer;  // one thread, so that the writes of a file keep their order
    std::map<const CItinerixDoc*, CEntry> m_entries;
};
