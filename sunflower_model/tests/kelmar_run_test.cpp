// Whole seasons of the sunflower model on copies of the demo suite and on generated weather.
#include "sunflower_model/core/dates.h"
#include "sunflower_model/core/driver.h"
#include "sunflower_model/core/input.h"
#include "sunflower_model/core/outputs.h"
#include "sunflower_model/core/stop.h"

#include "platform/fixed_format.h"
#include "platform/testsupport/temp_suite.h"
#include "platform/testsupport/write_limit.h"
#include "platform/text_io.h"
#include "platform/years.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>

using namespace kelmar;
using namespace platform::fixed;

namespace
{

// The daily mean follows a cosine that peaks at tmeanSummer on day 200. The amplitude counts half
// the yearly swing, so the defaults run from 22 in summer down to 22 - 24 = -2 in winter. The
// range is split evenly around the mean, which gives 27.5 and 16.5 on the peak day.
struct Climate {
    double tmeanSummer = 22, amplitude = 12, range = 11, rainEvery = 6, rainAmount = 9;
    // Any value not above 0 switches the spell off. A start of 60 covers days 60 to 67 and
    // replaces both temperatures of those days, whatever the cosine gives.
    double coldSpellStart = -1; // day of year of 8 days with TMIN -6, TMAX 2
};

// A year of daily weather in the suite's layout, deterministic, with the station line first.
void writeWeatherYear(const QString &folder, int year, const Climate &c,
                      const char *station = "KTST")
{
    // Five heading lines come before day 1, so day d sits at index 4 + d. Tests that cut or edit a
    // weather file count on this: their 5 + 150 is the index of day 151.
    std::vector<std::string> lines = {"*WEATHER DATA : Test station", "",
                                      "@ INSI      LAT     LONG  ELEV   TAV   AMP REFHT WNDHT",
                                      std::string("  ") + station +
                                          "   40.500   -4.250   620  14.5  22.0   2.0   2.0",
                                      "@DATE  SRAD  TMAX  TMIN  RAIN"};
    // The calendar decides the length, so 2028 gets 366 rows and the other years the tests use
    // after 2026 keep their own count.
    const int days = dates::DaysInYear(year);
    for (int d = 1; d <= days; ++d) {
        const double phase = std::cos(2 * M_PI * (d - 200) / 365.0);
        double tmean = c.tmeanSummer - c.amplitude * (1 - phase) / 2 * 2;
        double tmax = tmean + c.range / 2, tmin = tmean - c.range / 2;
        if (c.coldSpellStart > 0 && d >= c.coldSpellStart && d < c.coldSpellStart + 8) {
            tmax = 2;
            tmin = -6;
        }
        const double srad = 15 + 9 * phase;
        // The interval is cut to a whole number for the remainder and must be at least 1, since a
        // remainder by zero is undefined. With the default 6, rain falls on days 6, 12, 18 and so
        // on.
        const double rain = (d % static_cast<int>(c.rainEvery) == 0) ? c.rainAmount : 0;
        // The date is the two-digit year times 1000 plus the day, so day 151 of 2026 becomes
        // 26151. Each value takes a blank and five columns: SRAD ends at column 11, TMAX at 17,
        // TMIN at 23 and RAIN at 29.
        lines.push_back(fmtInt((year % 100) * 1000 + d, 5) + " " + fmtFixed(srad, 5, 1) + " " +
                        fmtFixed(tmax, 5, 1) + " " + fmtFixed(tmin, 5, 1) + " " +
                        fmtFixed(rain, 5, 1));
    }
    char name[16];
    // A four-letter station, two year digits and "01.WTH" make 12 characters, which fit the buffer
    // with the closing zero. The year is reduced to two digits, so 1983 and 2083 would share one
    // file name.
    std::snprintf(name, sizeof name, "%s%02d01.WTH", station, year % 100);
    ASSERT_TRUE(platform::writeTextLines(QDir(folder).filePath(name), lines));
}

// Each test gets a fresh fixture and with it its own copy of the suite. A test edits the lines of
// the input file in memory, run() writes them out and calls the model inside this process, and
// lines(), rows() and finalBalance() read the results back from the folder.
class KelmarRun : public ::testing::Test
{
public:
    // As a member, the scope is in force before SetUp begins and lasts until after TearDown, so it
    // covers every run and date conversion of a test.
    const platform::ReferenceYearScope referenceYear{2026};
    void SetUp() override
    {
        folder = suite.file(QStringLiteral("Sunflower"));
        // Remembered before the first assertion, because TearDown also runs when SetUp fails and
        // needs a folder to return to.
        previous = QDir::currentPath();
        // The tests hand the model bare names such as KELMAR.INP, and the weather folder of one
        // test is written as a relative path, so the current folder has to be the season's folder.
        ASSERT_TRUE(QDir::setCurrent(folder));
        ASSERT_TRUE(platform::readTextLines(folder + "/KELMAR.INP", input));
    }
    // The current folder belongs to the whole process. It is put back here, before the fixture's
    // members are destroyed, so the suite is not torn down while it is still the current folder.
    void TearDown() override { QDir::setCurrent(previous); }
    // Writes text at column col of line lineNumber (1-based).
    void set(int lineNumber, int col, const std::string &text)
    {
        // The caller must pass a number from 1 to the size of input. The 0 that lineStarting gives
        // for a missing prefix is not a valid argument.
        std::string &l = input[static_cast<size_t>(lineNumber - 1)];
        // A line that ends before the field is padded with blanks first, since replace throws when
        // its start lies past the end. Writing one character at column 80 of a shorter line makes
        // it exactly 80 long.
        if (l.size() < static_cast<size_t>(col - 1) + text.size())
            l.resize(static_cast<size_t>(col - 1) + text.size(), ' ');
        // As many characters are replaced as are written, so the fields to the right keep their
        // columns. The text must therefore carry its own padding, as in "   15".
        l.replace(static_cast<size_t>(col - 1), text.size(), text);
    }
    // Gives the 1-based number of the first line that has the prefix at its very start, or 0 if
    // there is none. Leading blanks count as part of the prefix.
    int lineStarting(const std::string &prefix) const
    {
        for (size_t k = 0; k < input.size(); ++k)
            if (input[k].rfind(prefix, 0) == 0)
                return static_cast<int>(k) + 1;
        return 0;
    }
    // Rows inserted after the line that begins with prefix, skipping `skip` lines after it.
    void addRows(const std::string &prefix, int skip, const std::vector<std::string> &rows)
    {
        const int at = lineStarting(prefix) + skip;
        // Lines below the insertion move down, so line numbers taken earlier for them no longer
        // hold and have to be looked up again.
        input.insert(input.begin() + at, rows.begin(), rows.end());
    }
    // Writes one file for each year and enters the first one's name in the input lines. A run that
    // crosses into a new year needs that year's file too, so the number of years must cover the
    // last simulated day.
    void useTestWeather(int firstYear, int years, const Climate &climate = {})
    {
        for (int y = firstYear; y < firstYear + years; ++y)
            writeWeatherYear(suite.file("Weather"), y, climate);
        char name[16];
        std::snprintf(name, sizeof name, "KTST%02d01.WTH", firstYear % 100);
        set(12, 16, name);
    }
    RunResult run(std::vector<std::string> args = {"T.INP", "I", "A", "1"})
    {
        // T.INP is rewritten before each run, even when the arguments name another file. A
        // non-fatal check is used because fatal ones cannot stand in a function that returns a
        // value.
        EXPECT_TRUE(platform::writeTextLines(folder + "/T.INP", input));
        // Text of the previous run is dropped, so a test that makes several runs sees the console
        // output of the last one.
        console.str({});
        // The console input is empty, so anything the model tries to read from it meets the end of
        // input at once.
        std::istringstream in;
        return runModel(args, Console{&console, &in});
    }
    std::vector<std::string> lines(const QString &name) const
    {
        std::vector<std::string> l;
        platform::readTextLines(folder + "/" + name, l);
        return l;
    }
    // Rows of a time-series file keyed by their header words.
    std::vector<std::map<std::string, double>> rows(const QString &name) const
    {
        std::vector<std::map<std::string, double>> out;
        std::vector<std::string> header;
        for (const auto &l : lines(name)) {
            // A heading line replaces the column names from there on, so a file with several
            // seasons is read by the heading nearest above each row. The first name keeps its
            // sign: the date is found under "@DATE".
            if (l.rfind("@DATE", 0) == 0) {
                header = words(l);
                continue;
            }
            // Data rows begin with a blank. This passes over run heads, remarks and the one-blank
            // record that closes a finished file, as well as rows that come before any heading.
            if (header.empty() || l.empty() || l[0] != ' ' || trimmed(l).empty())
                continue;
            const auto w = words(l);
            std::map<std::string, double> r;
            // Values and names are paired up to the shorter of the two, so a short row lacks its
            // last keys. Reading such a key with at() then throws instead of giving 0.
            for (size_t k = 0; k < w.size() && k < header.size(); ++k)
                r[header[k]] = std::atof(w[k].c_str());
            out.push_back(r);
        }
        return out;
    }
    double finalBalance() const
    {
        // The first matching line wins, so a file that holds several balances yields the earliest
        // one.
        for (const auto &l : lines("WBAL.OUT"))
            if (l.find("Final Balance") != std::string::npos)
                return std::atof(l.substr(35).c_str());
        // Far outside any tolerance used here, so a missing file or a missing balance line fails
        // the test instead of passing as 0.
        return 1e9;
    }
    testsupport::TempSuite suite{"Genotype/SUKAV045.SPE", "Sunflower", "Weather/DEMO2601.WTH"};
    QString folder, previous;
    std::vector<std::string> input;
    std::ostringstream console;
};

TEST_F(KelmarRun, DemoSeasonWritesEveryOutput)
{
    const RunResult result = run({"KELMAR.INP", "I", "A", "1"});
    // The message is put together only when the check fails, that is when a stop is present, so
    // reading through the optional there is valid.
    ASSERT_FALSE(result.stop.has_value())
        << result.stop->key << result.stop->number << " " << result.stop->detail;
    EXPECT_EQ(result.exitStatus, 0);
    for (const char *ext : {"SUO", "SUS", "SUG", "SUW", "SUN", "SUC", "SUD", "SUP"})
        EXPECT_TRUE(QFile::exists(folder + "/DEMO2601." + ext)) << ext;
    EXPECT_TRUE(QFile::exists(folder + "/WBAL.OUT"));
    EXPECT_FALSE(QFile::exists(folder + "/DEMO2601.SUR")); // operations kept in farm runs only
    const auto summary = lines("DEMO2601.SUS");
    // Four lines come before the first season's row, so one season makes five lines and its row is
    // at index 4. The test with three seasons expects seven for the same reason.
    ASSERT_EQ(summary.size(), 5u);
    const std::string &r = summary[4];
    // The row holds five-digit dates, here in columns 50 to 54 and 56 to 60. They are completed to
    // full years first, because DaysBetween is given full dates throughout.
    const int pdat = dates::completeDate(std::atoi(r.substr(49, 5).c_str()));
    const int adat = dates::completeDate(std::atoi(r.substr(55, 5).c_str()));
    const int dap = dates::DaysBetween(pdat, adat);
    EXPECT_GE(dap, 55);
    EXPECT_LE(dap, 80);
    const int yield = std::atoi(r.substr(85, 5).c_str());
    EXPECT_GE(yield, 1000);
    EXPECT_LE(yield, 4500);
    // The measured column holds the A file's values.
    std::map<std::string, std::string> measured;
    // The label is taken from columns 7 to 37 and the value from the last six characters, padding
    // included. A label that is absent gives an empty string below and so fails its comparison.
    for (const auto &l : lines("DEMO2601.SUO"))
        if (l.size() > 50 && l.rfind("      ", 0) == 0)
            measured[trimmed(l.substr(6, 31))] = l.substr(l.size() - 6);
    EXPECT_EQ(measured["GRAIN YIELD (kg/ha;dry)"], "  2650");
    EXPECT_EQ(measured["BIOMASS (kg/ha) AT HARVEST MAT."], "  9100");
    EXPECT_EQ(measured["MAXIMUM LAI (m2/m2)"], "  3.40");
    EXPECT_EQ(measured["FLOWERING DATE (dap)"], "    65");
    EXPECT_EQ(measured["GRAIN N (kg N/ha)"], "   -99");
    EXPECT_NEAR(finalBalance(), 0, 0.01);
    // Every time-series file starts with its run head.
    EXPECT_EQ(lines("DEMO2601.SUG")[1].rfind("*RUN   1        : ", 0), 0u);
    // Every growth value fits its column (the shelling percentage once overflowed it).
    for (const auto &l : lines("DEMO2601.SUG"))
        EXPECT_EQ(l.find('*', 1), std::string::npos) << l;
}

TEST_F(KelmarRun, CommandLineMapping)
{
    // The cases fix these rules: letters are accepted in either case, an unknown run mode or a
    // missing argument falls back to I, and mode letters X and R are kept while K becomes I. A run
    // number that is empty or 0 becomes 1, and blanks inside it are dropped, so " 1 2" gives 12.
    struct Case {
        std::vector<std::string> args;
        char mode, runMode;
        int number;
    } cases[] = {
        {{"f", "i", "q", "3"}, 'I', 'Q', 3},
        {{"f", "I", "z", "2"}, 'I', 'I', 2},
        {{"f", "x", "A", ""}, 'X', 'A', 1},
        {{"f", "r", "n", "0"}, 'R', 'N', 1},
        {{"f"}, 'I', 'I', 1},
        {{"f", "k", "s", " 1 2"}, 'I', 'S', 12},
    };
    for (const auto &c : cases) {
        const CommandLine cl = parseCommandLine(c.args);
        EXPECT_EQ(cl.modeLetter, c.mode);
        EXPECT_EQ(cl.runMode, c.runMode);
        EXPECT_EQ(cl.runNumber, c.number);
    }
    // A run number with a fraction is refused, not cut to 1.
    EXPECT_THROW(parseCommandLine({"f", "I", "A", "1.5"}), StopError);
}

TEST_F(KelmarRun, FatalStopsLeaveOutputsAsTheyWere)
{
    // A good run comes first so that there are outputs to lose. The snapshot after it is what the
    // three refused runs below are compared with, byte for byte.
    ASSERT_FALSE(run({"KELMAR.INP", "I", "A", "1"}).stop);
    std::map<QString, QByteArray> before;
    for (const QString &name : QDir(folder).entryList(QDir::Files)) {
        QFile f(folder + "/" + name);
        f.open(QIODevice::ReadOnly);
        before[name] = f.readAll();
    }
    // The parser lets the letter X through, and the stop comes from the run itself.
    const RunResult refused = run({"KELMAR.INP", "x", "A", "1"});
    ASSERT_TRUE(refused.stop);
    EXPECT_EQ(refused.stop->key, "KELMAR");
    EXPECT_EQ(refused.stop->number, 1);
    // With the weather file renamed, the input still reads well and the run fails at a later
    // point, when it opens the weather.
    ASSERT_TRUE(QFile::rename(suite.file("Weather/DEMO2601.WTH"), suite.file("Weather/OTHER.WTH")));
    const RunResult noWeather = run({"KELMAR.INP", "I", "A", "1"});
    ASSERT_TRUE(noWeather.stop);
    EXPECT_EQ(noWeather.stop->key, "IPWTH ");
    EXPECT_EQ(noWeather.stop->number, FileLayer::CannotOpen);
    EXPECT_EQ(noWeather.stop->file, "DEMO2601.WTH");
    EXPECT_EQ(run({"MISSING.INP", "I", "A", "1"}).stop->number, FileLayer::CannotOpen);
    EXPECT_FALSE(QFile::exists(folder + "/MISSING.INP")); // never created
    for (const auto &[name, bytes] : before) {
        // This file is written by run() itself and not by the model, so it says nothing about what
        // a stop leaves behind.
        if (name == "T.INP")
            continue;
        QFile f(folder + "/" + name);
        f.open(QIODevice::ReadOnly);
        EXPECT_EQ(f.readAll(), bytes) << name.toStdString();
    }
}

// Every output file of the folder (all but the inputs and the observed-data file), by name.
std::map<QString, QByteArray> outputsIn(const QString &folder)
{
    std::map<QString, QByteArray> out;
    for (const QString &name : QDir(folder).entryList(QDir::Files)) {
        if (name.endsWith(".INP") || name.endsWith(".SUA"))
            continue;
        QFile f(folder + "/" + name);
        if (f.open(QIODevice::ReadOnly))
            out[name] = f.readAll();
    }
    return out;
}

TEST_F(KelmarRun, FailingSeasonLeavesExactlyTheEarlierWholeSeasons)
{
    useTestWeather(2026, 3);
    // Outputs already in the folder are cleared, so the files counted and compared below all come
    // from the runs of this test.
    for (const auto &[name, bytes] : outputsIn(folder))
        QFile::remove(folder + "/" + name);
    set(15, 19, " 2");
    // The two-season run provides the reference: a three-season run that fails in its last season
    // has to leave the same files with the same rows.
    ASSERT_FALSE(run().stop);
    const auto twoSeasons = outputsIn(folder);
    ASSERT_GE(twoSeasons.size(), 9u); // eight season files and WBAL.OUT
    for (const auto &[name, bytes] : twoSeasons)
        QFile::remove(folder + "/" + name);

    // The third season's weather ends in mid-season (day 150 of 2028): the run stops there,
    // after that season has written daily rows of every time-series file.
    std::vector<std::string> weather;
    ASSERT_TRUE(platform::readTextLines(suite.file("Weather/KTST2801.WTH"), weather));
    // The five heading lines and 150 days stay, so the first day without weather is day 151.
    weather.resize(5 + 150);
    ASSERT_TRUE(platform::writeTextLines(suite.file("Weather/KTST2801.WTH"), weather));
    set(15, 19, " 3");
    const RunResult failed = run();
    ASSERT_TRUE(failed.stop);
    EXPECT_EQ(failed.stop->key, "IPWTH "); // the weather reader looks for the next year's file
    EXPECT_EQ(failed.exitStatus, 99);
    const auto afterFailure = outputsIn(folder);
    ASSERT_EQ(afterFailure.size(), twoSeasons.size());
    // Taken by value because the closing record is cut from the copy. That record is three bytes
    // long: "row\r\n \r\n" becomes "row\r\n", and a file holding nothing else becomes empty.
    for (auto [name, bytes] : twoSeasons) {
        // The finished run closed each time-series file with a record of one blank; the
        // stopped one never reached the program's end.
        if (bytes == " \r\n" || bytes.endsWith("\r\n \r\n"))
            bytes.chop(3);
        ASSERT_TRUE(afterFailure.count(name)) << name.toStdString();
        EXPECT_EQ(afterFailure.at(name), bytes) << name.toStdString();
    }
    // New files are built under a .tmp name beside their target, so one left here would mean that
    // the stopped season was not fully cleared away.
    EXPECT_TRUE(QDir(folder).entryList({"*.tmp"}, QDir::Files).isEmpty());
}

TEST(KelmarOutputFiles, CommitThatCannotBeWrittenPutsEveryFileBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString growthPath = dir.filePath("T.SUG"), summaryPath = dir.filePath("T.SUS");
    output::Outputs o;
    // Season 1: the growth file gets two lines, the summary file is started anew over an old one.
    ASSERT_TRUE(platform::writeTextLines(summaryPath, {"old summary"}));
    o.growth.openAppend(growthPath);
    o.growth.line("season 1");
    o.growth.line("row");
    o.summary.openNew(summaryPath);
    o.summary.line("summary 1");
    o.commitSeason();
    EXPECT_EQ(QFileInfo(growthPath).size(), 10 + 5); // "season 1\r\n" + "row\r\n"
    // "summary 1" and its line end make 11 bytes. The old file had 13, so this size also shows
    // that its text was replaced and not added to.
    EXPECT_EQ(QFileInfo(summaryPath).size(), 11);
    EXPECT_FALSE(o.summary.isEmpty());

    // Season 2: the growth file is appended first, then the water file cannot be written
    // (its folder does not exist): the growth file goes back to season 1 only.
    o.growth.line("season 2");
    o.summary.line("summary 2");
    // Neither opening the file nor adding a line touches the missing folder in a way that raises
    // an error. The failure appears at the commit, when other files may already have been written.
    o.water.openAppend(dir.filePath("missing/T.SUW"));
    o.water.line("water");
    EXPECT_THROW(o.commitSeason(), StopError);
    QFile growth(growthPath);
    ASSERT_TRUE(growth.open(QIODevice::ReadOnly));
    EXPECT_EQ(growth.readAll(), QByteArray("season 1\r\nrow\r\n"));
    QFile summary(summaryPath);
    ASSERT_TRUE(summary.open(QIODevice::ReadOnly));
    // The summary keeps its first season as well: a failed commit must not let a line of the
    // second season through in any file.
    EXPECT_EQ(summary.readAll(), QByteArray("summary 1\r\n"));

    // A file started anew that cannot be renamed into place keeps its old contents.
    output::OutputFile fresh;
    ASSERT_TRUE(QDir(dir.path()).mkdir("T.SUR")); // a folder where the file would go
    fresh.openNew(dir.filePath("T.SUR"));
    fresh.line("row");
    EXPECT_THROW(fresh.commit(), StopError);
    EXPECT_TRUE(QFileInfo(dir.filePath("T.SUR")).isDir());
    // The .tmp file has already been written when the rename fails, so the commit has to remove it
    // before it throws.
    EXPECT_FALSE(QFile::exists(dir.filePath("T.SUR.tmp")));
}

// A commit the system refuses names the file and the system's cause, whichever way the file
// is written: appended, started anew, or appended where its folder is missing.
TEST(KelmarOutputFiles, AFailedWriteGivesTheCause)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char *name, *file;
        bool fresh, limited;
        const char *cause;
    } cases[] = {
        {"appended past the size limit", "T.SUG", false, true, "File too large"},
        {"started anew past the size limit", "T.SUS", true, true, "File too large"},
        {"appended in a missing folder", "missing/T.SUW", false, false,
         "No such file or directory"},
    };
    for (const auto &c : cases) {
        output::OutputFile file;
        const QString path = dir.filePath(c.file);
        if (c.fresh)
            file.openNew(path);
        else
            file.openAppend(path);
        // The line is 200 characters long, well past the limit of 64 bytes set below, so the
        // limited cases cannot fit however the line is ended.
        file.line(std::string(200, 'x'));
        std::string detail;
        {
            // The limit lives in this inner block so that it ends before the checks, whose own
            // output should not be written under it. The optional leaves it unset for the case
            // without a limit.
            std::optional<testsupport::FileSizeLimit> limit;
            if (c.limited)
                limit.emplace(64);
            try {
                file.commit();
            } catch (const StopError &e) {
                // If the commit does not throw, the text stays empty and the search below fails,
                // so no separate check for the exception is needed.
                detail = e.stop().detail;
            }
        }
        EXPECT_NE(detail.find("Cannot write " + path.toStdString() + ": " + c.cause),
                  std::string::npos)
            << c.name << ": " << detail;
        // Holds for the appended file too: bytes that fitted below the limit may not remain as a
        // partial file.
        EXPECT_FALSE(QFileInfo::exists(path)) << c.name;
    }
}

// A first season whose water file cannot be written leaves no growth file behind: the file its
// append made goes again, where an empty one would read as a run without rows.
TEST(KelmarOutputFiles, AFailedFirstCommitLeavesNoEmptyFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString growthPath = dir.filePath("T.SUG");
    output::Outputs o;
    o.growth.openAppend(growthPath);
    o.growth.line("season 1");
    o.water.openAppend(dir.filePath("missing/T.SUW"));
    o.water.line("water");
    EXPECT_THROW(o.commitSeason(), StopError);
    EXPECT_FALSE(QFileInfo::exists(growthPath));

    // Once a season is committed, a later failure puts the file back to it, not away.
    o.water.remove();
    // The line "season 1" is not added again. It is still pending from the failed commit, and with
    // the water file dropped this second attempt writes it.
    o.commitSeason();
    ASSERT_TRUE(QFileInfo::exists(growthPath));
    o.growth.line("season 2");
    o.water.openAppend(dir.filePath("missing/T.SUW"));
    o.water.line("water");
    EXPECT_THROW(o.commitSeason(), StopError);
    QFile growth(growthPath);
    ASSERT_TRUE(growth.open(QIODevice::ReadOnly));
    EXPECT_EQ(growth.readAll(), QByteArray("season 1\r\n"));
}

TEST_F(KelmarRun, MalformedInputIsRefusedWithLineAndField)
{
    // The line a stop names: `line` itself, or `line` lines after the demo file's line that
    // begins with `after`.
    struct Case {
        const char *name;
        // The change gets the fixture as a plain KelmarRun reference. The test body belongs to a
        // derived class, which may reach members through such a reference only if they are public,
        // so the fixture keeps them public.
        std::function<void(KelmarRun &)> change;
        int number, line;
        const char *after = nullptr;
        const char *field = nullptr; // named in the stop's detail
    } cases[] = {
        {"start date not a number", [](KelmarRun &t) { t.set(15, 34, "26x00"); },
         FileLayer::NotANumber, 15},
        {"151 irrigation rows",
         [](KelmarRun &t) {
             std::vector<std::string> rowsAdded(151, "   26130 IR001   10.");
             t.addRows("@I  EFIR", 1, rowsAdded);
         },
         FileLayer::TableTooLong, 0},
        {"layer depth repeated",
         [](KelmarRun &t) {
             // The depth 30 is overwritten with 15, the depth of the layer above it, so the depths
             // no longer increase.
             const int l = t.lineStarting("    30   Ap");
             t.set(l, 2, "   15");
         },
         FileLayer::BadValue, 0, "    30   Ap"},
        {"lower limit above upper limit",
         [](KelmarRun &t) { t.set(t.lineStarting("    15   Ap"), 14, " .300"); },
         FileLayer::BadValue, 0, "    15   Ap"},
        {"no plants", [](KelmarRun &t) { t.set(t.lineStarting("@P PDATE") + 1, 22, "  0.0"); },
         FileLayer::BadValue, 1, "@P PDATE"},
        {"file cut short", [](KelmarRun &t) { t.input.resize(30); }, FileLayer::EndOfFile, 30},
        // Its own line and field, not a later line read shifted as the one after the table.
        {"letter in an initial layer row",
         [](KelmarRun &t) { t.set(t.lineStarting("@C   PCR") + 2, 10, "0.2x0"); },
         FileLayer::NotANumber, 2, "@C   PCR"},
        // A line that stops before its last field lost it; it does not read as 0.
        {"initial layer row cut before SNO3",
         [](KelmarRun &t) {
             // The 1-based heading number plus 1, used as an index, is the second line below the
             // heading. The new text is 20 characters long and so ends before SNO3 begins at
             // column 22.
             t.input[size_t(t.lineStarting("@C   PCR") + 1)] = "      15 0.240   0.5";
         },
         FileLayer::NotANumber, 2, "@C   PCR", "Field SNO3, columns 22-26"},
        {"initial conditions without ICRID",
         [](KelmarRun &t) {
             // Used as an index, the heading's 1-based number is the line right below it. Keeping
             // 68 columns removes ICRID, which starts at column 70, and leaves the fields before
             // it alone.
             std::string &l = t.input[size_t(t.lineStarting("@C   PCR"))];
             l = platform::rightTrimmed(l.substr(0, 68));
         },
         FileLayer::NotANumber, 1, "@C   PCR", "Field ICRID, columns 70-74"},
        {"planting line cut before PLDP",
         [](KelmarRun &t) {
             std::string &l = t.input[size_t(t.lineStarting("@P PDATE"))];
             l = platform::rightTrimmed(l.substr(0, 50));
         },
         FileLayer::NotANumber, 1, "@P PDATE", "Field PLDP"},
    };
    const auto original = input;
    for (const auto &c : cases) {
        input = original;
        // Worked out before the change is applied, because the change may overwrite the very text
        // that is searched for: the row beginning "    30   Ap" starts with 15 afterwards.
        const int expectedLine = c.after ? lineStarting(c.after) + c.line : c.line;
        ASSERT_TRUE(!c.after || expectedLine > c.line) << c.name;
        c.change(*this);
        const RunResult r = run();
        ASSERT_TRUE(r.stop) << c.name;
        EXPECT_EQ(r.exitStatus, 99) << c.name;
        EXPECT_EQ(r.stop->key, "KELMAR") << c.name;
        EXPECT_EQ(r.stop->number, c.number) << c.name << ": " << r.stop->detail;
        EXPECT_EQ(r.stop->file, "T.INP") << c.name;
        // An expected line of 0 means that the case makes no claim about the line.
        if (expectedLine) {
            EXPECT_EQ(r.stop->line, expectedLine) << c.name;
        }
        if (c.field) {
            EXPECT_NE(r.stop->detail.find(c.field), std::string::npos)
                << c.name << ": " << r.stop->detail;
        }
    }
}

// A weather line cut before its minimum temperature and rain stops the run at that line (exit
// status 99) instead of running the day with both as 0 and writing a yield.
TEST_F(KelmarRun, AWeatherLineCutShortStopsTheRun)
{
    useTestWeather(2026, 1);
    const QString path = suite.file("Weather/KTST2601.WTH");
    std::vector<std::string> weather;
    ASSERT_TRUE(platform::readTextLines(path, weather));
    // Day 151, after the planting of day 120.
    const size_t day151 = 5 + 150;
    // Confirms that the index really is day 151, so a change in the number of heading lines shows
    // up here and not as a puzzling result further down.
    ASSERT_EQ(weather[day151].substr(0, 5), "26151");
    // Seventeen characters keep the date, SRAD and TMAX. TMIN would start at column 19, so it is
    // the first field lost and the one the stop must name.
    weather[day151] = weather[day151].substr(0, 17);
    ASSERT_TRUE(platform::writeTextLines(path, weather));
    const RunResult r = run();
    ASSERT_TRUE(r.stop);
    EXPECT_EQ(r.exitStatus, 99);
    EXPECT_EQ(r.stop->key.rfind("IPWTH", 0), 0u) << r.stop->key; // the key padded to six
    EXPECT_EQ(r.stop->line, int(day151) + 1);
    EXPECT_NE(r.stop->detail.find("Field TMIN"), std::string::npos) << r.stop->detail;
}

TEST_F(KelmarRun, SeasonShiftOfNamesAndDates)
{
    // The state is filled by hand with what MRUN needs here, without reading an input file or
    // running a season.
    State s;
    s.controls.WTHER = 'M';
    s.id.weatherFolder = "..\\Weather\\";
    struct Case {
        const char *name;
        int season;
        const char *expected;
    } cases[] = {{"KTST8201.WTH", 2, "KTST8301.WTH"},
                 {"KTST9901.WTH", 2, "KTST0001.WTH"},
                 {"KTST8202.WTH", 3, "KTST8202.WTH"}};
    for (const auto &c : cases) {
        writeWeatherYear(suite.file("Weather"), 1983, {});
        writeWeatherYear(suite.file("Weather"), 2000, {});
        // The copy holds the days of 1983 under a name ending in 02. QFile::copy does not
        // overwrite, so from the second pass on it fails quietly and the first copy stays in use.
        QFile::copy(suite.file("Weather/KTST8301.WTH"), suite.file("Weather/KTST8202.WTH"));
        s.id.weatherFileName = c.name;
        // All fields are set anew in each pass, because MRUN changes the state it is given: the
        // run number goes from 5 to 6 and the weather file name may move on.
        s.run.seasonCounter = c.season;
        s.run.runNumber = 5;
        s.controls.SDATE = 1999200;
        s.PDATE = 1999210;
        input::MRUN(s);
        EXPECT_EQ(s.id.weatherFileName, c.expected);
        EXPECT_EQ(s.run.runNumber, 6);
    }
    // Adding 1000 moves a date one year on: 1999200 becomes 2000200. Its two-digit year is 00, so
    // the short form is the plain number 200.
    EXPECT_EQ(dates::toYYDDD(1999200 + 1000), 200);
    s.id.weatherFileName = "KTST7701.WTH";
    s.run.seasonCounter = 2;
    EXPECT_THROW(input::MRUN(s), StopError); // the next year's file is missing
}

TEST_F(KelmarRun, SeveralSeasonsEachWithRunHead)
{
    // Four years for three seasons, so that the last season cannot run out of weather even if it
    // reads past its own year.
    useTestWeather(2026, 4);
    set(15, 19, " 3");
    const RunResult r = run();
    ASSERT_FALSE(r.stop) << r.stop->key << r.stop->number << r.stop->detail;
    const auto summary = lines("DEMO2601.SUS");
    ASSERT_EQ(summary.size(), 7u);
    EXPECT_EQ(summary[4].substr(0, 3), "  1");
    EXPECT_EQ(summary[5].substr(0, 3), "  2");
    EXPECT_EQ(summary[6].substr(0, 3), "  3");
    EXPECT_EQ(summary[6].substr(43, 5), "28100"); // SDAT moved by two years
    int heads = 0;
    // The comparison adds 1 for each line that starts with a run head, which gives one head for
    // each season.
    for (const auto &l : lines("DEMO2601.SUW"))
        heads += l.rfind("*RUN ", 0) == 0;
    EXPECT_EQ(heads, 3);
    EXPECT_NE(console.str().find("   3 SU  1"), std::string::npos); // screen summary line
}

TEST_F(KelmarRun, WaterBalanceClosesAndBiomassAddsUp)
{
    struct Case {
        const char *name;
        std::function<void(KelmarRun &)> change;
    } cases[] = {
        {"rain-fed", [](KelmarRun &) {}},
        {"irrigated by date with efficiency 0.75",
         [](KelmarRun &t) {
             t.set(18, 26, "R");
             t.set(t.lineStarting("@I  EFIR") + 1, 4, "0.750");
             // The rows go in behind the line just changed, which carries the efficiency, so that
             // line stays the first one below its heading.
             t.addRows("@I  EFIR", 1,
                       {"   26150 IR001   40.", "   26170 IR001   40.", "   26190 IR001   60."});
         }},
        {"automatic irrigation", [](KelmarRun &t) { t.set(18, 26, "A"); }},
        {"snow and a saturated top layer",
         [](KelmarRun &t) {
             Climate cold;
             // The cold spell covers days 60 to 67. The start of the simulation is moved to day 40
             // below, since a later start would leave the spell outside the run.
             cold.coldSpellStart = 60;
             t.useTestWeather(2026, 1, cold);
             t.set(15, 34, "26040");
             t.set(36, 10, "26040");
             // The first layer row is two lines below the heading. This is looked up after the
             // other edits, which replace text in place and move no lines.
             const int first = t.lineStarting("@C   PCR") + 2;
             t.set(first, 10, "0.430");
             t.set(first + 1, 10, "0.430");
         }},
    };
    const auto original = input;
    for (const auto &c : cases) {
        input = original;
        // The balance reader takes the first match in the file, so the file is removed to keep an
        // earlier case's balance from being read as this one's.
        QFile::remove(folder + "/WBAL.OUT");
        c.change(*this);
        const RunResult r = run();
        ASSERT_FALSE(r.stop) << c.name << r.stop->key << r.stop->number << r.stop->detail;
        EXPECT_NEAR(finalBalance(), 0, 0.01) << c.name;
        for (const auto &row : rows("DEMO2601.SUG")) {
            // Leaving the loop also skips the rows after the first abortion, so the sum of the
            // four parts is checked for the time before it.
            if (row.at("G#AD") > 0)
                break; // grains have aborted from here on
            EXPECT_NEAR(row.at("CWAD"),
                        row.at("LWAD") + row.at("SWAD") + row.at("GWAD") + row.at("EWAD"), 2)
                << c.name << " day " << row.at("@DATE");
        }
    }
}

TEST_F(KelmarRun, ExtremeInputsWriteNoNaN)
{
    struct Case {
        const char *name;
        std::function<void(KelmarRun &)> change;
    } cases[] = {
        {"no root residue", [](KelmarRun &t) { t.set(36, 16, "    0"); }},
        {"air-dry top layer",
         [](KelmarRun &t) { t.set(t.lineStarting("@C   PCR") + 2, 10, "0.010"); }},
        {"crop failure by frost in stage 2",
         [](KelmarRun &t) {
             Climate c;
             // Day 150 lies 30 days after the planting on day 120, so the frost meets a standing
             // crop.
             c.coldSpellStart = 150;
             t.useTestWeather(2026, 3, c);
         }},
    };
    const auto original = input;
    for (const auto &c : cases) {
        input = original;
        c.change(*this);
        const RunResult r = run();
        ASSERT_FALSE(r.stop) << c.name << r.stop->key << r.stop->number << r.stop->detail;
        for (const QString &name : QDir(folder).entryList({"DEMO2601.*", "WBAL.OUT"})) {
            QFile f(folder + "/" + name);
            f.open(QIODevice::ReadOnly);
            const QString text = QString::fromLatin1(f.readAll()).toLower();
            // The text is in lower case by now, so any spelling is caught. A match must stand at
            // the start of the text or after a blank or a minus sign, which keeps letters in the
            // middle of a word from counting.
            static const QRegularExpression notANumber(QStringLiteral("(^|[ -])(nan|inf)"));
            EXPECT_FALSE(text.contains(notANumber)) << c.name << " " << name.toStdString();
        }
    }
    // The console holds the last run's text alone, so this check depends on the frost case being
    // the last in the table.
    EXPECT_NE(console.str().find("Crop failure growth program terminated"), std::string::npos);
}

// Reads five characters from a 1-based column of the last row, which is the latest season. In the
// summary file column 56 holds the flowering date, 80 the biomass and 86 the yield.
double summaryValue(const std::vector<std::string> &summary, int first)
{
    return std::atof(summary.back().substr(static_cast<size_t>(first - 1), 5).c_str());
}

TEST_F(KelmarRun, ResponsesGoTheRightWay)
{
    const auto original = input;
    // CO2 at 550 ppm gives more biomass than at 330.
    ASSERT_FALSE(run().stop);
    // Both values are read now, before the next run writes its own summary.
    const double cwam330 = summaryValue(lines("DEMO2601.SUS"), 80);
    const double yieldRainfed = summaryValue(lines("DEMO2601.SUS"), 86);
    // The fields go by column: the date ends at column 8, and 31 blanks put the letter R at column
    // 40 with its value in 41 to 44. A blank more or less would shift the entry into other fields.
    addRows("@E ODATE", 0, {"   26100" + std::string(31, ' ') + "R 550"});
    ASSERT_FALSE(run().stop);
    EXPECT_GT(summaryValue(lines("DEMO2601.SUS"), 80), cwam330);
    // Automatic irrigation gives at least the rain-fed yield.
    input = original;
    set(18, 26, "A");
    ASSERT_FALSE(run().stop);
    // Equality is allowed, since irrigation need not add yield when water was not short.
    EXPECT_GE(summaryValue(lines("DEMO2601.SUS"), 86), yieldRainfed);
    // Two degrees warmer on a cool site flowers earlier.
    input = original;
    Climate cool;
    cool.tmeanSummer = 17;
    useTestWeather(2026, 1, cool);
    ASSERT_FALSE(run().stop);
    // Kept as a five-digit date. Both runs flower in the same year, so the smaller number is the
    // earlier day.
    const double anthesisCool = summaryValue(lines("DEMO2601.SUS"), 56);
    addRows("@E ODATE", 0, {"   26100" + std::string(13, ' ') + "A 2.0 A 2.0"});
    ASSERT_FALSE(run().stop);
    EXPECT_LT(summaryValue(lines("DEMO2601.SUS"), 56), anthesisCool);
}

TEST_F(KelmarRun, PrintIntervalAndNarrowRows)
{
    set(19, 37, " 7");
    set(19, 80, "N");
    ASSERT_FALSE(run().stop);
    const auto water = rows("DEMO2601.SUW");
    ASSERT_FALSE(water.empty());
    // Start day, every 7th day, planting day (day 20 after the start), maturity, last day.
    std::vector<int> days;
    // Days are counted from the start date, day 100 of 2026, so the first row must give 0.
    for (const auto &r : water)
        days.push_back(dates::DaysBetween(2026100, dates::completeDate(int(r.at("@DATE")))));
    EXPECT_EQ(days[0], 0);
    EXPECT_EQ(days[1], 7);
    EXPECT_EQ(days[2], 14);
    EXPECT_EQ(days[3], 20); // planting
    // The seven-day count runs on from the start and is not restarted by the extra planting row:
    // 21 follows 20.
    EXPECT_EQ(days[4], 21);
    for (const auto &l : lines("DEMO2601.SUG")) {
        if (l.rfind("!", 0) == 0 || l.rfind("@", 0) == 0) {
            EXPECT_LE(l.size(), 80u);
        }
        // Data rows are known by the blank and the year 26 at their start. Twelve columns and
        // eleven fields of six make 78, which stays within the 80 allowed for the headings.
        if (l.rfind(" 26", 0) == 0) {
            EXPECT_EQ(l.size(), 12u + 11 * 6);
        }
    }
    // SUMRY "N" leaves no summary file.
    set(19, 32, "N");
    ASSERT_FALSE(run().stop);
    // The first run of this test used the demo's setting, under which a summary is written, so the
    // second run must also clear away the one left from before.
    EXPECT_FALSE(QFile::exists(folder + "/DEMO2601.SUS"));
}

TEST_F(KelmarRun, FallowWithoutHarvestEndsAfter730Days)
{
    // The start is day 100 of 2026, and 2026 and 2027 have 365 days each. 730 days therefore end
    // on day 100 of 2028, and the third year's weather is needed.
    useTestWeather(2026, 3);
    set(31, 4, "FA");
    set(36, 4, "FA");
    const RunResult r = run();
    ASSERT_FALSE(r.stop) << r.stop->key << r.stop->number << r.stop->detail;
    EXPECT_NE(console.str().find("730 days after its start"), std::string::npos);
    EXPECT_EQ(lines("DEMO2601.SUS").back().substr(67, 5), "28100"); // HDAT
}

// Starts the built program as a process of its own, which is the way to see its real exit status:
// 99 for a stop, 0 for a finished run and 2 for a call without arguments.
TEST(KelmarProgram, ExitStatusAndMessageFromModelErr)
{
    testsupport::TempSuite suite{"Genotype/SUKAV045.SPE", "Sunflower/DEMO2601.SUA",
                                 "Sunflower/KELMAR.INP", "Weather/DEMO2601.WTH"};
    QProcess p;
    // The folder is set for the child process alone, so nothing has to be put back afterwards.
    p.setWorkingDirectory(suite.file("Sunflower"));
    // KELMAR_PROGRAM has to be defined by the build as a string literal, because QStringLiteral
    // accepts nothing else.
    p.start(QStringLiteral(KELMAR_PROGRAM), {"KELMAR.INP", "x", "A", "1"});
    // Closing the input gives the program an end of input at any pause, so it cannot sit waiting
    // for a key until the 20 seconds run out.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 99);
    // Reading the output empties it, so the checks on the next start of the same process object
    // see that run's text.
    const QString out = QString::fromLatin1(p.readAllStandardOutput());
    EXPECT_TRUE(out.contains("does not offer (X or R)")) << out.toStdString();
    EXPECT_TRUE(out.contains(" File: KELMAR.INP   Line:     0   Error key: KELMAR"));
    p.start(QStringLiteral(KELMAR_PROGRAM), {"KELMAR.INP", "I", "I", "1"});
    p.closeWriteChannel(); // the console pauses end at the end of input
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(QString::fromLatin1(p.readAllStandardOutput()).contains("SUNFLOWER YIELD :"));
    // Without arguments: a usage line, no pause and no output files.
    p.start(QStringLiteral(KELMAR_PROGRAM), {});
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(QString::fromLatin1(p.readAllStandardOutput())
                    .startsWith("Usage: Kelmar <simulation input file> <mode letter I> "
                                "<run mode I|A|N|Q|G|S|F> <run number>"));
}

} // namespace
