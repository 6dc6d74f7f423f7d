#include "fourier_generator/core/estimate.h"
#include "fourier_generator/core/generate.h"
#include "fourier_generator/core/math.h"
#include "fourier_generator/core/wtgfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>

using namespace wxgen;

namespace
{
// DEMV.cli as Gaddor writes it from the demo's ten years, read back as Hurnel reads it.
const climatefile::Parameters &demv()
{
    static const climatefile::Parameters p = [] {
        weatherfile::DailyFile file;
        std::string error;
        climatefile::Parameters estimated, back;
        EXPECT_TRUE(weatherfile::read(
            QStringLiteral(KAVEL_SOURCE_DIR) + "/demo/Weather/Spectral/DEMV9109.WTH", file, error))
            << error;
        EXPECT_TRUE(estimate::estimate(file, "DEMV", estimated, {}, error)) << error;
        climatefile::ReadError readError;
        EXPECT_TRUE(climatefile::read(climatefile::write(estimated), back, readError));
        return back;
    }();
    return p;
}

std::vector<generate::Day> generated(int years, double e, std::int32_t seed,
                                     generate::Result *result = nullptr)
{
    std::vector<generate::Day> days;
    generate::Answers a;
    a.years = years;
    a.error = e;
    a.seed = seed;
    const generate::Result r = generate::run(demv(), a, [&](const std::vector<generate::Day> &m) {
        days.insert(days.end(), m.begin(), m.end());
    });
    if (result)
        *result = r;
    return days;
}
} // namespace

TEST(WtgFileTest, HeaderAndRows)
{
    const std::vector<std::string> h = wtgfile::header("DEMV", 41.8, -2.6, 780);
    ASSERT_EQ(h.size(), 6u);
    EXPECT_EQ(h[0], "*GENERATED DATA : DEMV" + std::string(58, ' '));
    EXPECT_EQ(h[1], "");
    EXPECT_EQ(h[3], "  DEMV   41.800   -2.600  780.");
    EXPECT_EQ(h[5], "@DATE  SRAD  TMAX  TMIN  RAIN  DEWP  WIND  PAR" + std::string(34, ' '));
    const struct {
        generate::Day day;
        const char *row;
    } rows[] = {
        {{1, 1, 12.34, 25.05, -12.3, 0}, " 1001  12.3  25.1 -12.3   0.0"},
        {{10, 5, 0.1, 1, -1, 105.26}, "10005   0.1   1.0  -1.0 105.3"},
        {{100, 365, 3, 2, 1, 0}, "  365   3.0   2.0   1.0   0.0"},
        {{199, 32, 3, 2, 1, 0}, "99032   3.0   2.0   1.0   0.0"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(wtgfile::row(r.day), r.row);
}

TEST(GenerateTest, ThirtySeededYearsFollowTheClimateFile)
{
    const climatefile::Parameters &p = demv();
    generate::Result result;
    const std::vector<generate::Day> days = generated(30, 0.1, 12345, &result);
    ASSERT_TRUE(result.finished);
    ASSERT_EQ(days.size(), 30u * 365);
    for (std::size_t i = 0; i < days.size(); ++i) {
        ASSERT_EQ(days[i].year, int(i / 365) + 1);
        ASSERT_EQ(days[i].day, int(i % 365) + 1);
        // As written, in tenths: TMAX stays above TMIN (crop models refuse equal ones).
        const std::string row = wtgfile::row(days[i]);
        ASSERT_GT(std::stod(row.substr(12, 5)), std::stod(row.substr(18, 5))) << row;
        ASSERT_GE(days[i].srad, 0.1);
        ASSERT_GE(days[i].rain, 0);
    }
    // Per month: means and standard deviations within 0.55, the wet fraction within 0.06 of P0.
    double wetAmount = 0, wetDays = 0, mixtureMean = 0;
    for (int m = 1; m <= 12; ++m) {
        std::vector<double> v[3];
        int wet = 0;
        double amount = 0;
        for (const generate::Day &d : days)
            if (weatherfile::monthOfDay(d.day) == m) {
                v[0].push_back(d.tmax);
                v[1].push_back(d.tmin);
                v[2].push_back(d.srad);
                if (d.rain > 0) {
                    ++wet;
                    amount += d.rain;
                }
            }
        const auto &ad = p.additional[std::size_t(m - 1)];
        for (int k = 0; k < 3; ++k) {
            double mean, variance;
            math::avevar(v[k].data(), int(v[k].size()), mean, variance);
            EXPECT_NEAR(mean, ad[std::size_t(2 * k)], 0.55) << "month " << m << " variable " << k;
            EXPECT_NEAR(std::sqrt(variance), ad[std::size_t(2 * k + 1)], 0.55)
                << "month " << m << " variable " << k;
        }
        const auto &pr = p.precipitation[std::size_t(m - 1)];
        EXPECT_NEAR(double(wet) / double(v[0].size()), pr[0], 0.06) << "month " << m;
        wetAmount += amount;
        wetDays += wet;
        mixtureMean += wet * (pr[7] * pr[8] + (1 - pr[7]) * pr[9]);
    }
    // Pooled over the year: the wet-day amount against the mixtures' means, weighted alike.
    EXPECT_NEAR(wetAmount / wetDays, mixtureMean / wetDays, 0.15 * mixtureMean / wetDays);

    // The estimator on the output finds the climate again.
    weatherfile::DailyFile file;
    for (const generate::Day &d : days) {
        weatherfile::Record r;
        r.year = d.year;
        r.day = d.day;
        r.srad = d.srad;
        r.tmax = d.tmax;
        r.tmin = d.tmin;
        r.rain = std::round(d.rain * 10) / 10; // as the file holds it
        r.month = weatherfile::monthOfDay(d.day);
        r.dayOfMonth = d.day - weatherfile::firstDay(r.month) + 1;
        file.records.push_back(r);
    }
    climatefile::Parameters again;
    std::string error;
    ASSERT_TRUE(estimate::estimate(file, "DEMV", again, {}, error)) << error;
    for (int m = 0; m < 12; ++m) {
        EXPECT_NEAR(again.precipitation[std::size_t(m)][0], p.precipitation[std::size_t(m)][0],
                    0.06);
        for (int k : {0, 2, 4})
            EXPECT_NEAR(again.additional[std::size_t(m)][std::size_t(k)],
                        p.additional[std::size_t(m)][std::size_t(k)], 0.6);
    }
    // Frequency bands, values 2-6 and 11-16 averaged over the year, within 15 % for each
    // variable. Single months stay further off: accepting only months whose TMAX-TMIN
    // correlation meets M012 favours draws with less noise around the daily curves.
    for (int v = 0; v < 3; ++v)
        for (const auto &[from, to] : {std::pair{2, 6}, std::pair{11, 16}}) {
            double want = 0, got = 0;
            for (int m = 0; m < 12; ++m)
                for (int k = from; k <= to; ++k) {
                    want += p.harmonics[std::size_t(v)][std::size_t(m)][std::size_t(k - 1)];
                    got += again.harmonics[std::size_t(v)][std::size_t(m)][std::size_t(k - 1)];
                }
            EXPECT_NEAR(got, want, 0.15 * want)
                << "variable " << v << " values " << from << "-" << to;
        }
}

// Why generated TMAX-TMIN correlations sit below M012 by nearly the allowed error: the
// generator draws the TMAX and TMIN noise independently, so a month's correlation comes only
// from the daily curves (and the wet/dry means) and lies well below the climate's. The
// acceptance test keeps the months within the error E of M012, and those are the draws at the
// lower edge of the window. The bias is the method's, bounded by E, not an estimator fault.
TEST(GenerateTest, TmaxTminCorrelationSitsAtTheLowerEdgeOfTheAllowedError)
{
    const climatefile::Parameters &p = demv();
    // Mean over months and years of (generated correlation - M012).
    const auto offset = [&](double e, int years) {
        const std::vector<generate::Day> days = generated(years, e, 4242);
        double sum = 0;
        int count = 0;
        for (int y = 1; y <= years; ++y)
            for (int m = 1; m <= 12; ++m) {
                std::vector<double> tmax, tmin;
                for (const generate::Day &d : days)
                    if (d.year == y && weatherfile::monthOfDay(d.day) == m) {
                        tmax.push_back(d.tmax);
                        tmin.push_back(d.tmin);
                    }
                const double r = math::corrcoef(tmax.data(), tmin.data(), int(tmax.size()));
                sum += r - p.additional[std::size_t(m - 1)][9];
                ++count;
            }
        return sum / count;
    };
    // Accepting every draw shows the independent noises' own correlation: far below M012.
    const double unfiltered = offset(2.0, 2);
    EXPECT_LT(unfiltered, -0.3);
    // Within the window and near its lower edge: with E = 0.3 the months sit well below M012
    // (the 0.12 to 0.18 seen in use); with E = 0.1 the same method comes within 0.1.
    const double wide = offset(0.3, 2), narrow = offset(0.1, 2);
    EXPECT_LT(wide, -0.3 / 3);
    EXPECT_GE(wide, -0.3);
    EXPECT_LT(narrow, 0);
    EXPECT_GE(narrow, -0.1);
    EXPECT_LT(-narrow, -wide);
}

TEST(GenerateTest, TheSameAnswersGiveTheSameDays)
{
    // A wide error keeps the runs short.
    const std::vector<generate::Day> a = generated(2, 1, 777), b = generated(2, 1, 777);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(wtgfile::row(a[i]), wtgfile::row(b[i]));
    const std::vector<generate::Day> c = generated(1, 1, 778);
    EXPECT_NE(wtgfile::row(a[0]) + wtgfile::row(a[1]), wtgfile::row(c[0]) + wtgfile::row(c[1]));
}

TEST(GenerateTest, LimitsAndWrappingSeeds)
{
    // An unreachable error stops at the cap and names the month and the test.
    generate::Answers a;
    a.years = 3;
    a.error = 0.0001;
    a.seed = 12345;
    a.drawCap = 100000;
    int written = 0;
    const generate::Result stopped =
        generate::run(demv(), a, [&](const std::vector<generate::Day> &) { ++written; });
    EXPECT_FALSE(stopped.finished);
    EXPECT_EQ(stopped.year, 1);
    EXPECT_EQ(stopped.month, 1);
    EXPECT_EQ(written, 0);
    EXPECT_FALSE(stopped.test.empty());

    // The running seed passes 2^31 - 1 in the first month and wraps.
    generate::Result r;
    const std::vector<generate::Day> wrapped = generated(1, 1, 2147483640, &r);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(wrapped.size(), 365u);
}

TEST(GenerateTest, AcceptanceRateOfTheMethod)
{
    // The temperature and radiation noises are drawn independently of one another, so the
    // correlations between TMAX, TMIN and SRAD within a month come only from the wet and dry
    // day means and from chance. The demo station's January asks for TMIN-SRAD -0.27 while
    // TMAX-SRAD is +0.24 and TMAX-TMIN +0.54: series drawn that way rarely meet all three at
    // once. The run below (E 0.3, so that it is short: about 385 days drawn per day written,
    // 360 attempts a month, 15 % of radiation tries accepted; at 0.1 the same two years draw
    // about 8,400 days per day written and accept 0.05 % of the tries) shows what it costs.
    // Attempts whose TMAX or TMIN statistics already miss make no radiation tries.
    // Every written month does meet its targets, so the rare acceptance is the method's, not a
    // looser or stricter test.
    const climatefile::Parameters &p = demv();
    generate::Result result;
    const double e = 0.3;
    const std::vector<generate::Day> days = generated(2, e, 12345, &result);
    ASSERT_TRUE(result.finished);
    const long long written = static_cast<long long>(days.size());
    const double perWritten = double(result.daysDrawn) / double(written);
    const long long accepted = result.radiationTries - result.rejectedBy[1] - result.rejectedBy[2];
    const double tryRate = double(accepted) / double(result.radiationTries);
    RecordProperty("days_drawn_per_day_written", std::to_string(perWritten));
    RecordProperty("radiation_try_acceptance", std::to_string(tryRate));
    RecordProperty("attempts", std::to_string(result.attempts));
    std::cout << "days drawn per day written " << perWritten << ", radiation tries accepted "
              << tryRate * 100 << " %, month attempts " << result.attempts << " for 24 months"
              << std::endl;
    EXPECT_GT(perWritten, 200);
    EXPECT_LT(tryRate, 0.25);
    // The months written each meet E on the three correlations of their own days.
    for (std::size_t start = 0; start < days.size();) {
        const int month = weatherfile::monthOfDay(days[start].day);
        const int nd = weatherfile::daysInMonth(month);
        std::vector<double> tmax, tmin, srad;
        for (int m = 0; m < nd; ++m) {
            tmax.push_back(days[start + std::size_t(m)].tmax);
            tmin.push_back(days[start + std::size_t(m)].tmin);
            srad.push_back(days[start + std::size_t(m)].srad);
        }
        const auto &targets = p.additional[std::size_t(month - 1)];
        EXPECT_LE(std::fabs(math::corrcoef(tmax.data(), tmin.data(), nd) - targets[9]), e);
        EXPECT_LE(std::fabs(math::corrcoef(tmax.data(), srad.data(), nd) - targets[10]), e);
        EXPECT_LE(std::fabs(math::corrcoef(tmin.data(), srad.data(), nd) - targets[11]), e);
        start += std::size_t(nd);
    }
}
