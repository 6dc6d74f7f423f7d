// The experiment consistency check and its report.
#include "experiment_builder/core/lookups/consistency_check.h"
#include "experiment_builder/core/lookups/lookups.h"

#include "experiment_builder/tests/lookups/lookup_fixture.h"
#include "platform/years.h"
#include <QFile>

using namespace exptables;
using namespace ostrel::lookups;
using lookuptest::exec;

namespace
{
// Gives every test its own suite, database and filled lookups. A test inserts its experiment rows
// first and then asks check() for a checker over them.
class ConsistencyTest : public ::testing::Test
{
protected:
    // Declared first, so the year window is already pinned while the members below are built and
    // stays so until they are gone.
    const platform::ReferenceYearScope referenceYear{2025};
    // A fatal failure here keeps the test body from running, so no check works on half-filled
    // lookups.
    void SetUp() override { ASSERT_FALSE(lookups.Fill_All_Lookups().endProgram); }
    ConsistencyCheck check() const
    {
        // The "/app" folder is where Errors.txt ends up. A new checker per call starts with its
        // own notices and findings.
        return ConsistencyCheck(env.db(), env.suite.driveRoot() + "/app", lookups.WeatherFolder);
    }
    lookuptest::SuiteWithDatabase env;
    // Must stay below env, because its initializer uses the database and paths that env owns;
    // members are built in order of declaration.
    ReferenceLookups lookups{env.db(), env.suite.path(), env.suite.driveRoot()};
};
} // namespace

TEST_F(ConsistencyTest, NoTreatmentsOrMissingLevelsStopBeforeTheSteps)
{
    ConsistencyCheck c = check();
    EXPECT_EQ(c.DebugFile(), ConsistencyCheck::Result::NoTreatments);
    EXPECT_EQ(c.notices().notices.at(0).text, "No treatments in this file.");

    // Treatment 1 has a field but no simulation level, treatment 2 the reverse, so each of the two
    // required levels is missing once.
    exec(env.db(), "INSERT INTO Treatments (TRTNO, ROTNO, LNFLD, LNSIM) VALUES (1, 1, 1, NULL), "
                   "(2, 1, NULL, 1)");
    ConsistencyCheck d = check();
    EXPECT_EQ(d.DebugFile(), ConsistencyCheck::Result::MissingLevels);
    ASSERT_EQ(d.notices().notices.size(), 2u);
    EXPECT_EQ(d.notices().notices[0].text,
              "Cannot debug. Simulation Control factor level is missing in Treatments.");
    EXPECT_EQ(d.notices().notices[1].text,
              "Cannot debug. Fields factor level is missing in Treatments.");
    // Stopping this early leaves no report behind; the reasons are given as notices alone.
    EXPECT_FALSE(QFile::exists(d.errorsFilePath()));
}

TEST_F(ConsistencyTest, FindingsAreNumberedAcrossStepsAndWritten)
{
    const QSqlDatabase db = env.db();
    // Field 2 has no weather station on purpose: it causes finding 4 and leaves treatment 2
    // without known years.
    exec(db, "INSERT INTO Fields (LNFLD, FLDNAM, WSTA) VALUES (1, 'F1', 'ABCD'), (2, 'F2', NULL)");
    // Dates are two year digits and a three-digit day: 81100 is day 100 of 1981.
    exec(db, "INSERT INTO SimulationControl (LNSIM, YRSIM) VALUES (1, '81100')");
    exec(db, "INSERT INTO SimulationControlMethods (LNSIM, MEWTH) VALUES (1, 'm')");
    // Fertilization is set to D, which expects days and not a calendar date, so the 81120 inserted
    // below becomes finding 1.
    exec(db, "INSERT INTO SimulationControlManagement (LNSIM, IIRRI, IFERI, IRESI, IHARI) VALUES "
             "(1, 'R', 'D', 'N', 'M')");
    // Day 99 is one day before the simulation start on day 100, which gives finding 2.
    exec(db, "INSERT INTO Planting (LNPLT, YRPLT) VALUES (1, '81099')");
    exec(db, "INSERT INTO IrrigApplications (LNIR, IDLAPL) VALUES (1, '81150'), (1, '99001')");
    exec(db, "INSERT INTO Fertilization (LNFER, FDAY) VALUES (1, '81120')");
    exec(db, "INSERT INTO Harvest (LNHAR, HDATE) VALUES (1, '81300')");
    // 1983 is outside the station's 1981 and 1982. Both treatments use this tillage level, so it
    // is reported twice, as findings 5 and 6.
    exec(db, "INSERT INTO Tillage (LNTIL, TDATE) VALUES (1, '83001')");
    // Treatment 2 shares the simulation, irrigation and tillage levels with treatment 1, but has
    // no planting level (finding 3) and lies on field 2 (finding 4).
    exec(db, "INSERT INTO Treatments (TRTNO, ROTNO, LNFLD, LNSIM, LNPLT, LNIR, LNFER, LNHAR, "
             "LNTIL) VALUES "
             "(1, 1, 1, 1, 1, 1, 1, 1, 1), (2, 1, 2, 1, NULL, 1, NULL, NULL, 1)");
    // Just names the path for now; the file is opened after the check has written it.
    QFile old(env.suite.driveRoot() + "/app/Errors.txt");

    ConsistencyCheck c = check();
    ASSERT_EQ(c.DebugFile(), ConsistencyCheck::Result::ErrorsWritten);
    // Findings about the experiment are kept apart from the notices, so the notices stay ok
    // although errors were written.
    EXPECT_TRUE(c.notices().ok()) << lookuptest::noticesText(c.notices());
    // ABCD has its 1981 and 1982 files; field 2 has no station, so no years: its irrigation
    // (tested only where years are known) passes, its tillage does not.
    const QStringList expected = {
        "(1)  Treatment #1/Fertilization: Date Inconsistancy with Simulation Control Management.",
        "(2)  Treatment #1/Planting Planting day cannot be before Simulation start.",
        "(3)  Treatment #2/ Planting Factor level is missing.",
        "(4)  Treatment #2/Fields: Missing data: Weather station code.",
        "(5)  Treatment #1/Tillage Applications year does not correspond to available years. Check "
        "Fields section Level #1",
        "(6)  Treatment #2/Tillage Applications year does not correspond to available years. Check "
        "Fields section Level #2",
    };
    // Order matters as well as text. The number runs on from step to step, and one step covers
    // both treatments before the next begins: tillage gives 5 and 6 after the field finding 4.
    EXPECT_EQ(c.DebugErrors(), expected);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The report opens with two lines of five blanks, and each finding is indented by five blanks
    // and ended with CR LF.
    QByteArray file = "     \r\n     \r\n";
    for (const QString &e : expected)
        file += "     " + e.toLatin1() + "\r\n";
    EXPECT_EQ(old.readAll(), file);
    // Field 2 adds no rows because it has no station. The parentheses around the vector keep the
    // macro from splitting its braces at the commas.
    EXPECT_EQ(lookuptest::tableRows(db, "SELECT LNFLD, Year FROM Years ORDER BY rowid"),
              (std::vector<QStringList>{{"1", "1981"}, {"1", "1982"}}));
}

TEST_F(ConsistencyTest, CleanExperimentWritesNothing)
{
    const QSqlDatabase db = env.db();
    // The station may also be given with the digits of a yearly file, here ABCD8201; the 1982
    // dates below must still be accepted.
    exec(db, "INSERT INTO Fields (LNFLD, FLDNAM, WSTA) VALUES (1, 'F1', 'ABCD8201')");
    exec(db, "INSERT INTO SimulationControl (LNSIM, YRSIM) VALUES (1, '82100')");
    exec(db, "INSERT INTO SimulationControlMethods (LNSIM, MEWTH) VALUES (1, 'M')");
    // The lower-case days option has nothing to act on here, since the treatment names no
    // irrigation level.
    exec(db, "INSERT INTO SimulationControlManagement (LNSIM, IIRRI, IHARI) VALUES (1, 'd', 'M')");
    // Planting on the very day the simulation starts is allowed; only an earlier day is a finding.
    exec(db, "INSERT INTO Planting (LNPLT, YRPLT) VALUES (1, '82100')");
    exec(db, "INSERT INTO Harvest (LNHAR, HDATE) VALUES (1, '82300')");
    // Day 365 is the last day of 1982 and must not spill over into 1983, for which the station has
    // no file.
    exec(db, "INSERT INTO EnvironMod (LNENV, WMDATE) VALUES (1, '82365')");
    exec(db, "INSERT INTO Treatments (TRTNO, ROTNO, LNFLD, LNSIM, LNPLT, LNHAR, LNENV) VALUES (1, "
             "1, 1, 1, 1, 1, 1)");
    ConsistencyCheck c = check();
    // On failure the findings are printed, which tells at once which step objected.
    EXPECT_EQ(c.DebugFile(), ConsistencyCheck::Result::NoErrors)
        << c.DebugErrors().join("\n").toStdString();
    // A clean run still reports a notice, so an empty notice list is not the sign of success.
    EXPECT_EQ(c.notices().notices.at(0).text, "No errors has been found.");
    EXPECT_FALSE(QFile::exists(c.errorsFilePath()));
}

// One small experiment per case: field 1 at station ABCD (files of 1981 and 1982), simulation
// start and planting on day 100 of 1981, observed weather; each case adds its own management
// options, applications and treatment.
TEST(ConsistencyCases, EdgeCasesOfTheSteps)
{
    // The setup statements run in order after the common rows. Entries are the expected findings
    // with their numbers, and notices the expected messages apart from the one for a clean run.
    struct Case {
        const char *name;
        std::vector<QString> setup;
        QStringList entries;
        QStringList notices;
        std::vector<QStringList> years; // checked when not empty
    };
    // The placeholders take irrigation, fertilization, harvest, tillage, chemicals and environment
    // levels. They are unquoted, so passing "NULL" yields a real SQL null, meaning that the
    // treatment does not use that section.
    const QString oneTreatment =
        "INSERT INTO Treatments (TRTNO, ROTNO, LNFLD, LNSIM, LNPLT, LNIR, LNFER, "
        "LNHAR, LNTIL, LNCHE, LNENV) VALUES (1, 1, 1, 1, 1, %1, %2, %3, %4, %5, %6)";
    auto treatment = [&](const char *ir, const char *fer, const char *har, const char *til = "NULL",
                         const char *che = "NULL", const char *env = "NULL") {
        return oneTreatment.arg(ir, fer, har, til, che, env);
    };
    // The placeholders are the irrigation, fertilization and harvest options; the residue option
    // stays N in each case that uses this row.
    const QString management =
        "INSERT INTO SimulationControlManagement (LNSIM, IIRRI, IFERI, IRESI, IHARI) "
        "VALUES (1, '%1', '%2', 'N', '%3')";
    const QString inconsistent = "Date Inconsistancy with Simulation Control Management.";
    // In "years_of_the_station" the names ending in 1501, 1601, 0001 and 8401 add 2015, 2016, 2000
    // and 1984 to 1981 and 1982. ABCD9901 has no Observed mark and adds nothing. Tillage on 81365
    // falls in 1981 and the environment date 84366 in 1984, so both pass; the chemical date 83001
    // needs 1983 and is the one finding.
    const std::vector<Case> cases = {
        {"days_option_with_a_calendar_date",
         {management.arg("D", "R", "M"),
          "INSERT INTO IrrigApplications (LNIR, IDLAPL) VALUES (1, '81150')",
          treatment("1", "NULL", "NULL")},
         {"(1)  Treatment #1/Irrigation: " + inconsistent},
         {},
         {}},
        // "d" is not the days option where the option is compared as stored, but it is where
        // the year step compares it upper-cased, so the short date is not read as a year there.
        {"lower_case_d_asks_for_dates_here",
         {management.arg("R", "d", "M"), "INSERT INTO Fertilization (LNFER, FDAY) VALUES (1, '10')",
          treatment("NULL", "1", "NULL")},
         {"(1)  Treatment #1/Fertilization: " + inconsistent},
         {},
         {}},
        // At maturity needs no date; the missing date is still one for the year step.
        {"harvest_at_maturity_without_a_date",
         {management.arg("R", "R", "M"), "INSERT INTO Harvest (LNHAR, HDATE) VALUES (1, '-99')",
          treatment("NULL", "NULL", "1")},
         {"(1)  Treatment #1/Harvest Application date is missing."},
         {},
         {}},
        {"not_applied_irrigation_raises_nothing",
         {management.arg("N", "R", "M"),
          "INSERT INTO IrrigApplications (LNIR, IDLAPL) VALUES (1, '81150')",
          treatment("1", "NULL", "NULL")},
         {},
         {},
         {}},
        {"no_simulation_start",
         {management.arg("R", "R", "M"), "UPDATE SimulationControl SET YRSIM = '-99'",
          treatment("NULL", "NULL", "NULL")},
         {"(1)  Treatment #1/Simulation Control No Simulation start day."},
         {},
         {}},
        {"no_planting_day",
         {management.arg("R", "R", "M"), "UPDATE Planting SET YRPLT = NULL",
          treatment("NULL", "NULL", "NULL")},
         {"(1)  Treatment #1/Planting No Planting day."},
         {},
         {}},
        {"station_without_files",
         {management.arg("R", "R", "M"), "UPDATE Fields SET WSTA = 'ZZZZ'",
          treatment("NULL", "NULL", "NULL")},
         {"(1)  Treatment #1/Fields: Weather file ZZZZ.WTH was not found."},
         {},
         {}},
        {"generated_weather_not_indexed",
         {management.arg("R", "R", "M"), "UPDATE SimulationControlMethods SET MEWTH = 'g'",
          treatment("NULL", "NULL", "NULL")},
         {"(1)  Treatment #1/Fields: Weather file ABCD.WTG was not found."},
         {},
         {}},
        // Years of yearly files by the two digits of their names (reference year 2025: up to
        // 35 is 20YY); the last day of a common and of a leap year count for their year.
        {"years_of_the_station",
         {management.arg("R", "R", "M"),
          "INSERT INTO TotalWeatherLookup (Code, Observed) VALUES ('ABCD1501', 'X'), ('ABCD1601', "
          "'X'), "
          "('ABCD0001', 'X'), ('ABCD8401', 'X'), ('ABCD9901', NULL)",
          "INSERT INTO Tillage (LNTIL, TDATE) VALUES (1, '81365')",
          "INSERT INTO EnvironMod (LNENV, WMDATE) VALUES (1, '84366')",
          "INSERT INTO Chemicals (LNCHE, CDATE) VALUES (1, '83001'), (1, '81001')",
          treatment("NULL", "NULL", "NULL", "1", "1", "1")},
         {"(1)  Treatment #1/Chemicals Applications year does not correspond to available years. "
          "Check "
          "Fields section Level #1"},
         {},
         {{"1", "1981"},
          {"1", "1982"},
          {"1", "2015"},
          {"1", "2016"},
          {"1", "2000"},
          {"1", "1984"}}},
        // A step that fails stops with its message; the other steps still run.
        {"management_row_missing",
         {"UPDATE Planting SET YRPLT = '81099'", treatment("NULL", "NULL", "NULL")},
         {"(1)  Treatment #1/Planting Planting day cannot be before Simulation start."},
         {"No SimulationControlManagement row of level 1. in CheckApplications_Management/frmMain.",
          "No SimulationControlManagement row of level 1. in CheckAllYears/frmMain."},
         {}},
    };
    // Has to outlive the loop, because years are expanded from two digits both while the lookups
    // are filled and while the check runs.
    const platform::ReferenceYearScope referenceYear(2025);
    for (const Case &c : cases) {
        // A new suite per case keeps rows, years and any Errors.txt of one case from reaching the
        // next.
        lookuptest::SuiteWithDatabase env;
        ReferenceLookups lookups(env.db(), env.suite.path(), env.suite.driveRoot());
        ASSERT_FALSE(lookups.Fill_All_Lookups().endProgram) << c.name;
        // These common rows have to go in before the case's own setup, since several setups update
        // them, for example setting YRSIM to -99 or the station to ZZZZ.
        for (const char *sql :
             {"INSERT INTO Fields (LNFLD, FLDNAM, WSTA) VALUES (1, 'F1', 'ABCD')",
              "INSERT INTO SimulationControl (LNSIM, YRSIM) VALUES (1, '81100')",
              "INSERT INTO SimulationControlMethods (LNSIM, MEWTH) VALUES (1, 'M')",
              "INSERT INTO Planting (LNPLT, YRPLT) VALUES (1, '81100')"})
            exec(env.db(), sql);
        for (const QString &sql : c.setup)
            exec(env.db(), sql);
        ConsistencyCheck check(env.db(), env.suite.driveRoot() + "/app", lookups.WeatherFolder);
        // The result is kept and judged further down, because what is expected of it depends on
        // whether the case lists findings.
        const auto result = check.DebugFile();
        EXPECT_EQ(check.DebugErrors(), c.entries) << c.name;
        QStringList notices;
        for (const Notice &n : check.notices().notices)
            notices << n.text;
        if (c.entries.isEmpty()) {
            EXPECT_EQ(result, ConsistencyCheck::Result::NoErrors) << c.name;
            // A clean run adds this message itself. Removing it lets a case without findings list
            // just the notices that are special to it, usually none.
            notices.removeAll("No errors has been found.");
        } else {
            // Holds for "management_row_missing" too: two steps fail with notices, yet the
            // planting finding from another step is still written.
            EXPECT_EQ(result, ConsistencyCheck::Result::ErrorsWritten) << c.name;
        }
        EXPECT_EQ(notices, c.notices) << c.name;
        // An empty list means that the years are not compared, not that the table must be empty.
        if (!c.years.empty()) {
            // Sorting by rowid compares the order of insertion: the two files already in the suite
            // come first, then the added ones as they were inserted, so 2000 and 1984 follow 2016.
            EXPECT_EQ(
                lookuptest::tableRows(env.db(), "SELECT LNFLD, Year FROM Years ORDER BY rowid"),
                c.years)
                << c.name;
        }
    }
}
