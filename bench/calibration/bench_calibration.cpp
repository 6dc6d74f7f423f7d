// Prisal's "Estimate" on the built-in tables (target: under 0.1 s for the 27,810 rows). Each
// iteration lays the tables out again, as the window's Initialize does before every estimate.
#include "calibration/core/nearest/estimate.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

void Estimate(benchmark::State &state, calibration::nearest::Measure measure)
{
    QTemporaryDir dir;
    const calibration::nearest::Observed observed{77, 123, 3.150, 7.900, 2.4};
    for (auto _ : state) {
        state.PauseTiming();
        calibration::nearest::initializeTables(dir.path());
        state.ResumeTiming();
        calibration::nearest::Estimate result;
        benchmark::DoNotOptimize(
            calibration::nearest::estimate(dir.path(), observed, measure, result));
    }
}

void Euclidean(benchmark::State &state)
{
    Estimate(state, calibration::nearest::Measure::Euclidean5);
}
void Cosine(benchmark::State &state)
{
    Estimate(state, calibration::nearest::Measure::Cosine);
}

} // namespace

BENCHMARK(Euclidean)->Unit(benchmark::kMillisecond);
BENCHMARK(Cosine)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
