// Level check, soil-based initial conditions, default simulation records and editor support.
#include "experiment_builder/core/lookups/experiment_routines.h"
#include "experiment_builder/core/lookups/lookups.h"

#include "experiment_builder/tests/lookups/lookup_fixture.h"
#include "platform/years.h"
#include <QFile>

using namespace exptables;
using namespace ostrel::lookups;
using lookuptest::exec;
using lookuptest::tableRows;
using TextRows = std::vector<QStringList>;

namespace
{
// Starts each test from completely filled lookups, since the routines read tables and soil lines
// that the fill provides.
class RoutinesTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on half-filled
    // tables.
    void SetUp() override { ASSERT_FALSE(lookups.Fill_All_Lookups().endProgram); }
    QSqlDatabase db() const { return env.db(); }
    // Comes before lookups because the initializer of lookups reads from it.
    lookuptest::SuiteWithDatabase env;
    ReferenceLookups lookups{env.db(), env.suite.path(), env.suite.driveRoot()};
};
} // namespace

// A treatment may only point at levels that exist. Levels without a record become Null, while 0
// and Null are left as they are.
TEST_F(RoutinesTest, CheckLevelsClearsDanglingLevelsOnly)
{
    exec(db(), "INSERT INTO Fertilization (LNFER, FDAY) VALUES (1, '81120')");
    // Level 2 has a name but no fertilization row, so it does not count as existing.
    exec(db(), "INSERT INTO FerLevelNames (LNFER, FERNAME) VALUES (2, 'names only')");
    exec(db(), "INSERT INTO Irrigation (LNIR) VALUES (3)"); // a level without applications
    exec(db(),
         "INSERT INTO Treatments (TRTNO, ROTNO, TITLET, LNCU, LNFER, LNIR, LNSIM) VALUES "
         "(1, 1, 'a', 0, 2, 3, 5), (2, 1, 'b', NULL, 2, NULL, NULL), (3, 1, 'c', 0, 1, 0, 0)");
    ASSERT_TRUE(CheckLevels(db()).ok);
    // In treatment 1, fertilizer level 2 has only a name and simulation level 5 has no record, so
    // both become Null; irrigation level 3 exists and stays. Treatment 3 keeps fertilizer level 1
    // and its zeros.
    EXPECT_EQ(
        tableRows(db(),
                  "SELECT TRTNO, LNCU, LNFER, LNIR, LNSIM, TITLET FROM Treatments ORDER BY rowid"),
        (TextRows{{"1", "0", "<null>", "3", "<null>", "a"},
                  {"2", "<null>", "<null>", "<null>", "<null>", "b"},
                  {"3", "0", "1", "0", "0", "c"}}));
    // An empty table is no error.
    exec(db(), "DELETE FROM Treatments");
    EXPECT_TRUE(CheckLevels(db()).ok);
}

TEST_F(RoutinesTest, InitialLayersFromTheChosenSoil)
{
    // The description comes first and the soil code last, in brackets. This is the same form that
    // ICSoil holds.
    const QString soil = "Demo clay (SOIL.SOL)  (KV00000002)";
    // Must run before FillICLayers, which takes the depth and the water limits of the layers from
    // SoilData.
    ASSERT_TRUE(FillSoilTable(db(), lookups.SoilFileLines, "KV00000002").ok);
    EXPECT_EQ(tableRows(db(), "SELECT SLB, SLLL, SDUL, SBDM FROM SoilData"),
              (TextRows{{"30", "0.25", "0.4", "-99"}}));
    // Level 1 starts with an old layer of depth 99 that has to disappear; level 2 is there to show
    // that other levels are not touched.
    exec(db(), "INSERT INTO ICLayers (LNIC, DLAYRI) VALUES (1, 99), (2, 10)");
    // One layer of 30 cm without a density (1.2): soil = 30 x .12 = 3.6.
    // NO3 = 22.5 / 3.6 = 6.25 -> 6.2 (half to even); NH4 = 2.5 / 3.6 = .694 -> .7
    // SWINIT = .25 + (.40 - .25) x .506 = .3259 -> .326
    ASSERT_TRUE(FillICLayers(db(), 50.6, 25, 1, soil).ok);
    EXPECT_EQ(
        tableRows(db(),
                  "SELECT LNIC, DLAYRI, SWINIT, INH4, INO3 FROM ICLayers ORDER BY LNIC, rowid"),
        (TextRows{{"1", "30", "0.326", "0.7", "6.2"}, {"2", "10", "<null>", "<null>", "<null>"}}));
    // The water share is stored as a whole number, 50.6 as 51, although the layer above was worked
    // out with .506.
    EXPECT_EQ(tableRows(db(), "SELECT LNIC, SLNO, Water, Nitrogen FROM IC_Water_Nitrogen"),
              (TextRows{{"1", soil, "51", "25"}}));

    // A soil no profile carries: one placeholder layer, and the choice is still recorded.
    ASSERT_TRUE(FillSoilTable(db(), lookups.SoilFileLines, "NOSUCHSOIL").ok);
    ASSERT_TRUE(FillICLayers(db(), 100, 30, 1, "Unknown (NOSUCHSOIL)").ok);
    // The 30 cm layer of the earlier soil is gone, so the placeholder replaces the layers of the
    // level and is not added to them.
    EXPECT_EQ(tableRows(db(), "SELECT DLAYRI, SWINIT FROM ICLayers WHERE LNIC = 1"),
              (TextRows{{"5", "<null>"}}));
    // The query has no condition, so a single row proves that the earlier record of level 1 was
    // replaced.
    EXPECT_EQ(tableRows(db(), "SELECT SLNO, Water, Nitrogen FROM IC_Water_Nitrogen"),
              (TextRows{{"Unknown (NOSUCHSOIL)", "100", "30"}}));

    // An empty soil text changes nothing at all.
    ASSERT_TRUE(FillICLayers(db(), 10, 10, 1, "").ok);
    // Still 100 and not the 10 passed in, so the call returned before writing anything.
    EXPECT_EQ(tableRows(db(), "SELECT Water FROM IC_Water_Nitrogen"), (TextRows{{"100"}}));
}

TEST_F(RoutinesTest, SoilsOfTheFieldsAndForgottenChoices)
{
    // The fields cover a code in lower case, a code used twice, a code without a profile and a
    // missing code.
    exec(db(), "INSERT INTO Fields (LNFLD, FLDNAM, SLNO) VALUES (1, 'F1', 'ab00000001'), "
               "(2, 'F2', 'KV00000002'), (3, 'F3', 'NOSUCHSOIL'), (4, 'F4', NULL), (5, 'F5', "
               "'KV00000002')");
    const QString ab = "Upland red soil (AB.SOL)  (AB00000001)";
    const QString kv = "Demo clay (SOIL.SOL)  (KV00000002)";
    // The first choice names a soil that the lookup does not have, the second differs from the
    // listed soil only in case, and the third has amounts but no soil.
    exec(db(), "INSERT INTO IC_Water_Nitrogen (LNIC, SLNO, Water, Nitrogen) VALUES "
               "(1, 'Gone soil (NOSUCHSOIL)', 50, 25), (2, '" +
                   kv.toLower() + "', 80, 10), (3, NULL, 70, 5)");
    ASSERT_TRUE(CheckOn_ICSoil_Empty(db()).ok);
    // Five fields give two soils: the lower-case code is still found, KV00000002 is listed once
    // for its two fields, and the unknown and missing codes add nothing.
    EXPECT_EQ(tableRows(db(), "SELECT SLNO FROM ICSoil ORDER BY rowid"), (TextRows{{ab}, {kv}}));
    ASSERT_TRUE(Clean_IC_Water_Nitrogen(db()).ok);
    // A forgotten choice keeps its row and level number but loses soil, water and nitrogen
    // together. The second choice matches regardless of case and keeps its own spelling.
    EXPECT_EQ(
        tableRows(db(), "SELECT LNIC, SLNO, Water, Nitrogen FROM IC_Water_Nitrogen ORDER BY LNIC"),
        (TextRows{{"1", "<null>", "<null>", "<null>"},
                  {"2", kv.toLower(), "80", "10"},
                  {"3", "<null>", "<null>", "<null>"}}));
}

TEST_F(RoutinesTest, SoilCheckFailureReachesTheCaller)
{
    // Without the soil lookup the field soils cannot be named: the caller gets the message to
    // show, and the soils stay as the fields name them.
    exec(db(), "INSERT INTO Fields (LNFLD, FLDNAM, SLNO) VALUES (1, 'F1', 'KV00000002')");
    // Renaming the table makes the lookup query fail without changing the field data.
    exec(db(), "ALTER TABLE SoilLookup RENAME TO SoilLookupAway");
    const platform::Status s = CheckOn_ICSoil_Empty(db());
    EXPECT_FALSE(s.ok);
    // The message names the step that failed and not the routine called here, so the error is
    // passed up unchanged at its end.
    EXPECT_TRUE(s.message.endsWith(" in AdjustToAvailableSoils.")) << s.message.toStdString();
    // The plain code remains where the description with the code would normally stand.
    EXPECT_EQ(tableRows(db(), "SELECT SLNO FROM ICSoil"), TextRows{{"KV00000002"}});
}

TEST_F(RoutinesTest, CheckLevelsLooksUpEachFactorInItsOwnTable)
{
    // Describes one treatment column together with the statements that prepare its level 1 and,
    // where there is a table of level names, its level 2.
    struct Factor {
        const char *column;    // in Treatments
        const char *present;   // makes level 1 exist
        // Null for factors without such a table; the loop below then skips the statement.
        const char *namesOnly; // a level-name row of level 2 that does not make it exist
    };
    const std::vector<Factor> factors = {
        {"LNCU", "INSERT INTO Cultivars (LNCU, code, VARNO) VALUES (1, 'MZ', 'IB0001')", nullptr},
        {"LNFLD", "INSERT INTO Fields (LNFLD, FLDNAM) VALUES (1, 'F1')", nullptr},
        {"LNSA", "INSERT INTO SoilAnalysis (LNSA) VALUES (1)", nullptr},
        {"LNIC", "INSERT INTO InitialConditions (LNIC) VALUES (1)", nullptr},
        {"LNPLT", "INSERT INTO Planting (LNPLT) VALUES (1)", nullptr},
        {"LNIR", "INSERT INTO Irrigation (LNIR) VALUES (1)", nullptr},
        {"LNFER", "INSERT INTO Fertilization (LNFER, FDAY) VALUES (1, '81100')",
         "INSERT INTO FerLevelNames (LNFER, FERNAME) VALUES (2, 'n')"},
        {"LNRES", "INSERT INTO Residue (LNRES, RESDAY) VALUES (1, '81100')",
         "INSERT INTO ResLevelNames (LNRES, RENAME) VALUES (2, 'n')"},
        {"LNCHE", "INSERT INTO Chemicals (LNCHE, CDATE) VALUES (1, '81100')",
         "INSERT INTO ChemLevelNames (LNCHE, CHNAME) VALUES (2, 'n')"},
        {"LNTIL", "INSERT INTO Tillage (LNTIL, TDATE) VALUES (1, '81100')",
         "INSERT INTO TillLevelNames (LNTIL, TNAME) VALUES (2, 'n')"},
        {"LNENV", "INSERT INTO EnvironMod (LNENV, WMDATE) VALUES (1, '81100')",
         "INSERT INTO EnvLevelNames (LNENV, ENVNAME) VALUES (2, 'n')"},
        {"LNHAR", "INSERT INTO Harvest (LNHAR, HDATE) VALUES (1, '81100')",
         "INSERT INTO HarLevelNames (LNHAR, HNAME) VALUES (2, 'n')"},
        {"LNSIM", "INSERT INTO SimulationControl (LNSIM) VALUES (1)", nullptr},
    };
    // Collects the column names so that one INSERT can set all thirteen factors, with as many
    // values as there are names.
    QStringList all;
    for (const Factor &f : factors) {
        exec(db(), f.present);
        if (f.namesOnly)
            exec(db(), f.namesOnly);
        all << f.column;
    }
    // Treatment 1 names level 1 of every factor, treatment 2 level 2 of every factor.
    exec(db(),
         QString("INSERT INTO Treatments (TRTNO, ROTNO, TITLET, %1) VALUES (1, 1, 'one', %2), "
                 "(2, 1, 'two', %3)")
             .arg(all.join(", "), QStringList(all.size(), "1").join(", "),
                  QStringList(all.size(), "2").join(", ")));
    ASSERT_TRUE(CheckLevels(db()).ok);
    // For each factor, treatment 1 keeps its level and treatment 2 gets Null, even where level 2
    // has a name row.
    for (const Factor &f : factors)
        EXPECT_EQ(
            tableRows(db(), QString("SELECT %1 FROM Treatments ORDER BY TRTNO").arg(f.column)),
            (TextRows{{"1"}, {"<null>"}}))
            << f.column;
}

// Begins with two levels and two treatments, so that a routine which only adds or updates records
// would leave too many rows.
TEST_F(RoutinesTest, DefaultSimulationRecordsReplaceEveryLevel)
{
    exec(db(), "INSERT INTO SimulationControl (LNSIM, NYRS) VALUES (1, 5), (2, 7)");
    exec(db(), "INSERT INTO SimulationControlMethods (LNSIM, MEWTH) VALUES (1, 'G'), (2, 'G')");
    exec(db(), "INSERT INTO Treatments (TRTNO, ROTNO, TITLET, LNSIM) VALUES (1, 1, 'old', 2), (2, "
               "1, 'old', 1)");
    exec(db(), "INSERT INTO Planting (LNPLT, YRPLT) VALUES (1, '81100')");
    // The built-in fall-back values of a few columns; the others take no value here.
    const QVariantMap defaults = {{"NYRS", 1},
                                  {"NREPSQ", 1},
                                  {"ISIMI", "S"},
                                  {"RSEED", 2150},
                                  {"TITSIM", "Default Simulation Control."},
                                  {"Crop_Model", ""},
                                  {"MEWTH", "M"},
                                  {"HPP", 100},
                                  {"HRP", 0}};
    // The routine asks for a value by column name. A column missing from the map gives an invalid
    // QVariant, which ends up as Null, as YRSIM and HLATE show below.
    ASSERT_TRUE(FillDefaltSim(db(), [&](const QString &c) { return defaults.value(c); }).ok);
    // All ten simulation tables must hold exactly one row, for level 1, including those that were
    // empty before.
    for (const char *table :
         {"SimulationControl", "SimulationControlOptions", "SimulationControlMethods",
          "SimulationControlManagement", "SimulationControlOutputs", "AutoManagementPlanting",
          "AutoManagementIrrigation", "AutoManagementNitrogen", "AutoManagementResidues",
          "AutoManagementHarvest"})
        EXPECT_EQ(tableRows(db(), QString("SELECT LNSIM FROM %1").arg(table)), TextRows{{"1"}})
            << table;
    // The GE in TITCOM is not in the map, so the routine supplies it itself. The empty text given
    // for Crop_Model is stored as Null.
    EXPECT_EQ(tableRows(db(),
                        "SELECT TITCOM, NYRS, NREPSQ, ISIMI, YRSIM, RSEED, TITSIM, Crop_Model FROM "
                        "SimulationControl"),
              (TextRows{{"GE", "1", "1", "S", "<null>", "2150", "Default Simulation Control.",
                         "<null>"}}));
    EXPECT_EQ(tableRows(db(), "SELECT TITMET, MEWTH FROM SimulationControlMethods"),
              (TextRows{{"ME", "M"}}));
    EXPECT_EQ(tableRows(db(), "SELECT TITHAR, HLATE, HPP, HRP FROM AutoManagementHarvest"),
              (TextRows{{"HA", "<null>", "100", "0"}}));
    // Both old treatments give way to one that points at level 1 of the field, cultivar, planting
    // and simulation records; irrigation stays Null.
    EXPECT_EQ(tableRows(db(),
                        "SELECT TRTNO, ROTNO, ROTOPT, CRPNO, TITLET, LNSIM, LNFLD, LNCU, LNPLT, "
                        "LNIR FROM Treatments"),
              (TextRows{{"1", "1", "1", "<null>", "Sim1", "1", "1", "1", "1", "<null>"}}));
    EXPECT_EQ(tableRows(db(), "SELECT COUNT(*) FROM Planting"),
              TextRows{{"1"}}); // other sections untouched
}

TEST_F(RoutinesTest, CropModelsAreKnownOnlyAsCropModels)
{
    EXPECT_EQ(VerifySim_Model(db(), "MZMOD"), "MZMOD");
    // The comparison ignores case, and the name comes back as it was passed in, not as the table
    // spells it.
    EXPECT_EQ(VerifySim_Model(db(), "mzmod"), "mzmod");
    EXPECT_EQ(VerifySim_Model(db(), "M"), ""); // a weather method, not a crop model
    EXPECT_EQ(VerifySim_Model(db(), "ABCDE"), "");
}

TEST_F(RoutinesTest, FieldYearsFromStationCodes)
{
    // ZZZZ8301 belongs to no field, and ABCD8401 has no mark in Observed; neither year may appear
    // in the result.
    exec(db(), "INSERT INTO TotalWeatherLookup (Code, Observed) VALUES ('ABCD9001', 'X'), "
               "('ABCD1501', 'X'), "
               "('ZZZZ8301', 'X'), ('ABCD8401', NULL)");
    // The third station code is too short to name a station and the fourth is missing. Both fields
    // are passed over without an error.
    exec(
        db(),
        "INSERT INTO Fields (LNFLD, FLDNAM, WSTA) VALUES (1, 'F1', 'ABCD'), (2, 'F2', 'abcd8201'), "
        "(3, 'F3', 'ABC'), (4, 'F4', NULL)");
    {
        // Two-digit years need a century. Fixing the reference year at 2025 makes 81 become 1981
        // and 15 become 2015, whatever the date on which the test runs.
        const platform::ReferenceYearScope referenceYear(2025);
        ASSERT_TRUE(FindFieldDate(db(), lookups.WeatherFolder).ok);
    }
    // ABCD: its yearly files 81, 82, 90 and 15 (ABCD itself has no .wth file); abcd8201: 82.
    EXPECT_EQ(tableRows(db(), "SELECT Year FROM FieldYears ORDER BY rowid"),
              (TextRows{{"1981"}, {"1982"}, {"1990"}, {"2015"}, {"1982"}}));
}

TEST_F(RoutinesTest, FieldYearsKeptWhenAStartLineEndsItsFile)
{
    // A year from an earlier run, which has to survive the failure below.
    exec(db(), "INSERT INTO FieldYears (Year) VALUES ('1999')");
    exec(db(), "INSERT INTO TotalWeatherLookup (Code, Observed) VALUES ('WXYZ', 'X')");
    // The code WXYZ carries no year digits, so the year has to come from the weather file itself.
    exec(db(), "INSERT INTO Fields (LNFLD, FLDNAM, WSTA) VALUES (1, 'F1', 'WXYZ')");
    QFile f(lookups.WeatherFolder + "/WXYZ.WTH");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The start header is the last line, so there is no data line after it to take a year from.
    f.write("*WEATHER : x\r\n@START\r\n");
    f.close();
    const platform::Status s = FindFieldDate(db(), lookups.WeatherFolder);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.line, 2);
    EXPECT_TRUE(s.message.endsWith(" in FindFieldDate/Module.")) << s.message.toStdString();
    EXPECT_EQ(tableRows(db(), "SELECT Year FROM FieldYears"), TextRows{{"1999"}});
}

// Null, 0 and -99 all count as no value, so they do not call for the column.
TEST_F(RoutinesTest, IIRVColumnOnlyForRealValues)
{
    exec(db(), "INSERT INTO IrrigApplications (LNIR, IDLAPL, IIRV) VALUES (1, '81100', NULL), (1, "
               "'81101', 0), "
               "(2, '81102', -99)");
    const IIRVResult none = FindIIRV(db());
    ASSERT_TRUE(none.status.ok);
    EXPECT_FALSE(none.columnNeeded);
    // One real value among the empty ones is enough to make the column needed.
    exec(db(), "INSERT INTO IrrigApplications (LNIR, IDLAPL, IIRV) VALUES (3, '81103', 20)");
    const IIRVResult some = FindIIRV(db());
    ASSERT_TRUE(some.status.ok);
    EXPECT_TRUE(some.columnNeeded);
}

TEST(EditorSupport, CaptionWithoutFile)
{
    // The text is cut after its last dash, so a dash inside a folder name moves the cut: MY-FILES
    // leaves "Fields - /DATA/MY-". Text without a dash, or with a single character after it, comes
    // back unchanged.
    const std::vector<std::pair<QString, QString>> cases = {
        {"Fields - /HOME/KAVEL45/MAIZE/KVDE8101.MZX (Experimental)", "Fields -"},
        {"Fields  no file.here", "Fields  no file.here"},
        {"Ends with a dash -x", "Ends with a dash -x"},
        {"Fields - /DATA/MY-FILES/A.MZX (Experimental)", "Fields - /DATA/MY-"},
        {"-", "-"},
        {"", ""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(CaptionWithoutFile(in), out) << in.toStdString();
}
