#pragma once
// Daily weather for the stand-in: read from the station's daily weather file where it has the
// day, otherwise from a fixed climate.
#include "platform/status.h"

#include <QDate>
#include <QString>
#include <map>
#include <string>
#include <vector>

namespace standin
{

struct WeatherDay {
    double srad = 20; // MJ m-2 d-1
    double tmax = 28; // C
    double tmin = 16; // C
    double rain = 0;  // mm
    bool measured = false;
};

// The fixed climate used for days the weather file lacks: 20 MJ m-2, 28 C / 16 C every day, and
// 4 mm of rain on each day of the year divisible by 5.
WeatherDay fixedClimate(const QDate &date);

class Weather
{
public:
    // Adds the days of one daily weather file (header "@DATE", dates yyddd or yyyyddd).
    platform::Status readFile(const QString &path);
    // The same on the lines of a file already read; path names it.
    platform::Status readLines(const QString &path, const std::vector<std::string> &lines);
    // The day from the files read, or the fixed climate; counts the days that had to be filled.
    WeatherDay day(const QDate &date);
    int filledDays() const { return m_filled; }
    // What the fixed climate stood in for in the files read, one note per file and variable
    // with the file, the first line and the days: "DEMO2601.WTH, line 12: TMAX is missing
    // (blank or -99) on 3 days from this line on; the fixed climate's 28 C stands in."
    const std::vector<std::string> &fillNotes() const { return m_fillNotes; }
    bool empty() const { return m_days.empty(); }

private:
    std::map<qint64, WeatherDay> m_days; // by Julian day
    int m_filled = 0;
    std::vector<std::string> m_fillNotes;
};

} // namespace standin
