// The sunflower model's daily weather file, for the first days of a run. A file that does not
// read stops with the weather file's name (the next year's file, once the model has moved on to
// it) and the line to blame; only a file that does not open, or holds no line, names no line.
// A day that is supplied carries the weather the reader vouches for: finite values, radiation
// above 0, no negative rain, TMIN below TMAX, from the record of that day or (the one gap
// the model bridges) of the day after; never a record of an earlier day.
#include "fuzz/fuzz_support.h"
#include "sunflower_model/core/dates.h"
#include "sunflower_model/core/stop.h"
#include "sunflower_model/core/weather.h"

#include "platform/fixed_format.h"

#include <QDir>
#include <cmath>

namespace
{

void checkDay(const kelmar::State &s)
{
    const auto &w = s.dayWeather;
    const double values[] = {w.SRAD, w.TMAX, w.TMIN, w.RAIN, w.DEWP, w.WIND, w.PAR};
    for (double v : values)
        if (!std::isfinite(v))
            kavelfuzz::fail("a weather value is not finite");
    if (!(w.SRAD > 0) || w.RAIN < 0 || !(w.TMIN < w.TMAX))
        kavelfuzz::fail("a day's weather the reader refuses was supplied");
    const auto &r = s.weatherReader;
    const int date = kelmar::dates::completeNear(r.records[r.next - 1].written, s.currentDate);
    const int days = kelmar::dates::DaysBetween(s.currentDate, date);
    if (days < 0 || days > 1)
        kavelfuzz::fail("the record of line " + std::to_string(r.records[r.next - 1].line) + " (" +
                        std::to_string(date) + ") was supplied for " +
                        std::to_string(s.currentDate));
}

} // namespace

KAVEL_FUZZ_TARGET(kelmar_weather)
{
    kavelfuzz::writeInput("FUZZ2601.WTH", data, size);
    kelmar::State s;
    s.id.weatherFileName = "FUZZ2601.WTH";
    s.id.weatherFolder = QDir(kavelfuzz::scratchFolder()).path().toStdString() + "/";
    s.controls.WTHER = 'M';
    s.controls.SDATE = 2026001;
    s.currentDate = 2026001;
    s.dayOfYear = 1;
    s.currentYear = 2026;
    try {
        for (int day = 0; day < 4; ++day) {
            kelmar::dailyweather::supplyDailyWeather(s);
            checkDay(s);
            s.currentDate += 1;
            s.dayOfYear += 1;
        }
    } catch (const kelmar::StopError &error) {
        const kelmar::Stop &stop = error.stop();
        const std::string open = platform::fixed::trimmed(s.id.weatherFileName);
        if (stop.file != open)
            kavelfuzz::fail("a stop names \"" + stop.file + "\", not the weather file " + open);
        const bool wholeFile =
            stop.number == kelmar::FileLayer::CannotOpen || (open == "FUZZ2601.WTH" && size == 0);
        if (stop.line < 1 && !wholeFile)
            kavelfuzz::fail("a stop (" + stop.key + " " + std::to_string(stop.number) +
                            ") names no line");
    }
    return 0;
}
