// The estimator: rain occurrence and amounts, the clear-sky limit, the monthly statistics, the
// files it writes, and recovery of known parameters from generated data.
#include "formats/weather/dates.h"
#include "formats/weather/random_variates.h"
#include "platform/text_io.h"
#include "weather_manager/core/estimator.h"
#include "weather_manager/core/import.h"
#include "weather_manager/tests/wm_test_support.h"

#include <QDate>
#include <QLocale>
#include <QTemporaryDir>
#include <cmath>

using namespace skyrel;

TEST(RainAmounts, MixtureRecoveryAndSmallSamples)
{
    // 20,000 amounts drawn from alpha .3, beta1 2, beta2 12, rounded to 0.1 mm.
    weather::GlobalUniform().reseed(12345);
    weather::HyperExponentialDeviate draw(0.3, 2, 12);
    std::map<double, int> counts;
    for (int i = 0; i < 20000; ++i)
        ++counts[std::round(draw.Next() * 1000) / 1000];
    // The fit takes each distinct amount once with its number of occurrences, the count first in
    // the pair. The map has already merged equal draws.
    std::vector<std::pair<int, double>> amounts;
    for (const auto &[x, c] : counts)
        amounts.emplace_back(c, x);
    const RainFit fit = FitRainAmounts(amounts);
    EXPECT_NEAR(fit.alpha, 0.3, 0.3 * 0.05);
    EXPECT_NEAR(fit.beta1, 2, 2 * 0.05);
    EXPECT_NEAR(fit.beta2, 12, 12 * 0.05);
    EXPECT_LT(fit.iterations, 10000);
    // Five distinct amounts or fewer: one exponential with the sample mean.
    const RainFit few = FitRainAmounts({{2, 4.9}, {1, 12.2}, {1, 1}, {1, 2}, {1, 3}});
    // The limit counts distinct amounts, not observations: there are six observations here but
    // five amounts. The single exponential is carried by beta2 alone, (9.8 + 12.2 + 6) / 6 = 4.67.
    EXPECT_EQ(few.alpha, 0);
    EXPECT_EQ(few.beta1, 0);
    EXPECT_NEAR(few.beta2, (2 * 4.9 + 12.2 + 6) / 6, 1e-12);
    // With no amounts there is no mean to take, and the result must be 0 rather than a division by
    // zero.
    EXPECT_EQ(FitRainAmounts({}).beta2, 0);
}

namespace
{

// Thirty years of days of a simple climate: a fixed wet-day chain and seasonal temperatures.
std::vector<weather::DayRecord> syntheticYears(int years, double pww, double pwd)
{
    // Every call restarts the same random sequence, so the tolerances of the tests apply to one
    // repeatable sample.
    weather::GlobalUniform().reseed(4242);
    weather::NormalDeviate noise(0, 2);
    std::vector<weather::DayRecord> days;
    const int first = weather::YMDToDate(1981, 1, 1);
    // The last year is 1980 + years, so 30 years run from 1981 to the end of 2010.
    const int last = weather::YMDToDate(static_cast<std::uint16_t>(1980 + years), 12, 31);
    bool wet = false;
    for (int d = first; d <= last; ++d) {
        // Yesterday's state picks today's probability: pww after a wet day, pwd after a dry one.
        // The first day counts as following a dry one.
        const double p = wet ? pww : pwd;
        wet = weather::Uniform01() < p;
        std::uint16_t y, m, dd;
        weather::DecodeSerialDate(d, y, m, dd);
        weather::DayRecord r;
        r.date = d;
        // -5 ln(u) is an exponential amount with mean 5. The added 0.1 keeps a wet day clearly
        // above 0, so that it is still recognised as wet.
        r.values[weather::RAIN] = wet ? 0.1 + -5 * std::log(weather::Uniform01()) : 0;
        // The season is 0 in April, +10 in July and -10 in January. It is constant within a month,
        // so the daily spread inside a month comes from the noise alone.
        const double season = 10 * std::sin((m - 4) * 3.14159 / 6);
        // Wet days are 3 degrees cooler at the maximum only. The estimation test looks for this
        // difference between the dry and wet means.
        r.values[weather::TMAX] = 25 + season + noise.Next() - (wet ? 3 : 0);
        r.values[weather::TMIN] = 12 + season + noise.Next();
        // Even a wet January day stays positive: 10 - 5 plus 0 to 3 gives 5 to 8.
        r.values[weather::SRAD] = (wet ? 10 : 20) + season / 2 + weather::Uniform01() * 3;
        days.push_back(r);
    }
    return days;
}

} // namespace

TEST(Estimation, RecoversKnownOccurrenceAndTemperatures)
{
    const std::vector<weather::DayRecord> days = syntheticYears(30, 0.5, 0.2);
    const Estimates e = estimateFromDays(days, 40, MetConstants{});
    const double pw = 0.2 / (1 - 0.5 + 0.2); // stationary wet fraction of the chain
    // pw is 0.2 / 0.7 = 0.286, which makes about 8.9 wet days in a January of 31 days.
    EXPECT_NEAR(e.averages[AvRNum][0], 31 * pw, 2);
    for (size_t m = 0; m < 12; ++m) {
        EXPECT_NEAR(e.high[HfPWW][m], 0.5, 0.06) << m;
        EXPECT_NEAR(e.high[HfPW][m], pw, 0.07) << m; // 930 autocorrelated days a month
        // The synthetic chain looks back one day only, so what came before a dry day does not
        // change the 0.2.
        EXPECT_NEAR(e.high[HfPDDW][m], 0.2, 0.05) << m;
        // This is the standard deviation given to the noise in syntheticYears.
        EXPECT_NEAR(e.high[HfTxSDD][m], 2, 0.2) << m;
        EXPECT_NEAR(e.high[HfTxMND][m] - e.high[HfTxMNW][m], 3, 0.4) << m;
        EXPECT_GT(e.high[HfKu][m], 0.45);
        EXPECT_TRUE(std::isfinite(e.low[LfTxPHI][m]));
        EXPECT_NE(e.low[LfRTxTn][m], -99); // 30 years: correlations defined
    }
    EXPECT_GT(e.TAV, 10);
    EXPECT_GT(e.RAIY, 0);
    // No sunshine data: the default coefficients in every month.
    EXPECT_EQ(e.averages[AvAmth][5], 0.25);
    EXPECT_EQ(e.averages[AvBmth][5], 0.5);
}

TEST(Estimation, ShortRecordsGiveMissingCorrelations)
{
    // Four years are one short of the five the correlations need, so they must be marked missing
    // instead of being computed from too few pairs.
    const std::vector<weather::DayRecord> days = syntheticYears(4, 0.5, 0.2);
    const Estimates e = estimateFromDays(days, 40, MetConstants{});
    for (size_t m = 0; m < 12; ++m) {
        EXPECT_EQ(e.low[LfRTxTn][m], -99);
        EXPECT_EQ(e.low[LfTxPHI][m], -99);
    }
    // Two days: no probabilities.
    const Estimates two = estimateFromDays({days[0], days[1]}, 40, MetConstants{});
    // Missing has to be -99 here, because 0 would read as a month in which it never rains.
    EXPECT_EQ(two.high[HfPW][0], -99);
    EXPECT_EQ(two.high[HfPWW][0], -99);
}

TEST(Estimation, WritesBothFilesAndChecksRanges)
{
    wmtest::WeatherFolder w;
    std::vector<weather::DayRecord> days = syntheticYears(6, 0.5, 0.2);
    days[10].values[weather::TMAX] = 45; // above the limit
    // This leaves a gap at 21 January. The changed day at index 10 comes earlier and keeps its
    // index, which the flag check on the table relies on.
    days.erase(days.begin() + 20);
    ASSERT_TRUE(createWeatherTable(w.db(), "ESTM").ok);
    ASSERT_TRUE(upsertDays(w.db(), "ESTM", days).ok);
    Station s("ESTM");
    s.SiteName = "Estimation";
    s.Latitude = 40;
    wmtest::RecordingHost host;
    Estimates e;
    // The last argument receives the estimates, so the values read back from the file can be
    // compared with those computed in the same run.
    ASSERT_TRUE(estimateParameters(w.db(), s, w.state, host, 0, nullptr, nullptr, &e).ok);
    std::vector<std::string> prm;
    ASSERT_TRUE(platform::readTextLines(s.prmPath(w.state), prm).ok);
    std::vector<MonthlyRow> rows;
    std::vector<bool> complete;
    bool hasX = false;
    ASSERT_TRUE(readHighFrequencySection(prm, rows, complete, hasX));
    EXPECT_TRUE(hasX);
    // The value has passed through the text of the file, so it is compared within a tolerance and
    // not for equality.
    EXPECT_NEAR(rows[HfPWW][0], e.high[HfPWW][0], 1e-4);
    EXPECT_NE(prm.back(), ""); // nothing after the last low-frequency row
    std::vector<MonthlyRow> low;
    ASSERT_TRUE(readPrmSection(prm, lowFrequencySection(), low, complete));
    EXPECT_NE(low[LfRTxTn][0], -99); // six years: low-frequency rows filled
    const QByteArray cli = wmtest::readFile(s.cliPath(w.state));
    EXPECT_TRUE(cli.startsWith("*CLIMATE : Estimation\r\n"));
    EXPECT_TRUE(cli.contains("*WGEN PARAMETERS"));
    EXPECT_TRUE(cli.contains("Above  :      1      0      1"));
    std::vector<weather::DayRecord> back;
    ASSERT_TRUE(readDays(w.db(), "ESTM", back).ok);
    // The flag was not set by this test: the estimation stores the result of its range check in
    // the table.
    EXPECT_EQ(back[10].flags[weather::TMAX], 'a');

    // With backups on, No leaves the climate file untouched; Yes keeps .BK0, then .BK1.
    w.state.OptionFlags[BackupCliFiles] = true;
    host.answer = false;
    const QByteArray before = wmtest::readFile(s.cliPath(w.state));
    ASSERT_TRUE(estimateParameters(w.db(), s, w.state, host, 0, nullptr, nullptr).ok);
    EXPECT_EQ(wmtest::readFile(s.cliPath(w.state)), before);
    host.answer = true;
    ASSERT_TRUE(estimateParameters(w.db(), s, w.state, host, 0, nullptr, nullptr).ok);
    // This second run finds ESTM.BK0 already taken and has to use the next name.
    ASSERT_TRUE(estimateParameters(w.db(), s, w.state, host, 0, nullptr, nullptr).ok);
    EXPECT_TRUE(QFileInfo::exists(QDir(w.state.ClimateDir).filePath("ESTM.BK0")));
    EXPECT_TRUE(QFileInfo::exists(QDir(w.state.ClimateDir).filePath("ESTM.BK1")));
}

TEST(Estimation, EmptyOrMissingTableTouchesNoFile)
{
    wmtest::WeatherFolder w;
    Station s("NONE");
    wmtest::RecordingHost host;
    EXPECT_EQ(estimateParameters(w.db(), s, w.state, host, 0, nullptr, nullptr).message,
              "The weather table does not exist! \rImport data before table can be edited.");
    // A table that exists but holds no days must be refused as well, by a different path than a
    // missing table.
    ASSERT_TRUE(createWeatherTable(w.db(), "NONE").ok);
    EXPECT_FALSE(estimateParameters(w.db(), s, w.state, host, 0, nullptr, nullptr).ok);
    // Checked after both refusals, so neither of them may have left a parameter file.
    EXPECT_FALSE(QFileInfo::exists(s.prmPath(w.state)));
}

TEST(Estimation, RadiationFillPassesFlagEstimatedValues)
{
    ProgramState state;
    weather::DayRecord sun =
        wmtest::day(weather::YMDToDate(2001, 5, 15),
                    {{weather::SUNH, 7.1}, {weather::TMAX, 20}, {weather::TMIN, 10}});
    // Equal temperatures give an estimate of 0, which still counts as a filled day.
    weather::DayRecord temp =
        wmtest::day(weather::YMDToDate(2001, 5, 16), {{weather::TMAX, 20}, {weather::TMIN, 20}});
    // With neither sunshine nor TMIN, neither pass can use this day.
    weather::DayRecord none = wmtest::day(weather::YMDToDate(2001, 5, 17), {{weather::TMAX, 20}});
    std::vector<weather::DayRecord> days = {sun, temp, none};
    QTemporaryDir dir;
    AppLog log(dir.filePath("log.txt"));
    wmtest::RecordingFeedback said;
    EXPECT_EQ(fillRadiation(days, -22.9, state, &said, &log), 2);
    // Each pass names itself, then every day it fills, on the status line and in the log.
    const QString may15 = QLocale().toString(QDate(2001, 5, 15), QLocale::ShortFormat);
    const QString may16 = QLocale().toString(QDate(2001, 5, 16), QLocale::ShortFormat);
    // The sunshine pass must run first. The first day has temperatures too, but by the second pass
    // its SRAD is filled, so it is named only once.
    EXPECT_EQ(said.messages, QStringList({"Scanning file for conversion of SUNH to SRAD ...",
                                          "Calculating SRAD for " + may15,
                                          "Scanning file estimating SRAD from temperature ...",
                                          "Calculating SRAD for " + may16}));
    // The log ends its lines with CR LF. Splitting at the line feed leaves the carriage return on
    // each line, hence the \r in the expected endings.
    const QList<QByteArray> lines = wmtest::readFile(log.path()).split('\n');
    ASSERT_EQ(lines.size(), 3); // two lines and the empty rest after the last line end
    // Only the end of the line is compared, so whatever the log puts before the message does not
    // matter.
    EXPECT_TRUE(lines[0].endsWith("Estimating SRAD from SunH on date " + may15.toLatin1() + ".\r"))
        << lines[0].toStdString();
    EXPECT_TRUE(
        lines[1].endsWith("Estimating SRAD from temperature on date " + may16.toLatin1() + ".\r"))
        << lines[1].toStdString();
    EXPECT_NEAR(days[0].values[weather::SRAD], 14.52, 0.2); // FAO-56 example 10, one day later
    EXPECT_EQ(days[0].flags[weather::SRAD], 'e');
    // A computed 0 is a result and must stay distinct from the -99 of the day that could not be
    // filled.
    EXPECT_EQ(days[1].values[weather::SRAD], 0); // TMAX = TMIN
    EXPECT_EQ(days[2].values[weather::SRAD], -99);
}
