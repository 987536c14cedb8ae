#include "ui/shell/recovery.h"

#include <QDir>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QUuid>

#include "model/itinerix_doc.h"
#include "ui/shell/app_settings.h"

namespace {

constexpr const char* kIntervalKey = "Recovery/interval minutes";
constexpr int kDefaultMinutes = 2;

QString Folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/recovery");
}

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

CRecovery::CRecovery(Documents documents) : m_documents(std::move(documents)) {
    connect(&m_timer, &QTimer::timeout, this, [this] { WriteModified(); });
}

CRecovery::~CRecovery() {
    for (const auto& [doc, entry] : m_entries) {
        QFile::remove(TextFile(entry.base));
        QFile::remove(NoteFile(entry.base));
    }
}

void CRecovery::Start() {
    const int minutes = AppSettings().value(kIntervalKey, kDefaultMinutes).toInt();
    if (minutes > 0) m_timer.start(minutes * 60 * 1000);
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
        const CEntry& entry = EntryOf(*doc);
        // The note first: a text without its note would be found without a name.
        QSettings note(NoteFile(entry.base), QSettings::IniFormat);
        note.setValue(QStringLiteral("path"), QString::fromStdString(doc->GetPathName()));
        note.setValue(QStringLiteral("title"), QString::fromStdString(doc->GetTitle()));
        note.sync();
        WriteAtomically(TextFile(entry.base), QByteArray::fromStdString(doc->BuildFileText()));
    }
}

void CRecovery::Forget(const CItinerixDoc& doc) {
    const auto found = m_entries.find(&doc);
    if (found == m_entries.end()) return;
    QFile::remove(TextFile(found->second.base));
    QFile::remove(NoteFile(found->second.base));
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
                         note.value(QStringLiteral("title")).toString()});
    }
    return found;
}

void CRecovery::Adopt(const CItinerixDoc& doc, const CFound& found) {
    CEntry& entry = m_entries[&doc];
    entry.base = found.base;
    entry.lock = TakeLock(found.base);
}

void CRecovery::Remove(const CFound& found) {
    QFile::remove(TextFile(found.base));
    QFile::remove(NoteFile(found.base));
    QFile::remove(LockFile(found.base));
}
