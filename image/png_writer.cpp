#include "image/png_writer.h"

#include <zlib.h>

#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/parallel_tasks.h"

namespace {

// Rows are deflated in bands of about this many filtered bytes, each band on its own with
// an empty history, the bands side by side on as many threads as the process may use. A band
// of this size loses little to its fresh start, and the bands of a sheet keep every core busy;
// the file does not depend on the number of threads.
constexpr std::size_t kBandBytes = std::size_t{256} << 10;
// Levels 1 to 3 match greedily and leave drawings half as large again as the default
// level; from 4 on deflate looks one match ahead, and 5 costs no more than 4.
constexpr int kLevel = 5;
constexpr unsigned char kFilterUp = 2;
// Well below the 2^31 - 1 bytes a chunk may hold.
constexpr std::size_t kChunkBytes = std::size_t{1} << 30;

struct CBand {
    int firstRow = 0;
    int endRow = 0;
    bool last = false;
    std::vector<unsigned char> deflated;
    uLong adler = 1;
    std::size_t filteredBytes = 0;
};

// The rows as PNG keeps them, R G B (A) bytes, each less the byte above it: a drawing's
// long runs repeat from row to row, and one fixed filter spares trying all five on every
// row, which takes as long as the deflate. The row above the first is zeros.
void FilterRows(const QImage& image, int firstRow, int endRow, bool alpha, std::vector<unsigned char>& out) {
    const int width = image.width();
    const std::vector<QRgb> zeros(firstRow == 0 ? static_cast<std::size_t>(width) : 0);
    for (int row = firstRow; row < endRow; ++row) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(row));
        const auto* above = row == 0 ? zeros.data() : reinterpret_cast<const QRgb*>(image.constScanLine(row - 1));
        out.push_back(kFilterUp);
        for (int x = 0; x < width; ++x) {
            const QRgb p = pixels[x], q = above[x];
            out.push_back(static_cast<unsigned char>(qRed(p) - qRed(q)));
            out.push_back(static_cast<unsigned char>(qGreen(p) - qGreen(q)));
            out.push_back(static_cast<unsigned char>(qBlue(p) - qBlue(q)));
            if (alpha) out.push_back(static_cast<unsigned char>(qAlpha(p) - qAlpha(q)));
        }
    }
}

// A raw deflate of the band that ends on a byte boundary, so that the bands one after
// the other make one stream; the last one ends the stream.
bool Deflate(const QImage& image, bool alpha, CBand& band) {
    std::vector<unsigned char> filtered;
    FilterRows(image, band.firstRow, band.endRow, alpha, filtered);
    band.filteredBytes = filtered.size();
    band.adler = adler32(1, filtered.data(), static_cast<uInt>(filtered.size()));
    z_stream stream{};
    if (deflateInit2(&stream, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    band.deflated.resize(deflateBound(&stream, filtered.size()) + 16);
    stream.next_in = filtered.data();
    stream.avail_in = static_cast<uInt>(filtered.size());
    stream.next_out = band.deflated.data();
    stream.avail_out = static_cast<uInt>(band.deflated.size());
    const int result = deflate(&stream, band.last ? Z_FINISH : Z_SYNC_FLUSH);
    band.deflated.resize(band.deflated.size() - stream.avail_out);
    band.deflated.shrink_to_fit();  // the bands wait for each other: hold only what they made
    deflateEnd(&stream);
    return result == (band.last ? Z_STREAM_END : Z_OK) && stream.avail_in == 0;
}

// Bands of whole rows, about kBandBytes each, deflated on several threads.
bool DeflateBands(const QImage& image, bool alpha, std::vector<CBand>& bands) {
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(image.width()) * (alpha ? 4 : 3);
    const int rowsPerBand = static_cast<int>(std::max<std::size_t>(1, kBandBytes / rowBytes));
    for (int row = 0; row < image.height(); row += rowsPerBand) {
        CBand& band = bands.emplace_back();
        band.firstRow = row;
        band.endRow = std::min(image.height(), row + rowsPerBand);
    }
    bands.back().last = true;
    std::atomic<bool> failed = false;
    RunTasks(bands.size(), std::min(bands.size() - 1, AvailableHelpers()), [&](std::size_t i) {
        if (!Deflate(image, alpha, bands[i])) failed = true;
    });
    return !failed;
}

// The file's chunks, each its length, type, data and checksum, in the order given; the
// first short write fails the file and the rest is not tried.
class CChunkWriter {
public:
    explicit CChunkWriter(QIODevice& out) : m_out(out) {}

    void Bytes(const void* data, std::size_t size) {
        m_ok = m_ok && m_out.write(static_cast<const char*>(data), static_cast<qint64>(size)) == static_cast<qint64>(size);
    }
    void Chunk(std::string_view type, const unsigned char* data, std::size_t size) {
        Number(static_cast<std::uint32_t>(size));
        Bytes(type.data(), 4);
        Bytes(data, size);
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
        if (size > 0) crc = crc32_z(crc, data, size);  // a null buffer would restart the sum
        Number(static_cast<std::uint32_t>(crc));
    }
    // Large data in chunks of the type, each within the size a chunk may have.
    void Chunks(std::string_view type, const std::vector<unsigned char>& data) {
        for (std::size_t at = 0; at < data.size(); at += kChunkBytes) {
            Chunk(type, data.data() + at, std::min(kChunkBytes, data.size() - at));
        }
    }
    bool Ok() const { return m_ok; }

    static void Append(std::vector<unsigned char>& to, std::uint32_t number) {
        for (int shift = 24; shift >= 0; shift -= 8) to.push_back(static_cast<unsigned char>(number >> shift));
    }

private:
    void Number(std::uint32_t number) {
        const std::uint32_t big = qToBigEndian(number);
        Bytes(&big, 4);
    }

    QIODevice& m_out;
    bool m_ok = true;
};

}  // namespace

bool WritePng(const QImage& image, QIODevice& out) {
    if (image.isNull()) return false;
    const bool alpha = image.hasAlphaChannel();
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    std::vector<CBand> bands;
    if (!DeflateBands(pixels, alpha, bands)) return false;

    CChunkWriter writer(out);
    writer.Bytes("\x89PNG\r\n\x1a\n", 8);
    std::vector<unsigned char> header;
    CChunkWriter::Append(header, static_cast<std::uint32_t>(pixels.width()));
    CChunkWriter::Append(header, static_cast<std::uint32_t>(pixels.height()));
    // 8 bits a channel, RGB or RGBA, deflate, adaptive filters, no interlace.
    header.insert(header.end(), {8, static_cast<unsigned char>(alpha ? 6 : 2), 0, 0, 0});
    writer.Chunk("IHDR", header.data(), header.size());
    if (pixels.dotsPerMeterX() > 0 && pixels.dotsPerMeterY() > 0) {
        std::vector<unsigned char> resolution;
        CChunkWriter::Append(resolution, static_cast<std::uint32_t>(pixels.dotsPerMeterX()));
        CChunkWriter::Append(resolution, static_cast<std::uint32_t>(pixels.dotsPerMeterY()));
        resolution.push_back(1);  // per metre
        writer.Chunk("pHYs", resolution.data(), resolution.size());
    }
    // One zlib stream: its header, the bands' deflates, the checksum of all they hold.
    uLong adler = 1;
    bands.front().deflated.insert(bands.front().deflated.begin(), {0x78, 0x9c});
    for (CBand& band : bands) {
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.filteredBytes));
        if (band.last) CChunkWriter::Append(band.deflated, static_cast<std::uint32_t>(adler));
        writer.Chunks("IDAT", band.deflated);
        band.deflated = {};
    }
    writer.Chunk("IEND", nullptr, 0);
    return writer.Ok();
}
