// The arithmetic of soil-based initial layers, and the rounding it relies on.
#include "common/experiment_rules/ic_layers.h"

#include "platform/rounding.h"
#include <gtest/gtest.h>

using namespace exprules;

// A tie goes to the neighbour whose last digit is even, so 2.5 falls to 2 while 3.5 rises to 4.
TEST(RoundHalfEven, HalvesGoToTheEvenDigit)
{
    EXPECT_DOUBLE_EQ(platform::roundHalfEven(2.5, 0), 2.0);
    EXPECT_DOUBLE_EQ(platform::roundHalfEven(3.5, 0), 4.0);
    // 0.125 and 0.0625 are exact in binary, so these are true ties: the kept digit 2 is even and
    // stays.
    EXPECT_DOUBLE_EQ(platform::roundHalfEven(0.125, 2), 0.12);
    // 0.135 has no exact binary form, yet the result has to be the one expected of the decimal
    // tie.
    EXPECT_DOUBLE_EQ(platform::roundHalfEven(0.135, 2), 0.14);
    EXPECT_DOUBLE_EQ(platform::roundHalfEven(0.0625, 3), 0.062);
    // Not a tie, so the ordinary nearest value applies.
    EXPECT_DOUBLE_EQ(platform::roundHalfEven(5.5556, 1), 5.6);
    // The even digit is chosen in the same way below zero: -0.2 and not -0.3.
    EXPECT_DOUBLE_EQ(platform::roundHalfEven(-0.25, 1), -0.2);
}

TEST(ICLayers, WaterAndNitrogenAgainstHandCalculations)
{
    // The name appears in each failure message, since the cases share one loop.
    struct Case {
        const char *name;
        std::vector<SoilLayer> layers;
        double water, nitrogen;
        std::vector<ICLayerValues> expected;
    };
    // A soil layer is written as base depth, lower limit, upper limit and density. An expected
    // layer is depth, water, ammonium, nitrate: ammonium comes before nitrate, though the
    // calculations in the comments start with nitrate.
    const std::vector<Case> cases = {
        // BD = (15 x 1.3 + 15 x 1.4) / 30 = 1.35; soil = 30 x 0.135 = 4.05
        // NO3 = 25 x .9 / 4.05 = 5.556 -> 5.6; NH4 = 2.5 / 4.05 = .617 -> .6
        // SWINIT = .10 + (.30 - .10) x .5 = .200 and .12 + .20 x .5 = .220
        {"two_layers_half_water",
         {{15, .10, .30, 1.3}, {30, .12, .32, 1.4}},
         50,
         25,
         {{15, .2, .6, 5.6}, {30, .22, .6, 5.6}}},
        // .086 + (.220 - .086) x .5 = .153
        {"half_water", {{30, .086, .220, 1.3}}, 50, 25, {{30, .153, .6, 5.8}}},
        // water 100 is the upper limit, 0 the lower; one layer of 30 cm at 1.3:
        // NO3 = 22.5 / 3.9 = 5.77 -> 5.8, NH4 = 2.5 / 3.9 = .64 -> .6
        {"full_water", {{30, .086, .220, 1.3}}, 100, 25, {{30, .22, .6, 5.8}}},
        {"no_water", {{30, .086, .220, 1.3}}, 0, 25, {{30, .086, .6, 5.8}}},
        // BD = (15 x 1.2 + 30 x 1.5) / 45 = 1.4; soil = 45 x .14 = 6.3
        // NO3 = 22.5 / 6.3 = 3.57 -> 3.6; NH4 = 2.5 / 6.3 = .397 -> .4
        {"depth_weighted_density",
         {{15, .1, .3, 1.2}, {45, .1, .3, 1.5}},
         100,
         25,
         {{15, .3, .4, 3.6}, {45, .3, .4, 3.6}}},
        // a missing density makes the whole profile 1.2: soil = 45 x .12 = 5.4
        // NO3 = 22.5 / 5.4 = 4.17 -> 4.2; NH4 = 2.5 / 5.4 = .463 -> .5
        {"missing_density",
         {{15, .1, .3, 1.2}, {45, .1, .3, -99}},
         100,
         25,
         {{15, .3, .5, 4.2}, {45, .3, .5, 4.2}}},
        {"zero_density",
         {{15, .1, .3, 0}, {45, .1, .3, 1.5}},
         100,
         25,
         {{15, .3, .5, 4.2}, {45, .3, .5, 4.2}}},
    };
    for (const Case &c : cases) {
        std::vector<ICLayerValues> out;
        // A failed ASSERT leaves the whole test, so the cases after it are not run.
        ASSERT_TRUE(computeICLayers(c.layers, c.water, c.nitrogen, out).ok) << c.name;
        // The sizes must agree before both lists are read with the same index.
        ASSERT_EQ(out.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < out.size(); ++i) {
            // The depth is passed through unchanged, so it must match.
            EXPECT_DOUBLE_EQ(out[i].dlayri, c.expected[i].dlayri) << c.name << " layer " << i;
            // The tolerance admits only floating-point noise. It is far below the rounding steps
            // of 0.001 and 0.1, so an unrounded 5.556 in place of 5.6 would fail.
            EXPECT_NEAR(out[i].swinit, c.expected[i].swinit, 1e-12) << c.name << " layer " << i;
            EXPECT_NEAR(out[i].inh4, c.expected[i].inh4, 1e-12) << c.name << " layer " << i;
            EXPECT_NEAR(out[i].ino3, c.expected[i].ino3, 1e-12) << c.name << " layer " << i;
        }
    }
}

TEST(ICLayers, ProfileWithoutDepthIsAnError)
{
    std::vector<ICLayerValues> out;
    // The density is valid, so the depth of 0 alone has to cause the failure.
    EXPECT_FALSE(computeICLayers({{0, .1, .3, 1.3}}, 50, 25, out).ok);
    // A failure hands back no partial layers.
    EXPECT_TRUE(out.empty());
}
