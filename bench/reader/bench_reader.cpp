// Reads a generated experiment file of about 10,000 lines (hundreds of treatments and levels in
// every section) into an emptied temporary database, once per iteration.
#include "bench/reader/generated_experiment.h"
#include "common/experiment_tables/db/temp_database.h"
#include "common/experiment_tables/expread/experiment_reader.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{

// Answers the reader's simulation-control calls without doing any work: readBlock reports success
// unread, and defaultValue gives an invalid QVariant. The time measured is thus that of the other
// sections.
class NoSim : public exptables::SimControlReaders
{
public:
    void readSimDefaults() override {}
    void expDetailsRead(const exptables::ExpIdentification &) override {}
    bool readBlock(exptables::SimBlock, const std::string &, int) override { return true; }
    QVariant defaultValue(const QString &) const override { return {}; }
};

void ReadGeneratedFile(benchmark::State &state)
{
    QTemporaryDir dir;
    platform::db::Connection conn;
    if (!exptables::CreateDataBaseX(conn, dir.filePath(QStringLiteral("OSTRELTEMP2.db"))).ok) {
        state.SkipWithError("cannot create the temporary database");
        return;
    }
    // The text is built and written once, before the loop. The file is opened without the Text
    // flag, so the generator's \r\n endings reach the disk unchanged.
    const std::string bytes = benchgen::generate(static_cast<int>(state.range(0)));
    const QString path = dir.filePath(QStringLiteral("BNCH0001.MZX"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    f.close();
    // Every generated line ends in \n, so the count is exact: 18 * 560 + 19 = 10,099 lines for 560
    // levels.
    const auto lines = static_cast<int64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    NoSim sim;
    platform::CollectingSink messages;
    for (auto _ : state) {
        // Emptying the tables is not timed, but must come before each read, or the rows of the
        // previous pass would still be there. The read state is also new for each pass.
        state.PauseTiming();
        exptables::CleanDataBase_Partially(conn.database());
        exptables::ReadState readState;
        state.ResumeTiming();
        exptables::ExperimentReader reader(conn.database(), readState, messages, sim);
        const platform::Status st = reader.ReadFile(path);
        if (!st.ok)
            state.SkipWithError(st.describe().toStdString().c_str());
    }
    state.counters["lines"] = static_cast<double>(lines);
    // The library multiplies the lines of one pass by the number of passes and divides by the
    // time: 10,099 lines at half a second a pass show as about 20,200 per second.
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(ReadGeneratedFile)->Arg(560)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
