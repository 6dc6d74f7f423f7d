/*
 * Checks that DoubleArray enlarges Values by whole steps as Add fills it, keeps Count as the
 * number of values added, and gives up the spare slots on Shrink.
 */
#include "weather_manager/core/dyn_array.h"

#include <gtest/gtest.h>

#include <stdexcept>

using skyrel::DoubleArray;

TEST(DoubleArray, GrowsByStepsAndShrinksToTheCount)
{
    DoubleArray a(20, 20);
    EXPECT_EQ(a.Values.size(), 20u);
    EXPECT_EQ(a.Count, 0);
    for (int i = 0; i < 45; ++i)
        a.Add(i * 0.5);
    EXPECT_EQ(a.Count, 45);
    EXPECT_EQ(a.Values.size(), 60u); // 20, then 40, then 60 slots
    a.Shrink();
    ASSERT_EQ(a.Values.size(), 45u);
    for (int i = 0; i < 45; ++i)
        EXPECT_EQ(a.Values[static_cast<std::size_t>(i)], i * 0.5);
}

TEST(DoubleArray, EdgeCapacitiesAndSteps)
{
    // Nothing is added here, so Shrink has to cut the 20 initial slots to none.
    DoubleArray empty(20, 20);
    empty.Shrink();
    EXPECT_TRUE(empty.Values.empty());
    EXPECT_EQ(empty.Count, 0);

    DoubleArray zeroCapacity(0, 20);
    zeroCapacity.Add(3.5);
    EXPECT_EQ(zeroCapacity.Values.size(), 20u);
    EXPECT_EQ(zeroCapacity.Values[0], 3.5);
    EXPECT_EQ(zeroCapacity.Values[1], 0.0); // new slots are zero

    // A step of 0 would leave no room; the array still takes every value.
    DoubleArray zeroStep(1, 0);
    for (double v : {1.0, 2.0, 3.0})
        zeroStep.Add(v);
    zeroStep.Shrink();
    EXPECT_EQ(zeroStep.Values, (std::vector<double>{1.0, 2.0, 3.0}));

    // The exception type matters: a std::vector asked for such a size throws std::length_error,
    // which is no std::range_error.
    EXPECT_THROW(DoubleArray(-1, 20), std::range_error);
}
