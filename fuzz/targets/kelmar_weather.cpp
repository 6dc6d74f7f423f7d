// The sunflower model's daily weather file: a few days are taken from a damaged file; it stops
// with a message or supplies finite weather.
#include "fuzz/fuzz_support.h"
#include "sunflower_model/core/stop.h"
#include "sunflower_model/core/weather.h"

#include <QDir>
#include <cmath>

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
        for (int day = 0; day < 3; ++day) {
            kelmar::weather::supplyDailyWeather(s);
            const double values[] = {s.weather.SRAD, s.weather.TMAX, s.weather.TMIN,
                                     s.weather.RAIN};
            for (double v : values)
                if (!std::isfinite(v))
                    kavelfuzz::fail("weather value not finite");
            s.currentDate += 1;
            s.dayOfYear += 1;
        }
    } catch (const kelmar::StopError &) {
    }
    return 0;
}
