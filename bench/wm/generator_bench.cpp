// The standard generator over 100 years: days drawn per second (attempts included), with the
// generated weather text lines formatted into a buffer, beside a plain loop that only formats
// the same lines.
#include "dates.h"
#include "weather_manager/core/generator.h"

#include <benchmark/benchmark.h>

using namespace weather;

namespace
{

GeneratorParameters knownParameters()
{
    GeneratorParameters p;
    auto row = [](double v) {
        MonthlyRow r;
        r.fill(v);
        return r;
    };
    p.rows.assign(HighFrequencyRows, row(0));
    p.valid.assign(HighFrequencyRows, true);
    p.hasXMeans = true;
    const std::pair<size_t, double> values[] = {
        {HfTxMND, 25},  {HfTxSDD, 3},  {HfTxMNW, 21},  {HfTxSDW, 3},    {HfTnMND, 12},
        {HfTnSDD, 2.5}, {HfTnMNW, 13}, {HfTnSDW, 2.5}, {HfKu, 0.75},    {HfXMND, 20},
        {HfXSDD, 1},    {HfXMNW, 12},  {HfXSDW, 1.2},  {HfXMeanDry, 1}, {HfXMeanWet, -0.5},
        {HfAlpha, 0.3}, {HfBeta1, 2},  {HfBeta2, 12},  {HfPDDW, 0.2},   {HfPWDW, 0.3},
        {HfPWW, 0.5},   {HfPW, 0.29}};
    for (const auto &[r, v] : values)
        p.rows[r] = row(v);
    return p;
}

void StandardGenerator100Years(benchmark::State &state)
{
    const GeneratorParameters p = knownParameters();
    long long drawn = 0, written = 0;
    std::string buffer;
    for (auto _ : state) {
        buffer.clear();
        StandardWeatherGenerator g(p, 40, MetConstants{});
        drawn += g.Generate(MonthIndex(1901, 1), MonthIndex(2000, 12), [&](const DayRecord &d) {
            buffer += wtdLine(d);
            buffer += "\r\n";
            ++written;
        });
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["days_drawn_per_s"] =
        benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kIsRate);
    state.counters["days_written_per_s"] =
        benchmark::Counter(static_cast<double>(written), benchmark::Counter::kIsRate);
}
BENCHMARK(StandardGenerator100Years)->Unit(benchmark::kMillisecond);

void FormattingOnly100Years(benchmark::State &state)
{
    long long written = 0;
    std::string buffer;
    for (auto _ : state) {
        buffer.clear();
        DayRecord d;
        d.values[SRAD] = 18.2;
        d.values[TMAX] = 24.1;
        d.values[TMIN] = 11.3;
        d.values[RAIN] = 2.5;
        d.flags.fill('G');
        for (int day = YMDToDate(1901, 1, 1); day <= YMDToDate(2000, 12, 31); ++day) {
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
