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

#include <algorithm>
#include <cmath>
#include <vector>

#include "image/painter_area.h"

std::uint32_t CImage::Load(const std::string& path) {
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
    // a file's header claims is checked before anything is decoded. The limit is the
    // process's: set once, and every later load, on any thread, sees it set.
    [[maybe_unused]] static const bool limited = (QImageReader::setAllocationLimit(kDecodedLimitMb), true);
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

CImage::CStretched CImage::Stretch(QPainter& dc, int destLeft, int destTop, int destWidth, int destHeight, int srcLeft,
                                  int srcTop, int srcWidth, int srcHeight, CDecode decode) const {
    CStretched stretched;
    if (!HasImage()) return stretched;
    // Taken wide: the numbers may come from a file. Only the part that can be seen is
    // drawn, from the matching part of the source.
    const QRectF dest(destLeft, destTop, destWidth, destHeight);  // turned round by negative extents
    const QRectF shown = dest.normalized().intersected(PainterArea(dc));
    if (shown.isEmpty()) return stretched;
    // The pixels the whole destination covers on the device, at most the file's own.
    const QRectF onDevice = dc.worldTransform().mapRect(dest);
    const qreal ratio = dc.device() != nullptr ? dc.device()->devicePixelRatioF() : 1.0;
    const auto pixels = [](double extent, int own) { return static_cast<int>(std::min(std::ceil(extent), static_cast<double>(own))); };
    const QSize needed(pixels(onDevice.width() * ratio, m_size.width()), pixels(onDevice.height() * ratio, m_size.height()));
    CImageCache& cache = CImageCache::Instance();
    const bool screen = dc.device() != nullptr && dc.device()->devType() == QInternal::Widget;
    QImage image;
    if (screen && decode == CDecode::InBackground) {
        image = cache.FindExact(m_path, m_size, needed);
        if (image.isNull()) cache.Request(m_path, m_size, needed);
    } else {
        image = cache.DecodeNow(m_path, m_size, needed);
    }
    if (image.isNull()) return stretched;
    // The source area in the decoded image, which may be smaller than the file's, and of
    // that the part the shown destination takes.
    const double sx = static_cast<double>(image.width()) / m_size.width();
    const double sy = static_cast<double>(image.height()) / m_size.height();
    const QRectF source(srcLeft * sx, srcTop * sy, srcWidth * sx, srcHeight * sy);
    const double fx = source.width() / dest.width();
    const double fy = source.height() / dest.height();
    // The shown part keeps the destination's direction, so a turned image stays turned.
    const QPointF from(dest.width() >= 0 ? shown.left() : shown.right(), dest.height() >= 0 ? shown.top() : shown.bottom());
    const QSizeF extent(dest.width() >= 0 ? shown.width() : -shown.width(), dest.height() >= 0 ? shown.height() : -shown.height());
    const QRectF shownSource(source.left() + (from.x() - dest.left()) * fx, source.top() + (from.y() - dest.top()) * fy,
                             extent.width() * fx, extent.height() * fy);
    // The whole image pixel for pixel on whole device pixels: the copy covers exactly the
    // destination's pixels.
    const QTransform toDevice = dc.combinedTransform();
    const QPointF corner = toDevice.map(dest.topLeft());
    const auto whole = [](double v) { return v == std::floor(v); };
    stretched.m_hides = !image.hasAlphaChannel() && dc.opacity() == 1.0 &&
                        dc.compositionMode() == QPainter::CompositionMode_SourceOver && ratio == 1.0 &&
                        toDevice.type() <= QTransform::TxTranslate && srcLeft == 0 && srcTop == 0 &&
                        srcWidth == m_size.width() && srcHeight == m_size.height() &&
                        QSizeF(image.size()) == dest.size() && whole(corner.x()) && whole(corner.y());
    stretched.m_image = std::move(image);
    stretched.m_target = QRectF(from, extent);
    stretched.m_source = shownSource;
    return stretched;
}

void CImage::CStretched::Draw(QPainter& dc) const {
    if (!m_image.isNull()) dc.drawImage(m_target, m_image, m_source);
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
