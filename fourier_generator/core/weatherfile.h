#pragma once
// The daily weather file as the estimator reads it: the station's latitude, longitude and
// elevation from its "@ INSI" block, and one record per data line below the "@DATE" header,
// each variable taken from the columns its header names.
#include <QString>

#include <string>
#include <vector>

namespace wxgen::weatherfile
{

inline constexpr double Missing = -99;

struct Record {
    int year = 0; // as written, two or four digits
    int day = 0;  // day of year 1 .. 366
    double srad = Missing, tmax = Missing, tmin = Missing, rain = Missing;
    int month = 0;      // 1 .. 12; December runs to day 366
    int dayOfMonth = 0; // 29 February of a leap year is March's day 1, 31 December day 32
    int line = 0;       // 1-based line of the file
};

struct DailyFile {
    double lat = 0, lon = 0, elev = 0; // zero without an "@ INSI" block
    std::vector<Record> records;
};

// First day of year of each month in a 365-day year, and its length (December to day 366).
int firstDay(int month);
int daysInMonth(int month);
int monthOfDay(int day);

// Reads the file. "!" and blank lines are skipped; a blank value field is missing. On a fault
// returns false with a message naming the file, the line and the column.
bool read(const QString &path, DailyFile &out, std::string &error);

} // namespace wxgen::weatherfile
