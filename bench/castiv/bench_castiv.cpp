// Castiv's long jobs, with their targets: the experiment tree over 1,000 experiment files of a
// data folder (under 0.5 s), and Create Exp of 980 treatments (10 ticked treatments, the demo
// experiment's four in turn, x 98 plant-population levels, since a factor's level number has
// two columns in the experiment file; under 1 s).
#include "sensitivity_analysis/core/experiment_tree.h"
#include "sensitivity_analysis/core/levels.h"
#include "sensitivity_analysis/core/varied_experiment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

// Both benchmarks fill a temporary folder from the demo Maize files before their loop, so the
// timed part is little more than one castiv call per iteration. The Arg given at registration sets
// the size. The treatment count of the last iteration is reported as a counter, which shows how
// much work was really done.
const QString demo = QStringLiteral(KAVEL_SOURCE_DIR "/demo");

void TreeFill(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray experiment = [] {
        QFile f(demo + QStringLiteral("/Maize/DEMO2601.MZX"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const int files = int(state.range(0));
    for (int i = 0; i < files; ++i) {
        // Padded to five digits, the names run from GEN00000.MZX to GEN00999.MZX for 1,000 files.
        QFile f(dir.filePath(QStringLiteral("GEN%1.MZX").arg(i, 5, 10, QLatin1Char('0'))));
        f.open(QIODevice::WriteOnly);
        f.write(experiment);
    }
    size_t treatments = 0;
    for (auto _ : state) {
        const castiv::TreeFill fill = castiv::listExperiments(dir.path(), QStringLiteral("MZ"));
        // Starting from zero here keeps the counter at one listing's treatments, not the sum over
        // the iterations.
        treatments = 0;
        for (const castiv::ExperimentNode &e : fill.experiments)
            treatments += e.treatments.size();
        benchmark::DoNotOptimize(treatments);
    }
    state.counters["files"] = files;
    state.counters["treatments"] = double(treatments);
}
BENCHMARK(TreeFill)->Arg(1000)->Unit(benchmark::kMillisecond);

void CreateExp(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Maize"));
    const QString work = dir.filePath(QStringLiteral("SensWork"));
    QDir().mkpath(data);
    QDir().mkpath(work);
    for (const char *name : {"DEMO2601.MZX", "DEMO2601.MZA", "DEMO2601.MZT"})
        QFile::copy(demo + QStringLiteral("/Maize/") + QLatin1String(name),
                    QDir(data).filePath(QLatin1String(name)));
    const int levels = int(state.range(0));
    castiv::VariedRequest r;
    r.dataFolder = data;
    // The target has the source experiment's file name, so it needs a folder other than the data
    // folder to leave the source alone.
    r.targetPath = QDir(work).filePath(QStringLiteral("DEMO2601.MZX"));
    r.factor = castiv::VariedFactor::PlantPopulation;
    r.levels = castiv::populationLevels(1.0, 0.1, levels - 1).texts;
    // The numbers run 1, 2, 3, 4, 1, 2, 3, 4, 1, 2; at 98 levels these ten give 980 treatments.
    for (int t = 0; t < 10; ++t)
        r.treatments.push_back({t % 4 + 1, QString(), QStringLiteral("DEMO2601.MZX")});
    r.cropCode = QStringLiteral("MZ");
    r.builderFolder = demo + QStringLiteral("/Tools/Ostrel");
    r.copyObservedData = true;
    int written = 0;
    for (auto _ : state) {
        const castiv::VariedResult result = castiv::writeVariedExperiment(r);
        if (!result.status) {
            state.SkipWithError(result.status.describe().toStdString().c_str());
            // SkipWithError does not leave the function itself; without the return the loop body
            // would go on to use the failed result.
            return;
        }
        written = result.treatmentCount;
    }
    state.counters["treatments"] = written;
}
BENCHMARK(CreateExp)->Arg(98)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
