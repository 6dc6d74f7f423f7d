#include "crop_model_stand_in/core/weather.h"

#include "formats/weather/daily_weather_file.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"
#include "platform/years.h"

#include <QFileInfo>
#include <array>
#include <string>

namespace standin
{

using namespace platform::fixed;

namespace
{

// The fixed climate's values as the notes name them, in the order SRAD, TMAX, TMIN, RAIN.
const char *const fixedClimateText[] = {"20 MJ/m2", "28 C", "16 C",
                                        "rain (0 mm, or 4 mm every fifth day)"};

} // namespace

WeatherDay fixedClimate(const QDate &date)
{
    WeatherDay d;
    d.rain = date.dayOfYear() % 5 == 0 ? 4.0 : 0.0;
    return d;
}

platform::Status Weather::readFile(const QString &path)
{
    std::vector<std::string> lines;
    if (platform::Status st = platform::readTextLines(path, lines); !st)
        return st;
    return readLines(path, lines);
}

platform::Status Weather::readLines(const QString &path, const std::vector<std::string> &lines)
{
    const size_t header = weather::findDateHeading(lines);
    if (header >= lines.size())
        return platform::Status::failure(QStringLiteral("The header line \"@DATE\" is missing."),
                                         path);
    // The days through the weather core's reader, whose header rule places a value in the five
    // columns that end under the last letter of its name; another section ends the data.
    weather::DailyReadOptions options;
    options.strict = true;
    options.sectionEndsData = true;
    options.only = {weather::SRAD, weather::TMAX, weather::TMIN, weather::RAIN};
    weather::DailyFileData data;
    const platform::Status read = weather::readDailyData(path, lines, header, data, options);
    if (!data.map.Present[weather::TMAX] || !data.map.Present[weather::TMIN])
        return platform::Status::failure(
            QStringLiteral("The header \"@DATE\" names no TMAX or TMIN column."), path,
            data.headerLine);
    if (!read) {
        const weather::DailyFault &f = data.fault;
        switch (f.kind) {
        case weather::DailyFault::DateNotDay:
            return platform::Status::failure(
                QStringLiteral("%1 is not a valid day of the year.").arg(f.yearDay % 1000), path,
                f.line, 1);
        case weather::DailyFault::BadValue:
            // A line cut short inside a field is said so, in the weather format's words: what
            // is left of the field may well read as a number.
            if (f.cutShort)
                return platform::Status::failure(
                    QStringLiteral("%1: the line is cut short.")
                        .arg(QLatin1String(weather::TableVariables[f.variable])),
                    path, f.line, f.column);
            return platform::Status::failure(
                QStringLiteral("%1: \"%2\" is not a number.")
                    .arg(QLatin1String(weather::TableVariables[f.variable]),
                         QString::fromLatin1(f.text.c_str())),
                path, f.line, f.column);
        default:
            return platform::Status::failure(
                QStringLiteral("Expected a date (yyddd or yyyyddd) in columns 1-%1.")
                    .arg(data.map.DateWidth),
                path, f.line, 1);
        }
    }
    // What the fixed climate stood in for, by variable: the days and the first line.
    struct Filled {
        int days = 0;
        int firstLine = 0;
    };
    std::array<Filled, 4> filled{};
    const std::array<weather::Variable, 4> taken = {weather::SRAD, weather::TMAX, weather::TMIN,
                                                    weather::RAIN};
    for (size_t k = 0; k < data.days.size(); ++k) {
        const weather::DayRecord &day = data.days[k];
        const int yearDay = platform::completeYearDay(data.written[k]);
        const QDate date = QDate(yearDay / 1000, 1, 1).addDays(yearDay % 1000 - 1);
        WeatherDay d = fixedClimate(date);
        double *targets[] = {&d.srad, &d.tmax, &d.tmin, &d.rain};
        // A missing value (blank or -99) keeps the fixed climate's, and is told.
        for (size_t v = 0; v < taken.size(); ++v) {
            if (data.map.Present[taken[v]] && nint(day.values[taken[v]]) != -99) {
                *targets[v] = day.values[taken[v]];
            } else if (filled[v].days++ == 0) {
                filled[v].firstLine = data.lines[k];
            }
        }
        d.measured = true;
        m_days[date.toJulianDay()] = d;
    }
    const std::string file = QFileInfo(path).fileName().toStdString();
    for (size_t v = 0; v < taken.size(); ++v) {
        if (filled[v].days == 0)
            continue;
        const std::string name = weather::TableVariables[taken[v]];
        m_fillNotes.push_back(
            file + ", line " + std::to_string(filled[v].firstLine) + ": " +
            (data.map.Present[taken[v]]
                 ? name + " is missing (blank or -99)"
                 : "the header names no " + name + " column, so " + name + " is missing") +
            " on " + std::to_string(filled[v].days) + (filled[v].days == 1 ? " day" : " days") +
            " from this line on; the fixed climate's " + fixedClimateText[v] + " stands in.");
    }
    return platform::Status::success();
}

WeatherDay Weather::day(const QDate &date)
{
    const auto it = m_days.find(date.toJulianDay());
    if (it != m_days.end())
        return it->second;
    ++m_filled;
    return fixedClimate(date);
}

} // namespace standin
