// The suite settings key as the shell reads, writes and clears it.
#include "shell/core/shell_settings.h"
#include "shell/tests/test_helpers.h"

#include "platform/files.h"
#include "platform/testsupport/temp_suite.h"
#include "tool_common/core/program_settings.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace shell;
using shelltest::RecordingMessages;
using shelltest::writeFile;

namespace
{

// Holds what a program start has before its settings are read: the folders, the expected profile
// path, a crop table and messages that record questions and play back answers. Read_Registry fills
// s and the table from the store; Write_Registry also takes the profile, which supplies the crops'
// data folders and model commands.
class Registry : public ::testing::Test
{
protected:
    testsupport::TempSuite suite{"KAVELPRO.v45", "Tools/"};
    QTemporaryDir program;
    CropTable table;
    SuiteProfile profile;
    RecordingMessages messages;
    ProgramSettings s;

    void SetUp() override
    {
        // These must be set before read(), since default program, code and document paths are
        // expected inside the suite folder.
        s.ProgramFolder = program.path();
        s.SuiteFolder = suite.path();
        s.ProfilePath = suite.file("KAVELPRO.v45");
        profile.ProfilePath = s.ProfilePath;
    }
    // Opens a new store for every read. Tests that store values first do so in an inner block, so
    // the writing store is gone before this one opens.
    void read()
    {
        platform::SettingsStore store;
        Read_Registry(s, table, store, messages);
    }
};

} // namespace

TEST_F(Registry, FirstStartUsesDefaultsAndWritesACompleteKey)
{
    read();
    EXPECT_TRUE(messages.questions.isEmpty());
    EXPECT_EQ(s.ProfilePath, suite.file("KAVELPRO.v45"));
    EXPECT_EQ(s.ProgramStarts, 0);
    EXPECT_EQ(s.TreeWidth, 160);
    EXPECT_EQ(s.PanelHeight, 120);
    EXPECT_EQ(s.UpdateServer.port, 21);
    EXPECT_EQ(s.UpdateServer.timeout, 10000);
    EXPECT_EQ(s.UpdateServer.user, "KAVEL4");
    EXPECT_EQ(s.UpdateServer.listFile, "KAVELUpdates.txt");
    EXPECT_EQ(s.EMailContact, toolcommon::defaultSupportEmail());
    for (int i = 0; i < ShellOptionCount; ++i)
        EXPECT_EQ(s.ShellOptions[i], shellOptionDefault(i)) << i;
    EXPECT_TRUE(s.option(OptRandomIm));
    EXPECT_FALSE(s.option(OptEXP));
    EXPECT_EQ(s.EditorPrograms[EditorExperiment], suite.file("Tools/Ostrel/Ostrel"));
    EXPECT_EQ(s.EditorPrograms[EditorText], toolcommon::defaultTextEditor());
    EXPECT_EQ(s.AnalysisPrograms[AnalysisSensitivity], suite.file("Tools/Sens/Castiv"));
    // Code tables are found ignoring case when they exist ("data.cde" finds DATA.CDE).
    EXPECT_EQ(s.CodeFiles[CodeData], platform::pathInFolder(suite.path(), "data.cde"));
    EXPECT_EQ(s.CodeFiles[CodeJulian], suite.file("jdate.cde"));
    EXPECT_EQ(s.DocumentFiles[DocReadMe], suite.file("ReadMev45.PDF"));
    EXPECT_TRUE(s.cropEnabled(Rows::Maize));

    // Changes one setting and two profile entries between reading and writing, so the table below
    // checks values that differ from the defaults as well as the defaults themselves.
    s.ProgramStarts += 1;
    profile.RowDataPath[Rows::Maize] = "C:\\KAVEL45\\Maize";
    profile.RowModelCommand[Rows::Maize] = "C:\\KAVEL45\\Rovanta045 MZKAV045";
    platform::SettingsStore store;
    Write_Registry(s, table, profile, store);
    // Crop names are stored padded to 13 characters, while their section names drop the padding
    // but keep inner blanks, as in "Per  Peanut". Options are stored as "1" or "0".
    const struct {
        const char *section;
        const char *name;
        QString value;
    } expected[] = {
        {"Profile", "KAVEL", suite.path()},
        {"Profile", "Profile", suite.file("KAVELPRO.v45")},
        {"Profile", "ProgramStarts", "1"},
        {"Profile", "RandomIm", "1"},
        {"Profile", "Debug", "0"},
        {"Profile", "TreeWidth", "160"},
        {"Profile", "PanelHeight", "120"},
        {"Profile", "FTPPort", "21"},
        {"Profile", "MRUCount", "0"},
        {"Maize", "MZD", "C:\\KAVEL45\\Maize"},
        {"Maize", "MMZ", "C:\\KAVEL45\\Rovanta045 MZKAV045"},
        {"Maize", "State", "0"},
        {"Maize", "Crop", "Maize        "},
        {"Maize", "XFile", "*.mzx"},
        {"Per  Peanut", "Crop", "Per  Peanut  "},
        {"Spatial", "XFile", "*.gsx"},
        {"MyProgs", "MRUCount", "0"},
        {"Codes", "Simulation", platform::pathInFolder(suite.path(), "simulation.cde")},
        {"Editors", "Graphics", suite.file("Tools/Penvik/Penvik")},
    };
    // The default "<missing>" tells a value that was never written from one written as an empty
    // string.
    for (const auto &e : expected)
        EXPECT_EQ(store.readString(e.section, e.name, "<missing>"), e.value)
            << e.section << "/" << e.name;
    EXPECT_FALSE(store.sectionExists("Soil")) << "only positions 0 to 60 have sections";
    EXPECT_FALSE(store.contains("Codes", "Cite")) << "documents are not written";
    // The sum is 10 + 14 + 1 + 6 + 1 = 32. A value added to the Profile section has to be added
    // here too.
    EXPECT_EQ(store.valueNames("Profile").size(), 32)
        << "ten values, 14 options, the panel, six update-server values, the count";
}

TEST_F(Registry, StoredValuesAndTheirLimits)
{
    {
        platform::SettingsStore store;
        store.writeString("Profile", "TreeWidth", "10");
        store.writeString("Profile", "ProgramStarts", "abc");
        store.writeString("Profile", "EXP", "1");
        store.writeString("Profile", "ShowHints", "0");
        store.writeString("Profile", "MRUCount", "6");
        for (int n = 1; n <= 6; ++n)
            store.writeString("Profile/MRU", QString::number(n), QString("/b/%1.v45").arg(n));
        // Written on Windows: mapped onto this system.
        store.writeString("Editors", "Graphics", "C:\\KAVEL45\\Tools\\Penvik\\Penvik.exe");
        store.writeString("Maize", "State", "-1");
        store.writeString("Maize", "Crop", "Corn with a long name");
        store.writeString("Maize", "XFile", "*.mzxx");
        store.writeString("Barley", "State", "1");
    }
    read();
    // A number below the minimum is raised to it, so 10 becomes 50. Text that is no number gives
    // the default instead: 0 for the starts here, and 160 for the width at the end of this test.
    EXPECT_EQ(s.TreeWidth, 50);
    EXPECT_EQ(s.ProgramStarts, 0);
    EXPECT_TRUE(s.option(OptEXP));
    EXPECT_FALSE(s.option(OptShowHints));
    // Six entries are stored, but the list keeps the first four.
    EXPECT_EQ(s.RecentBatch.entries(),
              (QStringList{"/b/1.v45", "/b/2.v45", "/b/3.v45", "/b/4.v45"}));
    // The value is stored under "Editors" but read into the analysis programs. The Windows suite
    // folder is replaced by this suite's path, and the ".exe" stays.
    EXPECT_EQ(s.AnalysisPrograms[AnalysisGraphics], suite.file("Tools/Penvik/Penvik.exe"));
    EXPECT_FALSE(s.cropEnabled(Rows::Maize));
    EXPECT_TRUE(s.cropEnabled(1)) << "any state but -1 keeps the crop";
    // Stored texts are cut to their field: the name to 13 characters, and the mask "*.mzxx" comes
    // back as "*.mzx".
    EXPECT_EQ(table.atRow(Rows::Maize).DisplayName, "Corn with a l");
    EXPECT_EQ(table.atRow(Rows::Maize).FileMask, "*.mzx");

    // A crop renamed in the settings is written in the section of its built-in name, so the
    // next start reads the new name back.
    platform::SettingsStore store;
    // Empties the key, so that what is found below comes from the one write that follows.
    store.eraseAll();
    // setDisplayName takes an index one lower than the row number atRow takes, hence the - 1.
    table.setDisplayName(Rows::Maize - 1, "Field corn");
    Write_Registry(s, table, profile, store);
    EXPECT_EQ(store.readString("Maize", "Crop"), "Field corn   ");
    EXPECT_FALSE(store.sectionExists("Field corn"));
    // A fresh table holds the built-in names, so "Field corn" can only have come from the store.
    CropTable fresh;
    ProgramSettings next = s;
    Read_Registry(next, fresh, store, messages);
    EXPECT_EQ(fresh.atRow(Rows::Maize).DisplayName, "Field corn   ");
    EXPECT_FALSE(next.cropEnabled(Rows::Maize)) << "the state is kept with the name";

    store.writeString("Profile", "TreeWidth", "abc");
    Read_Registry(next, fresh, store, messages);
    EXPECT_EQ(next.TreeWidth, 160);
}

// The stored count is only an upper limit: it says 3, entries 2 and 3 are absent, and they are
// skipped without leaving blanks in the list.
TEST_F(Registry, RecentListWithMissingEntries)
{
    {
        platform::SettingsStore store;
        store.writeString("Profile", "MRUCount", "3");
        store.writeString("Profile/MRU", "1", "/b/only.v45");
    }
    read();
    EXPECT_EQ(s.RecentBatch.entries(), QStringList{"/b/only.v45"});
    s.RecentBatch.add("/b/new.v45");
    s.RecentBatch.add("/b/only.v45");
    s.RecentBatch.add("  ");
    // The newest entry goes first. Adding "new" gives new, only; adding "only" again moves it to
    // the front without a duplicate; the blank entry is ignored.
    EXPECT_EQ(s.RecentBatch.entries(), (QStringList{"/b/only.v45", "/b/new.v45"}));
}

TEST_F(Registry, MissingProfileAsksToGoBack)
{
    {
        platform::SettingsStore store;
        store.writeString("Profile", "Profile", "/nowhere/KAVELPRO.v45");
    }
    // Answers are set before the read that asks for them. With no, the missing path is kept; with
    // yes, the expected path replaces it.
    messages.answers = {false};
    read();
    ASSERT_EQ(messages.questions.size(), 1);
    EXPECT_EQ(messages.questions[0], "The KAVEL profile file /nowhere/KAVELPRO.v45 in the "
                                     "settings does\rnot exist.  Reset to expected file " +
                                         suite.file("KAVELPRO.v45") + "?");
    EXPECT_EQ(s.ProfilePath, "/nowhere/KAVELPRO.v45");
    // The first read left the stored path in s, so the expected one is put back before reading
    // again.
    s.ProfilePath = suite.file("KAVELPRO.v45");
    messages.answers = {true};
    read();
    EXPECT_EQ(s.ProfilePath, suite.file("KAVELPRO.v45"));
}

TEST_F(Registry, RandomSkinDrawsFromTheSkinsFolder)
{
    writeFile(program.filePath("Skins/Meadow.qss"), "");
    writeFile(program.filePath("Skins/Dusk.qss"), "");
    {
        platform::SettingsStore store;
        store.writeString("Profile", "RandomSkin", "1");
        store.writeString("Profile", "SkinName", "/gone/Old.qss");
    }
    read();
    // The draw is random, so either skin is accepted. The stored name lies outside the folder and
    // must not survive.
    EXPECT_TRUE(s.SkinName == program.filePath("Skins/Meadow.qss") ||
                s.SkinName == program.filePath("Skins/Dusk.qss"))
        << s.SkinName.toStdString();
}

TEST_F(Registry, MyProgramsAndSecondBuildValues)
{
    s.hasMyPrograms = true;
    s.MyPrograms = {"/usr/bin/a", "/usr/bin/b"};
    {
        platform::SettingsStore store;
        Write_Registry(s, table, profile, store);
        EXPECT_EQ(store.readString("MyProgs", "2"), "/usr/bin/b");
        EXPECT_EQ(store.readString("MyProgs", "MRUCount"), "2");
        // Put into the store by hand, because Write_Registry does not write documents.
        store.writeString("Codes", "ReadMe", "/docs/readme.chm");
    }
    ProgramSettings second = s;
    // The second build is chosen in two places, here for the crop table and by the last argument
    // of Read_Registry.
    CropTable secondTable(true);
    platform::SettingsStore store;
    Read_Registry(second, secondTable, store, messages, true);
    EXPECT_EQ(second.MyPrograms, (QStringList{"/usr/bin/a", "/usr/bin/b"}));
    EXPECT_EQ(second.DocumentFiles[DocWhatIs], "/docs/readme.chm")
        << "the second build reads the read-me value for both documents";
    EXPECT_EQ(second.DBManager, suite.file("Tools/DBManager/DBManager"));
    EXPECT_EQ(second.DocumentFiles[DocLicense],
              suite.file("KAVEL v4.5 License & Warranty Agreement.PDF"));
}

// Two stores with different keys are filled and one is cleared. The other is synced first and then
// read through a new store object, so the check does not rest on what the first object holds in
// memory.
TEST_F(Registry, ClearRemovesOnlyTheSuiteKey)
{
    platform::SettingsStore store;
    Write_Registry(s, table, profile, store);
    platform::SettingsStore other("Selvak");
    other.writeString("Server", "Host", "kept");
    other.sync();
    Clear_Registry(store);
    EXPECT_TRUE(store.sections().isEmpty());
    platform::SettingsStore otherAgain("Selvak");
    EXPECT_EQ(otherAgain.readString("Server", "Host"), "kept");
}

// The value names are the ones options are stored under, as with "RandomIm" in the Profile section
// above. Changing one would leave values already stored under the old name unread.
TEST(ShellOptions, NamesAndTexts)
{
    EXPECT_EQ(shellOptionValueName(OptRandomIm), "RandomIm");
    EXPECT_EQ(shellOptionValueName(OptStoreData), "StoreData");
    EXPECT_EQ(shellOptionText(OptPrompt), "Prompt before overwrite of batch file");
    EXPECT_EQ(shellOptionText(OptUseVISTA), "Use VISTA effects");
}
