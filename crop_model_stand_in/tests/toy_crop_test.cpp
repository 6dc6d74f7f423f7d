#include "crop_model_stand_in/core/toy_crop.h"

#include <gtest/gtest.h>

using namespace standin;

namespace
{

TEST(ToyCurve, FormulasAgainstHandCalculations)
{
    const Cultivar c; // TTAN 900, TTMA 1700, BMAX 20000, HIMX 0.5, LAMX 5
    // (30 + 14) / 2 - 8 = 14; a cold day gives nothing rather than a negative sum.
    EXPECT_DOUBLE_EQ(thermalTime(30, 14), 14);
    EXPECT_DOUBLE_EQ(thermalTime(10, 2), 0);
    // At TT = TTMA / 2 the logistic is at half its height: 20000 * 0.8 / 2 = 8000.
    EXPECT_NEAR(biomassAt(850, c, 0.8), 8000, 1e-9);
    // TT = 910: 20000 / (1 + exp(-10 * (910/1700 - 0.5))) = 20000 / (1 + exp(-0.352941)) = 11746.61
    EXPECT_NEAR(biomassAt(910, c, 1.0), 11746.61, 0.01);
    // x = 420/1700 = 0.247059: 5 * 4 * x * (1 - x) = 3.7204
    EXPECT_NEAR(leafAreaIndexAt(420, c, 1.0), 3.7204, 1e-4);
    EXPECT_DOUBLE_EQ(leafAreaIndexAt(2000, c, 1.0), 0); // no leaves after maturity
    // Harvest index: 0 before anthesis, 0.5 * (1300 - 900) / 800 = 0.25, capped at HIMX.
    EXPECT_DOUBLE_EQ(harvestIndexAt(899, c), 0);
    EXPECT_DOUBLE_EQ(harvestIndexAt(1300, c), 0.25);
    EXPECT_DOUBLE_EQ(harvestIndexAt(1900, c), 0.5);
    // 0.4 + 0.6 * 250 / 500 = 0.7; 0.5 + 60 / 300 = 0.7; both at most 1.
    EXPECT_DOUBLE_EQ(waterFactor(250), 0.7);
    EXPECT_DOUBLE_EQ(waterFactor(900), 1.0);
    EXPECT_DOUBLE_EQ(nitrogenFactor(60), 0.7);
    EXPECT_DOUBLE_EQ(nitrogenFactor(150), 1.0);
}

struct FactorCase {
    const char *name;
    bool water, nitrogen;
    double nitrogenApplied;
    double factor; // expected fW * fN
};

class ToySeason : public testing::TestWithParam<FactorCase>
{
};

// With no weather file every day is the fixed climate: 28 C / 16 C gives 14 C d a day, and 4 mm
// of rain falls on the days of the year divisible by 5.
TEST_P(ToySeason, FixedClimateSeason)
{
    const FactorCase &k = GetParam();
    Weather none;
    SeasonInput in;
    in.start = QDate(2026, 4, 21);
    in.planting = QDate(2026, 5, 1); // day 121
    in.waterLimited = k.water;
    in.nitrogenLimited = k.nitrogen;
    if (k.nitrogenApplied > 0)
        in.fertilizers = {{QDate(2026, 5, 1), k.nitrogenApplied}};
    const SeasonResult r = simulateSeason(in, none);

    // Anthesis: 14 n >= 900 first at n = 65 (910); maturity: 14 n >= 1700 at n = 122 (1708).
    EXPECT_EQ(r.anthesis, QDate(2026, 5, 1).addDays(65));
    EXPECT_EQ(r.maturity, QDate(2026, 5, 1).addDays(122));
    EXPECT_EQ(r.harvest, r.maturity);
    ASSERT_EQ(r.days.size(), 10u + 123u); // 10 days before planting, planting .. maturity
    EXPECT_EQ(r.days.front().das, 0);
    EXPECT_EQ(r.days.front().dap, -10);
    EXPECT_EQ(r.days.front().stage, 0);
    EXPECT_DOUBLE_EQ(r.last().tt, 1708);
    EXPECT_EQ(r.last().stage, 3);
    // Rain from planting (day 121) to maturity (day 243): days 125, 130, .. 240 = 24 x 4 mm.
    EXPECT_DOUBLE_EQ(r.supply, 96);
    EXPECT_NEAR(r.waterFactor * r.nitrogenFactor, k.factor, 1e-12);
    // B = 20000 f / (1 + exp(-10 (1708/1700 - 0.5))) = 19872.2569 f, grain = 0.5 B.
    EXPECT_NEAR(r.last().biomass, 19872.2569 * k.factor, 1e-3);
    EXPECT_NEAR(r.last().grain, 0.5 * 19872.2569 * k.factor, 1e-3);
    // The largest LAI is near mid-season: x = 854/1700 on day 61 gives 5 f * 4x(1-x) = 4.999889 f.
    EXPECT_NEAR(r.maxLai, 4.999889 * k.factor, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Factors, ToySeason,
                         testing::Values(FactorCase{"unlimited", false, false, 0, 1.0},
                                         // 0.4 + 0.6 * 96 / 500 = 0.5152
                                         FactorCase{"rainfedOnly", true, false, 0, 0.5152},
                                         FactorCase{"nitrogen60", false, true, 60, 0.7},
                                         FactorCase{"nitrogen150", false, true, 150, 1.0},
                                         FactorCase{"noNitrogen", false, true, 0, 0.5},
                                         // 0.5152 * 0.7 = 0.36064
                                         FactorCase{"both", true, true, 60, 0.36064}),
                         [](const testing::TestParamInfo<FactorCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(ToySeasonEvents, IrrigationCountsInTheSupplyAndTotals)
{
    Weather none;
    SeasonInput in;
    in.start = in.planting = QDate(2026, 5, 1);
    // One application before the start is not part of the season.
    in.irrigations = {{QDate(2026, 4, 1), 50}, {QDate(2026, 6, 1), 100}, {QDate(2026, 7, 1), 100}};
    const SeasonResult r = simulateSeason(in, none);
    EXPECT_EQ(r.irrigationCount, 2);
    EXPECT_DOUBLE_EQ(r.irrigationTotal, 200);
    // 0.4 + 0.6 * (96 + 200) / 500 = 0.7552
    EXPECT_NEAR(r.waterFactor, 0.7552, 1e-12);
}

TEST(ToySeasonEvents, ACropThatNeverMaturesIsHarvestedAfterTheLongestSeason)
{
    Weather none;
    SeasonInput in;
    in.start = in.planting = QDate(2026, 5, 1);
    in.cultivar.ttAnthesis = 5000;
    in.cultivar.ttMaturity = 9000; // 14 C d a day never gets there in 300 days
    const SeasonResult r = simulateSeason(in, none);
    EXPECT_FALSE(r.maturity.isValid());
    EXPECT_FALSE(r.anthesis.isValid());
    EXPECT_EQ(r.last().dap, longestSeason);
    EXPECT_EQ(r.harvest, QDate(2026, 5, 1).addDays(longestSeason));
}

} // namespace
