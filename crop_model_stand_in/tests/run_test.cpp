/*
 * Runs the model on temporary copies of parts of the demo suite and checks exit codes, output
 * files, warnings and error texts. A test names the parts it needs, edits them where the case asks
 * for it, writes a batch or run file, and then calls runModel with the arguments, the working
 * folder and the suite folder; one test starts the real program instead. Input must be in place
 * before the run, and results are read back from the working folder. Several checks cut fixed
 * columns out of Summary.OUT or an .OSU file, where four heading lines come first, so record n has
 * index 3 + n.
 */
#include "crop_model_stand_in/core/run.h"

#include "platform/process.h"
#include "platform/testsupport/temp_suite.h"
#include "platform/testsupport/write_limit.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace standin;

namespace
{

// One batch row. writeBatch puts the folder in front of the name, and fills the other four numbers
// itself.
struct Row {
    QString experiment; // name in the Maize folder
    int trtno;
};

// The batch file as the simulation dialog writes it: header lines, then the experiment's full
// name padded to 92 columns and five numbers in seven columns each.
void writeBatch(const QString &folder, const std::vector<Row> &rows,
                const char *name = "KAVBatch.v45")
{
    std::vector<std::string> lines = {"$BATCH(MAIZE)",
                                      "!",
                                      "! Directory    : " + folder.toStdString(),
                                      "! Command Line : Rovanta045 MZKAV045 B KAVBatch.v45",
                                      "! Crop         : Maize        ",
                                      "! Experiment   : " + rows.front().experiment.toStdString(),
                                      "! ExpNo        : 1",
                                      "! Debug        : Rovanta045 MZKAV045 \" B KAVBatch.v45\"",
                                      "!",
                                      "@FILEX" + std::string(88, ' ') +
                                          "TRTNO     RP     SQ     OP     CO"};
    for (const Row &r : rows) {
        // leftJustified pads but does not cut, so a path longer than 92 characters stays whole and
        // pushes the numbers to the right.
        QByteArray line = (folder + "/" + r.experiment).toLatin1().leftJustified(92, ' ');
        // In the order of the headings: TRTNO, then RP 1, SQ 0, OP 1 and CO 0.
        for (int v : {r.trtno, 1, 0, 1, 0})
            line += QByteArray::number(v).rightJustified(7, ' ');
        lines.push_back(line.toStdString());
    }
    // A failed ASSERT leaves this helper only; the calling test goes on and then fails on its own
    // checks.
    ASSERT_TRUE(platform::writeTextLines(QDir(folder).filePath(name), lines).ok);
}

// Gives an empty string for a file that cannot be read as well as for one without lines, so a
// comparison with real text fails in both cases without indexing an empty vector.
std::string firstLine(const QString &path)
{
    std::vector<std::string> lines;
    if (!platform::readTextLines(path, lines) || lines.empty())
        return {};
    return lines.front();
}

// The bytes as they are, CR LF included, so texts looked for across line ends need "\r\n". A file
// that cannot be opened gives an empty string: a check that some text is absent says something
// only beside one that the file exists or holds other text.
std::string wholeFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

// What one run mode should produce. seriesSummary tells whether the mode writes an .OSU file per
// experiment; summaryHeaderStart is the start of that file's column header and is looked at only
// when seriesSummary is true.
struct ModeCase {
    const char *letter;
    bool seriesSummary;
    const char *summaryHeaderStart;
};

class RunModes : public testing::TestWithParam<ModeCase>
{
};

// The batch mixes two experiments, so the test shows both what belongs to one experiment (.OPG,
// .OSU) and what covers the whole batch (PlantGro.OUT, OUTPUT.LST). The run numbers go on across
// experiments: the third row, from DEMO2602, is run 3.
TEST_P(RunModes, WritesTheOutputsOfTheMode)
{
    const ModeCase &m = GetParam();
    testsupport::TempSuite suite{"Genotype/MZKAV045.CUL", "KAVELPRO.v45",
                                 "Maize/DEMO2601.MZA",    "Maize/DEMO2601.MZX",
                                 "Maize/DEMO2602.MZX",    "Weather/DEMO1010.WTH",
                                 "Weather/DEMO2601.WTH",  "Weather/DEMO2701.WTH"};
    const QString maize = suite.file("Maize");
    writeBatch(maize, {{"DEMO2601.MZX", 1}, {"DEMO2601.MZX", 4}, {"DEMO2602.MZX", 2}});
    const RunSummary result = runModel({"MZKAV045", m.letter, "KAVBatch.v45"}, maize, suite.path());
    ASSERT_EQ(result.exitCode, 0) << result.error.describe().toStdString();
    EXPECT_TRUE(result.warnings.empty());
    for (const char *name :
         {"PlantGro.OUT", "Overview.OUT", "Summary.OUT", "Evaluate.OUT", "OUTPUT.LST",
          "DEMO2601.OPG", "DEMO2601.OOV", "DEMO2601.OEV", "DEMO2602.OPG"})
        EXPECT_TRUE(QFileInfo::exists(maize + "/" + name)) << name;
    // A run without warnings must leave no warning file, not an empty one.
    EXPECT_FALSE(QFileInfo::exists(maize + "/Warning.out"));
    EXPECT_FALSE(QFileInfo::exists(maize + "/Error.out"));

    const std::string list = wholeFile(maize + "/OUTPUT.LST");
    EXPECT_EQ(QFileInfo::exists(maize + "/DEMO2601.OSU"), m.seriesSummary);
    // The list has to agree with the disk: the .OSU file is named there exactly when the mode
    // writes it.
    EXPECT_EQ(list.find("DEMO2601.OSU  ") != std::string::npos, m.seriesSummary);
    if (m.seriesSummary) {
        std::vector<std::string> osu;
        ASSERT_TRUE(platform::readTextLines(maize + "/DEMO2601.OSU", osu).ok);
        ASSERT_EQ(osu.size(), 6u); // head of four lines, treatments 1 and 4
        EXPECT_EQ(osu[0], "*SUMMARY : DEMO2601MZ NITROGEN X IRRIGATION, DEMO VALLEY");
        // rfind with position 0 can match at the start only, so this is a test for a prefix.
        // osu[3] is the last of the four heading lines, the one with the column codes.
        EXPECT_EQ(osu[3].rfind(m.summaryHeaderStart, 0), 0u) << osu[3];
        // The experiment's own summary holds its own runs only.
        EXPECT_EQ(firstLine(maize + "/DEMO2602.OSU"),
                  "*SUMMARY : DEMO2602MZ PLANTING DATES, DEMO VALLEY");
    }
    // One growth block per run, in run order.
    const std::string growth = wholeFile(maize + "/PlantGro.OUT");
    EXPECT_NE(growth.find("*RUN   1        : Rainfed, no N"), std::string::npos);
    EXPECT_NE(growth.find("*RUN   3        : Mid planting"), std::string::npos);
    // Three batch rows of one season make three runs; a fourth block would mean that a row was run
    // twice.
    EXPECT_EQ(growth.find("*RUN   4"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Modes, RunModes,
                         testing::Values(ModeCase{"B", false, ""}, ModeCase{"E", false, ""},
                                         ModeCase{"N", true, "@RP TN ROC CR TNAM"},
                                         ModeCase{"Q", true, "@RUNNO TN   ROC CR TNAM"},
                                         ModeCase{"S", false, ""}),
                         [](const testing::TestParamInfo<ModeCase> &info) {
                             // The letter ends the test's name, as in
                             // Modes/RunModes.WritesTheOutputsOfTheMode/N. gtest needs these
                             // endings to be unique and made of letters, digits or underscores.
                             return std::string(info.param.letter);
                         });

// A blank maximum temperature in the station's file is filled from the fixed climate, and
// Warning.out says which value, from which file and line, on how many days.
TEST(Run, AMissingWeatherValueFilledIsSaid)
{
    testsupport::TempSuite suite{"Genotype/MZKAV045.CUL", "KAVELPRO.v45",
                                 "Maize/DEMO2601.MZA",    "Maize/DEMO2601.MZX",
                                 "Weather/DEMO1010.WTH",  "Weather/DEMO2601.WTH",
                                 "Weather/DEMO2701.WTH"};
    const QString maize = suite.file("Maize");
    const QString weather = suite.file("Weather/DEMO2601.WTH");
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::readTextLines(weather, lines).ok);
    // Day 150 (line 155): TMAX blank; day 151: TMAX -99.
    ASSERT_EQ(lines[154].substr(0, 5), "26150");
    lines[154].replace(12, 5, "     ");
    lines[155].replace(12, 5, "  -99");
    ASSERT_TRUE(platform::writeTextLines(weather, lines).ok);
    writeBatch(maize, {{"DEMO2601.MZX", 1}});
    const RunSummary result = runModel({"MZKAV045", "B", "KAVBatch.v45"}, maize, suite.path());
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_NE(wholeFile(maize + "/Warning.out")
                  .find("DEMO2601.WTH, line 155: TMAX is missing (blank or -99) on 2 days from "
                        "this line on; the fixed climate's 28 C stands in."),
              std::string::npos)
        << wholeFile(maize + "/Warning.out");
}

// Three seasons per treatment: a seasonal series keeps each treatment's seasons together (the
// seasonal reader counts replications per treatment); a sequence goes year by year through the
// listed treatments, RUNNO counting its runs.
TEST(Run, SeriesOrderOfSeasonalAndSequenceRuns)
{
    struct Case {
        const char *mode;
        std::vector<std::string> keys; // treatment and run columns of the .OSU records
    } cases[] = {
        {"N", {"  1  1", "  2  1", "  3  1", "  4  4", "  5  4", "  6  4"}},
        {"Q",
         {"     1  1   ", "     2  4   ", "     3  1   ", "     4  4   ", "     5  1   ",
          "     6  4   "}},
    };
    for (const Case &c : cases) {
        testsupport::TempSuite suite{"Genotype/MZKAV045.CUL", "KAVELPRO.v45",
                                     "Maize/DEMO2601.MZA",    "Maize/DEMO2601.MZX",
                                     "Weather/DEMO1010.WTH",  "Weather/DEMO2601.WTH",
                                     "Weather/DEMO2701.WTH"};
        const QString maize = suite.file("Maize");
        QFile f(maize + "/DEMO2601.MZX");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        f.close();
        // NYERS goes from 1 to 3 at the same width, so NREPS, START and SDATE stay in their
        // columns.
        bytes.replace(" 1 GE              1     1     S 26110",
                      " 1 GE              3     1     S 26110");
        ASSERT_TRUE(platform::writeFileAtomically(maize + "/DEMO2601.MZX", bytes).ok);
        writeBatch(maize, {{"DEMO2601.MZX", 1}, {"DEMO2601.MZX", 4}});
        const RunSummary result =
            runModel({"MZKAV045", c.mode, "KAVBatch.v45"}, maize, suite.path());
        ASSERT_EQ(result.exitCode, 0) << c.mode;
        std::vector<std::string> osu;
        ASSERT_TRUE(platform::readTextLines(maize + "/DEMO2601.OSU", osu).ok);
        // Four heading lines and 2 treatments x 3 seasons = 6 records.
        ASSERT_EQ(osu.size(), 4u + 6u) << c.mode;
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(osu[4 + i].substr(0, c.keys[i].size()), c.keys[i])
                << c.mode << " record " << i;
        // Seasons two and three lie in years the weather file lacks: said in Warning.out.
        EXPECT_NE(wholeFile(maize + "/Warning.out").find("the fixed climate stands in for them"),
                  std::string::npos)
            << c.mode;
        // Each season starts a year after the one before.
        const size_t sdat = c.keys[0].size() == 6 ? 43 : 48;
        EXPECT_EQ(osu[4].substr(sdat, 5), "26110");
        // The second season of treatment 1 is the second record (index 5) in mode N and the third
        // (index 6) in mode Q, since treatment 4 comes between. One year later adds 1000 to the
        // date: 26110 becomes 27110.
        EXPECT_EQ(osu[c.mode[0] == 'N' ? 5 : 6].substr(sdat, 5), "27110") << c.mode;
    }
}

// NREPS repeats a sequence: RUNNO starts again at 1, the dates stay those of the first
// replicate, and replicate 2 reads each day's weather a year later, so its first year grows as
// replicate 1's second year did.
TEST(Run, SequenceReplicatesRepeatTheSequenceWithLaterWeather)
{
    testsupport::TempSuite suite{"Genotype/MZKAV045.CUL", "KAVELPRO.v45",
                                 "Maize/DEMO2601.MZA",    "Maize/DEMO2601.MZX",
                                 "Weather/DEMO1010.WTH",  "Weather/DEMO2601.WTH"};
    // The second year runs on the fixed climate: the station's files end with 2026 here.
    for (const QString &name :
         QDir(suite.file("Weather")).entryList({"DEMO27*.WTH", "DEMO28*.WTH"}, QDir::Files))
        ASSERT_TRUE(QFile::remove(suite.file("Weather/" + name)));
    const QString maize = suite.file("Maize");
    QFile f(maize + "/DEMO2601.MZX");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    // Without this check a changed demo line would leave the replacement without effect, and the
    // test would fail later on the number of records with no hint of the cause.
    ASSERT_TRUE(bytes.contains(" 1 GE              1     1     S 26110"));
    // Sets both NYERS and NREPS to 2 and keeps the width of the line.
    bytes.replace(" 1 GE              1     1     S 26110",
                  " 1 GE              2     2     S 26110");
    ASSERT_TRUE(platform::writeFileAtomically(maize + "/DEMO2601.MZX", bytes).ok);
    writeBatch(maize, {{"DEMO2601.MZX", 1}, {"DEMO2601.MZX", 4}});
    ASSERT_EQ(runModel({"MZKAV045", "Q", "KAVBatch.v45"}, maize, suite.path()).exitCode, 0);
    std::vector<std::string> osu;
    ASSERT_TRUE(platform::readTextLines(maize + "/DEMO2601.OSU", osu).ok);
    ASSERT_EQ(osu.size(), 4u + 8u);
    const char *keys[] = {"     1  1   ", "     2  4   ", "     3  1   ", "     4  4   ",
                          "     1  1   ", "     2  4   ", "     3  1   ", "     4  4   "};
    // The start columns are worked out from the header's codes, not fixed as in the test before.
    const std::string &header = osu[3];
    // Values end under their code's last letter: five-digit dates, yields in six columns.
    const size_t sdat = header.find("SDAT") - 1, hwam = header.find("HWAM") - 2;
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(osu[4 + i].substr(0, 12), keys[i]) << "record " << i;
        // i % 4 is the place within a replicate: 0 and 1 are year 1, 2 and 3 are year 2. Records 4
        // and 5 show 26110 again because the dates do not move with the replicate.
        EXPECT_EQ(osu[4 + i].substr(sdat, 5), i % 4 < 2 ? "26110" : "27110") << "record " << i;
    }
    // Year 1 of replicate 1 reads the weather file, year 2 and replicate 2 the fixed climate.
    const std::string year1 = osu[4].substr(hwam, 6), year2 = osu[6].substr(hwam, 6);
    EXPECT_NE(year1, year2);
    // Index 8 is treatment 1 in year 1 of replicate 2 and must equal index 6, the same treatment
    // in year 2 of replicate 1. The next line compares treatment 4 in the same way, index 9 with
    // index 7.
    EXPECT_EQ(osu[8].substr(hwam, 6), year2);
    EXPECT_EQ(osu[9].substr(hwam, 6), osu[7].substr(hwam, 6));
}

TEST(Run, DemoTreatmentsRespondToWaterAndNitrogen)
{
    testsupport::TempSuite suite{"Genotype/MZKAV045.CUL", "KAVELPRO.v45",
                                 "Maize/DEMO2601.MZA",    "Maize/DEMO2601.MZX",
                                 "Weather/DEMO1010.WTH",  "Weather/DEMO2601.WTH",
                                 "Weather/DEMO2701.WTH"};
    const QString maize = suite.file("Maize");
    writeBatch(
        maize,
        {{"DEMO2601.MZX", 1}, {"DEMO2601.MZX", 2}, {"DEMO2601.MZX", 3}, {"DEMO2601.MZX", 4}});
    // The whole command line is passed as one argument here, and runModel has to split it at the
    // blanks; most other tests pass the words apart.
    ASSERT_EQ(runModel({"MZKAV045 B KAVBatch.v45"}, maize, suite.path()).exitCode, 0);
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::readTextLines(maize + "/Summary.OUT", lines).ok);
    ASSERT_EQ(lines.size(), 8u);
    // Takes the run number from 1: run 1 is at index 4, after the four heading lines. The yield is
    // the five characters from index 85, and stoi skips the blanks in front. The size check above
    // keeps runs 1 to 4 within the vector.
    auto yield = [&](int run) {
        return std::stoi(lines[3 + static_cast<size_t>(run)].substr(85, 5));
    };
    // No N and rainfed yields least, irrigation with 150 kg N most; each factor helps alone.
    EXPECT_LT(yield(1), yield(2));
    EXPECT_LT(yield(1), yield(3));
    EXPECT_LT(yield(2), yield(4));
    EXPECT_LT(yield(3), yield(4));
    // Measured values of the observed-data file reach the evaluation summary.
    const std::string evaluation = wholeFile(maize + "/DEMO2601.OEV");
    // The blanks around the number keep it from matching inside a longer one, such as 18900.
    EXPECT_NE(evaluation.find(" 8900 "), std::string::npos);
}

TEST(Run, MissingExperimentFileWritesErrorOutAndExits99)
{
    // No weather or cultivar file is copied: the run has to stop at the absent experiment before
    // it needs them.
    testsupport::TempSuite suite{"Maize/DEMO2601.MZA", "Maize/DEMO2601.MZX"};
    const QString maize = suite.file("Maize");
    writeBatch(maize, {{"DEMO2601.MZX", 1}, {"DEMO2609.MZX", 1}});
    // Stale outputs of an earlier run: the warning file goes, the error file is replaced.
    ASSERT_TRUE(platform::writeTextLines(maize + "/WARNING.OUT", {"old"}).ok);
    ASSERT_TRUE(platform::writeTextLines(maize + "/Error.out", {"old"}).ok);

    const RunSummary result = runModel({"MZKAV045", "B", "KAVBatch.v45"}, maize, suite.path());
    EXPECT_EQ(result.exitCode, 99);
    EXPECT_EQ(result.error.line, 12);
    // The stale file has its name in capitals, while a run writes Warning.out, so the old file has
    // to be found whatever its case.
    EXPECT_FALSE(QFileInfo::exists(maize + "/WARNING.OUT"));
    const std::string error = wholeFile(maize + "/Error.out");
    EXPECT_NE(error.find("*ERROR: THE RUN STOPPED"), std::string::npos);
    EXPECT_NE(error.find("DEMO2609.MZX was not found"), std::string::npos);
    // The same line number appears in the error file, next to the name of the batch file, as in
    // result.error.
    EXPECT_NE(error.find("KAVBatch.v45   Line: 12\r\n"), std::string::npos) << error;
    // The first row was fine, but nothing of a stopped run is written.
    EXPECT_FALSE(QFileInfo::exists(maize + "/PlantGro.OUT"));
    EXPECT_FALSE(QFileInfo::exists(maize + "/OUTPUT.LST"));
}

TEST(Run, FatalInputErrorsStopWithErrorOut)
{
    // writeBatch writes KAVBatch.v45 in each case. noBatchFile fails because its arguments name
    // another file, and unknownTreatment because DEMO2601.MZX has treatments 1 to 4 only.
    struct Case {
        const char *name;
        QStringList args;
        std::vector<Row> rows;
        const char *message;
    } cases[] = {
        {"unknownMode",
         {"MZKAV045", "X", "KAVBatch.v45"},
         {{"DEMO2601.MZX", 1}},
         "Unknown run mode"},
        {"noBatchFile",
         {"MZKAV045", "B", "Other.v45"},
         {{"DEMO2601.MZX", 1}},
         "batch file was not found"},
        {"unknownTreatment",
         {"MZKAV045", "B", "KAVBatch.v45"},
         {{"DEMO2601.MZX", 9}},
         "Treatment 9 is not in the experiment file DEMO2601.MZX"},
    };
    for (const Case &c : cases) {
        testsupport::TempSuite suite{"Maize/DEMO2601.MZA", "Maize/DEMO2601.MZX"};
        const QString maize = suite.file("Maize");
        writeBatch(maize, c.rows);
        const RunSummary result = runModel(c.args, maize, suite.path());
        EXPECT_EQ(result.exitCode, 99) << c.name;
        // Looks for part of the message only, so the text around it can change without breaking
        // the test.
        EXPECT_NE(wholeFile(maize + "/Error.out").find(c.message), std::string::npos) << c.name;
    }
}

// The demo parts a run of two treatments of DEMO2601.MZX reads.
const QStringList twoTreatmentParts = {
    "Genotype/MZKAV045.CUL", "KAVELPRO.v45",         "Maize/DEMO2601.MZA",  "Maize/DEMO2601.MZX",
    "Weather/DEMO1010.WTH",  "Weather/DEMO2601.WTH", "Weather/DEMO2701.WTH"};

// The batch file and the earlier PlantGro.OUT are written before the limit is set. PlantGro.OUT is
// the first output of a run, so when it fails nothing else has been written and the earlier copy
// must still be there in full.
TEST(Run, AFullDiskKeepsTheEarlierOutputAndStopsWithErrorOut)
{
    testsupport::TempSuite suite(twoTreatmentParts);
    const QString maize = suite.file("Maize");
    writeBatch(maize, {{"DEMO2601.MZX", 1}, {"DEMO2601.MZX", 4}});
    ASSERT_TRUE(platform::writeTextLines(maize + "/PlantGro.OUT", {"an earlier run"}).ok);
    // The run under a limit smaller than its growth output, in a child that alone it binds.
    const std::string seen = testsupport::inChild([&] {
        testsupport::FileSizeLimit limit(4096);
        const RunSummary r = runModel({"MZKAV045", "B", "KAVBatch.v45"}, maize, suite.path());
        return std::to_string(r.exitCode) + " " + r.error.describe().toStdString();
    });
    // "99 " at position 0 is the exit code with the blank put after it above.
    EXPECT_EQ(seen.rfind("99 ", 0), 0u) << seen;
    EXPECT_NE(seen.find("File too large"), std::string::npos) << seen;
    EXPECT_EQ(wholeFile(maize + "/PlantGro.OUT"), "an earlier run\r\n");
    // Error.out is written under the same limit, so its text has to stay below 4096 bytes.
    const std::string error = wholeFile(maize + "/Error.out");
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    // Nothing was written, and every output is named as not written.
    EXPECT_NE(error.find(" No output files were written by this run.\r\n Output files not "
                         "written (any copy of an earlier run is left as it was):\r\n"
                         "   PlantGro.OUT\r\n"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("   OUTPUT.LST\r\n"), std::string::npos) << error;
}

// A disk that has room for the first outputs only: the run stops at the first file it cannot
// write, and its error lines name the files written whole (each as a run with room writes it)
// and the files not written (none of them left on the disk), in place of "no output files".
TEST(Run, ANearlyFullDiskNamesTheOutputsWrittenAndThoseNot)
{
    testsupport::TempSuite suite(twoTreatmentParts);
    const QString maize = suite.file("Maize");
    writeBatch(maize, {{"DEMO2601.MZX", 1}, {"DEMO2601.MZX", 4}});
    // A run with enough room comes first. It supplies the sizes for the small disk and the
    // contents that its files are compared with.
    const RunSummary whole = runModel({"MZKAV045", "B", "KAVBatch.v45"}, maize, suite.path());
    ASSERT_EQ(whole.exitCode, 0) << whole.error.describe().toStdString();
    const std::vector<std::string> order = {"PlantGro.OUT", "Overview.OUT", "Summary.OUT",
                                            "Evaluate.OUT", "DEMO2601.OPG", "DEMO2601.OOV",
                                            "DEMO2601.OEV", "OUTPUT.LST"};
    // The order matters below: the room is summed over the first five names, and the sixth,
    // DEMO2601.OOV, is the one that should fail.
    ASSERT_EQ(whole.outputs, order);
    // Room for the batch file and the first five outputs, in pages of the small disk.
    const auto pages = [](qint64 bytes) { return (bytes + 4095) / 4096; };
    qint64 room = pages(QFileInfo(maize + "/KAVBatch.v45").size());
    for (size_t k = 0; k < 5; ++k)
        room += pages(QFileInfo(maize + "/" + QString::fromStdString(order[k])).size());

    QTemporaryDir disk;
    ASSERT_TRUE(disk.isValid());
    const std::string seen = testsupport::inChild([&]() -> std::string {
        // A page of 4096 bytes is 4k, so a room of 10 pages becomes "40k".
        const std::string size = std::to_string(room * 4) + "k";
        // Mounting may be refused on some machines. The child reports that by a fixed string,
        // which the test turns into a skip, not a failure.
        if (!testsupport::mountSmallDisk(disk.path(), size.c_str()))
            return "no small disk";
        // Only the batch file has to be on the small disk. Its rows hold full paths into the Maize
        // folder, and the suite folder is passed apart, so the other input is read from there.
        if (!QFile::copy(maize + "/KAVBatch.v45", disk.path() + "/KAVBatch.v45"))
            return "no batch file";
        const RunSummary r = runModel({"MZKAV045", "B", "KAVBatch.v45"}, disk.path(), suite.path());
        std::string out = std::to_string(r.exitCode) + "\n";
        // The error lines are built from the result instead of being read from Error.out, because
        // the disk is sized for the batch file and five outputs only.
        for (const std::string &line : errorLines(r.error, r.outputs, r.notWritten))
            out += line + "\n";
        // What the disk holds of each output: the whole file, nothing, or something else.
        for (const std::string &name : order) {
            // Compared byte for byte with the first run, so an output whose text changed from run
            // to run would count as "other". "absent" for the failed file shows that no cut-off
            // part of it stays behind.
            const QString path = disk.path() + "/" + QString::fromStdString(name);
            const char *state =
                !QFileInfo::exists(path) ? "absent"
                : wholeFile(path) == wholeFile(maize + "/" + QString::fromStdString(name))
                    ? "whole"
                    : "other";
            out += "disk " + name + " " + state + "\n";
        }
        return out;
    });
    if (seen == "no small disk")
        GTEST_SKIP() << "this machine allows no small disk";
    // The exit code, then the first error line and a blank line. Lines end in "\n" here because
    // the child joined them so; in Error.out they end in "\r\n".
    const std::string expected = "99\n*ERROR: THE RUN STOPPED\n\n";
    ASSERT_EQ(seen.rfind(expected, 0), 0u) << seen;
    EXPECT_NE(seen.find("No space left on device"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("No output files were written by this run."), std::string::npos) << seen;
    // The full list is searched as one text, which checks the order and that no name stands under
    // the wrong heading. The 5 must stay equal to the number of outputs the room was summed over.
    std::string list = " Output files written whole by this run:\n";
    for (size_t k = 0; k < 5; ++k)
        list += "   " + order[k] + "\n";
    list += " Output files not written (any copy of an earlier run is left as it was):\n";
    for (size_t k = 5; k < order.size(); ++k)
        list += "   " + order[k] + "\n";
    EXPECT_NE(seen.find(list), std::string::npos) << seen;
    for (size_t k = 0; k < order.size(); ++k)
        EXPECT_NE(seen.find("disk " + order[k] + (k < 5 ? " whole" : " absent")), std::string::npos)
            << seen;
}

// The suite has no weather, cultivar or KAVELPRO.v45 file, and the treatment loses its links as
// well. The run must still end with 0 and name what it put in place of the absent values.
TEST(Run, DefaultedValuesAreReportedInWarningOut)
{
    testsupport::TempSuite suite{"Maize/DEMO2601.MZA", "Maize/DEMO2601.MZX"};
    const QString maize = suite.file("Maize");
    // Treatment 1 without cultivar, planting and field levels, and without a weather file.
    QFile f(maize + "/DEMO2601.MZX");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    // Sets CU, FL and MP to 0 and leaves IC at 1. With no field level the treatment has no weather
    // station, which is why the warning speaks of station -99.
    bytes.replace(" 1 1 0 0 Rainfed, no N              1  1  0  1  1",
                  " 1 1 0 0 Rainfed, no N              0  0  0  1  0");
    ASSERT_TRUE(platform::writeFileAtomically(maize + "/DEMO2601.MZX", bytes).ok);
    // An error file from an earlier run must be gone after a run that succeeds.
    ASSERT_TRUE(platform::writeTextLines(maize + "/Error.out", {"old"}).ok);
    writeBatch(maize, {{"DEMO2601.MZX", 1}});

    const RunSummary result =
        runModel({"MZKAV045", "B", "KAVBatch.v45", "Rovanta045.CTR"}, maize, suite.path());
    ASSERT_EQ(result.exitCode, 0) << result.error.describe().toStdString();
    EXPECT_FALSE(QFileInfo::exists(maize + "/Error.out"));
    const std::string warning = wholeFile(maize + "/Warning.out");
    EXPECT_EQ(warning.rfind("*WARNINGS OF THE LAST RUN\r\n\r\n", 0), 0u);
    EXPECT_NE(warning.find(" The control file Rovanta045.CTR was not found"), std::string::npos);
    EXPECT_NE(warning.find(" RUN   1  TREATMENT   1  DEMO2601\r\n The treatment names no cultivar"),
              std::string::npos)
        << warning;
    EXPECT_NE(warning.find("no planting date; the crop is planted on the simulation start date"),
              std::string::npos);
    EXPECT_NE(warning.find("No weather file of station -99 was found; the fixed climate is used"),
              std::string::npos);
    // The warning file is an output of the run too, so the list has to name it.
    EXPECT_NE(wholeFile(maize + "/OUTPUT.LST").find("Warning.out   "), std::string::npos);
    // Planted on the start date 26110 by default.
    std::vector<std::string> summary;
    ASSERT_TRUE(platform::readTextLines(maize + "/Summary.OUT", summary).ok);
    // Index 4 is the first record, and the planting date is the five characters from index 49.
    EXPECT_EQ(summary.at(4).substr(49, 5), "26110");
}

TEST(Run, ACultivarFileBesideTheExperimentWins)
{
    testsupport::TempSuite suite{"Genotype/MZKAV045.CUL", "KAVELPRO.v45",
                                 "Maize/DEMO2601.MZA",    "Maize/DEMO2601.MZX",
                                 "Weather/DEMO1010.WTH",  "Weather/DEMO2601.WTH",
                                 "Weather/DEMO2701.WTH"};
    const QString maize = suite.file("Maize");
    writeBatch(maize, {{"DEMO2601.MZX", 4}});
    // Runs the model and returns the maturity date of the first record, or an empty string if
    // there is none. Being a lambda that returns a value, it can use EXPECT but not ASSERT. It is
    // called twice on the same folder, and between the calls only the copied cultivar file is
    // added.
    auto maturity = [&] {
        EXPECT_EQ(runModel({"MZKAV045", "E", "KAVBatch.v45"}, maize, suite.path()).exitCode, 0);
        std::vector<std::string> lines;
        EXPECT_TRUE(platform::readTextLines(maize + "/Summary.OUT", lines).ok);
        return lines.size() > 4 ? lines[4].substr(61, 5) : std::string();
    };
    const std::string fromGenotypeFolder = maturity();
    // The copy the sensitivity program leaves beside the experiment: TTMA 1650 becomes 1200.
    QFile f(suite.file("Genotype/MZKAV045.CUL"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    // Changes the copy in memory only: the file in Genotype keeps 1650, so an earlier date can
    // come only from the file beside the experiment. The new number has the same width, which
    // keeps the later columns in place.
    bytes.replace("   900  1650 21000", "   900  1200 21000");
    ASSERT_TRUE(platform::writeFileAtomically(maize + "/MZKAV045.CUL", bytes).ok);
    const std::string fromExperimentFolder = maturity();
    // A lower heat sum is reached sooner. The dates are a year and a day of the year, so as whole
    // numbers the earlier one is the smaller.
    EXPECT_LT(std::stoi(fromExperimentFolder), std::stoi(fromGenotypeFolder));
}

// The real program, started without a console to answer: it must end on its own.
TEST(Program, EndsWithoutConsoleInputAndReportsExitCode)
{
    testsupport::TempSuite suite{"Genotype/MZKAV045.CUL", "KAVELPRO.v45",
                                 "Maize/DEMO2601.MZA",    "Maize/DEMO2601.MZX",
                                 "Weather/DEMO1010.WTH",  "Weather/DEMO2601.WTH",
                                 "Weather/DEMO2701.WTH"};
    const QString maize = suite.file("Maize");
    writeBatch(maize, {{"DEMO2601.MZX", 2}});
    const platform::RunResult ok = platform::runAndWait(
        QStringLiteral(STANDIN_PROGRAM), {"MZKAV045", "B", "KAVBatch.v45"}, maize, 60000);
    // Checked before the exit code, which means nothing for a program that has not ended.
    ASSERT_TRUE(ok.finished);
    EXPECT_EQ(ok.exitCode, 0) << ok.output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(maize + "/PlantGro.OUT"));

    // Overwrites the batch file with a row whose experiment does not exist. The arguments are now
    // one string, so the program must take that form as well as separate words.
    writeBatch(maize, {{"NOSUCH01.MZX", 1}});
    const platform::RunResult bad = platform::runAndWait(QStringLiteral(STANDIN_PROGRAM),
                                                         {"MZKAV045 B KAVBatch.v45"}, maize, 60000);
    ASSERT_TRUE(bad.finished);
    EXPECT_EQ(bad.exitCode, 99);
    EXPECT_TRUE(QFileInfo::exists(maize + "/Error.out"));
}

} // namespace

// Damaged simulation controls stop the run with Error.out: values the columns and the model do
// not allow, and lines under another block's header (two header lines swapped).
TEST(Run, DamagedSimulationControlsStopWithErrorOut)
{
    // The start of the GENERAL row as the demo file has it. The replacements have the same length,
    // so each puts its bad value exactly in the columns of NYERS or SDATE.
    const QByteArray general = " 1 GE              1     1     S 26110";
    const QByteArray generalHeader =
        "@N GENERAL     NYERS NREPS START SDATE RSEED SNAME.................... SMODEL";
    const QByteArray optionsHeader =
        "@N OPTIONS     WATER NITRO SYMBI PHOSP POTAS DISES  CHEM  TILL   CO2";
    struct Case {
        const char *name;
        // An empty to marks the case that swaps two header lines instead of replacing text.
        QByteArray from, to;
        // 26400 lies within 0 to 99366 and so passes the range check, but no year has a day 400;
        // that case needs the separate date check.
        const char *message;
    } cases[] = {
        {"seasonCountBeyondItsColumns", general, " 1 GE          99999     1     S 26110",
         "NYERS: \"99999\" is not a whole number from 1 to 99"},
        {"startDateOutOfAnyRange", general, " 1 GE              1     1     S 2E300",
         "SDATE: \"2E300\" is not a whole number from 0 to 99366"},
        {"startDayPastTheYear", general, " 1 GE              1     1     S 26400",
         "SDATE: \"26400\" is not a date"},
        {"headersSwapped",
         generalHeader,
         {},
         "Expected the block code OP in columns 4-5 under the OPTIONS header; found \"GE\""},
    };
    for (const Case &c : cases) {
        testsupport::TempSuite suite{"Maize/DEMO2601.MZX"};
        const QString maize = suite.file("Maize");
        writeBatch(maize, {{"DEMO2601.MZX", 1}});
        QFile f(maize + "/DEMO2601.MZX");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray text = f.readAll();
        f.close();
        // Stops if the demo file no longer holds the text, since the replacement would then do
        // nothing and the run would not be damaged.
        ASSERT_TRUE(text.contains(c.from)) << c.name;
        if (c.to.isEmpty()) { // the GENERAL and OPTIONS header lines change places
            // The marker keeps the two headers apart. If GENERAL were turned into OPTIONS
            // directly, both lines would read the same and the next replacement would change both
            // back to GENERAL. After the swap the GE row stands under the OPTIONS header, as the
            // expected message says.
            text.replace(generalHeader, "@GENERAL_MARK");
            text.replace(optionsHeader, generalHeader);
            text.replace("@GENERAL_MARK", optionsHeader);
        } else {
            text.replace(c.from, c.to);
        }
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        // Closing flushes the text to the disk, so runModel reads the damaged file in full.
        f.close();
        const RunSummary result = runModel({"MZKAV045", "B", "KAVBatch.v45"}, maize, suite.path());
        EXPECT_EQ(result.exitCode, 99) << c.name;
        EXPECT_NE(wholeFile(maize + "/Error.out").find(c.message), std::string::npos)
            << c.name << ": " << wholeFile(maize + "/Error.out");
    }
}

// The list form has two arguments, the model name and the run file, with no mode letter. The run
// file is written as Batch.run and asked for as batch.run, so its name must be found in any case
// as well.
TEST(Run, ListFormFindsTheExperimentThroughTheExperimentList)
{
    testsupport::TempSuite suite{"Genotype/MZKAV045.CUL", "KAVELPRO.v45",
                                 "Maize/DEMO2601.MZA",    "Maize/DEMO2601.MZX",
                                 "Weather/DEMO1010.WTH",  "Weather/DEMO2601.WTH",
                                 "Weather/DEMO2701.WTH"};
    const QString maize = suite.file("Maize");
    // The run file names list numbers; EXP.LST (found in any case) names the experiments.
    ASSERT_TRUE(
        platform::writeTextLines(maize + "/exp.lst", {"*EXPERIMENT LIST", "@# FILENAME EXT ENAME",
                                                      " 1 DEMO2601 MZX NITROGEN X IRRIGATION"})
            .ok);
    // Each line holds a list number and a treatment: both rows point to number 1, DEMO2601, with
    // treatments 1 and 2.
    ASSERT_TRUE(platform::writeTextLines(maize + "/Batch.run", {" 1   1 ", " 1   2 "}).ok);
    const RunSummary result = runModel({"MZKAV045", "batch.run"}, maize, suite.path());
    ASSERT_EQ(result.exitCode, 0) << result.error.describe().toStdString();
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::readTextLines(maize + "/Summary.OUT", lines).ok);
    EXPECT_EQ(lines.size(), 6u); // the header lines and one record per treatment

    ASSERT_TRUE(platform::writeTextLines(maize + "/Batch.run", {" 1   1 ", " 7   1 "}).ok);
    const RunSummary unknown = runModel({"MZKAV045", "batch.run"}, maize, suite.path());
    EXPECT_EQ(unknown.exitCode, 99);
    EXPECT_EQ(unknown.error.line, 2);
    EXPECT_NE(wholeFile(maize + "/Error.out").find("List number 7"), std::string::npos);
}
