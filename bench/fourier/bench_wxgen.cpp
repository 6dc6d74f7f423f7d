// Hurnel's generation from the demo station's climate file over 100 years at E 0.1: days drawn
// per second (every day of every attempt and radiation try) beside days written per second; and
// Gaddor's estimation from those 100 years.
#include "bench/fourier/demo_parameters.h"
#include "fourier_generator/core/estimate.h"
#include "fourier_generator/core/generate.h"
#include "fourier_generator/core/weatherfile.h"
#include "fourier_generator/core/wtgfile.h"

#include "platform/text_io.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace wxgen;

namespace
{
climatefile::Parameters demoParameters()
{
    return kavelbench::demoClimate();
}

// Also the seconds spent on year 1, where one year's statistics are hardest to meet.
std::vector<generate::Day> hundredYears(const climatefile::Parameters &p, long long &drawn,
                                        double *yearOne = nullptr)
{
    std::vector<generate::Day> days;
    generate::Answers a;
    a.years = 100;
    a.error = 0.1;
    a.seed = 12345;
    const auto start = std::chrono::steady_clock::now();
    const generate::Result r = generate::run(
        p, a,
        [&](const std::vector<generate::Day> &month) {
            days.insert(days.end(), month.begin(), month.end());
        },
        [&](int year, int month) {
            if (yearOne && year == 2 && month == 1)
                *yearOne =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
    drawn = r.daysDrawn;
    return days;
}

void Generate100Years(benchmark::State &state)
{
    const climatefile::Parameters p = demoParameters();
    long long drawn = 0, written = 0;
    double yearOne = 0;
    for (auto _ : state) {
        long long d = 0;
        const std::vector<generate::Day> days = hundredYears(p, d, &yearOne);
        drawn += d;
        written += static_cast<long long>(days.size());
        benchmark::DoNotOptimize(days.data());
    }
    state.counters["days_drawn"] = benchmark::Counter(double(drawn), benchmark::Counter::kIsRate);
    state.counters["days_written"] =
        benchmark::Counter(double(written), benchmark::Counter::kIsRate);
    state.counters["year1_seconds"] = yearOne;
}
BENCHMARK(Generate100Years)->Unit(benchmark::kSecond)->Iterations(1);

// Gaddor's work on Hurnel's output: reading the daily file, estimating, building the lines.
void Estimate100Years(benchmark::State &state)
{
    long long drawn = 0;
    const std::vector<generate::Day> days = hundredYears(demoParameters(), drawn);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DEMV.wtg"));
    std::vector<std::string> lines = wtgfile::header("DEMV", 41.8, -2.6, 780);
    for (const generate::Day &d : days)
        lines.push_back(wtgfile::row(d));
    if (!platform::writeTextLines(path, lines))
        std::abort();
    for (auto _ : state) {
        weatherfile::DailyFile file;
        climatefile::Parameters p;
        std::string error;
        if (!weatherfile::read(path, file, error) ||
            !estimate::estimate(file, "DEMV", p, {}, error))
            std::abort();
        benchmark::DoNotOptimize(climatefile::write(p));
    }
}
BENCHMARK(Estimate100Years)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
