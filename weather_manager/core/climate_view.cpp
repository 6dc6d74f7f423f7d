#include "weather_manager/core/climate_view.h"

#include "platform/numbers.h"

namespace weather
{

namespace
{
QString field(const std::string &line, std::size_t start, std::size_t width)
{
    if (start >= line.size())
        return {};
    return QString::fromLatin1(line.substr(start, width));
}

double number(const QString &text)
{
    return platform::parseNumber(text).value_or(0.0);
}
} // namespace

void readClimateView(const std::vector<std::string> &lines, ClimateView &view)
{
    static const std::size_t StationWidths[] = {6, 9, 9, 6, 6, 6, 6, 6, 6, 6};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString upper = QString::fromLatin1(lines[i]).toUpper();
        if (upper.left(6) == QLatin1String("@ INSI")) {
            if (++i >= lines.size())
                break;
            std::size_t at = 0;
            for (int f = 0; f < 10; ++f) {
                view.station[std::size_t(f)] = field(lines[i], at, StationWidths[f]);
                at += StationWidths[f];
            }
            view.hasStation = true;
        } else if (upper.mid(1, 5) == QLatin1String("MONTH")) {
            ++i; // the column line
            for (int m = 0; m < 12 && i + 1 < lines.size(); ++m) {
                const std::string &line = lines[++i];
                // month, SAMN, XAMN, NAMN, RTOT, RNUM in six-character fields.
                const QString samn = field(line, 6, 6), xamn = field(line, 12, 6),
                              namn = field(line, 18, 6), rtot = field(line, 24, 6),
                              rnum = field(line, 30, 6);
                view.monthly[std::size_t(m)] = {xamn, namn, samn, rtot, rnum};
            }
            view.hasMonthly = true;
        }
    }
}

int midMonthDay(int month)
{
    static const int Days[] = {15, 43, 74, 104, 135, 165, 196, 227, 257, 287, 318, 348};
    return month >= 1 && month <= 12 ? Days[month - 1] : 0;
}

std::array<double, 37> climateDiagramValues(const ClimateView &view)
{
    std::array<double, 37> values{};
    for (std::size_t i = 0; i < 12; ++i) {
        const double maxT = number(view.monthly[i][0]), minT = number(view.monthly[i][1]);
        values[i] = number(view.monthly[i][3]);
        values[i + 12] = (maxT + minT) / 2;
        values[i + 24] = maxT - minT;
    }
    values[36] = 0;
    return values;
}

} // namespace weather
