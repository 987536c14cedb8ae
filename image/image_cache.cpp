#include "image/image_cache.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QThreadPool>

namespace {

std::int64_t BytesOf(const QImage& image) { return image.sizeInBytes(); }

// The file decoded at eighths/8 of its own size, then scaled down to a little more than
// `needed`, so that the screen draws it without scaling it down again at every repaint
// and only the smaller image is kept.
QImage Decode(const QString& path, QSize full, int eighths, QSize needed) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&file, QFileInfo(path).suffix().toLatin1());
    const QSize wanted = eighths >= 8 || !full.isValid()
                             ? full
                             : QSize(std::max(1, full.width() * eighths / 8), std::max(1, full.height() * eighths / 8));
    const bool scaledByReader = wanted != full && reader.supportsOption(QImageIOHandler::ScaledSize);
    if (scaledByReader) reader.setScaledSize(wanted);
    QImage image = reader.read();
    if (image.isNull() || !needed.isValid()) return image;
    // A little room, so that a picture resized a few pixels larger needs no new decoding.
    const QSize kept = (needed * 5 / 4).boundedTo(image.size()).expandedTo(QSize(1, 1));
    if (kept != image.size()) image = image.scaled(kept, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

// The image scaled to `needed`, or null where it is not larger than that.
QImage ExactCopy(const QImage& image, QSize needed) {
    if (image.isNull() || !needed.isValid() || needed.isEmpty() || needed == image.size() ||
        needed.width() > image.width() || needed.height() > image.height()) {
        return {};
    }
    return image.scaled(needed, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString PendingKey(const QString& path, QSize needed) {
    return path + '\n' + QString::number(needed.width()) + 'x' + QString::number(needed.height());
}

// Whether an image decoded from a file of size `full` serves a drawing of `needed` pixels.
bool Serves(const QImage& image, QSize full, QSize needed) {
    return image.size() == full || (needed.isValid() && image.width() >= needed.width() && image.height() >= needed.height());
}

}  // namespace

std::int64_t CImageCache::EntryBytes(const Entry& entry) {
    std::int64_t bytes = BytesOf(entry.image);
    for (const QImage& copy : entry.exact) bytes += BytesOf(copy);
    return bytes;
}

CImageCache& CImageCache::Instance() {
    static CImageCache cache;
    return cache;
}

int CImageCache::EighthsFor(QSize full, QSize needed) {
    if (!full.isValid() || full.isEmpty() || !needed.isValid()) return 8;
    const double share = std::max(static_cast<double>(needed.width()) / full.width(),
                                  static_cast<double>(needed.height()) / full.height());
    return std::clamp(static_cast<int>(std::ceil(share * 8.0 - 1e-9)), 1, 8);
}

const QImage* CImageCache::FindLocked(const QString& path, QSize full, QSize needed) {
    const auto found = m_entries.find(path);
    if (found == m_entries.end() || !Serves(found->image, full, needed.boundedTo(full))) return nullptr;
    found->lastUse = ++m_clock;
    return &found->image;
}

QImage CImageCache::Find(const QString& path, QSize full, QSize needed) {
    const QMutexLocker lock(&m_lock);
    const QImage* found = FindLocked(path, full, needed);
    return found != nullptr ? *found : QImage();
}

QImage CImageCache::FindExact(const QString& path, QSize full, QSize needed) {
    const QMutexLocker lock(&m_lock);
    const QImage* found = FindLocked(path, full, needed);
    if (found == nullptr) return {};
    std::vector<QImage>& copies = m_entries[path].exact;
    const auto same = std::find_if(copies.begin(), copies.end(), [needed](const QImage& copy) { return copy.size() == needed; });
    if (same != copies.end()) return *same;
    QImage exact = ExactCopy(*found, needed);
    if (exact.isNull()) return *found;
    // Pictures of one file drawn at a few sizes each keep theirs.
    constexpr std::size_t kSizesKept = 4;
    if (copies.size() == kSizesKept) {
        m_used -= BytesOf(copies.front());
        copies.erase(copies.begin());
    }
    m_used += BytesOf(exact);
    copies.push_back(std::move(exact));
    QImage kept = copies.back();
    Evict();  // never the entry used last, this one
    return kept;
}

void CImageCache::Request(const QString& path, QSize full, QSize needed) {
    const int eighths = EighthsFor(full, needed);
    const QString key = PendingKey(path, needed);
    {
        const QMutexLocker lock(&m_lock);
        if (m_pending.contains(key)) return;
        m_pending.insert(key);
    }
    QThreadPool::globalInstance()->start([path, full, eighths, needed, key] {
        QImage image = Decode(path, full, eighths, needed);
        // The screen draws it at `needed`: that copy is made here too, off the screen's thread.
        QImage exact = ExactCopy(image, needed);
        QCoreApplication* app = QCoreApplication::instance();
        if (app == nullptr) return;
        QMetaObject::invokeMethod(app, [path, full, key, image = std::move(image), exact = std::move(exact)]() mutable {
            CImageCache& cache = Instance();
            {
                const QMutexLocker lock(&cache.m_lock);
                cache.m_pending.remove(key);
                if (!image.isNull()) cache.Store(path, full, std::move(image), std::move(exact));
            }
            for (const auto& [id, listener] : std::map<int, Listener>(cache.m_listeners)) listener();
        }, Qt::QueuedConnection);
    });
}

QImage CImageCache::DecodeNow(const QString& path, QSize full, QSize needed) {
    if (QImage found = Find(path, full, needed); !found.isNull()) return found;
    // Decoded without the lock, so that other threads draw meanwhile; two that want the
    // same image at once may both decode it.
    QImage image = Decode(path, full, EighthsFor(full, needed), needed);
    if (image.isNull()) return {};
    const QMutexLocker lock(&m_lock);
    Store(path, full, image);
    return image;
}

void CImageCache::Store(const QString& path, QSize full, QImage image, QImage exact) {
    Entry& entry = m_entries[path];
    if (!entry.image.isNull() && Serves(entry.image, full, image.size())) return;  // a larger one came first
    m_used -= EntryBytes(entry);
    entry.image = std::move(image);
    entry.exact.clear();
    if (!exact.isNull()) entry.exact.push_back(std::move(exact));
    m_used += EntryBytes(entry);
    entry.lastUse = ++m_clock;
    Evict();
}

void CImageCache::Evict() {
    // The image stored last stays even when it alone is over the budget.
    while (m_used > m_budget && m_entries.size() > 1) {
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->lastUse < oldest->lastUse) oldest = it;
        }
        m_used -= EntryBytes(*oldest);
        m_entries.erase(oldest);
    }
}

std::int64_t CImageCache::UsedBytes() const {
    const QMutexLocker lock(&m_lock);
    return m_used;
}

void CImageCache::SetBudget(std::int64_t bytes) {
    const QMutexLocker lock(&m_lock);
    m_budget = std::max<std::int64_t>(bytes, 0);
    Evict();
}

int CImageCache::AddListener(Listener listener) {
    const int id = m_nextListener++;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void CImageCache::RemoveListener(int id) { m_listeners.erase(id); }

void CImageCache::WaitForDecodes() {
    const auto pending = [this] {
        const QMutexLocker lock(&m_lock);
        return !m_pending.isEmpty();
    };
    while (pending()) {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
}

void CImageCache::Clear() {
    WaitForDecodes();
    const QMutexLocker lock(&m_lock);
    m_entries.clear();
    m_used = 0;
}
