/*
 * Keeps one lock file per travel, named from the file's resolved path, so that separate editors
 * meet at the same lock. The map owns the locks by document address; dropping an entry destroys
 * its QLockFile, which unlocks it.
 */
#include "ui/shell/travel_locks.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include "ui/shell/recovery.h"

std::unique_ptr<QLockFile> CTravelLocks::Take(const QString& path) {
    // Without the folder tryLock would fail just as if another editor held the travel.
    QDir().mkpath(CRecovery::Folder());
    auto lock = std::make_unique<QLockFile>(LockFileOf(path));
    lock->setStaleLockTime(0);  // an editor holds a travel for hours: only a gone one's lock is stale
    if (!lock->tryLock(0)) return nullptr;
    return lock;
}

qint64 CTravelLocks::HolderOf(const QString& path) {
    QLockFile lock(LockFileOf(path));
    qint64 pid = 0;
    QString host;
    QString application;
    return lock.getLockInfo(&pid, &host, &application) ? pid : 0;
}

QString CTravelLocks::LockFileOf(const QString& path) {
    // A link and the file it leads to are one travel.
    const QFileInfo info(path);
    // canonicalFilePath() is empty for a missing file, which would give all such paths one lock;
    // the cleaned absolute path stands in.
    const QString file = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    const QByteArray hash = QCryptographicHash::hash(file.toUtf8(), QCryptographicHash::Sha1).toHex();
    return CRecovery::Folder() + QStringLiteral("/open-") + QString::fromLatin1(hash) + QStringLiteral(".lock");
}

void CTravelLocks::Keep(const CItinerixDoc& doc, std::unique_ptr<QLockFile> lock) {
    if (lock) {
        m_locks[&doc] = std::move(lock);
    } else {
        m_locks.erase(&doc);
    }
}

void CTravelLocks::Follow(const CItinerixDoc& doc, const QString& path) {
    const auto held = m_locks.find(&doc);
    // Keeping a lock that already fits leaves no gap between Release and Take in which another
    // editor could get it.
    if (held != m_locks.end() && held->second->fileName() == LockFileOf(path)) return;
    Release(doc);
    Keep(doc, Take(path));
}

void CTravelLocks::Release(const CItinerixDoc& doc) { m_locks.erase(&doc); }
