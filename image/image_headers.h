#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "image/image.h"

// The sizes of the image files that one opening of a travel reads: a file is read once,
// however many pictures show it, and every later picture of it gets the same image (the
// decoded pixels are shared by path already). A file changed during the opening is seen
// by the next one. Used on one thread at a time.
class CImageHeaders {
public:
    // Leaves `image` (empty) as CImage::Load would, from the first reading of `path`.
    std::uint32_t Load(const std::string& path, CImage& image);

private:
    std::unordered_map<std::string, std::pair<std::uint32_t, CImage>> m_read;
};
