#include "ui/shell/recovery.h"

#include <algorithm>
#include <cmath>
#include <climits>

#include <QDir>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QUuid>

#include "model/itinerix_doc.h"
#include "ui/shell/app_settings.h"

namespace {

constexpr const char* kIntervalKey = "Recovery/interval minutes";
constexpr double kDefaultMinutes = 2;

QString TextFile(const QString& base) { return base + QStringLiteral(".trv"); }
QString NoteFile(const QString& base) { return base + QStringLiteral(".ini"); }
QString LockFile(const QString& base) { return base + QStringLiteral(".lock"); }

// The lock is ours, or none is there to say that another editor holds the files.
std::unique_ptr<QLockFile> TakeLock(const QString& base) {
    auto lock = std::make_unique<QLockFile>(LockFile(base));
    lock->setStaleLockTime(0);  // only a lock whose editor is gone is stale
    if (!lock->tryLock(0)) return nullptr;
    return lock;
}

bool WriteAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

QString CRecovery::Folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/recovery");
}

CRecovery::CRecovery(Documents documents) : m_documents(std::move(documents)) {
    m_writer.setMaxThreadCount(1);
    connect(&m_timer, &QTimer::timeout, this, [this] { WriteModified(); });
}

CRecovery::~CRecovery() {
    WaitForWrites();
    for (const auto& [doc, entry] : m_entries) RemoveTexts(entry.base);
}

int CRecovery::IntervalMs() {
    bool number = false;
    double minutes = AppSettings().value(kIntervalKey, kDefaultMinutes).toDouble(&number);
    if (!number || !std::isfinite(minutes)) minutes = kDefaultMinutes;
    // A timer counts in int milliseconds: more than about 24 days is as good as never.
    const double ms = std::min(std::round(minutes * 60 * 1000), static_cast<double>(INT_MAX));
    return ms >= 1 ? static_cast<int>(ms) : 0;
}

void CRecovery::Start() {
    if (const int ms = IntervalMs(); ms > 0) m_timer.start(ms);
}

void CRecovery::WaitForWrites() { m_writer.waitForDone(); }

void CRecovery::RemoveTexts(const QString& base) {
    QFile::remove(TextFile(base));
    QFile::remove(NoteFile(base));
}

CRecovery::CEntry& CRecovery::EntryOf(const CItinerixDoc& doc) {
    CEntry& entry = m_entries[&doc];
    if (entry.base.isEmpty()) {
        QDir().mkpath(Folder());
        entry.base = Folder() + '/' + QUuid::createUuid().toString(QUuid::WithoutBraces);
        entry.lock = TakeLock(entry.base);
    }
    return entry;
}

void CRecovery::WriteModified() {
    for (CItinerixDoc* doc : m_documents()) {
        doc->StorePendingEdits();
        if (!doc->IsModified()) continue;
        CEntry& entry = EntryOf(*doc);
        const std::pair state(doc->GetChangeCount(), doc->IsEditMode());
        if (entry.written == state) continue;
        entry.written = state;
        // Copies for the helper, which must not touch the document.
        const QString base = entry.base;
        const QString path = QString::fromStdString(doc->GetPathName());
        const QString title = QString::fromStdString(doc->GetTitle());
        const bool editMode = doc->IsEditMode();
        m_writer.start([base, path, title, editMode, text = QByteArray::fromStdString(doc->BuildFileText())] {
            // The note first: a text without its note would be found without a name.
            QSettings note(NoteFile(base), QSettings::IniFormat);
            note.setValue(QStringLiteral("path"), path);
            note.setValue(QStringLiteral("title"), title);
            note.setValue(QStringLiteral("edit mode"), editMode);
            note.sync();
            WriteAtomically(TextFile(base), text);
        });
    }
}

void CRecovery::Forget(const CItinerixDoc& doc) {
    const auto found = m_entries.find(&doc);
    if (found == m_entries.end()) return;
    WaitForWrites();  // a write still to come would bring the files back
    RemoveTexts(found->second.base);
    m_entries.erase(found);  // the lock goes with it
}

std::vector<CRecovery::CFound> CRecovery::FindLeftBehind() {
    std::vector<CFound> found;
    const QDir folder(Folder());
    for (const QString& name : folder.entryList({QStringLiteral("*.trv")}, QDir::Files, QDir::Name)) {
        const QString base = folder.filePath(name.chopped(4));
        // A lock we can take belongs to no running editor; it is given back at once.
        if (!TakeLock(base)) continue;
        const QSettings note(NoteFile(base), QSettings::IniFormat);
        found.push_back({base, TextFile(base), note.value(QStringLiteral("path")).toString(),
                         note.value(QStringLiteral("title")).toString(),
                         note.value(QStringLiteral("edit mode"), false).toBool()});
    }
    return found;
}

void CRecovery::Adopt(const CItinerixDoc& doc, const CFound& found) {
    CEntry& entry = m_entries[&doc];
    entry.base = found.base;
    entry.lock = TakeLock(found.base);
    entry.written = std::pair(doc.GetChangeCount(), doc.IsEditMode());  // what the files hold
}

void CRecovery::Remove(const CFound& found) {
    RemoveTexts(found.base);
    QFile::remove(LockFile(found.base));
}
