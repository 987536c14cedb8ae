#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

// Text forms of the numbers stored in travel files. None of them depends on the
// process locale, so a Russian desktop still writes "12.500000".

// The blanks of isspace in the "C" locale, whatever the process locale is.
inline bool IsCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// "%d".
std::string FormatInt(std::int32_t value);

// Whether the text is an optional minus and digits within the 32-bit range, and if so its
// value: what IsIntText asks and ReadInt gives for such a text, in one pass.
inline bool ReadIntText(std::string_view text, std::int32_t& value) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    p += negative ? 1 : 0;
    if (p == end) return false;
    // Nine digits are always within the range.
    if (end - p <= 9) {
        std::int32_t magnitude = 0;
        for (; p != end; ++p) {
            const auto digit = static_cast<unsigned char>(*p - '0');
            if (digit > 9) return false;
            magnitude = magnitude * 10 + digit;
        }
        value = negative ? -magnitude : magnitude;
        return true;
    }
    const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    for (; p != end; ++p) {
        const auto digit = static_cast<unsigned char>(*p - '0');
        if (digit > 9) return false;
        magnitude = magnitude * 10 + digit;
        if (magnitude > limit) return false;
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

// Reads like atoi: leading white space, one optional sign, digits up to the first other
// character; no digits give 0. Values beyond the 32-bit range saturate.
std::int32_t ReadIntLikeAtoi(std::string_view text);
// The same, with the numbers of a travel file as they are written, nearly all of them,
// read on the short path.
inline std::int32_t ReadInt(std::string_view text) {
    std::int32_t value = 0;
    return ReadIntText(text, value) ? value : ReadIntLikeAtoi(text);
}

// Whether a value is a number, real number or date in a form these codecs read without
// changing it: an optional minus and digits within the 32-bit range; a whole real number
// ("12.500000", "-3", "1e5", "inf"); a year, a month of 1 to 12 and a day of 1 to 31 in digits,
// separated as ParseDate separates them. "12abc", "99999999999" and "-5000-01-01" are none.
inline bool IsIntText(std::string_view text) {
    std::int32_t value = 0;
    return ReadIntText(text, value);
}
bool IsRealText(std::string_view text);
bool IsDateText(std::string_view text);

// "%f": integer part, a point and six decimals.
std::string FormatReal(double value);
// The same written at `out`, which has kRealTextRoom bytes of room; returns the end.
inline constexpr std::size_t kRealTextRoom = 320;  // the largest double takes 317
char* FormatRealTo(char* out, double value);
// Reads like atof; text that is not a number gives 0.
double ReadReal(std::string_view text);

// A date is a count of seconds since 1970-01-01 00:00 UTC; 0 is the empty date.
using DateValue = std::int64_t;

// Local calendar date "%.4d-%.2d-%.2d". An instant the calendar cannot express gives
// the text of the empty date.
std::string FormatDate(DateValue date);
// Year, month and day separated by "-", ".", "/" or "\"; local midnight of that day, with
// months and days out of range carried as mktime carries them and years below 1971
// raised to 1971. Fewer than two separators, a day the calendar cannot express, or the
// local day of the epoch (as FormatDate writes the empty date) give 0.
DateValue ParseDate(std::string_view text);

// ParseDate for the many dates of one reading: a travel file repeats a few date texts
// thousands of times, and every conversion asks the C library for the zone again. Keeps
// the last texts read with their values, so it is for one reading at one moment: a zone
// set while it lives is not seen.
class CDateMemo {
public:
    DateValue Parse(std::string_view text);

private:
    struct Entry {
        std::array<char, 16> text{};
        std::size_t size = 0;  // 0: unused (an empty text is not kept)
        DateValue value = 0;
    };
    std::array<Entry, 4> m_entries{};
    std::size_t m_next = 0;  // the entry to replace
};
