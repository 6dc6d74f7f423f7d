// The weather generator: daily interpolation, day mapping, the generated file, and parameters
// recovered from thirty generated years.
#include "formats/weather/dates.h"
#include "platform/text_io.h"
#include "weather_manager/core/astronomy.h"
#include "weather_manager/core/estimator.h"
#include "weather_manager/core/generator.h"
#include "weather_manager/tests/wm_test_support.h"

#include <cmath>

using namespace skyrel;

TEST(DailyParameters, InterpolationKeepsMonthMeansAndDayMapping)
{
    MonthlyRow flat;
    flat.fill(7.5);
    for (double v : MonthlyToDaily(flat))
        EXPECT_NEAR(v, 7.5, 1e-9);
    const MonthlyRow seasonal = {2, 3, 6, 10, 15, 19, 22, 21, 17, 12, 7, 3};
    const std::array<double, 365> daily = MonthlyToDaily(seasonal);
    const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The index runs on through the whole year and is not reset per month; 0 is 1 January.
    int d = 0;
    for (int m = 0; m < 12; ++m) {
        double s = 0;
        for (int j = 0; j < lengths[m]; ++j)
            s += daily[static_cast<size_t>(d++)];
        // The daily values follow a curve, yet their mean over each month must come back to the
        // monthly value they were made from.
        EXPECT_NEAR(s / lengths[m], seasonal[static_cast<size_t>(m)], 0.05) << m;
    }
    // The day number is kept up to here: 31 + 29 = 60, the row that 1 March uses in a common year.
    EXPECT_EQ(dailyParameterDay(true, 2, 29), 60);
    // A leap year has 366 days for 365 rows, so one row serves two days. 30 June is day 182 and 1
    // July day 183, and both use the same row; 31 December, day 366, then ends on 365.
    EXPECT_EQ(dailyParameterDay(true, 6, 30), dailyParameterDay(true, 7, 1));
    EXPECT_EQ(dailyParameterDay(true, 12, 31), 365);
    EXPECT_EQ(dailyParameterDay(false, 12, 31), 365);
    // Spencer's extraterrestrial radiation: never 0 at the equator, polar night and day at 80 N.
    const auto equator = dailyETRad(0);
    // This array is indexed by the day of the year itself, starting at 1, unlike the one from
    // MonthlyToDaily, which starts at 0.
    for (int day = 1; day <= 365; ++day) {
        EXPECT_GT(equator[static_cast<size_t>(day)], 33.3);
        EXPECT_LT(equator[static_cast<size_t>(day)], 38.1);
    }
    const auto north = dailyETRad(80);
    EXPECT_EQ(north[355], 0);
    EXPECT_NEAR(north[173], 44.78, 0.05);
    // ExtraterrestrialRadiation gives 32.19 for the same day and latitude. The two formulas differ
    // by about 0.5, so one cannot stand in for the other in an exact comparison.
    EXPECT_NEAR(dailyETRad(-20)[246], 31.71, 0.05);
}

TEST(GeneratedFile, LineLayout)
{
    weather::DayRecord d;
    d.date = weather::YMDToDate(2000, 1, 1);
    d.values[weather::SRAD] = -99;
    d.values[weather::TMAX] = 25.04;
    d.values[weather::TMIN] = -3.5;
    d.values[weather::RAIN] = 0;
    // The flags follow the numbering of the variables, where SRAD is fourth, but the line prints
    // SRAD first. The n therefore moves to the front.
    d.flags = {'G', 'G', 'G', 'n', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    // The date is the two-digit year times 1000 plus the day of the year, padded with blanks to
    // five places: 1 for 1 January 2000, 1005 for 5 January 2001.
    EXPECT_EQ(wtdLine(d), "    1 -99.0n 25.0G -3.5G  0.0G");
    d.date = weather::YMDToDate(2001, 1, 5);
    EXPECT_EQ(wtdLine(d).substr(0, 6), " 1005 ");
    int first = 0, last = 0;
    // A month touched by either end counts as a whole: 15 March to 10 May becomes March to May.
    wholeMonths(weather::YMDToDate(2027, 3, 15), weather::YMDToDate(2027, 5, 10), first, last);
    EXPECT_EQ(first, weather::MonthIndex(2027, 3));
    EXPECT_EQ(last, weather::MonthIndex(2027, 5));
}

using wmtest::writeKnownParameters;

TEST(Generation, ThirtyYearsRecoverTheParameters)
{
    wmtest::WeatherFolder w;
    Station s("KNOW");
    s.Latitude = 40;
    writeKnownParameters(s.prmPath(w.state), true);
    // The tolerances below are meant for a repeatable sample, so the seed is fixed before anything
    // is drawn.
    weather::GlobalUniform().reseed(2027);
    wmtest::RecordingHost host;
    GenerationResult result;
    ASSERT_TRUE(GenerateDailyWeather(w.db(), s, w.state, host, GeneratorChoice::Standard,
                                     weather::MonthIndex(1991, 1), weather::MonthIndex(2020, 12),
                                     true, nullptr, result)
                    .ok);
    // Both end days are included, hence the + 1: 30 x 365 + 8 leap days = 10958.
    EXPECT_EQ(result.daysWritten,
              weather::YMDToDate(2020, 12, 31) - weather::YMDToDate(1991, 1, 1) + 1);
    EXPECT_GE(result.daysDrawn, result.daysWritten);
    std::vector<weather::DayRecord> days;
    ASSERT_TRUE(readDays(w.db(), "KNOW_GEN", days).ok);
    const auto et = dailyETRad(40);
    for (const weather::DayRecord &d : days) {
        std::uint16_t y, doy;
        weather::DateToYearDay(d.date, y, doy);
        ASSERT_GT(d.values[weather::SRAD], 0);
        // Generated radiation may not exceed 0.75 of the extraterrestrial radiation. etRadDay
        // turns the date into the index of that array, and 1e-9 allows for rounding.
        ASSERT_LE(d.values[weather::SRAD], 0.75 * et[static_cast<size_t>(etRadDay(y, doy))] + 1e-9);
        ASSERT_EQ(d.flags[weather::SRAD], 'G');
        ASSERT_GT(d.values[weather::TMAX], d.values[weather::TMIN]);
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
    // The first date is 91001, year 91 and day 1, directly followed by its separating blank.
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
                                     weather::MonthIndex(2027, 1), weather::MonthIndex(2027, 12),
                                     true, nullptr, result)
                    .ok);
    EXPECT_EQ(result.daysWritten, 365);
    // Missing radiation parameters do not fail the run. The other variables are still generated,
    // and the reason is handed back in the result.
    EXPECT_FALSE(result.sradReason.isEmpty());
    std::vector<weather::DayRecord> days;
    ASSERT_TRUE(readDays(w.db(), "KNOW_GEN", days).ok);
    EXPECT_EQ(days[0].values[weather::SRAD], -99);
    EXPECT_EQ(days[0].flags[weather::SRAD], 'n');
    EXPECT_EQ(days[0].flags[weather::RAIN], 'G'); // rain still generated from the shifted rows

    // Cancel: the table and the file stay as they were.
    platform::CancellableFeedback cancel;
    // Cancelled before the call, so the run has to give up before it replaces anything.
    cancel.cancel();
    EXPECT_FALSE(GenerateDailyWeather(w.db(), s, w.state, host, GeneratorChoice::Standard,
                                      weather::MonthIndex(2028, 1), weather::MonthIndex(2029, 12),
                                      true, &cancel, result)
                     .ok);
    // These are still the rows of the 2027 run; 2028 and 2029 would have left 366 + 365 = 731.
    EXPECT_EQ(platform::db::rowCount(w.db(), "KNOW_GEN"), 365);
}

TEST(Generation, DataFillKeepsObservedDaysAndFillsFromTheWindow)
{
    wmtest::WeatherFolder w;
    Station s("KNOW");
    s.Latitude = 40;
    writeKnownParameters(s.prmPath(w.state), true);
    // January 2001: every day observed except day 3's TMAX and days 20-31.
    std::vector<weather::DayRecord> observed;
    for (int d = 1; d <= 19; ++d) {
        weather::DayRecord r =
            wmtest::day(weather::YMDToDate(2001, 1, static_cast<std::uint16_t>(d)),
                        {{weather::RAIN, d % 4 == 0 ? 5.0 : 0.0},
                         {weather::TMAX, d == 1 ? 20.0 : 22.0},
                         {weather::TMIN, 5},
                         {weather::SRAD, 9}});
        // The mark makes it possible to see later that the observed rain, flag included, reached
        // the corrected table.
        r.flags[weather::RAIN] = 'x';
        observed.push_back(r);
    }
    observed[2].values[weather::TMAX] = -99; // day 3 after 20.0 and 22.0
    // DEWP is not among the four variables of the generated file, so it can reach the corrected
    // table only from the observations.
    observed[5].values[weather::DEWP] = 3.5;
    ASSERT_TRUE(createWeatherTable(w.db(), "KNOW").ok);
    ASSERT_TRUE(upsertDays(w.db(), "KNOW", observed).ok);
    wmtest::RecordingHost host;
    GenerationResult result;
    ASSERT_TRUE(GenerateDailyWeather(w.db(), s, w.state, host, GeneratorChoice::DataFill,
                                     weather::MonthIndex(2001, 1), weather::MonthIndex(2001, 1),
                                     true, nullptr, result)
                    .ok);
    std::vector<weather::DayRecord> days;
    ASSERT_TRUE(readDays(w.db(), "KNOW_GEN", days).ok);
    // Days 20 to 31 have no row in the observed table, but the result must still cover the whole
    // month.
    ASSERT_EQ(days.size(), 31u);
    // The fill is the mean of the two days before, (20 + 22) / 2. Had the later days, all 22, been
    // counted, the result would be above 21.
    EXPECT_DOUBLE_EQ(days[2].values[weather::TMAX], 21.0);
    // Index 3 is 4 January, the first of the observed rain days, and its amount must come through
    // unchanged.
    EXPECT_DOUBLE_EQ(days[3].values[weather::RAIN], 5.0);
    EXPECT_DOUBLE_EQ(days[10].values[weather::TMIN], 5.0);
    EXPECT_DOUBLE_EQ(days[10].values[weather::SRAD], 9.0);
    EXPECT_GT(days[25].values[weather::SRAD], 0); // generated beyond the observations

    // Repair: the corrected table keeps every observed value with its own flag; the status line
    // names the generation and then the merge.
    wmtest::RecordingFeedback said;
    ASSERT_TRUE(RepairWeather(w.db(), s, w.state, host, weather::MonthIndex(2001, 1),
                              weather::MonthIndex(2001, 1), &said, result)
                    .ok);
    // The position is kept because the order matters: the merge needs the generated days and must
    // be announced after them.
    const qsizetype generating = said.messages.indexOf("Generating weather ..");
    EXPECT_GE(generating, 0) << said.messages.join('|').toStdString();
    EXPECT_GT(said.messages.indexOf("Merging data"), generating);
    std::vector<weather::DayRecord> repaired;
    ASSERT_TRUE(readDays(w.db(), "KNOW_COR", repaired).ok);
    ASSERT_EQ(repaired.size(), 31u);
    EXPECT_EQ(repaired[0].flags[weather::RAIN], 'x');
    EXPECT_DOUBLE_EQ(repaired[5].values[weather::DEWP], 3.5);
    EXPECT_DOUBLE_EQ(repaired[0].values[weather::TMAX], 20.0);
    EXPECT_EQ(repaired[2].flags[weather::TMAX], 'G'); // observed -99: the generated value and flag
    // 26 January has no observed row at all, so its whole record comes from the generation.
    EXPECT_EQ(repaired[25].flags[weather::RAIN], 'G');
}
