// The weather manager's station headers and duplicate-date check of both file kinds.
#include "fuzz/fuzz_support.h"
#include "weather_manager/core/import.h"

KAVEL_FUZZ_TARGET(weather_station)
{
    const QString path = kavelfuzz::writeInput("FUZZ2601.WTH", data, size);
    for (const auto kind : {weather::ImportFileKind::Kavel4, weather::ImportFileKind::Mirta10}) {
        weather::Station station;
        (void)weather::readStationHeader(path, kind, station);
        (void)weather::CheckDailyFile(path, weather::dataHeader(kind));
    }
    return 0;
}
