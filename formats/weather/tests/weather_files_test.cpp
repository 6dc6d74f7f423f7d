// Daily weather files: the layouts byte for byte and the header-driven reading rule.
#include "formats/weather/daily_weather_file.h"
#include "formats/weather/dates.h"
#include "formats/weather/tests/weather_test_support.h"
#include "platform/years.h"

using namespace weather;
using weathertest::day;

using weathertest::ReferenceYear;
using weathertest::serialOf;

TEST(DailyLine, Kavel4WithoutFlagsMissingSradAndTrailingBlanks)
{
    const DayRecord d = day(serialOf(2003, 1, 1), {{RAIN, 12.5}, {TMAX, 30.0}, {TMIN, 18.2}});
    EXPECT_EQ(formatKavel4Line(d, false), "03001   -99  30.0  18.2  12.5" + std::string(30, ' '));
}

TEST(DailyLine, Kavel4WithFlagsPutsEachFlagAfterItsField)
{
    // The flag sits in the column that otherwise separates two fields: TMAX ends in column 17, its
    // flag is in 18 and TMIN starts in 19. The line is therefore 60 long, one more than without
    // flags, as the last field has a flag column too. Day 60 is 29 February.
    DayRecord d = day(serialOf(2020, 2, 29),
                      {{SRAD, 15.3}, {TMAX, 30.0}, {TMIN, -5.5}, {RAIN, 0.0}, {PAR, 7.1}});
    d.flags[TMAX] = 'a';
    d.flags[RAIN] = 'G';
    //                 date SRAD  f TMAX f TMIN f RAIN f DEWP f WIND f  PAR f EVAP f RHUM f
    EXPECT_EQ(formatKavel4Line(d, true), "20060  15.3  30.0a -5.5   0.0G" + std::string(12, ' ') +
                                             "  7.1 " + std::string(12, ' '));
}

TEST(DailyLine, WideValuesTakeFewerDecimalsSoFiveColumnsReadThem)
{
    // Decimals are given up when five characters would not hold them: 1500.0 needs six and becomes
    // 1500, -100.4 becomes -100, while -99.9 and 999.94 keep one decimal. Cutting at 29 keeps the
    // date and the first four fields.
    const DayRecord d =
        day(serialOf(1999, 12, 31), {{SRAD, 1500}, {TMAX, -99.9}, {TMIN, -100.4}, {RAIN, 999.94}});
    EXPECT_EQ(formatKavel4Line(d, false).substr(0, 29), "99365  1500 -99.9  -100 999.9");
}

TEST(DailyLine, Mirta10WritesYyyydddAndMinus99)
{
    // 1 March 2000 is day 61 because 2000 is a leap year. 9.25 is exact in binary, so it is a true
    // tie between 9.2 and 9.3, and the even digit is expected. Missing values are written as -99.0
    // here and not left blank.
    const DayRecord d = day(serialOf(2000, 3, 1), {{RAIN, 2.5}, {TMAX, 21}, {TMIN, 9.25}});
    EXPECT_EQ(mirta10HeaderLine(), "@  DATE  RAIN  TMAX  TMIN  SRAD  SUNH");
    EXPECT_EQ(formatMirta10Line(d), "2000061   2.5  21.0   9.2 -99.0 -99.0");
}

TEST(ReadingRule, ColumnsEndUnderTheLastLetterOfEachName)
{
    // A field is five columns that end under the last letter of its name: SRAD ends in column 11
    // of the heading, so it starts in 11 - 4 = 7, and RAIN of the other layout ends in 13 and
    // starts in 9. The date runs from column 1 to the E of DATE, five or seven wide.
    const ColumnMap plain = LocateColumns(kavel4HeaderLine());
    EXPECT_EQ(plain.DateWidth, 5);
    EXPECT_EQ(plain.Columns[SRAD], 7);
    EXPECT_EQ(plain.Columns[PAR], 43); // "PAR" in 45-47: columns 43-47, flag 48
    EXPECT_FALSE(plain.Present[SUNH]);
    const ColumnMap wide = LocateColumns(mirta10HeaderLine());
    EXPECT_EQ(wide.DateWidth, 7);
    EXPECT_EQ(wide.Columns[RAIN], 9);
}

// The heading of the daily data as the programs that read either layout find it.
TEST(ReadingRule, DateHeadingOfEitherLayoutIsFound)
{
    struct Case {
        const char *name;
        std::vector<std::string> lines;
        size_t at;
    };
    // The number of lines stands for no heading, so the empty list gives 0. The @ has to stand in
    // the first column and DATE has to be the first word after it, which rules out an indented
    // @DATE and a DATE that follows INSI.
    const Case cases[] = {
        {"first layout", {"*WEATHER: X", "@ INSI  LAT", "  XXXX 1.0", "@DATE  SRAD"}, 3},
        {"second layout", {"$WEATHER: X", "@  DATE  RAIN"}, 1},
        {"tab and lower case", {"@\tdate RAIN"}, 0},
        {"the first of two", {"@  DATE  RAIN", "@DATE  SRAD"}, 0},
        {"DATE without the at sign", {"DATE  SRAD", "  @DATE"}, 2},
        {"another heading", {"@ INSI  DATE", "@YEAR DOY"}, 2},
        {"no lines", {}, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(findDateHeading(c.lines), c.at) << c.name;
}

TEST(ReadingRule, FileCasesFromHeaderToDays)
{
    // Needed before the file is read: with 2026 as the reference, 26001 falls in 2026 while 85 and
    // 95 fall in the 1900s.
    ReferenceYear year;
    weathertest::Folder w;
    const QString path = w.weather("CASE8501.WTH");
    // Four values end in column 29, so 13 blanks put -99.0 in columns 43-47, the PAR field; 14
    // blanks put 12.5 in 44-47 and the x in 48, the flag column of PAR. The last two lines end in
    // a bare line feed and in nothing, and both still have to be read.
    weathertest::writeFile(path, QByteArray("*WEATHER DATA : Cases\r\n"
                                            "@DATE  SRAD  TMAX  TMIN  RAIN  DEWP  WIND   PAR\r\n"
                                            "85032  15.2  28.0  17.1   0.0\r\n"
                                            "! a comment line\r\n"
                                            "\r\n"
                                            "95001  10.0 ! note\r\n"
                                            "14032   1.0   2.0   3.0   4.0") +
                                     QByteArray(13, ' ') +
                                     "-99.0\r\n"
                                     "26001   1.0   2.0   3.0   4.0" +
                                     QByteArray(14, ' ') +
                                     "12.5x\n"
                                     "20060   5.0   6.0   1.0   0.0");
    DailyFileData data;
    ASSERT_TRUE(readDailyFile(path, "@DATE", data).ok);
    ASSERT_EQ(data.days.size(), 5u);
    EXPECT_EQ(data.days[0].date, serialOf(1985, 2, 1));
    EXPECT_DOUBLE_EQ(data.days[0].values[SRAD], 15.2);
    EXPECT_DOUBLE_EQ(data.days[0].values[TMIN], 17.1);
    EXPECT_EQ(data.days[1].date, serialOf(1995, 1, 1));
    // Cut off by a note, this day is kept with the fields behind SRAD missing; the second row of
    // CUTE8501 in a later test, which simply ends after SRAD, is refused.
    EXPECT_DOUBLE_EQ(data.days[1].values[SRAD], 10.0);
    EXPECT_DOUBLE_EQ(data.days[1].values[TMAX], -99.0); // cut at "!"
    EXPECT_EQ(data.days[2].date, serialOf(2014, 2, 1));
    EXPECT_DOUBLE_EQ(data.days[2].values[PAR], -99.0);
    EXPECT_EQ(data.days[3].date, serialOf(2026, 1, 1)); // the demo's 26001 is 2026
    EXPECT_DOUBLE_EQ(data.days[3].values[PAR], 12.5);
    EXPECT_EQ(data.days[3].flags[PAR], 'x');
    EXPECT_EQ(data.days[4].date, serialOf(2020, 2, 29));
    EXPECT_EQ(data.lines, (std::vector<int>{3, 6, 7, 8, 9}));
}

TEST(ReadingRule, BadInputNamesFileAndLine)
{
    weathertest::Folder w;
    // The expected line is 0 where the fault belongs to no single line, as with a heading that was
    // not found. 1999 had 365 days, so 99366 is not a day. In the last row the heading is there
    // but no line follows it, and that counts as no heading too.
    struct Case {
        const char *name;
        QByteArray text;
        int line;
        const char *message;
        DailyFault::Kind fault;
    } cases[] = {
        {"nodate.WTH", "@DATE  SRAD\r\n85001  1.0\r\nxx002  2.0\r\n", 3, "not a number",
         DailyFault::DateNotNumber},
        {"day367.WTH", "@DATE  SRAD\r\n99366  1.0\r\n", 2, "not a day", DailyFault::DateNotDay},
        {"noheader.WTH", "*WEATHER : x\r\n85001  1.0\r\n", 0, "could not be found in",
         DailyFault::NoHeader},
        {"lastline.WTH", "*WEATHER : x\r\n@DATE  SRAD", 0, "This file will not be imported.",
         DailyFault::NoHeader},
    };
    for (const Case &c : cases) {
        weathertest::writeFile(w.weather(c.name), c.text);
        DailyFileData data;
        const platform::Status st = readDailyFile(w.weather(c.name), "@DATE", data);
        EXPECT_FALSE(st.ok) << c.name;
        EXPECT_EQ(st.line, c.line) << c.name;
        EXPECT_TRUE(st.message.contains(c.message)) << c.name << " " << st.message.toStdString();
        EXPECT_EQ(data.fault.kind, c.fault) << c.name;
    }
    DailyFileData data;
    EXPECT_EQ(readDailyFile(w.weather("GONE.WTH"), "@DATE", data).message,
              "Import file GONE.WTH not found.");
    EXPECT_EQ(data.fault.kind, DailyFault::NoFile);
}

// The import's reading: a field that is no number is left missing and named, a line cut inside
// a field is not read and named (file, line, column); the strict reading refuses both.
TEST(ReadingRule, NoNumberAndCutLineAreNamed)
{
    weathertest::Folder w;
    const QByteArray head = "@DATE  SRAD  TMAX  TMIN  RAIN\r\n";
    struct Case {
        const char *name;
        QByteArray data;
        size_t days; // read by the import
        int line, column;
        platform::rows::Fault fault;
        bool refused;
        const char *strictMessage; // part of the strict reading's refusal
    } const cases[] = {
        {"WORD8501.WTH", "85001  10.0  abc    5.0   0.0\r\n85002  11.0  21.0   6.0   1.0\r\n", 2, 2,
         13, platform::rows::Fault::NotANumber, false, "TMAX in columns 13-17"},
        {"CUTS8501.WTH",
         "85001  10.0  20.0   5.0   0.0\r\n85002  11.0  21.0   6.0   1.0\r\n"
         "85003  12.0  2",
         2, 4, 13, platform::rows::Fault::CutShort, true, "line 4, column 13 (TMAX)"},
        {"CUTM8501.WTH", "85001  10.0  20.0   5\r\n85002  11.0  21.0   6.0   1.0\r\n", 1, 2, 19,
         platform::rows::Fault::CutShort, true, "line 2, column 19 (TMIN)"},
        // Cut at a field's end: TMAX, TMIN and RAIN are gone, not missing.
        {"CUTE8501.WTH", "85001  10.0  20.0   5.0   0.0\r\n85002   6.3\r\n", 1, 3, 13,
         platform::rows::Fault::CutShort, true, "line 3, column 13 (TMAX)"},
        {"CUTR8501.WTH", "85001  10.0  20.0   5.0  \r\n85002  11.0  21.0   6.0   1.0\r\n", 1, 2, 25,
         platform::rows::Fault::CutShort, true, "line 2, column 25 (RAIN)"},
    };
    for (const Case &c : cases) {
        const QString path = w.weather(c.name);
        weathertest::writeFile(path, head + c.data);
        DailyFileData data;
        ASSERT_TRUE(readDailyFile(path, "@DATE", data).ok) << c.name;
        EXPECT_EQ(data.days.size(), c.days) << c.name;
        ASSERT_EQ(data.problems.size(), 1u) << c.name;
        const platform::rows::Problem &p = data.problems.problems()[0];
        EXPECT_EQ(p.line, c.line) << c.name;
        EXPECT_EQ(p.column, c.column) << c.name;
        EXPECT_EQ(p.fault, c.fault) << c.name;
        EXPECT_EQ(p.rowRefused, c.refused) << c.name;
        const QString said = data.problems.message();
        EXPECT_TRUE(said.contains(c.name) &&
                    said.contains(QStringLiteral("line %1, column %2").arg(c.line).arg(c.column)))
            << said.toStdString();
        if (!c.refused) {
            EXPECT_DOUBLE_EQ(data.days[0].values[TMAX], Missing) << c.name;
        }

        DailyReadOptions strict;
        strict.strict = true;
        const platform::Status st = readDailyFile(path, "@DATE", data, nullptr, strict);
        EXPECT_FALSE(st.ok) << c.name;
        EXPECT_EQ(st.line, c.line) << c.name;
        EXPECT_EQ(st.column, c.column) << c.name;
        EXPECT_TRUE(st.message.contains(c.strictMessage)) << st.message.toStdString();
    }
    // A line that ends before fields a file may leave blank (DEWP on), or whose last field
    // stands a column to the left, is no cut line.
    const QString path = w.weather("SHRT8501.WTH");
    // Both rows hold every field up to RAIN and stop at the end of a field, in columns 29 and 35,
    // so what is absent behind that counts as missing and raises no problem.
    weathertest::writeFile(path, "@DATE  SRAD  TMAX  TMIN  RAIN  DEWP  WIND\r\n"
                                 "85001  10.0  20.0   5.0   0.0\r\n"
                                 "85002  10.0  20.0   5.0   1.0   8.2\r\n");
    DailyFileData data;
    ASSERT_TRUE(readDailyFile(path, "@DATE", data).ok);
    ASSERT_EQ(data.days.size(), 2u);
    EXPECT_DOUBLE_EQ(data.days[0].values[DEWP], Missing);
    EXPECT_DOUBLE_EQ(data.days[1].values[DEWP], 8.2);
    EXPECT_TRUE(data.problems.empty());
    weathertest::writeFile(path, head + "85002  10.0  20.0   5.0  1.0\r\n");
    ASSERT_TRUE(readDailyFile(path, "@DATE", data).ok);
    ASSERT_EQ(data.days.size(), 1u);
    EXPECT_DOUBLE_EQ(data.days[0].values[RAIN], 1.0);
    EXPECT_TRUE(data.problems.empty());
}

// The import stores an unreadable value as missing; the strict reading refuses the file at
// that field and says which it was, while a blank field is still missing (or what the program
// makes of a blank).
TEST(ReadingRule, StrictReadingRefusesAnUnreadableValue)
{
    weathertest::Folder w;
    const QString path = w.weather("TEXT8501.WTH");
    weathertest::writeFile(path, "@DATE  SRAD  TMAX  TMIN  RAIN\r\n"
                                 "85001  10.0  20.0         0.0\r\n"
                                 "85002  10.0  2o.0   5.0   0.0\r\n");
    DailyFileData data;
    ASSERT_TRUE(readDailyFile(path, "@DATE", data).ok);
    ASSERT_EQ(data.days.size(), 2u);
    EXPECT_DOUBLE_EQ(data.days[1].values[TMAX], Missing);

    DailyReadOptions strict;
    strict.strict = true;
    // A blank field becomes this number instead of Missing, which is why TMIN of the first day is
    // 0.0 below.
    strict.blank = 0;
    const platform::Status st = readDailyFile(path, "@DATE", data, nullptr, strict);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.line, 3);
    EXPECT_EQ(st.column, 13);
    EXPECT_EQ(st.message, "TMAX in columns 13-17 is not a number.");
    EXPECT_EQ(data.fault.kind, DailyFault::BadValue);
    EXPECT_EQ(data.fault.variable, TMAX);
    EXPECT_EQ(data.fault.text, "2o.0");
    ASSERT_EQ(data.days.size(), 1u); // the days before the refused line
    EXPECT_DOUBLE_EQ(data.days[0].values[TMIN], 0.0);

    strict.only = {SRAD, TMIN}; // TMAX is not read, so it refuses nothing
    ASSERT_TRUE(readDailyFile(path, "@DATE", data, nullptr, strict).ok);
    ASSERT_EQ(data.days.size(), 2u);
    EXPECT_DOUBLE_EQ(data.days[1].values[TMIN], 5.0);
    EXPECT_DOUBLE_EQ(data.days[1].values[TMAX], Missing);
    // These are the dates as the file has them, one for each day read, not the serial numbers kept
    // in date.
    EXPECT_EQ(data.written, (std::vector<int>{85001, 85002}));
}
