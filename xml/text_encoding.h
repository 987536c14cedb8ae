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

// Bytes meant as UTF-8 that are not, turned into UTF-8 text.
struct CRepairedText {
    std::string text;
    bool windows1251 = false;  // read as Windows-1251
    std::size_t replaced = 0;  // ill-formed sequences replaced by U+FFFD
};

// Read as Windows-1251 when they look like it (more ill-formed sequences than well-formed
// multi-byte ones, and no 0x98, the byte Windows-1251 lacks): a hand-edited or foreign
// file. Otherwise they are UTF-8 with a few damaged bytes, and SanitizeUtf8 mends them.
CRepairedText RepairUtf8(std::string_view bytes);
