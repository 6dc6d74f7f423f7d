// The random sources, against published values and hand-computed moments.
#include "formats/weather/random_variates.h"

#include <cmath>
#include <gtest/gtest.h>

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
