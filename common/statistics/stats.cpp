#include "common/statistics/stats.h"

#include "formats/summary/header.h"
#include "platform/rounding.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

namespace stats
{

namespace
{

// A report sorts one short column per treatment and variable, hundreds of thousands of them,
// and std::sort's comparisons there are mispredicted branches half the time. Short columns are
// merge-sorted instead: halves as even as can be, down to blocks of at most sixteen sorted by a
// network of minima and maxima, each merge taking values by selects in place of branches and
// from both ends at once. Longer columns (seldom met) go to std::sort, so the scratch stays small.
constexpr size_t MergeSortLimit = 1024;

inline void compareExchange(double &a, double &b)
{
    const double low = std::min(a, b);
    b = std::max(a, b);
    a = low;
}

// Sorting networks: the 19 compare-exchanges that sort eight values (the fewest there are) and
// Batcher's 63 (odd-even merge) that sort sixteen, applied with their indices known when compiled,
// so the values stay in registers.
constexpr unsigned char EightNetwork[][2] = {{0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6},
                                             {3, 7}, {0, 1}, {2, 3}, {4, 5}, {6, 7}, {2, 4}, {3, 5},
                                             {1, 4}, {3, 6}, {1, 2}, {3, 4}, {5, 6}};
constexpr unsigned char SixteenNetwork[][2] = {
    {0, 1},   {2, 3},   {0, 2},   {1, 3},   {1, 2},   {4, 5},  {6, 7},   {4, 6},   {5, 7},
    {5, 6},   {0, 4},   {2, 6},   {2, 4},   {1, 5},   {3, 7},  {3, 5},   {1, 2},   {3, 4},
    {5, 6},   {8, 9},   {10, 11}, {8, 10},  {9, 11},  {9, 10}, {12, 13}, {14, 15}, {12, 14},
    {13, 15}, {13, 14}, {8, 12},  {10, 14}, {10, 12}, {9, 13}, {11, 15}, {11, 13}, {9, 10},
    {11, 12}, {13, 14}, {0, 8},   {4, 12},  {4, 8},   {2, 10}, {6, 14},  {6, 10},  {2, 4},
    {6, 8},   {10, 12}, {1, 9},   {5, 13},  {5, 9},   {3, 11}, {7, 15},  {7, 11},  {3, 5},
    {7, 9},   {11, 13}, {1, 2},   {3, 4},   {5, 6},   {7, 8},  {9, 10},  {11, 12}, {13, 14}};

template <size_t Width, size_t Count, size_t... I>
inline void applyNetwork(double (&w)[Width], const unsigned char (&network)[Count][2],
                         std::index_sequence<I...>)
{
    (compareExchange(w[network[I][0]], w[network[I][1]]), ...);
}

// Up to Width values from `from`, filled up with +inf, through the network, into `to`. The fill
// sorts last, so the first n places hold the values in order.
template <size_t Width, size_t Count>
inline void sortByNetwork(const double *from, size_t n, double *to,
                          const unsigned char (&network)[Count][2])
{
    double w[Width];
    for (size_t i = 0; i < Width; ++i)
        w[i] = i < n ? from[i] : std::numeric_limits<double>::infinity();
    applyNetwork(w, network, std::make_index_sequence<Count>());
    for (size_t i = 0; i < n; ++i)
        to[i] = w[i];
}

// Merges the sorted runs v[0, n) and v[n, n + m), m being n or n + 1, into out. The front takes
// the smallest values and the back the largest, each in n - 1 steps (one more at the front when
// m = n + 1), so the two chains of loads and selects run side by side and neither passes its
// runs' ends: the front's left run may end only at its last value, where it reads the right run's
// first, the very value it then takes. Ties take the left value at the front and the right one
// at the back, the order of one plain merge.
inline void mergeHalves(const double *v, size_t n, size_t m, double *out)
{
    const double *left = v, *right = v + n;
    const double *frontLeft = left, *frontRight = right;
    const double *backLeft = left + n - 1, *backRight = right + m - 1;
    double *front = out, *back = out + n + m - 1;
    auto takeFront = [&] {
        const double a = *frontLeft, b = *frontRight;
        const bool fromRight = b < a;
        *front++ = fromRight ? b : a;
        frontLeft += !fromRight;
        frontRight += fromRight;
    };
    if (m > n)
        takeFront();
    for (size_t k = 1; k < n; ++k) {
        takeFront();
        const double c = *backLeft, d = *backRight;
        const bool fromLeft = d < c;
        *back-- = fromLeft ? c : d;
        backLeft -= fromLeft;
        backRight -= !fromLeft;
    }
    *front = std::min(*frontLeft, *frontRight);
    *back = std::max(*backLeft, *backRight);
}

// Sorts v[0, n) into v, or into scratch[0, n) when intoScratch. Each level sorts its halves into
// the other buffer and merges them back, so no level copies.
void mergeSort(double *v, double *scratch, size_t n, bool intoScratch)
{
    if (n <= 16) {
        double *to = intoScratch ? scratch : v;
        if (n <= 8)
            sortByNetwork<8>(v, n, to, EightNetwork);
        else
            sortByNetwork<16>(v, n, to, SixteenNetwork);
        return;
    }
    const size_t half = n / 2;
    mergeSort(v, scratch, half, !intoScratch);
    mergeSort(v + half, scratch + half, n - half, !intoScratch);
    if (intoScratch)
        mergeHalves(v, half, n - half, scratch);
    else
        mergeHalves(scratch, half, n - half, v);
}

} // namespace

void sortAscending(std::span<double> values)
{
    // Equal values that differ in their bits (-0 and 0) or NaN, which compares with nothing:
    // only std::sort's own order gives the same figures there. Found from the bits, without
    // branches, so the search runs over a whole column at once.
    bool odd = false;
    for (double v : values) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
        odd |= (bits == std::uint64_t(1) << 63) | ((bits << 1) > (std::uint64_t(0x7FF) << 53));
    }
    if (!odd && values.size() <= MergeSortLimit) {
        double scratch[MergeSortLimit];
        mergeSort(values.data(), scratch, values.size(), false);
    } else
        std::sort(values.begin(), values.end());
}

Moments sampleMoments(std::span<const double> values)
{
    Moments m;
    const size_t n = values.size();
    if (n == 0)
        return m;
    double sum = 0;
    m.minimum = m.maximum = values[0];
    for (double v : values) {
        sum += v;
        m.minimum = std::min(m.minimum, v);
        m.maximum = std::max(m.maximum, v);
    }
    m.mean = sum / double(n);
    if (n == 1 || m.minimum == m.maximum)
        return m;
    double s2 = 0, s3 = 0, s4 = 0;
    for (double v : values) {
        const double d = v - m.mean;
        const double d2 = d * d;
        s2 += d2;
        s3 += d2 * d;
        s4 += d2 * d2;
    }
    m.variance = s2 / double(n - 1);
    m.third = s3 / double(n);
    m.fourth = s4 / double(n);
    m.sd = std::sqrt(m.variance);
    m.skewness = m.third / std::sqrt(m.variance * m.variance * m.variance);
    m.kurtosis = m.fourth / (m.variance * m.variance);
    return m;
}

double Percentiles::figure(int s) const
{
    const double all[] = {mean, sd, minimum, p10, p25, p50, p75, p90, maximum};
    return s >= 1 && s <= 9 ? all[s - 1] : 0.0;
}

double quantileSorted(std::span<const double> sorted, double p)
{
    if (sorted.empty())
        return 0;
    const double h = double(sorted.size() - 1) * p;
    const size_t lo = static_cast<size_t>(std::floor(h));
    if (lo + 1 >= sorted.size())
        return sorted.back();
    return sorted[lo] + (h - double(lo)) * (sorted[lo + 1] - sorted[lo]);
}

bool tukeyPercentiles(std::vector<double> &values, Percentiles &out)
{
    out = Percentiles();
    if (values.empty())
        return false;
    sortAscending(values);
    const Moments m = sampleMoments(values);
    out.mean = m.mean;
    out.sd = m.sd;
    out.minimum = values.front();
    out.maximum = values.back();
    out.p10 = quantileSorted(values, 0.10);
    out.p25 = quantileSorted(values, 0.25);
    out.p50 = quantileSorted(values, 0.50);
    out.p75 = quantileSorted(values, 0.75);
    out.p90 = quantileSorted(values, 0.90);
    return true;
}

Percentiles tukeyPercentiles(std::vector<double> values)
{
    Percentiles p;
    tukeyPercentiles(values, p);
    return p;
}

std::vector<double> presentValues(std::span<const double> values)
{
    std::vector<double> out;
    out.reserve(values.size());
    for (double v : values)
        if (!summary::isMissing(v))
            out.push_back(v);
    return out;
}

TreatmentFigures figuresOfPresent(std::span<const double> values)
{
    TreatmentFigures t;
    std::vector<double> present = presentValues(values);
    t.total = static_cast<int>(values.size());
    t.used = static_cast<int>(present.size());
    tukeyPercentiles(present, t.figures);
    return t;
}

std::string figureText(double value, bool present, int width, int decimals)
{
    std::string text = present ? platform::fixedText(value, decimals) : std::string(MissingText);
    if (int(text.size()) < width)
        text.insert(0, size_t(width) - text.size(), ' ');
    return text;
}

double giniMeanDifference(std::vector<double> &values)
{
    const size_t n = values.size();
    sortAscending(values);
    if (n < 2)
        return 0;
    // Sum over pairs i < j of x[j] - x[i] = sum of x[k] * (2k - n + 1), k from 0.
    double sum = 0;
    for (size_t k = 0; k < n; ++k)
        sum += values[k] * (2.0 * double(k) - double(n) + 1.0);
    return sum / (double(n) * double(n - 1) / 2.0) / 2.0;
}

} // namespace stats
