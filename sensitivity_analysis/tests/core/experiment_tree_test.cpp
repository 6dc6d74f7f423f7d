// The experiment tree's fill and an experiment's defaults, from the outline read.
#include "platform/text_io.h"
#include "platform/years.h"
#include "sensitivity_analysis/core/experiment_tree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace castiv;

// Covers the way from experiment files on disk to the tree and to the start values of the factor
// pages. listExperiments scans a folder for one crop's files and returns experiments, their
// treatments and a notice for each unreadable treatment line, so one bad line does not lose the
// rest. experimentDefaults works on an outline that readOutline has made from the text lines, and
// picks the cultivar key, planting date and planting figures from it.
TEST(ExperimentTree, FillSkipsWorkCopiesAndReportsBadLines)
{
    QTemporaryDir dir;
    const std::vector<std::string> experiment = {
        "*EXP.DETAILS: TEST2601MZ",
        "",
        "*TREATMENTS                        -------------FACTOR LEVELS------------",
        "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM",
        " 1 1 0 0 A name longer than twenty  1  1  0  1  1  0  0  0  0  0  0  1  1",
        "! a comment inside the section",
        "",
        " x 1 0 0 Not a number               1  1  0  1  1  0  0  0  0  0  0  1  1",
        "12 1 0 0 Twelve                     2  1  0  1  3  0  0  0  0  0  0  1  1",
        "*CULTIVARS",
        "@C CR INGENO CNAME",
        " 1 MZ KV0001 Demo hybrid 500",
    };
    ASSERT_TRUE(platform::writeTextLines(dir.filePath("TEST2601.MZX"), experiment).ok);
    // Same content as TEST2601.MZX, bad line included. Reading this copy would give a third
    // experiment and a second problem.
    ASSERT_TRUE(platform::writeTextLines(dir.filePath("TEST_OLD.MZX"), experiment).ok);
    ASSERT_TRUE(platform::writeTextLines(dir.filePath("other.mzx"), {"*TREATMENTS"}).ok);
    ASSERT_TRUE(platform::writeTextLines(dir.filePath("TEST2601.SBX"), experiment).ok);
    platform::CancellableFeedback feedback;
    // The lower-case crop code must find both .MZX and .mzx, while the .SBX file stays out.
    const TreeFill fill = listExperiments(dir.path(), QStringLiteral("mz"), &feedback);
    ASSERT_EQ(fill.experiments.size(), size_t(2)); // other.mzx and TEST2601.MZX
    // Sorting by plain character codes would put TEST2601.MZX first, as "T" comes before "o". An
    // experiment without treatments is listed and is no problem.
    EXPECT_EQ(QFileInfo(fill.experiments[0].path).fileName(), QStringLiteral("other.mzx"));
    const auto &t = fill.experiments[1].treatments;
    ASSERT_EQ(t.size(), size_t(2));
    EXPECT_EQ(t[0].number, 1);
    EXPECT_EQ(t[0].name, QStringLiteral("A name longer than twenty"));
    EXPECT_EQ(t[1].number, 12);
    // Levels come from the CU and MP columns, 2 and 3 in the line of treatment 12.
    EXPECT_EQ(t[1].cultivar, 2);
    EXPECT_EQ(t[1].planting, 3);
    ASSERT_EQ(fill.problems.size(), 1);
    EXPECT_EQ(fill.problems[0].where.line, 8);
    EXPECT_TRUE(fill.problems[0].where.file.endsWith(QLatin1String("TEST2601.MZX")));
    // A missing folder gives an empty tree; Cancel stops the fill.
    EXPECT_TRUE(listExperiments(dir.filePath("none"), QStringLiteral("MZ")).experiments.empty());
    // The feedback is cancelled before the call, so the fill must look at it even when no work has
    // been done yet.
    feedback.cancel();
    EXPECT_TRUE(listExperiments(dir.path(), QStringLiteral("MZ"), &feedback).cancelled);
}

TEST(ExperimentTree, DefaultsOfTheDemo)
{
    // Two-digit years are resolved against a reference year; fixing it keeps the result the same
    // whatever the clock says.
    const platform::ReferenceYearScope referenceYear(2026);
    std::vector<std::string> lines;
    ASSERT_TRUE(
        platform::readTextLines(QStringLiteral(KAVEL_SOURCE_DIR "/demo/Maize/DEMO2601.MZX"), lines)
            .ok);
    const expfile::ExperimentOutline outline =
        expfile::readOutline(lines, QStringLiteral("DEMO2601.MZX"));
    EXPECT_EQ(outline.treatments.size(), size_t(4));
    EXPECT_EQ(outline.fields.size(), size_t(1)); // the second field line is not a level
    const ExperimentDefaults d = experimentDefaults(outline);
    EXPECT_EQ(d.templateKey, QStringLiteral("KV0001 Demo h"));
    EXPECT_EQ(d.dateText, QStringLiteral("26120"));
    // 26120 is day 120 of 2026: 31 + 28 + 31 + 30 days end on 30 April.
    EXPECT_EQ(d.date, QDate(2026, 4, 30));
    EXPECT_EQ(d.population, 7.0);
    EXPECT_EQ(d.rowSpacing, 75.0);
    EXPECT_EQ(d.depth, 5.0);
    EXPECT_EQ(expfile::outlineField(outline.fields[0].line, "field1", "WSTA"),
              QStringLiteral("DEMO"));
}
