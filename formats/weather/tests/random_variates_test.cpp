// The random sources, against published values and hand-computed moments.
#include "formats/weather/random_variates.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace weather;

TEST(Ran2, PublishedSequenceForSeedOneAndItsEquivalents)
{
    // ran2 of the published recipe with idum = -1 returns 0.285380899, 0.253358189, 0.093468531.
    for (std::int32_t seed : {1, 0, -1}) {
        UniformDeviate u(seed);
        EXPECT_NEAR(u.Next(), 0.285380899, 1e-9) << seed;
        EXPECT_NEAR(u.Next(), 0.253358189, 1e-9) << seed;
        EXPECT_NEAR(u.Next(), 0.093468531, 1e-9) << seed;
    }
    UniformDeviate integers(-1);
    EXPECT_EQ(integers.NextInteger(), 612850790);
    EXPECT_EQ(integers.NextInteger(), 544082547);
    EXPECT_EQ(integers.NextInteger(), 200722134);
    UniformDeviate most(INT32_MIN);
    EXPECT_NEAR(most.Next(), 0.285380899, 1e-9); // restarts from 1
}

// The recipe's seeding written out step by step (40 steps of the first generator by Schrage's
// method, the last 32 filling the table from its end), then its draws, against the class for
// seeds at the ends of the range, including those at or above the first modulus.
TEST(Ran2, SeedingMatchesTheStepByStepRecipe)
{
    const auto reference = [](std::int32_t seed, int count) {
        std::int32_t s1 = seed == INT32_MIN ? 1 : seed <= 0 ? std::max(-seed, 1) : seed;
        std::int32_t s2 = s1;
        std::int32_t table[32];
        const auto step = [](std::int32_t s, std::int32_t a, std::int32_t q, std::int32_t r,
                             std::int32_t m) {
            const std::int32_t k = s / q;
            s = a * (s - k * q) - k * r;
            return s < 0 ? s + m : s;
        };
        for (int j = 40; j >= 1; --j) {
            s1 = step(s1, 40014, 53668, 12211, 2147483563);
            if (j <= 32)
                table[j - 1] = s1;
        }
        std::int32_t last = table[0];
        std::vector<std::int32_t> out;
        for (int i = 0; i < count; ++i) {
            s1 = step(s1, 40014, 53668, 12211, 2147483563);
            s2 = step(s2, 40692, 52774, 3791, 2147483399);
            const int j = last / 67108862;
            last = table[j] - s2;
            table[j] = s1;
            if (last < 1)
                last += 2147483562;
            out.push_back(last);
        }
        return out;
    };
    for (std::int32_t seed : {1, 2, 12345, -987654321, 2147483562, 2147483563, 2147483564,
                              INT32_MAX, -INT32_MAX, INT32_MIN}) {
        UniformDeviate u(seed);
        const std::vector<std::int32_t> expected = reference(seed, 100);
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(u.NextInteger(), expected[std::size_t(i)]) << seed << " draw " << i;
    }
}

TEST(Variates, NormalPairsAndDegenerateCases)
{
    GlobalUniform().reseed(7);
    NormalDeviate fixedValue(3.5, 0);
    EXPECT_EQ(fixedValue.Next(), 3.5);
    UniformDeviate copy(7);
    EXPECT_EQ(Uniform01(), copy.Next()); // the zero-SD normal drew nothing
    // Mean and variance of 200,000 deviates of N(2, 3²): within 4 standard errors.
    NormalDeviate n(2, 3);
    double s = 0, s2 = 0;
    const int count = 200000;
    for (int i = 0; i < count; ++i) {
        const double x = n.Next();
        s += x;
        s2 += x * x;
    }
    const double mean = s / count, var = s2 / count - mean * mean;
    EXPECT_NEAR(mean, 2, 4 * 3 / std::sqrt(count));
    EXPECT_NEAR(var, 9, 4 * 9 * std::sqrt(2.0 / count));
    // Weight 1 always takes the first mean: the mean of -m ln(u) is m.
    HyperExponentialDeviate first(1, 5, 1000);
    double e = 0;
    for (int i = 0; i < count; ++i)
        e += first.Next();
    EXPECT_NEAR(e / count, 5, 4 * 5 / std::sqrt(count));
}

TEST(Variates, CorrelatedVectorHasTheGivenCovariance)
{
    // C = [[4, 2], [2, 3]]: factor (2, 0; 1, sqrt 2).
    CorrelatedNormalDeviates two({4, 2, 3});
    EXPECT_DOUBLE_EQ(two.factor(1, 1), 2);
    EXPECT_DOUBLE_EQ(two.factor(2, 1), 1);
    EXPECT_DOUBLE_EQ(two.factor(2, 2), std::sqrt(2.0));
    double c12 = 0, v2 = 0;
    const int count = 100000;
    for (int i = 0; i < count; ++i) {
        two.Generate();
        c12 += two.Value(1) * two.Value(2);
        v2 += two.Value(2) * two.Value(2);
    }
    EXPECT_NEAR(c12 / count, 2, 0.1);
    EXPECT_NEAR(v2 / count, 3, 0.1);
    // A singular matrix (perfectly correlated pair) zeroes the failing column: no NaN.
    CorrelatedNormalDeviates singular({1, 1, 1});
    singular.Generate();
    EXPECT_FALSE(std::isnan(singular.Value(2)));
    EXPECT_DOUBLE_EQ(singular.Value(1), singular.Value(2));
    EXPECT_THROW(CorrelatedNormalDeviates({1, 0}), std::range_error);
    EXPECT_THROW((void)two.Value(3), std::range_error);
}
