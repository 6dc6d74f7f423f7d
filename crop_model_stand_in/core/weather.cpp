#include "crop_model_stand_in/core/weather.h"

#include "formats/weather/daily_weather_file.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"
#include "platform/years.h"

namespace standin
{

using namespace platform::fixed;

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
    const size_t header = weather::findDailyHeader(lines, "@DATE");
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
    for (size_t k = 0; k < data.days.size(); ++k) {
        const weather::DayRecord &day = data.days[k];
        const int yearDay = platform::completeYearDay(data.written[k]);
        const QDate date = QDate(yearDay / 1000, 1, 1).addDays(yearDay % 1000 - 1);
        WeatherDay d = fixedClimate(date);
        // A missing value (blank or -99) keeps the fixed climate's.
        auto take = [&](weather::Variable v, double &target) {
            if (data.map.Present[v] && nint(day.values[v]) != -99)
                target = day.values[v];
        };
        take(weather::SRAD, d.srad);
        take(weather::TMAX, d.tmax);
        take(weather::TMIN, d.tmin);
        take(weather::RAIN, d.rain);
        d.measured = true;
        m_days[date.toJulianDay()] = d;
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
