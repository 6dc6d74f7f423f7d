#pragma once
// Dates of the model are integers year * 1000 + day of year with complete years inside
// (2026150); files hold YYDDD and are completed when read and cut to YYDDD when written.
#include <string>
#include <vector>

namespace kelmar::dates
{

void SplitYearDay(int date, int &year, int &day);
int JoinYearDay(int year, int day);
bool isLeapYear(int year);
int DaysInYear(int year);
// Calendar arithmetic, any number of days.
int AddDays(int date, int n);
int DaysBetween(int a, int b);
int MonthEndDay(int year, int month);
int MonthMidDay(int year, int month);
void ShiftMonth(int &year, int &month, int delta);
// Three-letter month name and day of month; a day past the year's end leaves both unchanged.
void DayToMonthDay(int day, int year, std::string &month, int &dayOfMonth);
const char *monthName(int month);
// Piecewise linear through the n points, outer segments extended.
double InterpolateTable(const double *y, const double *x, double value, int n);

// A date read from a file (YYDDD, or already YYYYDDD) with its year completed: 00150 is day 150
// of 2000. 0 ("none") and negatives (missing values) pass unchanged.
int completeDate(int raw);
// A field that holds either a day of year (below 1000) or a YYDDD date.
int completeDayOrDate(int raw);
// A YYDDD date of a record that belongs near `reference` (a complete date): the century that
// puts it within 50 years of it. Weather records of a run decades after the two-digit rule's
// pivot keep their order this way.
int completeNear(int raw, int reference);
// The YYDDD form written to files: year mod 100; values that are not dates pass unchanged.
int toYYDDD(int date);

} // namespace kelmar::dates
