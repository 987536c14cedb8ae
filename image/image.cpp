#include "image/image.h"

#include <QImageReader>
#include <QPainter>
#include <QRect>
#include <QString>

#include <vector>

std::uint32_t CImage::Load(const std::string& path) {
    // QImage resolves a relative path against the current directory, and is left null
    // when loading fails.
    return m_image.load(QString::fromStdString(path)) ? 0 : kFail;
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
