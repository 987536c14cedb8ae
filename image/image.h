#pragma once

#include <cstdint>
#include <string>

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

// One image file: its size, read from the file's header when it is loaded, and its pixels,
// decoded only when it is drawn, at the size it is drawn at, and shared through the image
// cache with every other image of the same file. Failures are reported as one generic code.
class CImage {
public:
    static constexpr std::uint32_t kFail = 0x80004005u;

    // The most memory a decoded image may take, in megabytes.
    static constexpr int kDecodedLimitMb = 256;

    // 0, or kFail when the file is missing, is not a regular file, is no image or would
    // decode to more than kDecodedLimitMb. Only the header is read where it tells the size.
    // A path without a folder is looked up in the current directory. Called only on an
    // empty instance.
    std::uint32_t Load(const std::string& path);
    void Release();
    bool HasImage() const { return m_size.isValid(); }
    int GetWidth() const { return HasImage() ? m_size.width() : 0; }
    int GetHeight() const { return HasImage() ? m_size.height() : 0; }
    // The same file at the same size.
    bool operator==(const CImage&) const = default;
    // How the screen gets an image not yet decoded at the size it is drawn at.
    enum class CDecode { InBackground, AtOnce };
    // The source area made ready to be copied into the destination area, scaled. On the
    // screen an image not yet decoded at that size is decoded in the background and nothing
    // is drawn meanwhile, unless `decode` asks for it at once; on any other device it is
    // decoded at once.
    class CStretched {
    public:
        // Whether the copy hides every pixel of the destination: opaque, unscaled and on
        // whole device pixels, so that whatever was drawn there before cannot show.
        bool HidesDestination() const { return m_hides; }
        void Draw(QPainter& dc) const;

    private:
        friend class CImage;
        QImage m_image;  // null when nothing is drawn
        QRectF m_target;
        QRectF m_source;
        bool m_hides = false;
    };
    CStretched Stretch(QPainter& dc, int destLeft, int destTop, int destWidth, int destHeight, int srcLeft, int srcTop,
                       int srcWidth, int srcHeight, CDecode decode = CDecode::InBackground) const;
    void DrawStretched(QPainter& dc, int destLeft, int destTop, int destWidth, int destHeight, int srcLeft,
                       int srcTop, int srcWidth, int srcHeight, CDecode decode = CDecode::InBackground) const {
        Stretch(dc, destLeft, destTop, destWidth, destHeight, srcLeft, srcTop, srcWidth, srcHeight, decode).Draw(dc);
    }

    // The file-open dialog filter of every readable format but emf, wmf and ico:
    // "<description> (<patterns>)|<patterns>|" per format, then one more "|". BMP, JPEG,
    // GIF, TIFF and PNG come first in that order, the others follow as Qt lists them.
    // Returns 0, or a negative code when no image support is available.
    static std::int32_t BuildFilter(std::string& filter);

private:
    QString m_path;  // absolute
    QSize m_size;
};
