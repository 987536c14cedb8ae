// The exports' PNG writer: its files decode, with Qt's own reader, to the pixels written.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>

#include "image/png_writer.h"

namespace {

// Pixels of every value in every channel, the alpha too where the format has one, so that
// a channel swapped, a byte shifted or a row filtered against the wrong one shows.
QImage Noise(QSize size, QImage::Format format) {
    QImage image(size, QImage::Format_ARGB32);
    QRandomGenerator random(size.width() * 7919 + size.height());
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) row[x] = random.generate();
    }
    // A flat band as a drawing has, in which each row repeats the one above.
    for (int y = size.height() / 2; y < size.height(); ++y) {
        for (int x = 0; x < size.width() / 2; ++x) image.setPixel(x, y, qRgba(250, 120, 3, 200));
    }
    return image.convertToFormat(format);
}

QByteArray Written(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WritePng(image, buffer));
    return bytes;
}

struct CCase {
    QSize size;
    QImage::Format format;
    bool alpha;  // whether the file keeps an alpha channel
};

TEST(PngWriter, DecodesToThePixelsWritten) {
    const CCase cases[] = {
        {{1, 1}, QImage::Format_RGB32, false},
        {{1, 1}, QImage::Format_ARGB32, true},
        {{1, 9}, QImage::Format_RGB32, false},
        {{9, 1}, QImage::Format_RGB32, false},
        {{333, 77}, QImage::Format_RGB32, false},  // what an export draws on
        {{333, 77}, QImage::Format_ARGB32, true},
        // Rows deflated apart and joined into one stream, the last band shorter.
        {{701, 411}, QImage::Format_RGB32, false},
        {{515, 333}, QImage::Format_ARGB32, true},
        {{64, 31}, QImage::Format_ARGB32_Premultiplied, true},
        {{17, 5}, QImage::Format_RGB888, false},
        {{17, 5}, QImage::Format_Grayscale8, false},
    };
    for (const CCase& c : cases) {
        const QImage image = Noise(c.size, c.format);
        const QByteArray bytes = Written(image);
        QBuffer buffer(const_cast<QByteArray*>(&bytes));
        QImageReader reader(&buffer, "png");
        const QImage decoded = reader.read();
        const std::string name = std::to_string(c.size.width()) + "x" + std::to_string(c.size.height()) + " format " +
                                 std::to_string(c.format);
        ASSERT_FALSE(decoded.isNull()) << name << ": " << reader.errorString().toStdString();
        EXPECT_EQ(decoded.hasAlphaChannel(), c.alpha) << name;
        // What QImage::save would have kept: the pixels without premultiplied alpha.
        EXPECT_EQ(decoded.convertToFormat(QImage::Format_ARGB32), image.convertToFormat(QImage::Format_ARGB32)) << name;
    }
}

TEST(PngWriter, KeepsTheResolution) {
    QImage image = Noise({20, 10}, QImage::Format_RGB32);
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(5906);
    const QImage decoded = QImage::fromData(Written(image), "png");
    EXPECT_EQ(decoded.dotsPerMeterX(), 11811);
    EXPECT_EQ(decoded.dotsPerMeterY(), 5906);
}

// A disk that fills up after `room` bytes.
class CFullAfter : public QBuffer {
public:
    explicit CFullAfter(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 writeData(const char* data, qint64 length) override {
        if (size() + length > m_room) return -1;
        return QBuffer::writeData(data, length);
    }

private:
    qint64 m_room;
};

TEST(PngWriter, SaysWhenTheDeviceTakesTooLittle) {
    const QImage image = Noise({200, 200}, QImage::Format_RGB32);
    for (const qint64 room : {0, 40, 5000}) {
        CFullAfter device(room);
        EXPECT_FALSE(WritePng(image, device)) << room;
    }
    CFullAfter roomy(1 << 20);
    EXPECT_TRUE(WritePng(image, roomy));

    CFullAfter any(1 << 20);
    EXPECT_FALSE(WritePng(QImage(), any));
    EXPECT_EQ(any.size(), 0);
}

}  // namespace
