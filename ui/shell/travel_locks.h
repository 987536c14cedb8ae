#pragma once

#include <map>
#include <memory>

#include <QLockFile>
#include <QString>

class CItinerixDoc;

// The travel files this editor has open, each held by a lock file in the folder of the
// recovery files, so that another editor of the same user that opens one is warned
// before both save over each other. The lock of an editor that is gone is taken over.
class CTravelLocks {
public:
    // The lock of the travel at path, taken; null while another running editor holds it.
    static std::unique_ptr<QLockFile> Take(const QString& path);
    // The process of the editor that holds the travel's lock; 0 when that is not known.
    static qint64 HolderOf(const QString& path);
    // The lock file of the travel at path: one for every name the file goes by.
    static QString LockFileOf(const QString& path);

    // The document holds the lock until it is released (a null lock: none).
    void Keep(const CItinerixDoc& doc, std::unique_ptr<QLockFile> lock);
    // The document's file is now at path (saved under another name): its lock follows,
    // where no other editor holds the new one.
    void Follow(const CItinerixDoc& doc, const QString& path);
    void Release(const CItinerixDoc& doc);

private:
    std::map<const CItinerixDoc*, std::unique_ptr<QLockFile>> m_locks;
};
