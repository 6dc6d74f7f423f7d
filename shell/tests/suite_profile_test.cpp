// The suite profile: look-ups, the rewrite of a row's entries, the listing and the drive repair.
#include "shell/core/suite_profile.h"
#include "shell/tests/test_helpers.h"

#include "platform/testsupport/temp_suite.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace shell;
using shelltest::readFile;
using shelltest::RecordingMessages;
using shelltest::writeFile;

namespace
{

// A profile in a suite folder of its own: <root>/KAVEL45/KAVELPRO.v45.
struct ProfileFixture {
    // The temporary folder is deleted when the fixture goes out of scope, so a path taken from it
    // must not be used after that. Its own path plays the part of the drive: what the profile
    // stores as C:\KAVEL45\Maize lies at KAVEL45/Maize below it.
    QTemporaryDir root;
    SuiteProfile profile;
    // Writes the bytes to disk and sets ProfilePath, but reads nothing. A test that looks entries
    // up has to call GetProPathData first; until then ProfileLines does not hold what the file
    // says.
    explicit ProfileFixture(const QByteArray &bytes)
    {
        profile.ProfilePath = root.filePath("KAVEL45/KAVELPRO.v45");
        writeFile(profile.ProfilePath, bytes);
    }
};

} // namespace

// Follows one row from the stored entry to a native path and a program call, then checks that the
// other data rows lead to real folders.
TEST(SuiteProfile, LookupOfTheDemoProfile)
{
    // The folders listed here are the ones the loop at the end looks for on disk. Maize and
    // Rovanta045 are not in the list, because their checks compare path text and do not ask
    // whether anything is there.
    testsupport::TempSuite suite{"Database/",          "Economic/",       "Genotype/",
                                 "KAVELPRO.v45",       "Pest/",           "Seasonal/",
                                 "Sequence/",          "Soil/",           "Spatial/",
                                 "StdData/",           "Weather/",        "Weather/Climate/",
                                 "Weather/Generated/", "Weather/Monthly/"};
    SuiteProfile profile;
    profile.ProfilePath = suite.file("KAVELPRO.v45");
    RecordingMessages messages;
    ASSERT_TRUE(profile.GetProPathData(messages).ok);
    const CropTable table;
    ProfileLookup maize;
    profile.GetArguments(table, Rows::Maize, maize);
    // The look-up gives folder and program as one path joined by a backslash, with the argument
    // after the first blank. programCommand below relies on that blank to separate the two again.
    EXPECT_EQ(maize.ModelCommand, "C:\\KAVEL45\\Rovanta045 MZKAV045");
    EXPECT_EQ(maize.DataPath, "C:\\KAVEL45\\Maize");
    EXPECT_EQ(nativePath(maize.DataPath, suite.driveRoot()), suite.file("Maize"));
    const ProgramCommand command = programCommand(maize.ModelCommand, suite.driveRoot());
    EXPECT_EQ(command.program, suite.file("Rovanta045"));
    EXPECT_EQ(command.arguments, QStringList{"MZKAV045"});
    // The drive root follows from ProfilePath alone, which is the one thing this test has set on
    // the profile: it is the folder above the suite folder.
    EXPECT_EQ(profile.driveRoot(), suite.driveRoot());

    // Every data row the scan needs has both entries in the demo profile.
    for (int row : {Rows::Seasonal, Rows::Sequence, Rows::Spatial, Rows::Soil, Rows::DailyWeather,
                    Rows::Climate, Rows::GeneratedWeather, Rows::MonthlyWeather, Rows::PricePri,
                    Rows::Pests, Rows::Cultivar, Rows::StandardData, Rows::Database}) {
        // GetArguments leaves a field as it was when it finds no entry, so the fields start as
        // blanks. A row without an entry then trims to an empty text and fails the checks below
        // instead of passing on a leftover value.
        ProfileLookup r{" ", " "};
        profile.GetArguments(table, row, r);
        EXPECT_NE(r.ModelCommand.trimmed(), "") << row;
        EXPECT_NE(r.DataPath.trimmed(), "") << row;
        // An entry can be present and still name a folder that does not exist. Asking the disk
        // catches this, and the row number in the output tells which row it was.
        EXPECT_TRUE(QFileInfo(nativePath(r.DataPath, suite.driveRoot())).isDir()) << row;
    }
}

// Fixes how a look-up chooses among duplicate, lower-case and blank codes, and what it leaves
// alone when nothing matches.
TEST(SuiteProfile, LookupRules)
{
    // Four lines follow the title, each for one rule: a duplicate code with a second value later
    // on, a lower-case code, trailing blanks to be trimmed, and a line with blanks where the code
    // belongs.
    ProfileFixture f("*TITLE\r\n"
                     "MZD C: \\KAVEL45\\First\r\n"
                     "mmz C: \\KAVEL45 Lower MZ\r\n"
                     "MZD C: \\KAVEL45\\Second   \r\n"
                     "    C: \\blank code\r\n");
    ASSERT_TRUE(f.profile.GetProPathData().ok);
    // The title is not among the lines held, and the line end that closes the file does not count
    // as a further empty line. Index 2 below is therefore the second MZD entry.
    EXPECT_EQ(f.profile.ProfileLineCount(), 4);
    EXPECT_EQ(f.profile.ProfileLines[2], "MZD C: \\KAVEL45\\Second") << "lines are right-trimmed";
    const CropTable table;
    // The preset text shows which fields were touched. One look-up can fill DataPath and leave
    // ModelCommand alone, since the two come from different codes, MZD and MMZ.
    ProfileLookup r{"kept", "kept"};
    f.profile.GetArguments(table, Rows::Maize, r);
    EXPECT_EQ(r.DataPath, "C:\\KAVEL45\\Second") << "the last line wins";
    EXPECT_EQ(r.ModelCommand, "kept") << "a lower-case code is not found";
    ProfileLookup separator{"kept", "kept"};
    // Row 8 is a separator of the table. The profile's last line has a blank code, so a look-up
    // that compared blank codes would pick up its path here.
    f.profile.GetArguments(table, 8, separator);
    EXPECT_EQ(separator.DataPath, "kept") << "separator rows never match";
}

// A profile with nothing below its title is a valid one with no entries, while a missing file is a
// failure that leaves the held state as it was.
TEST(SuiteProfile, MissingOrEmptyProfile)
{
    ProfileFixture f("*TITLE ONLY\r\n");
    ASSERT_TRUE(f.profile.GetProPathData().ok);
    EXPECT_EQ(f.profile.ProfileLineCount(), 0);
    ProfileLookup r{"a", "b"};
    f.profile.GetArguments(CropTable(), Rows::Maize, r);
    EXPECT_EQ(r.ModelCommand, "a");
    EXPECT_EQ(r.DataPath, "b");

    // A line is planted by hand before the path is turned to a missing file. If the read cleared
    // the list before it opened the file, the count at the end would be 0 instead of 1.
    f.profile.ProfileLines = {"MZD C: \\held"};
    f.profile.ProfilePath = f.root.filePath("missing.v45");
    RecordingMessages messages;
    EXPECT_FALSE(f.profile.GetProPathData(messages).ok);
    EXPECT_EQ(messages.warnings, QStringList{"Cannot find file " + f.profile.ProfilePath + "."});
    EXPECT_EQ(f.profile.ProfileLineCount(), 1) << "the lines held before stay";
}

TEST(SuiteProfile, UpdateKavelProReplacesEveryLineOfTheRowsCodes)
{
    // The profile is not read before the update here, so the rewrite works on the file itself.
    // That is why the blanks after the comment line survive, although GetProPathData trims the
    // lines it holds. The lower-case mzd line is there because the rewrite matches codes in either
    // case, unlike the look-up.
    ProfileFixture f("*TITLE\r\n"
                     "! comment  \r\n"
                     "MMZ C: \\KAVEL45 Rovanta045 MZKAV045\r\n"
                     "mzd C: \\KAVEL45\\OldMaize\r\n"
                     "MZD C: \\KAVEL45\\Maize2\r\n");
    const CropTable table;
    // The command is taken apart for the file: drive C:, a blank, the folder \KAVEL45\Models, a
    // blank, then the program and its argument.
    f.profile.RowModelCommand[Rows::Maize] = "C:\\KAVEL45\\Models\\Rovanta045 MZKAV046";
    // A folder chosen on this system is written in the profile's own form.
    f.profile.RowDataPath[Rows::Maize] = f.root.filePath("KAVEL45/Corn");
    RecordingMessages messages;
    // UpdateKavelPro counts positions from 0 while the Row arrays are indexed by table row, hence
    // the minus one. Position 0 stands for row 1, Barley, as a later test shows. Passing the row
    // itself would rewrite its neighbour.
    ASSERT_TRUE(f.profile.UpdateKavelPro(table, Rows::Maize - 1, messages).ok);
    // Both codes were found in the file, so no entry had to be added and there is nothing to tell
    // the user.
    EXPECT_TRUE(messages.informations.isEmpty());
    EXPECT_EQ(readFile(f.profile.ProfilePath),
              QByteArray("*TITLE\r\n"
                         "! comment  \r\n"
                         "MMZ C: \\KAVEL45\\Models Rovanta045 MZKAV046\r\n"
                         "MZD C: \\KAVEL45\\Corn\r\n"
                         "MZD C: \\KAVEL45\\Corn\r\n"));
}

// A row rewritten from what it read keeps a folder stored without a drive as it stands.
TEST(SuiteProfile, UpdateKavelProKeepsAFolderWithoutADrive)
{
    ProfileFixture f("*TITLE\r\n"
                     "MMZ C: \\KAVEL45 Rovanta045 MZKAV045\r\n"
                     "MZD Maize\r\n");
    ASSERT_TRUE(f.profile.GetProPathData().ok);
    const CropTable table;
    ProfileLookup before;
    f.profile.GetArguments(table, Rows::Maize, before);
    // The rest of the test means something only if the look-up gave the bare name. With a drive
    // added here, the final comparison would fail for a reason that lies in the reading, not in
    // the rewrite.
    ASSERT_EQ(before.DataPath, "Maize");
    f.profile.RowModelCommand[Rows::Maize] = before.ModelCommand;
    f.profile.RowDataPath[Rows::Maize] = before.DataPath;
    RecordingMessages messages;
    ASSERT_TRUE(f.profile.UpdateKavelPro(table, Rows::Maize - 1, messages).ok);
    EXPECT_EQ(readFile(f.profile.ProfilePath), QByteArray("*TITLE\r\n"
                                                          "MMZ C: \\KAVEL45 Rovanta045 MZKAV045\r\n"
                                                          "MZD Maize\r\n"));
}

// An empty value has two outcomes: an entry already in the file stays untouched, and a missing one
// is added with the suite folder as its value and reported.
TEST(SuiteProfile, UpdateKavelProAddsMissingEntriesAndKeepsEntriesOfEmptyValues)
{
    ProfileFixture f("*TITLE\r\n"
                     "mba C: \\KAVEL45 Barley BAMOD\r\n");
    const CropTable table;
    f.profile.RowModelCommand[1] = " "; // the scan did not find the lower-case entry
    // BAD has no line in the file, unlike mba, so this empty value leads to a new entry.
    f.profile.RowDataPath[1] = "";
    RecordingMessages messages;
    ASSERT_TRUE(f.profile.UpdateKavelPro(table, 0, messages).ok);
    EXPECT_EQ(messages.informations,
              QStringList{"The profile entry for the path for Barley does not exist.\n"
                          "Adding an entry to the profile named BAD."});
    // The value given to the new entry is also put into the row, so memory and file agree. In the
    // file the same path has a blank after the drive: C: \KAVEL45\.
    EXPECT_EQ(f.profile.RowDataPath[1], "C:\\KAVEL45\\");
    EXPECT_EQ(readFile(f.profile.ProfilePath), QByteArray("*TITLE\r\n"
                                                          "mba C: \\KAVEL45 Barley BAMOD\r\n"
                                                          "BAD C: \\KAVEL45\\\r\n"));

    // With neither entry present, the executable is reported and appended before the path, so the
    // order of the two messages matches the order of the new lines.
    ProfileFixture g("*TITLE\r\n");
    RecordingMessages second;
    ASSERT_TRUE(g.profile.UpdateKavelPro(table, Rows::Maize - 1, second).ok);
    ASSERT_EQ(second.informations.size(), 2);
    EXPECT_EQ(second.informations[0], "The profile entry for the executable for Maize does not "
                                      "exist.\nAdding an entry to the profile named MMZ.");
    EXPECT_EQ(readFile(g.profile.ProfilePath), QByteArray("*TITLE\r\n"
                                                          "MMZ C: \\KAVEL45\\\r\n"
                                                          "MZD C: \\KAVEL45\\\r\n"));
    // Separator positions are left alone.
    EXPECT_TRUE(g.profile.UpdateKavelPro(table, 7, second).ok);
    EXPECT_EQ(second.informations.size(), 2);
}

TEST(SuiteProfile, FoldersOutsideTheSuiteDriveSurviveTheRewrite)
{
    // A data folder and model chosen on another disk than the suite's: the drive form
    // ("C: \...") cannot hold them, so they are written natively and read back unchanged.
    ProfileFixture f("*TITLE\r\n");
    // A second temporary folder lies outside the fixture's root, so no path in it can be expressed
    // relative to the suite's drive.
    QTemporaryDir other;
    // The blank in this folder name is deliberate. A data entry is the whole rest of the line, so
    // a blank does not end it as it ends the folder of a model entry.
    const QString data = other.filePath("field data/Maize");
    const QString model = other.filePath("bin/Rovanta045");
    QDir().mkpath(data);
    const CropTable table;
    f.profile.RowDataPath[Rows::Maize] = data;
    f.profile.RowModelCommand[Rows::Maize] = model + " MZKAV045";
    RecordingMessages messages;
    ASSERT_TRUE(f.profile.UpdateKavelPro(table, Rows::Maize - 1, messages).ok);
    // The model's folder is written with its closing slash before the blank. On reading, a folder
    // that ends in a slash is joined directly to the program; without it a backslash would be put
    // between them, as in /opt/kavel\Rovanta045 in a later test.
    EXPECT_EQ(readFile(f.profile.ProfilePath), "*TITLE\r\nMMZ " + other.filePath("bin").toUtf8() +
                                                   "/ Rovanta045 MZKAV045\r\nMZD " + data.toUtf8() +
                                                   "\r\n");

    ASSERT_TRUE(f.profile.GetProPathData().ok);
    ProfileLookup r;
    f.profile.GetArguments(table, Rows::Maize, r);
    // nativePath has to pass a path without a drive letter through unchanged. If it placed the
    // path below the drive root, the folder chosen by the user would be lost.
    EXPECT_EQ(nativePath(r.DataPath, f.profile.driveRoot()), data);
    const ProgramCommand command = programCommand(r.ModelCommand, f.profile.driveRoot());
    EXPECT_EQ(command.program, model);
    EXPECT_EQ(command.arguments, QStringList{"MZKAV045"});

    // Rewriting what was read back gives the same lines.
    f.profile.RowDataPath[Rows::Maize] = r.DataPath;
    f.profile.RowModelCommand[Rows::Maize] = r.ModelCommand;
    const QByteArray before = readFile(f.profile.ProfilePath);
    RecordingMessages again;
    ASSERT_TRUE(f.profile.UpdateKavelPro(table, Rows::Maize - 1, again).ok);
    EXPECT_EQ(readFile(f.profile.ProfilePath), before);
    EXPECT_TRUE(again.informations.isEmpty()) << "both entries were found";
}

TEST(SuiteProfile, ModelCommandsReadBackAsWritten)
{
    // A model command is written as drive, folder, blank, program and arguments (natively
    // outside the suite's drive): a program at the file system's root, or arguments that hold
    // "\", must read back as they were written.
    const struct {
        // The value set in the row, which the look-up must give back character for character. In
        // the third case the folder ends at the last backslash before the first blank; splitting
        // at the last backslash of the text would cut into the argument C:\data\x.
        const char *command;
        // The line expected in the file. For /op the folder is the root itself, so the slash
        // stands alone and the program follows after a blank.
        const char *line;
    } cases[] = {
        {"/op", "MMZ / op"},
        {"/op MZKAV045", "MMZ / op MZKAV045"},
        {"C:\\KAVEL45\\Rovanta045 C:\\data\\x", "MMZ C: \\KAVEL45 Rovanta045 C:\\data\\x"},
    };
    const CropTable table;
    for (const auto &c : cases) {
        ProfileFixture f("*TITLE\r\nMMZ C: \\KAVEL45 Rovanta045 MZKAV045\r\n"
                         "MZD C: \\KAVEL45\\Maize\r\n");
        f.profile.RowModelCommand[Rows::Maize] = c.command;
        RecordingMessages messages;
        ASSERT_TRUE(f.profile.UpdateKavelPro(table, Rows::Maize - 1, messages).ok) << c.command;
        // The line end is part of the search, so the line must stop where expected. Without it,
        // "MMZ / op" would also be found in "MMZ / op MZKAV045".
        EXPECT_TRUE(readFile(f.profile.ProfilePath).contains(QByteArray(c.line) + "\r\n"))
            << c.command;
        ASSERT_TRUE(f.profile.GetProPathData().ok);
        ProfileLookup r;
        f.profile.GetArguments(table, Rows::Maize, r);
        EXPECT_EQ(r.ModelCommand, c.command);
    }
}

// A row rewritten from what the look-up read holds the same values afterwards, whatever odd form
// the entry had; an entry already in the profile's own form keeps its bytes.
TEST(SuiteProfile, EntriesReadBackTheSameAfterTheRowIsRewritten)
{
    const struct {
        // The line end after the second entry is left out, since the fixture call below adds it.
        // One blank parts the code from its value, so in "MZD  Maize" the second blank belongs to
        // the value.
        const char *entries; // the row's two lines as stored
        const char *command; // what the look-up reads
        const char *dataPath;
        const char *rewritten; // the two lines after the rewrite
    } cases[] = {
        // A program without a folder stays without one.
        {"MMZ 091\r\nMZD C: \\KAVEL45\\Maize", "091", "C:\\KAVEL45\\Maize",
         "MMZ 091\r\nMZD C: \\KAVEL45\\Maize"},
        // A folder with a leading blank keeps it.
        {"MMZ C: \\KAVEL45 Rovanta045 MZKAV045\r\nMZD  Maize", "C:\\KAVEL45\\Rovanta045 MZKAV045",
         " Maize", "MMZ C: \\KAVEL45 Rovanta045 MZKAV045\r\nMZD  Maize"},
        // A drive without its root folder is not given one; a folder from the root without a
        // drive is not given a blank.
        {"MMZ C: \\KAVEL45 Rovanta045\r\nMZD C:OUT", "C:\\KAVEL45\\Rovanta045", "C:OUT",
         "MMZ C: \\KAVEL45 Rovanta045\r\nMZD C: OUT"},
        {"MMZ C: \\KAVEL45 Rovanta045\r\nMZD \\Data", "C:\\KAVEL45\\Rovanta045", "\\Data",
         "MMZ C: \\KAVEL45 Rovanta045\r\nMZD \\Data"},
        // A blank after a colon inside the value survives.
        {"MMZ C: \\KAVEL45 Rovanta045\r\nMZD C: \\a:  b", "C:\\KAVEL45\\Rovanta045", "C:\\a: b",
         "MMZ C: \\KAVEL45 Rovanta045\r\nMZD C: \\a:  b"},
        // Native entries: arguments holding "/" leave the folder where it was, and a folder
        // ending in "/" keeps it.
        {"MMZ /opt/kavel Rovanta045 /x/y\r\nMZD /data/Maize/", "/opt/kavel\\Rovanta045 /x/y",
         "/data/Maize/", "MMZ /opt/kavel Rovanta045 /x/y\r\nMZD /data/Maize/"},
        {"MMZ /opt/ Rovanta045 MZKAV045\r\nMZD /data", "/opt/Rovanta045 MZKAV045", "/data",
         "MMZ /opt/ Rovanta045 MZKAV045\r\nMZD /data"},
        {"MMZ /opt/kavel Rovanta045\r\nMZD  /data/Maize", "/opt/kavel\\Rovanta045", " /data/Maize",
         "MMZ /opt/kavel Rovanta045\r\nMZD  /data/Maize"},
    };
    const CropTable table;
    for (const auto &c : cases) {
        ProfileFixture f(QByteArray("*TITLE\r\n") + c.entries + "\r\n");
        ASSERT_TRUE(f.profile.GetProPathData().ok);
        ProfileLookup read;
        f.profile.GetArguments(table, Rows::Maize, read);
        // A failed ASSERT ends the whole test, so the cases after it do not run. The entry text in
        // the output tells which case stopped it.
        ASSERT_EQ(read.ModelCommand, c.command) << c.entries;
        ASSERT_EQ(read.DataPath, c.dataPath) << c.entries;
        f.profile.RowModelCommand[Rows::Maize] = read.ModelCommand;
        f.profile.RowDataPath[Rows::Maize] = read.DataPath;
        RecordingMessages messages;
        ASSERT_TRUE(f.profile.UpdateKavelPro(table, Rows::Maize - 1, messages).ok) << c.entries;
        // The bytes may change while the value does not: "MZD C:OUT" becomes "MZD C: OUT", and
        // both read as C:OUT. The file is therefore compared with its own expected text, and the
        // values are compared again after a second read.
        EXPECT_EQ(readFile(f.profile.ProfilePath), QByteArray("*TITLE\r\n") + c.rewritten + "\r\n");
        ASSERT_TRUE(f.profile.GetProPathData().ok);
        ProfileLookup again;
        f.profile.GetArguments(table, Rows::Maize, again);
        EXPECT_EQ(again.ModelCommand, read.ModelCommand) << c.entries;
        EXPECT_EQ(again.DataPath, read.DataPath) << c.entries;
    }
}

// Covers both answers to the question: a No leaves the file byte for byte as it was, a Yes
// rewrites it and reloads the profile.
TEST(SuiteProfile, WriteKAVELProFileAsksFirst)
{
    ProfileFixture f("*TITLE\r\nMMZ C: \\KAVEL45 Rovanta045 MZKAV045\r\n");
    const CropTable table;
    RecordingMessages no;
    // One scripted No is used up by the one question. The second recorder has no script, and its
    // ask then answers Yes.
    no.answers = {false};
    EXPECT_FALSE(f.profile.WriteKAVELProFile(table, no));
    EXPECT_EQ(no.questions, QStringList{"Update KAVELPRO.V45?"});
    EXPECT_EQ(readFile(f.profile.ProfilePath),
              QByteArray("*TITLE\r\nMMZ C: \\KAVEL45 Rovanta045 MZKAV045\r\n"));

    f.profile.RowModelCommand[Rows::Maize] = "C:\\KAVEL45\\Rovanta045 MZKAV045";
    f.profile.RowDataPath[Rows::Maize] = "C:\\KAVEL45\\Maize";
    RecordingMessages yes;
    EXPECT_TRUE(f.profile.WriteKAVELProFile(table, yes));
    // The test does not call GetProPathData after the write, so this look-up finds the new path
    // only because WriteKAVELProFile has reloaded the lines.
    ProfileLookup r;
    f.profile.GetArguments(table, Rows::Maize, r);
    EXPECT_EQ(r.DataPath, "C:\\KAVEL45\\Maize") << "the profile is read again";
    // Rows sharing codes (the four weather rows) append their entries once.
    const QByteArray text = readFile(f.profile.ProfilePath);
    // The line end before the code and the blank after it limit the count to lines that start with
    // this code. The first line of the file cannot be counted this way, but it is the title.
    EXPECT_EQ(text.count("\r\nDWC "), 1);
    EXPECT_EQ(text.count("\r\nWMD "), 1);
    EXPECT_EQ(text.count("\r\nSTD "), 0) << "standard data is not rewritten";
}

// The listing is made from the row values in memory, so the rows are filled by hand and the
// profile, which holds just a title, is not read.
TEST(SuiteProfile, ListingFile)
{
    ProfileFixture f("*TITLE\r\n");
    const CropTable table;
    f.profile.RowModelCommand[Rows::Maize] = "C:\\KAVEL45\\Rovanta045 MZKAV045";
    f.profile.RowDataPath[Rows::Maize] = "C:\\KAVEL45\\Maize";
    ASSERT_TRUE(f.profile.Write_KAVELPro(table).ok);
    EXPECT_EQ(f.profile.listingPath(), f.root.filePath("KAVEL45/KAVELPRO.TXT"));
    const QByteArray text = readFile(f.profile.listingPath());
    // Barley has no values set, and an empty value is listed as a lone backslash after the code
    // and two blanks. The type name is padded to 13 characters, which explains the blanks before
    // the line end.
    EXPECT_TRUE(text.startsWith("*PROFILE: General KAVEL Profile\r\n\r\n@EXT D Commandline/Path\r\n"
                                "!\r\n! File type : Barley       \r\n! File ext. : *.bax\r\n!\r\n"
                                "MBA  \\\r\nBAD  \\\r\n"));
    EXPECT_TRUE(
        text.contains("!\r\n! File type : Maize        \r\n! File ext. : *.mzx\r\n!\r\n"
                      "MMZ C: \\KAVEL45 Rovanta045 MZKAV045\r\nMZD C: \\KAVEL45\\Maize\r\n"));
    // The second entry starts with five blanks: three in place of the missing code and the usual
    // two before the backslash.
    EXPECT_TRUE(text.contains("! File type : Output       \r\n! File ext. : *.out\r\n!\r\n"
                              "DIS  \\\r\n     \\\r\n"))
        << "the output row has no directory code";
    EXPECT_FALSE(text.contains("Database")) << "the database row is not listed";
    // Pins the number of blocks in the listing. A change to the table that adds or removes a
    // listed row has to change this number too.
    EXPECT_EQ(text.count("! File type : "), 64);
}

TEST(SuiteProfile, DriveRepair)
{
    // The title holds a D: that must stay, and the lines below hold the drive in both cases, one
    // of them inside a comment. "Weather:" also has a letter before a colon, but it is part of a
    // word and must not be taken for a drive.
    const QByteArray moved = "*PROFILE D: title stays\r\n"
                             "! Weather: daily files on d: here\r\n"
                             "MMZ D: \\KAVEL45 Rovanta045 MZKAV045\r\n"
                             "MZD d: \\KAVEL45\\Maize\r\n";
    ProfileFixture f(moved);
    RecordingMessages messages;
    platform::Status st;
    // The result tells whether the file was changed, not whether the call went well; the status
    // passed in last reports that.
    EXPECT_TRUE(CheckProPathData(f.profile.ProfilePath, "C:", messages, &st));
    EXPECT_TRUE(st.ok);
    ASSERT_EQ(messages.informations.size(), 1);
    EXPECT_EQ(messages.informations[0],
              "KAVEL is adjusting KAVELPRO.V45 to current installed installation by \r"
              "changing all occurrences of D: to C: in the file KAVELPRO.V45.\r\r"
              "Please close and restart KAVEL for the changes to take place.");
    EXPECT_EQ(readFile(f.profile.ProfilePath), QByteArray("*PROFILE D: title stays\r\n"
                                                          "! Weather: daily files on C: here\r\n"
                                                          "MMZ C: \\KAVEL45 Rovanta045 MZKAV045\r\n"
                                                          "MZD C: \\KAVEL45\\Maize\r\n"));

    // Already on the program's drive, or no drive letters at all: nothing changes.
    RecordingMessages quiet;
    // The first repair left C: in the file, so a second run with the same drive finds nothing to
    // do and stays silent. Without this, the user would be asked to restart at each start.
    EXPECT_FALSE(CheckProPathData(f.profile.ProfilePath, "C:", quiet));
    ProfileFixture g(moved);
    // An empty drive means the program's path has no drive letter, so there is nothing to adjust
    // to. The file keeps its D: entries, since the look-up side maps any of the tested letters to
    // the drive root.
    EXPECT_FALSE(CheckProPathData(g.profile.ProfilePath, QString(), quiet));
    EXPECT_EQ(readFile(g.profile.ProfilePath), moved);
    EXPECT_TRUE(quiet.informations.isEmpty());
    // This holds on a system without drive letters, which the test takes for granted.
    EXPECT_TRUE(currentProgramDrive().isEmpty());

    EXPECT_FALSE(CheckProPathData(f.root.filePath("none.v45"), "C:", quiet));
    EXPECT_EQ(quiet.warnings, QStringList{"Cannot find file " + f.root.filePath("none.v45") + "."});
}

TEST(SuiteProfile, StoredAndNativePaths)
{
    QTemporaryDir root;
    // The folder is made in this exact spelling because the second case below, D:\kavel45\maize,
    // must come back with the upper and lower case found on disk.
    QDir(root.path()).mkpath("KAVEL45/Maize");
    const struct {
        const char *stored;
        const char *native; // relative to root
    } cases[] = {
        {"C:\\KAVEL45\\Maize", "KAVEL45/Maize"},
        {"D:\\kavel45\\maize", "KAVEL45/Maize"},
        {"C:\\KAVEL45", "KAVEL45"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nativePath(c.stored, root.path()), root.filePath(c.native)) << c.stored;
    // The way back drops the closing slash and writes the drive as C:. A path first stored under
    // D: thus returns as C:, though both lead to the same folder.
    EXPECT_EQ(storedPath(root.filePath("KAVEL45/Maize/"), root.path()), "C:\\KAVEL45\\Maize");
    EXPECT_EQ(storedPath("/elsewhere/data", root.path()), "/elsewhere/data");
    // A blank entry gives an empty path and not the drive root, so that an unset value cannot pass
    // for an existing folder.
    EXPECT_EQ(nativePath("  ", root.path()), "");

    // The file on disk has no suffix, while the command below names it with .EXE.
    writeFile(root.filePath("KAVEL45/Rovanta045"), "");
    const ProgramCommand windows =
        programCommand("C:\\KAVEL45\\Rovanta045.EXE MZKAV045  extra", root.path());
    EXPECT_EQ(windows.program, root.filePath("KAVEL45/Rovanta045")) << "the .EXE suffix is dropped";
    // The two blanks between the arguments count as one break; no empty argument is passed to the
    // program.
    EXPECT_EQ(windows.arguments, (QStringList{"MZKAV045", "extra"}));
    EXPECT_TRUE(programCommand(" ", root.path()).isEmpty());
}
