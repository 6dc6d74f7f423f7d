// Statistics, astronomy and the range check, against values computed outside the code.
#include "formats/weather/dates.h"
#include "weather_manager/core/astronomy.h"
#include "weather_manager/core/range_check.h"
#include "weather_manager/core/stats.h"
#include "weather_manager/tests/wm_test_support.h"

#include <cmath>

using namespace skyrel;

TEST(Stats, MediansAndDeviation)
{
    // The second argument is the highest index, not the count: 3 for these four values. Sorted
    // they are 1 2 3 4, and an even count averages the middle two, (2 + 3) / 2 = 2.5.
    EXPECT_DOUBLE_EQ(Median({4, 1, 3, 2}, 3), 2.5);
    EXPECT_DOUBLE_EQ(Median({5, 1, 3}, 2), 3);
    EXPECT_DOUBLE_EQ(Median({7}, 0), 7);
    double m = 0, mad = 0;
    // The distances from the median 3 are 0, 1, 1, 2 and 97 when sorted, so the deviation is 1.
    // The outlier 100 moves neither result.
    MedianAbsoluteDeviation({1, 2, 3, 4, 100}, 4, m, mad);
    EXPECT_DOUBLE_EQ(m, 3);
    EXPECT_DOUBLE_EQ(mad, 1);
    double loc = 0, scale = 0;
    // One value has a median deviation of 0, and the estimate must still come out finite: the
    // value itself with no spread.
    BiweightEstimate({5}, 0, 7.5, loc, scale);
    EXPECT_EQ(loc, 5);
    EXPECT_EQ(scale, 0);
    // Biweight of a symmetric sample: location is the centre.
    BiweightEstimate({1, 2, 3, 4, 5}, 4, 7.5, loc, scale);
    EXPECT_NEAR(loc, 3, 1e-12);
    std::vector<double> v = {3, 1, 2};
    const std::vector<double> copy = v;
    (void)Median(v, 2);
    EXPECT_EQ(v, copy); // input untouched
}

TEST(Stats, SpecialFunctionsAgainstPublishedValues)
{
    // A two-state hand computation of the chain gives 11.499375 for 31 days.
    EXPECT_NEAR(WetDayCountVariance(31, .2, .2, .5), 11.499375, 1e-6);
    // With probabilities of 0 no day is ever wet, so the count cannot vary.
    EXPECT_EQ(WetDayCountVariance(31, 0, 0, 0), 0);
    EXPECT_NEAR(LogGamma(10), 12.8018275, 1e-6); // ln 9!
    int code = 0;
    // For shapes 2 and 3 the integral is 6x^2 - 8x^3 + 3x^4, which at 0.5 is 1.5 - 1 + 0.1875 =
    // 0.6875.
    EXPECT_NEAR(IncompleteBeta(0.5, 2, 3, code), 0.6875, 1e-9);
    EXPECT_NEAR(IncompleteBeta(0.2, 0.5, 0.5, code), 0.2951672, 1e-7); // 2/pi asin(sqrt .2)
    // The quantile inverts the two integrals above, so it must return their x values, 0.5 and 0.2.
    EXPECT_NEAR(BetaQuantile(0.6875, 2, 3), 0.5, 1e-6);
    EXPECT_NEAR(BetaQuantile(0.2951672, 0.5, 0.5), 0.2, 1e-6);
    EXPECT_EQ(IncompleteBeta(0, 2, 3, code), 0);
    EXPECT_EQ(IncompleteBeta(1, 2, 3, code), 1);
    EXPECT_EQ(code, 0);
    // Bad arguments are reported through code, with one number for an x outside 0 to 1 and another
    // for a shape of 0. The returned value is not looked at.
    IncompleteBeta(1.2, 2, 3, code);
    EXPECT_EQ(code, 129);
    IncompleteBeta(0.5, 0, 3, code);
    EXPECT_EQ(code, 130);
    EXPECT_NEAR(ErrorFunction(1), 0.8427008, 1e-7);
    // The true value differs from 1 by about 2e-17, less than a double can show next to 1, so
    // exact equality holds.
    EXPECT_EQ(ErrorFunction(6), 1);
    EXPECT_EQ(ErrorFunction(-6), -1);
}

TEST(Astronomy, AgainstFao56Examples)
{
    // FAO-56 examples 8, 10 and 15 (Ra 32.2; Angstrom 14.5; Hargreaves 22.3).
    EXPECT_NEAR(ExtraterrestrialRadiation(246, -20), 32.19, 0.05);
    EXPECT_NEAR(radiationFromSunshine(135, -22.9, 7.1, 0.25, 0.5), 14.52, 0.1);
    EXPECT_NEAR(radiationFromTemperature(196, 45.72, 26.6, 14.8, 0.16), 22.38, 0.1);
    EXPECT_NEAR(DayLength(80, 0), 12, 0.01);
    // At 80 N the cosine of the sunset hour angle is about -2.5 in June and 2.5 in December. Both
    // lie outside the range of acos, so they have to end as a full day and a full night, not as
    // NaN.
    EXPECT_EQ(DayLength(173, 80), 24);
    EXPECT_EQ(DayLength(355, 80), 0);
    EXPECT_EQ(ExtraterrestrialRadiation(355, 80), 0);
    // The estimate grows with the square root of TMAX - TMIN, so equal temperatures give exactly
    // 0.
    EXPECT_EQ(radiationFromTemperature(100, 30, 20, 20, 0.16), 0);
    // No sunshine: a of the extraterrestrial radiation.
    EXPECT_NEAR(radiationFromSunshine(100, 30, 0, 0.25, 0.5),
                0.25 * ExtraterrestrialRadiation(100, 30), 1e-12);
}

TEST(RangeCheckCounts, FlagsCountsAndForeignFlagsKept)
{
    std::vector<weather::DayRecord> days = {
        wmtest::day(
            weather::YMDToDate(2001, 1, 1),
            {{weather::SRAD, 0.3}, {weather::TMAX, 45}, {weather::TMIN, 10}, {weather::RAIN, -99}}),
        wmtest::day(
            weather::YMDToDate(2001, 1, 2),
            {{weather::SRAD, 12}, {weather::TMAX, 20}, {weather::TMIN, 10}, {weather::RAIN, 0}})};
    // The value 12 is within the limits, so the check has nothing of its own to report and must
    // leave this flag alone.
    days[1].flags[weather::SRAD] = 'e';
    days[1].flags[weather::TMIN] = 'a'; // an old flag of the check itself: cleared
    std::array<bool, weather::VariableCount> present;
    // Every variable is declared present, so EVAP can only leave the counts because no day holds a
    // value for it.
    present.fill(true);
    const FlaggedCounts f = rangeCheckDays(days, builtInImportLimits(), present, -99);
    EXPECT_EQ(days[0].flags[weather::SRAD], 'b');
    EXPECT_EQ(days[0].flags[weather::TMAX], 'a');
    EXPECT_EQ(days[0].flags[weather::RAIN], 'm');
    EXPECT_EQ(days[1].flags[weather::SRAD], 'e');
    EXPECT_EQ(days[1].flags[weather::TMIN], ' ');
    EXPECT_EQ(f.counts[CountBelow][weather::SRAD], 1);
    EXPECT_EQ(f.counts[CountAbove][weather::TMAX], 1);
    EXPECT_EQ(f.counts[CountMissing][weather::RAIN], 1);
    EXPECT_EQ(f.counts[CountTotal][weather::EVAP], 0); // no weather::EVAP at all: out of the counts
    EXPECT_EQ(f.counts[CountMissing][weather::EVAP], 0);
    // Each counted day falls into one class: the total is valid + missing + error + above + below.
    // A value outside the limits is therefore not counted as valid.
    for (int v = 0; v < weather::VariableCount; ++v)
        EXPECT_EQ(f.counts[CountValid][v] + f.counts[CountMissing][v] + f.counts[CountError][v],
                  f.counts[CountTotal][v] - f.counts[CountAbove][v] - f.counts[CountBelow][v]);
    EXPECT_EQ(f.beginDay, 1);
    EXPECT_EQ(f.endDay, 2);
}
