// Readers of the code tables and the weather, cultivar and soil files.
#include "common/reference_files/reference_files.h"

#include "platform/testsupport/temp_suite.h"
#include "platform/text_io.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace exprules;
using namespace reffiles;

namespace
{

// The braces pick the vector's iterator-range constructor, because a pointer to a const char *
// cannot become a std::string. Each literal is thus copied into a string of its own.
std::vector<std::string> L(std::initializer_list<const char *> lines)
{
    return {lines.begin(), lines.end()};
}

// Writes the bytes as given: without QIODevice::Text no line end is changed, so a test decides
// between LF and CR LF itself. ASSERT_TRUE needs a void function and leaves only this helper when
// it fails; the test itself runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A layer line in the soil file's own columns: SLB 1-6, SLMH 7-12, SLLL 13-18, SDUL 19-24,
// SSAT 25-30, SRGF 31-36, SSKS 37-42, SBDM 43-48.
std::string layer(const char *slb, const char *slll, const char *sdul, const char *sbdm)
{
    // Eight fields of six characters make 48 columns. "%6s" pads but does not cut, so a value
    // longer than six characters would push all later fields to the right. The columns that
    // soilLayerFromLine does not use hold fixed values.
    char buf[128];
    std::snprintf(buf, sizeof buf, "%6s%6s%6s%6s%6s%6s%6s%6s", slb, "A1", slll, sdul, ".350",
                  "1.000", "7.40", sbdm);
    return buf;
}

// A profile line: code 2-11, source 14-24, texture 26-30, depth 32-36, description 38-67.
std::string profile(const char *code, const char *depth, const char *description)
{
    // The widths pad but do not cut. An identifier of eleven characters therefore runs into the
    // blanks before the source and moves everything after it one column to the right, which one of
    // the soil tests uses on purpose.
    char buf[160];
    std::snprintf(buf, sizeof buf, "*%-10s  %-11s %-5s %5s %s", code, "KAVEL", "SL", depth,
                  description);
    return buf;
}

} // namespace

// ---- Simulation.cde -------------------------------------------------------------------------

TEST(SimulationCodes, GroupsTypesAndEntryLayouts)
{
    // Holds one case for each rule of the reader: lines before any title, the group passed over, a
    // repeated group, both entry layouts, missing descriptions and an unknown title.
    const auto rows = parseSimulationCodes(L({
        "! code table",
        "a line before any title",
        "*Codes for Simulations Options",
        "@C       DESCRIPTION",
        "X        never stored",
        "*Simulation/Options/Water",
        "@C       DESCRIPTION",
        "Y        Yes, simulate water",
        "N        No, potential  ",
        "Y        Yes, simulate water",
        "*Simulation/Options/Water",
        "@C       DESCRIPTION",
        "Y        Yes, simulate water",
        "*Simulation/Crop Models",
        "@CODE      DESCRIPTION",
        "MZMOD      Maize model",
        "ABCDE      Model with a five-letter code",
        "*Simulation/Options/Symbiosis",
        "@C       DESCRIPTION",
        "ABCDE      Model with a five-letter code",
        "U        Farmer's \tchoice",
        "B        ''",
        "C",
        "*An unknown title",
        "@C",
        "Z        under the type above",
    }));
    // The order is that of first appearance and not of the type: 19 comes before 3, although
    // duplicates are found by sorting. The same "ABCDE" line gives code "ABCDE" under the crop
    // models and "A" under type 3. B has only quotes and C has nothing after its code, so the code
    // stands in for the description.
    const std::vector<SimOptionRow> expected = {
        {2, "Y", "Yes, simulate water"},
        {2, "N", "No, potential"},
        {19, "MZMOD", "Maize model"},
        {19, "ABCDE", "Model with a five-letter code"},
        {3, "A", "Model with a five-letter code"},
        {3, "U", "Farmers choice"},
        {3, "B", "B"},
        {3, "C", "C"},
        {3, "Z", "under the type above"},
    };
    EXPECT_EQ(rows, expected);
}

TEST(SimulationCodes, TitleFollowedByTitleAndTitleAtEnd)
{
    // The second title stands where the first group's column header is expected, so it is skipped
    // and does not change the type.
    const auto rows = parseSimulationCodes(L({
        "*Simulation/Options/Water",
        "*Simulation/Outputs",
        "@C       DESCRIPTION",
        "Y        Output under Water",
        "*Simulation/Outputs/Verbose",
        "@C       DESCRIPTION",
    }));
    // The real header line is then read as an entry: "@" from column 1 and "DESCRIPTION" from
    // column 10, under type 2. The last group has a header but no entries and adds nothing.
    const std::vector<SimOptionRow> expected = {
        {2, "@", "DESCRIPTION"},
        {2, "Y", "Output under Water"},
    };
    EXPECT_EQ(rows, expected);
}

TEST(SimulationCodes, EveryKnownTitleHasItsType)
{
    // Checks both ends of the title array and the two types most easily moved by an inserted
    // title. The last call shows that case matters.
    EXPECT_EQ(simulationGroupType("Start Simulation"), 1);
    EXPECT_EQ(simulationGroupType("Simulation/Management/Harvest"), 15);
    EXPECT_EQ(simulationGroupType("Simulation/Crop Models"), 19);
    EXPECT_EQ(simulationGroupType("Simulation/Options/CO2"), 22);
    EXPECT_EQ(simulationGroupType("simulation/options/co2"), 0);
}

// ---- Detail.cde -----------------------------------------------------------------------------

TEST(DetailCodes, SectionsEntriesAndFertilizerMethods)
{
    // Starts with a header part and comment lines that must give no rows, then takes in sections
    // with several entries, an entry without a description and a title directly followed by
    // another title.
    std::vector<CodeRow> rows;
    const auto status = parseDetailCodes(L({
                                             "*EXP.DETAILS: code table",
                                             "! comment",
                                             "@CDE     DESCRIPTION",
                                             "*Crop and Weed Species",
                                             "MZ       Maize",
                                             "WH       Wheat    ",
                                             "*Methods - Fertilizer and Inorganic Chemicals",
                                             "  @CDE   header with a blank first",
                                             "AP001    Broadcast, not incorporated",
                                             "AP002       Broadcast on flooded/saturated soil",
                                             "AP003       Deeply placed urea super granules/p",
                                             "AP004",
                                             "AP005    Farmer's method",
                                             "*Drainage",
                                             "*Field History",
                                             "DR001    Ditches under the first title",
                                         }),
                                         "Detail.cde", rows);
    ASSERT_TRUE(status.ok) << status.describe().toStdString();
    // The section name comes back shortened, so the rows carry this text and not the whole title
    // line.
    const QString fert = "Methods - Fertilizer and";
    // AP002 and AP003 keep the three extra blanks before their descriptions and have their code
    // added at the end; AP001 has neither. The indented "@CDE" line is expected as an entry.
    // "*Field History" follows a title directly, so it is cut like an entry, with nine characters
    // of code and the rest as description, and DR001 stays under "Drainage".
    const std::vector<CodeRow> expected = {
        {"Crop and Weed Species", "MZ", "Maize"},
        {"Crop and Weed Species", "WH", "Wheat"},
        {fert, "@CDE", "header with a blank first"},
        {fert, "AP001", "Broadcast, not incorporated"},
        {fert, "AP002", "   Broadcast on flooded/saturated soil (AP002)"},
        {fert, "AP003", "   Deeply placed urea super granules/p (AP003)"},
        {fert, "AP004", "No description"},
        {fert, "AP005", "Farmers method"},
        {"Drainage", "*Field Hi", "story"},
        {"Drainage", "DR001", "Ditches under the first title"},
    };
    EXPECT_EQ(rows, expected);
}

TEST(DetailCodes, InvalidDataNamesFileAndLine)
{
    struct Case {
        const char *name;
        std::vector<std::string> lines;
        int line;
    };
    // The number in each case is the line the failure must name, counted from 1. In the first two
    // cases the bad line is a heading with nothing after it.
    const std::vector<Case> cases = {
        {"exp_last_line", L({"*Drainage", "DR001    Ditches", "*EXP.DETAILS"}), 3},
        {"title_last_line", L({"*Drainage", "DR001    Ditches", "*Tillage"}), 3},
        {"entry_before_title", L({"DR001    Ditches", "*Drainage", "DR002    x"}), 1},
        {"entry_without_code", L({"*Drainage", "         no code"}), 2},
    };
    for (const Case &c : cases) {
        std::vector<CodeRow> rows;
        const auto status = parseDetailCodes(c.lines, "/suite/Detail.cde", rows);
        EXPECT_FALSE(status.ok) << c.name;
        EXPECT_EQ(status.line, c.line) << c.name;
        // The path follows the first sentence without a blank between them, and the comparison
        // takes in that exact form.
        EXPECT_TRUE(status.message.startsWith("The file contains invalid data./suite/Detail.cde. "))
            << c.name << ": " << status.message.toStdString();
        // The first two files hold a good entry before the bad line, so this also shows that
        // entries already read are not handed out after a failure.
        EXPECT_TRUE(rows.empty()) << c.name;
    }
}

// ---- GRSTAGE.CDE ----------------------------------------------------------------------------

TEST(GrowthStages, GroupNames)
{
    // The bracket branch trims the name, so no blank is left in front here.
    EXPECT_EQ(stageGroupName("*Growth and Development Codes - Wheat, Barley (cereals)"),
              "Wheat, Barley");
    // Without a bracket the blank after the dash stays; parseGrowthStages trims it later.
    EXPECT_EQ(stageGroupName("*Growth and Development Codes - Sweet Corn"), " Sweet Corn");
    EXPECT_EQ(stageGroupName("*Growth and Development Codes -"), "");
}

TEST(GrowthStages, GroupsSplitsAndSkippedLines)
{
    // Stage lines before a named group, and those under a title without a name, must give no rows.
    // The phenology title inside the Sweet Corn group must not end that group, while the section
    // headed "*PHENOLOGY" is left out up to the next title. Nothing after the stage references
    // title is read.
    std::vector<StageRow> rows;
    const auto status =
        parseGrowthStages(L({
                              "*EXP.DETAILS: stage codes",
                              "GS001 ORPHN  before any title",
                              "*Growth and Development Codes -",
                              "GS001 EMPTY  group without a name",
                              "*Growth and Development Codes - Sweet Corn",
                              " @CDE LABEL  DESCRIPTION",
                              "GS001 SOWN  Sowing",
                              "*Phenological/Growth Stage Codes",
                              "GS002 EMRG  Emergence of the sweet corn",
                              "*PHENOLOGY table not used",
                              "GS999 XXXX  skipped",
                              "*Growth and Development Codes - Wheat, Barley, Sweet Corn (cereals)",
                              "GS010 TILL  Tillering",
                              "*Growth and Development Codes - Sugarbeet, Rye",
                              "GS020 LEAF",
                              "*Growth and Development Stage References",
                              "GS030 LATE   not read",
                          }),
                          "GRSTAGE.CDE", rows);
    ASSERT_TRUE(status.ok) << status.describe().toStdString();
    auto row = [](const char *name, const char *code, const char *label, const char *desc) {
        return StageRow{name, QString(code), QString(label), desc};
    };
    // The two rows of the single crop come first and the split ones after them. "SWEET CORN" and
    // "SWEETCORN" are different names here: only names taken from a list of crops lose their inner
    // blanks. The label and code are present in each row, so the helper always gives them a value.
    const std::vector<StageRow> expected = {
        row("SWEET CORN", "GS001", "SOWN", "Sowing"),
        row("SWEET CORN", "GS002", "EMRG", "Emergence of the sweet corn"),
        row("WHEAT", "GS010", "TILL", "Tillering"),
        row("BARLEY", "GS010", "TILL", "Tillering"),
        row("SWEETCORN", "GS010", "TILL", "Tillering"),
        row("SUGARBEET", "GS020", "LEAF", "No description"),
        row("RYE", "GS020", "LEAF", "No description"),
    };
    EXPECT_EQ(rows, expected);
}

TEST(GrowthStages, PhenologySectionToEndOfFileStoresNothing)
{
    std::vector<StageRow> rows;
    const auto status = parseGrowthStages(
        L({"*Growth and Development Codes - Maize", "GS001 SOWN  Sowing", "*PHENOLOGY", "x y z"}),
        "GRSTAGE.CDE", rows);
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.line, 3);
    EXPECT_TRUE(rows.empty());
}

TEST(GrowthStages, ElevenCropsInOneTitleAllGetRows)
{
    // One stage line under eleven crops gives eleven rows, in the order of the title, so the
    // number of crops is not bounded by a small fixed limit.
    std::vector<StageRow> rows;
    ASSERT_TRUE(parseGrowthStages(L({"*Growth and Development Codes - A,B,C,D,E,F,G,H,I,J,K",
                                     "GS001 SOWN  Sowing"}),
                                  "GRSTAGE.CDE", rows)
                    .ok);
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows.back().name, "K");
}

// ---- weather, cultivar and soil lines --------------------------------------------------------

TEST(WeatherFiles, DescriptionOfFirstLine)
{
    // Covers the quotes, the empty text, -99 with blanks around it, a line without a colon, and a
    // tab with a second colon. In the last case 55 digits follow the colon and a blank. The blank
    // is the first of the 50 bytes kept, so 49 digits remain.
    const std::vector<std::pair<const char *, std::optional<QString>>> cases = {
        {"*WEATHER DATA : North Farm 'A' plot", QString("North Farm A plot")},
        {"*WEATHER DATA : ", std::nullopt},
        {"*WEATHER DATA :  -99 ", std::nullopt},
        {"No colon on this line", QString("No colon on this line")},
        {"*WEATHER: a\tb: c", QString("a b: c")},
        {"*WEATHER: 1234567890123456789012345678901234567890123456789012345",
         QString("1234567890123456789012345678901234567890123456789")},
    };
    for (const auto &[line, expected] : cases)
        EXPECT_EQ(weatherDescription(line), expected) << line;
}

TEST(WeatherFiles, ReadsFirstLineOnlyAndRefusesEmptyFile)
{
    // The folder and the files in it are deleted when dir goes out of scope.
    QTemporaryDir dir;
    writeFile(dir.filePath("ABCD8101.WTH"), "*WEATHER DATA : Demo station\r\n@DATE SRAD\r\n");
    WeatherFileRow row;
    ASSERT_TRUE(readWeatherFileRow(dir.filePath("ABCD8101.WTH"), row).ok);
    EXPECT_EQ(row.code, "ABCD8101");
    EXPECT_EQ(row.station, QString("ABCD"));
    EXPECT_EQ(row.description, QString("Demo station"));

    // The file exists and opens, so the failure comes from the check for zero bytes and not from
    // opening it.
    writeFile(dir.filePath("EMPT.WTH"), "");
    const auto status = readWeatherFileRow(dir.filePath("EMPT.WTH"), row);
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.file, dir.filePath("EMPT.WTH"));
}

TEST(CultivarFiles, CultivarLinesOnly)
{
    // The title, the column header, both comments and the "$" line must give no rows, which leaves
    // the last three lines.
    const auto rows = parseCultivarLines(L({
        "*MAIZE CULTIVAR COEFFICIENTS",
        "@VAR#  VRNAME.......... EXPNO   ECO#",
        "! comment",
        "   ! indented comment",
        "$ something",
        "IB0001 Early 'short' hyb    . IB0001",
        "IB0002",
        "       name without number",
    }));
    // An assertion that ends the test, because the checks below index up to rows[2].
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].number, QString("IB0001"));
    // Columns 7-22 hold " Early 'short' h": the leading blank stays, the quotes go, and the cut
    // falls inside the last word.
    EXPECT_EQ(rows[0].description, " Early short h");
    EXPECT_EQ(rows[1].description, "No description");
    // A line with blank number columns is still a cultivar, with no value for its number.
    EXPECT_FALSE(rows[2].number.has_value());
}

TEST(SoilFiles, ListingAndNumbering)
{
    // MYSOILS.SOL has too long a name and AB.WTH another extension, so three of the five files are
    // left.
    QTemporaryDir dir;
    for (const char *name : {"AB.SOL", "soil.sol", "XY.SOL", "MYSOILS.SOL", "AB.WTH"})
        writeFile(dir.filePath(name), "*SOILS\r\n");
    const auto files = listSoilFiles(dir.path());
    // The listing runs by name without regard to case, which puts soil.sol between the other two.
    // It takes number 1 there and uses up none of the running numbers, so XY.SOL gets 3 and not 4.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(QFileInfo(files[0].path).fileName(), "AB.SOL");
    EXPECT_EQ(files[0].number, 2);
    EXPECT_EQ(QFileInfo(files[1].path).fileName(), "soil.sol");
    EXPECT_EQ(files[1].number, 1);
    EXPECT_EQ(files[2].number, 3);
}

TEST(SoilFiles, ProfilesAndKeptLines)
{
    // parseSoilFile only appends, so both vectors have to start empty for the counts below to
    // hold.
    std::vector<std::string> kept;
    std::vector<SoilProfileRow> profiles;
    parseSoilFile(std::vector<std::string>({
                      "*SOILS: Demo soils",
                      "",
                      "! a comment",
                      profile("DEMO000001", "45", "Demo 'sandy' loam"),
                      "@SITE        COUNTRY",
                      profile("DEMO000002", "120", ""),
                  }),
                  2, "ab.sol", kept, profiles);
    // The title, two profile lines and the "@SITE" line are kept; the empty line and the comment
    // are not.
    EXPECT_EQ(kept.size(), 4u);
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[0].code, QString("DEMO000001"));
    // The depth is the whole field of five characters, blanks included, as the profile helper pads
    // it.
    EXPECT_EQ(profiles[0].depth, QString("   45"));
    EXPECT_EQ(profiles[0].description, "Demo sandy loam");
    EXPECT_EQ(profiles[0].fileName, "AB.SOL");
    EXPECT_EQ(profiles[0].fileNumber, 2);
    EXPECT_EQ(profiles[1].description, "DEMO000002"); // no description: the code stands in
}

TEST(SoilFiles, LayersFromTheirOwnColumns)
{
    // The title line also begins with "*", but its identifier columns read "SOILS: Dem", so the
    // search goes past it. Both profiles have exactly five lines before their first layer, as
    // soilLayers expects.
    const std::vector<std::string> lines = {
        "*SOILS: Demo soils",
        "*DEMO000001  KAVEL       SL      45 Demo sandy loam",
        "@SITE        COUNTRY",
        " Demo farm   Nowhere",
        "@ SCOM  SALB",
        "    BK   .13",
        "@  SLB  SLMH  SLLL  SDUL  SSAT  SRGF  SSKS  SBDM",
        layer("15", ".0865", ".2205", "1.30"),
        layer("45", ".120", ".320", "-99"),
        "@  SLB  SLPX",
        "    15   1.0",
        "*DEMO000002  KAVEL       SL      30 Short lines",
        "@SITE",
        " x",
        "@ SCOM",
        "    BK",
        "@  SLB  SLMH  SLLL  SDUL",
        "    30    A1  .100  .300",
    };
    // ".0865" fills its field: read from the field it is written in, not one column to the
    // right, it stays 0.0865.
    const std::vector<SoilLayer> first = {{15, 0.0865, 0.2205, 1.30}, {45, 0.12, 0.32, -99}};
    // Two layers and no more: the line "@  SLB  SLPX" ends the block, so the "15   1.0" row
    // beneath it is not taken for a third.
    EXPECT_EQ(soilLayers(lines, "DEMO000001"), first);
    // The last profile ends with the last line; a line ending before SBDM has no density.
    const std::vector<SoilLayer> last = {{30, 0.1, 0.3, -99}};
    EXPECT_EQ(soilLayers(lines, "DEMO000002"), last);
    // An unknown code gives an empty list and no failure.
    EXPECT_TRUE(soilLayers(lines, "NOSUCHSOIL").empty());
    EXPECT_TRUE(soilLayers(lines, "demo000001").empty()); // the search is exact
}

// Every profile the look-up lists finds its layers (and its header) by the code listed: the
// identifier's own columns, read as the listing reads them.
TEST(SoilFiles, ListedProfileFindsItsLayers)
{
    // The identifier with the euro sign is written as two literals, because a hex escape would
    // otherwise take in the digits that follow it. It fills its ten columns exactly, while the
    // other one is eleven characters long and is listed as "DEMO000001".
    const struct {
        const char *name;
        std::string profileLine;
    } cases[] = {
        // An identifier one character too long: the listing keeps its ten columns.
        {"identifier against the source", profile("DEMO0000012", "45", "Too long")},
        // A byte that the code page makes a character beyond Latin-1.
        {"euro sign in the identifier", profile("DEMO\x80"
                                                "00001",
                                                "45", "Euro")},
    };
    for (const auto &c : cases) {
        const std::vector<std::string> file = {
            "*SOILS: Demo soils",
            c.profileLine,
            "@SITE",
            " x",
            "@ SCOM",
            "    BK",
            "@  SLB  SLMH  SLLL  SDUL  SSAT  SRGF  SSKS  SBDM",
            layer("15", ".0865", ".2205", "1.30"),
        };
        std::vector<std::string> kept;
        std::vector<SoilProfileRow> profiles;
        // The searches below use the lines and the code that come out of this call, and not a code
        // typed into the test, so a difference between listing and searching shows up as a missing
        // profile.
        parseSoilFile(file, 2, "de.sol", kept, profiles);
        ASSERT_EQ(profiles.size(), 1u) << c.name;
        ASSERT_TRUE(profiles[0].code) << c.name;
        const std::vector<SoilLayer> layers = {{15, 0.0865, 0.2205, 1.30}};
        EXPECT_EQ(soilLayers(kept, *profiles[0].code), layers) << c.name;
        // Compared with the listed depth and not with "45": the overlong identifier moves the
        // depth one column to the right, and what matters is that both readers cut the same
        // columns.
        EXPECT_EQ(soilHeader(kept, *profiles[0].code).depth, profiles[0].depth->trimmed())
            << c.name;
    }
}

TEST(WeatherYears, StartLinesOfAMultiYearFile)
{
    QTemporaryDir dir;
    // The first year line also holds a duration, which must not become part of the year; the
    // second "@START" has no other heading after it.
    writeFile(dir.filePath("ABCD.CLI"), "*CLIMATE\n@START  DURN\n  1982    20\n@START\n  1990\n");
    std::vector<QString> years;
    ASSERT_TRUE(readStartYears(dir.filePath("ABCD.CLI"), years).ok);
    EXPECT_EQ(years, (std::vector<QString>{"1982", "1990"}));

    writeFile(dir.filePath("BAD.CLI"), "*CLIMATE\n@START");
    // Needed because the reader appends; the years of the first file would otherwise still be in
    // the vector.
    years.clear();
    const auto status = readStartYears(dir.filePath("BAD.CLI"), years);
    EXPECT_FALSE(status.ok);
    // The "@START" line is the second and last line of the file, even without a line end after it.
    EXPECT_EQ(status.line, 2);
}

// The code tables shipped in the demo suite read without errors into the groups the editors use.
TEST(DemoCodeTables, ReadCleanly)
{
    std::vector<std::string> lines;
    const QString demo = testsupport::demoFolder();
    ASSERT_TRUE(platform::readTextLines(demo + "/Simulation.cde", lines).ok);
    const auto options = parseSimulationCodes(lines);
    EXPECT_EQ(
        std::count_if(options.begin(), options.end(), [](const auto &r) { return r.type == 19; }),
        5);
    // Each of the 22 types needs at least one entry with a description, so a title in the demo
    // file that no longer matches its text in the array fails here with its number.
    for (int type = 1; type <= 22; ++type)
        EXPECT_TRUE(std::any_of(options.begin(), options.end(), [&](const auto &r) {
            return r.type == type;
        })) << type;

    ASSERT_TRUE(platform::readTextLines(demo + "/DETAIL.CDE", lines).ok);
    std::vector<CodeRow> codes;
    ASSERT_TRUE(parseDetailCodes(lines, "DETAIL.CDE", codes).ok);
    // Looks for both changes the reader makes to such an entry: the shortened section name and the
    // code added after the description.
    EXPECT_TRUE(std::any_of(codes.begin(), codes.end(), [](const CodeRow &r) {
        return r.type == "Methods - Fertilizer and" && r.description.endsWith("(AP013)");
    }));

    ASSERT_TRUE(platform::readTextLines(demo + "/GRSTAGE.CDE", lines).ok);
    std::vector<StageRow> stages;
    ASSERT_TRUE(parseGrowthStages(lines, "GRSTAGE.CDE", stages).ok);
    // The names are upper case, as parseGrowthStages stores them, whether a crop has a title of
    // its own or shares one.
    for (const char *crop : {"MAIZE", "WHEAT", "BARLEY", "SOYBEAN", "PEANUT", "RICE"})
        EXPECT_TRUE(std::any_of(stages.begin(), stages.end(), [&](const StageRow &r) {
            return r.name == crop;
        })) << crop;
}
