/*
 * Computes robust averages, the variance of wet-day counts and the beta distribution with its
 * inverse. The robust estimates build on one another: the median sorts a copy, the absolute
 * deviation takes two medians, and the biweight weights values by both. The beta quantile inverts
 * the incomplete beta function by repeated evaluation, and that function rests on a continued
 * fraction. Some routines take a count n, others the highest index used, which is one less.
 */
#include "weather_manager/core/stats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace skyrel
{

// Averages the first n values. An n above the size throws through at(), and n = 0 gives NaN.
double Mean(const std::vector<double> &values, int n)
{
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += values.at(static_cast<size_t>(i));
    return sum / n;
}

// Sorts the first n values upwards in place; n must not exceed the size, since the indexing is
// unchecked. For n = 5 the gaps are 2 and 1, and the last pass with gap 1 is a plain insertion
// sort, which is what guarantees the order.
void ShellSort(std::vector<double> &a, int n)
{
    for (int gap = n / 2; gap > 0; gap /= 2)
        for (int i = gap; i < n; ++i)
            for (int j = i - gap;
                 j >= 0 && a[static_cast<size_t>(j)] > a[static_cast<size_t>(j + gap)]; j -= gap)
                std::swap(a[static_cast<size_t>(j)], a[static_cast<size_t>(j + gap)]);
}

double Median(const std::vector<double> &values, int highest)
{
    const int n = highest + 1;
    if (n < 1 || static_cast<size_t>(n) > values.size())
        throw std::out_of_range("median of no values");
    if (n == 1)
        return values[0];
    // Sorted on a copy so that the caller's order survives. For 3, 1, 2, 10 the sorted middle pair
    // is 2 and 3 and the median 2.5.
    std::vector<double> copy(values.begin(), values.begin() + n);
    ShellSort(copy, n);
    const int h = n / 2;
    return n % 2 == 0 ? (copy[static_cast<size_t>(h - 1)] + copy[static_cast<size_t>(h)]) / 2
                      : copy[static_cast<size_t>(h)];
}

// The median of the distances from the median, without a scaling factor. For 1, 2, 3, 4, 100 the
// median is 3, the distances are 2, 1, 0, 1, 97 and the deviation is 1, so the outlier hardly
// counts. Median checks the range before the copy is made.
void MedianAbsoluteDeviation(const std::vector<double> &values, int highest, double &median,
                             double &deviation)
{
    median = Median(values, highest);
    std::vector<double> copy(values.begin(), values.begin() + highest + 1);
    for (double &x : copy)
        x = std::fabs(x - median);
    deviation = Median(copy, highest);
}

void BiweightEstimate(const std::vector<double> &values, int highest, double c, double &location,
                      double &scale)
{
    const int n = highest + 1;
    if (n == 1) {
        location = values[0];
        scale = 0;
        return;
    }
    double m = 0, mad = 0;
    MedianAbsoluteDeviation(values, highest, m, mad);
    // The deviation is 0 when more than half of the values are equal; 1 takes its place to keep
    // the division below defined.
    if (mad == 0)
        mad = 1;
    double num = 0, den = 0, snum = 0, sden = 0;
    for (int i = 0; i < n; ++i) {
        const double d = values[static_cast<size_t>(i)] - m;
        double u = d / (c * mad);
        // Values at c deviations or more from the median get no weight. With median 3, deviation 1
        // and c = 5, the value 100 has u = 19.4 and is left out.
        if (std::fabs(u) >= 1)
            u = 0;
        if (u == 0)
            continue;
        const double w = 1 - u * u;
        num += d * w * w;
        den += w * w;
        snum += d * d * w * w * w * w;
        sden += w * (1 - 5 * u * u);
    }
    location = den != 0 ? m + num / den : m;
    scale = sden != 0 ? std::sqrt(n * snum) / std::fabs(sden) : 0;
}

// Follows the whole distribution of the count day by day instead of using a formula. With all
// three probabilities 0.5 and n = 2, the counts 0, 1, 2 have chances 0.25, 0.5, 0.25, so the mean
// is 1, the mean square 1.5 and the variance 0.5.
double WetDayCountVariance(int n, double pdd, double pwd, double pww)
{
    // States: (dry, dry), (dry, wet), (wet, dry), (wet, wet); the day before yesterday first.
    // The probability of a wet day next from each state:
    const std::array<double, 4> wet = {pdd, pww, pwd, pww};
    // Yesterday's bit moves up to become the day before yesterday, and the new day takes the low
    // bit: from (dry, wet), which is 1, a dry day leads to 2.
    auto next = [](int state, bool w) { return ((state & 1) << 1) | (w ? 1 : 0); };
    std::array<double, 4> start = {0.25, 0.25, 0.25, 0.25};
    // Runs the chain for 50 days from an even start, so that the count begins from a mix of states
    // shaped by the probabilities.
    for (int step = 0; step < 50; ++step) {
        std::array<double, 4> s{};
        for (int k = 0; k < 4; ++k) {
            s[static_cast<size_t>(next(k, true))] +=
                start[static_cast<size_t>(k)] * wet[static_cast<size_t>(k)];
            s[static_cast<size_t>(next(k, false))] +=
                start[static_cast<size_t>(k)] * (1 - wet[static_cast<size_t>(k)]);
        }
        start = s;
    }
    const int maxCount = std::max(n, 0);
    // p[c][k] is the chance of c wet days so far with the chain in state k.
    std::vector<std::array<double, 4>> p(static_cast<size_t>(maxCount) + 1,
                                         std::array<double, 4>{});
    p[0] = start;
    for (int day = 1; day <= maxCount; ++day) {
        std::vector<std::array<double, 4>> q(p.size(), std::array<double, 4>{});
        // Before this day at most day - 1 wet days can have occurred, so c + 1 stays within the
        // vector.
        for (int c = 0; c < day; ++c)
            for (int k = 0; k < 4; ++k) {
                const double x = p[static_cast<size_t>(c)][static_cast<size_t>(k)];
                if (x == 0)
                    continue;
                q[static_cast<size_t>(c + 1)][static_cast<size_t>(next(k, true))] +=
                    x * wet[static_cast<size_t>(k)];
                q[static_cast<size_t>(c)][static_cast<size_t>(next(k, false))] +=
                    x * (1 - wet[static_cast<size_t>(k)]);
            }
        p = std::move(q);
    }
    double m = 0, s = 0;
    for (int c = 1; c <= maxCount; ++c) {
        const double pc = p[static_cast<size_t>(c)][0] + p[static_cast<size_t>(c)][1] +
                          p[static_cast<size_t>(c)][2] + p[static_cast<size_t>(c)][3];
        m += c * pc;
        s += static_cast<double>(c) * c * pc;
    }
    return m > 0 ? s - m * m : 0;
}

// Logarithm of the gamma function by a short series, for positive x; x = 5 gives about 3.178, the
// logarithm of 24. Working in logarithms avoids overflow for large x.
double LogGamma(double x)
{
    static const double c[6] = {76.18009173,  -86.50532033,  24.01409822,
                                -1.231739516, 0.00120858003, -0.00000536382};
    const double y = x - 1;
    const double t = y + 5.5;
    double series = 1;
    for (int k = 0; k < 6; ++k)
        series += c[k] / (y + k + 1);
    return (y + 0.5) * std::log(t) - t + std::log(2.50662827465 * series);
}

namespace
{
// Continued fraction of the incomplete beta function (modified Lentz).
double betaFraction(double x, double a, double b)
{
    // Stands in for a denominator that comes out as zero, so the recurrence can go on.
    const double tiny = 1e-300;
    double c = 1, d = 1 - (a + b) * x / (a + 1);
    if (std::fabs(d) < tiny)
        d = tiny;
    d = 1 / d;
    double h = d;
    // Each round applies two terms of the fraction, the even and the odd one, and ends once a
    // factor no longer changes the product noticeably.
    for (int m = 1; m <= 10000; ++m) {
        const int m2 = 2 * m;
        double aa = m * (b - m) * x / ((a + m2 - 1) * (a + m2));
        d = 1 + aa * d;
        d = std::fabs(d) < tiny ? tiny : d;
        c = 1 + aa / c;
        c = std::fabs(c) < tiny ? tiny : c;
        d = 1 / d;
        h *= d * c;
        aa = -(a + m) * (a + b + m) * x / ((a + m2) * (a + m2 + 1));
        d = 1 + aa * d;
        d = std::fabs(d) < tiny ? tiny : d;
        c = 1 + aa / c;
        c = std::fabs(c) < tiny ? tiny : c;
        d = 1 / d;
        const double del = d * c;
        h *= del;
        if (std::fabs(del - 1) < 1e-15)
            break;
    }
    return h;
}
} // namespace

double IncompleteBeta(double x, double p, double q, int &code)
{
    // The range of x is tested first, so code 129 wins when the parameters are wrong too.
    if (x < 0 || x > 1) {
        code = 129;
        return 0;
    }
    if (p <= 0 || q <= 0) {
        code = 130;
        return 0;
    }
    code = 0;
    // The ends are returned directly because the logarithms below would be infinite there.
    if (x == 0 || x == 1)
        return x;
    // std::lgamma is exact to double precision, which the quantile's inversion needs.
    const double front = std::exp(std::lgamma(p + q) - std::lgamma(p) - std::lgamma(q) +
                                  p * std::log(x) + q * std::log(1 - x));
    // The fraction converges quickly only below this point; above it the symmetry I_x(p, q) = 1 -
    // I_(1-x)(q, p) is used. For p = 2, q = 3 the limit is 3/7, so x = 0.5 goes the second way: 1
    // - 0.3125 = 0.6875.
    if (x < (p + 1) / (p + q + 2))
        return front * betaFraction(x, p, q) / p;
    return 1 - front * betaFraction(1 - x, q, p) / q;
}

// Needs positive a and b. The root is kept between lo and hi, starting from the distribution's
// mean. For a = b = 1 and u = 0.3 the start is 0.5, f is 0.2, the density is 1 and the first step
// lands on 0.3.
double BetaQuantile(double u, double a, double b)
{
    if (u <= 0)
        return 0;
    if (u >= 1)
        return 1;
    double lo = 0, hi = 1, x = a / (a + b);
    int code = 0;
    for (int i = 0; i < 200; ++i) {
        const double f = IncompleteBeta(x, a, b, code) - u;
        if (f > 0)
            hi = x;
        else
            lo = x;
        // Newton where the density allows, bisection otherwise.
        const double density = std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) +
                                        (a - 1) * std::log(x) + (b - 1) * std::log(1 - x));
        double next = density > 0 ? x - f / density : (lo + hi) / 2;
        // Written as a negated test so that a NaN step also falls back to the middle of the
        // bracket.
        if (!(next > lo && next < hi))
            next = (lo + hi) / 2;
        if (std::fabs(next - x) < 1e-12 * std::max(x, 1e-300))
            return next;
        x = next;
    }
    return x;
}

// Beyond 5.8 either way the result differs from 1 or -1 by less than 1e-15, so the limit itself is
// returned.
double ErrorFunction(double x)
{
    if (x >= 5.8)
        return 1;
    if (x <= -5.8)
        return -1;
    return std::erf(x);
}

} // namespace skyrel
