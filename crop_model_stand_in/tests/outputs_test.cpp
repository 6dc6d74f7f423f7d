/*
 * Compares the text of each output (growth, summary, evaluation, overview and output list) with
 * lines written out by hand. Most tests start from the same small season built by smallRun, so
 * changing one of its values changes the expected text in several tests. Besides whole lines, they
 * check single column positions, because the readers of these files cut fields by column and a
 * shift of one blank would break them.
 */
#include "crop_model_stand_in/core/outputs.h"

#include <gtest/gtest.h>

using namespace standin;

namespace
{

// Builds a day in 2026 with the growth values only; weather, rain and irrigation keep their zero
// defaults until smallRun sets them.
DayState day(int month, int dayOfMonth, int das, int stage, double biomass, double lai, double hi,
             double grain)
{
    DayState d;
    d.date = QDate(2026, month, dayOfMonth);
    d.das = das;
    d.dap = das; // planted on the start day
    d.stage = stage;
    d.biomass = biomass;
    d.lai = lai;
    d.harvestIndex = hi;
    d.grain = grain;
    return d;
}

// A four-day season, small enough to write its outputs by hand.
RunRecord smallRun()
{
    RunRecord r;
    r.run = 1;
    r.module = "MZKAV045";
    r.cropName = "MAIZE";
    r.cropCode = "MZ";
    r.experimentCode = "DEMO2601MZ";
    r.experimentName = "DEMO2601";
    r.experimentTitle = "N X IRRIGATION";
    r.experimentBase = "DEMO2601";
    r.treatment = 2;
    r.treatmentName = "Rainfed, 150 kg N";
    r.fieldId = "DEMO0001";
    r.population = 7;
    r.outputFrequency = 2;
    SeasonResult &s = r.season;
    // The values are picked to show rounding: 100.4 prints as 100, 308.6 as 309, and 1234.5 has to
    // become 1235, where rounding halves to even would give 1234. 30 April 2026 is day 120 of the
    // year, so the season runs over days 120 to 123.
    s.days = {day(4, 30, 0, 1, 100.4, 0.012, 0, 0), day(5, 1, 1, 1, 150.6, 0.02, 0, 0),
              day(5, 2, 2, 2, 600, 0.8, 0.1, 60), day(5, 3, 3, 3, 1234.5, 1.5, 0.25, 308.6)};
    // Rain is cumulative, so setting it on the last day alone means that all 12.4 mm fell then.
    s.days[3].rain = 12.4;
    // One row per day in the order TMAX, TMIN, SRAD. The days differ, so a phase mean that takes
    // in a wrong day shows up.
    const double weather[4][3] = {{18, 8, 15}, {20, 10, 18}, {24, 12, 22}, {30, 14, 25}};
    for (size_t i = 0; i < 4; ++i) {
        s.days[i].tmax = weather[i][0];
        s.days[i].tmin = weather[i][1];
        s.days[i].srad = weather[i][2];
    }
    s.anthesis = QDate(2026, 5, 2);
    s.maturity = s.harvest = QDate(2026, 5, 3);
    // Set by hand, not computed: waterFactor would give about 0.415 for a supply of 12.4 mm. The
    // outputs print 1 - 0.75 = 0.250 as the water stress.
    s.waterFactor = 0.75;
    s.nitrogenFactor = 1.0;
    s.supply = 12.4;
    s.nitrogen = 150;
    s.fertilizerCount = 2;
    s.rainTotal = 12.4;
    s.maxLai = 1.5;
    return r;
}

// The column of the last letter of each code in a header, and the record's value must end
// there: readers cut fields at these columns.
void expectValuesEndUnderCodes(const std::string &header, const std::string &record,
                               const std::vector<std::string> &codes)
{
    for (const std::string &code : codes) {
        // The leading blank keeps a code from matching inside another word. It also makes p the
        // index of that blank, so p + code.size() is the last letter: for " DAS" at 0 that is
        // index 3.
        const auto p = header.find(" " + code);
        ASSERT_NE(p, std::string::npos) << code;
        const size_t last = p + code.size(); // 0-based index of the code's last letter
        ASSERT_LT(last, record.size()) << code;
        EXPECT_NE(record[last], ' ') << code;
        // The value must stop at this column, at a blank or at the end of the record; otherwise it
        // would run into the next field.
        EXPECT_TRUE(last + 1 == record.size() || record[last + 1] == ' ') << code;
    }
}

TEST(GrowthFile, RunHeadHeaderAndPrintDays)
{
    // Rows on planting day (DAP 0), every 2nd day, and on the last day.
    const std::vector<std::string> expected = {
        "",
        "*RUN   1        : Rainfed, 150 kg N",
        " MODEL          : MZKAV045 - MAIZE",
        " EXPERIMENT     : DEMO2601 MZ    N X IRRIGATION",
        " TREATMENT  2   : Rainfed, 150 kg N",
        "",
        "@YEAR DOY   DAS   DAP  GSTD  LAID  CWAD  GWAD  HIAD  WSPD  NSTD",
        " 2026 120     0     0     1  0.01   100     0 0.000 0.250 0.000",
        " 2026 122     2     2     2  0.80   600    60 0.100 0.250 0.000",
        " 2026 123     3     3     3  1.50  1235   309 0.250 0.250 0.000",
    };
    // With an output frequency of 2, the day with DAP 1 is left out, while DAP 3 appears only
    // because it is the last day.
    EXPECT_EQ(growthRun(smallRun()), expected);
}

TEST(GrowthFile, RunLinesCarryTheColumnsTheGraphProgramReads)
{
    RunRecord r = smallRun();
    r.run = 12;
    r.treatment = 7;
    // Index 0 is the blank line before the run, so the run line is head[1]. The substr positions
    // are 0-based, one less than the columns named below.
    const std::vector<std::string> head = runHead(r);
    // Run number in columns 6-10, treatment title 19-43, model 19-26, experiment 19-26, crop
    // 28-29, treatment number 12-16.
    EXPECT_EQ(head[1].substr(5, 5), " 12  ");
    EXPECT_EQ(head[1].substr(18), "Rainfed, 150 kg N");
    EXPECT_EQ(head[2].substr(18, 8), "MZKAV045");
    EXPECT_EQ(head[3].substr(18, 8), "DEMO2601");
    EXPECT_EQ(head[3].substr(27, 2), "MZ");
    EXPECT_EQ(head[4].substr(11, 5), " 7   ");
}

TEST(SummaryFile, SeasonalHeadAndRecord)
{
    const std::vector<std::string> head =
        summaryHead(SummaryLayout::Seasonal, "DEMO2601", "MZ", "N X IRRIGATION");
    ASSERT_EQ(head.size(), 4u);
    EXPECT_EQ(head[0], "*SUMMARY : DEMO2601MZ N X IRRIGATION");
    EXPECT_EQ(head[1], "");
    // Each group name is filled with dots over its columns: 6 n - 1 characters for n columns;
    // the identifiers take the 42 columns before the first date.
    const std::string dots = std::string(200, '.');
    // For example, DATES has 5 columns and so 6 * 5 - 1 = 29 characters, 5 letters and 24 dots;
    // the blank before each name completes the six per column.
    EXPECT_EQ(head[2], "!IDENTIFIERS" + dots.substr(0, 30) + " DATES" + dots.substr(0, 24) +
                           " DRY WEIGHTS" + dots.substr(0, 48) + " WATER" + dots.substr(0, 36) +
                           " NITROGEN" + dots.substr(0, 27) + " APPLIED MATERIAL" +
                           dots.substr(0, 13));
    EXPECT_EQ(
        head[3],
        "@RP TN ROC CR TNAM                FNAM      SDAT  PDAT  ADAT  MDAT  HDAT  DWAP  CWAM  "
        "HWAM  HWAH  BWAH  HWUM  H#AM  H#UM  HIAM  LAIX  IR#M  IRCM  PRCP  ETCP  ROCM  DRCM  "
        "SWXM  NI#M  NICM  NUCM  NLCM  CNAM  GNAM  RECM  PI#M  PICM  KI#M  KICM");
    // DWAP 7 plants x 0.3 g x 10 = 21; grains 309 / 10 / 0.3 = 103 per m2, 103 / 7 = 15 a plant.
    const std::string record = summaryRecord(SummaryLayout::Seasonal, smallRun());
    // Dates are two year digits and the day of the year, so 26122 is 2 May 2026. The -99 fields
    // are quantities the season does not provide, such as ETCP, while applied materials print as
    // 0.
    EXPECT_EQ(record,
              "  1  2 100 MZ Rainfed, 150 kg N   DEMO0001 26120 26120 26122 26123 26123    21  1235"
              "   309   309     0 0.300   103    15 0.250  1.50     0     0    12   -99   -99   -99"
              "   -99     2   150   -99   -99   -99   -99     0     0     0     0     0");
    // 33 is the sum of the group sizes 5 + 10 + 7 + 6 + 5, each column being six characters wide.
    EXPECT_EQ(record.size(), 42u + 33u * 6u);
    // The seasonal reader: treatment in the three columns before "TN " + 2, first value at 43.
    EXPECT_EQ(record.substr(3, 3), "  2");
    EXPECT_EQ(head[3].find("FNAM") + 1 + 8, 43u);
    expectValuesEndUnderCodes(head[3], record,
                              {"SDAT", "HWAM", "H#AM", "HIAM", "PRCP", "NICM", "KICM"});
}

TEST(SummaryFile, SequenceRecordCarriesTheRunInsideTheSequence)
{
    RunRecord r = smallRun();
    // Run and sequence run differ so that the test can tell which one is written: the record must
    // show 3, not 9.
    r.run = 9;
    r.sequenceRun = 3;
    const std::vector<std::string> head =
        summaryHead(SummaryLayout::Sequence, "DEMO2601", "SQ", "ROTATION");
    EXPECT_EQ(head[0], "*SUMMARY : DEMO2601SQ ROTATION");
    const std::string &header = head[3];
    EXPECT_EQ(header.substr(0, 24), "@RUNNO TN   ROC CR TNAM ");
    const std::string record = summaryRecord(SummaryLayout::Sequence, r);
    EXPECT_EQ(record.substr(0, 47), "     3  2   100 MZ Rainfed, 150 kg N   DEMO0001");
    // Every identifier right-aligned under its header, apart from the next: the run number
    // under "RUNNO", the treatment under "TN", the rotation digits under "ROC".
    const size_t runColumn = header.find("RUNNO");
    EXPECT_EQ(record.substr(runColumn, 5), "    3");
    const size_t tn = header.find("TN ");
    EXPECT_EQ(record.substr(tn - 1, 3), "  2");
    EXPECT_EQ(record.substr(header.find("ROC") - 1, 4), " 100");
    expectValuesEndUnderCodes(header, record, {"SDAT", "HWAM", "KICM"});
}

TEST(EvaluationFile, SimulatedBesideMeasured)
{
    RunRecord r = smallRun();
    const std::vector<std::string> head = evaluationHead();
    ASSERT_EQ(head.size(), 3u);
    EXPECT_EQ(head[2],
              "@RUN     EXCODE   TN ADAPS ADAPM MDAPS MDAPM HWAMS HWAMM CWAMS CWAMM LAIXS LAIXM "
              "HIAMS HIAMM");
    // Nothing has been measured yet, so each M column holds -99 while its S partner holds the
    // simulated value.
    EXPECT_EQ(evaluationRecord(r),
              "   1 DEMO2601MZ    2     2   -99     3   -99   309   -99  1235   -99"
              "  1.50   -99 0.250   -99");
    // Measured anthesis on 26124 is 4 days after planting on 26120.
    r.measured.anthesisDate = 26124;
    r.measured.yield = 350;
    r.measured.maxLai = 1.7;
    const std::string record = evaluationRecord(r);
    EXPECT_EQ(record,
              "   1 DEMO2601MZ    2     2     4     3   -99   309   350  1235   -99  1.50  1.70"
              " 0.250   -99");
    std::vector<std::string> names;
    for (const char *stem : {"ADAP", "MDAP", "HWAM", "CWAM", "LAIX", "HIAM"})
        for (const char *suffix : {"S", "M"})
            names.push_back(std::string(stem) + suffix);
    // Checked again with measured values filled in, since these are wider or narrower than -99 and
    // must still end under their codes.
    expectValuesEndUnderCodes(head[2], record, names);
}

TEST(OverviewFile, StageTableMainVariablesAndYield)
{
    const std::vector<std::string> lines = overviewRun(smallRun());
    // The stage table is taken by fixed position, the seven lines from index 8, so a line added to
    // the head of the overview moves it. Start Sim and Sowing repeat the same day because the
    // season is planted on its first day.
    const std::vector<std::string> stageTable(lines.begin() + 8, lines.begin() + 15);
    const std::vector<std::string> expectedStages = {
        "   DATE CROP GROWTH   BIOMASS   LAI  RAIN IRRIG",
        "        AGE STAGE       kg/ha          mm    mm",
        std::string(80, '-'),
        "  30 APR    0 Start Sim    100  0.01     0     0",
        "  30 APR    0 Sowing       100  0.01     0     0",
        "   2 MAY    2 Anthesis     600  0.80     0     0",
        "   3 MAY    3 Maturity    1235  1.50    12     0",
    };
    EXPECT_EQ(stageTable, expectedStages);
    const std::vector<std::string> expectedMain = {
        "@     VARIABLE                        PREDICTED     MEASURED",
        "      --------                        ---------     --------",
        "      ANTHESIS DATE (dap)                   2          -99",
        "      PHYSIOL. MATURITY (dap)               3          -99",
        "      GRAIN YIELD (kg/ha;dry)             309          -99",
        "      BIOMASS (kg/ha) AT HARVEST MAT.    1235          -99",
        "      MAXIMUM LAI (m2/m2)                1.50          -99",
        "      HARVEST INDEX (kg/kg)             0.250          -99",
        "",
        "       MAIZE     YIELD :     309 kg/ha    [DRY WEIGHT]",
    };
    // Found by its first line instead of by position, so blocks before it may change length. The
    // check that follows must come before the iterator is used.
    const auto at = std::find(lines.begin(), lines.end(), expectedMain.front());
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(std::vector<std::string>(at, at + static_cast<long>(expectedMain.size())),
              expectedMain);

    // Planting - anthesis covers DAP 1-2: TMAX (20 + 24) / 2 = 22, TMIN 11, SRAD 20; anthesis -
    // maturity covers DAP 3 alone. Water stress 1 - 0.75, no nitrogen stress.
    const std::vector<std::string> expectedPhases = {
        " Planting - Anthesis       2  22.00  11.00  20.00       0.250         0.000",
        " Anthesis - Maturity       1  30.00  14.00  25.00       0.250         0.000",
    };
    const auto table = std::find(lines.begin(), lines.end(), "*ENVIRONMENTAL AND STRESS FACTORS");
    ASSERT_NE(table, lines.end());
    // The two phase rows are the seventh and eighth lines after the heading. The planting day
    // itself stays out of the means: including its 18 C would make the first TMAX 20.67 instead of
    // 22.
    EXPECT_EQ(std::vector<std::string>(table + 7, table + 9), expectedPhases);
}

TEST(OutputList, NamesInTheFirstFourteenColumns)
{
    // Descriptions start in column 15. The last name fills all fourteen columns, so a blank is
    // still put after it and its description starts in column 16.
    const std::vector<std::string> expected = {
        "*OUTPUT FILES OF THE LAST RUN",  "",
        "@FILENAME     DESCRIPTION",      "PlantGro.OUT  Daily plant growth",
        "DEMO2601.OSU  Seasonal summary", "ABCDEFGHI.OUTX Long name",
    };
    EXPECT_EQ(outputList({{"PlantGro.OUT", "Daily plant growth"},
                          {"DEMO2601.OSU", "Seasonal summary"},
                          {"ABCDEFGHI.OUTX", "Long name"}}),
              expected);
}

} // namespace
