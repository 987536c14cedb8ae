#pragma once

#include <string>
#include <string_view>

// Byte-level conversions for text that comes from outside: travel files (UTF-8) and
// "data.ini" (UTF-8, or Windows-1251 from older machines). Text in memory is UTF-8.

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or code
// points beyond U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The bytes with every ill-formed sequence replaced by U+FFFD, one per maximal subpart
// (the Unicode recommendation, as browsers and Qt do it). Well-formed input is returned
// unchanged.
std::string SanitizeUtf8(std::string_view bytes);

// Windows-1251 (Cyrillic) bytes as UTF-8. The one unassigned byte, 0x98, becomes U+0098.
std::string Windows1251ToUtf8(std::string_view bytes);
