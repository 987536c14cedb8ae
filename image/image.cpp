#include "image/image.h"

#include "image/image_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPaintDevice>
#include <QtMath>
#include <QPainter>
#include <QRect>
#include <QString>

#include <vector>

#include "image/file_lookup.h"

std::uint32_t CImage::Load(const std::string& path) {
    // One look tells a missing file (within a listing of its folder, without even that).
    if (!ImageFileExists(path)) return kFail;
    // Opened without waiting and read only when it is a regular file: a FIFO would block
    // for ever, a device such as /dev/zero never ends.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return kFail;
    struct stat status {};
    QFile file;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return kFail;
    }
    // The decoders refuse images whose pixels would need more than the limit; the size
    // a file's header claims is checked before anything is decoded.
    QImageReader::setAllocationLimit(kDecodedLimitMb);
    const QFileInfo info(QString::fromStdString(path));
    QImageReader reader(&file, info.suffix().toLatin1());
    QSize size = reader.size();
    if (size.isValid() && std::int64_t{size.width()} * size.height() * 4 > std::int64_t{kDecodedLimitMb} << 20) {
        return kFail;
    }
    if (!size.isValid() || !reader.canRead()) {
        // A format whose header does not tell its size is decoded to learn it.
        QImage image;
        if (!reader.read(&image)) return kFail;
        size = image.size();
    }
    m_path = info.absoluteFilePath();
    m_size = size;
    return 0;
}

void CImage::Release() {
    m_path.clear();
    m_size = QSize();
}

void CImage::DrawStretched(QPainter& dc, int destLeft, int destTop, int destWidth, int destHeight, int srcLeft,
                           int srcTop, int srcWidth, int srcHeight) const {
    if (!HasImage()) return;
    const QRect dest(destLeft, destTop, destWidth, destHeight);
    // The pixels the destination covers on the device.
    const QRectF onDevice = dc.worldTransform().mapRect(QRectF(dest));
    const qreal ratio = dc.device() != nullptr ? dc.device()->devicePixelRatioF() : 1.0;
    const QSize needed(qCeil(onDevice.width() * ratio), qCeil(onDevice.height() * ratio));
    CImageCache& cache = CImageCache::Instance();
    const bool screen = dc.device() != nullptr && dc.device()->devType() == QInternal::Widget;
    const QImage* image = nullptr;
    if (screen && !CImageCache::IsSynchronous()) {
        image = cache.FindExact(m_path, m_size, needed);
        if (image == nullptr) cache.Request(m_path, m_size, needed);
    } else {
        image = cache.DecodeNow(m_path, m_size, needed);
    }
    if (image == nullptr) return;
    // The source area in the decoded image, which may be smaller than the file's.
    const double sx = static_cast<double>(image->width()) / m_size.width();
    const double sy = static_cast<double>(image->height()) / m_size.height();
    dc.drawImage(QRectF(dest), *image, QRectF(srcLeft * sx, srcTop * sy, srcWidth * sx, srcHeight * sy));
}

std::int32_t CImage::BuildFilter(std::string& filter) {
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    if (formats.isEmpty()) return -1;
    // The common formats lead, in a fixed order, so that a stored filter index names the
    // same entry whatever else the installed plugins read; the second one is JPEG.
    struct Entry {
        QByteArray description;
        QList<QByteArray> extensions;
    };
    std::vector<Entry> entries = {{"BMP", {"bmp"}}, {"JPEG", {"jpg", "jpeg"}}, {"GIF", {"gif"}},
                                  {"TIFF", {"tif", "tiff"}}, {"PNG", {"png"}}};
    std::erase_if(entries, [&formats](Entry& entry) {
        entry.extensions.removeIf([&formats](const QByteArray& ext) { return !formats.contains(ext); });
        return entry.extensions.isEmpty();
    });
    for (const QByteArray& format : formats) {
        if (format == "emf" || format == "wmf" || format == "ico") continue;
        if (format == "jpg" || format == "jpeg" || format == "tif" || format == "tiff" || format == "bmp" ||
            format == "gif" || format == "png") {
            continue;
        }
        entries.push_back({format.toUpper(), {format}});
    }
    filter.clear();
    for (const Entry& entry : entries) {
        std::string pattern;
        for (const QByteArray& ext : entry.extensions) {
            if (!pattern.empty()) pattern += ';';
            pattern += "*." + ext.toStdString();
        }
        filter += entry.description.toStdString() + " (" + pattern + ")|" + pattern + "|";
    }
    filter += filter.empty() ? "||" : "|";
    return 0;
}
