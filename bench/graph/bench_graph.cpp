// A model output of 350 runs of about 208 print days and 30 variables (73,000 lines, 13 MB),
// runs planted in successive years, read into its three tables, beside a plain count of the
// same file's lines; then Next on it with an observed-data file: 10 variables of 20 runs by
// days after planting and by date (20 years).
#include "bench/graph/generated_output.h"
#include "graph_tool/core/open_files.h"
#include "graph_tool/core/option_file.h"
#include "graph_tool/core/plot_build.h"
#include "graph_tool/core/temp_db.h"
#include "graph_tool/core/timeseries.h"
#include "platform/db/bulk_read.h"
#include "platform/db/database.h"
#include "platform/process.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace
{

using benchgraph::output;

// The fastest time of each, which a shared machine disturbs least.
double lineCountSeconds = 0, readSeconds = 0;
void keepFastest(double &fastest, std::chrono::steady_clock::time_point from,
                 std::chrono::steady_clock::time_point to)
{
    const double seconds = std::chrono::duration<double>(to - from).count();
    if (fastest == 0 || seconds < fastest)
        fastest = seconds;
}

void BM_LineCount(benchmark::State &state)
{
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        QFile f(output().path);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        benchmark::DoNotOptimize(bytes.count('\n'));
        keepFastest(lineCountSeconds, t0, std::chrono::steady_clock::now());
    }
}
BENCHMARK(BM_LineCount)->Unit(benchmark::kMillisecond);

// The same count by the system's own line counter, its start included: the plain read a reader
// is held against.
double wcSeconds = 0;
void BM_WcLineCount(benchmark::State &state)
{
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const platform::RunResult r =
            platform::runAndWait(QStringLiteral("wc"), {QStringLiteral("-l"), output().path});
        keepFastest(wcSeconds, t0, std::chrono::steady_clock::now());
        if (!r.started)
            state.SkipWithError("wc did not start");
    }
}
BENCHMARK(BM_WcLineCount)->Unit(benchmark::kMillisecond);

void BM_ReadOutput(benchmark::State &state)
{
    QTemporaryDir dir;
    platform::db::Connection db;
    penvik::CreateDataBase(dir.path(), db);
    const penvik::CodeTable codes(db.database());
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        penvik::FileLines lines;
        penvik::myReadFile(output().path, penvik::ReadKind::Plain, lines);
        const auto t1 = std::chrono::steady_clock::now();
        platform::CollectingSink sink;
        const penvik::ParsedOutput parsed =
            penvik::parseTimeSeries(lines, QStringLiteral("PlantGro.OUT"), sink);
        const auto t2 = std::chrono::steady_clock::now();
        penvik::storeTimeSeries(db.database(), codes, QStringLiteral("O1"), parsed);
        const auto t3 = std::chrono::steady_clock::now();
        keepFastest(readSeconds, t0, t3);
        state.counters["read_ms"] = std::chrono::duration<double, std::milli>(t1 - t0).count();
        state.counters["parse_ms"] = std::chrono::duration<double, std::milli>(t2 - t1).count();
        state.counters["insert_ms"] = std::chrono::duration<double, std::milli>(t3 - t2).count();
    }
}
BENCHMARK(BM_ReadOutput)->Unit(benchmark::kMillisecond);

// The engine alone: the rows just read, copied by one statement into a second table of the
// same columns and index. It builds each row from values as a reader must, with nothing of the
// reader's own: no file, no parse, no values handed over. It is the least any reader storing
// this output in these tables can take.
double engineSeconds = 0;
void BM_EngineCopy(benchmark::State &state)
{
    QTemporaryDir dir;
    platform::db::Connection db;
    penvik::CreateDataBase(dir.path(), db);
    const penvik::CodeTable codes(db.database());
    {
        penvik::FileLines lines;
        penvik::myReadFile(output().path, penvik::ReadKind::Plain, lines);
        platform::CollectingSink sink;
        penvik::storeTimeSeries(
            db.database(), codes, QStringLiteral("O1"),
            penvik::parseTimeSeries(lines, QStringLiteral("PlantGro.OUT"), sink));
    }
    const QSqlDatabase database = db.database();
    QStringList columns;
    {
        platform::db::BulkReader q(database, QStringLiteral("SELECT name FROM "
                                                            "pragma_table_info('O1_OUT')"));
        while (q.next())
            columns << platform::db::quoteIdentifier(q.toString(0));
    }
    // Columns named one by one: "SELECT *" would let the engine move whole stored rows instead.
    const QString copy = QStringLiteral("INSERT INTO \"Copy\" SELECT %1 FROM \"O1_OUT\"")
                             .arg(columns.join(QStringLiteral(", ")));
    for (auto _ : state) {
        state.PauseTiming();
        platform::db::exec(database, QStringLiteral("DROP TABLE IF EXISTS \"Copy\""));
        platform::db::exec(database, QStringLiteral("CREATE TABLE \"Copy\" AS SELECT * FROM "
                                                    "\"O1_OUT\" WHERE 0"));
        platform::db::exec(
            database, QStringLiteral("CREATE INDEX \"Copy.RunNumber\" ON \"Copy\" (RunNumber)"));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        platform::db::Transaction tx(database);
        const platform::Status st = platform::db::exec(database, copy);
        tx.commit();
        keepFastest(engineSeconds, t0, std::chrono::steady_clock::now());
        if (!st.ok)
            state.SkipWithError(st.message.toUtf8().constData());
    }
}
BENCHMARK(BM_EngineCopy)->Unit(benchmark::kMillisecond);

// Next from the marks to Graph_Data.txt, by days after planting (0) and by date (1).
void BM_PlotBuild(benchmark::State &state)
{
    QTemporaryDir dir;
    platform::db::Connection db;
    penvik::CreateDataBase(dir.path(), db);
    penvik::ProgramState s;
    s.ProgramFolder = dir.path();
    penvik::setDefaultOptions(s);
    penvik::SaveOptionFile(s, true);
    penvik::openSelection(s, db.database(), QFileInfo(output().path).absolutePath(),
                          {QStringLiteral("PlantGro.OUT")});
    platform::db::exec(db.database(), QStringLiteral("UPDATE O1_List SET Selected = 'Y' WHERE "
                                                     "rowid <= 10"));
    platform::db::exec(db.database(), QStringLiteral("UPDATE O1_File_Info SET Selected = 'Y' "
                                                     "WHERE RunNumber <= 20"));
    s.OptXAxis = static_cast<int>(state.range(0));
    s.OptExpDataPlot = 1;
    for (auto _ : state) {
        const penvik::BuildResult r = penvik::buildPlot(s, db.database());
        if (!r.ok)
            state.SkipWithError(r.message.toUtf8().constData());
        state.counters["rows"] = s.Plot->rowCount();
        state.counters["columns"] = s.Plot->columnCount();
    }
}
BENCHMARK(BM_PlotBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    output(); // generated before timing
    benchmark::RunSpecifiedBenchmarks();
    if (lineCountSeconds > 0)
        std::printf("read into tables / line count (fastest of each): %.1f\n",
                    readSeconds / lineCountSeconds);
    if (wcSeconds > 0)
        std::printf("read into tables / wc -l (fastest of each): %.1f\n", readSeconds / wcSeconds);
    if (wcSeconds > 0 && engineSeconds > 0)
        std::printf("the engine's own copy of the rows / wc -l (fastest of each): %.1f\n",
                    engineSeconds / wcSeconds);
    benchmark::Shutdown();
    return 0;
}
