// Times the field and word routines over 100,000 lines shaped like a daily weather file
// (date in columns 1-7, then SRAD, TMAX, TMIN, RAIN right-aligned in 6 columns each).
#include "formats/weather/num_str.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

// Built on the first call and shared by the four benchmarks. Each fetches it before its timed
// loop, so generating the lines is not measured.
const std::vector<std::string> &dailyLines()
{
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> out;
        out.reserve(100000);
        // The fixed seed makes the lines repeat from run to run.
        unsigned seed = 12345;
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) % 1000;
        };
        char buffer[64];
        for (int i = 0; i < 100000; ++i) {
            const int year = 1950 + i / 365;
            const int day = i % 365 + 1;
            // Each value is a space plus five characters, six columns in all. The largest values
            // stay near 50 and the smallest is -2.0, so none outgrows its width and shifts the
            // fields after it.
            std::snprintf(buffer, sizeof buffer, "%4d%03d %5.1f %5.1f %5.1f %5.1f", year, day,
                          5.0 + next() / 40.0, 15.0 + next() / 50.0, next() / 60.0 - 2.0,
                          next() % 4 == 0 ? next() / 20.0 : 0.0);
            out.emplace_back(buffer);
        }
        return out;
    }();
    return lines;
}

void BM_FieldToReal(benchmark::State &state)
{
    const auto &lines = dailyLines();
    for (auto _ : state) {
        double sum = 0.0;
        for (const auto &line : lines) {
            // Columns count from 1: the first field covers 8 to 13, the last 26 to 31.
            for (int column : {8, 14, 20, 26}) {
                double v = 0.0;
                weather::FieldToReal(v, line, column, 6);
                sum += v;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    // Four fields are read per line, so an item is one field and an iteration has 400,000.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()) * 4);
}
BENCHMARK(BM_FieldToReal)->Unit(benchmark::kMillisecond);

void BM_FieldToInt(benchmark::State &state)
{
    const auto &lines = dailyLines();
    for (auto _ : state) {
        // Needs 64 bits: 100,000 dates of about 2,000,000 add up to some 2 × 10^11.
        std::int64_t sum = 0;
        for (const auto &line : lines) {
            std::int32_t v = 0;
            // Reads year and day of year as one number, such as 1950001.
            weather::FieldToInt(v, line, 1, 7);
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_FieldToInt)->Unit(benchmark::kMillisecond);

void BM_ExtractWords(benchmark::State &state)
{
    const auto &lines = dailyLines();
    for (auto _ : state) {
        std::size_t total = 0;
        // Adding up the sizes makes every result count as used.
        for (const auto &line : lines)
            total += weather::ExtractWords(2, 3, line).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_ExtractWords)->Unit(benchmark::kMillisecond);

void BM_WordCount(benchmark::State &state)
{
    const auto &lines = dailyLines();
    for (auto _ : state) {
        // A line holds five words, the date and four values, so the total of 500,000 fits easily.
        unsigned total = 0;
        for (const auto &line : lines)
            total += weather::WordCount(line);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_WordCount)->Unit(benchmark::kMillisecond);

} // namespace
