/*
 * Draws the weather one month at a time, year by year, and redraws a month until it passes the
 * tests. An attempt draws rain first, because wet and dry days take different means and
 * deviations, then TMAX and TMIN, then tries radiation against those fixed temperatures.
 * Correlations are tested on the month alone, means and deviations on that calendar month over the
 * years so far. Accepted months go to the sink at once; a month that reaches the draw cap ends the
 * run with the test that rejected most.
 */
#include "fourier_generator/core/generate.h"

#include "fourier_generator/core/math.h"
#include "fourier_generator/core/random.h"
#include "fourier_generator/core/weatherfile.h"

#include <array>
#include <cmath>

namespace wxgen::generate
{

namespace
{
// Seeds are 32-bit products that wrap; the generator restarts from a seed at or below zero.
std::int32_t wrap(std::uint32_t v)
{
    return std::int32_t(v);
}
std::int32_t negated(std::uint32_t v)
{
    // Unsigned subtraction is defined for any product: 24 gives -24, but 2400000000 gives
    // 1894967296. A large product can therefore yield a positive seed, which continues the
    // sequence instead of restarting it.
    return std::int32_t(0u - v);
}

using Kernel = std::array<double, 31>;

// Skewed noise shaped by the month's frequency amplitudes, through their kernel.
void shape(const float *selectors, const float *positions, int nd, double skew,
           const Kernel &kernel, double *noise)
{
    double e[31];
    random::SkewedDeviate(selectors, positions, nd, 1.0, skew, e);
    double mean = 0, variance = 0;
    math::avevar(e, nd, mean, variance);
    const double sd = std::sqrt(variance);
    // Scales the sample to unit deviation without removing its mean. A zero variance would give
    // values that are not finite.
    for (int m = 0; m < nd; ++m)
        e[m] /= sd;
    math::shapeBySpectrum(e, kernel.data(), nd, noise);
}

// The written file shows temperatures in tenths of a degree. A day whose TMAX and TMIN fall
// on the same tenth would read as equal, which crop models refuse: TMAX goes one tenth above.
void keepTmaxAboveTmin(double &tmax, double &tmin)
{
    // Compares what will be printed, not the raw values: 20.04 and 19.96 both round to 200 tenths,
    // so they become 20.1 and 20.0, while 20.06 and 19.96 stay untouched.
    const double maxTenths = std::round(tmax * 10), minTenths = std::round(tmin * 10);
    if (maxTenths > minTenths)
        return;
    tmin = minTenths / 10;
    tmax = (minTenths + 1) / 10;
}

// The order is shared with TestNames and Result::rejectedBy, and the six entries from MTMAX on
// must match the order of the final checks in run().
enum Test { M012, MO13, MO23, MTMAX, MTMIN, MSRAD, STMAX, STMIN, SSRAD, TestCount };
const char *const TestNames[TestCount] = {"the TMAX-TMIN correlation (M012)",
                                          "the TMAX-SRAD correlation (MO13)",
                                          "the TMIN-SRAD correlation (MO23)",
                                          "the TMAX mean (MTMAX)",
                                          "the TMIN mean (MTMIN)",
                                          "the SRAD mean (MSRAD)",
                                          "the TMAX standard deviation (STMAX)",
                                          "the TMIN standard deviation (STMIN)",
                                          "the SRAD standard deviation (SSRAD)"};
} // namespace

Result run(const climatefile::Parameters &p, const Answers &answers, const DaySink &sink,
           const Progress &progress, const StillWorking &stillWorking)
{
    random::resetRan2();
    Result result;
    std::uint32_t s = std::uint32_t(answers.seed);
    // Counts wet days over the whole run, rejected attempts included, so the seed of the second
    // rain draw keeps changing.
    std::uint32_t w = 0;
    const int ny = answers.years;
    const double e = answers.error;
    // The month's values over all years so far, year N at (N - 1) nd.
    std::array<std::array<std::vector<double>, 3>, 12> accumulated;
    for (auto &month : accumulated)
        for (auto &v : month)
            v.resize(std::size_t(ny) * 31);

    // TMAX, TMIN and SRAD by month.
    std::array<std::array<Kernel, 12>, 3> kernels{};
    // The kernels depend only on the parameters and the month length, so they are built once and
    // reused by each attempt.
    for (std::size_t v = 0; v < 3; ++v)
        for (int l = 1; l <= 12; ++l)
            math::spectralKernel(p.harmonics[v][std::size_t(l - 1)].data(),
                                 weatherfile::daysInMonth(l),
                                 kernels[v][std::size_t(l - 1)].data());

    bool wet[31];
    double rain[31], tmax[31], tmin[31], srad[31], noise[31];
    float u[62], sel[62], pos[62];
    std::vector<Day> rows;
    for (int n = 1; n <= ny; ++n)
        for (int l = 1; l <= 12; ++l) {
            const int nd = weatherfile::daysInMonth(l);
            const int first = weatherfile::firstDay(l);
            const auto &pr = p.precipitation[std::size_t(l - 1)];
            const auto &ad = p.additional[std::size_t(l - 1)];
            if (progress)
                progress(n, l);
            // Attempts at this month; it enters the temperature seeds and is therefore raised
            // before they are formed.
            std::uint32_t c = 0;
            long long drawn = 0, reported = 0;
            std::array<long long, TestCount> rejected{};
            const std::uint32_t un = std::uint32_t(n), ul = std::uint32_t(l);
            for (;;) {
                // Tested before an attempt or a radiation try, so the total can pass the cap by
                // less than a month: with a cap of 100, a 31-day month stops at 124. Months
                // already sent to the sink stay delivered, and finished stays false. On a tie the
                // earlier test is named.
                if (drawn >= answers.drawCap) {
                    int worst = 0;
                    for (int t = 1; t < TestCount; ++t)
                        if (rejected[std::size_t(t)] > rejected[std::size_t(worst)])
                            worst = t;
                    result.year = n;
                    result.month = l;
                    result.test = TestNames[worst];
                    result.rejections = rejected[std::size_t(worst)];
                    return result;
                }
                if (stillWorking && drawn - reported >= answers.reportEvery) {
                    reported = drawn;
                    stillWorking(n, l, c, drawn);
                }
                // Never reset between months or years, so a rejected month is not redrawn from the
                // same seeds.
                ++s;
                // Rain occurrence: the chain starts afresh every month.
                random::series(negated(un * ul * s), nd, u);
                for (int m = 0; m < nd; ++m) {
                    double prob;
                    // The first two days lack a full history and use the zero- and first-order
                    // probabilities. Later days use entries 3 to 6: wet two days ago and dry
                    // yesterday gives 3 + 2 + 0 = 5.
                    if (m == 0)
                        prob = pr[0];
                    else if (m == 1)
                        prob = wet[0] ? pr[2] : pr[1];
                    else
                        prob = pr[std::size_t(3 + (wet[m - 2] ? 2 : 0) + (wet[m - 1] ? 1 : 0))];
                    wet[m] = u[m] <= prob;
                }
                for (int m = 0; m < nd; ++m) {
                    if (!wet[m]) {
                        rain[m] = 0;
                        continue;
                    }
                    std::int32_t seed = negated(un * ul * std::uint32_t(m + 1) * s);
                    const float u1 = random::ran2(seed);
                    ++w;
                    seed = negated(w * s);
                    const float u2 = random::ran2(seed);
                    // The first draw picks one of the two exponential means, the second is turned
                    // into an amount by inversion: a mean of 10 and a draw of 0.5 give about 6.93.
                    const double mean = u1 <= pr[7] ? pr[8] : pr[9];
                    rain[m] = -mean * std::log(double(u2));
                }
                ++c;
                ++result.attempts;
                drawn += nd;
                result.daysDrawn += nd;

                // Temperature noise.
                random::series(negated(ul * c * s), 2 * nd, sel);
                // One series of 2 nd draws serves both inputs: the first half selects, the second
                // half gives the positions.
                shape(sel, sel + nd, nd, ad[6], kernels[0][std::size_t(l - 1)], noise);
                for (int m = 0; m < nd; ++m) {
                    const auto &mean = p.means[std::size_t(first + m - 1)];
                    const auto &sd = p.sds[std::size_t(first + m - 1)];
                    // Means and deviations are stored in dry, wet pairs: 0 and 1 for TMAX, 2 and 3
                    // for TMIN, 4 and 5 for SRAD.
                    const std::size_t k = wet[m] ? 1 : 0;
                    tmax[m] = noise[m] * sd[k] + mean[k];
                }
                random::series(negated(s + ul * un * c), 2 * nd, sel);
                shape(sel, sel + nd, nd, ad[7], kernels[1][std::size_t(l - 1)], noise);
                for (int m = 0; m < nd; ++m) {
                    const auto &mean = p.means[std::size_t(first + m - 1)];
                    const auto &sd = p.sds[std::size_t(first + m - 1)];
                    const std::size_t k = wet[m] ? 3 : 2;
                    tmin[m] = noise[m] * sd[k] + mean[k];
                    // Swapping comes first, so that 12 and 15 become 15 and 12; the tenths rule
                    // alone would pull TMAX to just above TMIN. Both steps precede the tests,
                    // which thus measure the values delivered.
                    if (tmax[m] < tmin[m])
                        std::swap(tmax[m], tmin[m]);
                    keepTmaxAboveTmin(tmax[m], tmin[m]);
                }
                const double r = math::corrcoef(tmax, tmin, nd);
                // Written as a negated "within" so that a NaN correlation is rejected too; the
                // other tests follow the same form.
                if (!(std::fabs(r - ad[9]) <= e)) {
                    ++rejected[M012];
                    ++result.rejectedBy[M012];
                    continue;
                }

                // The month's statistics of TMAX and TMIN are known before any radiation try, and
                // the month is refused when one of them misses, whatever the tries bring. The
                // tries are then skipped, unless the next attempt continues the generator's
                // sequence rather than restarting it, which makes the tries' draws matter.
                auto &acc = accumulated[std::size_t(l - 1)];
                // A retry overwrites the same slots, so a rejected attempt leaves nothing behind
                // in the statistics. For January of year 3 the month starts at 62 and the
                // statistics cover 93 values.
                const std::size_t at = std::size_t(n - 1) * std::size_t(nd);
                for (int m = 0; m < nd; ++m) {
                    acc[0][at + std::size_t(m)] = tmax[m];
                    acc[1][at + std::size_t(m)] = tmin[m];
                }
                double mean[3], variance[3];
                for (int v = 0; v < 2; ++v)
                    math::avevar(acc[std::size_t(v)].data(), n * nd, mean[v], variance[v]);
                const Test temperatureMiss =
                    !(std::fabs(mean[0] - ad[0]) <= 0.5)                  ? MTMAX
                    : !(std::fabs(mean[1] - ad[2]) <= 0.5)                ? MTMIN
                    : !(std::fabs(std::sqrt(variance[0]) - ad[1]) <= 0.5) ? STMAX
                    : !(std::fabs(std::sqrt(variance[1]) - ad[3]) <= 0.5) ? STMIN
                                                                          : TestCount;
                // This is the rain seed the next attempt will use, after its increment of s.
                // Changing either expression alone would break the match and could alter the
                // generated sequence.
                if (temperatureMiss != TestCount && negated(un * ul * (s + 1)) <= 0) {
                    ++rejected[temperatureMiss];
                    ++result.rejectedBy[temperatureMiss];
                    continue;
                }

                // Radiation tries.
                bool radiation = false;
                // Only radiation is redrawn here; rain and temperatures stay. When the tries or
                // the cap run out, the whole month starts again from rain.
                for (std::uint32_t t = 1; t < 100000; ++t) {
                    if (drawn >= answers.drawCap)
                        break;
                    drawn += nd;
                    result.daysDrawn += nd;
                    ++result.radiationTries;
                    const std::uint32_t product = 2u * ul * un * t * s;
                    // Each series is 2 nd draws long, of which the try uses the first nd.
                    random::series(negated(product), nd, sel, nd);
                    // Equals the selectors' seed plus one: a product of 24 gives -24 and -23.
                    random::series(wrap(1u - product), nd, pos, nd);
                    shape(sel, pos, nd, ad[8], kernels[2][std::size_t(l - 1)], noise);
                    for (int m = 0; m < nd; ++m) {
                        const auto &mean = p.means[std::size_t(first + m - 1)];
                        const auto &sd = p.sds[std::size_t(first + m - 1)];
                        const std::size_t k = wet[m] ? 5 : 4;
                        // Additive noise can go below zero on a dull day; radiation cannot.
                        srad[m] = std::max(noise[m] * sd[k] + mean[k], 0.1);
                    }
                    if (!(std::fabs(math::corrcoef(tmax, srad, nd) - ad[10]) <= e)) {
                        ++rejected[MO13];
                        ++result.rejectedBy[MO13];
                        continue;
                    }
                    if (!(std::fabs(math::corrcoef(tmin, srad, nd) - ad[11]) <= e)) {
                        ++rejected[MO23];
                        ++result.rejectedBy[MO23];
                        continue;
                    }
                    radiation = true;
                    break;
                }
                if (!radiation)
                    continue;

                // Stored only after both correlations pass, since the running statistics are not
                // needed earlier.
                for (int m = 0; m < nd; ++m)
                    acc[2][at + std::size_t(m)] = srad[m];
                math::avevar(acc[2].data(), n * nd, mean[2], variance[2]);
                // Index k corresponds to test MTMAX + k, so a miss at 3 counts as STMAX. The
                // temperature entries are repeated because a month that already missed can still
                // reach this point.
                const double checks[6] = {mean[0] - ad[0],
                                          mean[1] - ad[2],
                                          mean[2] - ad[4],
                                          std::sqrt(variance[0]) - ad[1],
                                          std::sqrt(variance[1]) - ad[3],
                                          std::sqrt(variance[2]) - ad[5]};
                int failed = -1;
                for (int k = 0; k < 6; ++k)
                    if (!(std::fabs(checks[k]) <= 0.5)) {
                        failed = k;
                        break;
                    }
                if (failed >= 0) {
                    ++rejected[std::size_t(MTMAX + failed)];
                    ++result.rejectedBy[std::size_t(MTMAX + failed)];
                    continue;
                }
                rows.clear();
                for (int m = 0; m < nd; ++m)
                    rows.push_back({n, first + m, srad[m], tmax[m], tmin[m], rain[m]});
                // The vector is reused for the next month, so a sink must copy what it wants to
                // keep.
                sink(rows);
                break;
            }
        }
    result.finished = true;
    return result;
}

} // namespace wxgen::generate
