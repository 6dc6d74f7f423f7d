#pragma once
// Conversions between the date forms of the weather data: serial dates (whole days, day 0 =
// 30 December 1899, so 1 January 2000 is 36526), packed yyyyddd / yyddd integers, year-month-day
// triples and consecutive month counters. Gregorian leap rule. Out-of-range input throws
// std::range_error.
#include <cstdint>

namespace weather
{

// Days before month k + 1 (k = 0..13); row 0 common year, row 1 leap year. Months 13 and 14 are
// January and February of the following year.
extern const std::int32_t CumulativeDays[2][14];
// Month lengths; entry 0 is December of the previous year, entry 13 January of the next.
extern const std::uint16_t MonthLengths[2][14];

// True for years divisible by 4 and not by 100, or divisible by 400.
bool isLeapYear(std::uint16_t year);

// Truncating division; throws when quotient or remainder falls outside 0..65535 (a negative
// dividend, a quotient too large, a divisor of 0).
void DivMod(std::int32_t dividend, std::uint16_t divisor, std::uint16_t &quotient,
            std::uint16_t &remainder);

// Day of year of month (1..14) and day; months 13 and 14 run on into the next year.
std::int32_t DayOfYear(std::uint16_t year, std::uint16_t month, std::uint16_t day);
// Day of year as day plus the lengths of the months before month (1..13).
std::int32_t YMDToDayOfYear(std::uint16_t year, std::uint16_t month, std::uint16_t day);

// Splits yyyyddd (or yyddd) into year (or two-digit year) and day of year.
void SplitYRDOY(std::int32_t yrdoy, std::uint16_t &year, std::uint16_t &dayOfYear);
// year * 1000 + day of year.
std::int32_t MakeYYYYDDD(std::uint16_t year, std::uint16_t dayOfYear);
// (year mod 100) * 1000 + day of year.
std::int32_t MakeYRDOY(std::uint16_t year, std::uint16_t dayOfYear);
// Month (1..13) in which the day of year falls; day 0 gives 1, 366 of a common year 13.
std::uint16_t MonthOfDay(std::uint16_t year, std::uint16_t dayOfYear);

// Year and day of year of a serial date.
void DateToYearDay(std::int32_t serial, std::uint16_t &year, std::uint16_t &dayOfYear);
// yyyyddd of a serial date.
std::int32_t DateToYYYYDDD(std::int32_t serial);
// Year, month and day of month of a serial date.
void DecodeSerialDate(std::int32_t serial, std::uint16_t &year, std::uint16_t &month,
                      std::uint16_t &day);
// Serial date of a day of year; days past the year's end run on into the following years.
std::int32_t YearDayToDate(std::uint16_t year, std::uint16_t dayOfYear);
// Serial date of year, month (1..14) and day.
std::int32_t YMDToDate(std::uint16_t year, std::uint16_t month, std::uint16_t day);
// Serial date of a yyyyddd integer. A yyddd value is not widened: 85032 is day 32 of year 85.
std::int32_t YYYYDDDToDate(std::int32_t yyyyddd);

// Consecutive month counter year * 12 + month.
std::int32_t MonthIndex(std::uint16_t year, std::uint16_t month);
// Year, month (1..12) and leap flag (1 or 0) of a month counter.
void DecodeMonthIndex(std::int32_t monthIndex, std::uint16_t &year, std::uint16_t &month,
                      std::uint16_t &leap);

} // namespace weather
