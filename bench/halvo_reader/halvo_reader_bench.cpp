// Halvo's File > Open of the generated 10,000-line experiment file: the default experiment, the
// file's sections, the completion and the reduction to the first treatment, once per iteration,
// in a database built from the schema (the look-ups are not part of Open's reading).
#include "quick_experiment/core/db/schema.h"
#include "quick_experiment/core/reader/reader.h"

#include "bench/reader/generated_experiment.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace
{

void OpenGeneratedFile(benchmark::State &state)
{
    QTemporaryDir dir;
    platform::db::Connection conn;
    if (!conn.open(dir.filePath(QStringLiteral("OSTRELTEMP_Halvo.db")),
                   platform::db::Connection::Mode::CreateIfMissing, true) ||
        !platform::db::createSchema(conn.database(), halvo::db::schema())) {
        state.SkipWithError("cannot create the quick-experiment database");
        return;
    }
    // The default experiment shipped with the program.
    const QString program = dir.filePath(QStringLiteral("Tools/Halvo"));
    QDir().mkpath(program);
    QFile::copy(QStringLiteral(KAVEL_SOURCE_DIR "/demo/Tools/Halvo/Default_File.txt"),
                halvo::reader::defaultFilePath(program));
    const std::string bytes = benchgen::generate(static_cast<int>(state.range(0)));
    const QString path = dir.filePath(QStringLiteral("Maize/BNCH0001.MZX"));
    QDir().mkpath(dir.filePath(QStringLiteral("Maize")));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    f.close();
    const auto lines = static_cast<int64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    for (auto _ : state) {
        halvo::writer::QuickState quick;
        const halvo::reader::CommandResult r =
            halvo::reader::OpenExperiment(conn.database(), quick, program, dir.path(), path);
        if (!r.ok())
            state.SkipWithError(r.status.describe().toStdString().c_str());
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(OpenGeneratedFile)->Arg(560)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
