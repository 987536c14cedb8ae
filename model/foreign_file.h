#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/doc_message.h"

// Files that are no travel, told apart before anything is read from them, so that opening
// refuses them with the reason instead of showing an empty travel that a save would write
// over them.

// Why the bytes are not text in UTF-8 or Windows-1251, or none: a byte-order mark of
// another encoding (UTF-16, UTF-32 ...), or a NUL byte at `firstNul` (npos for none), which
// no text file holds (binary files and UTF-16 without a mark do).
std::optional<CDocMessage> WhyNotText(std::string_view bytes, std::size_t firstNul);

// Why the text is not a travel, or none: a travel's first element is ROOT, with a TRAVEL
// start tag after it, or (a travel written by hand) TRAVEL itself. Declarations, comments
// and other text before the first element are passed over.
std::optional<CDocMessage> WhyNotATravel(std::string_view text);
