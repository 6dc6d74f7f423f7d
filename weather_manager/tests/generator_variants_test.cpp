// The monthly target file, the low-frequency and the rescaled generators.
#include "formats/weather/dates.h"
#include "platform/db/database.h"
#include "platform/feedback.h"
#include "weather_manager/core/estimator.h"
#include "weather_manager/core/generator_variants.h"
#include "weather_manager/core/monthly_targets.h"
#include "weather_manager/tests/wm_test_support.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

using namespace skyrel;
using wmtest::writeKnownParameters;

namespace
{
std::vector<weather::DayRecord> daysFrom(int first, int last,
                                         const std::function<void(weather::DayRecord &)> &fill)
{
    std::vector<weather::DayRecord> days;
    for (int d = first; d <= last; ++d) {
        weather::DayRecord r;
        r.date = d;
        fill(r);
        days.push_back(r);
    }
    return days;
}
} // namespace

TEST(MonthlyTargetFile, BytesOfAHandComputedTable)
{
    // 15 January to 10 March 2000. TMAX is the day of the month: January 15..31 has mean 23 and
    // sample SD sqrt(17*18/12) = 5.05; February 1..29 mean 15, SD sqrt(29*30/12) = 8.51; March
    // 1..10 mean 5.5, SD sqrt(10*11/12) = 3.03. TMIN is 1 throughout (SD 0), rain is missing,
    // radiation has one value (20 on 10 February: mean 20, no SD).
    const auto days = daysFrom(weather::YMDToDate(2000, 1, 15), weather::YMDToDate(2000, 3, 10),
                               [](weather::DayRecord &r) {
                                   std::uint16_t y, m, d;
                                   weather::DecodeSerialDate(r.date, y, m, d);
                                   r.values[weather::TMAX] = d;
                                   r.values[weather::TMIN] = 1;
                                   if (m == 2 && d == 10)
                                       r.values[weather::SRAD] = 20;
                               });
    QTemporaryDir dir;
    const QString path = dir.filePath("DEMV.MTH");
    wmtest::RecordingFeedback said;
    ASSERT_TRUE(writeMonthlyTargetFile(path, days, -99, &said).ok);
    // Each day is named as it is analysed, in the user's short date form.
    EXPECT_TRUE(said.messages.contains(
        "Analyzing data for " + QLocale().toString(QDate(2000, 2, 29), QLocale::ShortFormat)));
    EXPECT_EQ(said.messages.last(),
              "Analyzing data for " + QLocale().toString(QDate(2000, 3, 10), QLocale::ShortFormat));
    EXPECT_EQ(wmtest::readFile(path),
              QByteArray("@ StYr  StMn  SpYr  SpMn\r\n"
                         "  2000     1  2000     3\r\n"
                         "@YR MTH  SAMN  SASD  XAMN  XASD  NAMN  NASD  RAMN  RASD\r\n"
                         "2000  1-99.00 -99.0 23.00   5.0  1.00   0.0-99.00 -99.0\r\n"
                         "2000  2 20.00 -99.0 15.00   8.5  1.00   0.0-99.00 -99.0\r\n"
                         "2000  3-99.00 -99.0  5.50   3.0  1.00   0.0-99.00 -99.0\r\n"));

    // Months are keyed by year too: two Decembers a year apart are two rows.
    std::vector<weather::DayRecord> decembers(2);
    decembers[0].date = weather::YMDToDate(1999, 12, 31);
    decembers[1].date = weather::YMDToDate(2000, 12, 1);
    const auto rows = monthlyTargetRows(decembers);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].year, 1999);
    EXPECT_EQ(rows[1].year, 2000);

    // A cancelled write leaves the earlier file in place.
    platform::CancellableFeedback cancel;
    cancel.cancel();
    EXPECT_FALSE(writeMonthlyTargetFile(path, decembers, -99, &cancel).ok);
    EXPECT_TRUE(wmtest::readFile(path).contains("2000  3"));
}

TEST(MonthlyTargetFile, TargetsAdvanceMonthByMonth)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("T.MTH");
    wmtest::writeFile(path, "@ StYr  StMn  SpYr  SpMn\r\n"
                            "  2000     1  2000     3\r\n"
                            "@YR MTH  SAMN  SASD  XAMN  XASD  NAMN  NASD  RAMN  RASD\r\n"
                            "2000  1 15.00 -99.0 20.00        5.00 -99.0  2.00 -99.0\r\n"
                            "2000  2 16.00 -99.0 21.00 -99.0  6.00 -99.0  0.00 -99.0\r\n"
                            "2000  2 17.00 -99.0 22.00 -99.0  7.00 -99.0  1.00 -99.0\r\n"
                            "2000  3 18.00 -99.0 23.00 -99.0  8.00 -99.0  3.00 -99.0\r\n");
    LongTermMeans means;
    for (auto &v : means.value)
        v.fill(-1); // long-term means stand in for the month before the start
    MonthlyTargets t(means);
    ASSERT_TRUE(t.open(path, 2000, 1).ok);
    // A blank or missing SD leaves the mean itself as the target.
    EXPECT_EQ(t.at(MonthlyGroup::Tmax, 2), 20.0);
    EXPECT_EQ(t.at(MonthlyGroup::Srad, 2), 15.0);
    EXPECT_EQ(t.at(MonthlyGroup::Tmax, 1), -1.0);
    t.Advance(weather::MonthIndex(2000, 2)); // stops at the first line of February
    EXPECT_EQ(t.at(MonthlyGroup::Tmax, 2), 21.0);
    t.Advance(weather::MonthIndex(2000, 3)); // reads the second February line, then March
    EXPECT_EQ(t.at(MonthlyGroup::Tmax, 2), 23.0);
    EXPECT_EQ(t.at(MonthlyGroup::Tmax, 1), 22.0);
    EXPECT_EQ(t.at(MonthlyGroup::Rain, 2), 3.0);
    // Past the end the last targets stay and keep shifting.
    t.Advance(weather::MonthIndex(2000, 4));
    EXPECT_EQ(t.at(MonthlyGroup::Tmax, 2), 23.0);
    EXPECT_EQ(t.at(MonthlyGroup::Tmax, 1), 23.0);
    EXPECT_EQ(t.at(MonthlyGroup::Tmax, 0), 22.0);

    // A second line that is not four integers is refused with the file and line.
    wmtest::writeFile(path, "@ StYr\r\n  2000     x\r\n");
    const platform::Status st = MonthlyTargets(means).open(path, 2000, 1);
    EXPECT_FALSE(st.ok);
    EXPECT_TRUE(st.message.contains("line 2")) << st.message.toStdString();
}

TEST(Rescaling, PiecewiseCorrectionAndTemperatureRepair)
{
    // Equal corrections on both sides shift every day by the same amount.
    double days[32] = {};
    const double same[3] = {2, 2, 2};
    piecewiseCorrection(days, 31, 7, false, same);
    for (int d = 1; d <= 31; ++d)
        EXPECT_NEAR(days[d], 2, 1e-12) << d;

    // July 0 -> 1 -> 2 and August 1 -> 2 -> 3: each month's mean correction is its own delta
    // (by hand for July: days 1-16 average 0.9976, days 17-31 1.0014, so 0.9994), and the
    // corrections meet at the boundary (1.4677 at the end of July and the start of August).
    double july[32] = {}, august[32] = {};
    const double dj[3] = {0, 1, 2}, da[3] = {1, 2, 3};
    piecewiseCorrection(july, 31, 7, false, dj);
    piecewiseCorrection(august, 31, 8, false, da);
    double mj = 0, ma = 0;
    for (int d = 1; d <= 31; ++d) {
        mj += july[d] / 31;
        ma += august[d] / 31;
    }
    EXPECT_NEAR(mj, 0.9994, 0.001);
    EXPECT_NEAR(ma, 2, 0.01);
    EXPECT_NEAR(july[31], 1.4677, 0.04);
    EXPECT_NEAR(august[1], 1.4677, 0.04);

    // Two broken pairs are repaired and the month's means kept.
    double tx[6] = {0, 20, 10, 22, 5, 18}, tn[6] = {0, 10, 12, 12, 6, 8};
    const double sumX = 20 + 10 + 22 + 5 + 18, sumN = 10 + 12 + 12 + 6 + 8;
    repairTemperaturePairs(tx, tn, 5, 0.1);
    double sx = 0, sn = 0;
    for (int d = 1; d <= 5; ++d) {
        EXPECT_LE(tn[d] + 0.1 * 0.9999, tx[d]) << d;
        sx += tx[d];
        sn += tn[d];
    }
    EXPECT_NEAR(sx, sumX, 1e-9);
    EXPECT_NEAR(sn, sumN, 1e-9);
}

TEST(LowFrequency, ProbabilitiesAndAnomalies)
{
    // The stationary wet-day probability of the chain 0.2 / 0.3 / 0.5 is 4/13 (power iteration
    // of the four-state pair chain): without an anomaly the probabilities come back unchanged.
    double k, l;
    persistenceOfMonth(0.2, 0.3, 0.5, 4.0 / 13, k, l);
    const RainProbabilitiesOfMonth same = adjustedRainProbabilities(4.0 / 13, k, l);
    EXPECT_NEAR(same.pddw, 0.2, 1e-12);
    EXPECT_NEAR(same.pwdw, 0.3, 1e-12);
    EXPECT_NEAR(same.pww, 0.5, 1e-12);

    struct Case {
        const char *what;
        double rTxTn;
        bool missingMay;
        double expectCorrelation;
    } cases[] = {{"independent", 0, false, 0}, //
                 {"correlated", 0.9, false, 0.9},
                 {"one missing month zeroes the line", 0.9, true, 0}};
    for (const Case &c : cases) {
        LowFrequencyParameters p;
        p.rows.assign(LowFrequencyRows, wmtest::monthlyRow(0));
        p.valid.assign(LowFrequencyRows, true);
        p.rows[LfTxSDC] = p.rows[LfTnSDC] = wmtest::monthlyRow(1);
        p.rows[LfRTxTn] = wmtest::monthlyRow(c.rTxTn);
        if (c.missingMay) {
            p.rows[LfRTxTn][4] = -99;
            p.valid[LfRTxTn] = false;
        }
        bool rain = true, tmax = true, tmin = true, srad = true;
        weather::GlobalUniform().reseed(7);
        LowFrequencyAnomalies lf(p, rain, tmax, tmin, srad);
        EXPECT_TRUE(rain && tmax && tmin && srad) << c.what;
        // With phi 0 the anomalies are the month's standard normals: variance 1.
        const int n = 12000;
        double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
        for (int i = 0; i < n; ++i) {
            const LowFrequencyDeltas d = lf.Deltas(i % 12 + 1, 0.3);
            EXPECT_EQ(d.pw, 0) << c.what; // PWSDC 0
            sx += d.tmax;
            sy += d.tmin;
            sxx += d.tmax * d.tmax;
            syy += d.tmin * d.tmin;
            sxy += d.tmax * d.tmin;
        }
        const double vx = sxx / n - sx * sx / n / n, vy = syy / n - sy * sy / n / n;
        EXPECT_NEAR(vx, 1, 0.05) << c.what;
        EXPECT_NEAR((sxy / n - sx * sy / n / n) / std::sqrt(vx * vy), c.expectCorrelation, 0.03)
            << c.what;
    }

    // An incomplete anomaly row turns its variable's generation off.
    LowFrequencyParameters p;
    p.rows.assign(LowFrequencyRows, wmtest::monthlyRow(0.5));
    p.valid.assign(LowFrequencyRows, true);
    p.valid[LfTxSDC] = p.valid[LfRaPhi] = false;
    bool rain = true, tmax = true, tmin = true, srad = true;
    LowFrequencyAnomalies lf(p, rain, tmax, tmin, srad);
    EXPECT_FALSE(rain);
    EXPECT_FALSE(tmax);
    EXPECT_TRUE(tmin && srad);
}

namespace
{
double wetDayCountVariance(const std::vector<weather::DayRecord> &days)
{
    std::vector<int> counts;
    int key = -1;
    for (const weather::DayRecord &d : days) {
        std::uint16_t y, m, dd;
        weather::DecodeSerialDate(d.date, y, m, dd);
        if (y * 12 + m != key) {
            counts.push_back(0);
            key = y * 12 + m;
        }
        counts.back() += d.values[weather::RAIN] > 0;
    }
    double s = 0, ss = 0;
    for (int c : counts) {
        s += c;
        ss += c * c;
    }
    const double n = static_cast<double>(counts.size());
    return ss / n - (s / n) * (s / n);
}

std::vector<MonthlyRow> lowFrequencyRows()
{
    std::vector<MonthlyRow> lf(LowFrequencyRows, wmtest::monthlyRow(0));
    lf[LfTxSDC] = lf[LfTnSDC] = lf[LfXSDC] = wmtest::monthlyRow(0.5);
    lf[LfPWSDC] = wmtest::monthlyRow(0.12);
    lf[LfTxPHI] = lf[LfTnPHI] = lf[LfXPhi] = lf[LfRaPhi] = wmtest::monthlyRow(0.3);
    return lf;
}
} // namespace

TEST(LowFrequency, WetDayProbabilityVariesFromMonthToMonth)
{
    wmtest::WeatherFolder w;
    Station s("KNOW");
    s.Latitude = 40;
    writeKnownParameters(s.prmPath(w.state), true, {}, lowFrequencyRows());
    wmtest::RecordingHost host;
    GenerationResult result;
    std::vector<weather::DayRecord> standard, varying;
    weather::GlobalUniform().reseed(11);
    ASSERT_TRUE(GenerateDailyWeather(w.db(), s, w.state, host, GeneratorChoice::Standard,
                                     weather::MonthIndex(1991, 1), weather::MonthIndex(2020, 12),
                                     true, nullptr, result)
                    .ok);
    ASSERT_TRUE(readDays(w.db(), "KNOW_GEN", standard).ok);
    ASSERT_TRUE(GenerateDailyWeather(w.db(), s, w.state, host, GeneratorChoice::LowFrequency,
                                     weather::MonthIndex(1991, 1), weather::MonthIndex(2020, 12),
                                     true, nullptr, result)
                    .ok);
    ASSERT_TRUE(readDays(w.db(), "KNOW_GEN", varying).ok);
    ASSERT_EQ(varying.size(), standard.size());
    EXPECT_EQ(varying[100].flags[weather::RAIN], 'G');
    EXPECT_EQ(varying[100].flags[weather::SRAD], 'G');
    // The beta draw keeps the mean wet-day probability of the chain (0.29 here) and adds its
    // spread: a monthly SD of 0.12 adds about 30^2 x 0.0144 = 13 to the variance of a month's
    // wet-day count (about 10 without it).
    double wet = 0;
    for (const weather::DayRecord &d : varying)
        wet += d.values[weather::RAIN] > 0;
    EXPECT_NEAR(wet / static_cast<double>(varying.size()), 0.29, 0.04);
    EXPECT_GT(wetDayCountVariance(varying), 1.6 * wetDayCountVariance(standard));

    // Without the low-frequency section the run asks for an estimate first; with no observed
    // table that fails and nothing is written.
    writeKnownParameters(s.prmPath(w.state), true);
    const int rows = platform::db::rowCount(w.db(), "KNOW_GEN");
    EXPECT_FALSE(GenerateDailyWeather(w.db(), s, w.state, host, GeneratorChoice::LowFrequency,
                                      weather::MonthIndex(2030, 1), weather::MonthIndex(2030, 12),
                                      true, nullptr, result)
                     .ok);
    EXPECT_TRUE(host.notices.contains(
        "Low frequency parameters were not found! Press OK to generate parameters"));
    EXPECT_EQ(platform::db::rowCount(w.db(), "KNOW_GEN"), rows);
}

TEST(Rescaling, MonthsMeetTheirTargets)
{
    wmtest::WeatherFolder w;
    Station s("KNOW");
    s.Latitude = 40;
    std::vector<MonthlyRow> averages(AveragesRows, wmtest::monthlyRow(-99));
    averages[AvSRad] = wmtest::monthlyRow(18);
    averages[AvTMax] = wmtest::monthlyRow(24);
    averages[AvTMin] = wmtest::monthlyRow(12);
    averages[AvRain] = wmtest::monthlyRow(60);
    writeKnownParameters(s.prmPath(w.state), true, averages);
    // January to March with exact targets (no SD): February dry, March 3 mm a day, and a
    // maximum 6 degrees above what the parameters give.
    const QString targets = QDir(w.state.MonthlyDir).filePath("KNOW.MTH");
    wmtest::writeFile(targets, "@ StYr  StMn  SpYr  SpMn\r\n"
                               "  2027     1  2027     3\r\n"
                               "@YR MTH  SAMN  SASD  XAMN  XASD  NAMN  NASD  RAMN  RASD\r\n"
                               "2027  1 15.00 -99.0 28.00 -99.0 12.00 -99.0  2.00 -99.0\r\n"
                               "2027  2 16.00 -99.0 30.00 -99.0 12.00 -99.0  0.00 -99.0\r\n"
                               "2027  3 18.00 -99.0 31.00 -99.0 13.00 -99.0  3.00 -99.0\r\n");
    wmtest::RecordingHost host;
    GenerationResult result;
    weather::GlobalUniform().reseed(5);
    ASSERT_TRUE(GenerateDailyWeather(w.db(), s, w.state, host, GeneratorChoice::Rescaled, 0, 0,
                                     true, nullptr, result, targets)
                    .ok);
    std::vector<weather::DayRecord> days;
    ASSERT_TRUE(readDays(w.db(), "KNOW_GEN", days).ok);
    // January to March only, although April is generated to shape March.
    ASSERT_EQ(days.size(), 31u + 28u + 31u);
    EXPECT_EQ(days.front().date, weather::YMDToDate(2027, 1, 1));
    EXPECT_EQ(days.back().date, weather::YMDToDate(2027, 3, 31));
    double tx[4] = {}, tn[4] = {}, rain[4] = {};
    int n[4] = {};
    for (const weather::DayRecord &d : days) {
        std::uint16_t y, m, dd;
        weather::DecodeSerialDate(d.date, y, m, dd);
        tx[m] += d.values[weather::TMAX];
        tn[m] += d.values[weather::TMIN];
        rain[m] += d.values[weather::RAIN];
        ++n[m];
        EXPECT_LE(d.values[weather::TMIN] + 0.9999 * w.state.Met.MinDT, d.values[weather::TMAX]);
        EXPECT_EQ(d.flags[weather::TMAX], 'G');
    }
    EXPECT_EQ(rain[2], 0); // a target of 0 mm is a dry month
    EXPECT_NEAR(rain[3] / n[3], 3.0, 1e-9);
    // The piecewise correction meets the target mean to within a per cent of the correction.
    const double targetTx[4] = {0, 28, 30, 31}, targetTn[4] = {0, 12, 12, 13};
    for (int m = 1; m <= 3; ++m) {
        EXPECT_NEAR(tx[m] / n[m], targetTx[m], 0.15) << m;
        EXPECT_NEAR(tn[m] / n[m], targetTn[m], 0.15) << m;
    }

    // A target file that is not there is refused and nothing changes.
    EXPECT_FALSE(GenerateDailyWeather(w.db(), s, w.state, host, GeneratorChoice::Rescaled, 0, 0,
                                      true, nullptr, result, targets + "x")
                     .ok);
    EXPECT_EQ(platform::db::rowCount(w.db(), "KNOW_GEN"), 90);
}

// A station of one year: one monthly radiation maximum per month gives no clear-sky limit, so
// the radiation rows are missing (-99), not numbers made from a limit of 0; its low-frequency
// rows are missing too. The low-frequency generation then has no variable to make and writes
// nothing; the standard one names SRAD before writing, and No writes nothing either.
TEST(Generation, OneYearStationNamesWhatCannotBeGenerated)
{
    wmtest::WeatherFolder w;
    Station s("ONEY");
    s.Latitude = 45;
    const std::vector<weather::DayRecord> days =
        daysFrom(weather::YMDToDate(2001, 1, 1), weather::YMDToDate(2001, 12, 31),
                 [](weather::DayRecord &r) {
                     const double wave = std::sin(r.date * 0.7);
                     r.values[weather::RAIN] = r.date % 3 == 0 ? 2 + 6 * std::fabs(wave) : 0;
                     r.values[weather::TMAX] = 24 + 3 * wave;
                     r.values[weather::TMIN] = 10 + 2 * std::cos(r.date * 1.3);
                     r.values[weather::SRAD] =
                         7 + 2 * wave; // below the January sky's 12.6 MJ at 45 N
                 });
    ASSERT_TRUE(createWeatherTable(w.db(), "ONEY").ok);
    ASSERT_TRUE(upsertDays(w.db(), "ONEY", days).ok);
    wmtest::RecordingHost host;
    ASSERT_TRUE(estimateParameters(w.db(), s, w.state, host, 0, nullptr, nullptr).ok);
    std::vector<std::string> prm;
    ASSERT_TRUE(platform::readTextLines(s.prmPath(w.state), prm).ok);
    std::vector<MonthlyRow> rows;
    std::vector<bool> complete;
    bool hasX = false;
    ASSERT_TRUE(readHighFrequencySection(prm, rows, complete, hasX));
    for (size_t row : {HfKu, HfXSDD, HfXSDW, HfXMeanDry, HfXMeanWet})
        for (size_t m = 0; m < 12; ++m)
            EXPECT_EQ(rows[row][m], -99) << row << " " << m;
    EXPECT_NEAR(rows[HfXMND][0], 7, 2); // the plain radiation means are still known
    EXPECT_GT(rows[HfTxSDD][0], 0);

    GenerationResult result;
    const platform::Status none = GenerateDailyWeather(
        w.db(), s, w.state, host, GeneratorChoice::LowFrequency, weather::MonthIndex(2030, 1),
        weather::MonthIndex(2059, 12), true, nullptr, result);
    EXPECT_FALSE(none.ok);
    for (const char *v : {"RAIN", "TMAX", "TMIN", "SRAD"})
        EXPECT_TRUE(none.message.contains(QString(v) + ": ")) << v;
    EXPECT_TRUE(none.message.endsWith("Nothing was written."));
    EXPECT_TRUE(host.questions.isEmpty());
    EXPECT_FALSE(platform::db::tableExists(w.db(), "ONEY_GEN"));
    EXPECT_FALSE(QFileInfo::exists(QDir(w.state.DatabaseDir).filePath("ONEY_GEN.WTD")));

    host.answer = false;
    EXPECT_FALSE(GenerateDailyWeather(w.db(), s, w.state, host, GeneratorChoice::Standard,
                                      weather::MonthIndex(2030, 1), weather::MonthIndex(2030, 12),
                                      true, nullptr, result)
                     .ok);
    ASSERT_EQ(host.questions.size(), 1);
    EXPECT_TRUE(host.questions[0].startsWith("These variables cannot be generated:\nSRAD: "));
    EXPECT_FALSE(host.questions[0].contains("TMAX"));
    EXPECT_FALSE(platform::db::tableExists(w.db(), "ONEY_GEN"));

    host.answer = true;
    ASSERT_TRUE(GenerateDailyWeather(w.db(), s, w.state, host, GeneratorChoice::Standard,
                                     weather::MonthIndex(2030, 1), weather::MonthIndex(2030, 12),
                                     true, nullptr, result)
                    .ok);
    EXPECT_EQ(platform::db::rowCount(w.db(), "ONEY_GEN"), 365);
}

// Four years give the standard deviations but too few month pairs for the correlations: the
// variables the low-frequency generator leaves out are named with the five years they need.
TEST(Generation, FourYearStationNamesTheYearsLowFrequencyNeeds)
{
    wmtest::WeatherFolder w;
    Station s("FOUR");
    s.Latitude = 45;
    const std::vector<weather::DayRecord> days =
        daysFrom(weather::YMDToDate(2001, 1, 1), weather::YMDToDate(2004, 12, 31),
                 [](weather::DayRecord &r) {
                     const double wave = std::sin(r.date * 0.7);
                     r.values[weather::RAIN] = r.date % 3 == 0 ? 2 + 6 * std::fabs(wave) : 0;
                     r.values[weather::TMAX] = 24 + 3 * wave;
                     r.values[weather::TMIN] = 10 + 2 * std::cos(r.date * 1.3);
                     r.values[weather::SRAD] = 7 + 2 * wave;
                 });
    ASSERT_TRUE(createWeatherTable(w.db(), "FOUR").ok);
    ASSERT_TRUE(upsertDays(w.db(), "FOUR", days).ok);
    wmtest::RecordingHost host;
    host.answer = false;
    ASSERT_TRUE(estimateParameters(w.db(), s, w.state, host, 0, nullptr, nullptr).ok);
    GenerationResult result;
    const platform::Status st = GenerateDailyWeather(
        w.db(), s, w.state, host, GeneratorChoice::LowFrequency, weather::MonthIndex(2030, 1),
        weather::MonthIndex(2030, 12), true, nullptr, result);
    EXPECT_FALSE(st.ok);
    const QString said = st.message + host.questions.join('\n');
    EXPECT_TRUE(said.contains("(they need five or more years of data).")) << said.toStdString();
    EXPECT_FALSE(said.contains("two or more"));
}
