// How a cost grows with its input: one case run at 1x, 4x and 16x of its input, each size timed
// a number of times, with each figure's minimum and median and the median's ratio to 1x's. The
// ratio divided by the size factor is how far the cost is from linear: near 1 while it grows in
// step with its input, well above 1 when it grows faster (a search per row, a quadratic copy).
//
// The sizes are timed in turn (1x, 4x, 16x, 1x, ...) after one untimed round, so a machine that
// slows down or speeds up during the run moves every size alike and the ratios still hold.
//
// A benchmark program built on it takes "[repetitions] [base]" on its command line: five
// repetitions by default, and the base (the 1x size) each case documents.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kavelbench
{

// Milliseconds since a start, for the figures of one run.
class Stopwatch
{
public:
    Stopwatch() : m_start(std::chrono::steady_clock::now()) {}
    // Milliseconds since the start or the last lap.
    double lap()
    {
        const auto now = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - m_start).count();
        m_start = now;
        return ms;
    }

private:
    std::chrono::steady_clock::time_point m_start;
};

// One timed run of one size: the milliseconds of each of the case's figures, in their order.
using GrowthRun = std::function<std::vector<double>()>;

struct GrowthCase {
    std::string name;                 // the heading printed above the case's table
    std::vector<std::string> figures; // names of the costs one run measures
    // Makes the input of the given size (untimed) and returns its timed run. The input lives as
    // long as the run does.
    std::function<GrowthRun(int size)> prepare;
    // Text of a size for the table, e.g. "2000 treatments"; the factor alone when not set.
    std::function<std::string(int size)> describe;
    // Pairs of figures (a, b) whose medians' quotient a / b is printed at every size, e.g. a
    // read against a plain count of the same file's lines.
    std::vector<std::pair<size_t, size_t>> quotients;
};

struct GrowthOptions {
    int repetitions = 5;
    int base = 0; // the 1x size; the case's default when 0
    std::vector<int> factors{1, 4, 16};
};

// "[repetitions] [base]" from a benchmark program's command line.
inline GrowthOptions growthOptions(int argc, char **argv, int defaultBase)
{
    GrowthOptions o;
    o.base = defaultBase;
    if (argc > 1)
        o.repetitions = std::max(1, std::atoi(argv[1]));
    if (argc > 2)
        o.base = std::max(1, std::atoi(argv[2]));
    return o;
}

// Runs the case at every factor of the base and prints its table. Returns the largest
// ratio-to-linear of any figure (1 for a case that grows exactly with its input).
inline double runGrowth(const GrowthCase &c, const GrowthOptions &o)
{
    std::printf("\n%s\n", c.name.c_str());
    std::fflush(stdout);
    std::vector<GrowthRun> runs;
    for (int f : o.factors)
        runs.push_back(c.prepare(o.base * f));
    const size_t sizes = runs.size(), figures = c.figures.size();
    // times[size][figure] = the medians' samples
    std::vector<std::vector<std::vector<double>>> times(sizes,
                                                        std::vector<std::vector<double>>(figures));
    for (int r = -1; r < o.repetitions; ++r)
        for (size_t s = 0; s < sizes; ++s) {
            const std::vector<double> t = runs[s]();
            if (r < 0)
                continue; // the untimed round: files in the page cache, code warm
            for (size_t k = 0; k < figures && k < t.size(); ++k)
                times[s][k].push_back(t[k]);
        }
    std::printf("  %-22s %-18s %10s %10s %8s %10s\n", "figure", "size", "min ms", "median ms",
                "ratio", "ratio/size");
    double worst = 0;
    for (size_t k = 0; k < figures; ++k) {
        double first = 0;
        for (size_t s = 0; s < sizes; ++s) {
            std::vector<double> &v = times[s][k];
            std::sort(v.begin(), v.end());
            const double median = v.empty() ? 0 : v[v.size() / 2];
            if (s == 0)
                first = median;
            const double ratio = first > 0 ? median / first : 0;
            const double linear = ratio / double(o.factors[s]);
            if (s > 0)
                worst = std::max(worst, linear);
            const std::string size =
                c.describe ? c.describe(o.base * o.factors[s]) : std::to_string(o.factors[s]) + "x";
            std::printf("  %-22s %-18s %10.2f %10.2f %8.2f %10.2f%s\n", c.figures[k].c_str(),
                        size.c_str(), v.empty() ? 0 : v.front(), median, ratio, linear,
                        s > 0 && linear > 1.3 ? "  above 1.3x linear" : "");
        }
    }
    for (const auto &[a, b] : c.quotients)
        for (size_t s = 0; s < sizes && a < figures && b < figures; ++s) {
            const std::vector<double> &x = times[s][a], &y = times[s][b];
            const double median = x.empty() ? 0 : x[x.size() / 2];
            const double reference = y.empty() ? 0 : y[y.size() / 2];
            const std::string size =
                c.describe ? c.describe(o.base * o.factors[s]) : std::to_string(o.factors[s]) + "x";
            std::printf("  %s / %s at %s: %.1f\n", c.figures[a].c_str(), c.figures[b].c_str(),
                        size.c_str(), reference > 0 ? median / reference : 0.0);
        }
    std::fflush(stdout);
    return worst;
}

} // namespace kavelbench
