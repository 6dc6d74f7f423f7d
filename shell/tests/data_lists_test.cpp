// The data list files and the data-folder scan.
#include "shell/core/data_lists.h"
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

// Builds the first line of an experiment file. The fixed text takes 14 characters, so a
// ten-character code such as "KVDM0101MZ" fills columns 15-24 and the name starts at column 26.
// The list takes the title by column, so a shorter code moves the name out of reach.
QByteArray experimentTitle(const QByteArray &code, const QByteArray &name)
{
    return "*EXP.DETAILS: " + code + " " + name + "\r\n";
}

// A soil profile's header line with its fields in their columns.
QByteArray soilHeader(const QByteArray &code, const QByteArray &texture, const QByteArray &depth,
                      const QByteArray &description)
{
    // leftJustified and rightJustified pad but do not cut, so the columns hold only while a field
    // fits its width: code in columns 2-11, texture from 25, depth right-aligned in 33-36,
    // description from 38. A depth of "90" becomes "  90".
    return "*" + code.leftJustified(10, ' ') + "  " + QByteArray("KAVEL").leftJustified(11, ' ') +
           texture.leftJustified(6, ' ') + "  " + depth.rightJustified(4, ' ') + " " + description +
           "\r\n";
}

// Returns the list lines without writing a file, so tests can compare them directly.
std::vector<std::string> build(DataList list, const QStringList &files)
{
    std::vector<std::string> lines;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. After a failure the caller still gets the lines built so far.
    EXPECT_TRUE(buildDataList(list, files, lines).ok);
    return lines;
}

} // namespace

// Checks the fixed layout: a number two wide, the name in upper case, the extension, then the
// title without padding at its end.
TEST(DataLists, ExperimentListLines)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("KVDM0101.MZX"),
              experimentTitle("KVDM0101MZ", "NITROGEN RATES ON SANDY SOIL"));
    // The title is longer than 40 characters and is cut in mid-word, after "FORT". The lower-case
    // file name checks that name and extension are both raised to upper case.
    writeFile(
        dir.filePath("kvdm0102.mzx"),
        experimentTitle("KVDM0102MZ", "PLANTING DATES, A TITLE LONGER THAN FORTY CHARACTERS"));
    // Two edge cases in one file. The name is cut to 16 characters, "VERYLONGEXPERIME", with "MZX"
    // after the last dot as its extension. The line ends at column 19, before the title column, so
    // the title stays empty and the row ends in a blank.
    writeFile(dir.filePath("VERYLONGEXPERIMENTNAME.v2.MZX"), "*EXP.DETAILS: short\r\n");
    const auto lines =
        build(DataList::Experiments, {dir.filePath("KVDM0101.MZX"), dir.filePath("kvdm0102.mzx"),
                                      dir.filePath("VERYLONGEXPERIMENTNAME.v2.MZX")});
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "*EXPERIMENT LIST",
                         "",
                         "@# FILENAME EXT ENAME",
                         " 1 KVDM0101 MZX NITROGEN RATES ON SANDY SOIL",
                         " 2 KVDM0102 MZX PLANTING DATES, A TITLE LONGER THAN FORT",
                         " 3 VERYLONGEXPERIME MZX ",
                     }));
}

// The number column is two wide, but a larger number widens the row instead of losing a digit.
TEST(DataLists, ExperimentNumbersFrom100AreWrittenWhole)
{
    QTemporaryDir dir;
    QStringList files;
    for (int i = 1; i <= 105; ++i) {
        // Pads the number to four digits with zeros, so 9 gives "E0009.MZX".
        const QString name = QString("E%1.MZX").arg(i, 4, 10, QLatin1Char('0'));
        // With the one-letter code "X" the name lands in column 17, short of the title column,
        // which is why the rows expected below end after the extension.
        writeFile(dir.filePath(name), experimentTitle("X", "T"));
        files << dir.filePath(name);
    }
    const auto lines = build(DataList::Experiments, files);
    // 105 rows plus three header lines. ASSERT stops the test here if the count is wrong, since
    // the indexes below would otherwise run past the end. File n stands at index n + 2, so file 9
    // is at 3 + 8.
    ASSERT_EQ(lines.size(), 108u);
    EXPECT_EQ(lines[3 + 8], " 9 E0009 MZX ");
    EXPECT_EQ(lines[3 + 99], "100 E0100 MZX ");
    EXPECT_EQ(lines[3 + 104], "105 E0105 MZX ");
}

// One row is written per profile, not per file, and the numbering runs on: the three profiles of
// KV.SOL take 1 to 3 and the first of EXTRA.sol takes 4.
TEST(DataLists, SoilListCountsProfilesAcrossFiles)
{
    QTemporaryDir dir;
    // The title, the "!" comment and the "@" line between profiles must not become rows. A depth
    // of -99 is passed on as it stands, not treated as a missing field.
    writeFile(dir.filePath("KV.SOL"), "*SOILS: Demo soils\r\n"
                                      "! comment\r\n" +
                                          soilHeader("KVDM000001", "S", "150", "Demo loamy sand") +
                                          "@SITE COUNTRY\r\n" +
                                          soilHeader("KVDM000002", "SiL", "90", "Demo silt loam") +
                                          soilHeader("KVDM000003", "C", "-99", "Demo clay"));
    // The title is recognised in mixed case too; otherwise "*Soils: more" would be counted as a
    // profile, because it also starts with "*".
    writeFile(dir.filePath("EXTRA.sol"),
              "*Soils: more\r\n" + soilHeader("KVEX000001", "L", "120", "Extra loam"));
    // Holds a well-formed profile header, so its absence from the list shows that the extension
    // decides, not the content.
    writeFile(dir.filePath("SKIPPED.SDA"), soilHeader("KVXX000001", "L", "1", "never listed"));
    const auto lines = build(DataList::Soil, {dir.filePath("KV.SOL"), dir.filePath("EXTRA.sol"),
                                              dir.filePath("SKIPPED.SDA")});
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "*SOIL LIST",
                  "",
                  "@#   FILENAME EXT SOIL CODE  TEXTURE  DEPTH DESCRIPTION",
                  "   1 KV       SOL KVDM000001 S        150   Demo loamy sand               ",
                  "   2 KV       SOL KVDM000002 SiL      90    Demo silt loam                ",
                  "   3 KV       SOL KVDM000003 C        -99   Demo clay                     ",
                  "   4 EXTRA    SOL KVEX000001 L        120   Extra loam                    ",
              }));
}

// Covers three shapes of weather file: title and location present, no location header, and a first
// line without "*".
TEST(DataLists, WeatherListSiteAndLocation)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("KVDM0101.WTH"),
              "*WEATHER DATA :   Demo station, Kavel plains and more\r\n"
              "\r\n"
              "@ INSI      LAT     LONG  ELEV   TAV   AMP REFHT WNDHT\r\n"
              "  KVDM   29.630  -82.370    10  21.5  11.2 -99.0 -99.0\r\n"
              "@DATE  SRAD  TMAX  TMIN  RAIN\r\n");
    // Without a line of LAT and LONG headings there is no location to copy, so its 40 columns are
    // filled with blanks. "No location" has 11 characters, which leaves 15 blanks in the 26-wide
    // site column.
    writeFile(dir.filePath("NOLAT.WTH"), "*WEATHER: No location\r\n@DATE SRAD\r\n");
    writeFile(dir.filePath("plain.cli"), "Plain climate title\r\nLAT LONG\r\n 29.6 -82.4 10\r\n");
    const auto lines =
        build(DataList::Weather,
              {dir.filePath("KVDM0101.WTH"), dir.filePath("NOLAT.WTH"), dir.filePath("plain.cli")});
    ASSERT_EQ(lines.size(), 6u);
    // Of the 26 characters after the colon, three are leading blanks, so 23 remain, "Demo station,
    // Kavel pla", and three blanks refill the column. The location is likewise cut at 40
    // characters, which leaves "-99" of the value -99.0.
    EXPECT_EQ(
        lines[2],
        "@#   FILENAME EXT SITE NAME.................  LAT.....  LONG.... ELEV.  TAV.. TAMP..");
    // Site: 26 characters after the colon, leading blanks removed; location: columns 7-46.
    EXPECT_EQ(lines[3], "   1 KVDM0101 WTH Demo station, Kavel pla   "
                        "   29.630  -82.370    10  21.5  11.2 -99");
    EXPECT_EQ(lines[4], "   2 NOLAT    WTH No location" + std::string(15 + 40, ' '));
    // No "*" on line 1: the site from the line's start, the location from columns 1-36.
    EXPECT_EQ(lines[5], "   3 PLAIN    CLI Plain climate title       "
                        " 29.6 -82.4 10                          ");
}

// These lists take the first line of the file as heading, without its "*" and without cutting it.
TEST(DataLists, HeadingLists)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("KVDM.PST"), "*PEST COEFFICIENTS FOR THE DEMO MAIZE\r\n");
    writeFile(dir.filePath("MZKAV045.CUL"),
              "*MAIZE CULTIVAR COEFFICIENTS: A HEADING THAT RUNS WELL BEYOND THIRTY-SIX\r\n");
    EXPECT_EQ(build(DataList::Pest, {dir.filePath("KVDM.PST")}),
              (std::vector<std::string>{"*PEST LIST", "", "@#   FILENAME EXT FILE HEADING",
                                        "   1 KVDM     PST PEST COEFFICIENTS FOR THE DEMO MAIZE"}));
    // Index 3 is the first row after the three header lines.
    EXPECT_EQ(build(DataList::Cultivar, {dir.filePath("MZKAV045.CUL")})[3],
              "   1 MZKAV045 CUL MAIZE CULTIVAR COEFFICIENTS: A HEADING THAT RUNS WELL BEYOND "
              "THIRTY-SIX");
    EXPECT_EQ(dataListFileName(DataList::Standard), "STANDARD.LST");
    // Monthly weather has no list file of its own, so its row maps to None.
    EXPECT_EQ(dataListOfRow(Rows::MonthlyWeather), DataList::None);
    EXPECT_EQ(dataListOfRow(Rows::Species), DataList::Species);

    std::vector<std::string> lines;
    // A file that cannot be read fails the whole call, and the status carries its path so that the
    // caller can name it.
    const platform::Status st = buildDataList(DataList::Pest, {dir.filePath("GONE.PST")}, lines);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.file, dir.filePath("GONE.PST"));
}

// Gives each test a fresh temporary suite, profile and scan options, so that lists written by one
// test cannot be seen by another.
class Scan : public ::testing::Test
{
protected:
    // The demo's profile and folder tree without the demo's data files, so each test decides
    // which data files lie where.
    testsupport::TempSuite suite{false};
    CropTable table;
    SuiteProfile profile;
    DataFolders folders;
    RecordingMessages messages;
    ScanOptions options;

    void SetUp() override
    {
        // A copy, so that a test may extend or replace the profile before it scans.
        writeFile(suite.file("KAVELPRO.v45"),
                  readFile(testsupport::demoFolder() + "/KAVELPRO.v45"));
        // A missing folder is reported by the scan, so the folders must exist for the tests that
        // expect no messages. mkpath creates parents as well, which is how "Weather" itself comes
        // about.
        for (const char *folder :
             {"Maize", "Seasonal", "Sequence", "Spatial", "Soil", "StdData", "Weather/Climate",
              "Weather/Generated", "Weather/Monthly", "Economic", "Pest", "Genotype", "Database"})
            QDir().mkpath(suite.file(folder));
        profile.ProfilePath = suite.file("KAVELPRO.v45");
        options.experimentLists = options.weatherLists = options.soilLists = true;
        // Profile entries name paths such as C:\KAVEL45\Maize. This root makes the scan look for
        // them inside the temporary suite.
        options.driveRoot = suite.driveRoot();
    }
    // Reads the profile and scans its folders in one call, so a test that uses it need not call
    // GetProPathData first.
    platform::Status scanAll()
    {
        return GetProfileData(table, profile, folders, options, messages);
    }
};

TEST_F(Scan, WritesEveryListIntoItsFolder)
{
    writeFile(suite.file("Maize/KVDM0101.MZX"), experimentTitle("KVDM0101MZ", "DEMO"));
    writeFile(suite.file("Weather/KVDM0101.WTH"), "*WEATHER DATA : Demo\r\n");
    ASSERT_TRUE(scanAll().ok);
    // The profile keeps paths as written there, with drive and backslashes, while the folders
    // checked below hold the real location in the temporary suite.
    EXPECT_EQ(profile.RowModelCommand[Rows::Maize], "C:\\KAVEL45\\Rovanta045 MZKAV045");
    EXPECT_EQ(profile.RowDataPath[Rows::Maize], "C:\\KAVEL45\\Maize");
    // A row without entries holds a single blank, not an empty string, so a test with isEmpty()
    // would not recognise it.
    EXPECT_EQ(profile.RowModelCommand[1], " ") << "no barley entries in the profile";
    EXPECT_EQ(
        readFile(suite.file("Maize/EXP.LST")),
        QByteArray("*EXPERIMENT LIST\r\n\r\n@# FILENAME EXT ENAME\r\n 1 KVDM0101 MZX DEMO\r\n"));
    EXPECT_TRUE(readFile(suite.file("Weather/WTH.LST")).contains("KVDM0101 WTH Demo"));
    // Soil and experiment lists differ when there is nothing to list: the soil list is still
    // written with its three header lines, but a folder without experiments gets no EXP.LST.
    EXPECT_EQ(
        readFile(suite.file("Soil/SOIL.LST")),
        QByteArray("*SOIL LIST\r\n\r\n@#   FILENAME EXT SOIL CODE  TEXTURE  DEPTH DESCRIPTION\r\n"))
        << "other lists stay with their header lines";
    EXPECT_FALSE(QFileInfo::exists(suite.file("Seasonal/EXP.LST")));
    EXPECT_EQ(folders[SoilData], suite.file("Soil"));
    EXPECT_EQ(folders[DailyWeather], suite.file("Weather"));
    EXPECT_EQ(folders[ClimateData], suite.file("Weather/Climate"));
    EXPECT_EQ(folders[GeneratedWeather], suite.file("Weather/Generated"));
    EXPECT_EQ(folders[MonthlyData], suite.file("Weather/Monthly"));
    EXPECT_EQ(folders[EconomicData], suite.file("Economic"));
    EXPECT_EQ(folders[CultivarData], suite.file("Genotype"));
    EXPECT_EQ(folders[PestData], suite.file("Pest"));
    EXPECT_EQ(folders[StandardData], suite.file("StdData"));
    EXPECT_TRUE(messages.informations.isEmpty()) << messages.informations.join("|").toStdString();
    EXPECT_TRUE(messages.warnings.isEmpty());
}

TEST_F(Scan, ExperimentListRemovedWhenNoExperimentsAndKeptForDisabledCrops)
{
    writeFile(suite.file("Maize/EXP.LST"), "old list\r\n");
    options.cropEnabled = [](int row) { return row != Rows::Maize; };
    // ScanKAVELFolders handles one row from the profile data already in memory, so the profile has
    // to be read first.
    ASSERT_TRUE(profile.GetProPathData().ok);
    ASSERT_TRUE(ScanKAVELFolders(Rows::Maize, table, profile, folders, options, messages).ok);
    EXPECT_EQ(readFile(suite.file("Maize/EXP.LST")), QByteArray("old list\r\n"))
        << "a disabled crop's list is left untouched";
    // An empty function means that no crop is disabled. The Maize folder holds no experiment, so
    // the same scan now deletes the old list instead of leaving outdated rows.
    options.cropEnabled = {};
    ASSERT_TRUE(ScanKAVELFolders(Rows::Maize, table, profile, folders, options, messages).ok);
    EXPECT_FALSE(QFileInfo::exists(suite.file("Maize/EXP.LST")));
}

TEST_F(Scan, HiddenFilesAreNotListed)
{
    writeFile(suite.file("Maize/KVDM0101.MZX"), experimentTitle("KVDM0101MZ", "DEMO"));
    // The name still ends in ".MZX", so a match on the extension alone would let it in as a second
    // experiment.
    writeFile(suite.file("Maize/._KVDM0101.MZX"), "Mac OS X shadow data\r\n");
    // The content is a valid title and profile, so only the leading dot of the name can keep it
    // out of the list.
    writeFile(suite.file("Soil/.KV.SOL"),
              "*SOILS: hidden\r\n" + soilHeader("KVHD000001", "S", "150", "Hidden sand"));
    ASSERT_TRUE(scanAll().ok);
    EXPECT_EQ(
        readFile(suite.file("Maize/EXP.LST")),
        QByteArray("*EXPERIMENT LIST\r\n\r\n@# FILENAME EXT ENAME\r\n 1 KVDM0101 MZX DEMO\r\n"));
    EXPECT_FALSE(readFile(suite.file("Soil/SOIL.LST")).contains("KVHD000001"));
}

TEST_F(Scan, OptionsOffWriteNoListsButRecordFolders)
{
    // Resetting the options also clears the drive root, so it has to be set again before the scan.
    options = ScanOptions{};
    options.driveRoot = suite.driveRoot();
    writeFile(suite.file("Maize/KVDM0101.MZX"), experimentTitle("KVDM0101MZ", "DEMO"));
    ASSERT_TRUE(scanAll().ok);
    EXPECT_FALSE(QFileInfo::exists(suite.file("Maize/EXP.LST")));
    EXPECT_FALSE(QFileInfo::exists(suite.file("Soil/SOIL.LST")));
    EXPECT_EQ(folders[SoilData], suite.file("Soil"));
    EXPECT_EQ(folders[EconomicData], suite.file("Economic"));
}

TEST_F(Scan, MissingFoldersAndLongPaths)
{
    QDir(suite.file("Soil")).removeRecursively();
    QDir(suite.file("Maize")).removeRecursively();
    // "C:\KAVEL45\" has 11 characters, and 60 more make the 71 that the warning quotes.
    const QString longFolder = "C:\\KAVEL45\\" + QString(60, 'x');
    // A profile line holds the entry code, the drive and the path separated by blanks, so the
    // folder is split after "C:".
    writeFile(suite.file("KAVELPRO.v45"), readFile(suite.file("KAVELPRO.v45")) + "WED " +
                                              longFolder.left(2).toLatin1() + " " +
                                              longFolder.mid(2).toLatin1() + "\r\n");
    // Neither a missing folder nor a path that is too long makes the scan fail; both are only
    // reported.
    ASSERT_TRUE(scanAll().ok);
    EXPECT_TRUE(
        messages.informations.contains("The directory " + suite.file("Soil") + " was not found!"));
    EXPECT_TRUE(
        messages.logLines.contains("The directory " + suite.file("Maize") + " was not found!"))
        << "a missing crop folder only goes to the log";
    // ASSERT, because the next check reads the first warning and must not run on an empty list.
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_EQ(messages.warnings[0],
              "The path length for the data path for Daily is too long at 71 characters.  The "
              "maximum is 60. Please edit \n" +
                  profile.ProfilePath + " and edit the current entry, \n" + longFolder + ".");
}

TEST_F(Scan, DirectoryEntryWithoutProgramEntryWritesNoList)
{
    // Replaces the profile from SetUp with directory entries alone. Drive and path are joined
    // without the blank between them, as the data path checked below shows.
    writeFile(suite.file("KAVELPRO.v45"),
              "*TITLE\r\nMZD C: \\KAVEL45\\Maize\r\nSLD C: \\KAVEL45\\Soil\r\n");
    writeFile(suite.file("Maize/KVDM0101.MZX"), experimentTitle("KVDM0101MZ", "DEMO"));
    ASSERT_TRUE(scanAll().ok);
    EXPECT_EQ(profile.RowDataPath[Rows::Maize], "C:\\KAVEL45\\Maize");
    EXPECT_EQ(profile.RowModelCommand[Rows::Maize], " ");
    EXPECT_FALSE(QFileInfo::exists(suite.file("Maize/EXP.LST")));
    EXPECT_EQ(folders[SoilData], "") << "no program entry: the soil folder is not recorded";
    EXPECT_FALSE(QFileInfo::exists(suite.file("Soil/SOIL.LST")));
}

// The bundled demo suite scans cleanly: every data file it holds can be listed.
TEST(DemoSuite, ScansWithoutMessages)
{
    testsupport::TempSuite suite{"Genotype/MZKAV045.CUL",
                                 "Genotype/MZSIM045.CUL",
                                 "Genotype/SUKAV045.SPE",
                                 "KAVELPRO.v45",
                                 "Maize/DEMO2601.MZX",
                                 "Maize/DEMO2602.MZX",
                                 "Pest/",
                                 "Seasonal/DEMO1001.SNX",
                                 "Sequence/DEMO1002.SQX",
                                 "Soil/DE.SOL",
                                 "Soil/SOIL.SOL",
                                 "StdData/CO2045.WDA",
                                 "Weather/Climate/DEMO.CLI",
                                 "Weather/DEMO1010.WTH",
                                 "Weather/DEMO2601.WTH",
                                 "Weather/DEMO2701.WTH",
                                 "Weather/DEMV0001.WTH",
                                 "Weather/DEMV9101.WTH",
                                 "Weather/DEMV9201.WTH",
                                 "Weather/DEMV9301.WTH",
                                 "Weather/DEMV9401.WTH",
                                 "Weather/DEMV9501.WTH",
                                 "Weather/DEMV9601.WTH",
                                 "Weather/DEMV9701.WTH",
                                 "Weather/DEMV9801.WTH",
                                 "Weather/DEMV9901.WTH",
                                 "Weather/Generated/"};
    CropTable table;
    SuiteProfile profile;
    profile.ProfilePath = suite.file("KAVELPRO.v45");
    DataFolders folders;
    RecordingMessages messages;
    ScanOptions options;
    options.experimentLists = options.weatherLists = options.soilLists = true;
    options.driveRoot = suite.driveRoot();
    ASSERT_TRUE(GetProfileData(table, profile, folders, options, messages).ok);
    EXPECT_TRUE(messages.informations.isEmpty()) << messages.informations.join("|").toStdString();
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join("|").toStdString();
    const QByteArray experiments = readFile(suite.file("Maize/EXP.LST"));
    // The blanks on both sides match the extension column, so this counts rows. Two experiment
    // files are in the suite; the lower bound leaves room for more.
    EXPECT_GE(experiments.count(" MZX "), 2) << experiments.toStdString();
    EXPECT_GE(readFile(suite.file("Soil/SOIL.LST")).count(" SOL "), 1);
    EXPECT_GE(readFile(suite.file("Weather/WTH.LST")).count(" WTH "), 1);
    // The cultivar list is written as well, although the options set above name only experiments,
    // weather and soils.
    EXPECT_GE(readFile(suite.file("Genotype/CULTIVAR.LST")).count(" CUL "), 1);
}
