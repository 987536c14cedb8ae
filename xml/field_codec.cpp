#include "xml/field_codec.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>

#include "xml/short_text.h"

namespace {

bool IsSeparator(char c) { return c == '-' || c == '.' || c == '/' || c == '\\'; }

// Digits with at most one point, the way "%f" writes lengths, read exactly: with at most 15
// digits both the digits as one integer and the power of ten are exact doubles, and their
// quotient is rounded once, as a full conversion rounds. False for any other text.
bool ReadPlainDecimal(std::string_view text, double& value) {
    constexpr std::size_t kExactDigits = 15;
    constexpr std::array<double, kExactDigits + 1> kPowersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                                1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::uint64_t digits = 0;
    std::size_t count = 0, point = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (++count > kExactDigits) return false;
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        } else if (c == '.' && point == std::string_view::npos) {
            point = i;
        } else {
            return false;
        }
    }
    if (count == 0) return false;
    const std::size_t decimals = point == std::string_view::npos ? 0 : text.size() - point - 1;
    value = static_cast<double>(digits) / kPowersOfTen[decimals];
    return true;
}

}  // namespace

std::string FormatInt(std::int32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::int32_t ReadIntLikeAtoi(std::string_view text) {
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

bool IsRealText(std::string_view text) {
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() == sign || text[sign] == '-' || text[sign] == '+') return false;
    double value = 0.0;
    // Mostly "%f" as written: digits with a point, which need no full conversion.
    if (ReadPlainDecimal(text.substr(sign), value)) return true;
    const auto result = std::from_chars(text.data() + sign, text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool IsDateText(std::string_view text) {
    const auto digit = [&text](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    const auto twoDigits = [&text](std::size_t i) { return (text[i] - '0') * 10 + (text[i + 1] - '0'); };
    // Mostly "%.4d-%.2d-%.2d" as written.
    if (text.size() == 10 && text[4] == '-' && text[7] == '-' && digit(0) && digit(1) && digit(2) && digit(3) &&
        digit(5) && digit(6) && digit(8) && digit(9)) {
        const int month = twoDigits(5);
        const int day = twoDigits(8);
        return month >= 1 && month <= 12 && day >= 1 && day <= 31;
    }
    std::int64_t fields[3] = {0, 0, 0};
    std::size_t field = 0, digits = 0;
    for (const char c : text) {
        if (IsSeparator(c)) {
            if (digits == 0 || ++field == 3) return false;
            digits = 0;
        } else if (c >= '0' && c <= '9' && ++digits <= 9) {
            fields[field] = fields[field] * 10 + (c - '0');
        } else {
            return false;
        }
    }
    return field == 2 && digits > 0 && fields[1] >= 1 && fields[1] <= 12 && fields[2] >= 1 && fields[2] <= 31;
}

std::string FormatReal(double value) {
    char buffer[kRealTextRoom];
    return std::string(buffer, FormatRealTo(buffer, value));
}

char* FormatRealTo(char* out, double value) {
    // Below 2^52 the product's rounding error is at most a quarter: when the product is a
    // whole number of millionths, that number is the exact value rounded to six decimals,
    // which is what the full conversion writes. Lengths as typed mostly are.
    constexpr double kExactBelow = 4503599627370496.0;  // 2^52
    const double millionths = value * 1e6;
    if (!(std::abs(millionths) < kExactBelow) || millionths != std::trunc(millionths)) {
        return std::to_chars(out, out + kRealTextRoom, value, std::chars_format::fixed, 6).ptr;
    }
    if (std::signbit(value)) *out++ = '-';  // "-0.000000" too
    const auto whole = static_cast<std::uint64_t>(std::abs(millionths));
    out = std::to_chars(out, out + kRealTextRoom, whole / 1000000).ptr;
    *out++ = '.';
    std::uint64_t fraction = whole % 1000000;
    for (int digit = 5; digit >= 0; --digit, fraction /= 10) out[digit] = static_cast<char>('0' + fraction % 10);
    return out + 6;
}

double ReadReal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) return 0.0;  // "--1" is no number
    double value = 0.0;
    if (ReadPlainDecimal(text.substr(i), value)) return negative ? -value : value;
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

namespace {

// Local-time conversion is slow (mktime and localtime_r take a lock and look the zone up
// again on every call) and a travel file repeats a few dates thousands of times, so each
// thread keeps its recent results. A pure memo: the conversions depend only on their
// argument and the TZ setting, which the C library too tells apart by its text alone, and
// every lookup compares that text first, so a result is the one a conversion would give.
template <typename Key, typename Value>
class CZoneCache {
public:
    const Value* Find(const Key& key) {
        ForgetOnZoneChange();
        const Entry& entry = m_entries[key.Hash() % kSize];
        return entry.used && entry.key == key ? &entry.value : nullptr;
    }
    void Store(const Key& key, const Value& value) { m_entries[key.Hash() % kSize] = {key, value, true}; }

private:
    static constexpr std::size_t kSize = 64;
    struct Entry {
        Key key{};
        Value value{};
        bool used = false;
    };

    void ForgetOnZoneChange() {
        const char* zone = std::getenv("TZ");
        if ((zone != nullptr) == m_zoneSet && (zone == nullptr || m_zone == zone)) return;
        m_zoneSet = zone != nullptr;
        m_zone = m_zoneSet ? zone : "";
        m_entries.fill(Entry{});
        // localtime_r alone may go on with the zone it last read; the new one is read now.
        tzset();
    }

    std::array<Entry, kSize> m_entries{};
    bool m_zoneSet = false;
    std::string m_zone;
};

struct CInstant {
    DateValue seconds = 0;
    std::size_t Hash() const { return static_cast<std::size_t>(seconds / 3600) ^ static_cast<std::size_t>(seconds); }
    bool operator==(const CInstant&) const = default;
};

struct CCalendarDay {
    std::int64_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::size_t Hash() const {
        return static_cast<std::size_t>(year) * 372u + static_cast<std::size_t>(month) * 31u + static_cast<std::size_t>(day);
    }
    bool operator==(const CCalendarDay&) const = default;
};

struct CDateText {
    char text[24] = {};
    std::uint8_t length = 0;
};

std::string FormatDateUncached(DateValue date) {
    std::tm local{};
    const auto seconds = static_cast<std::time_t>(date);
    if (static_cast<DateValue>(seconds) != date || localtime_r(&seconds, &local) == nullptr) {
        return date == 0 ? "1970-01-01" : FormatDateUncached(0);
    }
    char buffer[48];
    const long long year = static_cast<long long>(local.tm_year) + 1900;
    const int length = std::snprintf(buffer, sizeof buffer, "%.4lld-%.2d-%.2d", year, local.tm_mon + 1, local.tm_mday);
    return std::string(buffer, static_cast<std::size_t>(length));
}

// The local calendar year of an instant.
std::int64_t LocalYear(DateValue date) {
    const auto seconds = static_cast<std::time_t>(date);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return 1971;
    return std::int64_t{local.tm_year} + 1900;
}

// Whether the date is the local calendar day of the epoch, the day the empty date is
// written as.
bool IsEpochDay(std::int32_t year, std::int32_t month, std::int32_t day) {
    const std::time_t epoch = 0;
    std::tm local{};
    if (localtime_r(&epoch, &local) == nullptr) return year == 1970 && month == 1 && day == 1;
    return year == local.tm_year + 1900 && month == local.tm_mon + 1 && day == local.tm_mday;
}

// Local midnight of a day whose month is 0..11; mktime carries the day. 0 when the
// calendar cannot express it.
DateValue LocalMidnight(const CCalendarDay& day) {
    const std::int64_t tmYear = day.year - 1900;
    if (tmYear > std::numeric_limits<int>::max()) return 0;
    std::tm local{};
    local.tm_year = static_cast<int>(tmYear);
    local.tm_mon = day.month;
    local.tm_mday = day.day;
    local.tm_isdst = -1;
    const std::time_t result = std::mktime(&local);
    // Local midnight is never one second before the epoch, so -1 can only mean overflow.
    if (result == static_cast<std::time_t>(-1)) return 0;
    return static_cast<DateValue>(result);
}

}  // namespace

std::string FormatDate(DateValue date) {
    thread_local CZoneCache<CInstant, CDateText> cache;
    if (const CDateText* cached = cache.Find({date})) return std::string(cached->text, cached->length);
    std::string text = FormatDateUncached(date);
    if (text.size() < sizeof(CDateText::text)) {
        CDateText entry;
        text.copy(entry.text, text.size());
        entry.length = static_cast<std::uint8_t>(text.size());
        cache.Store({date}, entry);
    }
    return text;
}

DateValue ParseDate(std::string_view text) {
    // The fields are the runs between the first three separators; the rest is ignored.
    std::string_view fields[3];
    int separators = 0;
    std::size_t fieldBegin = 0;
    for (std::size_t i = 0; i < text.size() && separators < 3; ++i) {
        if (!IsSeparator(text[i])) continue;
        fields[separators++] = text.substr(fieldBegin, i - fieldBegin);
        fieldBegin = i + 1;
    }
    if (separators < 2) return 0;
    if (separators == 2) fields[2] = text.substr(fieldBegin);
    std::int32_t year = ReadInt(fields[0]);
    const std::int32_t month = ReadInt(fields[1]);
    const std::int32_t day = ReadInt(fields[2]);
    // The empty date is written as the epoch's local date, and reads back as empty.
    if (year <= 1970 && IsEpochDay(year, month, day)) return 0;
    if (year < 1971) year = 1971;

    // Carry the month into the year here, where it cannot overflow.
    const std::int64_t months = std::int64_t{year} * 12 + (std::int64_t{month} - 1);
    std::int64_t fullYear = months / 12;
    std::int64_t monthIndex = months % 12;
    if (monthIndex < 0) {
        monthIndex += 12;
        --fullYear;
    }
    CCalendarDay key{std::max<std::int64_t>(fullYear, 1971), static_cast<std::int32_t>(monthIndex), day};
    thread_local CZoneCache<CCalendarDay, DateValue> cache;
    if (const DateValue* cached = cache.Find(key)) return *cached;
    DateValue result = LocalMidnight(key);
    // A month or day that carries the date back before 1971 is raised as a written year
    // below 1971 is, so that the date reads back as itself once it is written.
    if (const std::int64_t carried = LocalYear(result); result != 0 && carried < 1971) {
        CCalendarDay raised = key;
        raised.year += 1971 - carried;
        result = LocalMidnight(raised);
    }
    cache.Store(key, result);
    return result;
}

DateValue CDateMemo::Parse(std::string_view text) {
    if (text.empty() || text.size() > Entry{}.text.size()) return ParseDate(text);
    for (const Entry& entry : m_entries) {
        if (entry.size == text.size() && SameShortText(entry.text.data(), text.data(), text.size())) return entry.value;
    }
    Entry& entry = m_entries[m_next];
    m_next = (m_next + 1) % m_entries.size();
    text.copy(entry.text.data(), text.size());
    entry.size = text.size();
    entry.value = ParseDate(text);
    return entry.value;
}
