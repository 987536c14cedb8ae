#include "image/image.h"

#include <QImageReader>
#include <QPainter>
#include <QRect>
#include <QString>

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
    filter.clear();
    for (const QByteArray& format : formats) {
        if (format == "emf" || format == "wmf" || format == "ico") continue;
        const std::string pattern = "*." + format.toStdString();
        filter += format.toUpper().toStdString() + " (" + pattern + ")|" + pattern + "|";
    }
    filter += filter.empty() ? "||" : "|";
    return 0;
}
