// Daily weather files: the layouts byte for byte, the header-driven reading rule, export rules
// and round trips through a station table.
#include "platform/testsupport/write_limit.h"
#include "platform/years.h"
#include "weather_manager/core/daily_weather_file.h"
#include "weather_manager/core/dates.h"
#include "weather_manager/tests/wm_test_support.h"

using namespace weather;
using wmtest::day;

namespace
{

// Fixes the reference year at 2026 for tests that read two-digit years back. With it 26001 is the
// first day of 2026, while 85032 is still a day of 1985.
struct ReferenceYear : platform::ReferenceYearScope {
    ReferenceYear() : ReferenceYearScope(2026) {}
};

// The casts narrow to 16 bits without a check, so pass plain positive calendar numbers. The result
// counts days: tests add 1 to it to reach the next day.
int serialOf(int y, int m, int d)
{
    return YMDToDate(static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(m),
                     static_cast<std::uint16_t>(d));
}

} // namespace

// The line is a five-character date and nine fields of six columns. A missing SRAD is written as
// -99, but the five missing fields after RAIN stay blank, which gives the 30 trailing spaces (5 x
// 6).
TEST(DailyLine, Kavel4WithoutFlagsMissingSradAndTrailingBlanks)
{
    const DayRecord d = day(serialOf(2003, 1, 1), {{RAIN, 12.5}, {TMAX, 30.0}, {TMIN, 18.2}});
    EXPECT_EQ(formatKavel4Line(d, false), "03001   -99  30.0  18.2  12.5" + std::string(30, ' '));
}

// A flag takes the column right after its five-column number, which is otherwise the blank before
// the next field. TMAX fills columns 13-17, so its 'a' stands in 18 and TMIN still starts at 19.
// Switching flags on therefore moves no number.
TEST(DailyLine, Kavel4WithFlagsPutsEachFlagAfterItsField)
{
    // 29 February is day 60 of the leap year 2020, hence the date 20060.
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
    // Each value tests the five-column limit. 1500.0 would need six characters and becomes 1500,
    // and -100.4 becomes -100. -99.9 and 999.94 still fit with one decimal, the latter as 999.9.
    const DayRecord d =
        day(serialOf(1999, 12, 31), {{SRAD, 1500}, {TMAX, -99.9}, {TMIN, -100.4}, {RAIN, 999.94}});
    // The first 29 characters are the date and the four fields that were given values (5 + 4 x 6).
    EXPECT_EQ(formatKavel4Line(d, false).substr(0, 29), "99365  1500 -99.9  -100 999.9");
}

TEST(DailyLine, Mirta10WritesYyyydddAndMinus99)
{
    // 1 March is day 61 in the leap year 2000. 9.25 lies exactly between two tenths and is
    // expected as 9.2, so a change of rounding method shows up here.
    const DayRecord d = day(serialOf(2000, 3, 1), {{RAIN, 2.5}, {TMAX, 21}, {TMIN, 9.25}});
    EXPECT_EQ(mirta10HeaderLine(), "@  DATE  RAIN  TMAX  TMIN  SRAD  SUNH");
    EXPECT_EQ(formatMirta10Line(d), "2000061   2.5  21.0   9.2 -99.0 -99.0");
}

// A yearly file is named by its own two-digit year and 01, whatever the last year is. A single
// Kavel4 file takes the first year and the number of years covered: 1998 to 2000 is three years,
// so 9803. The count stops at 99 to stay within two digits, as 1900 to 2000 (101 years) shows.
// Mirta10 uses the four-digit first year.
TEST(FileNames, PartsForYearlyAndSingleFiles)
{
    struct Case {
        WthLayout layout;
        bool yearly;
        int first, last;
        const char *part;
    } cases[] = {
        {WthLayout::Kavel4, true, 1998, 2000, "9801"},
        {WthLayout::Kavel4, true, 1999, 2000, "9901"},
        {WthLayout::Kavel4, true, 2000, 2000, "0001"},
        {WthLayout::Kavel4, false, 1998, 2000, "9803"},
        {WthLayout::Kavel4, false, 1991, 2000, "9110"},
        {WthLayout::Kavel4, false, 1900, 2000, "0099"},
        {WthLayout::Mirta10, false, 1985, 1990, "1985"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(filePart(c.layout, c.yearly, c.first, c.last), c.part) << c.part;
}

// Positions count from 1 and give the start of a five-column field that ends with its name. SRAD
// stands in columns 8-11 of the plain header, so its field is 7-11. The date width is the column
// where DATE ends, 5 or 7, and this is how the two layouts are told apart when reading.
TEST(ReadingRule, ColumnsEndUnderTheLastLetterOfEachName)
{
    const ColumnMap plain = LocateColumns(kavel4HeaderLine());
    EXPECT_EQ(plain.DateWidth, 5);
    EXPECT_EQ(plain.Columns[SRAD], 7);
    EXPECT_EQ(plain.Columns[PAR], 43); // "PAR" in 45-47: columns 43-47, flag 48
    EXPECT_FALSE(plain.Present[SUNH]);
    const ColumnMap wide = LocateColumns(mirta10HeaderLine());
    EXPECT_EQ(wide.DateWidth, 7);
    EXPECT_EQ(wide.Columns[RAIN], 9);
}

TEST(ReadingRule, FileCasesFromHeaderToDays)
{
    // Must exist before the file is read, because the century of 26001 is checked below.
    ReferenceYear year;
    wmtest::WeatherFolder w;
    const QString path = w.weather("CASE8501.WTH");
    // The padding puts the last values exactly under PAR. The line of 14032 has 29 characters, and
    // 13 blanks bring -99.0 to columns 43-47. With 14 blanks 12.5 fills 44-47 and the x lands in
    // 48, the flag column. The text also mixes line endings and leaves the last line without one.
    wmtest::writeFile(path, QByteArray("*WEATHER DATA : Cases\r\n"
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
                                "20060   5.0");
    // Five days are expected from seven lines after the header: the comment line and the empty
    // line give no day and no error.
    DailyFileData data;
    ASSERT_TRUE(readDailyFile(path, "@DATE", data).ok);
    ASSERT_EQ(data.days.size(), 5u);
    EXPECT_EQ(data.days[0].date, serialOf(1985, 2, 1));
    EXPECT_DOUBLE_EQ(data.days[0].values[SRAD], 15.2);
    EXPECT_DOUBLE_EQ(data.days[0].values[TMIN], 17.1);
    EXPECT_EQ(data.days[1].date, serialOf(1995, 1, 1));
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
    wmtest::WeatherFolder w;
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
        wmtest::writeFile(w.weather(c.name), c.text);
        // A new object for each case, so a fault kind left by the case before cannot satisfy the
        // check.
        DailyFileData data;
        const platform::Status st = readDailyFile(w.weather(c.name), "@DATE", data);
        EXPECT_FALSE(st.ok) << c.name;
        EXPECT_EQ(st.line, c.line) << c.name;
        EXPECT_TRUE(st.message.contains(c.message)) << c.name << " " << st.message.toStdString();
        EXPECT_EQ(data.fault.kind, c.fault) << c.name;
    }
    DailyFileData data;
    // GONE.WTH is not written by this test. The message gives the bare file name, without the
    // folder.
    EXPECT_EQ(readDailyFile(w.weather("GONE.WTH"), "@DATE", data).message,
              "Import file GONE.WTH not found.");
    EXPECT_EQ(data.fault.kind, DailyFault::NoFile);
}

// The import's reading: a field that is no number is left missing and named, a line cut inside
// a field is not read and named (file, line, column); the strict reading refuses both.
TEST(ReadingRule, NoNumberAndCutLineAreNamed)
{
    wmtest::WeatherFolder w;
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
    };
    for (const Case &c : cases) {
        const QString path = w.weather(c.name);
        wmtest::writeFile(path, head + c.data);
        DailyFileData data;
        ASSERT_TRUE(readDailyFile(path, "@DATE", data).ok) << c.name;
        EXPECT_EQ(data.days.size(), c.days) << c.name;
        // Exactly one problem for each file; the assertion also guards the access to the first
        // element below.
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
        // When the row was refused it is not in the list, and the first day would be another,
        // intact one.
        if (!c.refused) {
            EXPECT_DOUBLE_EQ(data.days[0].values[TMAX], Missing) << c.name;
        }

        // The same file is read again into the same object. What the import lets pass with a note
        // must now fail at the same line and column.
        DailyReadOptions strict;
        strict.strict = true;
        const platform::Status st = readDailyFile(path, "@DATE", data, nullptr, strict);
        EXPECT_FALSE(st.ok) << c.name;
        EXPECT_EQ(st.line, c.line) << c.name;
        EXPECT_EQ(st.column, c.column) << c.name;
        EXPECT_TRUE(st.message.contains(c.strictMessage)) << st.message.toStdString();
    }
    // A line that ends before fields it leaves blank, or whose last field stands a column to
    // the left, is no cut line.
    const QString path = w.weather("SHRT8501.WTH");
    // The first row ends at column 23 with RAIN left out. In the second, 1.0 ends at column 28,
    // one short of the field's end at 29, and is accepted. Compare the cut row above, whose 5
    // stands in column 21, two short of the end of TMIN.
    wmtest::writeFile(path, head + "85001  10.0  20.0   5.0\r\n85002  10.0  20.0   5.0  1.0\r\n");
    DailyFileData data;
    ASSERT_TRUE(readDailyFile(path, "@DATE", data).ok);
    ASSERT_EQ(data.days.size(), 2u);
    EXPECT_DOUBLE_EQ(data.days[1].values[RAIN], 1.0);
    EXPECT_TRUE(data.problems.empty());
}

// The import stores an unreadable value as missing; the strict reading refuses the file at
// that field and says which it was, while a blank field is still missing (or what the program
// makes of a blank).
TEST(ReadingRule, StrictReadingRefusesAnUnreadableValue)
{
    wmtest::WeatherFolder w;
    const QString path = w.weather("TEXT8501.WTH");
    // The second day has the letter o in place of a zero in TMAX, and the first day leaves RAIN
    // blank, so one file covers both the unreadable and the blank field.
    wmtest::writeFile(path, "@DATE  SRAD  TMAX  TMIN  RAIN\r\n"
                            "85001  10.0  20.0   5.0\r\n"
                            "85002  10.0  2o.0   5.0   0.0\r\n");
    DailyFileData data;
    ASSERT_TRUE(readDailyFile(path, "@DATE", data).ok);
    ASSERT_EQ(data.days.size(), 2u);
    EXPECT_DOUBLE_EQ(data.days[1].values[TMAX], Missing);

    DailyReadOptions strict;
    strict.strict = true;
    // A blank field is now stored as 0 instead of missing, which the RAIN check of the first day
    // relies on.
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
    EXPECT_DOUBLE_EQ(data.days[0].values[RAIN], 0.0);

    // With a list of variables the bad TMAX is passed over and both days are read. TMAX then stays
    // missing: the value for blanks is not put into a variable that was not asked for.
    strict.only = {SRAD, TMIN}; // TMAX is not read, so it refuses nothing
    ASSERT_TRUE(readDailyFile(path, "@DATE", data, nullptr, strict).ok);
    ASSERT_EQ(data.days.size(), 2u);
    EXPECT_DOUBLE_EQ(data.days[1].values[TMIN], 5.0);
    EXPECT_DOUBLE_EQ(data.days[1].values[TMAX], Missing);
    // The dates as the numbers that stand in the file, before conversion to a day count.
    EXPECT_EQ(data.written, (std::vector<int>{85001, 85002}));
}

TEST(ReadingRule, OutOfRangeValuesAskTheHost)
{
    ProgramState state;
    state.MaxImportValue = 1000;
    DailyFileData data;
    // The days are built by hand and no header is read, so every variable is marked as present
    // here.
    data.map.Present.fill(true);
    data.days = {day(36526, {{RAIN, 1.0e5}, {TMAX, -99}}), day(36527, {{RAIN, 1.0e5}}),
                 day(36528, {{RAIN, -150}})};
    wmtest::RecordingHost host;
    // The answer is itself above the maximum of 1000, so it is lowered to 1000 rather than asked
    // for again or stored as typed.
    host.typed = QStringLiteral("5000");
    checkImportedValues(data, state, host);
    EXPECT_DOUBLE_EQ(data.days[0].values[RAIN], 1000); // lowered to the maximum
    EXPECT_DOUBLE_EQ(data.days[0].values[TMAX], -99);  // -99 passes without a question
    ASSERT_GE(host.questions.size(), 1);
    EXPECT_TRUE(host.questions[0].startsWith("Input value for RAIN on "));
    // The bar comes from RecordingHost, which joins title and prompt with it. The program's own
    // prompt starts at "Value".
    EXPECT_TRUE(host.questions[0].endsWith("| Value < -99 or > 1000"));
    host.typed = QStringLiteral("abc");
    // The first pass has already dealt with this day, so the bad value is put back to raise the
    // question again. An answer that is no number stores -99 and gives a notice with the position
    // of the first wrong character.
    data.days[1].values[RAIN] = 1.0e5;
    checkImportedValues(data, state, host);
    EXPECT_DOUBLE_EQ(data.days[1].values[RAIN], -99);
    EXPECT_TRUE(host.notices.contains("Error at position: 1. Setting value to missing."));
}

namespace
{

// Days of 1999-2000 and 2020 with values from -99.9 to 1500.
std::vector<DayRecord> roundTripDays(bool withPar)
{
    std::vector<DayRecord> days;
    const double values[] = {-99.9, -12.3, 0.0, 0.1, 45.6, 999.9, 1500.0};
    // Runs on from day to day instead of starting again, so the seven values are dealt out in turn
    // over variables and days.
    int k = 0;
    for (int y : {1999, 2000, 2020}) {
        // Day 60 is 1 March in 1999 but 29 February in 2000 and 2020, so both sides of the leap
        // day are converted.
        for (int doy : {1, 59, 60, 365}) {
            DayRecord d;
            d.date = YearDayToDate(static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(doy));
            for (Variable v : WTHVariables)
                d.values[v] = values[(k++) % 7];
            if (!withPar)
                d.values[PAR] = Missing;
            days.push_back(d);
        }
    }
    return days;
}

} // namespace

TEST(ExportImport, TableToFileToTableForBothLayoutsWithAndWithoutFlags)
{
    // The Kavel4 files hold just 99, 00 and 20 as years, so reading them back depends on the
    // reference year.
    ReferenceYear year;
    for (const auto layout : {WthLayout::Kavel4, WthLayout::Mirta10}) {
        for (const bool flags : {false, true}) {
            if (layout == WthLayout::Mirta10 && flags)
                continue; // layout 0 has no flags
            SCOPED_TRACE(static_cast<int>(layout) * 10 + flags);
            // A new folder and database for each combination, because all of them use the same
            // station code and file names.
            wmtest::WeatherFolder w;
            Station station("RTRP");
            station.SiteName = "Round Trip";
            std::vector<DayRecord> days = roundTripDays(true);
            if (flags)
                for (DayRecord &d : days)
                    d.flags[TMAX] = 'a';
            ASSERT_TRUE(createWeatherTable(w.db(), "RTRP").ok);
            ASSERT_TRUE(upsertDays(w.db(), "RTRP", days).ok);
            ExportRequest request;
            request.layout = layout;
            request.flags = flags;
            request.yearly = true;
            ExportResult result;
            ASSERT_TRUE(ExportFiles(w.db(), station, TableKind::Observed, request, w.state, nullptr,
                                    nullptr, result)
                            .ok);
            // The days lie in three calendar years, and a yearly export writes one file for each.
            ASSERT_EQ(result.files.size(), 3);
            std::vector<DayRecord> back;
            for (const QString &f : result.files) {
                DailyFileData data;
                ASSERT_TRUE(
                    readDailyFile(f, layout == WthLayout::Kavel4 ? "@DATE" : "@  DATE", data).ok);
                // The files are joined in the order of the result. The comparison below goes by
                // index, so that order has to be by year.
                back.insert(back.end(), data.days.begin(), data.days.end());
            }
            ASSERT_EQ(back.size(), days.size());
            for (size_t i = 0; i < days.size(); ++i) {
                EXPECT_EQ(back[i].date, days[i].date);
                // Compare just what the layout has columns for.
                const auto vars =
                    layout == WthLayout::Kavel4
                        ? std::vector<Variable>(WTHVariables.begin(), WTHVariables.end())
                        : std::vector<Variable>(Mirta10Variables.begin(), Mirta10Variables.end());
                for (Variable v : vars)
                    EXPECT_NEAR(back[i].values[v], days[i].values[v], 0.051)
                        << TableVariables[v] << " day " << i;
                if (flags) {
                    EXPECT_EQ(back[i].flags[TMAX], 'a');
                }
            }
        }
    }
}

// Days 0, 2 and 6 are in the range asked for and day 7 lies after it, so three are written. Day 1
// is a gap of one day and days 3 to 5 form a single gap. Day 2 has a row with rain missing: it is
// counted as missing rain, not as a gap.
TEST(Export, GapsAreListedOnceAndMissingRainIsWrittenAndCounted)
{
    wmtest::WeatherFolder w;
    Station station("GAPS");
    const int d0 = serialOf(2001, 1, 1);
    ASSERT_TRUE(createWeatherTable(w.db(), "GAPS").ok);
    ASSERT_TRUE(upsertDays(w.db(), "GAPS",
                           {day(d0, {{RAIN, 1}}), day(d0 + 2, {{RAIN, -99}}),
                            day(d0 + 6, {{RAIN, 0}}), day(d0 + 7, {{RAIN, 2}})})
                    .ok);
    ExportRequest request;
    request.yearly = false;
    request.first = d0;
    request.last = d0 + 6; // the last day asked for is the last written
    ExportResult result;
    ASSERT_TRUE(ExportFiles(w.db(), station, TableKind::Observed, request, w.state, nullptr,
                            nullptr, result)
                    .ok);
    EXPECT_EQ(result.daysWritten, 3);
    EXPECT_EQ(result.missingRain, 1);
    ASSERT_EQ(result.gaps.size(), 2u);
    // A gap is a pair of first and last missing day, both included, so a single day has the same
    // number twice. The message words the two cases differently.
    EXPECT_EQ(result.gaps[0], std::make_pair(d0 + 1, d0 + 1));
    EXPECT_EQ(result.gaps[1], std::make_pair(d0 + 3, d0 + 5));
    const QString message = result.gapMessage();
    EXPECT_TRUE(message.startsWith("The database is missing day "));
    EXPECT_TRUE(message.contains("\nThe database is missing days "));
    EXPECT_TRUE(message.endsWith("and then Save the Generated data as WTG files."));
    EXPECT_EQ(result.files, QStringList{w.weather("GAPS0101.WTH")});
}

// Two-digit years are read within a window of a century: a day of 1890 written in the older
// layout would come back as a day of 1990.
TEST(Export, OlderLayoutRefusesDaysItsTwoDigitYearsCannotHold)
{
    wmtest::WeatherFolder w;
    Station station("OLDY");
    ASSERT_TRUE(createWeatherTable(w.db(), "OLDY").ok);
    ASSERT_TRUE(upsertDays(w.db(), "OLDY", {day(serialOf(1890, 1, 1), {{RAIN, 1}})}).ok);
    // The request is left at its defaults, which select the older layout; the second half of the
    // test changes just the layout.
    ExportRequest request;
    ExportResult result;
    const platform::Status refused = ExportFiles(w.db(), station, TableKind::Observed, request,
                                                 w.state, nullptr, nullptr, result);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains("1890")) << refused.message.toStdString();
    EXPECT_TRUE(refused.message.contains("1990")) << refused.message.toStdString();
    // The refusal must come before any output, so not even a partial file with this station's name
    // may be in the folder.
    EXPECT_TRUE(QDir(w.weather("")).entryList({"OLDY*"}, QDir::Files).isEmpty());
    // A four-digit year holds 1890 without doubt, so the same day can now be exported.
    request.layout = WthLayout::Mirta10;
    EXPECT_TRUE(ExportFiles(w.db(), station, TableKind::Observed, request, w.state, nullptr,
                            nullptr, result)
                    .ok);
}

TEST(Export, FirstBackupIsKept)
{
    wmtest::WeatherFolder w;
    Station station("BKUP");
    ASSERT_TRUE(createWeatherTable(w.db(), "BKUP").ok);
    ASSERT_TRUE(upsertDays(w.db(), "BKUP", {day(serialOf(2005, 1, 1), {{RAIN, 1}})}).ok);
    wmtest::writeFile(w.weather("BKUP0501.WTH"), "the user's original\r\n");
    ExportRequest request;
    ExportResult result;
    // Two exports are needed: a second one that renewed the backup would replace the user's text
    // with the output of the first.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(ExportFiles(w.db(), station, TableKind::Observed, request, w.state, nullptr,
                                nullptr, result)
                        .ok);
    EXPECT_EQ(wmtest::readFile(w.weather("BKUP0501.BAK")), "the user's original\r\n");
    EXPECT_TRUE(wmtest::readFile(w.weather("BKUP0501.WTH")).startsWith("*WEATHER DATA : \r\n"));
}

// An export on a disk that takes no more leaves the old weather file whole and says which file
// failed and why.
TEST(Export, FullDiskKeepsTheOldFileAndSaysWhy)
{
    wmtest::WeatherFolder w;
    Station station("FULL");
    ASSERT_TRUE(createWeatherTable(w.db(), "FULL").ok);
    ASSERT_TRUE(upsertDays(w.db(), "FULL", {day(serialOf(2005, 1, 1), {{RAIN, 1}})}).ok);
    wmtest::writeFile(w.weather("FULL0501.WTH"), "the user's original\r\n");
    ExportRequest request;
    ExportResult result;
    platform::Status st;
    {
        // The limit comes after the table and the old file are written, since those writes must
        // succeed. The heading and one day line come to more than 64 bytes, so the export cannot
        // finish. The block ends the limit before the results are checked.
        testsupport::FileSizeLimit limit(64);
        st = ExportFiles(w.db(), station, TableKind::Observed, request, w.state, nullptr, nullptr,
                         result);
    }
    EXPECT_FALSE(st.ok);
    EXPECT_TRUE(st.describe().contains("FULL0501.WTH")) << st.describe().toStdString();
    EXPECT_TRUE(st.describe().contains("File too large")) << st.describe().toStdString();
    EXPECT_EQ(wmtest::readFile(w.weather("FULL0501.WTH")), "the user's original\r\n");
}

// The table is the station code with _GEN, while the file name uses the bare code.
// TableKind::Generated alone makes the export pick this table, the other folder and the WTG
// ending.
TEST(Export, GeneratedTableGoesToTheGeneratedFolderAsWtg)
{
    wmtest::WeatherFolder w;
    Station station("DEMV");
    ASSERT_TRUE(createWeatherTable(w.db(), "DEMV_GEN").ok);
    ASSERT_TRUE(upsertDays(w.db(), "DEMV_GEN", {day(serialOf(2027, 1, 1), {{RAIN, 1}})}).ok);
    ExportRequest request;
    ExportResult result;
    ASSERT_TRUE(ExportFiles(w.db(), station, TableKind::Generated, request, w.state, nullptr,
                            nullptr, result)
                    .ok);
    EXPECT_EQ(result.files,
              QStringList{QDir(w.state.GeneratedWeatherDir).filePath("DEMV2701.WTG")});
}
