#pragma once

#include <QIODevice>
#include <QImage>

// Writes `image` to `out` as a PNG file, several times faster than QImage::save at its
// default level and a few per cent larger on drawings: every row takes the "up" filter (a
// row less the one above), and bands of rows are deflated at level 5 on several threads
// into one stream. The bytes do not depend on the number of threads. An image with an
// alpha channel is written as RGBA, any other as RGB; the file keeps the image's
// resolution. False when `image` is null or `out` takes the bytes short.
bool WritePng(const QImage& image, QIODevice& out);
