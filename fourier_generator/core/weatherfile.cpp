/*
 * Turns a daily weather file into station coordinates and dated records, leaving the parsing to
 * the shared weather readers. The steps run in file order: the text lines, the station block, the
 * date heading, then the data below it. The first failure stops the read with a message for the
 * user, and a reader's fault code is translated into a file, line and column. Months come from a
 * fixed 365-day table, whatever the year.
 */
#include "fourier_generator/core/weatherfile.h"

#include "formats/weather/daily_weather_file.h"
#include "formats/weather/weather_folder.h"
#include "platform/text_io.h"

#include <QFileInfo>

namespace wxgen::weatherfile
{

namespace
{
// Entry 0 is a filler so that months index from 1.
constexpr int First[13] = {0, 1, 32, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
constexpr int Length[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

std::string place(const QString &path, int line, int column)
{
    std::string s = QFileInfo(path).fileName().toStdString() + ", line " + std::to_string(line);
    if (column > 0)
        s += ", column " + std::to_string(column);
    return s + ": ";
}
} // namespace

int firstDay(int month)
{
    return First[month];
}
int daysInMonth(int month)
{
    return Length[month];
}
// Searching back from December finds the last month that has started: day 60 gives 3, and day 366
// still gives 12. A day below 1 gives 0.
int monthOfDay(int day)
{
    for (int m = 12; m >= 1; --m)
        if (day >= First[m])
            return m;
    return 0;
}

bool read(const QString &path, DailyFile &out, std::string &error)
{
    out = DailyFile{};
    std::vector<std::string> lines;
    if (!QFileInfo(path).isFile()) {
        error = "The file " + path.toStdString() + " was not found.";
        return false;
    }
    if (!platform::readTextLines(path, lines)) {
        error = "The file " + path.toStdString() + " could not be read.";
        return false;
    }
    // The station block through the weather core's own header reader, so signs and widths are
    // read the way the manager writes them.
    weather::StationHeader station;
    // Set beforehand so that a file without a station block reports zeros.
    station.Latitude = station.Longitude = station.Elevation = 0;
    weather::readStationHeader(lines, station);
    out.lat = station.Latitude;
    out.lon = station.Longitude;
    out.elev = station.Elevation;

    const std::size_t i = weather::findDateHeading(lines);
    if (i == lines.size()) {
        error = QFileInfo(path).fileName().toStdString() + ": no \"@DATE\" header line was found.";
        return false;
    }
    // The data lines through the weather core's reader: strict, as the estimator refuses an
    // unreadable value, and with day 366 in any year, since months here know no leap year.
    weather::DailyReadOptions options;
    options.strict = true;
    options.days = weather::DailyReadOptions::Days::UpTo366;
    options.only = {weather::SRAD, weather::TMAX, weather::TMIN, weather::RAIN};
    weather::DailyFileData data;
    if (!weather::readDailyData(path, lines, i, data, options)) {
        const weather::DailyFault &f = data.fault;
        const int dateWidth = data.map.DateWidth;
        switch (f.kind) {
        case weather::DailyFault::DateNotDay:
            // The day of year fills the last three columns of the date, so it starts at width - 2:
            // column 3 for a five-column date.
            error = place(path, f.line, dateWidth - 2) + "the day of year " +
                    std::to_string(f.yearDay % 1000) + " is outside 1-366.";
            break;
        case weather::DailyFault::BadValue:
            // A line cut short is said so, inside the field (what is left of it may read) or
            // before it.
            error = place(path, f.line, f.column) +
                    (!f.cutShort      ? "a number was expected for "
                     : f.text.empty() ? "the line is cut short before "
                                      : "the line is cut short inside ") +
                    weather::TableVariables[f.variable] + " in columns " +
                    std::to_string(f.column) + "-" + std::to_string(f.column + 4) + ".";
            break;
        default:
            error = place(path, f.line, 1) + "a date (YYDDD) was expected in columns 1-" +
                    std::to_string(dateWidth) + ".";
            break;
        }
        return false;
    }
    out.records.reserve(data.days.size());
    for (size_t k = 0; k < data.days.size(); ++k) {
        // A variable without a column in the heading is given the missing mark here, whatever its
        // slot in the day's values holds.
        const weather::DayRecord &day = data.days[k];
        auto value = [&](weather::Variable v) {
            return data.map.Present[v] ? day.values[v] : Missing;
        };
        Record rec;
        // The written date keeps its own year width: 85060 splits into year 85 and day 60, 1985060
        // into 1985 and 60.
        rec.year = data.written[k] / 1000;
        rec.day = data.written[k] % 1000;
        rec.line = data.lines[k];
        rec.srad = value(weather::SRAD);
        rec.tmax = value(weather::TMAX);
        rec.tmin = value(weather::TMIN);
        rec.rain = value(weather::RAIN);
        rec.month = monthOfDay(rec.day);
        // Day 60 gives 60 - 60 + 1 = 1 in March, and day 366 gives 366 - 335 + 1 = 32. The
        // reader's limit of 1 to 366 keeps the month from being 0.
        rec.dayOfMonth = rec.day - First[rec.month] + 1;
        out.records.push_back(rec);
    }
    return true;
}

} // namespace wxgen::weatherfile
