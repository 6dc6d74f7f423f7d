#include "fourier_generator/core/weatherfile.h"

#include "platform/numbers.h"
#include "platform/text_io.h"
#include "weather_manager/core/daily_weather_file.h"
#include "weather_manager/core/import.h"
#include "weather_manager/core/station.h"

#include <QFileInfo>

#include <charconv>

namespace wxgen::weatherfile
{

namespace
{
constexpr int First[13] = {0, 1, 32, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
constexpr int Length[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

std::string place(const QString &path, int line, int column)
{
    std::string s = QFileInfo(path).fileName().toStdString() + ", line " + std::to_string(line);
    if (column > 0)
        s += ", column " + std::to_string(column);
    return s + ": ";
}

bool isBlank(std::string_view s)
{
    return s.find_first_not_of(" \t") == std::string_view::npos;
}

std::string_view trimmed(std::string_view s)
{
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos)
        return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// The field of `width` columns from 1-based `start`; columns past the line's end are blank.
std::string_view field(std::string_view line, int start, int width)
{
    if (start < 1 || std::size_t(start - 1) >= line.size())
        return {};
    return line.substr(std::size_t(start - 1), std::size_t(width));
}

// A number written in any decimal form; blank is missing.
bool number(std::string_view text, double &value)
{
    text = trimmed(text);
    if (text.empty()) {
        value = Missing;
        return true;
    }
    const std::optional<double> v = platform::parseNumber(text);
    if (v)
        value = *v;
    return v.has_value();
}

bool isDataHeader(std::string_view line)
{
    if (line.empty() || line.front() != '@')
        return false;
    return trimmed(line.substr(1)).substr(0, 4) == "DATE";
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
    weather::Station station;
    station.Latitude = station.Longitude = station.Elevation = 0;
    if (!weather::readStationHeader(path, weather::ImportFileKind::Kavel4, station)) {
        error = "The file " + path.toStdString() + " could not be read.";
        return false;
    }
    out.lat = station.Latitude;
    out.lon = station.Longitude;
    out.elev = station.Elevation;

    std::size_t i = 0;
    while (i < lines.size() && !isDataHeader(lines[i]))
        ++i;
    if (i == lines.size()) {
        error = QFileInfo(path).fileName().toStdString() + ": no \"@DATE\" header line was found.";
        return false;
    }
    const weather::ColumnMap map = weather::LocateColumns(lines[i]);
    const weather::Variable wanted[4] = {weather::SRAD, weather::TMAX, weather::TMIN,
                                         weather::RAIN};
    for (++i; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const int number1 = int(i) + 1;
        if (isBlank(line) || line.front() == '!')
            continue;
        const std::string_view date = trimmed(field(line, 1, map.DateWidth));
        int yyddd = 0;
        const auto r = std::from_chars(date.data(), date.data() + date.size(), yyddd);
        if (date.empty() || r.ec != std::errc() || r.ptr != date.data() + date.size() ||
            yyddd < 0) {
            error = place(path, number1, 1) + "a date (YYDDD) was expected in columns 1-" +
                    std::to_string(map.DateWidth) + ".";
            return false;
        }
        Record rec;
        rec.year = yyddd / 1000;
        rec.day = yyddd % 1000;
        rec.line = number1;
        if (rec.day < 1 || rec.day > 366) {
            error = place(path, number1, map.DateWidth - 2) + "the day of year " +
                    std::to_string(rec.day) + " is outside 1-366.";
            return false;
        }
        double *values[4] = {&rec.srad, &rec.tmax, &rec.tmin, &rec.rain};
        for (int v = 0; v < 4; ++v) {
            if (!map.Present[wanted[v]])
                continue;
            const int col = map.Columns[wanted[v]];
            if (!number(field(line, col, 5), *values[v])) {
                error = place(path, number1, col) + "a number was expected for " +
                        weather::TableVariables[wanted[v]] + " in columns " + std::to_string(col) +
                        "-" + std::to_string(col + 4) + ".";
                return false;
            }
        }
        rec.month = monthOfDay(rec.day);
        rec.dayOfMonth = rec.day - First[rec.month] + 1;
        out.records.push_back(rec);
    }
    return true;
}

} // namespace wxgen::weatherfile
