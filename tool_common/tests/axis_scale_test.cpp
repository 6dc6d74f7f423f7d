// Rounded axis scales, checked against ends and steps worked out by hand.
#include "tool_common/core/axis_scale.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using toolcommon::addMargin;
using toolcommon::roundedScale;

namespace
{

struct ScaleCase {
    const char *name;
    double low, high;
    double minimum, maximum, step;
    int ticks;
};

} // namespace

TEST(AxisScale, RoundEndsCoverTheData)
{
    const ScaleCase cases[] = {
        // 1.33 / 8 = 0.166 -> step 0.2; 1.33 rounds up to 1.4.
        {"leaf area up to 1.33", 0, 1.33, 0, 1.4, 0.2, 8},
        // 2.4 / 8 = 0.3 -> step 0.5; 2.4 rounds up to 2.5.
        {"observed 2.4", 0, 2.4, 0, 2.5, 0.5, 6},
        // 18874.4 / 8 = 2359 -> 2500; -13874.4 rounds down to -15000.
        {"gross margins", -13874.4088889, 5000, -15000, 5000, 2500, 9},
        // 5 alone: 4 to 6 in steps of 0.25.
        {"one value", 5, 5, 4, 6, 0.25, 9},
        // 0 alone stays at or above 0.
        {"zero alone", 0, 0, 0, 1, 0.2, 6},
        // 20 seasons, days 100..7400: 7300 / 8 = 912 -> 1000.
        {"twenty seasons of days", 100, 7400, 0, 8000, 1000, 9},
    };
    for (const ScaleCase &c : cases) {
        SCOPED_TRACE(c.name);
        const toolcommon::AxisScale s = roundedScale(c.low, c.high);
        EXPECT_DOUBLE_EQ(s.minimum, c.minimum);
        EXPECT_DOUBLE_EQ(s.maximum, c.maximum);
        EXPECT_DOUBLE_EQ(s.step, c.step);
        EXPECT_EQ(s.tickCount, c.ticks);
        EXPECT_LE(s.minimum, c.low);
        EXPECT_GE(s.maximum, c.high);
        EXPECT_FALSE(std::signbit(s.minimum) && s.minimum == 0);
    }
}

TEST(AxisScale, NonFiniteInputGivesUnitRange)
{
    const toolcommon::AxisScale s = roundedScale(std::numeric_limits<double>::quiet_NaN(), 1);
    EXPECT_EQ(s.minimum, 0);
    EXPECT_EQ(s.maximum, 1);
}

TEST(AxisScale, MarginKeepsNonNegativeDataAtZero)
{
    struct Case {
        const char *name;
        double low, high, fraction;
        double expectLow, expectHigh;
    };
    const Case cases[] = {
        // 5% of 5300 = 265 either side; both ends stay positive.
        {"yields far from zero", 4100, 9400, 0.05, 3835, 9665},
        // 5% of 4.8 = 0.24 would end at -0.24: leaf area starts at 0.
        {"leaf area from zero", 0, 4.8, 0.05, 0, 5.04},
        // 5% of 2,460,000 = 123,000 below 40,000 would be negative: the variance axis starts at 0.
        {"variance near zero", 40000, 2500000, 0.05, 0, 2623000},
        // Returns that are negative keep their room below: 5% of 505.9 = 25.295.
        {"negative returns", -205.9, 300, 0.05, -231.195, 325.295},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        double low = c.low, high = c.high;
        addMargin(low, high, c.fraction);
        EXPECT_NEAR(low, c.expectLow, 1e-9);
        EXPECT_NEAR(high, c.expectHigh, 1e-9);
    }
}
