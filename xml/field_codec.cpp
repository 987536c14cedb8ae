#include "xml/field_codec.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>

namespace {

bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsSeparator(char c) { return c == '-' || c == '.' || c == '/' || c == '\\'; }

}  // namespace

std::string FormatInt(std::int32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::int32_t ReadInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > limit) magnitude = limit;
    }
    if (negative) return static_cast<std::int32_t>(-magnitude);
    return static_cast<std::int32_t>(magnitude >= limit ? limit - 1 : magnitude);
}

std::string FormatReal(double value) {
    char buffer[400];  // the largest double in fixed notation needs 309 digits plus decimals
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

double ReadReal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) return 0.0;  // "--1" is no number
    double value = 0.0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (result.ec == std::errc::invalid_argument) return 0.0;
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on overflow; atof gives infinity, or zero below the range.
        const std::string_view number(text.data() + i, static_cast<std::size_t>(result.ptr - (text.data() + i)));
        const auto exponent = number.find_first_of("eE");
        const bool tiny = exponent != std::string_view::npos && exponent + 1 < number.size() && number[exponent + 1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}

std::string FormatDate(DateValue date) {
    std::tm local{};
    const auto seconds = static_cast<std::time_t>(date);
    if (static_cast<DateValue>(seconds) != date || localtime_r(&seconds, &local) == nullptr) {
        return FormatDate(0);
    }
    char buffer[48];
    const long long year = static_cast<long long>(local.tm_year) + 1900;
    const int length = std::snprintf(buffer, sizeof buffer, "%.4lld-%.2d-%.2d", year, local.tm_mon + 1, local.tm_mday);
    return std::string(buffer, static_cast<std::size_t>(length));
}

DateValue ParseDate(std::string_view text) {
    std::string accumulator;
    int separators = 0;
    std::int32_t year = 0;
    std::int32_t month = 0;
    for (char c : text) {
        if (IsSeparator(c)) {
            if (separators == 2) break;
            (separators == 0 ? year : month) = ReadInt(accumulator);
            accumulator.clear();
            ++separators;
        } else {
            accumulator.push_back(c);
        }
    }
    if (separators < 2) return 0;
    const std::int32_t day = ReadInt(accumulator);
    if (year < 1971) year = 1971;

    // Carry the month into the year here, where it cannot overflow; mktime carries the day.
    const std::int64_t months = std::int64_t{year} * 12 + (std::int64_t{month} - 1);
    std::int64_t fullYear = months / 12;
    std::int64_t monthIndex = months % 12;
    if (monthIndex < 0) {
        monthIndex += 12;
        --fullYear;
    }
    const std::int64_t tmYear = fullYear - 1900;
    if (tmYear > std::numeric_limits<int>::max()) return 0;

    std::tm local{};
    local.tm_year = static_cast<int>(tmYear);
    local.tm_mon = static_cast<int>(monthIndex);
    local.tm_mday = day;
    local.tm_isdst = -1;
    const std::time_t result = std::mktime(&local);
    // Local midnight is never one second before the epoch, so -1 can only mean overflow.
    if (result == static_cast<std::time_t>(-1)) return 0;
    return static_cast<DateValue>(result);
}
