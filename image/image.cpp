#include "image/image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QRect>
#include <QString>

#include <vector>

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
    // a file's header claims is checked before anything is decoded.
    QImageReader::setAllocationLimit(kDecodedLimitMb);
    QImageReader reader(&file, QFileInfo(QString::fromStdString(path)).suffix().toLatin1());
    const QSize size = reader.size();
    if (size.isValid() && std::int64_t{size.width()} * size.height() * 4 > std::int64_t{kDecodedLimitMb} << 20) {
        return kFail;
    }
    return reader.read(&m_image) ? 0 : kFail;
}

void CImage::Release() {
    m_image = QImage();
}

void CImage::DrawStretched(QPainter& dc, int destLeft, int destTop, int destWidth, int destHeight, int srcLeft,
                           int srcTop, int srcWidth, int srcHeight) const {
    dc.drawImage(QRect(destLeft, destTop, destWidth, destHeight), m_image,
                 QRect(srcLeft, srcTop, srcWidth, srcHeight));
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
