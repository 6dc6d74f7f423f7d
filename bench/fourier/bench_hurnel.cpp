// Hurnel's generation of 25 and 100 years from the demo station's climate file at E 0.1 and
// seed 12345, its first year timed apart (one month's statistics over a single year are the
// hardest to meet), beside the suite's standard generator making daily weather for the same
// years, the other way the weather manager offers to the same end. Each size is timed a number
// of times, the two in turn; printed per size: minimum and median of each, Hurnel's first year
// and its later years per year, the median of the pairs' ratios, and Hurnel's median against
// 80 ms a year (100 years in 8 s), the most a run of the spectral generator should take: its
// months are redrawn until they meet their targets, which a one-pass generator never does.
//
//     bench_hurnel [repetitions]
#include "bench/fourier/demo_parameters.h"
#include "bench/support/growth.h"
#include "bench/wm/known_parameters.h"
#include "formats/weather/dates.h"
#include "fourier_generator/core/generate.h"
#include "weather_manager/core/generator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double least(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

struct SpectralRun {
    double ms = 0, firstYearMs = 0;
    long long written = 0;
};

SpectralRun spectral(const wxgen::climatefile::Parameters &p, int years)
{
    wxgen::generate::Answers a;
    a.years = years;
    a.error = 0.1;
    a.seed = 12345;
    SpectralRun r;
    kavelbench::Stopwatch clock;
    const wxgen::generate::Result result = wxgen::generate::run(
        p, a,
        [&](const std::vector<wxgen::generate::Day> &month) {
            r.written += (long long)month.size();
        },
        [&](int year, int month) {
            if (year == 2 && month == 1)
                r.firstYearMs = clock.lap();
        });
    r.ms = clock.lap() + r.firstYearMs;
    if (years == 1)
        r.firstYearMs = r.ms;
    if (!result.finished || r.written != 365LL * years) {
        std::fprintf(stderr, "the spectral generator did not finish\n");
        std::exit(1);
    }
    return r;
}

double standard(int years)
{
    skyrel::StandardWeatherGenerator g(kavelbench::knownParameters(), 40, skyrel::MetConstants{});
    long long written = 0;
    kavelbench::Stopwatch clock;
    g.Generate(weather::MonthIndex(1901, 1), weather::MonthIndex(1900 + years, 12),
               [&](const weather::DayRecord &) { ++written; });
    const double ms = clock.lap();
    if (written < 365LL * years) {
        std::fprintf(stderr, "the standard generator did not finish\n");
        std::exit(1);
    }
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const wxgen::climatefile::Parameters p = kavelbench::demoClimate();
    std::printf("%6s | %10s %10s | %12s %12s | %10s %10s | %8s | %9s\n", "years", "min ms",
                "median ms", "year 1 ms", "later ms/yr", "std min", "std median", "ratio",
                "/80ms/yr");
    for (int years : {25, 100}) {
        std::vector<double> total, first, later, reference, ratio;
        for (int r = -1; r < repetitions; ++r) {
            const SpectralRun a = spectral(p, years);
            const double b = standard(years);
            if (r < 0)
                continue; // one untimed round
            total.push_back(a.ms);
            first.push_back(a.firstYearMs);
            later.push_back((a.ms - a.firstYearMs) / (years - 1));
            reference.push_back(b);
            ratio.push_back(a.ms / b);
        }
        std::printf("%6d | %10.1f %10.1f | %12.1f %12.1f | %10.1f %10.1f | %8.1f | %9.2f\n", years,
                    least(total), median(total), median(first), median(later), least(reference),
                    median(reference), median(ratio), median(total) / (80.0 * years));
        std::fflush(stdout);
    }
    return 0;
}
