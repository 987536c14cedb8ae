#pragma once

#include <cstddef>
#include <string_view>

// The first position at or after `from` where `tag` begins in `text`, or, when `other` is
// not empty, where `tag` or `other` begins, whichever comes first; npos when neither does.
// What text.find gives, found faster, and with two tags in one pass over the text. Every
// search of the reader for a start tag, an end tag or a description marker is this one.
std::size_t FindTag(std::string_view text, std::string_view tag, std::size_t from, std::string_view other = {});
