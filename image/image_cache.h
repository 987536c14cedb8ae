#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSet>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// The decoded images of the run, shared by every picture that shows the same file and kept
// within a memory budget: the least recently drawn go first. An image is decoded in the
// eighth of its own size just above the size it is drawn at (the steps in which a JPEG
// decodes cheaply) and kept at a little more than that size; in the background while the
// screen is painted, at once for printing and export. The screen asks on the
// user-interface thread, an export may draw on several threads at once; the images are
// handed out as copies, which share their pixels and stay valid when the cache lets them
// go. The background decoding runs in Qt's thread pool.
class CImageCache {
public:
    static constexpr std::int64_t kDefaultBudget = std::int64_t{256} << 20;

    static CImageCache& Instance();

    // The image of the file decoded at least at `needed` device pixels (or whole), or null.
    QImage Find(const QString& path, QSize full, QSize needed);
    // The same at exactly `needed` pixels where that is smaller: scaled once and kept beside
    // it (for the last few sizes asked), so that repaints copy pixels instead of scaling them.
    QImage FindExact(const QString& path, QSize full, QSize needed);
    // Decodes the file at that size in the background; the listeners hear when it is ready.
    void Request(const QString& path, QSize full, QSize needed);
    // Decodes it at once; null when the file no longer decodes.
    QImage DecodeNow(const QString& path, QSize full, QSize needed);

    void SetBudget(std::int64_t bytes);
    std::int64_t UsedBytes() const;

    using Listener = std::function<void()>;
    int AddListener(Listener listener);
    void RemoveListener(int id);

    // Waits for the decodes under way and takes their images in (tests, benchmarks).
    void WaitForDecodes();
    // Forgets every image (tests, benchmarks).
    void Clear();

private:
    struct Entry {
        QImage image;
        std::vector<QImage> exact;  // `image` at the sizes last asked of FindExact, the latest last
        std::uint64_t lastUse = 0;
    };

    static std::int64_t EntryBytes(const Entry& entry);
    static int EighthsFor(QSize full, QSize needed);
    // These three with m_lock held.
    const QImage* FindLocked(const QString& path, QSize full, QSize needed);
    void Store(const QString& path, QSize full, QImage image, QImage exact = {});
    void Evict();

    mutable QMutex m_lock;  // over the entries, the pending decodes and the budget
    QHash<QString, Entry> m_entries;
    QSet<QString> m_pending;  // path + '\n' + the size needed
    std::int64_t m_budget = kDefaultBudget;
    std::int64_t m_used = 0;
    std::uint64_t m_clock = 0;
    std::map<int, Listener> m_listeners;
    int m_nextListener = 1;
};
