// A generated 100-year daily weather file (36,525 days) imported into a station, range-checked
// and exported again as one file: the round trip the weather manager runs on a long station
// record.
#include "formats/weather/dates.h"
#include "platform/text_io.h"
#include "weather_manager/core/daily_export.h"
#include "weather_manager/core/import.h"
#include "weather_manager/core/range_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace skyrel;

namespace
{

// Owns the temporary folder, the database and the generated lines of the benchmark. Members are
// destroyed in reverse order, so dir has to stay first: the database is then gone before its
// folder is removed.
struct Fixture {
    QTemporaryDir dir;
    ProgramState state;
    StationDatabase database;
    QString file;
    std::vector<std::string> input;
    Fixture()
    {
        state = ProgramState::forSuite(dir.path());
        QDir().mkpath(state.WeatherDir);
        QDir().mkpath(state.ClimateDir);
        database.open(state.databasePath());
        Station s("BNCH");
        s.SiteName = "Bench";
        // An alias of the member, so the header and data lines added here remain available for
        // freshStart to write out again.
        std::vector<std::string> &lines = input;
        lines = s.wthHeaderLines("*WEATHER DATA : ");
        lines.push_back(weather::kavel4HeaderLine());
        // A fixed seed gives the same weather in every run. Unsigned arithmetic wraps by
        // definition, and each draw is a multiple of 0.1 from 0.0 to 99.9.
        unsigned seed = 1;
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return static_cast<double>((seed >> 8) % 1000) / 10.0;
        };
        const int first = weather::YMDToDate(1901, 1, 1);
        // 36,525 days from 1 January 1901 end on 31 December 2000. The export check at the end of
        // each iteration relies on this count.
        for (int d = first; d < first + 36525; ++d) {
            weather::DayRecord r;
            r.date = d;
            // The divisors set the ranges: SRAD stays below 25, TMAX reaches 33.3 and TMIN runs
            // from -10 to just under 10.
            r.values[weather::SRAD] = next() / 4;
            r.values[weather::TMAX] = next() / 3;
            r.values[weather::TMIN] = next() / 5 - 10;
            // Rain falls when the draw is 70.1 or more, 299 of the 1,000 possible values. The
            // amount takes a second draw, so a wet day moves the sequence on by one more step than
            // a dry day.
            r.values[weather::RAIN] = next() > 70 ? next() / 3 : 0;
            lines.push_back(weather::formatKavel4Line(r, false));
        }
        // Only the path is set here; freshStart writes the file.
        file = QDir(state.WeatherDir).filePath("BNCH0199.WTH");
    }
    // Every iteration starts as the first: from the generated file, with no station table (a
    // second import asks before replacing it, and a host without a user answers no) and no
    // file exported, or backed up, by an earlier iteration.
    platform::Status freshStart()
    {
        QDir weather(state.WeatherDir);
        for (const QString &name : weather.entryList({"*.WTH", "*.BAK"}, QDir::Files))
            weather.remove(name);
        const platform::Status st =
            dropTable(database.db(), tableName("BNCH", TableKind::Observed));
        // The input is written only once the old table is gone; otherwise the status of the drop
        // is returned.
        return st ? platform::writeTextLines(file, input) : st;
    }
};

void ImportCheckAndExport100Years(benchmark::State &bs)
{
    Fixture f;
    Host host;
    for (auto _ : bs) {
        // Restoring the starting state is kept out of the measured time.
        bs.PauseTiming();
        const platform::Status fresh = f.freshStart();
        bs.ResumeTiming();
        if (!fresh) {
            bs.SkipWithError(fresh.describe().toUtf8().constData());
            break;
        }
        Station station("BNCH");
        ImportOutcome outcome;
        // The three statuses are looked at together after the export, so no reporting falls
        // between the timed steps.
        const platform::Status imported =
            importStation(f.database.db(), f.state, host, station, {f.file},
                          weather::ImportFileKind::Kavel4, nullptr, outcome);
        FlaggedCounts counts;
        const platform::Status checked =
            RangeCheck(f.database.db(), station.Code, f.state.ImportLimitTable,
                       f.state.Met.MissingCode, nullptr, counts);
        ExportRequest request;
        // One file for the whole record instead of one per year.
        request.yearly = false;
        ExportResult result;
        const platform::Status exported = ExportFiles(f.database.db(), station, TableKind::Observed,
                                                      request, f.state, nullptr, nullptr, result);
        for (const platform::Status &st : {imported, checked, exported})
            if (!st) {
                bs.SkipWithError(st.describe().toUtf8().constData());
                return;
            }
        // Guards the timing against a run that finishes quickly because days were dropped: both
        // the table and the exported file must hold all 36,525.
        if (outcome.daysInTable != 36525 || result.daysWritten != 36525) {
            bs.SkipWithError("not every day made the round trip");
            return;
        }
    }
}
BENCHMARK(ImportCheckAndExport100Years)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt needs the application object before it loads plugins such as database drivers, so it is
    // created ahead of the benchmarks.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
