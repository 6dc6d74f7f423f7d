// The weather manager's daily weather file import: a damaged file fails naming its line.
#include "fuzz/fuzz_support.h"
#include "weather_manager/core/daily_weather_file.h"

KAVEL_FUZZ_TARGET(weather_daily)
{
    const QString path = kavelfuzz::writeInput("FUZZ2601.WTH", data, size);
    weather::DailyFileData out;
    (void)weather::readDailyFile(path, "@DATE", out);
    return 0;
}
