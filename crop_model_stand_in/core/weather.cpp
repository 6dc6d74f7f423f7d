#include "crop_model_stand_in/core/weather.h"

#include "platform/fixed_format.h"
#include "platform/text_io.h"
#include "platform/years.h"
#include "weather_manager/core/daily_weather_file.h"
#include "weather_manager/core/parm_file.h"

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
    // The header and its columns by the weather manager's rule: a value stands in the five
    // columns that end under the last letter of its name.
    int dateWidth = 0;
    int srad = 0, tmax = 0, tmin = 0, rain = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        std::string line = platform::rightTrimmed(lines[i]);
        if (dateWidth == 0) {
            if (weather::headerMatches(line, "@DATE")) {
                const weather::ColumnMap map = weather::LocateColumns(upper(line));
                auto first = [&](weather::Variable v) {
                    return map.Present[v] ? map.Columns[v] : 0;
                };
                dateWidth = map.DateWidth;
                srad = first(weather::SRAD);
                tmax = first(weather::TMAX);
                tmin = first(weather::TMIN);
                rain = first(weather::RAIN);
                if (!tmax || !tmin)
                    return platform::Status::failure(
                        QStringLiteral("The header \"@DATE\" names no TMAX or TMIN column."), path,
                        lineNo);
            }
            continue;
        }
        const auto bang = line.find('!');
        if (bang != std::string::npos)
            line.erase(bang);
        if (trimmed(line).empty())
            continue;
        if (line[0] == '*' || line[0] == '@')
            break; // another section: the daily data are over
        int yearDay = 0;
        if (!parseInt(columns(line, 1, dateWidth), yearDay) || yearDay < 0)
            return platform::Status::failure(
                QStringLiteral("Expected a date (yyddd or yyyyddd) in columns 1-%1.")
                    .arg(dateWidth),
                path, lineNo, 1);
        yearDay = platform::completeYearDay(yearDay);
        const QDate date = QDate(yearDay / 1000, 1, 1).addDays(yearDay % 1000 - 1);
        if (!date.isValid() || yearDay % 1000 < 1 || yearDay % 1000 > date.daysInYear())
            return platform::Status::failure(
                QStringLiteral("%1 is not a valid day of the year.").arg(yearDay % 1000), path,
                lineNo, 1);
        WeatherDay d = fixedClimate(date);
        auto value = [&](int first, double &target, const char *name) -> platform::Status {
            if (first == 0)
                return platform::Status::success();
            const std::string text = columns(line, first, first + 4);
            double v = 0;
            if (trimmed(text).empty())
                return platform::Status::success();
            if (!parseDouble(text, v))
                return platform::Status::failure(
                    QStringLiteral("%1: \"%2\" is not a number.")
                        .arg(QLatin1String(name), QString::fromLatin1(trimmed(text).c_str())),
                    path, lineNo, first);
            if (nint(v) != -99)
                target = v;
            return platform::Status::success();
        };
        if (platform::Status st = value(srad, d.srad, "SRAD"); !st)
            return st;
        if (platform::Status st = value(tmax, d.tmax, "TMAX"); !st)
            return st;
        if (platform::Status st = value(tmin, d.tmin, "TMIN"); !st)
            return st;
        if (platform::Status st = value(rain, d.rain, "RAIN"); !st)
            return st;
        d.measured = true;
        m_days[date.toJulianDay()] = d;
    }
    if (dateWidth == 0)
        return platform::Status::failure(QStringLiteral("The header line \"@DATE\" is missing."),
                                         path);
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
