// Statistics against R 4.2 (mean, sd, quantile type 7; skewness and kurtosis by the moment
// formulas: m3 / var^1.5 and m4 / var^2 with var the sample variance and m3, m4 over n).
#include "common/statistics/report_rows.h"
#include "common/statistics/stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>

using namespace stats;

TEST(Statistics, MatchR)
{
    std::vector<double> v{12.5, 3, 7.25, 9, 1, 15, 4};
    const Moments m = sampleMoments(v);
    EXPECT_NEAR(m.mean, 7.392857143, 1e-9);
    EXPECT_NEAR(m.sd, 5.135369880, 1e-9);
    EXPECT_NEAR(m.skewness, 0.203033912, 1e-9);
    EXPECT_NEAR(m.kurtosis, 1.275763305, 1e-9);
    Percentiles p;
    ASSERT_TRUE(tukeyPercentiles(v, p));
    // quantile(v, c(.1, .25, .5, .75, .9))
    EXPECT_NEAR(p.p10, 2.2, 1e-9);
    EXPECT_NEAR(p.p25, 3.5, 1e-9);
    EXPECT_NEAR(p.p50, 7.25, 1e-9);
    EXPECT_NEAR(p.p75, 10.75, 1e-9);
    EXPECT_NEAR(p.p90, 13.5, 1e-9);
    EXPECT_EQ(p.minimum, 1);
    EXPECT_EQ(p.maximum, 15);
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
}

TEST(Statistics, LargeOffsetKeepsTheSpread)
{
    // Raw power sums lose the spread here (5.13392 at +1e7, 0 at +1e9).
    for (double offset : {1e7, 1e9}) {
        std::vector<double> v{12.5, 3, 7.25, 9, 1, 15, 4};
        for (double &x : v)
            x += offset;
        EXPECT_NEAR(sampleMoments(v).sd, 5.135369880, 1e-6) << offset;
    }
}

TEST(Statistics, EdgeCases)
{
    // 1..5: the Part's worked example.
    const Percentiles five = tukeyPercentiles({5, 4, 3, 2, 1});
    EXPECT_DOUBLE_EQ(five.p10, 1.4);
    EXPECT_DOUBLE_EQ(five.p25, 2);
    EXPECT_DOUBLE_EQ(five.p90, 4.6);
    // One value: every figure is the value, sd 0.
    const Percentiles one = tukeyPercentiles({42});
    for (int s : {1, 3, 4, 5, 6, 7, 8, 9})
        EXPECT_EQ(one.figure(s), 42) << s;
    EXPECT_EQ(one.sd, 0);
    // No values: refused, nothing set.
    std::vector<double> none;
    Percentiles p;
    EXPECT_FALSE(tukeyPercentiles(none, p));
    EXPECT_EQ(p.mean, 0);
    // All equal: spread figures 0, min and max from the data (negative values too).
    const Moments equal = sampleMoments(std::vector<double>{-3, -3, -3});
    EXPECT_EQ(equal.mean, -3);
    EXPECT_EQ(equal.minimum, -3);
    EXPECT_EQ(equal.maximum, -3);
    EXPECT_EQ(equal.variance, 0);
    EXPECT_EQ(equal.kurtosis, 0);
    // n = 2, values 1 and 3: var 2, m3 0, m4 1, kurtosis 0.25.
    const Moments two = sampleMoments(std::vector<double>{1, 3});
    EXPECT_DOUBLE_EQ(two.variance, 2);
    EXPECT_DOUBLE_EQ(two.fourth, 1);
    EXPECT_DOUBLE_EQ(two.kurtosis, 0.25);
}

TEST(Statistics, PercentilesOfAShuffledHundred)
{
    // 1..100 in a shuffled order; R: quantile(1:100, c(.1, .25, .5, .75, .9)) gives 10.9, 25.75,
    // 50.5, 75.25, 90.1 and sd(1:100) 29.01149 (sqrt(100 * 101 / 12)).
    std::vector<double> v;
    for (int i = 1; i <= 100; ++i)
        v.push_back(i);
    std::shuffle(v.begin(), v.end(), std::mt19937(7));
    const Percentiles p = tukeyPercentiles(v);
    EXPECT_DOUBLE_EQ(p.p10, 10.9);
    EXPECT_DOUBLE_EQ(p.p25, 25.75);
    EXPECT_DOUBLE_EQ(p.p50, 50.5);
    EXPECT_DOUBLE_EQ(p.p75, 75.25);
    EXPECT_DOUBLE_EQ(p.p90, 90.1);
    EXPECT_EQ(p.minimum, 1);
    EXPECT_EQ(p.maximum, 100);
    EXPECT_EQ(p.mean, 50.5);
    EXPECT_NEAR(p.sd, 29.01149, 1e-5);
}

// The mean and deviations are summed in sorted order, so the sort must give std::sort's order
// bit for bit: short and long columns, ties, runs already in order, infinities, and the values
// that compare equal with other bits (-0 beside 0) or with nothing (NaN).
TEST(Statistics, SortAscendingGivesStdSortOrder)
{
    std::mt19937_64 random(19991231);
    std::vector<size_t> sizes;
    for (size_t n = 0; n <= 40; ++n)
        sizes.push_back(n);
    for (size_t n : {63, 64, 65, 99, 100, 101, 128, 129, 255, 256, 1000, 1023, 1024, 1025, 3000})
        sizes.push_back(n);
    const double inf = std::numeric_limits<double>::infinity();
    for (size_t n : sizes)
        for (int kind = 0; kind < 6; ++kind) {
            // Distinct values mostly, many ties, in order, reversed, infinities, zeros of
            // both signs.
            std::vector<double> v(n);
            for (size_t i = 0; i < n; ++i) {
                const double u = double(random() % 2000001) / 100.0 - 10000.0;
                const double zero = i % 2 ? -0.0 : 0.0, infinite = i % 2 ? inf : -inf;
                const double values[] = {u,
                                         double(random() % 4),
                                         double(i),
                                         double(n - i),
                                         i % 5 == 0 ? infinite : u,
                                         i % 3 == 0 ? zero : u};
                v[i] = values[kind];
            }
            if (kind == 5 && n > 4)
                v[n / 2] = std::numeric_limits<double>::quiet_NaN();
            std::vector<double> expected = v;
            std::sort(expected.begin(), expected.end());
            sortAscending(v);
            EXPECT_TRUE(n == 0 || std::memcmp(v.data(), expected.data(), n * sizeof(double)) == 0)
                << "n " << n << " kind " << kind;
        }
}

TEST(Statistics, GiniMeanDifference)
{
    std::vector<double> v{3, 1, 2};
    EXPECT_NEAR(giniMeanDifference(v), 0.666666667, 1e-9);
    std::vector<double> equal{5, 5};
    EXPECT_EQ(giniMeanDifference(equal), 0);
    std::vector<double> single{5};
    EXPECT_EQ(giniMeanDifference(single), 0);
    // Against the pairwise definition on a larger set.
    std::vector<double> many;
    for (int i = 0; i < 50; ++i)
        many.push_back((i * 37) % 101 - 20.5);
    double pairs = 0;
    for (size_t i = 0; i < many.size(); ++i)
        for (size_t j = i + 1; j < many.size(); ++j)
            pairs += std::fabs(many[i] - many[j]);
    const double expected = pairs / (50.0 * 49 / 2) / 2;
    EXPECT_NEAR(giniMeanDifference(many), expected, 1e-9);
}

TEST(Statistics, FiguresRoundTheDecimalTheyStandFor)
{
    // A figure is the decimal its value stands for, rounded with an exact half away from zero,
    // by hand: 12137.25 to one decimal is 12137.3 (printf writes 12137.2, its half to even);
    // 4.315 and 4.055 to two are 4.32 and 4.06 (printf, reading the binary values just below
    // the halves, writes 4.31 and 4.05). A negative value that rounds to zero keeps its sign;
    // a negative zero has none.
    const struct {
        double value;
        int width, decimals;
        const char *text;
    } halves[] = {
        {12137.25, 10, 1, "   12137.3"}, {4.315, 12, 2, "        4.32"},
        {4.055, 12, 2, "        4.06"},  {-4.055, 0, 2, "-4.06"},
        {0.15, 10, 1, "       0.2"},     {0.25, 10, 1, "       0.3"},
        {2.675, 12, 2, "        2.68"},  {12345.65, 10, 1, "   12345.7"},
        {5216.5, 3, 0, "5217"},          {123456789.125, 12, 2, "123456789.13"},
        {-0.0, 10, 1, "       0.0"},     {-0.001, 8, 2, "   -0.00"},
    };
    for (const auto &h : halves)
        EXPECT_EQ(stats::figureText(h.value, true, h.width, h.decimals), h.text) << h.value;
    // Away from a half the text is printf's, digit for digit: tiny, wide and long values.
    const double values[] = {0,
                             1e-7,
                             -1e-7,
                             9389.8,
                             1e15,
                             1e22,
                             -1e300,
                             0.1 + 0.2,
                             std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (double v : values)
        for (const auto &[width, decimals] : {std::pair{10, 1}, {12, 2}, {3, 0}, {0, 3}}) {
            char expected[400];
            std::snprintf(expected, sizeof expected, "%*.*f", width, decimals, v);
            EXPECT_EQ(stats::figureText(v, true, width, decimals), expected)
                << v << " " << width << " " << decimals;
        }
    EXPECT_EQ(stats::figureText(1, false, 10, 1), "   missing");
    EXPECT_EQ(stats::figureText(1, false, 3, 1), "missing");
    for (long long v : {0LL, 7LL, -12LL, 123LL, 123456LL, -9223372036854775807LL}) {
        for (const char *format : {"%3lld", "%lld", "%6lld"}) {
            char expected[64];
            std::snprintf(expected, sizeof expected, format, v);
            EXPECT_EQ(stats::fmtInt(format, v), expected) << format << " " << v;
        }
    }
}
