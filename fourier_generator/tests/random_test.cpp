#include "fourier_generator/core/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace wxgen::random;

// The published sequence of the combined generator started from 1: integers 612850790,
// 544082547, 200722134 times 1/2147483563.
TEST(Ran2Test, SeedsZeroAndMinusOneStartFromOne)
{
    for (std::int32_t start : {0, -1}) {
        resetRan2();
        std::int32_t seed = start;
        EXPECT_NEAR(ran2(seed), 0.2853809f, 1e-7);
        EXPECT_GT(seed, 0);
        EXPECT_NEAR(ran2(seed), 0.2533582f, 1e-7);
        EXPECT_NEAR(ran2(seed), 0.0934685f, 1e-7);
    }
}

TEST(Ran2Test, ANegativeSeedRestartsWhateverWasDrawn)
{
    resetRan2();
    std::int32_t seed = -12345;
    const float a[3] = {ran2(seed), ran2(seed), ran2(seed)};
    EXPECT_NEAR(a[0], 0.0271993f, 1e-7);
    EXPECT_NEAR(a[1], 0.0589528f, 1e-7);
    EXPECT_NEAR(a[2], 0.2391679f, 1e-7);
    for (int i = 0; i < 1000; ++i)
        ran2(seed);
    seed = -12345;
    EXPECT_EQ(ran2(seed), a[0]);
    // The most negative seed starts from 1 as 0 and -1 do.
    seed = INT32_MIN;
    EXPECT_NEAR(ran2(seed), 0.2853809f, 1e-7);
}

// A series whose last draws are not looked at leaves the generator where drawing them would:
// a later positive seed continues from there, a seed at or below zero restarts as always.
TEST(Ran2Test, ASeriesWithUnusedDrawsLeavesTheSequenceAsDrawingThemWould)
{
    resetRan2();
    std::vector<float> expected;
    std::int32_t seed = -5;
    for (int i = 0; i < 62; ++i)
        expected.push_back(ran2(seed));
    for (std::int32_t next : {77, 1, 2147483647}) {
        resetRan2();
        seed = -5;
        for (int i = 0; i < 62; ++i)
            ran2(seed);
        seed = next;
        const float a[2] = {ran2(seed), ran2(seed)};

        resetRan2();
        float got[31];
        series(-5, 31, got, 31);
        for (int i = 0; i < 31; ++i)
            ASSERT_EQ(got[i], expected[std::size_t(i)]);
        float b[2];
        series(next, 2, b);
        EXPECT_EQ(b[0], a[0]) << next;
        EXPECT_EQ(b[1], a[1]) << next;
    }
    resetRan2();
    float got[31], fresh[31];
    series(-5, 31, got, 31);
    series(-9, 31, got);
    resetRan2();
    series(-9, 31, fresh);
    for (int i = 0; i < 31; ++i)
        EXPECT_EQ(got[i], fresh[i]);
}

TEST(Ran2Test, StaysInsideTheOpenInterval)
{
    resetRan2();
    std::int32_t seed = -7;
    for (int i = 0; i < 200000; ++i) {
        const float u = ran2(seed);
        ASSERT_GT(u, 0.0f);
        ASSERT_LE(u, 0.99999988f);
    }
}

// With p = 1 the mixture has mean 0 and variance 224/243 for any q; its skewness is 1.0415 q
// (the third moment of the two uniform branches, by hand).
TEST(SkewedDeviateTest, MomentsOfAMillionDraws)
{
    for (double q : {0.0, 0.5, -0.8}) {
        resetRan2();
        std::int32_t seed = -99;
        const int n = 1000000;
        std::vector<float> sel(n), pos(n);
        for (int i = 0; i < n; ++i) {
            sel[std::size_t(i)] = ran2(seed);
            pos[std::size_t(i)] = ran2(seed);
        }
        std::vector<double> out(n);
        SkewedDeviate(sel.data(), pos.data(), n, 1.0, q, out.data());
        double m1 = 0, m2 = 0, m3 = 0;
        for (double x : out)
            m1 += x;
        m1 /= n;
        for (double x : out) {
            m2 += (x - m1) * (x - m1);
            m3 += (x - m1) * (x - m1) * (x - m1);
        }
        m2 /= n;
        m3 /= n;
        EXPECT_NEAR(m1, 0.0, 0.01) << q;
        EXPECT_NEAR(m2, 224.0 / 243.0, 0.01) << q;
        EXPECT_NEAR(m3 / std::pow(m2, 1.5), 1.0415 * q, 0.01) << q;
    }
}
