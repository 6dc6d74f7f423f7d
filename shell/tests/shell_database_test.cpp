// The shell's experiment database: filling a crop's table from its experiment files, the
// experiment list, selections and the files shown beside an experiment.
#include "platform/notice.h"
#include "shell/core/shell_database.h"
#include "shell/tests/test_helpers.h"
#include <QDir>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace shell;
using shelltest::RecordingMessages;
using shelltest::writeFile;

namespace
{

// Two of these lines are treatments. The comment and the blank line between them must not end the
// section, and the line under "*CULTIVARS" has a treatment's shape but must not be counted. The
// second name runs past its 25 columns to show where the cut falls.
const QByteArray kExperiment1 =
    "*EXP.DETAILS: KVDM0101MZ NITROGEN RATES ON SANDY SOIL\r\n"
    "\r\n"
    "*GENERAL\r\n"
    "@PEOPLE\r\n"
    "KAVEL demo team\r\n"
    "\r\n"
    "*TREATMENTS                        -------------FACTOR LEVELS------------\r\n"
    "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM\r\n"
    " 1 1 0 0 Low nitrogen               1  1  0  1  1  0  1  0  0  0  0  0  1\r\n"
    "! a comment between treatments\r\n"
    "\r\n"
    " 2 1 0 0 High nitrogen, a name longer than twenty-five  1  1  0  1  1  0  2  0  0\r\n"
    "*CULTIVARS\r\n"
    " 9 1 0 0 Not a treatment\r\n";

// Has no "@N" header line, lists treatment 12 before treatment 3 and ends without a line end. Its
// records are therefore expected in file order, "Early" and then "Late", not sorted by treatment
// number.
const QByteArray kExperiment2 = "*EXP.DETAILS: KVDM0102MZ PLANTING DATES\r\n"
                                "*TREATMENTS\r\n"
                                "12 1 0 1 Early\r\n"
                                " 3 1 0 0 Late";

// Gives each test its own folders and a table already filled from three experiment files. Members
// are destroyed in reverse order, so db goes before the program folder that holds its KAVEL.db;
// keep program declared above db.
class ShellDb : public ::testing::Test
{
protected:
    QTemporaryDir program;
    QTemporaryDir data;
    ShellDatabase db;
    RecordingMessages messages;
    const QString table = ExpTableName("Maize        ");

    // The steps depend on each other: the database is opened, the experiment files are written,
    // the table is created, and only then is it filled. The fill leaves five records: two from
    // KVDM0101, one for EMPTY and two from KVDM0102.
    void SetUp() override
    {
        ASSERT_TRUE(db.SetupBDE(program.path()).ok);
        writeFile(data.filePath("KVDM0101.MZX"), kExperiment1);
        writeFile(data.filePath("KVDM0102.MZX"), kExperiment2);
        // Has a title but no treatments section. It still takes number 2 in the file list, which
        // is why KVDM0102 is experiment 3 throughout these tests.
        writeFile(data.filePath("EMPTY.MZX"), "*EXP.DETAILS: KVDM0103MZ NO TREATMENTS\r\n");
        // Observed data and outputs beside the first experiment only.
        writeFile(data.filePath("KVDM0101.MZA"), "");
        // Lower case on purpose: the experiment is KVDM0101.MZX, so on a case-sensitive file
        // system the file is found only by a search that ignores case.
        writeFile(data.filePath("kvdm0101.mzt"), "");
        writeFile(data.filePath("KVDM0101.OPG"), "");
        writeFile(data.filePath("KVDM0101.OST"), "");
        writeFile(data.filePath("PlantGro.OUT"), "");
        writeFile(data.filePath("Summary.OUT"), "");
        ASSERT_TRUE(db.CreateOutputTable(table).ok);
        ASSERT_TRUE(db.PopulateExperiments(table, data.path(),
                                           {"KVDM0101.MZX", "EMPTY.MZX", "KVDM0102.MZX"})
                        .ok);
    }
};

} // namespace

// The padding after a display name is dropped while the blank inside it stays. The observed file
// keeps the experiment's path and swaps only the last letter of the extension, so SQX with 'T'
// gives SQT.
TEST(ShellDbNames, TableNamesAndObservedFiles)
{
    EXPECT_EQ(ExpTableName("Faba Bean    "), "Faba Bean.DBF");
    EXPECT_EQ(observedDataFile("/d/KVDM0101.SQX", 'T'), "/d/KVDM0101.SQT");
}

TEST_F(ShellDb, RecordsPerTreatment)
{
    EXPECT_TRUE(QFileInfo::exists(program.filePath("KAVEL.db")));
    const auto records = db.records(table);
    ASSERT_EQ(records.size(), 5u);
    const ExperimentRecord &low = records[0];
    EXPECT_EQ(low.ExpNo, 1);
    EXPECT_EQ(low.ExpName, "KVDM0101.MZX");
    EXPECT_EQ(low.TrtNo, " 1 1 0 0");
    // The name is cut by columns and keeps its trailing blanks, 12 letters and 13 blanks here, so
    // the tests below trim it before comparing. "Late" shows that a short line is not padded.
    EXPECT_EQ(low.TrtName, "Low nitrogen             ");
    EXPECT_FALSE(low.TrtSel);
    EXPECT_EQ(low.ExpDesc, " NITROGEN RATES ON SANDY SOIL") << "characters 25-84";
    EXPECT_EQ(low.AFile, data.filePath("KVDM0101.MZA"));
    EXPECT_EQ(low.TFile, data.filePath("kvdm0101.mzt")) << "found ignoring case";
    EXPECT_EQ(low.outputFiles[0], data.filePath("KVDM0101.OPG"));
    EXPECT_EQ(low.outputFiles[ExperimentOutputCount - 1], data.filePath("KVDM0101.OST"));
    // Each output kind has its own fixed slot. A missing file leaves an empty string there instead
    // of moving the later ones up, so the OST file is still found in the last slot.
    EXPECT_EQ(low.outputFiles[1], "");
    EXPECT_EQ(records[1].TrtName, "High nitrogen, a name lon") << "characters 10-34";

    EXPECT_FALSE(records[2].ExpNo.has_value()) << "no treatments: only the name";
    EXPECT_EQ(records[2].ExpName, "EMPTY.MZX");
    EXPECT_EQ(records[3].ExpNo, 3);
    EXPECT_EQ(records[3].TrtNo, "12 1 0 1");
    EXPECT_EQ(records[4].TrtName, "Late") << "a last line without its line end";
    EXPECT_EQ(records[4].AFile, "");
    // The flag decides whether the blank after the number stays: "12 1 0 1" gives "[12 ]" without
    // it and "[12]" with it.
    EXPECT_EQ(treatmentEntryText(records[3], false), "[12 ] Early");
    EXPECT_EQ(treatmentEntryText(records[3], true), "[12] Early");
}

// The list has one row per experiment, so five records become two rows. EMPTY.MZX gets a warning
// in place of a row, and the numbers are not closed up: the second row is still experiment 3.
TEST_F(ShellDb, ExperimentListWarnsAboutFilesWithoutTreatments)
{
    const auto rows = db.ReadExperiments(table, data.path(), messages);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ExpNo, 1);
    EXPECT_EQ(rows[0].ExpDesc, " NITROGEN RATES ON SANDY SOIL");
    EXPECT_EQ(rows[1].ExpNo, 3);
    EXPECT_EQ(rows[1].ExpName, "KVDM0102.MZX");
    EXPECT_FALSE(rows[1].modified.isEmpty());
    EXPECT_EQ(messages.warnings, QStringList{"There is an error in the file EMPTY.MZX. Fix!"});
}

TEST_F(ShellDb, SelectionsAndRebuild)
{
    EXPECT_FALSE(db.anySelected(table));
    std::vector<shell::ExperimentRecord> second;
    ASSERT_TRUE(db.treatmentsOf(table, 3, second).ok);
    ASSERT_EQ(second.size(), 2u);
    // Each pair holds a row id and its new state, so one call can tick some rows and clear others.
    // Here "Early" is ticked and "Late" is not.
    ASSERT_TRUE(db.setSelected(table, {{second[0].rowId, true}, {second[1].rowId, false}}).ok);
    EXPECT_TRUE(db.anySelected(table));
    ASSERT_TRUE(db.setExperimentSelected(table, 1, true).ok);
    auto selected = db.selectedTreatments(table);
    // One treatment of experiment 3 plus both of experiment 1. "Early" was ticked first but comes
    // last, because the result follows the table and not the order of ticking.
    ASSERT_EQ(selected.size(), 3u);
    EXPECT_EQ(selected[0].TrtName.trimmed(), "Low nitrogen") << "table order";
    EXPECT_EQ(selected[2].TrtName.trimmed(), "Early");

    ASSERT_TRUE(db.setAllSelected(table, true).ok);
    EXPECT_EQ(db.selectedTreatments(table).size(), 4u) << "the name-only record is never selected";
    ASSERT_TRUE(db.setAllSelected(table, false).ok);
    EXPECT_FALSE(db.anySelected(table));

    // A tick has to exist before the rebuild, or the check that the selections are lost would pass
    // without showing anything.
    ASSERT_TRUE(db.setSelected(table, second[0].rowId, true).ok);
    ASSERT_TRUE(db.CreateOutputTable(table).ok);
    ASSERT_TRUE(db.PopulateExperiments(table, data.path(), {"KVDM0102.MZX"}).ok);
    EXPECT_FALSE(db.anySelected(table)) << "choosing the crop again loses the selections";
    EXPECT_EQ(db.records(table).size(), 2u);
}

TEST_F(ShellDb, TickedExperimentsInOneReadAndFailedReadsSaySo)
{
    std::set<int> ticked;
    ASSERT_TRUE(db.tickedExperiments(table, ticked).ok);
    EXPECT_TRUE(ticked.empty());
    std::vector<ExperimentRecord> third;
    ASSERT_TRUE(db.treatmentsOf(table, 3, third).ok);
    ASSERT_TRUE(db.setSelected(table, third[1].rowId, true).ok);
    ASSERT_TRUE(db.setExperimentSelected(table, 1, true).ok);
    ASSERT_TRUE(db.tickedExperiments(table, ticked).ok);
    // Three treatments are ticked, but each experiment number appears once.
    EXPECT_EQ(ticked, (std::set<int>{1, 3}));

    // No table: both reads fail and name it, where they returned no rows before.
    const platform::Status noTicks = db.tickedExperiments("Gone.DBF", ticked);
    EXPECT_FALSE(noTicks.ok);
    EXPECT_TRUE(noTicks.message.contains("Gone.DBF")) << noTicks.message.toStdString();
    std::vector<ExperimentRecord> none;
    const platform::Status noRecords = db.treatmentsOf("Gone.DBF", 1, none);
    EXPECT_FALSE(noRecords.ok);
    EXPECT_TRUE(noRecords.message.contains("Gone.DBF"));
}

// Files that exist are listed with the A file before the T file, and empty slots are left out. The
// folder's general outputs come from a separate call that takes no experiment and does not return
// the OPG and OST files.
TEST_F(ShellDb, FilesBesideAnExperiment)
{
    const auto files = db.experimentFiles(table, 1);
    EXPECT_EQ(files.dataFiles,
              (QStringList{data.filePath("KVDM0101.MZA"), data.filePath("kvdm0101.mzt")}));
    EXPECT_EQ(files.outputFiles,
              (QStringList{data.filePath("KVDM0101.OPG"), data.filePath("KVDM0101.OST")}));
    EXPECT_TRUE(db.experimentFiles(table, 3).dataFiles.isEmpty());
    EXPECT_EQ(genericOutputFiles(data.path()),
              (QStringList{data.filePath("PlantGro.OUT"), data.filePath("Summary.OUT")}));
}

// With a column left out of every treatment line, the names would be cut from the wrong
// columns: such lines are not listed, and the notice names the file and the line.
TEST_F(ShellDb, TreatmentLinesMissingAColumnAreNamedNotListed)
{
    // The first treatment line has one level column too few. A name cut from character 10 would
    // read "infed" instead of "Rainfed". The second line has all four columns and is kept.
    writeFile(data.filePath("KVDM0104.MZX"), "*EXP.DETAILS: KVDM0104MZ A COLUMN LEFT OUT\r\n"
                                             "*TREATMENTS\r\n"
                                             "@N O C TNAME....................\r\n"
                                             " 1 0 0 Rainfed\r\n"
                                             " 2 1 0 0 Irrigated\r\n");
    platform::CollectingSink notices;
    ASSERT_TRUE(db.FillExperimentTable(table, data.path(), {"KVDM0104.MZX"}, nullptr, &notices).ok);
    const auto records = db.records(table);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].TrtName.trimmed(), "Irrigated");
    ASSERT_EQ(notices.notices.size(), 1);
    // Lines are counted from 1 over the whole file: title, section, header, then the short
    // treatment line.
    EXPECT_EQ(notices.notices[0].where.line, 4);
    EXPECT_TRUE(notices.notices[0].text.startsWith(
        "Line 4 of " + QDir::toNativeSeparators(data.filePath("KVDM0104.MZX"))))
        << notices.notices[0].text.toStdString();
}

TEST_F(ShellDb, TableNamesFromDisplayNamesAreQuoted)
{
    // Display names come from the settings and may hold any character.
    const QString odd = ExpTableName("Crop\"; DROP TABLE x; --");
    // The name holds a double quote, which ends a quoted SQL name unless doubled, and a semicolon,
    // which ends a statement. Creating, filling, reading and looking up must all quote it alike
    // for the two records to come back.
    ASSERT_TRUE(db.CreateOutputTable(odd).ok);
    ASSERT_TRUE(db.PopulateExperiments(odd, data.path(), {"KVDM0102.MZX"}).ok);
    EXPECT_EQ(db.records(odd).size(), 2u);
    EXPECT_TRUE(db.tableExists(table)) << "other tables untouched";
    EXPECT_TRUE(db.tableExists(odd));
}

TEST(ShellDbSetup, ReopensAnExistingFileAndRefusesAMissingFolder)
{
    QTemporaryDir program;
    {
        // The inner block destroys the first database object before the second one opens the same
        // file.
        ShellDatabase first;
        ASSERT_TRUE(first.SetupBDE(program.path()).ok);
        ASSERT_TRUE(first.CreateOutputTable("Maize.DBF").ok);
    }
    ShellDatabase again;
    ASSERT_TRUE(again.SetupBDE(program.path()).ok);
    EXPECT_TRUE(again.tableExists("Maize.DBF")) << "the file stays between runs";
    ShellDatabase nowhere;
    EXPECT_FALSE(nowhere.SetupBDE(program.filePath("missing")).ok);
}

// Cancels after the first experiment file: the fill stops and the table holds what it held.
class CancelAfter : public platform::CancellableFeedback
{
public:
    void progress(int percent) override
    {
        // A report of 0 percent is let through, so the cancel comes only after some work is done.
        if (percent > 0)
            cancel();
    }
};

TEST_F(ShellDb, CancelledFillKeepsThePreviousRows)
{
    const size_t before = db.records(table).size();
    ASSERT_EQ(before, 5u);
    CancelAfter cancel;
    // Completed, this fill would leave four rows, and its first file alone two. Five rows
    // afterwards can therefore only be the old ones.
    EXPECT_FALSE(
        db.FillExperimentTable(table, data.path(), {"KVDM0102.MZX", "KVDM0101.MZX"}, &cancel).ok);
    EXPECT_EQ(db.records(table).size(), before);

    ASSERT_TRUE(db.FillExperimentTable(table, data.path(), {"KVDM0102.MZX"}).ok);
    EXPECT_EQ(db.records(table).size(), 2u) << "a completed fill replaces the rows";
}
