// Time of writing a crop folder's EXP.LST and of filling its experiment table, for folders of
// generated experiment files (each with ten treatments).
#include "platform/notice.h"
#include "shell/core/data_lists.h"
#include "shell/core/shell_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

// Returns bare file names such as KV000007.MZX for i = 7, without the folder; callers that need
// paths must join them.
QStringList makeExperiments(const QString &folder, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const QString name = QString("KV%1.MZX").arg(i, 6, 10, QLatin1Char('0'));
        QByteArray text = "*EXP.DETAILS: KVBN0101MZ GENERATED EXPERIMENT FOR TIMING\r\n\r\n"
                          "*TREATMENTS                        -------------FACTOR LEVELS----\r\n"
                          "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT\r\n";
        // Padding the number to two characters keeps the columns after it aligned for treatment 10
        // as for 1 to 9.
        for (int t = 1; t <= 10; ++t)
            text += QByteArray::number(t).rightJustified(2, ' ') +
                    " 1 0 0 Treatment number          1  1  0  1  1  0  1  0  0  0\r\n";
        text += "\r\n*CULTIVARS\r\n@C CR INGENO CNAME\r\n 1 MZ KV0001 DEMO\r\n";
        QFile f(QDir(folder).filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        names << name;
    }
    return names;
}

void BM_ExperimentList(benchmark::State &state)
{
    QTemporaryDir dir;
    const QStringList names = makeExperiments(dir.path(), static_cast<int>(state.range(0)));
    // Full paths are built before the loop, so joining them is not timed.
    QStringList files;
    for (const QString &n : names)
        files << dir.filePath(n);
    for (auto _ : state) {
        // Declared inside the loop so that each build starts with an empty list.
        std::vector<std::string> lines;
        benchmark::DoNotOptimize(shell::buildDataList(shell::DataList::Experiments, files, lines));
    }
}
// The tenfold step between sizes shows whether the time grows in step with the number of files.
BENCHMARK(BM_ExperimentList)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PopulateExperiments(benchmark::State &state)
{
    QTemporaryDir dir;
    QTemporaryDir program;
    const QStringList names = makeExperiments(dir.path(), static_cast<int>(state.range(0)));
    // Declared after both folders, so it is destroyed before they are removed from disk.
    shell::ShellDatabase db;
    db.SetupBDE(program.path());
    for (auto _ : state) {
        // The table is created anew ahead of each fill, so the measured time covers creating it as
        // well as filling it.
        db.CreateOutputTable("Maize.DBF");
        benchmark::DoNotOptimize(db.PopulateExperiments("Maize.DBF", dir.path(), names));
    }
}
BENCHMARK(BM_PopulateExperiments)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Times only the reading: the table is created and filled once beforehand, in that order, and
// every iteration reads the same rows.
void BM_ReadExperiments(benchmark::State &state)
{
    QTemporaryDir dir;
    QTemporaryDir program;
    const QStringList names = makeExperiments(dir.path(), static_cast<int>(state.range(0)));
    shell::ShellDatabase db;
    db.SetupBDE(program.path());
    db.CreateOutputTable("Maize.DBF");
    db.PopulateExperiments("Maize.DBF", dir.path(), names);
    // One sink serves all iterations, so making it is not part of the time.
    platform::CollectingSink notices;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.ReadExperiments("Maize.DBF", dir.path(), notices));
}
BENCHMARK(BM_ReadExperiments)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
