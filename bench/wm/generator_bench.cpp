// Each generator variant over 100 years: days drawn per second (attempts included), with the
// generated weather text lines formatted into a buffer, beside a plain loop that only formats
// the same lines; and the estimation of parameters from a 100-year series.
#include "bench/wm/known_parameters.h"
#include "formats/weather/dates.h"
#include "weather_manager/core/estimator.h"
#include "weather_manager/core/generator.h"
#include "weather_manager/core/generator_variants.h"
#include "weather_manager/core/monthly_targets.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace skyrel;
using kavelbench::knownParameters;

namespace
{

// Both ends are month indexes. January 1901 to December 2000 spans 36,525 days: 100 × 365 plus 25
// leap days, because 2000 is a leap year.
const int FirstMonth = weather::MonthIndex(1901, 1);
const int LastMonth = weather::MonthIndex(2000, 12);

// Built from the same parameters and the same 40 as the generators under test. The callers run it
// before their timed loop, so its cost stays out of their figures.
std::vector<weather::DayRecord> hundredYears()
{
    std::vector<weather::DayRecord> days;
    StandardWeatherGenerator g(knownParameters(), 40, MetConstants{});
    g.Generate(FirstMonth, LastMonth, [&](const weather::DayRecord &d) { days.push_back(d); });
    return days;
}

// Calls make() inside the timed loop, so building the generator, and whatever else make does,
// counts towards each iteration. The callback only formats and counts, which makes
// FormattingOnly100Years the baseline to subtract.
template <class MakeGenerator> void runGenerator(benchmark::State &state, const MakeGenerator &make)
{
    // These totals run over all iterations and must not be reset in the loop: the rate counters
    // divide them by the time of the whole run.
    long long drawn = 0, written = 0;
    std::string buffer;
    for (auto _ : state) {
        // Clearing keeps the capacity in practice, so later iterations append without growing the
        // buffer again.
        buffer.clear();
        auto g = make();
        // Generate returns the number of draws, while the callback counts the days delivered. The
        // two counters drift apart when a generator rejects attempts.
        drawn += g->Generate(FirstMonth, LastMonth, [&](const weather::DayRecord &d) {
            buffer += wtdLine(d);
            buffer += "\r\n";
            ++written;
        });
        // Makes the buffer count as used, so the formatting cannot be dropped as dead work.
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["days_drawn_per_s"] =
        benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kIsRate);
    state.counters["days_written_per_s"] =
        benchmark::Counter(static_cast<double>(written), benchmark::Counter::kIsRate);
}

void StandardGenerator100Years(benchmark::State &state)
{
    // The factory lambda captures p by reference; p lives until runGenerator has returned.
    const GeneratorParameters p = knownParameters();
    runGenerator(state,
                 [&] { return std::make_unique<StandardWeatherGenerator>(p, 40, MetConstants{}); });
}
BENCHMARK(StandardGenerator100Years)->Unit(benchmark::kMillisecond);

// Every third day of the observed series is missing.
void DataFillGenerator100Years(benchmark::State &state)
{
    const GeneratorParameters p = knownParameters();
    std::vector<weather::DayRecord> observed = hundredYears();
    // Blanks records 0, 3, 6 and so on, 12,175 of a 36,525-day series. Only the values become -99,
    // the missing code; the dates stay, so the series has no gaps in its calendar.
    for (size_t i = 0; i < observed.size(); i += 3)
        observed[i].values.fill(-99);
    runGenerator(state, [&] {
        return std::make_unique<DataFillGenerator>(p, 40, MetConstants{}, observed);
    });
}
BENCHMARK(DataFillGenerator100Years)->Unit(benchmark::kMillisecond);

void LowFrequencyGenerator100Years(benchmark::State &state)
{
    const GeneratorParameters p = knownParameters();
    LowFrequencyParameters lf;
    // Every row starts value-initialised and marked valid, so a row that is not filled below still
    // takes part as it stands.
    lf.rows.assign(LowFrequencyRows, MonthlyRow{});
    lf.valid.assign(LowFrequencyRows, true);
    for (size_t r : {LfTxSDC, LfTnSDC, LfXSDC})
        lf.rows[r].fill(0.5);
    lf.rows[LfPWSDC].fill(0.1);
    for (size_t r : {LfTxPHI, LfTnPHI, LfXPhi, LfRaPhi})
        lf.rows[r].fill(0.3);
    runGenerator(state, [&] {
        return std::make_unique<LowFrequencyWeatherGenerator>(p, lf, 40, MetConstants{});
    });
}
BENCHMARK(LowFrequencyGenerator100Years)->Unit(benchmark::kMillisecond);

// Targets from the monthly file of a 100-year series of the same parameters, so the rain
// attempts meet them as a real run would.
void RescaledGenerator100Years(benchmark::State &state)
{
    const GeneratorParameters p = knownParameters();
    QTemporaryDir dir;
    const QString targets = dir.filePath("BENC.MTH");
    // Written once, before timing. On failure the function returns without entering the loop, and
    // the benchmark reports the error instead of a time.
    if (!writeMonthlyTargetFile(targets, hundredYears(), -99, nullptr)) {
        state.SkipWithError("target file");
        return;
    }
    LongTermMeans means;
    means.valid.fill(true);
    // One value per k, repeated for all months: 1.9 for k = 0, 23.8 for 1, 12.3 for 2 and 18 for
    // 3.
    for (size_t k = 0; k < 4; ++k)
        means.value[k].fill(k == 0 ? 1.9 : k == 1 ? 23.8 : k == 2 ? 12.3 : 18);
    runGenerator(state, [&] {
        auto g = std::make_unique<RescaledWeatherGenerator>(p, means, 40, MetConstants{});
        // A new generator opens the file in every iteration, so opening is part of the measured
        // time and dir has to outlive the run.
        g->open(targets);
        return g;
    });
}
BENCHMARK(RescaledGenerator100Years)->Unit(benchmark::kMillisecond);

void Estimation100Years(benchmark::State &state)
{
    const std::vector<weather::DayRecord> days = hundredYears();
    for (auto _ : state) {
        // The series is const and shared by all iterations, so each one estimates from identical
        // input.
        Estimates e = estimateFromDays(days, 40, MetConstants{});
        benchmark::DoNotOptimize(&e);
    }
    // Every iteration handles the whole series, so the total is its length times the iterations.
    state.counters["days_per_s"] = benchmark::Counter(
        static_cast<double>(days.size() * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(Estimation100Years)->Unit(benchmark::kMillisecond);

void FormattingOnly100Years(benchmark::State &state)
{
    long long written = 0;
    std::string buffer;
    for (auto _ : state) {
        buffer.clear();
        // The values and flags stay fixed and only the date changes, so the loop measures
        // formatting without any drawing.
        weather::DayRecord d;
        d.values[weather::SRAD] = 18.2;
        d.values[weather::TMAX] = 24.1;
        d.values[weather::TMIN] = 11.3;
        d.values[weather::RAIN] = 2.5;
        d.flags.fill('G');
        // Dates are consecutive integers and the last day is included, which gives 36,525 lines
        // per iteration.
        for (int day = weather::YMDToDate(1901, 1, 1); day <= weather::YMDToDate(2000, 12, 31);
             ++day) {
            d.date = day;
            buffer += wtdLine(d);
            buffer += "\r\n";
            ++written;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["days_written_per_s"] =
        benchmark::Counter(static_cast<double>(written), benchmark::Counter::kIsRate);
}
BENCHMARK(FormattingOnly100Years)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
