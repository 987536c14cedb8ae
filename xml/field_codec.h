#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Text forms of the numbers stored in travel files. None of them depends on the
// process locale, so a Russian desktop still writes "12.500000".

// The blanks of isspace in the "C" locale, whatever the process locale is.
inline bool IsCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// "%d".
std::string FormatInt(std::int32_t value);
// Reads like atoi: leading white space, one optional sign, digits up to the first other
// character; no digits give 0. Values beyond the 32-bit range saturate.
std::int32_t ReadInt(std::string_view text);

// Whether a value is a number, real number or date in a form these codecs read without
// changing it: an optional minus and digits within the 32-bit range; a whole real number
// ("12.500000", "-3", "1e5", "inf"); a year, a month of 1 to 12 and a day of 1 to 31 in digits,
// separated as ParseDate separates them. "12abc", "99999999999" and "-5000-01-01" are none.
bool IsIntText(std::string_view text);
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
