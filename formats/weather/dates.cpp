/*
 * Converts between serial dates, packed year-day integers, calendar dates and month counters, with
 * year and day of year as the middle form for serial dates. From a serial date, DateToYearDay
 * peels off whole leap cycles and MonthOfDay then looks up the month. The way back flattens month
 * and day with DayOfYear, and YearDayToDate applies one formula. Both directions share the epoch
 * offset and the month table, and nothing is kept between calls.
 */
#include "formats/weather/dates.h"

#include <stdexcept>
#include <string>

namespace weather
{

// Entry k is the sum of MonthLengths entries 1 to k (31 + 28 = 59 at entry 2 of a common year), so
// the two tables must change together.
const std::int32_t CumulativeDays[2][14] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365, 396},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366, 397}};

const std::uint16_t MonthLengths[2][14] = {
    {31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31},
    {31, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31}};

namespace
{

// Days from 1 January of year 1 to 30 December 1899, the serial date 0.
constexpr std::int32_t SerialOffset = 693594;

[[noreturn]] void rangeError(const std::string &what)
{
    throw std::range_error(what);
}

int row(std::uint16_t year)
{
    return isLeapYear(year) ? 1 : 0;
}

} // namespace

bool isLeapYear(std::uint16_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

void DivMod(std::int32_t dividend, std::uint16_t divisor, std::uint16_t &quotient,
            std::uint16_t &remainder)
{
    if (divisor == 0)
        rangeError("Division by zero");
    const std::int32_t q = dividend / divisor;
    const std::int32_t r = dividend % divisor;
    if (q < 0 || q > 65535 || r < 0 || r > 65535)
        rangeError("Range check error: " + std::to_string(dividend) + " divided by " +
                   std::to_string(divisor));
    quotient = static_cast<std::uint16_t>(q);
    remainder = static_cast<std::uint16_t>(r);
}

std::int32_t DayOfYear(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    if (month < 1 || month > 14)
        rangeError("Range check error: month " + std::to_string(month));
    // The day is added unchecked: 31 February of a common year gives 31 + 31 = 62, the same as 3
    // March.
    return CumulativeDays[row(year)][month - 1] + day;
}

std::int32_t YMDToDayOfYear(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    if (month < 1 || month > 13)
        rangeError("Range check error: month " + std::to_string(month));
    std::int32_t result = day;
    for (int m = 1; m < month; ++m)
        result += MonthLengths[row(year)][m];
    return result;
}

void SplitYRDOY(std::int32_t yrdoy, std::uint16_t &year, std::uint16_t &dayOfYear)
{
    DivMod(yrdoy, 1000, year, dayOfYear);
}

std::int32_t MakeYYYYDDD(std::uint16_t year, std::uint16_t dayOfYear)
{
    return std::int32_t{year} * 1000 + dayOfYear;
}

std::int32_t MakeYRDOY(std::uint16_t year, std::uint16_t dayOfYear)
{
    return std::int32_t{year % 100} * 1000 + dayOfYear;
}

std::uint16_t MonthOfDay(std::uint16_t year, std::uint16_t dayOfYear)
{
    const int r = row(year);
    for (std::uint16_t m = 1; m <= 13; ++m) {
        // The first month that ends on or after the day wins: day 60 is past 59 in a common year,
        // so March, but within 60 in a leap year, so February.
        if (CumulativeDays[r][m] >= dayOfYear)
            return m;
    }
    rangeError("Range check error: day of year " + std::to_string(dayOfYear));
}

void DateToYearDay(std::int32_t serial, std::uint16_t &year, std::uint16_t &dayOfYear)
{
    // Days since 1 January of year 1, counted from 0; split into 400-, 100-, 4- and 1-year
    // cycles. The last day of a 400- or 4-year cycle stays in the cycle's last year.
    std::int64_t t = std::int64_t{serial} + (SerialOffset - 1);
    std::int64_t y = 1;
    if (t >= 146097) {
        y += 400 * (t / 146097);
        t %= 146097;
    }
    std::uint16_t c = 0;
    std::uint16_t rest = 0;
    // A serial below -693593, before 1 January of year 1, leaves t negative, and DivMod throws
    // here.
    DivMod(static_cast<std::int32_t>(t), 36524, c, rest);
    std::int32_t days = rest;
    // 31 December 2000 leaves t = 146096, four whole centuries and 0 days, which would land in
    // 2001; it becomes three centuries plus 36524 days. Further down, its 1460 days become three
    // years plus 365 in the same way, giving day 366 of 2000.
    if (c == 4) {
        c = 3;
        days += 36524;
    }
    y += 100 * c;
    DivMod(days, 1461, c, rest);
    y += 4 * c;
    days = rest;
    DivMod(days, 365, c, rest);
    days = rest;
    if (c == 4) {
        c = 3;
        days += 365;
    }
    y += c;
    if (y > 65535)
        rangeError("Range check error: serial date " + std::to_string(serial));
    year = static_cast<std::uint16_t>(y);
    dayOfYear = static_cast<std::uint16_t>(days + 1);
}

std::int32_t DateToYYYYDDD(std::int32_t serial)
{
    std::uint16_t year = 0;
    std::uint16_t day = 0;
    DateToYearDay(serial, year, day);
    return MakeYYYYDDD(year, day);
}

void DecodeSerialDate(std::int32_t serial, std::uint16_t &year, std::uint16_t &month,
                      std::uint16_t &day)
{
    std::uint16_t dayOfYear = 0;
    DateToYearDay(serial, year, dayOfYear);
    month = MonthOfDay(year, dayOfYear);
    day = static_cast<std::uint16_t>(dayOfYear - CumulativeDays[row(year)][month - 1]);
}

std::int32_t YearDayToDate(std::uint16_t year, std::uint16_t dayOfYear)
{
    const std::int32_t p = std::int32_t{year} - 1;
    // The divisions add the leap days of the p years before this one: day 1 of 2000 gives 729635 +
    // 499 - 19 + 4 + 1 - 693594 = 36526.
    return p * 365 + p / 4 - p / 100 + p / 400 + dayOfYear - SerialOffset;
}

std::int32_t YMDToDate(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    const std::int32_t dayOfYear = DayOfYear(year, month, day);
    // The day alone may be 65535, so the sum can pass 16 bits, and the cast below would wrap it to
    // another date.
    if (dayOfYear > 65535)
        rangeError("Range check error: day of year " + std::to_string(dayOfYear));
    return YearDayToDate(year, static_cast<std::uint16_t>(dayOfYear));
}

std::int32_t YYYYDDDToDate(std::int32_t yyyyddd)
{
    std::uint16_t year = 0;
    std::uint16_t day = 0;
    DivMod(yyyyddd, 1000, year, day);
    return YearDayToDate(year, day);
}

std::int32_t MonthIndex(std::uint16_t year, std::uint16_t month)
{
    return std::int32_t{year} * 12 + month;
}

void DecodeMonthIndex(std::int32_t monthIndex, std::uint16_t &year, std::uint16_t &month,
                      std::uint16_t &leap)
{
    if (monthIndex < 1)
        rangeError("Range check error: month counter " + std::to_string(monthIndex));
    std::uint16_t monthLess1 = 0;
    // Taking 1 off first keeps December in its own year: 24048 (December 2003) gives 24047 / 12 =
    // 2003 remainder 11, so month 12.
    DivMod(monthIndex - 1, 12, year, monthLess1);
    month = static_cast<std::uint16_t>(monthLess1 + 1);
    leap = isLeapYear(year) ? 1 : 0;
}

} // namespace weather
