// Seasonal summary files of a given size, written by the generator in the stand-in model's
// layout, then read and reported: 50 treatments x 100 seasons (the everyday case) and 8,000 x 100
// (the largest file the program meets); the economic analysis, the strategy ranking and the
// economic report on the same files.
#include "bench/seasonal/summary_generator.h"

#include "common/analysis/economic_figures.h"
#include "common/analysis/report.h"
#include "formats/summary/dataset.h"
#include "seasonal_analysis/core/economics/economics.h"

#include "platform/feedback.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sys/resource.h>
#include <thread>

namespace
{

using namespace lomeda;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString generated(const benchmark::State &state)
{
    return benchgen::seasonalFile(folder().path(), int(state.range(0)), int(state.range(1)));
}

void readAndReport(benchmark::State &state)
{
    const QString path = generated(state);
    const qint64 bytes = QFileInfo(path).size();
    for (auto _ : state) {
        summary::SeasonalDataSet data;
        const auto r = summary::readSummaryFile(path, benchgen::demoCodes(), data);
        if (!r.status.ok)
            state.SkipWithError(r.status.message.toStdString().c_str());
        const auto lines = analysis::seasonalReport(data, QDateTime::currentDateTime());
        benchmark::DoNotOptimize(lines.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The process's peak resident memory so far, in MB.
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void readOnly(benchmark::State &state)
{
    const QString path = generated(state);
    const qint64 bytes = QFileInfo(path).size();
    for (auto _ : state) {
        summary::SeasonalDataSet data;
        benchmark::DoNotOptimize(
            summary::readSummaryFile(path, benchgen::demoCodes(), data).status.ok);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = double(bytes) / 1e6;
    state.counters["peak_MB"] = peakMegabytes();
}

// Cancel while the largest file is read: the time from Cancel until the reader returns.
void cancelLatency(benchmark::State &state)
{
    const QString path = generated(state);
    for (auto _ : state) {
        platform::CancellableFeedback feedback;
        summary::SeasonalDataSet data;
        bool cancelled = false;
        std::thread reader([&] {
            cancelled =
                summary::readSummaryFile(path, benchgen::demoCodes(), data, &feedback).cancelled;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto at = std::chrono::steady_clock::now();
        feedback.cancel();
        reader.join();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - at).count());
        if (!cancelled)
            state.SkipWithError("the read ended before Cancel");
    }
}

// Prices of every treatment: a normal grain price, fixed costs, the rest ignored.
stats::PriceTable prices(int treatments)
{
    stats::Prices p;
    for (int c = 0; c < stats::ComponentCount; ++c) {
        p.code[size_t(c)] = c == 0 ? 3 : c <= 7 ? 0 : -1;
        p.par[size_t(c)] = {c == 0 ? 150.0 : 1.0 + c, c == 0 ? 15.0 : 0.0, 0.0};
    }
    return stats::PriceTable(size_t(treatments), p);
}

summary::SeasonalDataSet readGenerated(benchmark::State &state)
{
    summary::SeasonalDataSet data;
    const auto r = summary::readSummaryFile(generated(state), benchgen::demoCodes(), data);
    if (!r.status.ok)
        state.SkipWithError(r.status.message.toStdString().c_str());
    return data;
}

// Economic Analysis, Strategy Analysis and the economic report together.
void economicsStrategyReport(benchmark::State &state)
{
    const summary::SeasonalDataSet data = readGenerated(state);
    const stats::PriceTable table = prices(data.treatmentCount());
    for (auto _ : state) {
        const economics::Returns returns = economics::calculateReturns(data, table);
        if (returns.errorCode != 0)
            state.SkipWithError("prices refused");
        const economics::Strategy strategy = economics::rankStrategies(returns.perTreatment);
        const auto lines =
            economics::economicReport(data, table, returns, QDateTime::currentDateTime());
        benchmark::DoNotOptimize(strategy.efficient.size() + lines.size());
    }
}

// The strategy ranking of the largest file, its returns computed beforehand.
void strategy(benchmark::State &state)
{
    const summary::SeasonalDataSet data = readGenerated(state);
    const economics::Returns returns =
        economics::calculateReturns(data, prices(data.treatmentCount()));
    for (auto _ : state)
        benchmark::DoNotOptimize(economics::rankStrategies(returns.perTreatment).efficient.size());
}

} // namespace

BENCHMARK(readAndReport)->Args({50, 100})->Unit(benchmark::kMillisecond);
BENCHMARK(readOnly)->Args({8000, 100})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(readAndReport)->Args({8000, 100})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(cancelLatency)
    ->Args({8000, 100})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(economicsStrategyReport)->Args({50, 100})->Unit(benchmark::kMillisecond);
BENCHMARK(strategy)->Args({8000, 100})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
