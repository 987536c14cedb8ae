#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <latch>
#include <limits>
#include <optional>
#include <thread>
#include <tuple>
#include <utility>

#include "tests/support/zone_guard.h"
#include "xml/field_codec.h"

namespace {

using namespace std::chrono;

using test_support::ZoneGuard;
constexpr const char* kEast = test_support::kEastZone;
constexpr const char* kWest = test_support::kWestZone;

// Local midnight of a civil date, computed without the C library's zone code.
DateValue LocalMidnight(sys_days day, int hoursEastOfUtc) {
    return duration_cast<seconds>(day.time_since_epoch()).count() - hoursEastOfUtc * 3600;
}

struct ParseCase {
    const char* text;
    sys_days day;         // unused when empty
    bool empty;
    int eastOffset;       // hours east of UTC at that local midnight in kEast
    int westOffset;       // ... in kWest
};

const sys_days k2003_04_06 = 2003y / 4 / 6;

const ParseCase kParseCases[] = {
    {"2003-04-06", k2003_04_06, false, 3, -4},
    {"2003.4.6", k2003_04_06, false, 3, -4},
    {"2003/04/06", k2003_04_06, false, 3, -4},
    {"2003\\04\\06", k2003_04_06, false, 3, -4},
    {"2003-04-06-extra", k2003_04_06, false, 3, -4},
    {"", {}, true, 0, 0},
    {"2003-04", {}, true, 0, 0},
    {"20030406", {}, true, 0, 0},
    {"1970-01-02", 1971y / 1 / 2, false, 3, -5},
    {"1969-12-30", 1971y / 12 / 30, false, 3, -5},
    {"2003-13-01", 2004y / 1 / 1, false, 3, -5},
    {"2003-02-30", 2003y / 3 / 2, false, 3, -5},
    {"x-y-z", 1971y / 11 / 30, false, 3, -5},
    {"06-04-2003", sys_days(1971y / 4 / 1) + days(2002), false, 3, -4},
    {" 2003 - 4 - 6 ", k2003_04_06, false, 3, -4},
};

class ParseDateTable : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseDateTable, GivesLocalMidnightInBothZones) {
    const ParseCase& c = GetParam();
    for (const auto& [zone, offset] : {std::pair{kEast, c.eastOffset}, std::pair{kWest, c.westOffset}}) {
        ZoneGuard guard(zone);
        const DateValue expected = c.empty ? 0 : LocalMidnight(c.day, offset);
        EXPECT_EQ(ParseDate(c.text), expected) << c.text << " in " << zone;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseDateTable, testing::ValuesIn(kParseCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Texts of one length that differ, more texts than the memo keeps, and each seen again
// after others pushed it out: every reading gives what ParseDate gives.
TEST(DateMemo, GivesParseDateOfEveryTextWhateverCameBefore) {
    ZoneGuard guard(kEast);
    CDateMemo memo;
    for (int round = 0; round < 3; ++round) {
        for (const ParseCase& c : kParseCases) EXPECT_EQ(memo.Parse(c.text), ParseDate(c.text)) << c.text;
        for (const char* text : {"2003-04-06", "2003-04-07", "2003-04-06", "2004-04-06"}) {
            EXPECT_EQ(memo.Parse(text), ParseDate(text)) << text;
        }
    }
}

TEST(FormatDate, WritesTheLocalCalendarDay) {
    for (const auto& [zone, offset] : {std::pair{kEast, 3}, std::pair{kWest, -4}}) {
        ZoneGuard guard(zone);
        const DateValue midnight = LocalMidnight(k2003_04_06, offset);
        EXPECT_EQ(FormatDate(midnight), "2003-04-06") << zone;
        EXPECT_EQ(FormatDate(midnight + 24 * 3600 - 1), "2003-04-06") << zone;
        EXPECT_EQ(FormatDate(midnight - 1), "2003-04-05") << zone;
    }
}

// The same dates converted again after the zone changed, on this thread and on another
// that converted them before the change: no result of the old zone comes back.
TEST(DateCodecs, ResultsConvertedBeforeAZoneChangeDoNotOutliveIt) {
    const DateValue eastMidnight = LocalMidnight(k2003_04_06, 3);
    const auto convert = [eastMidnight] { return std::pair{ParseDate("2003-04-06"), FormatDate(eastMidnight)}; };
    const std::pair<DateValue, std::string> east{LocalMidnight(k2003_04_06, 3), "2003-04-06"};
    const std::pair<DateValue, std::string> west{LocalMidnight(k2003_04_06, -4), "2003-04-05"};
    std::optional<ZoneGuard> zone(std::in_place, kEast);
    std::pair<DateValue, std::string> helperBefore, helperAfter;
    std::latch converted(1), changed(1);
    std::thread helper([&] {
        helperBefore = convert();
        converted.count_down();
        changed.wait();
        helperAfter = convert();
    });
    converted.wait();
    EXPECT_EQ(convert(), east);
    zone.emplace(kWest);
    changed.count_down();
    helper.join();
    EXPECT_EQ(convert(), west);
    EXPECT_EQ(helperBefore, east);
    EXPECT_EQ(helperAfter, west);
}

TEST(FormatDate, EmptyDateIsTheEpochsLocalDay) {
    {
        ZoneGuard guard(kEast);
        EXPECT_EQ(FormatDate(0), "1970-01-01");
    }
    ZoneGuard guard(kWest);
    EXPECT_EQ(FormatDate(0), "1969-12-31");
}

// What the empty date is written as reads back as the empty date, so that saving and
// opening again changes nothing; the epoch's day of the other zone is still a day of 1971.
TEST(FormatDate, EmptyDateWrittenAndReadBackStaysEmpty) {
    for (const auto& [zone, otherZonesEpochDay] : {std::pair{kEast, "1969-12-31"}, std::pair{kWest, "1970-01-01"}}) {
        ZoneGuard guard(zone);
        EXPECT_EQ(ParseDate(FormatDate(0)), 0) << zone;
        EXPECT_EQ(FormatDate(ParseDate(otherZonesEpochDay)).substr(0, 4), "1971") << zone;
    }
}

// Months and days that carry a date back before 1971 are raised as years are, so that
// every date read reads back as itself once written.
TEST(ParseDate, EveryDateReadReadsBackAsItselfOnceWritten) {
    for (const char* zone : {kEast, kWest}) {
        ZoneGuard guard(zone);
        for (const char* text : {"1971-0-7", "1971-01-00", "1971-1--40", "1970-0-0", "x-y-z", "1971-01-01", "2003-13-01"}) {
            const DateValue date = ParseDate(text);
            EXPECT_EQ(ParseDate(FormatDate(date)), date) << zone << " " << text;
            EXPECT_GE(FormatDate(date).substr(0, 4), "1971") << zone << " " << text;
        }
    }
}

TEST(FormatDate, NegativeAndExtremeValuesGiveText) {
    ZoneGuard guard(kEast);
    EXPECT_EQ(FormatDate(-365LL * 24 * 3600), "1969-01-01");
    EXPECT_EQ(FormatDate(-62135596800LL - 86400), "0000-12-31");  // the day before 0001-01-01 UTC, 03:00 local
    EXPECT_EQ(FormatDate(LLONG_MIN), FormatDate(0));
    EXPECT_EQ(FormatDate(LLONG_MAX), FormatDate(0));
}

TEST(ParseDate, HugeFieldsDoNotOverflow) {
    ZoneGuard guard(kWest);
    for (const char* text : {"99999999999-1-1", "2000-99999999999-1", "2000-1-99999999999", "2000--99999999999-1",
                             "2000-1--99999999999", "-99999999999--99999999999--99999999999"}) {
        const DateValue date = ParseDate(text);
        EXPECT_FALSE(FormatDate(date).empty()) << text;
    }
    // 2^31-1 months after 2000 is still a calendar day.
    EXPECT_NE(ParseDate("2000-2147483647-1"), 0);
}

TEST(ParseDate, RoundTripsEveryDayOfTwoYears) {
    for (const char* zone : {kEast, kWest}) {
        ZoneGuard guard(zone);
        for (sys_days day = 2003y / 1 / 1; day < sys_days(2005y / 1 / 1); day += days(1)) {
            const year_month_day ymd(day);
            char text[16];
            std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()),
                          unsigned(ymd.day()));
            EXPECT_EQ(FormatDate(ParseDate(text)), text) << zone;
        }
    }
}

struct IntCase {
    const char* text;
    std::int32_t value;
};

const IntCase kIntCases[] = {
    {"42", 42}, {"  -7x", -7}, {"+3", 3}, {"abc", 0}, {"", 0}, {"\t\n\v\f\r 12", 12}, {"- 5", 0},
    {"--5", 0}, {"0012", 12}, {"2147483647", INT_MAX}, {"99999999999", INT_MAX}, {"-2147483648", INT_MIN},
    {"-99999999999", INT_MIN}, {"12.9", 12}, {"-42", -42}, {"-12abc", -12}, {"000000000042", 42},
};

TEST(ReadInt, ReadsLikeAtoi) {
    for (const IntCase& c : kIntCases) EXPECT_EQ(ReadInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(FormatInt, WritesPlainDecimal) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-5), "-5");
    EXPECT_EQ(FormatInt(INT_MIN), "-2147483648");
    EXPECT_EQ(FormatInt(INT_MAX), "2147483647");
}

TEST(Reals, WriteSixDecimalsAndReadLeniently) {
    EXPECT_EQ(FormatReal(12.5), "12.500000");
    EXPECT_EQ(FormatReal(-0.25), "-0.250000");
    EXPECT_EQ(FormatReal(0.0), "0.000000");
    EXPECT_EQ(FormatReal(1.0 / 3.0), "0.333333");
    EXPECT_DOUBLE_EQ(ReadReal("12.500000"), 12.5);
    EXPECT_DOUBLE_EQ(ReadReal("  -3.5km"), -3.5);
    EXPECT_DOUBLE_EQ(ReadReal("+2"), 2.0);
    EXPECT_DOUBLE_EQ(ReadReal("abc"), 0.0);
    EXPECT_DOUBLE_EQ(ReadReal(""), 0.0);
    EXPECT_DOUBLE_EQ(ReadReal("--1"), 0.0);
    EXPECT_TRUE(std::isinf(ReadReal("1e999")));
    EXPECT_DOUBLE_EQ(ReadReal("1e-999"), 0.0);
    EXPECT_DOUBLE_EQ(ReadReal(FormatReal(1234.125)), 1234.125);
}

std::string PrintfReal(double value) {
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, "%f", value);
    return std::string(buffer, static_cast<std::size_t>(length));
}

// Whole millionths below 2^52 take a short way; what comes out is "%f" all the same,
// also at the edges of that way, for values just off a millionth and for random doubles.
TEST(Reals, WriteWhatPrintfWrites) {
    const double edges[] = {
        0.0, -0.0, 12.5, 12.3, 0.1, -0.1, 1e-6, 5e-7, 1.5e-6, 2.5e-6, -4e-7, 1e-7, 0.0000004999999,
        4503599627.370495, 4503599627.370496, 4503599627.370497, -4503599627.370496, 9007199254.740993,
        123456789.123456, 999999.9999995, 1e15, 1e300, -1e300, std::numeric_limits<double>::max(),
        std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(), HUGE_VAL, -HUGE_VAL,
    };
    for (const double value : edges) EXPECT_EQ(FormatReal(value), PrintfReal(value)) << PrintfReal(value);
    std::uint64_t state = 2024;
    for (int i = 0; i < 50000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        // Decimals as typed, from none to nine of them, and doubles of any bit pattern.
        const double typed = static_cast<double>(state >> 24) / std::pow(10.0, static_cast<double>(state % 10));
        double any = 0;
        std::memcpy(&any, &state, sizeof any);
        for (const double value : {typed, -typed, any}) {
            if (std::isnan(value)) continue;
            ASSERT_EQ(FormatReal(value), PrintfReal(value)) << PrintfReal(value);
        }
    }
}

// Every plain decimal reads to the very double a full conversion gives, also those whose
// nearest double is hard to hit and those with more digits than fit exactly.
TEST(Reals, PlainDecimalsReadToTheNearestDouble) {
    const char* const texts[] = {
        "0.1", "0.300000", "2.675000", "0.000001", "5.", ".5", "007.250000", "123456789.012345",
        "999999999999999", "9007199254740993", "1234567890123456.7", "0.1234567890123456789",
        "4503599627370497.5", "1.", "0", "-0.000000", "1.2.3", "1e5", "12,5",
    };
    for (const char* text : texts) {
        EXPECT_EQ(ReadReal(text), std::strtod(text, nullptr)) << text;
    }
    // Lengths as they are written, over many magnitudes.
    std::uint64_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const double value = static_cast<double>(state >> 11) / std::pow(10.0, static_cast<double>(state % 17));
        const std::string text = FormatReal(value);
        ASSERT_EQ(ReadReal(text), std::strtod(text.c_str(), nullptr)) << text;
    }
}

}  // namespace

// The forms the writer gives numbers and dates, which read back unchanged; anything else
// a reader would coerce into some value without a word.
TEST(ValueForms, TellTheWritersFormsFromWhatAReaderWouldCoerce) {
    struct Form {
        const char* text;
        bool isInt, isReal, isDate;
    };
    const Form forms[] = {
        {"0", true, true, false},
        {"-2147483648", true, true, false},
        {"2147483647", true, true, false},
        {"2147483648", false, true, false},
        {"99999999999", false, true, false},
        {"-2147483649", false, true, false},
        {"000000000042", true, true, false},
        {"12abc", false, false, false},
        {"", false, false, false},
        {"-", false, false, false},
        {" 5", false, false, false},
        {"+5", false, false, false},
        {"--1", false, false, false},
        {"12.500000", false, true, false},
        {"-0.250000", false, true, false},
        {"1e5", false, true, false},
        {"inf", false, true, false},
        {"12.5km", false, false, false},
        {"2003-07-05", false, false, true},
        {"1970-01-01", false, false, true},
        {"2003.7.5", false, false, true},
        {"2003/07/05", false, false, true},
        {"2003\\07\\05", false, false, true},
        {"-5000-01-01", false, false, false},
        {"2003-13-01", false, false, false},
        {"2003-00-10", false, false, false},
        {"2003-02-32", false, false, false},
        {"2003-07", false, false, false},
        {"2003-07-05-extra", false, false, false},
        {"2003-07-05 ", false, false, false},
        {"x-y-z", false, false, false},
        {"20030705", true, true, false},
    };
    for (const Form& form : forms) {
        EXPECT_EQ(IsIntText(form.text), form.isInt) << form.text;
        EXPECT_EQ(IsRealText(form.text), form.isReal) << form.text;
        EXPECT_EQ(IsDateText(form.text), form.isDate) << form.text;
    }
    // What the writer writes is always in its form.
    for (const std::int32_t value : {0, -1, 42, INT32_MIN, INT32_MAX}) EXPECT_TRUE(IsIntText(FormatInt(value)));
    for (const double value : {0.0, -0.25, 12.5, 1e300}) EXPECT_TRUE(IsRealText(FormatReal(value)));
    EXPECT_TRUE(IsDateText(FormatDate(0)));
    EXPECT_TRUE(IsDateText(FormatDate(1057363200)));
}
