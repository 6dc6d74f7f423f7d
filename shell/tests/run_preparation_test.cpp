// The model run worked out without a window: batch text, command lines and the start.
#include "shell/core/run_preparation.h"

#include "platform/testsupport/temp_suite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

shell::RunRequest maizeRequest()
{
    shell::RunRequest r;
    r.cropName = QStringLiteral("Maize        ");
    r.dataFolder = QStringLiteral("/suite/KAVEL45/Maize");
    r.modelCommand = QStringLiteral("/suite/KAVEL45/Rovanta045.EXE MZCER045");
    r.batchFullName = QStringLiteral("/suite/KAVEL45/Maize/KAVBatch.v45");
    r.rows.push_back(
        toolcommon::run::treatmentRowFromKey("  11 1 0", "Rainfed", "UFGA8201.MZX", false));
    toolcommon::run::TreatmentRow skipped =
        toolcommon::run::treatmentRowFromKey("  2 1 0 ", "Irrigated", "UFGA8201.MZX", false);
    skipped.checked = false;
    r.rows.push_back(skipped);
    r.rows.push_back(
        toolcommon::run::treatmentRowFromKey(" 122 0 1", "High N", "UFGA8202.MZX", false));
    return r;
}

} // namespace

TEST(RunPreparation, BatchTextAndCommandLinesOfTheCheckedRows)
{
    shell::RunPlan plan;
    ASSERT_TRUE(shell::prepareRun(maizeRequest(), plan).ok);
    EXPECT_EQ(plan.experiment, "UFGA8201.MZX");
    EXPECT_EQ(plan.firstRow, 1);
    EXPECT_EQ(plan.mode, QLatin1Char('B'));
    EXPECT_EQ(plan.commandLine, "/suite/KAVEL45/Rovanta045.EXE MZCER045 B KAVBatch.v45");
    EXPECT_EQ(plan.debugCommandLine, "/suite/KAVEL45/Rovanta045.EXE MZCER045 \" B KAVBatch.v45\"");
    // The same bytes as the hand-written batch file of these rows.
    QFile fixture(testsupport::sourcePath(
        QStringLiteral("tool_common/tests/data/two_treatments_skip_unchecked.v45")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    EXPECT_EQ(plan.batchText, fixture.readAll());
    EXPECT_TRUE(plan.launch.program.isEmpty()) << "no model file at that path";
}

TEST(RunPreparation, LaunchOfAnExistingModelAndTheRefusals)
{
    QTemporaryDir suite;
    QFile model(suite.filePath("Rovanta045"));
    ASSERT_TRUE(model.open(QIODevice::WriteOnly));
    model.close();
    shell::RunRequest r = maizeRequest();
    r.modelCommand = suite.filePath("Rovanta045.EXE") + " MZCER045";
    r.dataFolder = suite.path();
    r.batchFullName = suite.filePath("Elsewhere/Other.v45");
    r.sensitivity = true;
    r.withControlFile = true;
    shell::RunPlan plan;
    ASSERT_TRUE(shell::prepareRun(r, plan).ok);
    // Linux builds carry no ".EXE"; arguments are a list, the batch file outside the data
    // folder given whole.
    EXPECT_EQ(plan.launch.program, suite.filePath("Rovanta045"));
    EXPECT_EQ(
        plan.launch.arguments,
        QStringList({"MZCER045", "E", suite.filePath("Elsewhere/Other.v45"), "Rovanta045.CTR"}));
    EXPECT_EQ(plan.launch.workingFolder, suite.path());

    shell::RunRequest none = maizeRequest();
    for (toolcommon::run::TreatmentRow &row : none.rows)
        row.checked = false;
    const platform::Status st = shell::prepareRun(none, plan);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.message, "There are no treatments selected!");

    shell::RunRequest bad = maizeRequest();
    bad.rows[0].trtNo = "x";
    EXPECT_FALSE(shell::prepareRun(bad, plan).ok) << "a treatment that is not a number";
}

// The profile's drive form becomes the native path on this system: no "C:\" and no mixed
// separators in the batch file or the debugger, also for a suite folder not named KAVEL45 and
// a path with a blank (quoted, and still started whole).
TEST(RunPreparation, ModelNamedByItsNativePath)
{
    QTemporaryDir root;
    const QString suite = root.filePath("my suite");
    ASSERT_TRUE(QDir().mkpath(suite));
    QFile model(suite + "/Rovanta045");
    ASSERT_TRUE(model.open(QIODevice::WriteOnly));
    model.close();
    shell::RunRequest r = maizeRequest();
    r.driveRoot = root.path();
    r.modelCommand = QStringLiteral("C:\\my suite\\Rovanta045.EXE MZCER045");
    r.dataFolder = suite + "/Maize";
    r.batchFullName = suite + "/Maize/KAVBatch.v45";
    shell::RunPlan plan;
    ASSERT_TRUE(shell::prepareRun(r, plan).ok);
    EXPECT_EQ(plan.commandLine, "\"" + suite + "/Rovanta045\" MZCER045 B KAVBatch.v45");
    EXPECT_EQ(plan.debugCommandLine, "\"" + suite + "/Rovanta045\" MZCER045 \" B KAVBatch.v45\"");
    EXPECT_FALSE(plan.batchText.contains("C:\\"));
    EXPECT_FALSE(plan.batchText.contains('\\'));
    EXPECT_EQ(plan.launch.program, suite + "/Rovanta045");
    EXPECT_EQ(plan.launch.arguments, (QStringList{"MZCER045", "B", "KAVBatch.v45"}));
}
