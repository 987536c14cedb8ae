#pragma once

#include <QIODevice>
#include <QImage>

// Writes `image` to `out` as a PNG file, several times faster than QImage::save at its
// default level and a few per cent larger on drawings: deflate at level 5 over rows that
// all take the "up" filter (a row less the one above), which suits the long runs of a
// drawing. An image with an alpha channel is written as RGBA, any other as RGB; the file
// keeps the image's resolution. False when `image` is null or `out` takes the bytes short.
bool WritePng(const QImage& image, QIODevice& out);
