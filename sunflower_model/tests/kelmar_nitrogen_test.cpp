// Soil and crop nitrogen: the transformations' cases, the solutes, the balance report, the
// operations output and whole seasons with nitrogen.
#include "sunflower_model/core/dates.h"
#include "sunflower_model/core/driver.h"
#include "sunflower_model/core/nitrogen.h"
#include "sunflower_model/core/season_reports.h"

#include "platform/fixed_format.h"
#include "platform/testsupport/temp_suite.h"
#include "platform/text_io.h"
#include "platform/years.h"

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <numeric>
#include <sstream>

using namespace kelmar;
using namespace platform::fixed;

namespace
{

// Three layers (10, 20 and 30 cm) at the drained upper limit, 20 °C, neutral pH.
State soilState()
{
    State s;
    auto &soil = s.soil;
    soil.layerCount = 3;
    const double th[] = {10, 20, 30};
    // Thicknesses 10, 20 and 30 add up to layer bottoms at 10, 30 and 60 cm, and the last one is
    // also the profile depth.
    double bottom = 0;
    for (size_t l = 0; l < 3; ++l) {
        soil.thickness[l] = th[l];
        bottom += th[l];
        soil.depth[l] = bottom;
        soil.BD[l] = 1.25;
        soil.LL[l] = 0.1;
        soil.DUL[l] = 0.3;
        soil.SAT[l] = 0.4;
        soil.PH[l] = 7;
        soil.OC[l] = 1;
        soil.NI[l] = 0.1;
        soil.SRGF[l] = 1;
        soil.initialNO3[l] = 5;
        soil.initialNH4[l] = 1;
        s.water.SW[l] = 0.3;
        s.soilTemperature.ST[l] = 20;
    }
    soil.profileDepth = bottom;
    soil.SLNF = 1;
    s.water.airDryFactor = 1;
    // Nitrogen is simulated, but fertiliser and residue stay off until a test sets its own switch.
    s.controls.NITRO = 'Y';
    s.controls.FERTI = 'N';
    s.controls.RESID = 'N';
    // Date and day of year are two separate fields and must be kept in step. Tests that apply
    // something on 2026150 rely on this day.
    s.currentDate = 2026150;
    s.dayOfYear = 150;
    // With 5 plants per m2, 1 g per plant is 10 * 5 = 50 kg/ha, the factor the uptake balance
    // uses.
    s.management.PPOE = 5;
    // This must come last: it turns the concentrations, bulk densities and thicknesses set above
    // into kg/ha pools. A test that changes those soil values afterwards would have to call it
    // again.
    nitrogen::InitSoilNitrogen(s);
    return s;
}

double layerSum(const LayerArray &a)
{
    // Sums the whole array, entries past layerCount included, so those must be zero. The 0.0 keeps
    // the running sum a double; an int start value would truncate at each step.
    return std::accumulate(a.begin(), a.end(), 0.0);
}

class KelmarNitrogen : public ::testing::Test
{
public:
    // The residue code look-ups write SOILN980.SOL into the working folder.
    void SetUp() override
    {
        // Stored before the first assertion, because TearDown runs even when SetUp fails and needs
        // a folder to return to.
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
    }
    // Leaves the temporary folder before the members are destroyed, so dir does not remove the
    // current working folder.
    void TearDown() override { QDir::setCurrent(previous); }
    QTemporaryDir dir;
    QString previous;
};

TEST_F(KelmarNitrogen, InitialPoolsFromTheSoil)
{
    const State s = soilState();
    // Layer 1: c = 1/(1.25 * 0.1 * 10) = 0.8 ppm per kg/ha; 5 ppm nitrate = 6.25 kg/ha;
    // humus 1 % C * 1000 * 1.25 * 10 = 12500 kg/ha, humus N 0.1 * 1000 * 10 * 1.25 = 1250.
    EXPECT_DOUBLE_EQ(s.nitrogen.ppmFactor[0], 0.8);
    EXPECT_DOUBLE_EQ(s.nitrogen.NO3kg[0], 6.25);
    EXPECT_DOUBLE_EQ(s.nitrogen.NH4kg[0], 1.25);
    EXPECT_DOUBLE_EQ(s.nitrogen.humus[0], 12500);
    EXPECT_DOUBLE_EQ(s.nitrogen.humusN[0], 1250);
    // OC 1 over NI 0.1 gives 10, the same as 12500 / 1250 from the two pools above.
    EXPECT_DOUBLE_EQ(s.nitrogen.humusCN[0], 10);
}

TEST_F(KelmarNitrogen, PlacementDepths)
{
    const State s = soilState();
    struct Case {
        double depth;
        std::array<double, 3> share;
    } cases[] = {
        {0, {1, 0, 0}},                       // no depth: the top layer
        {5, {1, 0, 0}},                       // inside layer 1: all of it there
        {20, {0.5, 0.5, 0}},                  // half of layer 2 reached
        {90, {10. / 90, 20. / 90, 30. / 90}}, // below the profile: a third stays unplaced
    };
    for (const auto &c : cases) {
        // A layer's share is the part of the placement depth that lies inside it, divided by that
        // depth. For 20 cm, layer 1 holds 10 of the 20 and layer 2 the other 10. Depth 0 cannot be
        // divided by and is a case of its own.
        const LayerArray share = nitrogen::placementShares(s.soil, c.depth);
        for (size_t l = 0; l < 3; ++l)
            EXPECT_DOUBLE_EQ(share[l], c.share[l]) << c.depth << " layer " << l;
    }
}

TEST_F(KelmarNitrogen, FertiliserTypes)
{
    // Expected gains in kg/ha from 40 kg/ha of each type. Type 1 splits evenly into ammonium and
    // nitrate, type 10 gives 10 + 10 + 20, and types 13, 16 and 18 add to none of the three pools.
    struct Case {
        int type;
        double nh4, no3, urea;
    } cases[] = {
        {1, 20, 20, 0}, {2, 40, 0, 0},  {5, 0, 0, 40}, {8, 0, 40, 0}, {10, 10, 10, 20},
        {12, 0, 40, 0}, {17, 0, 40, 0}, {13, 0, 0, 0}, {16, 0, 0, 0}, {18, 0, 0, 0},
    };
    for (const auto &c : cases) {
        // A new state for each type, since pools and application counters add up from call to
        // call.
        State s = soilState();
        s.controls.FERTI = 'R';
        // The date is the current one, so the entry is due. A depth of 5 cm lies inside the 10 cm
        // top layer, so the whole amount is found at index 0.
        s.management.fertilisers = {{2026150, c.type, "AP002", 5, 40}};
        const double nh4 = s.nitrogen.NH4kg[0], no3 = s.nitrogen.NO3kg[0];
        nitrogen::ApplyFertilizer(s);
        // Ammonium and nitrate are compared as gains because the initial soil already holds some;
        // urea starts at zero and is compared directly.
        EXPECT_DOUBLE_EQ(s.nitrogen.NH4kg[0] - nh4, c.nh4) << c.type;
        EXPECT_DOUBLE_EQ(s.nitrogen.NO3kg[0] - no3, c.no3) << c.type;
        EXPECT_DOUBLE_EQ(s.nitrogen.urea[0], c.urea) << c.type;
        // Every application counts, whether or not its material carries mineral N.
        EXPECT_EQ(s.nitrogen.fertiliserApplications, 1) << c.type;
        EXPECT_DOUBLE_EQ(s.nitrogen.fertiliserN, 40) << c.type;
        // Of the listed types only 5 and 10 carry urea, so only they may raise the flag.
        EXPECT_EQ(s.nitrogen.ureaFlag, c.urea > 0) << c.type;
    }
}

TEST_F(KelmarNitrogen, UreaOnDay350TurnsToAmmoniumOnDay6)
{
    State s = soilState();
    s.controls.FERTI = 'R';
    s.currentDate = 2026350;
    s.dayOfYear = 350;
    // Type 5 is all urea, so the 30 kg/ha can reach the ammonium pool only by hydrolysis.
    s.management.fertilisers = {{2026350, 5, "AP002", 5, 30}};
    nitrogen::ApplyFertilizer(s);
    // The day wraps over the year end: 21 days after day 350 is 371, and 371 - 365 = 6.
    EXPECT_EQ(s.nitrogen.ureaDay, 6); // 350 - 344
    // Cold days before: hardly any hydrolysis; on day 6 the rest goes at once.
    s.controls.FERTI = 'N';
    for (auto &t : s.soilTemperature.ST)
        t = -10;
    // The days in between are not simulated. The urea day is a day of the year, so moving the date
    // to the day before it is enough.
    s.currentDate = 2027005;
    s.dayOfYear = 5;
    nitrogen::NitrogenManagement(s);
    EXPECT_GT(s.nitrogen.urea[0], 0);
    // Taken after the cold day, so that only the change on day 6 is measured.
    const double before = nitrogen::profileNitrogen(s);
    s.currentDate = 2027006;
    s.dayOfYear = 6;
    nitrogen::NitrogenManagement(s);
    // Exactly zero: the last day clears the pool instead of taking another fraction of it.
    EXPECT_EQ(layerSum(s.nitrogen.urea), 0);
    EXPECT_FALSE(s.nitrogen.ureaFlag);
    // Profile nitrogen counts urea along with the mineral forms, so the conversion moves N between
    // pools and leaves the total alone, up to rounding.
    EXPECT_NEAR(nitrogen::profileNitrogen(s), before, 1e-9);
}

TEST_F(KelmarNitrogen, ResidueByDateAndByDaysAfterPlanting)
{
    for (char sw : {'R', 'D'}) {
        State s = soilState();
        s.controls.RESID = sw;
        // Sowing on 2026140 plus 10 days is 2026150, the current date, so the same entry is due
        // under both switches.
        s.PDATE = 2026140;
        s.daysAfterPlanting = 10;
        Management::Residue r;
        // The field holds a calendar date under 'R' and a count of days after planting under 'D'.
        r.date = sw == 'R' ? 2026150 : 10;
        r.RCOD = "RE001";
        r.RAMT = 1000;
        r.RESN = 1.5;
        r.RINP = 50;
        // At 5 cm the residue stays in the top layer, the only one examined below.
        r.RDEP = 5;
        s.management.residues = {r};
        const double om = s.nitrogen.freshOM[0], n = s.nitrogen.freshN[0];
        nitrogen::ApplyResidue(s);
        // By date the incorporated half; by days after planting the whole amount.
        const double placed = sw == 'R' ? 500 : 1000;
        EXPECT_DOUBLE_EQ(s.nitrogen.freshOM[0] - om, placed) << sw;
        // RESN is a percentage: 1.5 % of 500 kg/ha is 7.5 kg N, and of 1000 kg/ha 15 kg N.
        EXPECT_DOUBLE_EQ(s.nitrogen.freshN[0] - n, placed * 0.015) << sw;
        // The second fresh pool holds 70 % of all fresh matter in the layer, what was there before
        // the application included.
        EXPECT_DOUBLE_EQ(s.nitrogen.freshPools[1][0], s.nitrogen.freshOM[0] * 0.7) << sw;
        EXPECT_EQ(s.nitrogen.residueApplications, 1);
    }
}

TEST_F(KelmarNitrogen, SmallPoolsDoNotDecomposeButHumusMineralises)
{
    State s = soilState();
    s.nitrogen.freshOM[0] = 4;
    s.nitrogen.freshN[0] = 0.1;
    // The three pools are 20, 70 and 10 % of the 4 kg/ha, so they add up to freshOM.
    s.nitrogen.freshPools[0][0] = 0.8;
    s.nitrogen.freshPools[1][0] = 2.8;
    s.nitrogen.freshPools[2][0] = 0.4;
    const double humusN = s.nitrogen.humusN[0];
    nitrogen::NitrogenManagement(s);
    // Exact equality shows that decomposition was skipped altogether, not merely slow. The falling
    // humus N below proves that the call still did its work on the same layer.
    EXPECT_EQ(s.nitrogen.freshOM[0], 4);
    EXPECT_EQ(s.nitrogen.freshPools[1][0], 2.8);
    EXPECT_LT(s.nitrogen.humusN[0], humusN);
}

TEST_F(KelmarNitrogen, EmptyPoolsAtTheFloorStayFinite)
{
    State s = soilState();
    for (size_t l = 0; l < 3; ++l) {
        // Dividing by ppmFactor turns ppm into kg/ha: in layer 1, 0.25 / 0.8 = 0.3125.
        s.nitrogen.NO3kg[l] = 0.25 / s.nitrogen.ppmFactor[l];
        s.nitrogen.NH4kg[l] = 0.25 / s.nitrogen.ppmFactor[l]; // mineral N at the 0.5 ppm floor
    }
    nitrogen::NitrogenManagement(s);
    for (size_t l = 0; l < 3; ++l) {
        // Fails on NaN as well as on infinity, the two results a division by an empty pool could
        // leave behind.
        EXPECT_TRUE(std::isfinite(s.nitrogen.freshN[l]));
        EXPECT_TRUE(std::isfinite(s.nitrogen.NH4kg[l]));
        EXPECT_TRUE(std::isfinite(s.nitrogen.NO3kg[l]));
    }
}

// Solutes: layer 1 drains 2 cm into layer 2, layer 2 drains 1 cm out of layer 3 and so on.
TEST_F(KelmarNitrogen, SolutesDownward)
{
    State s = soilState();
    // Entry l is the water in cm leaving the bottom of layer l, so the last 0.5 leaves the profile
    // and carries the leached solute with it.
    s.water.flux = {2, 1, 0.5};
    s.nitrogen.NO3kg[0] = 0.25 / s.nitrogen.ppmFactor[0]; // at the 0.25 ppm residue
    s.nitrogen.urea[0] = 10;
    nitrogen::MoveSolutesDown(s, nitrogen::Solute::Nitrate);
    // 0.3125 kg/ha stays although 2 cm drain through: nitrate at or below the residue does not
    // move.
    EXPECT_DOUBLE_EQ(s.nitrogen.NO3kg[0], 0.25 / 0.8); // keeps its residue
    const double leachedNitrate = s.nitrogen.leached;
    // The loss comes from the deeper layers, which still start at 5 ppm.
    EXPECT_GT(leachedNitrate, 0);
    nitrogen::MoveSolutesDown(s, nitrogen::Solute::Urea);
    // Hand calculation for layer 1: mobile 10 (no adsorption), outflow 10 * 2 / (0.3 * 10 + 2).
    EXPECT_DOUBLE_EQ(s.nitrogen.urea[0], 10 - 10 * 2 / 5.0);
    EXPECT_GT(s.nitrogen.leached, leachedNitrate); // urea leaches into the same total
    // The concentration belongs to the amount after the move: 0.8 * 6 = 4.8 ppm.
    EXPECT_DOUBLE_EQ(s.nitrogen.ureaConcentration[0], 0.8 * s.nitrogen.urea[0]);
}

TEST_F(KelmarNitrogen, SolutesWithoutFluxOnlyRecomputeConcentrations)
{
    State s = soilState();
    s.water.flux = {};
    const LayerArray before = s.nitrogen.NO3kg;
    // Cleared on purpose, so that the 5 ppm below (6.25 * 0.8) can only come from the
    // recomputation in the call.
    s.nitrogen.NO3 = {};
    nitrogen::MoveSolutesDown(s, nitrogen::Solute::Nitrate);
    EXPECT_EQ(s.nitrogen.NO3kg, before);
    EXPECT_EQ(s.nitrogen.leached, 0);
    EXPECT_DOUBLE_EQ(s.nitrogen.NO3[0], 5);
}

TEST_F(KelmarNitrogen, SolutesUpward)
{
    // All pairs move water up: the carry ends in layer 1 and nothing leaves the profile.
    State s = soilState();
    // Entry l is the flow between layer l and the one below it, positive upwards. The last layer
    // has none below, so its entry is 0.
    s.water.upFlux = {0.5, 0.5, 0};
    const double total = layerSum(s.nitrogen.NO3kg);
    const double top = s.nitrogen.NO3kg[0];
    nitrogen::MoveSolutesUp(s, nitrogen::Solute::Nitrate);
    EXPECT_GT(s.nitrogen.NO3kg[0], top);
    // Solute only changes layers here, so the profile sum must hold up to rounding.
    EXPECT_NEAR(layerSum(s.nitrogen.NO3kg), total, 1e-12);
    EXPECT_EQ(s.nitrogen.leached, 0);
    // The top pair moves water down: layer 1 receives nothing from below, and the half
    // downward step carries solute from layer 1 into layer 2.
    State d = soilState();
    d.water.upFlux = {-0.5, 0.5, 0};
    const double top2 = d.nitrogen.NO3kg[0];
    nitrogen::MoveSolutesUp(d, nitrogen::Solute::Nitrate);
    EXPECT_LT(d.nitrogen.NO3kg[0], top2);
    // Both states start alike, so the first one's total serves here too. Leached N is added back,
    // so the balance closes even if the downward step takes some out of the profile.
    EXPECT_NEAR(layerSum(d.nitrogen.NO3kg) + d.nitrogen.leached, total, 1e-12);
}

// A young crop of 5 plants/m2 rooted in the top two layers.
State cropState()
{
    State s = soilState();
    auto &c = s.crop;
    c.stage = 2;
    c.growthStage = 1.2;
    // Weights and N contents are per plant and must agree with each other: stover 3 is leaf 2 plus
    // stem 1, the top fraction 0.75 is 3 of 4 with the root, and stover N 0.11 is 0.08 + 0.03. A
    // change to one needs its partners changed too.
    c.leafWeight = c.greenLeafWeight = 2;
    c.stemWeight = 1;
    c.rootWeight = 1;
    c.stoverWeight = 3;
    c.topFraction = 0.75;
    c.leafN = c.greenLeafN = 0.08;
    c.stemN = 0.03;
    c.rootN = 0.02;
    c.stoverN = 0.11;
    c.leafWeightGrowth = 0.3;
    c.stemGrowth = 0.1;
    c.rootGrowth = 0.1;
    // Leaf growth 0.3 plus stem growth 0.1; root growth is not part of it.
    c.topGrowth = 0.4;
    c.topNConcentration = 0.11 / 3;
    // Green leaf N over green leaf weight: 0.08 / 2.
    c.greenLeafNConcentration = 0.04;
    s.water.rootLengthDensity = {1, 0.5, 0};
    return s;
}

TEST_F(KelmarNitrogen, AmmoniumBelowHalfPpmComesBack)
{
    State s = cropState();
    // In layer 1 this is 0.3 / 0.8 = 0.375 kg/ha.
    s.nitrogen.NH4kg[0] = 0.3 / s.nitrogen.ppmFactor[0]; // 0.3 ppm
    // Demand comes first because uptake works from the demand stored in the state. The baselines
    // are taken between the two calls, so they measure uptake alone.
    nitrogen::CropNitrogenDemand(s);
    const double nh4 = s.nitrogen.NH4kg[0];
    const double soil = nitrogen::profileNitrogen(s);
    const double plant = s.crop.leafN + s.crop.stemN + s.crop.rootN + s.crop.headN;
    nitrogen::CropNitrogenUptake(s);
    // The pool rises although the crop feeds from this soil on the same day. The balance below
    // makes sure that the rise is not N out of nowhere.
    EXPECT_GT(s.nitrogen.NH4kg[0], nh4);
    EXPECT_GT(s.nitrogen.uptakeN, 0);
    // What the soil lost, the plants gained (kg/ha = g per plant * 10 * P).
    const double gained = s.crop.leafN + s.crop.stemN + s.crop.rootN + s.crop.headN - plant;
    // The factor is 10 * 5 plants per m2, which brings g per plant to the kg/ha of the soil side.
    EXPECT_NEAR(soil - nitrogen::profileNitrogen(s), gained * 50, 1e-9);
}

TEST_F(KelmarNitrogen, NoRootsNoUptake)
{
    State s = cropState();
    s.water.rootLengthDensity = {};
    nitrogen::CropNitrogenDemand(s);
    // A full copy, taken after the demand call, so anything demand changes is not mistaken for
    // uptake.
    const CropState before = s.crop;
    const LayerArray no3 = s.nitrogen.NO3kg;
    nitrogen::CropNitrogenUptake(s);
    // Compared exactly: without roots in any layer nothing at all may move, even though there is
    // demand.
    EXPECT_EQ(s.crop.leafN, before.leafN);
    EXPECT_EQ(s.crop.stemN, before.stemN);
    EXPECT_EQ(s.crop.rootN, before.rootN);
    EXPECT_EQ(s.nitrogen.NO3kg, no3);
    EXPECT_EQ(s.crop.dailyNUptake, 0);
}

TEST_F(KelmarNitrogen, BalanceReportLayout)
{
    State s = cropState();
    // The date in force when the initial balance is stored becomes the heading of the first
    // column, 26100. It moves on to 2026224 only afterwards, for the final column.
    s.currentDate = 2026100;
    s.crop.initialTopWeight = 0.11;
    // Both dates lie after the initial one, yet the first column shows their sum of 100: it takes
    // in the whole schedule, not just what has been applied so far.
    s.management.fertilisers = {{2026120, 1, "AP002", 5, 60}, {2026160, 1, "AP002", 5, 40}};
    output::storeInitialNitrogenBalance(s);
    s.currentDate = 2026224;
    // The four area values are in g/m2 and print ten times larger as kg/ha, so 1.2 gives 12.00.
    // The grain and total values below are in kg/ha already.
    s.out.leafNArea = 1.2;
    s.out.stemNArea = 4.8;
    s.out.headNArea = 1.6;
    s.out.rootNArea = 1.9;
    s.crop.grainNkgha = 43;
    s.crop.totalNkgha = 138;
    const auto l = output::nitrogenBalanceLines(s);
    ASSERT_GE(l.size(), 31u);
    EXPECT_EQ(l[1], "                            Initial, DOY 26100   Final, DOY 26224");
    EXPECT_EQ(l[9], "     Fertilizer N                100.00                0.00");
    EXPECT_EQ(l[10], "     Organic Added N               0.00                0.00");
    EXPECT_EQ(l[17], "     Plant Component        At Harvest       Senesced       Total");
    EXPECT_EQ(l[19], "     Leaf N                   12.00            0.00         12.00");
    // The plant block's Total N is the sum of the seven rows above it.
    double sum = 0;
    for (size_t k = 19; k < 26; ++k)
        sum += std::atof(l[k].substr(25, 10).c_str());
    EXPECT_EQ(l[26].substr(0, 12), "     Total N");
    // The rows are rounded to two decimals before they are added here, so a difference of a unit
    // in the last place is allowed.
    EXPECT_NEAR(std::atof(l[26].substr(25, 10).c_str()), sum, 0.011);
    // Leaf, stem, head, grain and root add up to 138, the same figure that totalNkgha puts in the
    // TOTAL N line.
    EXPECT_NEAR(sum, 12 + 48 + 16 + 43 + 19, 0.011);
    EXPECT_EQ(l[28], "     TOTAL N                                               138.00");
}

TEST_F(KelmarNitrogen, OperationsRowsByteExact)
{
    State s;
    auto &m = s.management;
    auto &c = s.controls;
    c.PLANT = 'R';
    c.FERTI = 'D';
    c.RESID = 'R';
    c.TILL = 'Y';
    c.HARVS = 'M';
    s.id.CR = "SU";
    s.id.INGENO = "SU0001";
    s.PDATE = 2026350;
    s.endDate = 2027100;
    m.PPOP = m.PPOE = 5;
    m.PLME = "S";
    m.HPC = -1; // the whole product
    // Under FERTI 'D' these are days after planting: 30 days from 2026350 is day 380, which is
    // 27015. The entry with amount 0 gets no row, although the count below is 2.
    m.fertilisers = {{30, 5, "AP002", 5, 50}, {40, 5, "AP002", 5, 0}};
    s.nitrogen.fertiliserApplications = 2;
    Management::Residue r;
    r.date = 2026350;
    r.RCOD = "RE001";
    r.RMET = "AP001";
    r.RAMT = 1000;
    m.residues = {r};
    m.tillages = {{2027100, "TI001"}};
    m.tillageCountCopy = 1;
    s.crop.yield = 2000;
    s.crop.biomass = 500;
    // Materials used carry a minus sign and the harvested product a plus. CDAY counts from sowing
    // across the year end: 15 days left in 2026 plus 100 make 115. The harvest row shows the yield
    // of 2000 without the biomass of 500.
    const std::vector<std::string> expected = {
        "",
        "! Timing....  Operation.......  Material resource use...........",
        "@ DATE  CDAY  OPTY  OPOP  OPME     RAMT  RUNT  RNAM    CC CLTV",
        " 26350     0  PLNT     R PM001     -4.0 kg/ha PM001    SU SU0001",
        " 26350     0  RESD     R AP001  -1000.0 kg/ha RE001    SU SU0001",
        " 27015    30  FERT     D AP002    -50.0 kg/ha FE005    SU SU0001",
        " 27100   115  TILL     Y TI001                         SU SU0001",
        " 27100   115  HARV     M HA001   2000.0 kg/ha HA001    SU SU0001",
    };
    // The strings must match character for character, blanks between columns included.
    EXPECT_EQ(output::operationsLines(s), expected);
}

// Whole seasons of KELMARN.INP on a copy of the demo suite.
class KelmarNitrogenRun : public ::testing::Test
{
public:
    // The first member, so it is in force before the suite is built and is the last to be
    // released.
    const platform::ReferenceYearScope referenceYear{2026};
    void SetUp() override
    {
        folder = suite.file(QStringLiteral("Sunflower"));
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder));
        // The input is edited in memory and run() writes it under another name, so KELMARN.INP
        // itself stays as it was.
        ASSERT_TRUE(platform::readTextLines(folder + "/KELMARN.INP", input));
    }
    void TearDown() override { QDir::setCurrent(previous); }
    int lineStarting(const std::string &prefix) const
    {
        // Returns the number of the first matching line counted from 1, and 0 when there is none.
        // Counted from 0, the same number is the index of the line after the match, which setRows
        // uses.
        for (size_t k = 0; k < input.size(); ++k)
            if (input[k].rfind(prefix, 0) == 0)
                return static_cast<int>(k) + 1;
        return 0;
    }
    void set(int lineNumber, int col, const std::string &text)
    {
        // Line and column count from 1, so the line must have been found: a 0 from lineStarting is
        // no valid argument.
        std::string &l = input[static_cast<size_t>(lineNumber - 1)];
        // A short line is padded with blanks first, so that the text can start beyond its present
        // end.
        if (l.size() < static_cast<size_t>(col - 1) + text.size())
            l.resize(static_cast<size_t>(col - 1) + text.size(), ' ');
        // Replaces exactly as many characters as it writes, which keeps the later columns of the
        // fixed layout in place. Five characters at column 50 fill columns 50 to 54.
        l.replace(static_cast<size_t>(col - 1), text.size(), text);
    }
    // Replaces the rows of the table whose header starts with prefix.
    void setRows(const std::string &prefix, int skip, const std::vector<std::string> &rows)
    {
        // Points at the first line below the header; skip keeps that many lines before the rows
        // that are replaced.
        const auto first = input.begin() + lineStarting(prefix) + skip;
        auto last = first;
        // The table ends at an empty line or at one that does not begin with a blank, such as the
        // next header.
        while (last != input.end() && !last->empty() && (*last)[0] == ' ')
            ++last;
        // erase returns the place where the old rows stood, and the new ones go in there. An empty
        // list leaves the table without rows. Line numbers found earlier for lines further down no
        // longer hold if the row count changes.
        input.insert(input.erase(first, last), rows.begin(), rows.end());
    }
    // A soil poor in N: little organic matter and almost no mineral N at the start.
    void lowNitrogenSoil()
    {
        // Five rows, the fourth to the eighth below the heading. Each value is padded to its full
        // field width so that no digit of the old number survives.
        for (int k = lineStarting("*SOIL") + 4; k <= lineStarting("*SOIL") + 8; ++k) {
            set(k, 50, " 0.30");
            set(k, 74, "  .02");
        }
        for (int k = lineStarting("@C   PCR") + 2; k <= lineStarting("@C   PCR") + 6; ++k) {
            set(k, 15, "   0.1");
            set(k, 21, "   0.5");
        }
    }
    RunResult run(DayObserver observer = {})
    {
        EXPECT_TRUE(platform::writeTextLines(folder + "/T.INP", input));
        std::ostringstream console;
        // An empty stream, so a prompt would meet the end of input instead of waiting for a user.
        std::istringstream in;
        // T.INP can be given without a folder because SetUp made the Sunflower folder the current
        // one.
        return runModel({"T.INP", "I", "A", "1"}, Console{&console, &in}, std::move(observer));
    }
    std::vector<std::string> lines(const QString &name) const
    {
        std::vector<std::string> l;
        platform::readTextLines(folder + "/" + name, l);
        return l;
    }
    // A value of the last summary record by its header word.
    double summary(const std::string &word) const
    {
        const auto l = lines(QStringLiteral("DEMO260N.SUS"));
        for (const auto &h : l)
            if (h.rfind("@RP", 0) == 0) {
                const size_t p = h.find(" " + word) + 1;
                // The field is five wide and ends with its header word, so it starts at the blank
                // before a four-letter word. The last line of the file is the record of the latest
                // run.
                return std::atof(l.back().substr(p - 1, 5).c_str());
            }
        return -1e9;
    }
    double meanGrowthColumn(const std::string &word) const
    {
        std::vector<std::string> header;
        double sum = 0;
        int n = 0;
        for (const auto &l : lines(QStringLiteral("DEMO260N.SUG"))) {
            // The column order is taken from the latest header line, and rows before the first
            // header are skipped.
            if (l.rfind("@DATE", 0) == 0) {
                header = words(l);
                continue;
            }
            if (header.empty() || l.empty() || l[0] != ' ' || trimmed(l).empty())
                continue;
            // Values are matched to the header by their order in the line, not by character
            // column, so no field may be blank.
            const auto w = words(l);
            for (size_t k = 0; k < header.size() && k < w.size(); ++k)
                if (header[k] == word) {
                    sum += std::atof(w[k].c_str());
                    ++n;
                }
        }
        // Avoids dividing by zero when the column has no values; -1 then stands for no result.
        return n ? sum / n : -1;
    }
    testsupport::TempSuite suite{"Genotype/SUKAV045.SPE", "Sunflower/DEMO2601.SUA",
                                 "Sunflower/KELMARN.INP", "Weather/DEMO2601.WTH"};
    QString folder, previous;
    std::vector<std::string> input;
};

TEST_F(KelmarNitrogenRun, DemoWritesNitrogenRowsAndBalance)
{
    ASSERT_FALSE(run().stop);
    const auto rows = lines(QStringLiteral("DEMO260N.SUN"));
    EXPECT_GT(rows.size(), 100u);
    const auto balance = lines(QStringLiteral("NBAL.OUT"));
    ASSERT_FALSE(balance.empty());
    // The same row text that BalanceReportLayout expects, here produced by a full season of the
    // demo input.
    EXPECT_NE(std::find(balance.begin(), balance.end(),
                        "     Fertilizer N                100.00                0.00"),
              balance.end());
}

TEST_F(KelmarNitrogenRun, FertiliserRaisesYieldOnAPoorSoil)
{
    lowNitrogenSoil();
    set(lineStarting("   MANAGEMENT"), 26, "A"); // automatic irrigation: N limits, not water
    set(lineStarting("   MANAGEMENT"), 32, "R");
    // The first run keeps the application with amount 0, so the two runs differ in nothing but the
    // amount.
    setRows("@F FDATE", 0, {"   26120 FE001 AP002   10.    0.   -99   -99   -99   -99   -99"});
    ASSERT_FALSE(run().stop);
    // Read before the second run, which writes to the same output files.
    const double yield0 = summary("HWAM"), crop0 = summary("CNAM");
    const double stress0 = meanGrowthColumn("NSTD");
    setRows("@F FDATE", 0, {"   26120 FE001 AP002   10.  120.   -99   -99   -99   -99   -99"});
    ASSERT_FALSE(run().stop);
    EXPECT_GT(summary("HWAM"), yield0);
    EXPECT_GT(summary("CNAM"), crop0);
    EXPECT_LT(meanGrowthColumn("NSTD"), stress0);
}

// Every day: what the pools lost went out by leaching, denitrification or the crop, and what
// they gained came from fertiliser, residue or root exudation.
TEST_F(KelmarNitrogenRun, SoilNitrogenIsConservedEveryDay)
{
    lowNitrogenSoil();
    const int management = lineStarting("   MANAGEMENT");
    const int automatic = lineStarting("   NITROGEN");
    set(automatic, 22, "   5."); // NMTHR: fertilise at the first 5 % stress
    set(automatic, 34, "FE005"); // with urea
    // The skip of 1 keeps the line directly below this header. Three irrigations of 90 mm push
    // water through the profile, which the leaching check at the end needs.
    setRows("@I  EFIR", 1,
            {"   26150 IR001   90.", "   26165 IR001   90.", "   26180 IR001   90."});
    setRows("@R RDATE", 0, {"   26130 RE001  2000  1.50   -99   -99   50.   20. AP001"});
    struct Season {
        char irrig, ferti, resid;
        std::vector<std::string> fertilisers, residues;
    } seasons[] = {
        {'R', 'A', 'R', {}, {"   26130 RE001  2000  1.50   -99   -99   50.   20. AP001"}},
        {'R',
         'D',
         'D',
         {"      10 FE005 AP002   10.   60.", "      30 FE010 AP002  200.   40."},
         {"       5 RE002  3000  0.80   -99   -99   50.  200. AP001"}},
    };
    for (const auto &season : seasons) {
        set(management, 26, std::string(1, season.irrig));
        set(management, 32, std::string(1, season.ferti));
        set(management, 38, std::string(1, season.resid));
        setRows("@F FDATE", 0, season.fertilisers);
        setRows("@R RDATE", 0, season.residues);
        double previous = 0, leached = 0, denitrified = 0;
        int days = 0;
        double placedFertiliser = 0, placedResidue = 0, maxError = 0;
        // The observer runs once for each simulated day and keeps the previous day's figures in
        // the locals above, which start afresh for each season.
        const auto result = run([&](const State &s) {
            const auto &n = s.nitrogen;
            const double now = nitrogen::profileNitrogen(s);
            // The first day has nothing to compare with and only sets the baseline.
            if (s.currentDate != s.controls.SDATE) {
                // Change plus losses minus gains must be zero. Leaching and denitrification are
                // running totals and enter as differences; the other terms are the day's own
                // amounts. A fall from 10 to 4 with 1 leached and 5 taken up gives -6 + 1 + 5 = 0.
                const double error = now - previous + (n.leached - leached) +
                                     (n.denitrified - denitrified) + n.uptakeN -
                                     n.placedFertiliserN - n.placedResidueN - n.exudedN;
                // The largest single day counts, so errors of opposite sign cannot cancel out over
                // the season.
                maxError = std::max(maxError, std::fabs(error));
                ++days;
            }
            placedFertiliser += n.placedFertiliserN;
            placedResidue += n.placedResidueN;
            previous = now;
            leached = n.leached;
            denitrified = n.denitrified;
        });
        ASSERT_FALSE(result.stop) << season.ferti;
        // Without enough days and real flows the error limit would hold trivially, so these checks
        // prove that the balance was put to work.
        EXPECT_GT(days, 100);
        EXPECT_LT(maxError, 1e-6) << season.ferti;
        EXPECT_GT(placedFertiliser, 0) << season.ferti;
        EXPECT_GT(placedResidue, 0) << season.ferti;
        EXPECT_GT(leached, 0) << season.ferti;
    }
}

} // namespace
