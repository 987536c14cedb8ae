#include "image/png_writer.h"

#include <png.h>

#include <csetjmp>

namespace {

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (out->write(reinterpret_cast<const char*>(data), static_cast<qint64>(length)) != static_cast<qint64>(length)) {
        png_error(png, "short write");
    }
}

void FlushNothing(png_structp) {}

// The caller says what failed; libpng's own words would only go to the error stream.
[[noreturn]] void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

// libpng reports its errors by a long jump back here: this frame holds nothing that needs
// a destructor. `image` is Format_RGB32 or Format_ARGB32.
bool Encode(png_structp png, png_infop info, const QImage& image) {
    if (setjmp(png_jmpbuf(png))) return false;
    // Up to the largest size the format holds: libpng refuses more than a million columns
    // by default.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    const bool alpha = image.format() == QImage::Format_ARGB32;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        png_set_pHYs(png, info, static_cast<png_uint_32>(image.dotsPerMeterX()),
                     static_cast<png_uint_32>(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
    }
    // Levels 1 to 3 match greedily and leave drawings half as large again as the default
    // level; from 4 on deflate looks one match ahead, and 5 costs no more than 4. One fixed
    // filter spares trying all five on every row, which takes as long as the deflate.
    png_set_compression_level(png, 5);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    // Qt keeps a pixel as one 32-bit word 0xAARRGGBB, whose bytes run backwards on a
    // little-endian machine.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
    if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
    if (alpha) png_set_swap_alpha(png);
    else png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
    for (int row = 0; row < image.height(); ++row) png_write_row(png, image.constScanLine(row));
    png_write_end(png, info);
    return true;
}

}  // namespace

bool WritePng(const QImage& image, QIODevice& out) {
    if (image.isNull()) return false;
    const QImage pixels = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, WriteBytes, FlushNothing);
    const bool written = info && Encode(png, info, pixels);
    png_destroy_write_struct(&png, &info);
    return written;
}
