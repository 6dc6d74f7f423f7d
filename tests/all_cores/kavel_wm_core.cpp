#include "weather_manager/core/dyn_array.h"

#include <gtest/gtest.h>

TEST(AllCores, WeatherManager)
{
    weather::DoubleArray values(4, 4);
    (void)values;
    SUCCEED();
}
