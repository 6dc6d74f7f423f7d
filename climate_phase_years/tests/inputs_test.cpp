// The automatic file, year lists, history names, the daily files as the run reads them, and the
// project files.
#include "climate_phase_years/core/inputs.h"
#include "climate_phase_years/core/project.h"
#include "climate_phase_years/tests/olbrek_test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace olbrek;
using olbrektest::dailyFile;
using olbrektest::row;
using olbrektest::writeLines;

// Number tokens may carry a sign, an exponent or a bare decimal point on either side, but the
// whole token must fit. "12a" and "1e" fail because something is left over or cut short, and "1,5"
// fails because a comma is no decimal point.
TEST(Tokens, NumberTokensAndCleaning)
{
    struct Case {
        const char *token;
        bool number;
    } cases[] = {{"1", true},   {"-12.5", true}, {"+3", true},    {"1e3", true},  {".5", true},
                 {"5.", true},  {"", false},     {"C:\\", false}, {"1,5", false}, {"e3", false},
                 {"1e", false}, {"-", false},    {"12a", false}};
    for (const Case &c : cases)
        EXPECT_EQ(isNumberToken(c.token), c.number) << c.token;
    // Tabs, vertical tabs and stray CRs separate like blanks.
    EXPECT_EQ(splitTokens("\t1\vREF  a.wth\r"), (std::vector<std::string>{"1", "REF", "a.wth"}));
}

// Three data lines make one record: reference, history, predicted. The title, "!" and "@" lines
// and the blank line between the records do not count towards the three, so the second record
// still starts at "2 REF".
TEST(AutomaticFile, HeaderSkippedRecordsOfThreeLinesLastIncompleteDropped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("auto.lst");
    writeLines(path, {"*SEASONS", "! comment", "@ N KIND FILE FOLDER", "1 REF r1.wth C:\\K\\Ref\\",
                      "1 HIS h1.wth C:\\K\\His", "1 PRE p1.wth /tmp/out/", "",
                      "2 REF r2.wth C:\\K\\Ref\\", "2 HIS h2.wth C:\\K\\His\\",
                      "2 PRE p2.wth C:\\K\\Out\\", "3 REF r3.wth C:\\K\\Ref\\"});
    AutomaticFile file;
    // The readers return a fault or nothing, so a false result means the file was read. ASSERT
    // rather than EXPECT ends the test here on a fault, before Entries is indexed below.
    ASSERT_FALSE(ReadAutomaticFile(path, "/drive", file));
    ASSERT_EQ(file.Entries.size(), 2u); // seven data lines: the seventh is dropped
    const AutomaticData &a = file.Entries[0];
    EXPECT_EQ(a.ReferenceName, "r1.wth");
    // A drive letter path is placed under the folder given as second argument and its backslashes
    // are turned: "C:\K\Ref\" becomes "/drive/K/Ref/". A path that is already native, as
    // "/tmp/out/" in the third line, stays as it is.
    EXPECT_EQ(a.ReferenceFolder, "/drive/K/Ref/");
    EXPECT_EQ(a.ReferencePath, "/drive/K/Ref/r1.wth");
    EXPECT_EQ(a.HistoryFolder, "/drive/K/His/"); // a folder without its delimiter gets one
    EXPECT_EQ(a.HistoryPath, "/drive/K/His/h1.wth");
    EXPECT_EQ(a.PredictedPath, "/tmp/out/p1.wth");
    EXPECT_EQ(file.Entries[1].PredictedPath, "/drive/K/Out/p2.wth");
}

TEST(AutomaticFile, OddTokenCountsFillTheSlotsInOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("auto.lst");
    // Line 1 carries three names, line 2 one, line 3 four: six slots at most.
    writeLines(path, {"1 REF r.wth /a/ h.wth", "1 HIS /b/", "1 PRE p.wth /c/ extra more"});
    AutomaticFile file;
    ASSERT_FALSE(ReadAutomaticFile(path, "/drive", file));
    ASSERT_EQ(file.Entries.size(), 1u);
    EXPECT_EQ(file.Entries[0].ReferencePath, "/a/r.wth");
    EXPECT_EQ(file.Entries[0].HistoryPath, "/b/h.wth");
    EXPECT_EQ(file.Entries[0].PredictedPath, "/c/p.wth");
}

TEST(AutomaticFile, MissingFileIsNamed)
{
    AutomaticFile file;
    const auto f = ReadAutomaticFile("/no/such/auto.lst", "/drive", file);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->code, ERR_ReadFromFile);
    EXPECT_EQ(f->notice.text, "ERR_ReadFromFile.");
    EXPECT_EQ(f->notice.where.file, "/no/such/auto.lst");
}

// A bad line does not stop the reading: it goes to the reporter while the function still returns
// no fault. The blank after 1997 is harmless, and a year given twice stays twice in the sorted
// list.
TEST(YearLists, SortedBlankSkippedBadLineReportedAndSkipped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cold.lst");
    writeLines(path, {"2003", "", "1997 ", "19x8", "1990", "2003"});
    YearList list;
    CollectingReporter reporter;
    ASSERT_FALSE(ReadYearList(path, list, reporter));
    EXPECT_EQ(list.Years, (std::vector<int>{1990, 1997, 2003, 2003}));
    ASSERT_EQ(reporter.faults.size(), 1u);
    EXPECT_EQ(reporter.faults[0].notice.text, "ERR_StringToIntConvert.");
    EXPECT_EQ(reporter.faults[0].notice.where.file, path);
    EXPECT_EQ(reporter.faults[0].notice.where.line, 4);
}

// The first four characters of the name are kept, the rest up to the extension becomes "*", and
// characters five and six give the year: KNNA9001 gives KNNA* and 90, so 1990. The extension keeps
// its case. A name too short for a year, or with letters there, still gives a pattern but no year.
TEST(HistoryNames, PatternAndYearsByTheSuiteRule)
{
    struct Case {
        const char *path;
        const char *pattern;
        int year; // 0: none
    } cases[] = {
        {"/w/KNNA9001.WTH", "KNNA*.WTH", 1990},
        {"/w/KNNA0601.WTH", "KNNA*.WTH", 2006},
        // One rule for file names and dates: 07 is 2007 in both.
        {"/w/KNNA0701.WTH", "KNNA*.WTH", 2007},
        {"/w/KNNAXX01.wth", "KNNA*.wth", 0},
        {"/w/KN.WTH", "KN*.WTH", 0},
    };
    for (const Case &c : cases) {
        const HistoryFileName h = SplitHistoryFileName(c.path);
        EXPECT_EQ(h.pattern, c.pattern) << c.path;
        EXPECT_EQ(h.folder, "/w/");
        EXPECT_EQ(h.year.value_or(0), c.year) << c.path;
    }
}

TEST(DailyFiles, ValuesInOrderShortLinesNamedSpanOverTwoYears)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("REF.WTH");
    QStringList rows;
    for (int d = 300; d <= 365; ++d)
        rows << row(99000 + d, 10, 20, 5, 1);
    // The row helper pads the date to five digits, so day 1 is written 00001 and read as day 1 of
    // 2000. With the 66 days from 300 to 365 of 1999 the file holds 126 days without a gap.
    for (int d = 1; d <= 60; ++d)
        rows << row(d, 11, 21, 6, 0); // year 00
    // A short line leaves TMIN and RAIN out: it stops the run at TMIN's column, none read as 0.
    QStringList shortLine = rows;
    shortLine[0] = "99300  12.3  25.0";
    writeLines(path, dailyFile(shortLine));
    DailyFile file;
    const auto fault = readDailyWeather(path, file);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->code, ERR_StringToDoubleConvert);
    EXPECT_EQ(fault->notice.where.line, 6);
    // The date fills columns 1 to 5 and each value six more, so TMIN's six characters are 18 to
    // 23. The column reported is 19, the one after the separating blank.
    EXPECT_EQ(fault->notice.where.column, 19);
    EXPECT_TRUE(fault->notice.where.message.contains(QStringLiteral("(TMIN)")))
        << fault->notice.where.message.toStdString();

    // The first row gets values unlike those of its neighbours, so that a shift by one row or a
    // swap of variables would show in the comparisons below.
    rows[0] = row(99300, 12.3, 25.0, 5, 1);
    writeLines(path, dailyFile(rows));
    ASSERT_FALSE(readDailyWeather(path, file));
    ASSERT_EQ(file.values.size(), 126u);
    EXPECT_EQ(file.values[0], (DailyValues{12.3, 25.0, 5, 1}));
    EXPECT_EQ(file.values[1], (DailyValues{10, 20, 5, 1}));
    // The same DailyFile took part in the failed read above. Three station lines, not six, show
    // that a new read starts afresh instead of adding to what an earlier one left.
    EXPECT_EQ(file.station.size(), 3u);
    EXPECT_EQ(file.station[2], "  TEST   10.000   20.000   100  20.0  10.0   2.0   2.0");

    const Span s = spanOf(file);
    EXPECT_EQ(s.FirstYear, 1999);
    EXPECT_EQ(s.SecondYear, 2000);
    EXPECT_EQ(s.FirstDay, 300);
    EXPECT_EQ(s.LastDayFirstYear, 365);
    EXPECT_EQ(s.FirstDaySecondYear, 1);
    EXPECT_EQ(s.LastDay, 60);

    BulkData bulk;
    bulk.Files.ReferencePath = path;
    ASSERT_FALSE(ReadReferenceFile(bulk));
    // Both ends of the span count: 365 - 300 + 1 = 66 days in the first year and 60 - 1 + 1 = 60
    // in the second.
    EXPECT_EQ(bulk.Reference.DaysFirstYear, 66);
    EXPECT_EQ(bulk.Reference.DaysSecondYear, 60);
}

TEST(DailyFiles, BadValueAndBadDateNameFileAndLine)
{
    QTemporaryDir dir;
    const QString values = dir.filePath("V.WTH");
    writeLines(values, dailyFile({row(90001, 1, 2, 3, 4), "90002   1.0  abc   3.0   4.0"}));
    DailyFile file;
    auto f = readDailyWeather(values, file);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->code, ERR_StringToDoubleConvert);
    EXPECT_EQ(f->notice.text, "ERR_StringToDoubleConvert.");
    EXPECT_EQ(f->notice.where.line, 7);

    const QString dates = dir.filePath("D.WTH");
    // A letter in the date gives the integer code, while one in a value gives the double code
    // above, so the code alone tells which kind of field was bad.
    writeLines(dates, dailyFile({row(90001, 1, 2, 3, 4), "9x002   1.0   2.0   3.0   4.0"}));
    f = readDailyWeather(dates, file);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->code, ERR_StringToIntConvert);
    EXPECT_EQ(f->notice.where.file, dates);
    EXPECT_EQ(f->notice.where.line, 7);
}

// The values come as the weather library read them from the header's columns: text and a blank
// field in one of the four stop the run at that field's first column, in the program's words; a
// column the program does not use may hold anything.
TEST(DailyFiles, ValueFieldsAreJudgedWhereTheHeaderPutsThem)
{
    struct Case {
        const char *name;
        QStringList lines;
        int line, column; // 0: read
        const char *said;
    };
    const QString good = row(90001, 1, 2, 3, 4);
    const QStringList head = {"*WEATHER DATA : Test Station", "@DATE  SRAD  TMAX  TMIN  RAIN"};
    const Case cases[] = {
        {"text in TMAX", head + QStringList{good, "90002   1.0  abc   3.0   4.0"}, 4, 13,
         "TMAX \"abc\" is not a number."},
        {"blank TMIN", head + QStringList{good, "90002   1.0   2.0         4.0"}, 4, 19, "(TMIN)"},
        {"text in a column the program does not read",
         {"*WEATHER DATA : Test Station", "@DATE  SRAD  TMAX  TMIN  RAIN  DEWP", good + "   9.0",
          row(90002, 1, 2, 3, 4) + "   xyz"},
         0,
         0,
         ""},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        const QString path = dir.filePath("VALUES.WTH");
        writeLines(path, c.lines);
        DailyFile file;
        const auto fault = readDailyWeather(path, file);
        if (!c.line) {
            // The streamed message is evaluated only when the expectation fails, which is when a
            // fault exists. That is why it may dereference the fault here although a passing case
            // has none.
            EXPECT_FALSE(fault) << c.name << ": " << fault->notice.where.message.toStdString();
            // Without this check a reader that found no data lines at all would pass as having
            // read the file.
            EXPECT_FALSE(file.values.empty()) << c.name;
            continue;
        }
        ASSERT_TRUE(fault) << c.name;
        EXPECT_EQ(fault->code, ERR_StringToDoubleConvert) << c.name;
        EXPECT_EQ(fault->notice.where.line, c.line) << c.name;
        EXPECT_EQ(fault->notice.where.column, c.column) << c.name;
        EXPECT_TRUE(fault->notice.where.message.contains(QString::fromLatin1(c.said)))
            << c.name << ": " << fault->notice.where.message.toStdString();
    }
}

// Days are compared by position: a day left out or written twice is refused, naming the line
// and the date; the turn of a year (a leap year's day 366 included) and a change to a year that
// does not follow (an integrated history) are read.
TEST(DailyFiles, DaysThatDoNotFollowOneAnotherAreNamed)
{
    struct Case {
        const char *name;
        QStringList rows;
        int line; // 0: read
        const char *said;
    };
    const Case cases[] = {
        {"day left out",
         {row(26048, 1, 2, 3, 4), row(26049, 1, 2, 3, 4), row(26051, 1, 2, 3, 4)},
         8,
         "no line for day 50 of 2026 (2026-02-19)"},
        {"last day of a year left out",
         {row(99364, 1, 2, 3, 4), row(1, 1, 2, 3, 4)},
         7,
         "no line for day 365 of 1999 (1999-12-31)"},
        {"first day of a year left out",
         {row(99365, 1, 2, 3, 4), row(2, 1, 2, 3, 4)},
         7,
         "no line for day 1 of 2000 (2000-01-01)"},
        {"leap day left out",
         {row(365, 1, 2, 3, 4), row(1001, 1, 2, 3, 4)},
         7,
         "no line for day 366 of 2000 (2000-12-31)"},
        {"day written twice",
         {row(26001, 1, 2, 3, 4), row(26002, 1, 2, 3, 4), row(26002, 5, 6, 7, 8)},
         8,
         "holds day 2 of 2026 (2026-01-02), which does not follow day 2 of 2026"},
        {"days out of order",
         {row(26002, 1, 2, 3, 4), row(26001, 1, 2, 3, 4)},
         7,
         "does not follow"},
        {"leap year turning",
         {row(365, 1, 2, 3, 4), row(366, 1, 2, 3, 4), row(1001, 1, 2, 3, 4)},
         0,
         ""},
        {"another year starts afresh",
         {row(90365, 1, 2, 3, 4), row(91001, 1, 2, 3, 4), row(90003, 1, 2, 3, 4),
          row(93010, 1, 2, 3, 4)},
         0,
         ""},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        const QString path = dir.filePath("GAPS.WTH");
        writeLines(path, dailyFile(c.rows));
        DailyFile file;
        const auto fault = readDailyWeather(path, file);
        if (!c.line) {
            EXPECT_FALSE(fault) << c.name << ": " << fault->notice.where.message.toStdString();
            continue;
        }
        ASSERT_TRUE(fault) << c.name;
        EXPECT_EQ(fault->code, RR_DaysAreNotContinuous) << c.name;
        EXPECT_EQ(fault->notice.text, "RR_DaysAreNotContinuous.");
        EXPECT_EQ(fault->notice.where.file, path);
        EXPECT_EQ(fault->notice.where.line, c.line) << c.name;
        EXPECT_TRUE(fault->notice.where.message.contains(QString::fromLatin1(c.said)))
            << c.name << ": " << fault->notice.where.message.toStdString();
    }
}

TEST(DailyFiles, OtherLayoutAndNumericStationCodeRead)
{
    QTemporaryDir dir;
    // A numeric station code would pass for a data line if tokens were taken; the header's
    // columns say where the data starts, and a 7-digit date is a full year.
    const QString path = dir.filePath("1234.WTH");
    writeLines(path, {"$WEATHER: 1234 1990", "@ INSI      LAT", "  1234   10.000",
                      "@  DATE  RAIN  TMAX  TMIN  SRAD", "1990001   2.0  25.0  12.0  18.5"});
    DailyFile file;
    ASSERT_FALSE(readDailyWeather(path, file));
    ASSERT_EQ(file.values.size(), 1u);
    EXPECT_EQ(file.years[0], 1990);
    // The file's columns run RAIN, TMAX, TMIN, SRAD. The values are stored in the fixed order of
    // DailyVariable whatever the header's order, so 18.5 from the last column comes first.
    EXPECT_EQ(file.values[0], (DailyValues{18.5, 25.0, 12.0, 2.0}));
}

TEST(History, SeparateFilesByYearAndIntegratedRunsOfYears)
{
    QTemporaryDir dir;
    writeLines(dir.filePath("h/KNNA9101.WTH"), dailyFile({row(91001, 1, 1, 1, 1)}));
    writeLines(dir.filePath("h/KNNA9001.WTH"), dailyFile({row(90001, 2, 2, 2, 2)}));
    writeLines(dir.filePath("h/knna8901.wth"), dailyFile({row(89001, 3, 3, 3, 3)}));
    writeLines(dir.filePath("h/OTHR9001.WTH"), dailyFile({row(90001, 4, 4, 4, 4)}));
    BulkData bulk;
    // Any one file of the set names the history: its pattern KNNA*.WTH gathers the others in the
    // folder, ignoring case, so knna8901.wth belongs and OTHR9001.WTH does not. The years come out
    // ascending, not in the order written.
    bulk.Files.HistoryPath = dir.filePath("h/KNNA9001.WTH");
    CollectingReporter reporter;
    ASSERT_FALSE(ReadSeparateHistory(bulk, reporter));
    ASSERT_EQ(bulk.HistoryYears.size(), 3u);
    EXPECT_EQ(bulk.HistoryYears[0].Year, 1989);
    EXPECT_EQ(bulk.HistoryYears[2].Year, 1991);
    EXPECT_EQ(bulk.HistoryYears[1].Days[0], (DailyValues{2, 2, 2, 2}));
    EXPECT_EQ(reporter.lines,
              QStringList({"    knna8901.wth", "    KNNA9001.WTH", "    KNNA9101.WTH"}));

    // Years 1990, 1991, 1990 give three entries.
    const QString integrated = dir.filePath("INT.WTH");
    writeLines(integrated, dailyFile({row(90364, 1, 1, 1, 1), row(90365, 1, 1, 1, 1),
                                      row(91001, 2, 2, 2, 2), row(90003, 3, 3, 3, 3)}));
    bulk.Files.HistoryPath = integrated;
    CollectingReporter log;
    // The same bulk is used again, so three entries afterwards also show that the separate years
    // read before were replaced, not added to. A new entry starts wherever the year changes, so
    // the two stretches of 1990 are not merged.
    ASSERT_FALSE(ReadIntegratedHistory(bulk, log));
    ASSERT_EQ(bulk.HistoryYears.size(), 3u);
    EXPECT_EQ(bulk.HistoryYears[0].Days.size(), 2u);
    EXPECT_EQ(bulk.HistoryYears[1].Year, 1991);
    EXPECT_EQ(bulk.HistoryYears[2].Year, 1990);
    EXPECT_EQ(bulk.HistoryYears[2].Days[0], (DailyValues{3, 3, 3, 3}));
    EXPECT_EQ(log.lines,
              QStringList({"   Reading Intgrated File :", "    1990", "    1991", "    1990"}));
}

TEST(Projects, FoldersListedAndProjectFileWithBackslashPathsReadsIntact)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("prog/Beta"));
    QDir().mkpath(dir.filePath("prog/Alpha.v2"));
    writeLines(dir.filePath("prog/readme.txt"), {"not a project"});
    // Only folders count as projects, so readme.txt is left out. They come sorted by name with
    // their full path, although Beta was made first.
    EXPECT_EQ(listProjects(dir.filePath("prog")),
              QStringList({dir.filePath("prog/Alpha.v2"), dir.filePath("prog/Beta")}));
    // A project folder whose name has a dot loses the part after it.
    EXPECT_EQ(projectFileName(dir.filePath("prog/Alpha.v2")),
              dir.filePath("prog/Alpha.v2/Alpha.ini"));

    const QString ini = dir.filePath("prog/Beta/beta.INI");
    writeLines(ini,
               {"[Other]", "Cold=wrong", "[ini]", "Cold=C:\\KAVEL45\\Tools\\Olbrek\\La Nina.lst",
                "neutral=C:\\x.lst", "Warm = \"C:\\KAVEL45\\t\\n.lst\"", "AutoSep=/data/auto.lst",
                "AutoInt=C:\\KAVEL45\\Tools\\Olbrek\\WTHKNN040_multi.LST"});
    const QString found = projectFileName(dir.filePath("prog/Beta"));
    EXPECT_EQ(found, ini); // found ignoring case
    ProjectFields f;
    // Only keys under [ini] are taken, so the Cold of [Other] has no effect. Blanks around the
    // equals sign and the quotes around a value are dropped, and drive letter paths are mapped as
    // in the automatic file. A key that is not found leaves the text "Missing Value" in its field.
    ASSERT_TRUE(readProjectFile(found, "/drive", f));
    EXPECT_EQ(f.Cold, "/drive/KAVEL45/Tools/Olbrek/La Nina.lst");
    EXPECT_EQ(f.Nuetral, "Missing Value");       // the key is spelled "Nuetral"
    EXPECT_EQ(f.Warm, "/drive/KAVEL45/t/n.lst"); // "\t" and "\n" are no escapes
    EXPECT_EQ(f.AutoSep, "/data/auto.lst");
    EXPECT_EQ(f.AutoInt, "/drive/KAVEL45/Tools/Olbrek/WTHKNN040_multi.LST");
}
