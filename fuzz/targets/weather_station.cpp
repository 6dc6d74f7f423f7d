// The weather manager's station headers and duplicate-date check of both file kinds, as a
// station import runs them. A refusal names the file, and the line when a line is at fault (a
// duplicate date, an unreadable line of the newer layout's general part). A file the check
// passes has no date twice among the days the import reads from it: the import would otherwise
// let the later day replace the earlier one without a word.
//
// The older layout's "@ INSI" values keep -99 where a field does not read, and a file without the
// line keeps the station's values: that header is read leniently by design, so only finite values
// are asked of it.
#include "formats/weather/daily_weather_file.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"
#include "weather_manager/core/import.h"

#include <cmath>
#include <set>

namespace
{

std::string described(const platform::Status &st)
{
    return st.describe().toStdString();
}

void lineInFile(const platform::Status &st, size_t lineCount, const char *what)
{
    if (st.line < 1 || static_cast<size_t>(st.line) > lineCount)
        kavelfuzz::fail(std::string(what) + " names no line of the file: " + described(st));
}

void stationValuesFinite(const skyrel::Station &s)
{
    for (const double v : {s.Latitude, s.Longitude, s.Elevation, s.TAV, s.AMP, s.REFHT, s.WNDHT})
        if (!std::isfinite(v))
            kavelfuzz::fail("a station header value read is not finite");
}

} // namespace

KAVEL_FUZZ_TARGET(weather_station)
{
    const QString path = kavelfuzz::writeInput("FUZZ2601.WTH", data, size);
    const size_t lineCount = kavelfuzz::inputLineCount(data, size);
    for (const auto kind : {weather::ImportFileKind::Kavel4, weather::ImportFileKind::Mirta10}) {
        skyrel::Station station;
        const platform::Status header = skyrel::readStationHeader(path, kind, station);
        if (!header) {
            if (header.file != path)
                kavelfuzz::fail("a station header refusal does not name the file: " +
                                described(header));
            // Every refusal of the general part is about the line after its marker.
            lineInFile(header, lineCount, "a station header refusal");
        } else {
            stationValuesFinite(station);
        }

        const platform::Status check = skyrel::CheckDailyFile(path, weather::dataHeader(kind));
        if (!check) {
            if (check.file != path)
                kavelfuzz::fail("a date check refusal does not name the file: " + described(check));
            if (check.message.startsWith(QStringLiteral("Date problem")))
                lineInFile(check, lineCount, "a duplicate date");
            continue;
        }
        weather::DailyFileData days;
        if (!weather::readDailyFile(path, weather::dataHeader(kind), days))
            continue;
        std::set<int> seen;
        for (size_t d = 0; d < days.days.size(); ++d)
            if (!seen.insert(days.days[d].date).second)
                kavelfuzz::fail("the date check passed a date given twice, line " +
                                std::to_string(days.lines[d]));
    }
    return 0;
}
