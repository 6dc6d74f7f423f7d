#include "fourier_generator/core/estimate.h"
#include "fourier_generator/core/math.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace wxgen;
using estimate::Record;

namespace
{
Record day(int doy, double rain, double tmax = 20, double tmin = 10, double srad = 15)
{
    Record r;
    r.year = 91;
    r.day = doy;
    r.rain = rain;
    r.tmax = tmax;
    r.tmin = tmin;
    r.srad = srad;
    r.month = weatherfile::monthOfDay(doy);
    r.dayOfMonth = doy - weatherfile::firstDay(r.month) + 1;
    return r;
}

struct Said {
    std::vector<std::string> lines;
    estimate::Console console()
    {
        return [this](const std::string &s) { lines.push_back(s); };
    }
    bool has(const std::string &part) const
    {
        for (const std::string &l : lines)
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }
};
} // namespace

TEST(EstimateTest, RainOccurrenceOfOneJanuary)
{
    // Rain on days 3, 4 and 10: pairs N00 25, N01 2, N10 2, N11 1; triples N001 2, N011 1.
    std::vector<Record> records;
    for (int d = 1; d <= 31; ++d)
        records.push_back(day(d, d == 3 || d == 4 || d == 10 ? 5.0 : 0.0));
    climatefile::Parameters p;
    Said said;
    estimate::rainOccurrence(records, p, said.console());
    const auto &jan = p.precipitation[0];
    EXPECT_DOUBLE_EQ(jan[0], 3.0 / 31);
    EXPECT_DOUBLE_EQ(jan[1], 2.0 / 28);
    EXPECT_DOUBLE_EQ(jan[2], 1.0 / 3);
    EXPECT_DOUBLE_EQ(jan[3], 2.0 / 25);
    EXPECT_DOUBLE_EQ(jan[4], 1.0 / 2);
    EXPECT_DOUBLE_EQ(jan[5], 0);
    EXPECT_DOUBLE_EQ(jan[6], 0);

    // A missing day 5 counts in no class: 30 days, 27 dry; its pairs 4-5 (wet-dry) and 5-6
    // (dry-dry) are gone, leaving N00 24 and N10 1.
    records[4].rain = weatherfile::Missing;
    estimate::rainOccurrence(records, p, said.console());
    EXPECT_DOUBLE_EQ(jan[0], 3.0 / 30);
    EXPECT_DOUBLE_EQ(jan[1], 2.0 / 27);
    EXPECT_DOUBLE_EQ(jan[3], 2.0 / 24);
    EXPECT_DOUBLE_EQ(jan[5], 0);
}

TEST(EstimateTest, EmptyClassesTakeTheCoarserProbability)
{
    // January all dry, February all wet.
    std::vector<Record> records;
    for (int d = 1; d <= 59; ++d)
        records.push_back(day(d, d <= 31 ? 0.0 : 2.0));
    climatefile::Parameters p;
    Said said;
    estimate::rainOccurrence(records, p, said.console());
    const auto &jan = p.precipitation[0], &feb = p.precipitation[1];
    EXPECT_EQ(jan[0], 0);
    EXPECT_EQ(jan[2], 0); // P11 -> P0
    EXPECT_EQ(jan[4], 0); // P011 -> P11
    EXPECT_EQ(jan[6], 0); // P111 -> P11
    EXPECT_EQ(jan[5], 0); // P101 -> P01 (no wet-dry pair)
    EXPECT_EQ(feb[0], 1);
    EXPECT_EQ(feb[1], 1); // P01 -> P0
    // No dry-dry pair ends in February (the triple 30-31-32 has no denominator): P001 -> P01.
    EXPECT_EQ(feb[3], 1);
    for (const double v : jan)
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_TRUE(said.has("Month 1: P11 has no days to count from; it takes P0."));
    EXPECT_TRUE(said.has("Month 2: P01 has no days to count from; it takes P0."));

    estimate::rainAmounts(records, p, said.console());
    EXPECT_EQ(jan[7], 1);
    EXPECT_EQ(jan[8], 0);
    EXPECT_EQ(jan[9], 0);
    EXPECT_EQ(feb[7], 1);
    EXPECT_EQ(feb[8], 2);
    EXPECT_EQ(feb[9], 2);
    EXPECT_TRUE(said.has("Month 1: no wet day; MEALP is 1, MEB1 and MEB2 are 0."));
}

TEST(EstimateTest, DailyCurves)
{
    std::array<double, 12> flat;
    flat.fill(7.25);
    for (double v : estimate::dailyCurve(flat))
        EXPECT_NEAR(v, 7.25, 1e-12);

    std::array<double, 12> v;
    for (int m = 0; m < 12; ++m)
        v[std::size_t(m)] = 15 - 10 * std::cos(2 * M_PI * (m + 0.5) / 12);
    const std::array<double, 365> curve = estimate::dailyCurve(v);
    // Day 1 and day 365 lie on the half-year-shifted spline (July first) at 186 and 184.
    const double xs[12] = {16, 47, 77.5, 108, 138.5, 169, 200, 229.5, 259, 289.5, 320, 350.5};
    double ys[12], y2[12];
    for (int i = 0; i < 12; ++i)
        ys[i] = v[std::size_t((i + 6) % 12)];
    math::spline(xs, ys, 12, 0, 0, y2);
    EXPECT_DOUBLE_EQ(curve[0], math::splint(xs, ys, y2, 12, 186));
    EXPECT_DOUBLE_EQ(curve[364], math::splint(xs, ys, y2, 12, 184));
    // Mid-January on the shifted spline is January's value; mid-July on the calendar one.
    EXPECT_NEAR(curve[15], v[0], 0.3);
    EXPECT_NEAR(curve[196], v[6], 1e-12);
}

TEST(EstimateTest, AmplitudesOfStandardizedMonths)
{
    climatefile::Parameters p;
    for (auto &row : p.means)
        row.fill(0);
    for (auto &row : p.sds)
        row.fill(1);
    // One April (30 days) with TMAX all 1 and TMIN alternating 1, -1; no complete SRAD.
    std::vector<Record> records;
    for (int d = 91; d <= 120; ++d)
        records.push_back(
            day(d, 0, 1, (d - 91) % 2 == 0 ? 1 : -1, d == 100 ? weatherfile::Missing : 3));
    Said said;
    estimate::amplitudes(estimate::monthSeries(records), p, said.console());
    const auto &tmax = p.harmonics[0][3], &tmin = p.harmonics[1][3], &srad = p.harmonics[2][3];
    EXPECT_NEAR(tmax[0], std::sqrt(30.0), 1e-12);
    EXPECT_NEAR(tmin[15], std::sqrt(30.0), 1e-12);
    for (int k = 1; k < 31; ++k)
        EXPECT_NEAR(tmax[std::size_t(k)], 0, 1e-12);
    for (int k = 0; k < 31; ++k) {
        if (k != 15) {
            EXPECT_NEAR(tmin[std::size_t(k)], 0, 1e-12);
        }
    }
    // Without a complete series: white noise up to the month's length.
    EXPECT_EQ(srad[29], 1.0);
    EXPECT_EQ(srad[30], 0.0);
    EXPECT_EQ(p.harmonics[0][1][27], 1.0);
    EXPECT_EQ(p.harmonics[0][1][28], 0.0);
    EXPECT_TRUE(said.has("Month 4: no complete series of SRAD; SPECTRAD is 1.00"));
}

TEST(EstimateTest, RefusesDataWithoutDefinedParameters)
{
    EXPECT_EQ(estimate::refusal({}), "The file holds no daily records.");
    std::vector<Record> year;
    for (int d = 1; d <= 365; ++d)
        year.push_back(day(d, d % 3 ? 0 : 4));
    EXPECT_EQ(estimate::refusal(year), "");
    std::vector<Record> noMay = year;
    std::erase_if(noMay, [](const Record &r) { return r.month == 5; });
    EXPECT_EQ(estimate::refusal(noMay), "There are no records for month 5.");
    std::vector<Record> noRain = year;
    for (Record &r : noRain)
        if (r.month == 7)
            r.rain = weatherfile::Missing;
    EXPECT_EQ(estimate::refusal(noRain), "There is no RAIN value in month 7.");
    for (Record &r : year)
        if (r.month == 12)
            r.srad = weatherfile::Missing;
    EXPECT_EQ(estimate::refusal(year), "There is no SRAD value in month 12.");
}

TEST(EstimateTest, OneYearGivesDefinedStatistics)
{
    // A year with the first two days dry in every month, so skewness and correlations are
    // defined, and every day's values on a known pattern.
    std::vector<Record> records;
    for (int d = 1; d <= 365; ++d)
        records.push_back(
            day(d, d % 4 == 0 ? 3.0 + d % 7 : 0.0, 25 + (d % 5), 10 + (d % 3), 18 + (d % 6)));
    weatherfile::DailyFile file;
    file.records = records;
    climatefile::Parameters p;
    std::string error;
    Said said;
    ASSERT_TRUE(estimate::estimate(file, "ABCD", p, said.console(), error)) << error;
    EXPECT_EQ(said.lines.front(), "COMPUTING THE PRECIPITATION OCCURRENCE PARAMETERS");
    // January's TMAX: days 1..31 of 25 + d mod 5, mean by hand 27 - 2/31... checked against
    // a direct count: values 26,27,28,29,25 repeating, 31 days from d = 1.
    double sum = 0;
    for (int d = 1; d <= 31; ++d)
        sum += 25 + d % 5;
    EXPECT_NEAR(p.additional[0][0], sum / 31, 1e-12);
    for (const auto &row : climatefile::write(p))
        EXPECT_EQ(row.find("NaN"), std::string::npos) << row;
    EXPECT_EQ(climatefile::write(p).size(), 815u);
}
