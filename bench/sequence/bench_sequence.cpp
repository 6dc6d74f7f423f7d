// Sequence summary files written by the generator: 20 components x 50 years x 30 replicates
// (30,000 lines) read and reported, and their economic time series; 200 x 100 x 20 (400,000
// lines) read.
#include "bench/seasonal/summary_generator.h"

#include "sequence_analysis/core/gross_margin.h"
#include "sequence_analysis/core/sequence_data.h"
#include "sequence_analysis/core/sequence_report.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

using namespace zidador;

// The folder is made on the first call and removed at program exit. Because benchmarks share it, a
// file made for one is found again by the next with the same sizes: SEQ20x50x30.OSU is written
// once for both readAndReport and economicTimeSeries.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The benchmark's Args must be given as components, years and replicates, in that order.
QString generated(const benchmark::State &state)
{
    return benchgen::sequenceFile(folder().path(), int(state.range(0)), int(state.range(1)),
                                  int(state.range(2)));
}

// On failure the benchmark is marked as skipped with the reader's message; SkipWithError does not
// leave the timing loop, so callers must stop when this returns false.
bool read(benchmark::State &state, const QString &path, SequenceDataSet &data)
{
    const auto r = readSequenceFile(path, benchgen::demoCodes(), data);
    if (!r.status.ok) {
        state.SkipWithError(r.status.message.toStdString().c_str());
        return false;
    }
    return true;
}

void readAndReport(benchmark::State &state)
{
    const QString path = generated(state);
    for (auto _ : state) {
        // A new data set each time keeps one iteration's runs out of the next; building and
        // destroying it is timed too.
        SequenceDataSet data;
        if (!read(state, path, data))
            break;
        benchmark::DoNotOptimize(sequenceReport(data, QDateTime::currentDateTime()).size());
    }
    // Bytes read over all iterations, from which the library prints a rate.
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

void readOnly(benchmark::State &state)
{
    const QString path = generated(state);
    for (auto _ : state) {
        SequenceDataSet data;
        if (!read(state, path, data))
            break;
        benchmark::DoNotOptimize(data.runCount());
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

// Maize prices of every year with a grain deviation, fixed costs; fallow has none.
SequencePrices prices(const SequenceDataSet &data)
{
    SequencePrices p;
    // Both end years count: 1950 to 1999 gives 50 rows.
    p.reset(data.treatmentCount(), data.lastYear - data.firstYear + 1, data.firstYear);
    for (int t = 0; t < data.treatmentCount(); ++t) {
        if (data.treatments[size_t(t)].crop != QLatin1String("MZ"))
            continue;
        for (int c = 0; c < stats::ComponentCount; ++c)
            p.codes[size_t(t)][size_t(c)] = c == 0 ? 3 : 0;
        p.deviations[size_t(t)][0] = 15;
        // Every year gets the same row: 150 for component 0, then 2, 3 and so on.
        for (Row &row : p.prices[size_t(t)])
            for (int c = 0; c < stats::ComponentCount; ++c)
                row[size_t(c)] = c == 0 ? 150 : 1 + c;
    }
    return p;
}

void economicTimeSeries(benchmark::State &state)
{
    SequenceDataSet data;
    if (!read(state, generated(state), data))
        return;
    // Reading and pricing happen before the loop, so only the margin calculation is timed.
    const SequencePrices table = prices(data);
    for (auto _ : state) {
        const MarginSeries s = marginTimeSeries(data, table);
        if (s.errorCode != 0)
            state.SkipWithError("prices refused");
        benchmark::DoNotOptimize(s.rows.size());
    }
}

} // namespace

BENCHMARK(readAndReport)->Args({20, 50, 30})->Unit(benchmark::kMillisecond);
BENCHMARK(economicTimeSeries)->Args({20, 50, 30})->Unit(benchmark::kMillisecond);
// One fixed iteration keeps the library from repeating this large read to settle on a count.
BENCHMARK(readOnly)->Args({200, 100, 20})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
