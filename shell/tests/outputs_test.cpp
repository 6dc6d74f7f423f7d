/*
 * Checks how output files are listed, which analysis program a selection or a single file goes to,
 * and when a summary is offered for an experiment file. The routing tests are tables: each row
 * gives an input with the expected program and refusal text, and one loop runs them all. Files are
 * created just where a test needs them on disk; many rows name files that do not exist, so their
 * result comes from the name, the tree node or the folders in the context. The tests share no
 * state.
 */
#include "shell/core/outputs.h"
#include "shell/tests/test_helpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using shelltest::writeFile;

namespace
{

// Turns the target into text, so that a failed row prints a word instead of a number and the
// tables can hold plain strings.
const char *programName(shell::outputfiles::Target program)
{
    // There is no default branch, so a compiler can warn when a new target is not handled here.
    switch (program) {
    case shell::outputfiles::Target::Graphics:
        return "graphics";
    case shell::outputfiles::Target::Seasonal:
        return "seasonal";
    case shell::outputfiles::Target::Sequence:
        return "sequence";
    case shell::outputfiles::Target::None:
        break;
    }
    return "none";
}

} // namespace

TEST(Outputs, AnalysisList)
{
    QTemporaryDir dir;
    // The files are empty, so the list can depend on names alone. The endings .OUT, .OPG and .OSU
    // are kept in either case; .MZX, .v45 and .txt are left out.
    for (const char *name : {"PlantGro.OUT", "UFGA8201.OPG", "UFGA8201.MZX", "KAVBatch.v45",
                             "ufga8201.osu", "Warning.out", "notes.txt"})
        ASSERT_TRUE(writeFile(dir.filePath(name), {}));
    // The expected order ignores case: ufga8201.osu stands before Warning.out, whereas a plain
    // byte order would put the capital W first.
    EXPECT_EQ(shell::outputfiles::analysisOutputFiles(dir.path()),
              (QStringList{"PlantGro.OUT", "UFGA8201.OPG", "ufga8201.osu", "Warning.out"}));
}

TEST(Outputs, RoutingOfSelectedFiles)
{
    QTemporaryDir dir;
    // The two summaries have the same ending and differ in their heading, so the file's content
    // has to decide between seasonal and sequence.
    ASSERT_TRUE(writeFile(dir.filePath("SEAS.OSU"), "*SUMMARY : KSAS8101SN SEASONAL RUN\r\n"));
    ASSERT_TRUE(writeFile(dir.filePath("SEQ.OSU"), "*SUMMARY : CHCO0001SQ SEQUENCE RUN\r\n"));
    const shell::outputfiles::PlotContext context{"/suite", dir.path(), dir.path(), {}};
    // Graphics gets a single argument joined by commas: suite folder, data folder, then the file
    // names. The seasonal and sequence programs get one argument for each file.
    const QString graphHead = QStringLiteral("/suite,") + dir.path();

    const struct {
        const char *name;
        QStringList selected;
        const char *program;
        QStringList arguments;
        const char *refusal;
    } cases[] = {
        {"excluded only",
         {"SUMMARY.OUT", "UFGA8201.OOV", "warning.out"},
         "none",
         {},
         "No graphable files were selected."},
        {"first file decides",
         {"PlantGro.OUT", "SEAS.OSU"},
         "graphics",
         {graphHead + ",PlantGro.OUT,SEAS.OSU"},
         ""},
        {"excluded files are dropped",
         {"Summary.OUT", "UFGA8201.OPG", "PlantGro.OUT"},
         "graphics",
         {graphHead + ",UFGA8201.OPG,PlantGro.OUT"},
         ""},
        {"seasonal summary", {"SEAS.OSU", "SEQ.OSU"}, "seasonal", {"SEAS.OSU", "SEQ.OSU"}, ""},
        {"sequence summary", {"SEQ.OSU"}, "sequence", {"SEQ.OSU"}, ""},
        {"missing summary goes to seasonal", {"GONE.OSU"}, "seasonal", {"GONE.OSU"}, ""},
        {"sensitivity summary", {"X.SNS"}, "seasonal", {"X.SNS"}, ""},
        {"no program for text",
         {"notes.txt"},
         "none",
         {},
         "No target application was found for file extension .TXT."},
        {"crop overview refused",
         {"OVERVIEW.OUT"},
         "none",
         {},
         "Application Overview files can not be analyzed."},
    };
    // The first file left after the exclusions picks the program for the whole selection.
    // PlantGro.OUT before SEAS.OSU sends both to graphics, while SEAS.OSU before SEQ.OSU sends
    // both to seasonal.
    for (const auto &c : cases) {
        const shell::outputfiles::PlotRequest request =
            shell::outputfiles::plotOutputFiles(c.selected, context);
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(programName(request.program), c.program) << c.name;
        EXPECT_EQ(request.arguments, c.arguments) << c.name;
        EXPECT_EQ(request.refusal, QString::fromLatin1(c.refusal)) << c.name;
    }

    // An application's overview is passed on from the application's own folder.
    shell::outputfiles::PlotContext application = context;
    // The table refused this same file name. Listing its folder as an overview folder is the one
    // change, and the file now goes to graphics. The change is made on a copy, so context still
    // serves the last check.
    application.overviewFolders = {dir.path()};
    const shell::outputfiles::PlotRequest overview =
        shell::outputfiles::plotOutputFiles({"OVERVIEW.OUT"}, application);
    EXPECT_EQ(overview.program, shell::outputfiles::Target::Graphics);
    // Names that are dropped from a selection are reported in skipped, not lost silently.
    EXPECT_EQ(shell::outputfiles::plotOutputFiles({"SUMMARY.OUT", "A.OPG"}, context).skipped,
              QStringList{"SUMMARY.OUT"});
}

TEST(Outputs, PlotSingleFileByKindAndTreeNode)
{
    QTemporaryDir dir;
    // Just the folder is created. None of the files in the table exist, so their routing rests on
    // the name and the tree node.
    QDir(dir.path()).mkpath("Data");
    const QString data = dir.filePath("Data");
    const shell::outputfiles::PlotContext context{"/suite", data, data, {}};
    const struct {
        const char *file;
        const char *node;
        const char *program;
        const char *refusal;
    } cases[] = {
        {"UFGA8201.MZT", "Maize        ", "graphics", ""},
        {"UFGA8201.MZA", "Maize", "none", "Can not plot this file."},
        {"UFGA8201.OPG", "Maize", "graphics", ""},
        {"KSAS8101.osu", "Seasonal", "seasonal", ""},
        {"KSAS8101.OSU", "Spatial", "seasonal", ""},
        {"CHCO0001.OSU", "Sequence", "sequence", ""},
        {"UFGA8201.OSU", "Maize", "graphics", ""},
        {"Overview.OUT", "Sequence", "none", "Application Overview files can not be analyzed."},
        {"OVERVIEW.OUT", "Maize", "none", "Can not plot this file."},
    };
    // The node decides for a .OSU file: Seasonal and Spatial lead to seasonal, Sequence to
    // sequence, and a crop such as Maize to graphics. Trailing spaces in the node do not matter,
    // as the first row shows.
    for (const auto &c : cases) {
        const shell::outputfiles::PlotRequest request =
            shell::outputfiles::plotSingleFile(data + "/" + c.file, c.node, context);
        EXPECT_STREQ(programName(request.program), c.program) << c.file << " " << c.node;
        EXPECT_EQ(request.refusal, QString::fromLatin1(c.refusal)) << c.file;
    }
    EXPECT_EQ(
        shell::outputfiles::plotSingleFile(data + "/UFGA8201.MZT", "Maize", context).arguments,
        QStringList{"/suite," + data + ",UFGA8201.MZT"});
    // The file lies in the working folder given by the context, so its bare name is enough.
    EXPECT_EQ(shell::outputfiles::plotSingleFile(data + "/K.OSU", "Seasonal", context).arguments,
              QStringList{"K.OSU"});
    // A summary outside the analysis program's working folder is given with its path.
    EXPECT_EQ(
        shell::outputfiles::plotSingleFile(dir.filePath("K.OSU"), "Seasonal", context).arguments,
        QStringList{dir.filePath("K.OSU")});
}

TEST(Outputs, CurrentSummaryButton)
{
    // The path need not exist. The summary keeps the folder and base name and swaps the ending, so
    // KSAS8101.SNX gives KSAS8101.OSU.
    const shell::outputfiles::CurrentSummary seasonal =
        shell::outputfiles::currentSummary("/d/Seasonal/KSAS8101.SNX");
    EXPECT_TRUE(seasonal.visible);
    EXPECT_EQ(seasonal.tag, 0);
    EXPECT_EQ(seasonal.summaryFile, "/d/Seasonal/KSAS8101.OSU");
    EXPECT_EQ(shell::outputfiles::currentSummary("/d/A.GSX").tag, 0);
    EXPECT_TRUE(shell::outputfiles::currentSummary("/d/A.GSX").visible);
    // A sequence file has tag 1, where .SNX and .GSX have 0, and a lower-case ending is accepted.
    EXPECT_EQ(shell::outputfiles::currentSummary("/d/Seq/CHCO0001.sqx").tag, 1);
    // A crop's own experiment file has no such summary, so the button stays hidden.
    EXPECT_FALSE(shell::outputfiles::currentSummary("/d/Maize/UFGA8201.MZX").visible);
}
