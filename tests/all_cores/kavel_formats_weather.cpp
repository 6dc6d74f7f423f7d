/*
 * Passes once the daily read options can be default-constructed; no value in them is looked at.
 */
#include "formats/weather/daily_weather_file.h"

#include <gtest/gtest.h>

TEST(AllCores, WeatherFormats)
{
    weather::DailyReadOptions options;
    (void)options;
    SUCCEED();
}
