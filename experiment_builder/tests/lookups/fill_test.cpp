// The full lookup fill on a small suite folder, table by table, and its failures.
#include "experiment_builder/core/lookups/experiment_routines.h"
#include "experiment_builder/core/lookups/lookups.h"

#include "experiment_builder/tests/lookups/lookup_fixture.h"
#include "platform/testsupport/in_order.h"
#include <QFile>
#include <QSqlQuery>

using namespace exptables;
using namespace ostrel::lookups;
using lookuptest::tableRows;
using TextRows = std::vector<QStringList>;

namespace
{

// Each test gets its own copy of the suite folder and its own database, because gtest builds a new
// fixture object per test. A test may therefore damage files or tables without touching the
// others.
class FillTest : public ::testing::Test
{
protected:
    // Must stay above lookups: members are built in declaration order, and lookups takes its
    // database and both paths from env.
    lookuptest::SuiteWithDatabase env;
    ReferenceLookups lookups{env.db(), env.suite.path(), env.suite.driveRoot()};
};

// Keeps each reported percentage in order of arrival, so a test can compare the whole sequence and
// not just the last value.
struct ProgressLog : platform::Feedback {
    std::vector<int> values;
    void progress(int p) override { values.push_back(p); }
};

} // namespace

// Runs one fill and compares ten tables as a whole. The queries sort by rowid, so the order in
// which the builders insert rows is part of what is checked.
TEST_F(FillTest, FillsEveryTableWithExactlyTheExpectedRows)
{
    ProgressLog progress;
    const Outcome out = lookups.Fill_All_Lookups(&progress);
    EXPECT_FALSE(out.endProgram);
    // The vectors must match exactly, so a step that is added, dropped, repeated or moved fails
    // here.
    EXPECT_EQ(progress.values, (std::vector<int>{10, 15, 20, 25, 30}));

    // The empty weather file is left out and reported, and so is the second profile of a soil
    // code, named with its file and line; the rest goes on.
    ASSERT_EQ(out.notices.size(), 2u) << lookuptest::noticesText(out);
    // The size check above stops the test when the count is wrong, so indexing 0 and 1 is within
    // range. The order matters too: the weather notice comes before the soil notice.
    EXPECT_TRUE(out.notices[0].where.file.endsWith("EMPT8101.WTH"));
    EXPECT_EQ(out.notices[1].text, "Soil ID is not unique. Soil 'KV00000001' is read once.");
    EXPECT_EQ(out.notices[1].where.file, env.suite.path() + "/Soil/SOIL.SOL");
    // The line number points at the repeated profile in SOIL.SOL, the copy that is left out, not
    // at the kept one in AB.SOL.
    EXPECT_EQ(out.notices[1].where.line, 3);

    // The same text that tableRows writes for a database Null, so a missing description is told
    // apart from an empty one.
    const QString null = "<null>";
    // The table name only labels a failure; the query decides what is read and in which order.
    struct Case {
        const char *table;
        const char *sql;
        TextRows expected;
    };
    // Some rows follow from others. The weather tables list the files first and then the stations,
    // so efgh appears twice, once as a file and once as a station. Peanut has an MPN entry in
    // KAVELPRO but no folder entry of its own, hence its Null folder. AB00000001 and AB00000002
    // share one description, so five soils give four distinct names.
    const std::vector<Case> cases = {
        {"KAVELPRO",
         "SELECT Code, Path FROM KAVELPRO ORDER BY rowid",
         {{"WED", "D: \\KAVEL45\\Weather"},
          {"SLD", "C: \\KAVEL45\\Soil"},
          {"CRD", "C: \\KAVEL45\\Genotype"},
          {"MZD", "C: \\KAVEL45\\Maize"},
          {"MMZ", "C: \\KAVEL45\\Tools\\ABMOD045.EXE ABMOD045"},
          {"WHD", "C: \\KAVEL45\\Wheat"},
          {"MWH", "C: \\KAVEL45\\Tools\\ABCER045.EXE I"},
          {"MSB", "C: \\KAVEL45\\Tools"},
          {"MPN", "C: \\KAVEL45\\Tools\\ABGRO045.EXE ABGRO045"}}},
        {"WeatherLookup",
         "SELECT Code, Description, Station FROM WeatherLookup ORDER BY rowid",
         {{"ABCD8101", "Demo Farm", "ABCD"},
          {"ABCD8201", "Demo Farm", "ABCD"},
          {"efgh", "North Farm A plot", "efgh"},
          {"IJKL9001", null, "IJKL"},
          {"ABCD", "Demo Farm", "ABCD"},
          {"efgh", "North Farm A plot", "efgh"},
          {"IJKL", null, "IJKL"}}},
        {"TotalWeatherLookup",
         "SELECT Code, Description, Observed FROM TotalWeatherLookup ORDER BY rowid",
         {{"ABCD8101", "Demo Farm", "X"},
          {"ABCD8201", "Demo Farm", "X"},
          {"efgh", "North Farm A plot", "X"},
          {"IJKL9001", null, "X"},
          {"ABCD", "Demo Farm", "X"},
          {"efgh", "North Farm A plot", "X"},
          {"IJKL", null, "X"}}},
        {"SimLookUp",
         "SELECT Type, Code, Description FROM SimLookUp ORDER BY rowid",
         {{"1", "E", "On reported emergence day"},
          {"1", "S", "On specified date"},
          {"4", "M", "Measured data"},
          {"4", "G", "Generated data"},
          {"19", "MZMOD", "Maize model"},
          {"19", "WHCER", "Wheat model"},
          {"2", "Y", "Yes"},
          {"2", "N", "No, potential"}}},
        {"CodeLookup",
         "SELECT Type, Code, Description FROM CodeLookup ORDER BY rowid",
         {{"Crop and Weed Species", "WH", "Wheat"},
          {"Crop and Weed Species", "MZ", "Maize"},
          {"Crop and Weed Species", "SB", "Sugarbeet"},
          {"Crop and Weed Species", "PN", "Peanut"},
          {"Crop and Weed Species", "WE", "Weeds"},
          {"Methods - Fertilizer and", "AP001", "Broadcast, not incorporated"},
          {"Methods - Fertilizer and", "AP002", "   Broadcast on flooded/saturated soil (AP002)"},
          {"Drainage", "DR000", "No drainage"},
          {"Drainage", "DR001", "Ditches"}}},
        {"CodeStageLookup",
         "SELECT Name, Code, Label, Description FROM CodeStageLookup ORDER BY rowid",
         {{"MAIZE", "GS001", "SOWN", "Sowing"},
          {"MAIZE", "GS002", "MATR", "Physiological maturity"},
          {"WHEAT", "GS010", "TILL", "Tillering"},
          {"BARLEY", "GS010", "TILL", "Tillering"}}},
        // Sugarbeet's model entry names no model, the weeds have none: neither is listed.
        {"CropLookup",
         "SELECT CODE, Name, KAVEL_Folder, CultivarFile FROM CropLookup ORDER BY rowid",
         {{"MZ", "Maize", "Maize", "MZMOD045.CUL"},
          {"PN", "Peanut", null, "PNGRO045.CUL"},
          {"WH", "Wheat", "Wheat", "WHCER045.CUL"}}},
        {"CropCodesLookup",
         "SELECT CODE, CROP, Description FROM CropCodesLookup ORDER BY rowid",
         {{"MZ", "IB0001", " Early hybrid   "},
          {"MZ", "IB0002", " Farmers late  "},
          {"MZ", "IB0003", "No description"},
          {"WH", "WH0001", " Spring wheat"},
          {"FA", "IB0001", "FALLOW"}}},
        // AB.SOL is listed before SOIL.SOL, so its copy of KV00000001 is the one kept.
        {"SoilLookup",
         "SELECT Code, Depth, Description, SoilFileNumber, SoilFile FROM SoilLookup ORDER BY rowid",
         {{"AB00000001", "   60", "Upland red soil (AB.SOL) ", "2", "AB.SOL"},
          {"KV00000001", "   99", "Same code as in SOIL.SOL (AB.SOL) ", "2", "AB.SOL"},
          {"AB00000002", "   50", "Upland red soil (AB.SOL) ", "2", "AB.SOL"},
          {"AB00000003", "   40", "AB00000003 (AB.SOL) ", "2", "AB.SOL"},
          {"KV00000002", "   30", "Demo clay (SOIL.SOL) ", "1", "SOIL.SOL"}}},
        {"SoilLookup_DistinctNames",
         "SELECT Description, SoilFileNumber, SoilFile FROM SoilLookup_DistinctNames ORDER BY "
         "rowid",
         {{"Upland red soil (AB.SOL) ", "2", "AB.SOL"},
          {"Same code as in SOIL.SOL (AB.SOL) ", "2", "AB.SOL"},
          {"AB00000003 (AB.SOL) ", "2", "AB.SOL"},
          {"Demo clay (SOIL.SOL) ", "1", "SOIL.SOL"}}},
    };
    // EXPECT lets the loop go on after a mismatch, so one run shows every table that differs.
    for (const Case &c : cases)
        EXPECT_EQ(tableRows(env.db(), c.sql), c.expected) << c.table;

    // KAVELPRO keeps the weather folder as "D: \KAVEL45\Weather" and the soil folder as "C:
    // \KAVEL45\Soil", yet both must come out below the suite folder. The drive letter and the
    // blank after it may not reach these paths.
    EXPECT_EQ(lookups.WeatherFolder, env.suite.path() + "/Weather");
    EXPECT_EQ(lookups.GenotypeFolder, env.suite.path() + "/Genotype");
    EXPECT_EQ(lookups.SoilFolder, env.suite.path() + "/Soil");
    EXPECT_EQ(lookups.SoilFileLineCount(), 47); // 29 lines of AB.SOL, 18 kept of SOIL.SOL
    // The first kept line is from AB.SOL, the file that is listed first. The lines follow the same
    // file order as the rows of SoilLookup.
    EXPECT_EQ(lookups.SoilFileLines.front(), "*SOILS: AB soils");
}

// Covers the shorter path: a full fill, then a partial clean, then a refill of only the options
// and soils. The row counts show both that the refilled tables are complete and that the others
// were left alone.
TEST_F(FillTest, RefillReplacesOptionsAndSoilsOnly)
{
    // The feedback argument may be left out. ASSERT is used because the later steps mean nothing
    // without filled tables.
    ASSERT_FALSE(lookups.Fill_All_Lookups().endProgram);
    ASSERT_TRUE(CleanDataBase_Partially(env.db()).ok);
    const Outcome out = lookups.refillOptionAndSoilLookups();
    // The full fill gives two notices on this suite. Here only the soil notice returns, since the
    // refill does not go through the weather files and so does not report the empty one again.
    ASSERT_EQ(out.notices.size(), 1u) << lookuptest::noticesText(out);
    EXPECT_TRUE(out.notices[0].text.contains("'KV00000001' is read once."));
    // Eight rows, as after a full fill. Sixteen would mean that the partial clean had left the old
    // options in place and the refill had added to them.
    EXPECT_EQ(tableRows(env.db(), "SELECT COUNT(*) FROM SimLookUp"), TextRows{{"8"}});
    EXPECT_EQ(tableRows(env.db(), "SELECT COUNT(*) FROM SoilLookup"), TextRows{{"5"}});
    EXPECT_EQ(tableRows(env.db(), "SELECT COUNT(*) FROM SoilLookup_DistinctNames"),
              TextRows{{"4"}});
    EXPECT_EQ(tableRows(env.db(), "SELECT Description FROM SoilLookup WHERE Code = 'KV00000002'"),
              TextRows{{"Demo clay (SOIL.SOL) "}});
    // The nine code rows of the first fill are still there, neither removed by the clean nor
    // doubled by the refill.
    EXPECT_EQ(tableRows(env.db(), "SELECT COUNT(*) FROM CodeLookup"), TextRows{{"9"}});
}

// Each case takes away one thing the fill cannot do without, then checks three results: the
// program is told to end, the last notice names the missing piece, and KAVELPRO is empty again.
TEST_F(FillTest, MissingPiecesEndTheProgramAndUndoTheFill)
{
    struct Case {
        const char *name;
        // Receives the folder of the suite made for this case, so the damage of one case does not
        // carry over to the next.
        std::function<void(const QString &suite)> damage;
        QString message;
    };
    // Removes the profile lines that begin with the given text. Splitting at the line feed leaves
    // a carriage return on its line, so the kept lines go back with the endings they had. The
    // lambda returns nothing because gtest's ASSERT macros need a void function.
    auto rewriteProfile = [](const QString &suite, const char *drop) {
        QFile f(suite + "/KAVELPRO.v45");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        f.close();
        QByteArrayList kept;
        for (const QByteArray &line : bytes.split('\n'))
            if (!line.startsWith(drop))
                kept << line;
        // The file was closed after reading, so it can be opened again here. Truncate matters
        // because the new content is shorter, and old bytes would otherwise remain at the end.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(kept.join('\n'));
    };
    // The messages are written with the folder of env, although the damage is done in another
    // suite; the comparison below swaps the path.
    const std::vector<Case> cases = {
        {"no_profile", [](const QString &s) { QFile::remove(s + "/KAVELPRO.v45"); },
         "File " + env.suite.path() + "/KAVELPRO.v45 was not found."},
        {"no_weather_entry", [&](const QString &s) { rewriteProfile(s, "WED"); },
         "Cannot locate Weather files."},
        {"no_genotype_entry", [&](const QString &s) { rewriteProfile(s, "CRD"); },
         "Cannot locate Genotype files."},
        {"no_soil_entry", [&](const QString &s) { rewriteProfile(s, "SLD"); },
         "Cannot locate Soil files."},
        {"no_simulation_codes", [](const QString &s) { QFile::remove(s + "/Simulation.cde"); },
         "Cannot find file " + env.suite.path() + "/Simulation.cde"},
    };
    for (const Case &c : cases) {
        lookuptest::SuiteWithDatabase fresh;
        c.damage(fresh.suite.path());
        // Built after the damage, so the fill meets the suite in its damaged state from the start.
        ReferenceLookups l(fresh.db(), fresh.suite.path(), fresh.suite.driveRoot());
        const Outcome out = l.Fill_All_Lookups();
        EXPECT_TRUE(out.endProgram) << c.name;
        ASSERT_FALSE(out.notices.empty()) << c.name;
        // Only the last notice is compared, because notices about lesser problems may stand before
        // the one that ends the fill.
        EXPECT_EQ(out.notices.back().text,
                  QString(c.message).replace(env.suite.path(), fresh.suite.path()))
            << c.name;
        // Nothing stays, so the next start builds the lookups again.
        EXPECT_EQ(tableRows(fresh.db(), "SELECT COUNT(*) FROM KAVELPRO"), TextRows{{"0"}})
            << c.name;
    }
}

// Sets two failures side by side: without the detail codes the program must end, while without the
// growth stages the fill goes on and leaves just that table empty.
TEST_F(FillTest, DetailTableErrorsEndTheProgramGrowthStageErrorsDoNot)
{
    QFile::remove(env.suite.path() + "/DETAIL.CDE");
    Outcome out = lookups.Fill_All_Lookups();
    EXPECT_TRUE(out.endProgram);
    // Only the start of the message is fixed, up to and including the file name; the text after it
    // is left open.
    EXPECT_TRUE(out.notices.back().text.startsWith("Cannot open the file." + env.suite.path() +
                                                   "/Detail.cde. "))
        << out.notices.back().text.toStdString();

    // A second suite is needed because the first one has lost its detail file and would end the
    // fill for that reason.
    lookuptest::SuiteWithDatabase other;
    QFile f(other.suite.path() + "/GRSTAGE.CDE");
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("*PHENOLOGY runs to the end\r\nGS001 x\r\n");
    f.close();
    QFile::remove(other.suite.path() + "/GRSTAGE.CDE"); // and when the file is gone altogether
    ReferenceLookups l(other.db(), other.suite.path(), other.suite.driveRoot());
    out = l.Fill_All_Lookups();
    EXPECT_FALSE(out.endProgram);
    EXPECT_EQ(tableRows(other.db(), "SELECT COUNT(*) FROM CodeStageLookup"), TextRows{{"0"}});
    // The crop list still has its three rows, so the missing growth stages did not stop or undo
    // the other builders.
    EXPECT_EQ(tableRows(other.db(), "SELECT COUNT(*) FROM CropLookup"), TextRows{{"3"}});
}

TEST_F(FillTest, WeatherFolderWithoutFilesIsNoError)
{
    // entryList gives bare file names, so the folder is put in front again. The list is complete
    // before the loop starts, and removing files does not disturb it.
    for (const QString &name : QDir(env.suite.path() + "/Weather").entryList(QDir::Files))
        QFile::remove(env.suite.path() + "/Weather/" + name);
    const Outcome out = lookups.Fill_All_Lookups();
    // The repeated soil code is the one thing still worth a notice here; a message about the
    // weather folder would fail this check.
    for (const platform::Notice &n : out.notices)
        EXPECT_TRUE(n.text.endsWith("is read once.")) << n.text.toStdString();
    EXPECT_FALSE(out.endProgram);
    EXPECT_EQ(tableRows(env.db(), "SELECT COUNT(*) FROM WeatherLookup"), TextRows{{"0"}});
    EXPECT_EQ(tableRows(env.db(), "SELECT COUNT(*) FROM TotalWeatherLookup"), TextRows{{"0"}});
    // A known genotype folder shows that the fill went on past the empty weather folder.
    EXPECT_FALSE(lookups.GenotypeFolder.isEmpty());
}

// The bundled demo suite fills its lookups without a message, and its code table knows the
// model its profile names, so a demo experiment keeps its crop model when it is read.
TEST(DemoSuite, FillsWithoutMessages)
{
    testsupport::TempSuite demo{
        "DETAIL.CDE",           "GRSTAGE.CDE",          "Genotype/MZKAV045.CUL",
        "KAVELPRO.v45",         "Simulation.cde",       "Soil/DE.SOL",
        "Soil/SOIL.SOL",        "Weather/DEMO1010.WTH", "Weather/DEMO2601.WTH",
        "Weather/DEMO2701.WTH", "Weather/DEMV0001.WTH", "Weather/DEMV9101.WTH",
        "Weather/DEMV9201.WTH", "Weather/DEMV9301.WTH", "Weather/DEMV9401.WTH",
        "Weather/DEMV9501.WTH", "Weather/DEMV9601.WTH", "Weather/DEMV9701.WTH",
        "Weather/DEMV9801.WTH", "Weather/DEMV9901.WTH"};
    // SQLite creates a missing database file but not a missing folder, so the folder is made
    // first.
    QDir().mkpath(demo.driveRoot() + "/app");
    // Declared before db and lookups, so it is destroyed after them and stays open while they use
    // it.
    platform::db::Connection connection;
    ASSERT_TRUE(CreateDataBaseX(connection, demo.driveRoot() + "/app/OSTRELTEMP2.db").ok);
    const QSqlDatabase db = connection.database();
    ReferenceLookups lookups(db, demo.path(), demo.driveRoot());
    const Outcome out = lookups.Fill_All_Lookups();
    // The demo's quick-experiment soil file repeats the silt loam of its own soil file, the
    // same profile: nothing is lost, nothing is said.
    EXPECT_TRUE(out.ok()) << lookuptest::noticesText(out);
    EXPECT_EQ(tableRows(db, "SELECT CODE, Name, KAVEL_Folder, CultivarFile FROM CropLookup"),
              (TextRows{{"MZ", "Maize", "Maize", "MZKAV045.CUL"}}));
    // The FA row is present although the demo lists only a maize cultivar file, so fallow does not
    // depend on a file of its own.
    EXPECT_EQ(tableRows(db, "SELECT CODE, CROP FROM CropCodesLookup ORDER BY rowid"),
              (TextRows{{"MZ", "KV0001"}, {"MZ", "KV0002"}, {"MZ", "KV0003"}, {"FA", "IB0001"}}));
    // The weather files by name (DEMV's ten yearly files with 2000's first), then the stations;
    // other demo files may lie between them.
    TextRows weather{{"DEMO2601", "Demo Valley", "DEMO"}};
    for (const char *y :
         {"0001", "9101", "9201", "9301", "9401", "9501", "9601", "9701", "9801", "9901"})
        weather.push_back({QStringLiteral("DEMV") + y, "Demo Ridge", "DEMV"});
    // Station rows follow all the file rows, so these two go to the end of the expected sequence.
    weather.push_back({"DEMO", "Demo Valley", "DEMO"});
    weather.push_back({"DEMV", "Demo Ridge", "DEMV"});
    const TextRows listed =
        tableRows(db, "SELECT Code, Description, Station FROM WeatherLookup ORDER BY rowid");
    EXPECT_TRUE(testsupport::containsInOrder(listed, weather))
        << testsupport::inOrderMismatch(listed, weather).toStdString();
    // The name comes back when the model is known; an unknown model would give an empty text.
    EXPECT_EQ(VerifySim_Model(db, "MZKAV"), "MZKAV");
}

// A soil file that opens but cannot be read ends the program with the reading-stage message.
TEST(SoilFileMessages, UnreadableSoilFileNamesTheFile)
{
    lookuptest::SuiteWithDatabase env;
    const QString bad = env.suite.path() + "/Soil/XY.SOL";
    // The memory file of a process opens like a plain file and fails on the first read.
    if (!QFile::link("/proc/self/mem", bad))
        GTEST_SKIP() << "no symbolic links here";
    ReferenceLookups lookups(env.db(), env.suite.path(), env.suite.driveRoot());
    const Outcome out = lookups.Fill_All_Lookups();
    EXPECT_TRUE(out.endProgram);
    ASSERT_FALSE(out.notices.empty());
    // The severity is only Warning although the program ends. Callers must look at endProgram and
    // not judge by the severity of the notice.
    EXPECT_EQ(out.notices.back().severity, platform::Severity::Warning);
    EXPECT_TRUE(out.notices.back().text.startsWith("Invalid information in file  " + bad))
        << out.notices.back().text.toStdString();
}

namespace
{

// Cancels at its n-th poll, as a Cancel pressed while the fill or read runs.
struct CancelAtPoll : platform::Feedback {
    explicit CancelAtPoll(int n) : at(n) {}
    // Counts before comparing, so polls are numbered from 1: with at = 2 the first poll answers
    // false, and the second and all later ones answer true. The answer stays true once given,
    // however often the fill asks again.
    bool isCancelled() const override { return ++polls >= at; }
    int at;
    // Mutable because isCancelled is const in the interface. Tests also read it afterwards to
    // learn how many polls took place.
    mutable int polls = 0;
};

} // namespace

// Each round first runs a full fill to count its polls, then empties the tables and runs a second
// fill that is cancelled at a chosen poll.
TEST_F(FillTest, ACancelUndoesTheWholeFill)
{
    // Early (between the first builders) and late (inside the cultivar files of the last one):
    // either way every table is as empty as before, so the next command builds them again.
    for (const int at : {2, 0}) {
        // The limit is far above the number of polls in a fill of this small suite, so this run
        // only counts and is not cancelled, which the next line checks.
        CancelAtPoll probe(1000000);
        ASSERT_FALSE(lookups.Fill_All_Lookups(&probe).cancelled);
        const int polls = probe.polls;
        // With more than three polls, the early cancel at poll 2 and the late one at the last poll
        // are different places in the fill.
        ASSERT_GT(polls, 3);
        // The counting run has filled the tables. They must be empty again, or rows left from it
        // would look like rows the cancelled fill failed to undo.
        QSqlQuery wipe(env.db());
        for (const char *table :
             {"KAVELPRO", "WeatherLookup", "TotalWeatherLookup", "SimLookUp", "SoilLookup",
              "CodeLookup", "CodeStageLookup", "CropLookup", "CropCodesLookup"})
            ASSERT_TRUE(wipe.exec(QStringLiteral("DELETE FROM %1").arg(table)));

        // Zero stands for the last poll. If the counting run polled 40 times, the rounds cancel at
        // poll 2 and at poll 40; this relies on both runs polling equally often.
        CancelAtPoll cancel(at ? at : polls);
        const Outcome out = lookups.Fill_All_Lookups(&cancel);
        EXPECT_TRUE(out.cancelled) << at;
        // A cancel is reported apart from a failure: the fill is undone, but the program may go
        // on.
        EXPECT_FALSE(out.endProgram);
        for (const char *table :
             {"KAVELPRO", "WeatherLookup", "CodeLookup", "CropLookup", "CropCodesLookup"})
            EXPECT_EQ(tableRows(env.db(), QStringLiteral("SELECT * FROM %1").arg(table)).size(), 0u)
                << table << " after a cancel at poll " << cancel.polls;
    }
}
