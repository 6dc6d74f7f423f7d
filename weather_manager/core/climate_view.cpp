#include "weather_manager/core/climate_view.h"

#include "platform/fixed_format.h"
#include "platform/numbers.h"

#include <string_view>

namespace skyrel
{

namespace
{
QString field(const std::string &line, int first, int last)
{
    return QString::fromLatin1(platform::fixed::columns(line, first, last));
}

double number(const QString &text)
{
    return platform::parseNumber(text).value_or(0.0);
}

// Whether QString::fromLatin1(line).toUpper() holds word at position at, found without making
// that string for every line of the file. Only 'a' to 'z' upper-case to ASCII letters; a sharp
// s upper-cases to "SS" and so moves whatever follows it.
bool upperWordAt(const std::string &line, std::size_t at, std::string_view word)
{
    if (line.size() < at + word.size())
        return false;
    for (std::size_t i = 0; i < at; ++i)
        if (static_cast<unsigned char>(line[i]) == 0xDF)
            return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = line[at + i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != word[i])
            return false;
    }
    return true;
}
} // namespace

void readClimateView(const std::vector<std::string> &lines, ClimateView &view)
{
    static const int StationWidths[] = {6, 9, 9, 6, 6, 6, 6, 6, 6, 6};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (upperWordAt(lines[i], 0, "@ INSI")) {
            if (++i >= lines.size())
                break;
            int first = 1;
            for (int f = 0; f < 10; ++f) {
                const int last = first + StationWidths[f] - 1;
                view.station[std::size_t(f)] = field(lines[i], first, last);
                first = last + 1;
            }
            view.hasStation = true;
        } else if (upperWordAt(lines[i], 1, "MONTH")) {
            ++i; // the column line
            for (int m = 0; m < 12 && i + 1 < lines.size(); ++m) {
                const std::string &line = lines[++i];
                // month, SAMN, XAMN, NAMN, RTOT, RNUM in six-character fields.
                const QString samn = field(line, 7, 12), xamn = field(line, 13, 18),
                              namn = field(line, 19, 24), rtot = field(line, 25, 30),
                              rnum = field(line, 31, 36);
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

} // namespace skyrel
