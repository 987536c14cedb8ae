#pragma once

#include <cstdint>
#include <string>

#include <QImage>

class QPainter;

// Holds at most one decoded raster image. Failures are reported as one generic code.
class CImage {
public:
    static constexpr std::uint32_t kFail = 0x80004005u;

    // The most memory a decoded image may take, in megabytes.
    static constexpr int kDecodedLimitMb = 256;

    // 0, or kFail when the file is missing, is not a regular file, cannot be decoded or
    // would decode to more than kDecodedLimitMb. A path without a folder is looked up in
    // the current directory. Called only on an empty instance.
    std::uint32_t Load(const std::string& path);
    void Release();
    bool HasImage() const { return !m_image.isNull(); }
    int GetWidth() const { return m_image.width(); }
    int GetHeight() const { return m_image.height(); }
    // Copies the source area into the destination area, scaled.
    void DrawStretched(QPainter& dc, int destLeft, int destTop, int destWidth, int destHeight, int srcLeft,
                       int srcTop, int srcWidth, int srcHeight) const;

    // The file-open dialog filter of every readable format but emf, wmf and ico:
    // "<description> (<patterns>)|<patterns>|" per format, then one more "|". BMP, JPEG,
    // GIF, TIFF and PNG come first in that order, the others follow as Qt lists them.
    // Returns 0, or a negative code when no image support is available.
    static std::int32_t BuildFilter(std::string& filter);

private:
    QImage m_image;
};
