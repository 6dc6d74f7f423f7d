/*
 * Does the calendar arithmetic on year * 1000 + day integers and converts them from and to the
 * two-digit-year form of files. Stepping and differences need complete years, because leap years
 * are judged from the year part, so raw values should pass through one of the completing functions
 * first. Months are numbered from 1, and a linear table lookup sits alongside.
 */
#include "sunflower_model/core/dates.h"

#include "platform/years.h"

#include <cstdlib>

namespace kelmar::dates
{

namespace
{
// Cumulative days of a common year; the lookups add the leap day from February on.
const int monthEnd[12] = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
const int monthMid[12] = {16, 46, 75, 106, 136, 167, 197, 228, 259, 289, 320, 350};
const int monthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const char *const names[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Days since an epoch, Gregorian calendar.
long serial(int year, int day)
{
    // Only finished years contribute leap days here, since the current year's own is already
    // inside its day number.
    const long y = year - 1;
    return 365L * y + y / 4 - y / 100 + y / 400 + day;
}
} // namespace

void SplitYearDay(int date, int &year, int &day)
{
    year = date / 1000;
    day = date % 1000;
}

int JoinYearDay(int year, int day)
{
    return year * 1000 + day;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInYear(int year)
{
    return isLeapYear(year) ? 366 : 365;
}

int AddDays(int date, int n)
{
    int year = date / 1000;
    long day = date % 1000 + static_cast<long>(n);
    // Each pass removes one year by its own length: 2024366 plus 1 reaches day 367, which becomes
    // 2025001.
    while (day > DaysInYear(year)) {
        day -= DaysInYear(year);
        ++year;
    }
    while (day <= 0) {
        // The year steps back first because the length needed is that of the earlier year: 2025001
        // minus 1 gives 2024366.
        --year;
        day += DaysInYear(year);
    }
    return year * 1000 + static_cast<int>(day);
}

int DaysBetween(int a, int b)
{
    // Positive when b is later; 2024366 to 2025001 is 1.
    return static_cast<int>(serial(b / 1000, b % 1000) - serial(a / 1000, a % 1000));
}

int MonthEndDay(int year, int month)
{
    return monthEnd[month - 1] + ((isLeapYear(year) && month >= 2) ? 1 : 0);
}

int MonthMidDay(int year, int month)
{
    return monthMid[month - 1] + ((isLeapYear(year) && month >= 2) ? 1 : 0);
}

void ShiftMonth(int &year, int &month, int delta)
{
    month += delta;
    // Wraps once only, so delta must stay within 12 months either way.
    if (month > 12) {
        month -= 12;
        ++year;
    } else if (month <= 0) {
        month += 12;
        --year;
    }
}

void DayToMonthDay(int day, int year, std::string &month, int &dayOfMonth)
{
    int remaining = day;
    for (int m = 0; m < 12; ++m) {
        // Day 60 leaves 29 after January: 29 February in a leap year, otherwise 1 March.
        const int length = (m == 1 && isLeapYear(year)) ? 29 : monthLength[m];
        if (length >= remaining) {
            month = names[m];
            dayOfMonth = remaining;
            return;
        }
        remaining -= length;
    }
}

const char *monthName(int month)
{
    // Wraps neighbours of the year's ends: 0 gives DEC and 13 gives JAN.
    return names[(month - 1 + 12) % 12];
}

double InterpolateTable(const double *y, const double *x, double value, int n)
{
    int i = 1; // segment (i - 1, i), 0-based
    if (value > x[1]) {
        // Starts from the last segment, so values beyond the table extend it. Needs ascending x
        // and at least two points.
        i = n - 1;
        for (int k = 2; k < n; ++k)
            if (value <= x[k]) {
                i = k;
                break;
            }
    }
    const double dx = x[i] - x[i - 1];
    // Two points at the same x would divide by zero; the later one's y is returned.
    if (dx == 0)
        return y[i];
    return y[i - 1] + (value - x[i - 1]) * (y[i] - y[i - 1]) / dx;
}

int completeDate(int raw)
{
    if (raw <= 0)
        return raw;
    return platform::completeYearDay(raw);
}

int completeDayOrDate(int raw)
{
    return raw < 1000 ? raw : completeDate(raw);
}

int completeNear(int raw, int reference)
{
    if (raw < 0 || raw >= 100000 || reference < 100000)
        return completeDate(raw);
    const int referenceYear = reference / 1000;
    // Tries the reference's century first, then shifts once. For 98150 near 2026100, 2098 is more
    // than 50 years ahead, so the result is 1998150.
    int year = referenceYear - referenceYear % 100 + raw / 1000;
    if (year > referenceYear + 50)
        year -= 100;
    else if (year < referenceYear - 50)
        year += 100;
    return year * 1000 + raw % 1000;
}

int toYYDDD(int date)
{
    if (date < 1000 || date == 999999)
        return date;
    if (date < 100000)
        return date;
    // Leading zeros vanish in the integer: 2005010 becomes 5010.
    return (date / 1000 % 100) * 1000 + date % 1000;
}

} // namespace kelmar::dates
