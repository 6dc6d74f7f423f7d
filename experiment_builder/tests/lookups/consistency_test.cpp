// The experiment consistency check and its report.
#include "lookups/consistency_check.h"
#include "lookups/lookups.h"

#include "lookup_fixture.h"
#include "platform/years.h"
#include <QFile>

using namespace ostrel;
using lookuptest::exec;

namespace {
class ConsistencyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setReferenceYear(2025);
        ASSERT_FALSE(lookups.Fill_All_Lookups().endProgram);
    }
    void TearDown() override { platform::setReferenceYear(0); }
    ConsistencyCheck check() const
    {
        return ConsistencyCheck(env.db(), env.suite.driveRoot() + "/app", lookups.WeatherFolder);
    }
    lookuptest::SuiteWithDatabase env;
    ReferenceLookups lookups{env.db(), env.suite.path(), env.suite.driveRoot()};
};
} // namespace

TEST_F(ConsistencyTest, NoTreatmentsOrMissingLevelsStopBeforeTheSteps)
{
    ConsistencyCheck c = check();
    EXPECT_EQ(c.DebugFile(), ConsistencyCheck::Result::NoTreatments);
    EXPECT_EQ(c.notices().notices.at(0).text, "No treatments in this file.");

    exec(env.db(), "INSERT INTO Treatments (TRTNO, ROTNO, LNFLD, LNSIM) VALUES (1, 1, 1, NULL), (2, 1, NULL, 1)");
    ConsistencyCheck d = check();
    EXPECT_EQ(d.DebugFile(), ConsistencyCheck::Result::MissingLevels);
    ASSERT_EQ(d.notices().notices.size(), 2u);
    EXPECT_EQ(d.notices().notices[0].text,
              "Cannot debug. Simulation Control factor level is missing in Treatments.");
    EXPECT_EQ(d.notices().notices[1].text, "Cannot debug. Fields factor level is missing in Treatments.");
    EXPECT_FALSE(QFile::exists(d.errorsFilePath()));
}

TEST_F(ConsistencyTest, FindingsAreNumberedAcrossStepsAndWritten)
{
    const QSqlDatabase db = env.db();
    exec(db, "INSERT INTO Fields (LNFLD, FLDNAM, WSTA) VALUES (1, 'F1', 'ABCD'), (2, 'F2', NULL)");
    exec(db, "INSERT INTO SimulationControl (LNSIM, YRSIM) VALUES (1, '81100')");
    exec(db, "INSERT INTO SimulationControlMethods (LNSIM, MEWTH) VALUES (1, 'm')");
    exec(db, "INSERT INTO SimulationControlManagement (LNSIM, IIRRI, IFERI, IRESI, IHARI) VALUES (1, 'R', 'D', 'N', 'M')");
    exec(db, "INSERT INTO Planting (LNPLT, YRPLT) VALUES (1, '81099')");
    exec(db, "INSERT INTO IrrigApplications (LNIR, IDLAPL) VALUES (1, '81150'), (1, '99001')");
    exec(db, "INSERT INTO Fertilization (LNFER, FDAY) VALUES (1, '81120')");
    exec(db, "INSERT INTO Harvest (LNHAR, HDATE) VALUES (1, '81300')");
    exec(db, "INSERT INTO Tillage (LNTIL, TDATE) VALUES (1, '83001')");
    exec(db, "INSERT INTO Treatments (TRTNO, ROTNO, LNFLD, LNSIM, LNPLT, LNIR, LNFER, LNHAR, LNTIL) VALUES "
             "(1, 1, 1, 1, 1, 1, 1, 1, 1), (2, 1, 2, 1, NULL, 1, NULL, NULL, 1)");
    QFile old(env.suite.driveRoot() + "/app/Errors.txt");

    ConsistencyCheck c = check();
    ASSERT_EQ(c.DebugFile(), ConsistencyCheck::Result::ErrorsWritten);
    EXPECT_TRUE(c.notices().ok()) << lookuptest::noticesText(c.notices());
    // ABCD has its 1981 and 1982 files; field 2 has no station, so no years: its irrigation
    // (tested only where years are known) passes, its tillage does not.
    const QStringList expected = {
        "(1)  Treatment #1/Fertilization: Date Inconsistancy with Simulation Control Management.",
        "(2)  Treatment #1/Planting Planting day cannot be before Simulation start.",
        "(3)  Treatment #2/ Planting Factor level is missing.",
        "(4)  Treatment #2/Fields: Missing data: Weather station code.",
        "(5)  Treatment #1/Tillage Applications year does not correspond to available years. Check Fields section Level #1",
        "(6)  Treatment #2/Tillage Applications year does not correspond to available years. Check Fields section Level #2",
    };
    EXPECT_EQ(c.DebugErrors(), expected);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    QByteArray file = "     \r\n     \r\n";
    for (const QString &e : expected)
        file += "     " + e.toLatin1() + "\r\n";
    EXPECT_EQ(old.readAll(), file);
    EXPECT_EQ(lookuptest::rows(db, "SELECT LNFLD, Year FROM Years ORDER BY rowid"),
              (std::vector<QStringList>{{"1", "1981"}, {"1", "1982"}}));
}

TEST_F(ConsistencyTest, CleanExperimentWritesNothing)
{
    const QSqlDatabase db = env.db();
    exec(db, "INSERT INTO Fields (LNFLD, FLDNAM, WSTA) VALUES (1, 'F1', 'ABCD8201')");
    exec(db, "INSERT INTO SimulationControl (LNSIM, YRSIM) VALUES (1, '82100')");
    exec(db, "INSERT INTO SimulationControlMethods (LNSIM, MEWTH) VALUES (1, 'M')");
    exec(db, "INSERT INTO SimulationControlManagement (LNSIM, IIRRI, IHARI) VALUES (1, 'd', 'M')");
    exec(db, "INSERT INTO Planting (LNPLT, YRPLT) VALUES (1, '82100')");
    exec(db, "INSERT INTO Harvest (LNHAR, HDATE) VALUES (1, '82300')");
    exec(db, "INSERT INTO EnvironMod (LNENV, WMDATE) VALUES (1, '82365')");
    exec(db, "INSERT INTO Treatments (TRTNO, ROTNO, LNFLD, LNSIM, LNPLT, LNHAR, LNENV) VALUES (1, 1, 1, 1, 1, 1, 1)");
    ConsistencyCheck c = check();
    EXPECT_EQ(c.DebugFile(), ConsistencyCheck::Result::NoErrors) << c.DebugErrors().join("\n").toStdString();
    EXPECT_EQ(c.notices().notices.at(0).text, "No errors has been found.");
    EXPECT_FALSE(QFile::exists(c.errorsFilePath()));
}
