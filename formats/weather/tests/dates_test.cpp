/*
 * Checks the date routines against values worked out by hand and then against each other. Fixed
 * cases pin the serial numbers, packed year-day numbers and month indexes, while the loops over
 * long ranges show that each conversion undoes its partner. The last tests mark the edges, where a
 * result no longer fits 16 bits or a month or day is out of range and std::range_error is
 * expected. Several routines accept days or months past the end of a year, so those limits are
 * tested separately from the calendar's own.
 */
#include "formats/weather/dates.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

using namespace weather;

namespace
{

// Returns ints so that results compare directly with std::make_tuple of plain literals; the
// routine itself writes to 16-bit references.
std::tuple<int, int> yearDay(std::int32_t serial)
{
    std::uint16_t y = 0, d = 0;
    DateToYearDay(serial, y, d);
    return {y, d};
}

std::tuple<int, int, int> ymd(std::int32_t serial)
{
    std::uint16_t y = 0, m = 0, d = 0;
    DecodeSerialDate(serial, y, m, d);
    return {y, m, d};
}

} // namespace

// Serial dates counted by hand from day 0 = 30 December 1899: 1 January 1900 is 2; 1900 is a
// common year (no 29 February), so 1 March 1900 is 2 + 31 + 28 = 61; 1 January 2000 is 36526
// (100 years of 365 days plus 24 leap days, plus 2); 29 February 2000 is 36526 + 31 + 28.
TEST(SerialDates, MatchHandCountedDays)
{
    // For 1 February 1985, go back 15 years from 36526: 15 * 365 days and 3 leap days give 31048
    // for 1 January, and 31 more give 31079. The first day of year 1 is the lowest serial
    // accepted, as the last test shows.
    struct Case {
        int year, month, day;
        std::int32_t serial;
    } cases[] = {
        {1899, 12, 30, 0},   {1899, 12, 31, 1},    {1900, 1, 1, 2},         {1900, 3, 1, 61},
        {2000, 1, 1, 36526}, {2000, 2, 29, 36585}, {2000, 12, 31, 36891},   {2001, 1, 1, 36892},
        {1985, 2, 1, 31079}, {1, 1, 1, -693593},   {9999, 12, 31, 2958465},
    };
    for (const auto &c : cases) {
        const auto y = static_cast<std::uint16_t>(c.year);
        const auto m = static_cast<std::uint16_t>(c.month);
        const auto d = static_cast<std::uint16_t>(c.day);
        EXPECT_EQ(YMDToDate(y, m, d), c.serial) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(ymd(c.serial), std::make_tuple(c.year, c.month, c.day)) << c.serial;
        // The third route to the same serial, by way of the day of the year, ties DayOfYear() to
        // both conversions above.
        EXPECT_EQ(YearDayToDate(y, static_cast<std::uint16_t>(DayOfYear(y, m, d))), c.serial);
    }
    EXPECT_EQ(yearDay(36526), std::make_tuple(2000, 1));
    EXPECT_EQ(yearDay(36891), std::make_tuple(2000, 366));
    EXPECT_EQ(yearDay(36892), std::make_tuple(2001, 1));
    // 30 December is the last day but one of a common year, hence 364.
    EXPECT_EQ(yearDay(0), std::make_tuple(1899, 364));
}

TEST(SerialDates, DaysPastTheYearRunIntoTheNextOnes)
{
    // 1999 has 365 days, so its day 366 is 1 January 2000. Months 13 and 14 likewise stand for
    // January and February of the next year.
    EXPECT_EQ(YearDayToDate(1999, 366), 36526);
    EXPECT_EQ(YMDToDate(2000, 13, 1), YMDToDate(2001, 1, 1));
    EXPECT_EQ(YMDToDate(2000, 14, 1), 36923); // 1 February 2001
    EXPECT_EQ(YMDToDate(1999, 14, 1), YMDToDate(2000, 2, 1));
}

// Every day from 1890 to 2110 converts to year-day and year-month-day and back, and consecutive
// serials give consecutive days: catches any cycle boundary (100, 400 years) handled wrongly.
TEST(SerialDates, EveryDayRoundTrips)
{
    const std::int32_t first = YMDToDate(1890, 1, 1);
    const std::int32_t last = YMDToDate(2110, 12, 31);
    // The day before the range, so that the first pass meets the new-year half of the check; 1889
    // was a common year.
    std::uint16_t prevYear = 1889, prevDay = 365;
    for (std::int32_t s = first; s <= last; ++s) {
        std::uint16_t y = 0, d = 0;
        DateToYearDay(s, y, d);
        // This lets the year change after any day, so the year's length is left to the round trips
        // below.
        const bool nextDay = (y == prevYear && d == prevDay + 1) || (y == prevYear + 1 && d == 1);
        // ASSERT rather than EXPECT stops at the first bad day; the loop covers more than 80,000.
        ASSERT_TRUE(nextDay) << s;
        ASSERT_EQ(YearDayToDate(y, d), s);
        ASSERT_EQ(YYYYDDDToDate(DateToYYYYDDD(s)), s);
        std::uint16_t yy = 0, m = 0, dm = 0;
        DecodeSerialDate(s, yy, m, dm);
        // The month is tested first because it indexes MonthLengths, whose columns count from 1; a
        // wrong month must not reach the lookup.
        ASSERT_TRUE(m >= 1 && m <= 12 && dm >= 1 && dm <= MonthLengths[isLeapYear(yy)][m]) << s;
        ASSERT_EQ(YMDToDate(yy, m, dm), s);
        prevYear = y;
        prevDay = d;
    }
}

TEST(DayOfYear, UsesTheGregorianLeapRule)
{
    EXPECT_EQ(DayOfYear(1900, 3, 1), 60); // 1900 is common
    EXPECT_EQ(DayOfYear(2000, 3, 1), 61); // 2000 is leap
    EXPECT_EQ(DayOfYear(2004, 3, 1), 61);
    EXPECT_EQ(DayOfYear(1999, 14, 1), 397); // February of the next year: 365 + 31 + 1
    // The two functions must agree up to month 13. They part at 14, which DayOfYear() accepts and
    // YMDToDayOfYear() refuses.
    for (std::uint16_t year : {1999, 2000}) {
        for (std::uint16_t month = 1; month <= 13; ++month)
            EXPECT_EQ(YMDToDayOfYear(year, month, 5), DayOfYear(year, month, 5)) << month;
    }
    EXPECT_EQ(YMDToDayOfYear(1999, 13, 1), 366);
}

TEST(PackedDates, SplitAndJoin)
{
    std::uint16_t y = 0, d = 0;
    SplitYRDOY(3045, y, d);
    EXPECT_EQ(std::make_tuple(y, d), std::make_tuple(3, 45));
    SplitYRDOY(2000061, y, d);
    EXPECT_EQ(std::make_tuple(y, d), std::make_tuple(2000, 61));
    // 2003 packs as 3, so the century is lost in this form, whereas MakeYYYYDDD() keeps the whole
    // year.
    EXPECT_EQ(MakeYRDOY(2003, 45), 3045);
    EXPECT_EQ(MakeYYYYDDD(1985, 32), 1985032);
    EXPECT_EQ(YYYYDDDToDate(1985032), 31079);
    EXPECT_EQ(DateToYYYYDDD(YYYYDDDToDate(1985032)), 1985032);
    // A two-digit year is not widened: it stays year 85.
    EXPECT_EQ(DateToYYYYDDD(YYYYDDDToDate(85032)), 85032);
    EXPECT_EQ(DateToYYYYDDD(YYYYDDDToDate(2000061)), 2000061);
}

TEST(MonthOfDay, FindsTheMonthOfADayOfYear)
{
    // Day 60 is 29 February in 2000 but 1 March in 1999. Day 0 counts as month 1, and month 13
    // covers the 31 days after the year's end: up to 396 in a common year and 397 in a leap year.
    struct Case {
        int year, day, month;
    } cases[] = {
        {1999, 59, 2},   {2000, 60, 2},   {1999, 60, 3},   {1999, 0, 1},
        {1999, 1, 1},    {1999, 31, 1},   {1999, 32, 2},   {1999, 365, 12},
        {2000, 366, 12}, {1999, 366, 13}, {1999, 396, 13}, {2000, 397, 13},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MonthOfDay(static_cast<std::uint16_t>(c.year), static_cast<std::uint16_t>(c.day)),
                  c.month)
            << c.year << " day " << c.day;
}

TEST(MonthIndex, CountsMonthsConsecutively)
{
    // The index is year * 12 + month. December is the case to watch when decoding: 24012 / 12 is
    // 2001 with no remainder, yet the year is 2000.
    EXPECT_EQ(MonthIndex(2000, 12), 24012);
    // leap starts at 9, neither of the expected results, so a flag left unwritten would show.
    std::uint16_t y = 0, m = 0, leap = 9;
    DecodeMonthIndex(24012, y, m, leap);
    EXPECT_EQ(std::make_tuple(y, m, leap), std::make_tuple(2000, 12, 1));
    DecodeMonthIndex(24013, y, m, leap);
    EXPECT_EQ(std::make_tuple(y, m, leap), std::make_tuple(2001, 1, 0));
    for (std::uint16_t year = 1899; year <= 2101; ++year) {
        for (std::uint16_t month = 1; month <= 12; ++month) {
            DecodeMonthIndex(MonthIndex(year, month), y, m, leap);
            ASSERT_EQ(std::make_tuple(y, m), std::make_tuple(year, month));
            ASSERT_EQ(MonthIndex(year, month) + 1,
                      month == 12 ? MonthIndex(year + 1, 1) : MonthIndex(year, month + 1));
        }
    }
}

TEST(DivMod, TruncatesAndRefusesResultsOutsideSixteenBits)
{
    std::uint16_t q = 0, r = 0;
    DivMod(2000061, 1000, q, r);
    EXPECT_EQ(std::make_tuple(q, r), std::make_tuple(2000, 61));
    // The largest dividend accepted for a divisor of 1000: one more makes the quotient 65536,
    // which does not fit 16 bits.
    DivMod(65535999, 1000, q, r);
    EXPECT_EQ(std::make_tuple(q, r), std::make_tuple(65535, 999));
    EXPECT_THROW(DivMod(65536000, 1000, q, r), std::range_error);
    EXPECT_THROW(DivMod(-1, 1000, q, r), std::range_error);
    EXPECT_THROW(DivMod(5, 0, q, r), std::range_error);
}

TEST(DateRoutines, OutOfRangeInputThrows)
{
    std::uint16_t a = 0, b = 0, c = 0;
    EXPECT_THROW(DayOfYear(2000, 0, 1), std::range_error);
    EXPECT_THROW(DayOfYear(2000, 15, 1), std::range_error);
    EXPECT_THROW(YMDToDayOfYear(2000, 14, 1), std::range_error);
    EXPECT_THROW(YMDToDate(2000, 15, 1), std::range_error);
    // 335 days precede December in 2000, so the day of the year would be 65870.
    EXPECT_THROW(YMDToDate(2000, 12, 65535), std::range_error); // day of year above 65535
    // One day past the 31 days of month 13, in a common and then in a leap year.
    EXPECT_THROW(MonthOfDay(1999, 397), std::range_error);
    EXPECT_THROW(MonthOfDay(2000, 398), std::range_error);
    EXPECT_THROW(SplitYRDOY(-5, a, b), std::range_error);
    EXPECT_THROW(YYYYDDDToDate(65536000), std::range_error);
    EXPECT_THROW(DecodeMonthIndex(0, a, b, c), std::range_error);
    EXPECT_THROW(DateToYearDay(-693594, a, b), std::range_error); // before 1 January of year 1
    EXPECT_THROW(DecodeSerialDate(-700000, a, b, c), std::range_error);
    EXPECT_THROW(DateToYearDay(2147483647, a, b), std::range_error); // year beyond 65535
}
