// The weather generator: daily interpolation, day mapping, the generated file, and parameters
// recovered from thirty generated years.
#include "formats/weather/dates.h"
#include "platform/text_io.h"
#include "weather_manager/core/astronomy.h"
#include "weather_manager/core/estimator.h"
#include "weather_manager/core/generator.h"
#include "weather_manager/tests/wm_test_support.h"

#include <cmath>

using namespace weather;

TEST(DailyParameters, InterpolationKeepsMonthMeansAndDayMapping)
{
    MonthlyRow flat;
    flat.fill(7.5);
    for (double v : MonthlyToDaily(flat))
        EXPECT_NEAR(v, 7.5, 1e-9);
    const MonthlyRow seasonal = {2, 3, 6, 10, 15, 19, 22, 21, 17, 12, 7, 3};
    const std::array<double, 365> daily = MonthlyToDaily(seasonal);
    const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int d = 0;
    for (int m = 0; m < 12; ++m) {
        double s = 0;
        for (int j = 0; j < lengths[m]; ++j)
            s += daily[static_cast<size_t>(d++)];
        EXPECT_NEAR(s / lengths[m], seasonal[static_cast<size_t>(m)], 0.05) << m;
    }
    EXPECT_EQ(dailyParameterDay(true, 2, 29), 60);
    EXPECT_EQ(dailyParameterDay(true, 6, 30), dailyParameterDay(true, 7, 1));
    EXPECT_EQ(dailyParameterDay(true, 12, 31), 365);
    EXPECT_EQ(dailyParameterDay(false, 12, 31), 365);
    // Spencer's extraterrestrial radiation: never 0 at the equator, polar night and day at 80 N.
    const auto equator = dailyETRad(0);
    for (int day = 1; day <= 365; ++day) {
        EXPECT_GT(equator[static_cast<size_t>(day)], 33.3);
        EXPECT_LT(equator[static_cast<size_t>(day)], 38.1);
    }
    const auto north = dailyETRad(80);
    EXPECT_EQ(north[355], 0);
    EXPECT_NEAR(north[173], 44.78, 0.05);
    EXPECT_NEAR(dailyETRad(-20)[246], 31.71, 0.05);
}

TEST(GeneratedFile, LineLayout)
{
    DayRecord d;
    d.date = YMDToDate(2000, 1, 1);
    d.values[SRAD] = -99;
    d.values[TMAX] = 25.04;
    d.values[TMIN] = -3.5;
    d.values[RAIN] = 0;
    d.flags = {'G', 'G', 'G', 'n', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    EXPECT_EQ(wtdLine(d), "    1 -99.0n 25.0G -3.5G  0.0G");
    d.date = YMDToDate(2001, 1, 5);
    EXPECT_EQ(wtdLine(d).substr(0, 6), " 1005 ");
    int first = 0, last = 0;
    wholeMonths(YMDToDate(2027, 3, 15), YMDToDate(2027, 5, 10), first, last);
    EXPECT_EQ(first, MonthIndex(2027, 3));
    EXPECT_EQ(last, MonthIndex(2027, 5));
}

using wmtest::writeKnownParameters;

TEST(Generation, ThirtyYearsRecoverTheParameters)
{
    wmtest::WeatherFolder w;
    Station s("KNOW");
    s.Latitude = 40;
    writeKnownParameters(s.prmPath(w.state), true);
    GlobalUniform().reseed(2027);
    wmtest::RecordingHost host;
    GenerationResult result;
    ASSERT_TRUE(GenerateDailyWeather(w.db(), s, w.state, host, GeneratorChoice::Standard,
                                     MonthIndex(1991, 1), MonthIndex(2020, 12), true, nullptr,
                                     result)
                    .ok);
    EXPECT_EQ(result.daysWritten, YMDToDate(2020, 12, 31) - YMDToDate(1991, 1, 1) + 1);
    EXPECT_GE(result.daysDrawn, result.daysWritten);
    std::vector<DayRecord> days;
    ASSERT_TRUE(readDays(w.db(), "KNOW_GEN", days).ok);
    const auto et = dailyETRad(40);
    for (const DayRecord &d : days) {
        std::uint16_t y, doy;
        DateToYearDay(d.date, y, doy);
        ASSERT_GT(d.values[SRAD], 0);
        ASSERT_LE(d.values[SRAD], 0.75 * et[static_cast<size_t>(etRadDay(y, doy))] + 1e-9);
        ASSERT_EQ(d.flags[SRAD], 'G');
        ASSERT_GT(d.values[TMAX], d.values[TMIN]);
    }
    // Estimation from the generated days gives the parameters back.
    const Estimates e = estimateFromDays(days, 40, w.state.Met);
    for (size_t m = 0; m < 12; ++m) {
        EXPECT_NEAR(e.high[HfPW][m], 0.29, 0.06) << m;
        EXPECT_NEAR(e.high[HfPWW][m], 0.5, 0.08) << m;
        EXPECT_NEAR(e.high[HfTxMND][m], 25, 0.6) << m;
        // Deviations are taken from each year's own monthly mean, and the daily residuals carry
        // a lag-one correlation of 0.621: sqrt(1 - 1.621 / (31 x 0.379)) = 0.93 of the SD.
        EXPECT_NEAR(e.high[HfTxSDD][m], 3 * 0.93, 0.3) << m;
        // Wet days redraw a minimum above the maximum (means 21 and 13): a little lower.
        EXPECT_NEAR(e.high[HfTnMNW][m], 13, 0.8) << m;
        EXPECT_TRUE(std::isfinite(e.low[LfTxPHI][m]));
    }
    const QByteArray wtd = wmtest::readFile(result.wtdPath);
    EXPECT_TRUE(wtd.startsWith("@DATE  SRAD  TMAX  TMIN  RAIN\r\n91001 "));
}

TEST(Generation, OlderParameterFileReadsWithoutRadiation)
{
    wmtest::WeatherFolder w;
    Station s("KNOW");
    writeKnownParameters(s.prmPath(w.state), false);
    wmtest::RecordingHost host;
    GenerationResult result;
    ASSERT_TRUE(GenerateDailyWeather(w.db(), s, w.state, host, GeneratorChoice::Standard,
                                     MonthIndex(2027, 1), MonthIndex(2027, 12), true, nullptr,
                                     result)
                    .ok);
    EXPECT_EQ(result.daysWritten, 365);
    EXPECT_FALSE(result.sradReason.isEmpty());
    std::vector<DayRecord> days;
    ASSERT_TRUE(readDays(w.db(), "KNOW_GEN", days).ok);
    EXPECT_EQ(days[0].values[SRAD], -99);
    EXPECT_EQ(days[0].flags[SRAD], 'n');
    EXPECT_EQ(days[0].flags[RAIN], 'G'); // rain still generated from the shifted rows

    // Cancel: the table and the file stay as they were.
    platform::CancellableFeedback cancel;
    cancel.cancel();
    EXPECT_FALSE(GenerateDailyWeather(w.db(), s, w.state, host, GeneratorChoice::Standard,
                                      MonthIndex(2028, 1), MonthIndex(2029, 12), true, &cancel,
                                      result)
                     .ok);
    EXPECT_EQ(platform::db::rowCount(w.db(), "KNOW_GEN"), 365);
}

TEST(Generation, DataFillKeepsObservedDaysAndFillsFromTheWindow)
{
    wmtest::WeatherFolder w;
    Station s("KNOW");
    s.Latitude = 40;
    writeKnownParameters(s.prmPath(w.state), true);
    // January 2001: every day observed except day 3's TMAX and days 20-31.
    std::vector<DayRecord> observed;
    for (int d = 1; d <= 19; ++d) {
        DayRecord r = wmtest::day(
            YMDToDate(2001, 1, static_cast<std::uint16_t>(d)),
            {{RAIN, d % 4 == 0 ? 5.0 : 0.0}, {TMAX, d == 1 ? 20.0 : 22.0}, {TMIN, 5}, {SRAD, 9}});
        r.flags[RAIN] = 'x';
        observed.push_back(r);
    }
    observed[2].values[TMAX] = -99; // day 3 after 20.0 and 22.0
    observed[5].values[DEWP] = 3.5;
    ASSERT_TRUE(createWeatherTable(w.db(), "KNOW").ok);
    ASSERT_TRUE(upsertDays(w.db(), "KNOW", observed).ok);
    wmtest::RecordingHost host;
    GenerationResult result;
    ASSERT_TRUE(GenerateDailyWeather(w.db(), s, w.state, host, GeneratorChoice::DataFill,
                                     MonthIndex(2001, 1), MonthIndex(2001, 1), true, nullptr,
                                     result)
                    .ok);
    std::vector<DayRecord> days;
    ASSERT_TRUE(readDays(w.db(), "KNOW_GEN", days).ok);
    ASSERT_EQ(days.size(), 31u);
    EXPECT_DOUBLE_EQ(days[2].values[TMAX], 21.0);
    EXPECT_DOUBLE_EQ(days[3].values[RAIN], 5.0);
    EXPECT_DOUBLE_EQ(days[10].values[TMIN], 5.0);
    EXPECT_DOUBLE_EQ(days[10].values[SRAD], 9.0);
    EXPECT_GT(days[25].values[SRAD], 0); // generated beyond the observations

    // Repair: the corrected table keeps every observed value with its own flag; the status line
    // names the generation and then the merge.
    wmtest::RecordingFeedback said;
    ASSERT_TRUE(RepairWeather(w.db(), s, w.state, host, MonthIndex(2001, 1), MonthIndex(2001, 1),
                              &said, result)
                    .ok);
    const qsizetype generating = said.messages.indexOf("Generating weather ..");
    EXPECT_GE(generating, 0) << said.messages.join('|').toStdString();
    EXPECT_GT(said.messages.indexOf("Merging data"), generating);
    std::vector<DayRecord> repaired;
    ASSERT_TRUE(readDays(w.db(), "KNOW_COR", repaired).ok);
    ASSERT_EQ(repaired.size(), 31u);
    EXPECT_EQ(repaired[0].flags[RAIN], 'x');
    EXPECT_DOUBLE_EQ(repaired[5].values[DEWP], 3.5);
    EXPECT_DOUBLE_EQ(repaired[0].values[TMAX], 20.0);
    EXPECT_EQ(repaired[2].flags[TMAX], 'G'); // observed -99: the generated value and flag
    EXPECT_EQ(repaired[25].flags[RAIN], 'G');
}
