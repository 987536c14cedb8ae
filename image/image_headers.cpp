/*
 * Answers repeated loads of a path from a map, where a failed load keeps its code too.
 */
#include "image/image_headers.h"

std::uint32_t CImageHeaders::Load(const std::string& path, CImage& image) {
    auto found = m_read.find(path);
    if (found == m_read.end()) {
        CImage first;
        const std::uint32_t code = first.Load(path);
        found = m_read.emplace(path, std::pair(code, std::move(first))).first;
    }
    image = found->second.second;
    return found->second.first;
}
