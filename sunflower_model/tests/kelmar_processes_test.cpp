// Daily processes of the sunflower model on small hand-made states.
#include "sunflower_model/core/crop.h"
#include "sunflower_model/core/dates.h"
#include "sunflower_model/core/management.h"
#include "sunflower_model/core/soil_water.h"
#include "sunflower_model/core/stop.h"
#include "sunflower_model/core/weather.h"

#include "platform/text_io.h"
#include "platform/years.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

using namespace kelmar;

namespace
{

// A two-layer profile: 10 cm over 20 cm of a loam.
State twoLayers()
{
    State s;
    auto &soil = s.soil;
    soil.layerCount = 2;
    soil.thickness = {};
    soil.thickness[0] = 10;
    soil.thickness[1] = 20;
    soil.depth[0] = 10;
    soil.depth[1] = 30;
    // Water at 0.2 lies halfway between the lower limit 0.1 and the drained upper limit 0.3. ESW
    // is the distance between those limits, so a test that changes them must change it too.
    for (size_t l = 0; l < 2; ++l) {
        soil.LL[l] = 0.1;
        soil.DUL[l] = 0.3;
        soil.SAT[l] = 0.4;
        s.water.SW[l] = 0.2;
        s.water.ESW[l] = 0.2;
    }
    soil.SLDR = 0.5;
    soil.profileDepth = 30;
    return s;
}

class WeatherFile : public ::testing::Test
{
protected:
    const platform::ReferenceYearScope referenceYear{2026};
    void SetUp() override
    {
        s.id.weatherFolder = dir.path().toStdString();
        s.controls.WTHER = 'M';
    }
    void write(const char *name, int year, int firstDay, int lastDay, int skip = -1)
    {
        std::vector<std::string> l = {"*WEATHER DATA : X", "@ INSI      LAT",
                                      "  TEST   40.000   -4.000   600  15.0  20.0   0.0   0.0",
                                      "@DATE  SRAD  TMAX  TMIN  RAIN  DEWP  WIND"};
        for (int d = firstDay; d <= lastDay; ++d) {
            // Leaves out skip and the day after it. The default of -1 matches no day of the year,
            // so the file is then complete.
            if (d == skip || d == skip + 1)
                continue; // two days missing
            char buffer[64];
            // Dew point and wind are written as 0, which the reader takes as missing and fills in.
            std::snprintf(buffer, sizeof buffer, "%02d%03d  20.0  25.0  10.0   0.0   0.0   0.0",
                          year % 100, d);
            l.push_back(buffer);
        }
        // A failed assertion here ends only this helper, not the test that called it.
        ASSERT_TRUE(platform::writeTextLines(dir.filePath(name), l));
    }
    // Supplies days from the start date on; returns the TMAX of each.
    void supply(int start, int days)
    {
        // Start date and current date are set together, so the reader has to find its place in the
        // file on the first call.
        s.controls.SDATE = start;
        s.currentDate = start;
        for (int k = 0; k < days; ++k) {
            // Year and day of year must be brought in line with the date before each call for
            // weather.
            dates::SplitYearDay(s.currentDate, s.currentYear, s.dayOfYear);
            dailyweather::supplyDailyWeather(s);
            s.currentDate = dates::AddDays(s.currentDate, 1);
        }
    }
    QTemporaryDir dir;
    State s;
};

TEST_F(WeatherFile, PositionsOnTheStartDayAndFillsMissingValues)
{
    write("TEST2601.WTH", 2026, 1, 365);
    s.id.weatherFileName = "TEST2601.WTH";
    supply(2026001, 1);
    EXPECT_DOUBLE_EQ(s.dayWeather.latitude, 40);
    EXPECT_DOUBLE_EQ(s.dayWeather.REFHT, 1.5); // 0 on the station line
    EXPECT_DOUBLE_EQ(s.dayWeather.WNDHT, 2.0);
    EXPECT_DOUBLE_EQ(s.dayWeather.DEWP, 12); // TMIN + 2
    EXPECT_DOUBLE_EQ(s.dayWeather.WIND, 86.4);
    EXPECT_DOUBLE_EQ(s.dayWeather.CO2, 330);
    EXPECT_EQ(s.weatherReader.lineCounter, 5); // the 1 January record
    supply(2026150, 2);
    EXPECT_EQ(s.weatherReader.lineCounter, 5 + 150);
}

TEST_F(WeatherFile, YearChangeAndGaps)
{
    write("TEST9901.WTH", 1999, 1, 365);
    // Days 3 and 4 of 2000 are missing.
    write("TEST0001.WTH", 2000, 1, 366, 3);
    s.id.weatherFileName = "TEST9901.WTH";
    try {
        // Supplies days 364 and 365 of 1999, then days 1 and 2 of 2000 from the next file, and
        // must stop when day 3 is asked for.
        supply(1999364, 10);
        FAIL() << "the gap was not refused";
    } catch (const StopError &e) {
        EXPECT_EQ(e.stop().key, "IPWTH ");
        EXPECT_EQ(e.stop().number, 2); // day 5 follows day 2
        EXPECT_EQ(e.stop().file, "TEST0001.WTH");
    }
    // The reader changed the file name in the state at the turn of the year, which is why the stop
    // names the second file.
    EXPECT_EQ(s.id.weatherFileName, "TEST0001.WTH");
    write("TEST2601.WTH", 2026, 10, 365);
    s.id.weatherFileName = "TEST2601.WTH";
    try {
        supply(2026005, 1);
        FAIL() << "a file starting after the start day was accepted";
    } catch (const StopError &e) {
        // Number 1 means that the file begins after the start day; number 2 above is a gap between
        // records.
        EXPECT_EQ(e.stop().number, 1);
    }
}

TEST_F(WeatherFile, ARecordOfAnotherDayIsRefusedWithItsLine)
{
    // The third day's record (line 7) written over with a date that is no day, or with a day
    // the file already gave: either would hand 3 January another day's weather.
    const struct {
        const char *name, *date;
    } cases[] = {{"day 2 twice", "26002"}, {"day 0", "26000"}, {"day 999", "26999"}};
    for (const auto &c : cases) {
        write("TEST2601.WTH", 2026, 1, 365);
        std::vector<std::string> l;
        ASSERT_TRUE(platform::readTextLines(dir.filePath("TEST2601.WTH"), l));
        // Makes sure that index 6 really is 3 January (four headings, then days 1 to 3) before its
        // date is overwritten.
        ASSERT_EQ(l[6].substr(0, 5), "26003");
        l[6].replace(0, 5, c.date);
        ASSERT_TRUE(platform::writeTextLines(dir.filePath("TEST2601.WTH"), l));
        // The reader's position is part of the state, so each case starts with a new one and
        // repeats the settings of SetUp.
        s = State();
        s.id.weatherFolder = dir.path().toStdString();
        s.controls.WTHER = 'M';
        s.id.weatherFileName = "TEST2601.WTH";
        try {
            supply(2026001, 5);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const StopError &e) {
            EXPECT_EQ(e.stop().key, "IPWTH ") << c.name;
            // A date that cannot be right is told apart from a gap, which gives number 2.
            EXPECT_EQ(e.stop().number, FileLayer::BadValue) << c.name;
            EXPECT_EQ(e.stop().file, "TEST2601.WTH") << c.name;
            EXPECT_EQ(e.stop().line, 7) << c.name;
        }
    }
}

TEST_F(WeatherFile, AMissingDayIsRefusedNamingItAndNoDayTakesAnothersWeather)
{
    // Every record carries its own day of year as TMAX (day 150: 15.0), so a shifted day shows.
    // The season starts on day 150; a case either stops at the first missing day (file, line of
    // the record that came instead, the missing date in the detail) or supplies every day its
    // own record.
    const struct {
        const char *name;
        std::vector<int> dropped; // days without a line
        bool blanked;             // the line left there, blank
        int missing;              // 0: all five days are supplied
        int line;
    } cases[] = {
        {"a day deleted", {151}, false, 26151, 7},
        {"a day blanked", {151}, true, 26151, 8},
        {"the start day deleted", {150}, false, 26150, 6},
        {"the last day deleted", {154}, false, 26154, 10},
        {"the day before the start deleted", {149}, false, 0, 0},
    };
    for (const auto &c : cases) {
        std::vector<std::string> l = {"*WEATHER DATA : X",
                                      "  TEST   40.000   -4.000   600  15.0  20.0   0.0   0.0",
                                      "@DATE  SRAD  TMAX  TMIN  RAIN"};
        // Runs past day 154, the last one supplied, so that a record follows even when that day is
        // the one missing.
        for (int d = 148; d <= 156; ++d) {
            const bool drop = std::find(c.dropped.begin(), c.dropped.end(), d) != c.dropped.end();
            if (drop && !c.blanked)
                continue;
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "26%03d  20.0  %4.1f   5.0   0.0", d, d / 10.0);
            l.push_back(drop ? std::string() : std::string(buffer));
        }
        ASSERT_TRUE(platform::writeTextLines(dir.filePath("TEST2601.WTH"), l));
        s = State();
        s.id.weatherFolder = dir.path().toStdString();
        s.controls.WTHER = 'M';
        s.id.weatherFileName = "TEST2601.WTH";
        s.controls.SDATE = 2026150;
        s.currentDate = 2026150;
        try {
            for (int k = 0; k < 5; ++k) {
                dates::SplitYearDay(s.currentDate, s.currentYear, s.dayOfYear);
                dailyweather::supplyDailyWeather(s);
                EXPECT_DOUBLE_EQ(s.dayWeather.TMAX, s.dayOfYear / 10.0)
                    << c.name << " day " << s.dayOfYear;
                s.currentDate = dates::AddDays(s.currentDate, 1);
            }
            // Reached only if all five days were supplied, which is right only for a case with no
            // missing day.
            EXPECT_EQ(c.missing, 0) << c.name << ": accepted";
        } catch (const StopError &e) {
            // The opposite check: a stop in a case that should have run through is reported with
            // its detail.
            ASSERT_NE(c.missing, 0) << c.name << ": " << e.stop().detail;
            EXPECT_EQ(e.stop().key, "IPWTH ") << c.name;
            EXPECT_EQ(e.stop().number, 2) << c.name;
            EXPECT_EQ(e.stop().file, "TEST2601.WTH") << c.name;
            EXPECT_EQ(e.stop().line, c.line) << c.name;
            EXPECT_NE(e.stop().detail.find("day " + std::to_string(c.missing) + " is missing"),
                      std::string::npos)
                << c.name << ": " << e.stop().detail;
        }
    }
}

TEST_F(WeatherFile, EnvironmentModifications)
{
    write("TEST2601.WTH", 2026, 1, 365);
    s.id.weatherFileName = "TEST2601.WTH";
    ModificationEntry e;
    // The entry dates from day 1 and still applies on day 100: a modification stays in force after
    // its date.
    e.date = 2026001;
    // Operation and value share an index, and index 0 is not used. Index 1 is radiation, 2 and 3
    // the maximum and minimum temperature, 4 rain and 5 CO2.
    e.op = {' ', 'M', 'A', 'R', 'M', 'A', ' ', ' '};
    e.value = {0, 1.0, 0.0, -5, 0.5, 50, 0, 0};
    s.management.modifications = {e};
    supply(2026100, 1);
    // "M" 1, "A" 0 and "R" with a negative value change nothing; rain halves; CO2 is 330 + 50.
    EXPECT_DOUBLE_EQ(s.dayWeather.SRAD, 20);
    EXPECT_DOUBLE_EQ(s.dayWeather.TMAX, 25);
    EXPECT_DOUBLE_EQ(s.dayWeather.TMIN, 10);
    EXPECT_DOUBLE_EQ(s.dayWeather.CO2, 380);
    e.op = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    s.management.modifications = {e};
    // The reader remembers whether a modification is active, so it is cleared before the entry
    // with blank operations is tried.
    s.weatherReader = WeatherReader();
    supply(2026100, 1);
    EXPECT_EQ(s.weatherReader.modificationActive, 'N');
    e.op[1] = 'S';
    // 'S' subtracts: 20 - 25 leaves radiation at -5, which must stop the run.
    e.value[1] = 25;
    s.management.modifications = {e};
    EXPECT_THROW(supply(2026100, 1), StopError); // radiation at or below 0: WTHMOD
}

TEST(KelmarIrrigation, Rules)
{
    // The automatic amount is the deficit in cm times 10 plus 5 mm, so a deficit of 2 gives 25, 1
    // gives 15 and 0 still gives 5. It is due when the available fraction is at or below ITHRL /
    // 100, here 0.5.
    struct Case {
        const char *name;
        char rule;
        std::vector<std::pair<int, double>> list;
        int today, daysAfterPlanting;
        double fraction, deficit;
        double expected; // mm reaching the soil
        int count;
    } cases[] = {
        {"listed today", 'R', {{2026150, 30}}, 2026150, 10, 1, 0, 30, 1},
        {"first entry after today stops the scan",
         'R',
         {{2026160, 30}, {2026150, 20}},
         2026150,
         10,
         1,
         0,
         0,
         0},
        {"same date twice: the first, once",
         'R',
         {{2026150, 30}, {2026150, 20}},
         2026150,
         10,
         1,
         0,
         30,
         1},
        {"by days after planting", 'D', {{10, 25}}, 2026150, 10, 1, 0, 25, 1},
        {"automatic with no deficit still gives 5 mm", 'A', {}, 2026150, 10, 0.5, 0, 5, 1},
        {"automatic at exactly the threshold", 'A', {}, 2026150, 10, 0.5, 2, 25, 1},
        {"automatic above the threshold", 'A', {}, 2026150, 10, 0.51, 2, 0, 0},
        {"fixed amount 0 gives nothing", 'F', {}, 2026150, 10, 0.2, 2, 0, 0},
        {"listed then automatic after the last date",
         'P',
         {{2026140, 30}},
         2026150,
         10,
         0.2,
         1,
         15,
         1},
    };
    for (const auto &c : cases) {
        // The irrigation count adds up in the state, so each case needs its own.
        State s;
        s.controls.IRRIG = c.rule;
        s.currentDate = c.today;
        s.daysAfterPlanting = c.daysAfterPlanting;
        s.PDATE = 2026140;
        s.management.ITHRL = 50;
        // This is the amount rule 'F' gives, so 0 means no irrigation although the soil is dry
        // enough.
        s.management.IRAMT = 0;
        s.management.IREFF = 1;
        for (const auto &[d, a] : c.list) {
            s.management.irrigationDates.push_back(d);
            s.management.irrigationAmounts.push_back(a);
        }
        // The count is kept apart from the two lists and must match their length.
        s.management.irrigationEventCount = static_cast<int>(c.list.size());
        s.water.availableFraction = c.fraction;
        s.water.deficit = c.deficit;
        EXPECT_DOUBLE_EQ(soilwater::ScheduleIrrigation(s), c.expected) << c.name;
        EXPECT_EQ(s.water.irrigationCount, c.count) << c.name;
    }
    // The total counts the amount before efficiency; the soil receives IREFF x amount.
    State s;
    s.controls.IRRIG = 'R';
    s.currentDate = 2026150;
    s.management.irrigationDates = {2026150};
    s.management.irrigationAmounts = {40};
    s.management.irrigationEventCount = 1;
    s.management.IREFF = 0.75;
    EXPECT_DOUBLE_EQ(soilwater::ScheduleIrrigation(s), 30);
    // 40 mm is booked while 0.75 * 40 = 30 mm reaches the soil.
    EXPECT_DOUBLE_EQ(s.water.IRRC, 40);
    // Automatic irrigations stop from the maturity day on.
    s.controls.IRRIG = 'A';
    // Maturity is today and the soil is fully dry, so the date alone holds the irrigation back.
    s.maturityDate = 2026150;
    s.water.availableFraction = 0;
    s.management.ITHRL = 50;
    EXPECT_DOUBLE_EQ(soilwater::ScheduleIrrigation(s), 0);
}

TEST(KelmarSoilWater, DrainageAndInfiltrationLimits)
{
    // SSKS 0.5 cm/h: at most 12 cm a day leave the layer.
    State s = twoLayers();
    s.soil.SKS[0] = 0.5;
    s.soil.SLDR = 1;
    // The 30 cm of water is far more than the layer can take or pass on, so the conductivity sets
    // the flux: 0.5 * 24 = 12.
    soilwater::InfiltrationStep(s, 30);
    EXPECT_DOUBLE_EQ(s.water.flux[0], 12);
    // A saturated top layer sends the excess to runoff the same day.
    State t = twoLayers();
    // At saturation there is no room left, so only what drains out can be replaced.
    t.water.SW[0] = 0.4;
    t.soil.SKS[0] = 0.1; // 2.4 cm a day out
    soilwater::InfiltrationStep(t, 5);
    // Water is given in cm and runoff kept in mm: 5 - 2.4 = 2.6 cm, or 26 mm.
    EXPECT_NEAR(t.water.runoff, (5 - 2.4) * 10, 1e-9);
    EXPECT_DOUBLE_EQ(t.water.SW[0], 0.4);
    // A top layer thinner than 5 cm takes no part in capillary flow.
    State u = twoLayers();
    u.soil.layerCount = 3;
    // The third layer is filled in by hand because twoLayers sets up only two.
    u.soil.thickness[0] = 4;
    u.soil.thickness[2] = 20;
    u.soil.LL[2] = 0.1;
    u.soil.DUL[2] = 0.3;
    u.soil.SAT[2] = 0.4;
    u.water.ESW[2] = 0.2;
    // The top layer is the driest and the one below is wetter, so water would rise if the 4 cm
    // layer took part.
    u.water.SW[0] = 0.1;
    u.water.SW[1] = 0.25;
    u.water.SW[2] = 0.15;
    soilwater::UpwardFlow(u);
    EXPECT_DOUBLE_EQ(u.water.SW[0], 0.1);
    EXPECT_DOUBLE_EQ(u.water.upFlux[0], 0);
    // Layers 2 and 3 still exchange water, so the rule shuts out the thin layer and not the whole
    // step.
    EXPECT_NE(u.water.upFlux[1], 0);
}

TEST(KelmarManagement, PlantingWindowAndHarvest)
{
    State s = twoLayers();
    // Needed to turn day 120 into the date 2026120.
    s.currentYear = 2026;
    s.management.PFRST = 120; // days of year become dates of the current year once
    s.management.PLAST = 130;
    s.management.PH2OL = 50;
    s.management.PH2OU = 100;
    s.management.PH2OD = 30;
    s.management.PSTMN = 10;
    s.management.PSTMX = 30;
    // Values exactly on the lower limits must count as fit for sowing. For water, (0.2 - 0.1) /
    // (0.3 - 0.1) is 50 %.
    s.soilTemperature.ST[0] = 10; // exactly the lower limit
    s.soilTemperature.ST[1] = 10;
    s.water.SW[0] = s.water.SW[1] = 0.2; // exactly 50 %
    s.currentDate = 2026119;
    management::PlantingWindow(s);
    EXPECT_EQ(s.management.PFRST, 2026120);
    // 999999 stands for no sowing date yet: day 119 is before the window, although soil water and
    // temperature already fit.
    EXPECT_EQ(s.PDATE, 999999);
    s.currentDate = 2026121;
    management::PlantingWindow(s);
    EXPECT_EQ(s.PDATE, 2026121);
    s.currentDate = 2026131;
    std::vector<std::string> reported;
    s.reportLine = [&reported](const std::string &l) { reported.push_back(l); };
    management::PlantingWindow(s);
    // After the last day of the window sowing has failed: PDATE becomes -99, and the current day
    // is entered as the maturity date.
    EXPECT_EQ(s.PDATE, -99);
    EXPECT_EQ(s.maturityDate, 2026131);
    ASSERT_EQ(reported.size(), 4u);
    EXPECT_EQ(reported[2], "          planting between DAY  26120 and DAY  26130");
    // An unknown harvest code stops plainly with its three lines.
    s.controls.HARVS = 'Q';
    try {
        management::HarvestManagement(s);
        FAIL();
    } catch (const StopError &e) {
        // Checked fatally first, since the next line indexes into the list.
        ASSERT_EQ(e.stop().plainLines.size(), 4u);
        EXPECT_EQ(e.stop().plainLines[1], "   An incorrect code for harvest was written");
    }
}

TEST(KelmarPhenology, DeepPlantingFailsOnTheEmergenceDay)
{
    State s = twoLayers();
    s.id.CR = "SU";
    s.id.cultivar = {300, 0.3, 780, 1400, 1.6, 49};
    s.controls.WATER = 'Y';
    // At 7.1 cm the seed lies in the first layer, whose water of 0.2 is above its lower limit of
    // 0.1.
    s.management.PLDP = 7.1; // 66 + 11.9 x 7.1 = 150.5 degree-days
    s.management.PPOE = 5;
    s.crop.hourFactors = {0.98, 0.9202, 0.7834, 0.6014, 0.406, 0.229, 0.1022, 0.0574};
    s.crop.stage = 7;
    s.crop.baseTemperature = 6;
    s.dayWeather.TMAX = 25;
    s.dayWeather.TMIN = 15;
    std::vector<std::string> reported;
    s.reportLine = [&reported](const std::string &l) { reported.push_back(l); };
    s.currentDate = 2026120;
    // Each call handles one day and moves on at most one stage: 7 to 8 at sowing, then 8 to 9 at
    // germination.
    crop::Phenology(s); // sowing
    EXPECT_EQ(s.crop.stage, 8);
    s.currentDate = 2026121;
    crop::Phenology(s); // germination: the seed layer is above its lower limit
    EXPECT_EQ(s.crop.stage, 9);
    int day = 2026122;
    while (s.crop.stage == 9) {
        // The date is taken before the increment, so day - 2026122 is the number of calls made in
        // this loop.
        s.currentDate = day++;
        crop::Phenology(s);
    }
    // 16 degree-days a day (20 - 4): 150.5 is reached on the tenth day, and only then it fails.
    EXPECT_EQ(day - 2026122, 10);
    // Stage 6 instead of emergence, with the plant population set to 0, is how a failed crop is
    // marked.
    EXPECT_EQ(s.crop.stage, 6);
    EXPECT_DOUBLE_EQ(s.management.PPOE, 0);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], " Seed likely ran out of metabolite due to deep planting");
}

} // namespace
