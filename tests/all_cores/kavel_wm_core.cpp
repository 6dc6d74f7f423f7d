/*
 * Passes once an array of doubles can be constructed from the arguments 4 and 4.
 */
#include "weather_manager/core/dyn_array.h"

#include <gtest/gtest.h>

TEST(AllCores, WeatherManager)
{
    skyrel::DoubleArray values(4, 4);
    (void)values;
    SUCCEED();
}
