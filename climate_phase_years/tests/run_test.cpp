// Whole runs over small files: the hand-computed case through the files, the faults and where
// they stop, cancel, and the demo project.
#include "climate_phase_years/core/inputs.h"
#include "climate_phase_years/core/project.h"
#include "climate_phase_years/core/run.h"
#include "climate_phase_years/tests/olbrek_test_support.h"
#include "platform/testsupport/comma_locale.h"
#include "platform/testsupport/temp_suite.h"

#include <QDate>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace olbrek;
using olbrektest::dailyFile;
using olbrektest::readBytes;
using olbrektest::row;
using olbrektest::writeLines;

namespace
{

// The hand-computed case of the ranking test, as files: a reference of three days of 2026 and
// the history years 1998 and 2003 of four days each.
class HandCase : public ::testing::Test
{
protected:
    // Overwrites the input files and path parameters, so a test may call it again to get good
    // files back. It does not empty out/ or reset Algorithm and GroupSize.
    void SetUp() override
    {
        // Rows are dated by two-digit year and day of the year, so 26001 is day 1 of 2026; SRAD,
        // TMAX, TMIN and RAIN follow.
        writeLines(path("REF.WTH"), dailyFile({row(26001, 10, 20, 10, 0), row(26002, 12, 22, 11, 5),
                                               row(26003, 14, 25, 12, 0)}));
        writeLines(path("hist/HAND9801.WTH"),
                   dailyFile({row(98001, 11, 21, 10, 0), row(98002, 13, 23, 12, 4),
                              row(98003, 15, 24, 12, 0), row(98004, 16, 26, 13, 1)}));
        // A number drops the leading zero of the year 03: 3001 stands for 03001, day 1 of 2003.
        writeLines(path("hist/HAND0301.WTH"),
                   dailyFile({row(3001, 15, 28, 14, 10), row(3002, 10, 19, 9, 0),
                              row(3003, 12, 22, 11, 0), row(3004, 18, 30, 15, 2)}));
        QDir().mkpath(path("out"));
        QDir().mkpath(path("empty"));
        writeLines(path("cold.lst"), {"2003"});
        writeLines(path("neutral.lst"), {"1998"});
        // 1990 has no history file here, so the warm list can be read yet offers no candidate.
        writeLines(path("warm.lst"), {"1990"});
        writeAutomatic({"hist"});
        parameters.AutomaticSeparate = path("auto.lst");
        parameters.ColdYearsFile = path("cold.lst");
        parameters.NeutralYearsFile = path("neutral.lst");
        parameters.WarmYearsFile = path("warm.lst");
    }
    QString path(const QString &relative) const { return dir.filePath(relative); }
    // One record per history folder, each predicting into out/P<n>.WTH.
    void writeAutomatic(const QStringList &historyFolders)
    {
        QStringList lines = {"*SEASONS", "@ N KIND FILE FOLDER"};
        int n = 0;
        for (const QString &h : historyFolders) {
            ++n;
            // With n = 1 the three lines name REF.WTH, the history and out/P1.WTH. The history
            // line names one file only, yet both years are ranked: the run takes up the folder's
            // other HAND file too.
            lines << QStringLiteral("%1 REF REF.WTH %2").arg(n).arg(dir.path() + "/")
                  << QStringLiteral("%1 HIS HAND9801.WTH %2").arg(n).arg(path(h))
                  << QStringLiteral("%1 PRE P%1.WTH %2").arg(n).arg(path("out"));
        }
        writeLines(path("auto.lst"), lines);
    }

    QTemporaryDir dir;
    ProgramParameters parameters;
};

// Dated in the predicted season, 2026, whose observed days it continues.
const char *const HandPredicted = "*WEATHER DATA : Test Station\r\n"
                                  "\r\n"
                                  "@ INSI      LAT     LONG  ELEV   TAV   AMP REFHT WNDHT\r\n"
                                  "  TEST   10.000   20.000   100  20.0  10.0   2.0   2.0\r\n"
                                  "@DATE  SRAD  TMAX  TMIN  RAIN\r\n"
                                  "26001  10.0  20.0  10.0   0.0\r\n"
                                  "26002  12.0  22.0  11.0   5.0\r\n"
                                  "26003  14.0  25.0  12.0   0.0\r\n"
                                  "26004  16.0  26.0  13.0   1.0\r\n";

} // namespace

TEST_F(HandCase, WholeHistoryLogsEveryStepAndWritesTheSeason)
{
    CollectingReporter reporter;
    // The list's paths are full paths in the temporary folder and come out unchanged, so the drive
    // root given here has no effect on them.
    const RunResult result = runOlbrek(parameters, "/drive", reporter);
    EXPECT_TRUE(reporter.faults.empty());
    // The log is compared whole and in order, blanks and inner newlines included. The smaller mean
    // distance wins: 0.7580 for 1998 against 2.8527 for 2003.
    EXPECT_EQ(
        reporter.lines,
        QStringList({"@@@ Processing the Form data done.",
                     "@@@ Extracting data from the Automatic File done.",
                     "@@@ Extracting data from Neutral, Cold and Warm files done.",
                     "\n@@@ Files are Seperate, using Algorithm Normal !!!",
                     " # Start Processing Refrence File: " + path("REF.WTH"),
                     " # Strat Processing History File: " + path("hist/HAND9801.WTH"),
                     " # Dumping Predict File: " + path("out/P1.WTH"), "    HAND9801.WTH",
                     "    HAND0301.WTH", " # OLD Method ", "   Algorith type = 0",
                     "     1998  => 0.7580", "     2003  => 2.8527", "      Best year= 1998\n"}));
    EXPECT_EQ(result.written, QStringList({path("out/P1.WTH")}));
    // Days 1 to 3 are the reference's own; day 4 comes from 1998, 16 26 13 1, under the date
    // 26004.
    EXPECT_EQ(readBytes(path("out/P1.WTH")), QByteArray(HandPredicted));

    // A cold-years run takes 2003 alone.
    parameters.Algorithm = ColdYears;
    // A fresh reporter, because lines pile up in one. The run replaces the P1.WTH written above.
    CollectingReporter cold;
    runOlbrek(parameters, "/drive", cold);
    EXPECT_TRUE(cold.lines.contains("\n@@@ Files are Seperate, using Algorithm Cold !!!"));
    EXPECT_TRUE(cold.lines.contains("      Best year= 2003\n"));
    EXPECT_TRUE(readBytes(path("out/P1.WTH")).contains("\r\n26004  18.0  30.0  15.0   2.0\r\n"));
}

TEST_F(HandCase, SameBytesUnderACommaLocale)
{
    // Puts the C library on a decimal comma while it lives; Qt keeps a default locale of its own,
    // which is set separately below.
    testsupport::CommaDecimalLocale comma;
    // A machine without such a locale skips the test, as a pass there would prove nothing.
    if (!comma.active())
        GTEST_SKIP() << comma.reason();
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    CollectingReporter reporter;
    runOlbrek(parameters, "/drive", reporter);
    // Put back before the checks, since the default holds for the whole process and would reach
    // later tests.
    QLocale::setDefault(before);
    EXPECT_TRUE(reporter.lines.contains("     1998  => 0.7580"));
    EXPECT_EQ(readBytes(path("out/P1.WTH")), QByteArray(HandPredicted));
}

TEST_F(HandCase, MissingYearListStopsBeforeAnyRecord)
{
    parameters.WarmYearsFile = path("no-such.lst");
    CollectingReporter reporter;
    const RunResult result = runOlbrek(parameters, "/drive", reporter);
    ASSERT_EQ(reporter.faults.size(), 1u);
    EXPECT_EQ(reporter.faults[0].notice.text, "ERR_ReadFromFile.");
    EXPECT_EQ(reporter.faults[0].notice.where.file, path("no-such.lst"));
    EXPECT_TRUE(reporter.faults[0].notice.fullText().contains(path("no-such.lst")));
    ASSERT_TRUE(result.stoppedBy);
    // The form and the automatic file are logged; the line for the three year lists is not
    // reached.
    EXPECT_EQ(reporter.lines.size(), 2);
    EXPECT_FALSE(QFileInfo::exists(path("out/P1.WTH")));
}

TEST_F(HandCase, RecordWithoutCandidatesGivesNoFileAndTheRunGoesOn)
{
    // Record 1 looks in the empty folder and record 2 in the real one, so the second shows that
    // the run went on.
    writeAutomatic({"empty", "hist"});
    CollectingReporter reporter;
    const RunResult result = runOlbrek(parameters, "/drive", reporter);
    EXPECT_TRUE(reporter.faults.empty());
    EXPECT_TRUE(reporter.lines.contains("   No candidate year: no predicted file is written."));
    // A record without a candidate still counts as done; the list of written files tells the two
    // apart.
    EXPECT_EQ(result.recordsDone, 2);
    EXPECT_EQ(result.written, QStringList({path("out/P2.WTH")}));
    EXPECT_FALSE(QFileInfo::exists(path("out/P1.WTH")));
}

TEST_F(HandCase, BadValueStopsAtItsRecordEarlierFilesStay)
{
    writeAutomatic({"hist", "hist", "hist"});
    CollectingReporter first;
    // The second record's reference turns bad: the first record's file is written, no later one.
    struct BreakAfterFirst : platform::Feedback {
        QString reference;
        // Called between records, so the change falls after record 1 is written and before record
        // 2 reads the reference again.
        void progress(int percent) override
        {
            // 0 and 100 are left out, so the file is not spoilt before the first record or after
            // the last.
            if (percent < 100 && percent > 0)
                writeLines(reference, dailyFile({row(26001, 1, 2, 3, 4), "26002   x.0   2.0"}));
        }
    } breaker;
    breaker.reference = path("REF.WTH");
    const RunResult result = runOlbrek(parameters, "/drive", first, &breaker);
    ASSERT_EQ(first.faults.size(), 1u);
    EXPECT_EQ(first.faults[0].notice.text, "ERR_StringToDoubleConvert.");
    EXPECT_EQ(first.faults[0].notice.where.line, 7);
    EXPECT_EQ(result.written, QStringList({path("out/P1.WTH")}));
    EXPECT_EQ(readBytes(path("out/P1.WTH")), QByteArray(HandPredicted));
    EXPECT_FALSE(QFileInfo::exists(path("out/P2.WTH")));
}

// Read by position, a reference without day 2 (days 1, 3, 4) would stand its day 3 against the
// history's day 2 and its day 4 against day 3, and the predicted file would date day 3's values
// 26002; a history year without a day pairs its later days wrongly the same way. The run stops
// at such a file instead, naming it, the line and the date left out, and writes nothing.
TEST_F(HandCase, DayLeftOutOfReferenceOrHistoryStopsTheRunNamingTheDate)
{
    struct Case {
        const char *file;
        QStringList rows;
        // Counted from 1 in the file: the first row after the gap, where the break shows.
        int line;
        const char *missing;
    };
    const Case cases[] = {
        {"REF.WTH",
         {row(26001, 10, 20, 10, 0), row(26003, 14, 25, 12, 0), row(26004, 15, 26, 12, 0)},
         7,
         "day 2 of 2026 (2026-01-02)"},
        {"hist/HAND0301.WTH",
         {row(3001, 15, 28, 14, 10), row(3002, 10, 19, 9, 0), row(3004, 18, 30, 15, 2),
          row(3005, 18, 30, 15, 2)},
         8,
         "day 3 of 2003 (2003-01-03)"},
    };
    for (const Case &c : cases) {
        // Undoes the previous case: without it the second case would stop at the broken reference
        // and not reach the history file.
        SetUp();
        writeLines(path(c.file), dailyFile(c.rows));
        CollectingReporter reporter;
        const RunResult result = runOlbrek(parameters, "/drive", reporter);
        ASSERT_EQ(reporter.faults.size(), 1u) << c.file;
        const platform::Notice &n = reporter.faults[0].notice;
        EXPECT_EQ(reporter.faults[0].code, RR_DaysAreNotContinuous);
        EXPECT_EQ(n.text, "RR_DaysAreNotContinuous.");
        EXPECT_EQ(n.where.file, path(c.file));
        EXPECT_EQ(n.where.line, c.line) << c.file;
        EXPECT_TRUE(n.where.message.contains(QString::fromLatin1(c.missing)))
            << n.where.message.toStdString();
        EXPECT_TRUE(result.written.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(path("out/P1.WTH"))) << c.file;
    }
}

TEST_F(HandCase, CancelStopsBetweenRecordsLeavingWholeFiles)
{
    writeAutomatic({"hist", "hist", "hist"});
    struct CancelAfterFirst : platform::CancellableFeedback {
        // Asks to cancel at each report. The request takes effect between records, so record 1 is
        // finished in full.
        void progress(int) override { cancel(); }
    } feedback;
    CollectingReporter reporter;
    const RunResult result = runOlbrek(parameters, "/drive", reporter, &feedback);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.written, QStringList({path("out/P1.WTH")}));
    EXPECT_EQ(readBytes(path("out/P1.WTH")), QByteArray(HandPredicted));
    // The folder listing also shows that no half-written or temporary file stays behind.
    EXPECT_EQ(QDir(path("out")).entryList(QDir::Files), QStringList({"P1.WTH"}));
}

TEST_F(HandCase, ShortReferenceAndUnwritableFolder)
{
    // One group of three days: a series of one value has no spread, the record is skipped.
    parameters.Algorithm = GroupAlgorithm;
    // Three days in groups of 5 make a single, incomplete group, so one value; a sample deviation
    // divides by n - 1, which would be 0.
    parameters.GroupSize = 5;
    CollectingReporter grouped;
    RunResult result = runOlbrek(parameters, "/drive", grouped);
    EXPECT_TRUE(result.written.isEmpty());
    EXPECT_TRUE(grouped.faults.empty());
    EXPECT_TRUE(grouped.lines.contains("   The reference series has 1 value(s); at least 2 are "
                                       "needed: the record is skipped."));

    // Groups of one day: the group method over the first three days of each year.
    parameters.GroupSize = 1;
    // With the folder gone the write fails, but only after reading and ranking have gone through,
    // which is why the best year is logged as well.
    QDir(path("out")).removeRecursively();
    CollectingReporter reporter;
    result = runOlbrek(parameters, "/drive", reporter);
    ASSERT_EQ(reporter.faults.size(), 1u);
    EXPECT_EQ(reporter.faults[0].notice.text, "ERR_WriteToFile.");
    EXPECT_EQ(reporter.faults[0].notice.where.file, path("out/P1.WTH"));
    EXPECT_TRUE(reporter.lines.contains(" # NEW Method "));
    // A group's value is the sum of its days, so groups of one keep the daily values.
    EXPECT_TRUE(reporter.lines.contains("      best year= 1998\n"));
}

TEST(Demo, ProjectFillsTheFieldsAndBothRunsPredict)
{
    // Only the files named here are asked for, so the test also shows which ones the project and
    // both runs need.
    testsupport::TempSuite suite{"Tools/Olbrek/DEMO2601.WTH",        "Tools/Olbrek/Demo/Demo.ini",
                                 "Tools/Olbrek/ElNino.lst",          "Tools/Olbrek/LaNina.lst",
                                 "Tools/Olbrek/Neutral.lst",         "Tools/Olbrek/WTHKNN040.LST",
                                 "Tools/Olbrek/WTHKNN040_multi.LST", "Weather/History"};
    const QString program = suite.file("Tools/Olbrek");
    const QStringList projects = listProjects(program);
    ASSERT_EQ(projects, QStringList({suite.file("Tools/Olbrek/Demo")}));
    ProjectFields fields;
    // The project file holds paths on a C: drive; the drive root turns them into paths in the
    // suite.
    ASSERT_TRUE(readProjectFile(projectFileName(projects[0]), suite.driveRoot(), fields));
    EXPECT_EQ(fields.AutoSep, suite.file("Tools/Olbrek/WTHKNN040.LST"));
    EXPECT_EQ(fields.AutoInt, suite.file("Tools/Olbrek/WTHKNN040_multi.LST"));
    EXPECT_EQ(fields.Cold, suite.file("Tools/Olbrek/LaNina.lst"));
    EXPECT_EQ(fields.Nuetral, suite.file("Tools/Olbrek/Neutral.lst"));
    EXPECT_EQ(fields.Warm, suite.file("Tools/Olbrek/ElNino.lst"));
    // The start texts name the same files.
    const ProjectFields start = startTexts(suite.driveRoot());
    EXPECT_EQ(start.AutoSep, fields.AutoSep);
    EXPECT_EQ(start.Warm, fields.Warm);

    // FilesKind and Algorithm keep their defaults for the first run: separate files and the whole
    // history.
    ProgramParameters p;
    p.AutomaticSeparate = fields.AutoSep;
    p.AutomaticIntegrated = fields.AutoInt;
    p.ColdYearsFile = fields.Cold;
    p.NeutralYearsFile = fields.Nuetral;
    p.WarmYearsFile = fields.Warm;
    CollectingReporter reporter;
    RunResult result = runOlbrek(p, suite.driveRoot(), reporter);
    // The streamed part is evaluated only on failure, when there is a faults[0] to read.
    ASSERT_TRUE(reporter.faults.empty()) << reporter.faults[0].notice.fullText().toStdString();
    ASSERT_EQ(result.written, QStringList({suite.file("Tools/Olbrek/Demo/DEMO2601.WTH")}));
    const QString best = reporter.lines.last();
    ASSERT_TRUE(best.startsWith("      Best year= 20")) << best.toStdString();
    EXPECT_EQ(reporter.lines.filter("  => ").size(), 10);

    // Read back by the weather core: station DEMO, the observed days, then the best year's.
    DailyFile predicted, reference, bestYear;
    // The reader returns its fault if there is one, so false means the file was read.
    ASSERT_FALSE(readDailyWeather(result.written[0], predicted));
    ASSERT_FALSE(readDailyWeather(suite.file("Tools/Olbrek/DEMO2601.WTH"), reference));
    // Six blanks, "Best year=" and one more blank take 17 characters, so the four digits of the
    // year start at index 17.
    const int year = best.mid(17, 4).toInt();
    ASSERT_FALSE(readDailyWeather(
        suite.file(QStringLiteral("Weather/History/DEMO%1").arg(year % 100) + "01.WTH"), bestYear));
    // The size is checked first because index 2, the station's data row, is read next.
    ASSERT_GE(predicted.station.size(), 3u);
    EXPECT_TRUE(predicted.station[2].starts_with("  DEMO"));
    ASSERT_EQ(reference.values.size(), 120u);
    // The season is 2026, whose first 120 days were observed: every row is dated in it, and a
    // day after them is the best year's day of the same date (one later from March in a leap
    // best year, which 2026 is not).
    ASSERT_EQ(reference.years.front(), 2026);
    ASSERT_EQ(predicted.values.size(), 365u);
    // The days after the observed 120 all lie past February, so one shift serves them. Index 120
    // is 1 May 2026; in a leap best year such as 2024, 1 May is day 122, at index 121.
    const size_t leapShift = QDate::isLeapYear(year) ? 1 : 0;
    for (size_t i = 0; i < predicted.values.size(); ++i) {
        EXPECT_EQ(predicted.years[i], 2026);
        EXPECT_EQ(predicted.days[i], static_cast<int>(i) + 1);
        EXPECT_EQ(predicted.values[i],
                  i < 120 ? reference.values[i] : bestYear.values[i + leapShift])
            << i;
    }

    // The integrated file with the group method.
    p.FilesKind = IntegratedFiles;
    p.Algorithm = GroupAlgorithm;
    CollectingReporter grouped;
    result = runOlbrek(p, suite.driveRoot(), grouped);
    ASSERT_TRUE(grouped.faults.empty());
    EXPECT_EQ(result.written, QStringList({suite.file("Tools/Olbrek/Demo/DEMO2601_multi.WTH")}));
    EXPECT_TRUE(grouped.lines.contains("\n@@@ Files are Integrated, using Algorithm Group !!!"));
    EXPECT_TRUE(grouped.lines.last().startsWith("      best year= 20"));
    EXPECT_TRUE(grouped.lines.contains("   Reading Intgrated File :"));
}
