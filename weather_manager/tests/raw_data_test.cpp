// Raw data: grid editing, loaders (text, delimited, a dBase table written here), scan and
// format, the import command's checks and date construction, the intermediate file and limits.
#include "formats/weather/daily_weather_file.h"
#include "formats/weather/dates.h"
#include "platform/years.h"
#include "weather_manager/core/raw_data.h"
#include "weather_manager/core/raw_grid_files.h"
#include "weather_manager/tests/wm_test_support.h"

#include <QLocale>

using namespace skyrel;
using wmtest::writeFile;

namespace
{

// Data rows start at 1: reset(1, 1) leaves just row 0, which rowCount() includes, so the first
// appended row is row 1. Columns count from 0, and the single starting column is widened by the
// rows that follow.
weather::RawGrid gridOf(const std::vector<QStringList> &rows)
{
    weather::RawGrid g;
    g.reset(1, 1);
    for (const QStringList &r : rows)
        g.appendRow(r);
    // Comes after the rows, once the column count is settled, so that each column has a blank
    // heading and its own properties before a test calls setHeader.
    g.resetHeadersAndProperties();
    return g;
}

// The third argument of setHeader is the variable number (0 for DATE here, 2 for TMAX, 8 for PAR
// further down). The date format code goes in as the unit, which is why tests read it back from
// props[].unit.
void dateColumn(weather::RawGrid &g, int column, int code)
{
    g.setHeader(column, "DATE", 0, code, {});
}

} // namespace

TEST(RawGridEdit, PropertiesMoveWithTheirColumns)
{
    weather::RawGrid g = gridOf({{"1", "2", "3", "4", "5"}});
    dateColumn(g, 3, weather::DateYYYYDDD);
    // DATE slides from column 3 to 2, and its date code must slide with it; were headings and
    // properties shifted separately, the column would be read in the wrong format.
    g.deleteColumn(1);
    EXPECT_EQ(g.headers[2], "DATE");
    EXPECT_EQ(g.props[2].unit, weather::DateYYYYDDD);
    // The new blank column takes index 1 and pushes DATE back to 3. The cells go 1,2,3,4,5 to
    // 1,3,4,5 to 1,blank,3,4,5, so "4" is under DATE again.
    g.insertColumnAfter(0);
    EXPECT_EQ(g.headers[3], "DATE");
    EXPECT_EQ(g.headers[1], " ");
    EXPECT_EQ(g.cell(1, 3), "4");
}

TEST(RawLoaders, TextCsvAndDbf)
{
    QTemporaryDir dir;
    Host host;
    // Commas and tabs count as blanks.
    writeFile(dir.filePath("two.txt"), "1 2.5,3\r\n\r\n4\t5\r\n");
    weather::RawGrid g;
    ASSERT_TRUE(LoadData({dir.filePath("two.txt")}, g, host).ok);
    // Row 0 plus two data rows: the empty line between them adds no row. The width comes from the
    // longer first line, so the two-field line "4\t5" does not narrow the grid.
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.columnCount(), 3);
    EXPECT_EQ(g.cell(1, 1), "2.5");
    EXPECT_EQ(g.cell(2, 1), "5");
    EXPECT_EQ(g.headers[0], " ");

    // Semicolons separate the fields here, and the quotes around 80 are stripped. The same grid is
    // loaded again, so the exact column count also shows that the earlier contents are replaced.
    writeFile(dir.filePath("semi.csv"), "2001;1;1;77\n2001;1;2;\"80\"\n");
    ASSERT_TRUE(LoadData({dir.filePath("semi.csv")}, g, host).ok);
    EXPECT_EQ(g.columnCount(), 4);
    EXPECT_EQ(g.cell(2, 3), "80");

    // A dBase III table: two character fields, one deleted record.
    QByteArray dbf(32, '\0');
    // Counts and lengths in a dBase header are little-endian integers of several bytes. Setting
    // the low byte is enough because each value is small: 3 records, a 97-byte header and 13-byte
    // records.
    dbf[0] = 3;
    dbf[4] = 3;               // three records
    dbf[8] = 32 + 2 * 32 + 1; // header length
    dbf[10] = 1 + 7 + 5;      // record length
    auto field = [](const char *name, char type, int length) {
        // A field descriptor is 32 bytes: the zero-padded name first, the type letter at offset 11
        // and the field width at offset 16.
        QByteArray f(32, '\0');
        f.replace(0, static_cast<int>(qstrlen(name)), name);
        f[11] = type;
        f[16] = static_cast<char>(length);
        return f;
    };
    // The 0x0D byte ends the descriptor list and is the extra 1 in the header length. Each record
    // is a flag byte, 7 date characters and 5 rain characters; a '*' flag marks the record as
    // deleted.
    dbf += field("DATE", 'C', 7) + field("RAIN", 'N', 5) + QByteArray(1, '\x0D');
    dbf += " 2001001  1.5"
           "*2001002  9.9"
           " 2001003  0.0" +
           QByteArray(1, '\x1A');
    writeFile(dir.filePath("rain.dbf"), dbf);
    ASSERT_TRUE(LoadData({dir.filePath("rain.dbf")}, g, host).ok);
    // Row 0 plus the two live records. The deleted one is skipped without leaving a gap, so
    // 2001003 is in row 2, and the padding of "  0.0" is trimmed.
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.cell(1, 0), "2001001");
    EXPECT_EQ(g.cell(2, 1), "0.0");
    // 80 bytes end inside the second field descriptor (bytes 64 to 95), before any record,
    // although the header announces 97 bytes. The loader has to report this as a failure.
    writeFile(dir.filePath("short.dbf"), dbf.left(80));
    EXPECT_FALSE(LoadData({dir.filePath("short.dbf")}, g, host).ok);
}

TEST(RawScan, LongCellsAreShortenedAndTextStopsTheScan)
{
    // The shortened results fit six characters besides the sign, and a zero before the point is
    // dropped to gain a digit: 0.123456 becomes .12346. A value such as 123.45678, a date with
    // slashes and a short number come back unchanged.
    struct Case {
        const char *in, *out;
    } cases[] = {{"25.123456", "25.123"},      {"3.14159265", "3.1416"},
                 {"0.0012345", ".00123"},      {"0.123456", ".12346"},
                 {"-0.5000001", "-.50000"},    {"123.45678", "123.45678"},
                 {"12/31/2001", "12/31/2001"}, {"1.5", "1.5"}};
    for (const Case &c : cases)
        EXPECT_EQ(formatLongCell(c.in), c.out) << c.in;
    weather::RawGrid g = gridOf({{"1", "25.123456"}, {"2", "x1"}});
    // Cells are reformatted as the scan goes, so row 1 is already shortened when "x1" in row 2
    // stops it. A reported problem therefore does not mean an untouched grid. The reported column
    // is the zero-based index, in the message too.
    const auto problem = scanAndFormat(g);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->row, 2);
    EXPECT_EQ(problem->column, 1);
    EXPECT_EQ(g.cell(1, 1), "25.123");
    EXPECT_TRUE(problem->message.endsWith("in cell - row 2 column 1. x1 is not a valid number."));
}

TEST(RawImportCheck, DatesDuplicatesAndEmptyRows)
{
    // Two-digit years are resolved against this reference year: 99 becomes 1999, which has no day
    // 366, while 00 becomes 2000, a leap year because it divides by 400.
    const platform::ReferenceYearScope referenceYear(2026);
    struct Case {
        const char *name;
        std::vector<QStringList> rows;
        int code;
        ImportCheck::Kind kind;
        // Just the beginning of the message is compared. In the duplicate case the later line is
        // named first, and the two equal dates are not neighbours, so comparing adjacent rows
        // would miss them.
        const char *messageStart;
    } cases[] = {
        {"day366",
         {{"99366", "1"}},
         weather::DateYYDDD,
         ImportCheck::Problem,
         "An invalid date exists (Day 366"},
        {"leap00", {{"00366", "1"}}, weather::DateYYDDD, ImportCheck::Ready, ""},
        {"leap2000", {{"2000366", "1"}}, weather::DateYYYYDDD, ImportCheck::Ready, ""},
        {"duplicate",
         {{"2001001", "1"}, {"2001002", "1"}, {"2001001", "2"}},
         weather::DateYYYYDDD,
         ImportCheck::Problem,
         "A duplicate date entry exists in the input grid; \rline 3 and line 1"},
        {"text", {{"2001001", "abc"}}, weather::DateYYYYDDD, ImportCheck::Problem, "There appears"},
        {"fraction",
         {{"204.0", "1"}},
         weather::DateYYYYDDD,
         ImportCheck::Problem,
         "'204.0' is not a valid"},
        {"day0",
         {{"2001000", "1"}},
         weather::DateYYYYDDD,
         ImportCheck::Problem,
         "'2001000' is not a valid"},
        // Written as typed, an eighth digit would not fit the weather file's date columns.
        {"eightDigits",
         {{"00529160", "1"}},
         weather::DateYYYYDDD,
         ImportCheck::Problem,
         "'00529160' is not a valid"},
        {"sixDigits", {{"529160", "1"}}, weather::DateYYYYDDD, ImportCheck::Ready, ""},
        {"noDates",
         {{"", "1"}, {"", "2"}},
         weather::DateYYYYDDD,
         ImportCheck::Problem,
         "The date column holds no dates"},
    };
    for (const Case &c : cases) {
        weather::RawGrid g = gridOf(c.rows);
        dateColumn(g, 0, c.code);
        const ImportCheck check = checkForImport(g);
        EXPECT_EQ(check.kind, c.kind) << c.name;
        EXPECT_TRUE(check.message.startsWith(QLatin1String(c.messageStart)) ||
                    (!*c.messageStart && check.message.isEmpty()))
            << c.name << check.message.toStdString();
    }
    // Rows 5 to 8 and row 1 empty: 5 to 8 go, row 1 stays.
    weather::RawGrid g = gridOf({{"", ""},
                                 {"2001002", "1"},
                                 {"2001003", "1"},
                                 {"2001004", "1"},
                                 {"", ""},
                                 {"", ""},
                                 {"", ""},
                                 {"", ""}});
    dateColumn(g, 0, weather::DateYYYYDDD);
    EXPECT_EQ(checkForImport(g).kind, ImportCheck::Ready);
    // Row 0 plus rows 1 to 4. The check itself trims the grid, but only at its end, and an empty
    // row ahead of the data does not prevent Ready.
    EXPECT_EQ(g.rowCount(), 5);
}

TEST(RawImportCheck, PartsBecomeASerialDateColumn)
{
    // Year, month name and day of month in columns 1-3.
    weather::RawGrid g = gridOf({{"2001", "jan", "31", "77"}, {"2001", "Feb", "1", "-99"}});
    g.setHeader(0, "DATE", 0, weather::DateYYYY, {});
    g.setHeader(1, "DATE", 0, weather::DateMonthName, {});
    g.setHeader(2, "DATE", 0, weather::DateDayOfMonth, {});
    // With the date spread over several columns the check returns a question instead of Ready; the
    // new column is built by the separate call to constructDateColumn. The check also edits the
    // grid, turning month names in either case into numbers, as "Feb" into "2".
    ImportCheck check = checkForImport(g);
    ASSERT_EQ(check.kind, ImportCheck::ConstructQuery);
    // The message counts columns from 1, unlike the grid's own indexes.
    EXPECT_EQ(check.message, "Construct a new date column combining columns 1 and 2 and 3?");
    EXPECT_EQ(g.cell(2, 1), "2");
    QString message;
    ASSERT_TRUE(constructDateColumn(g, message).ok);
    EXPECT_TRUE(message.startsWith("A new encoded date column (the number of days that have"));
    // The serial column is inserted in front, so the year, month and day columns move one to the
    // right and lose their DATE headings. That leaves a single date column, and the second check
    // can return Ready instead of asking again.
    EXPECT_EQ(g.cell(1, 0), QString::number(weather::YMDToDate(2001, 1, 31)));
    EXPECT_EQ(g.headers[1], " ");
    EXPECT_EQ(checkForImport(g).kind, ImportCheck::Ready);

    // An impossible date stops before the grid changes.
    weather::RawGrid bad = gridOf({{"10", "2", "29"}});
    // Year 10 is not a leap year in any century, so 29 February is invalid whatever reference year
    // is in force.
    bad.setHeader(0, "DATE", 0, weather::DateYY, {});
    bad.setHeader(1, "DATE", 0, weather::DateMonth, {});
    bad.setHeader(2, "DATE", 0, weather::DateDayOfMonth, {});
    const platform::Status st = constructDateColumn(bad, message);
    EXPECT_FALSE(st.ok);
    EXPECT_TRUE(st.message.startsWith("An invalid date exists in the input grid in line 1."));
    EXPECT_EQ(bad.columnCount(), 3);
}

TEST(RawImportCheck, YearAndDayOfYearBecomeADateColumn)
{
    // A day of year read as a number is written in three digits; one beyond any whole number's
    // range (found by fuzzing: converting it was undefined) is kept as it stands.
    weather::RawGrid g =
        gridOf({{"2001", "32", "1"}, {"2001", "7.0", "2"}, {"2001", "-1.0000e11", "3"}});
    // A year with a day of year gives YYYYDDD text, not the serial number that year, month and day
    // produce. The padding to three digits matters: without it, day 32 of 2001 would read 200132.
    g.setHeader(0, "DATE", 0, weather::DateYYYY, {});
    g.setHeader(1, "DATE", 0, weather::DateDayOfYear, {});
    QString message;
    ASSERT_TRUE(constructDateColumn(g, message).ok);
    EXPECT_EQ(g.cell(1, 0), "2001032");
    EXPECT_EQ(g.cell(2, 0), "2001007");
    EXPECT_EQ(g.cell(3, 0), "2001-1.0000e11");
}

TEST(RawIntermediateFile, DatesUnitsAndMissingValues)
{
    const platform::ReferenceYearScope referenceYear(2026);
    QTemporaryDir dir;
    weather::RawGrid g = gridOf({{"99365", "77", "12.34"}, {"05032", "", "-150"}, {"", "1", "1"}});
    dateColumn(g, 0, weather::DateYYDDD);
    g.setHeader(1, "TMAX", 2, 1, "F");
    // The offset is added before multiplying: (77 - 32) * 0.5556 = 25.002, written as 25.0. The
    // other order would give about 10.8.
    g.props[1].multiplier = 0.5556;
    g.props[1].offset = -32;
    g.setHeader(2, " PAR", 8, 0, "MJ");
    std::vector<std::string> lines;
    // The row without a date is left out. The empty TMAX and the PAR of -150 both become -99.0,
    // the missing value, instead of being converted or copied.
    ASSERT_TRUE(wdbDataLines(g, lines).ok);
    EXPECT_EQ(lines, (std::vector<std::string>{"1999365  25.0  12.3", "2005032 -99.0 -99.0"}));
    const std::vector<std::string> head = wdbHeaderLines("ABCD", 2026, g);
    EXPECT_EQ(head.size(), 26u);
    EXPECT_EQ(head[4].size(), 67u);
    // The date takes 7 characters and each value 6, right-aligned, so headings line up with the
    // data lines above: 7 + 6 + 6 = 19 characters in both.
    EXPECT_EQ(head[25], "@  DATE  TMAX   PAR");
    // The file reads back through the daily reader's rule.
    ASSERT_TRUE(writeWdbFile(dir.filePath("ABCD.wdb"), "ABCD", g).ok);
    weather::DailyFileData data;
    ASSERT_TRUE(weather::readDailyFile(dir.filePath("ABCD.wdb"), "@  DATE", data).ok);
    ASSERT_EQ(data.days.size(), 2u);
    EXPECT_DOUBLE_EQ(data.days[0].values[weather::TMAX], 25.0);
    EXPECT_DOUBLE_EQ(data.days[0].values[weather::PAR], 12.3);
    // Code 12 and the day/month/year text.
    EXPECT_EQ(cellSerial("20010201", weather::DateYYYYMMDD), weather::YMDToDate(2001, 2, 1));
    // Day comes first under this code, so 1/2/2001 is 1 February; read month first, it would be 2
    // January.
    EXPECT_EQ(cellSerial("1/2/2001", weather::DateDMY), weather::YMDToDate(2001, 2, 1));
}

TEST(RawWeatherVar, DemoListAndMissingFile)
{
    WeatherVarFile units;
    const QString demo = findWeatherVar(QString(), KAVEL_SOURCE_DIR "/demo");
    ASSERT_TRUE(readWeatherVar(demo, "prog", units).ok);
    // The outer index is the variable number also passed to setHeader, so 2 is TMAX. Multipliers
    // and offsets are still text at this stage.
    EXPECT_EQ(units.units[0].size(), 14u);
    EXPECT_EQ(units.units[2][1].name, "F");
    EXPECT_EQ(units.units[2][1].offset, "-32");
    // Sunshine given as percent of the day converts to hours.
    ASSERT_EQ(units.units[7].size(), 3u);
    EXPECT_EQ(units.units[7][2].name, "%24h");
    // 100 percent times 0.24 gives 24 hours.
    EXPECT_EQ(units.units[7][2].multiplier, "0.24");
    weather::RawGrid g = gridOf({{"tmax"}});
    // The heading is taken from the cell at row 1, column 0, whatever its case, and is stored in
    // the standard spelling together with a unit.
    EXPECT_TRUE(headerFromCell(g, 1, 0, units));
    EXPECT_EQ(g.headers[0], "TMAX");
    EXPECT_EQ(g.props[0].note, "C");
    EXPECT_EQ(
        readWeatherVar(QString(), "/opt/prog", units).message,
        "The file WEATHER.VAR could not be found!  Please add it to the directory /opt/prog.");
}

// Section titles are told in any case, " PAR" with its blank; lines of blanks, tabs and carriage
// returns alone, and comments, hold no unit; a unit line keeps its fields as they stand.
TEST(RawWeatherVar, SectionTitlesAndLinesWithoutUnits)
{
    const std::vector<std::string> lines = {
        "*tmax  lower-case title",
        " \t\r ",
        "! comment",
        "C           Degrees Celsius                                          1        0",
        "*Par",
        "X           not a section of its own",
        "* PAR  Photosynthetically active radiation",
        "\t",
        "MJ/m2/d     Megajoules                                               2        0",
        "*NONE",
        "Z           after an unknown title"};
    WeatherVarFile units;
    readWeatherVar(lines, units);
    // One unit only: "*Par" lacks the blank of " PAR", so it opens no known section, yet it still
    // ends TMAX. The X line after it is dropped rather than added to TMAX.
    ASSERT_EQ(units.units[2].size(), 1u);
    EXPECT_EQ(units.units[2][0].name, "C");
    EXPECT_EQ(units.units[2][0].description, "Degrees Celsius");
    EXPECT_TRUE(units.units[2].size() == 1u && units.closed[2]);
    ASSERT_EQ(units.units[8].size(), 1u);
    EXPECT_EQ(units.units[8][0].name, "MJ/m2/d");
    EXPECT_EQ(units.units[8][0].multiplier, "2");
    EXPECT_TRUE(units.closed[8]);
    // The X and Z lines must not have landed under some other variable either.
    for (size_t v = 0; v < units.units.size(); ++v) {
        if (v != 2 && v != 8) {
            EXPECT_TRUE(units.units[v].empty()) << v;
        }
    }
}

TEST(ImportLimitsGrid, BadCellNamesPositionAndChangesNothing)
{
    ImportLimits limits = builtInImportLimits();
    std::vector<std::array<QString, 3>> rows(13, {"1", "2", "3"});
    // The text begins with a digit, so a lenient conversion would read 4; the whole cell has to be
    // a number. The middle column is the maximum, and the reported position is the zero-based row.
    rows[2][1] = "4x0";
    const auto problem = applyLimitsGrid(rows, limits);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->message, "Error at position: 2");
    // Still the built-in maximum, not a value from the rejected grid.
    EXPECT_EQ(limits[2].VarMax, 40);
    rows[2][1] = "45";
    // An empty result means success. The grid supplies numbers only, so the description keeps its
    // built-in text.
    EXPECT_FALSE(applyLimitsGrid(rows, limits));
    EXPECT_EQ(limits[2].VarMax, 45);
    EXPECT_EQ(limits[2].description, "Maximum daily air temperature");
}

TEST(RawGridFiles, UnixTextFileKeepsItsOldBytesBesideIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("obs.txt");
    wmtest::writeFile(path, "1 2.5,3\n4\t5\n");
    EXPECT_TRUE(isUnixTextFile(path));
    ASSERT_TRUE(convertUnixTextFile(path).ok);
    EXPECT_EQ(wmtest::readFile(path), QByteArray("1 2.5,3\r\n4\t5\r\n"));
    // The backup swaps the extension for .BAK and holds the bytes as they were before the rewrite.
    EXPECT_EQ(wmtest::readFile(dir.filePath("obs.BAK")), QByteArray("1 2.5,3\n4\t5\n"));
    // Once rewritten, the file no longer counts as a Unix file, so a caller that tests first will
    // not convert it again and replace the backup with converted text.
    EXPECT_FALSE(isUnixTextFile(path));
}

TEST(RawGridFiles, LineEndRewriteKeepsEveryLine)
{
    // Lines as every reader splits them: a lone carriage return ends a line too, so the empty
    // line it ends at the file's end stays, and one inside a line is not left in its text.
    const struct {
        const char *name;
        // In the first case the final "\r" ends an empty third line, hence the two line ends after
        // 1990001. In the last case "B" has no line end and gains one.
        QByteArray before, after;
    } cases[] = {
        {"empty last line ended by a carriage return", "DATE\n1990001\n\r",
         "DATE\r\n1990001\r\n\r\n"},
        {"carriage return inside a line", "DATE\rTMAX\n1\n", "DATE\r\nTMAX\r\n1\r\n"},
        {"empty lines between", "A\n\n\nB", "A\r\n\r\n\r\nB\r\n"},
    };
    for (const auto &c : cases) {
        // Each case gets its own directory because the file and backup names are the same in all
        // of them.
        QTemporaryDir dir;
        const QString path = dir.filePath("raw.txt");
        wmtest::writeFile(path, c.before);
        ASSERT_TRUE(convertUnixTextFile(path).ok) << c.name;
        EXPECT_EQ(wmtest::readFile(path), c.after) << c.name;
        EXPECT_EQ(wmtest::readFile(dir.filePath("raw.BAK")), c.before) << c.name;
    }
}

TEST(RawGridFiles, SavedTextAndHtmlAreByteExact)
{
    QTemporaryDir dir;
    weather::RawGrid grid;
    grid.reset(3, 2);
    grid.setHeader(0, "DATE", 0, weather::DateYYYYDDD, "yyyyddd");
    grid.setHeader(1, "TMAX", 2, 0, "C");
    grid.setCell(1, 0, "2001001");
    grid.setCell(1, 1, "12.5");
    grid.setCell(2, 0, "2001002");
    // One value exercises two formats: the comma makes CSV quote the cell, and '<' needs escaping
    // in HTML. Cells without such characters stay unquoted.
    grid.setCell(2, 1, "a<b,c");
    ASSERT_TRUE(saveGrid(grid, dir.filePath("g.csv"), GridFormat::Csv).ok);
    EXPECT_EQ(wmtest::readFile(dir.filePath("g.csv")),
              QByteArray("DATE,TMAX\r\n2001001,12.5\r\n2001002,\"a<b,c\"\r\n"));
    // Blanks separate the columns in the text format, so an empty cell would disappear and shift
    // whatever follows it; -99 is written to hold its place.
    grid.setCell(2, 1, "");
    ASSERT_TRUE(saveGrid(grid, dir.filePath("g.txt"), GridFormat::Text).ok);
    EXPECT_EQ(wmtest::readFile(dir.filePath("g.txt")),
              QByteArray("DATE TMAX\r\n2001001 12.5\r\n2001002 -99\r\n"));
    grid.setCell(2, 1, "a<b");
    ASSERT_TRUE(saveGrid(grid, dir.filePath("g.html"), GridFormat::Html).ok);
    // Only the table rows are compared here, not the markup around them.
    EXPECT_TRUE(wmtest::readFile(dir.filePath("g.html"))
                    .contains("<tr><th>DATE</th><th>TMAX</th></tr>\r\n<tr><td>2001001</td>"
                              "<td>12.5</td></tr>\r\n<tr><td>2001002</td><td>a&lt;b</td></tr>"));
}
