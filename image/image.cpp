#include "image/image.h"

#include <QImageReader>
#include <QPainter>
#include <QRect>
#include <QString>

#include "image/file_lookup.h"

std::uint32_t CImage::Load(const std::string& path) {
    // QImage resolves a relative path against the current directory, and is left null
    // when loading fails. Given a name that is not there, it would try it again with every
    // format's suffix appended: one look tells a missing file instead, and no other file
    // than the one named is ever loaded.
    if (!ImageFileExists(path)) return kFail;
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
