#pragma once

#include <cstddef>
#include <string_view>

// The first occurrence of `tag` in `text` at or after `from`, or npos: what
// text.find(tag, from) gives, found faster. Every search of the reader for a start tag,
// an end tag or a description marker is this one.
std::size_t FindTag(std::string_view text, std::string_view tag, std::size_t from);
