// Stations: parameter and climate file headers (golden lines, rewrites that keep the rest),
// the older climate-file import, and bringing daily weather files into stations.
#include "formats/weather/daily_weather_file.h"
#include "formats/weather/dates.h"
#include "platform/text_io.h"
#include "platform/years.h"
#include "weather_manager/core/estimator.h"
#include "weather_manager/core/import.h"
#include "weather_manager/tests/wm_test_support.h"

#include <QLocale>
#include <QSqlQuery>
#include <algorithm>

using namespace skyrel;
using wmtest::readFile;
using wmtest::writeFile;

namespace
{

// Fixed clock, US short formats and the suite's year rule measured from 2026.
struct FixedWorld {
    const platform::ReferenceYearScope referenceYear{2026};
    FixedWorld()
    {
        setClockForTests(QDateTime(QDate(2026, 3, 1), QTime(9, 30)));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    ~FixedWorld()
    {
        setClockForTests({});
        QLocale::setDefault(QLocale::c());
    }
};

Station fixtureStation()
{
    Station s("dmv1");
    s.SiteName = "Demo Valley";
    s.Zone = "Am";
    s.Latitude = 40.5;
    s.Longitude = -4.25;
    s.Elevation = 620;
    s.TAV = 14.5;
    s.AMP = 11.0;
    s.REFHT = 2;
    s.WNDHT = 2;
    s.Observed.setRange(weather::YMDToDate(1981, 1, 1), weather::YMDToDate(1990, 12, 31));
    s.Sections[0] = {"A. Person"};
    s.Sections[7] = {"Hand-kept station."};
    return s;
}

} // namespace

TEST(StationFiles, ParameterFileHeaderGoldenLines)
{
    FixedWorld world;
    Station s = fixtureStation();
    const std::vector<std::string> expected = {
        "$CLIMATE: DMV1",
        "",
        "*GENERAL",
        "@Latitude Longitud  Elev Zone    TAV  TAMP REFHT WNDHT SITE",
        "   40.500   -4.250   620   Am   14.5  11.0   2.0   2.0 Demo Valley",
        "@WYR  WFIRST   WLAST",
        "  10 1981001 1990365",
        "@PEOPLE",
        "A. Person",
        "",
        "@ADDRESS",
        "",
        "@METHODS",
        "",
        "@INSTRUMENTS",
        "",
        "@PROBLEMS",
        "",
        "@PUBLICATIONS",
        "",
        "@DISTRIBUTION",
        "",
        "@NOTES",
        "Hand-kept station.",
        "Created on day 3/1/26 at 9:30 AM.",
        "",
    };
    const std::vector<std::string> got = s.prmHeaderLines(prmTitle(s.Code));
    ASSERT_EQ(got.size(), expected.size());
    // The creation line's time form depends on the CLDR data of the Qt build (the blank
    // before AM); its date and hour are checked below.
    for (size_t i = 0; i < got.size(); ++i) {
        if (i != 24) {
            EXPECT_EQ(got[i], expected[i]) << i;
        }
    }
    EXPECT_TRUE(QString::fromStdString(got[24]).startsWith("Created on day 3/1/26 at 9:30"));
}

TEST(StationFiles, ClimateHeaderGoldenLinesAndDurationCountsBothEnds)
{
    Station s = fixtureStation();
    s.RAIY = 812;
    EXPECT_EQ(s.cliHeaderLines(cliTitle(s)),
              (std::vector<std::string>{
                  "*CLIMATE : Demo Valley", "",
                  "@ INSI      LAT     LONG  ELEV   TAV   AMP  SRAY  TMXY  TMNY  RAIY",
                  "  DMV1   40.500   -4.250   620  14.5  11.0 -99.0 -99.0 -99.0   812",
                  "@START  DURN  ANGA  ANGB REFHT WNDHT SOURCE",
                  "  1981    10  0.25  0.50   2.0   2.0 Calculated_from_daily_data", "@ GSST  GSDU",
                  "     1   365", ""}));
}

TEST(StationFiles, RewritesKeepTheRestAndTheNotes)
{
    FixedWorld world;
    wmtest::WeatherFolder w;
    Station s = fixtureStation();
    const QByteArray tail = "*AVERAGES\r\n@ Mean     JAN\r\n  SRad   12.00\r\n\r\n"
                            "*HIGH-FREQUENCY PARAMETERS\r\n@Param\r\n TxMND   1.00";
    writeFile(s.prmPath(w.state), "$CLIMATE: DMV1\r\n\r\n" + tail);
    const QByteArray cliTail = "*MONTHLY AVERAGES\r\n@  MTH  SAMN\r\n     1  10.0\r\n";
    writeFile(s.cliPath(w.state),
              "*CLIMATE: x\r\n\r\n@ INSI      LAT     LONG  ELEV   TAV   AMP  SRAY  TMXY  TMNY  "
              "RAIY\r\n  DMV1    1.000    2.000   100  10.0   5.0  17.5  22.1  10.3   640\r\n" +
                  cliTail);
    ASSERT_TRUE(rewriteStationHeaders(s, w.state).ok);
    ASSERT_TRUE(rewriteStationHeaders(s, w.state).ok);
    const QByteArray prm = readFile(s.prmPath(w.state));
    EXPECT_TRUE(prm.endsWith("\r\n" + tail)); // byte for byte, the missing last line end too
    EXPECT_EQ(prm.count("Created on day"), 1);
    EXPECT_EQ(prm.count("Hand-kept station."), 1);
    const QByteArray cli = readFile(s.cliPath(w.state));
    EXPECT_TRUE(cli.endsWith(cliTail));
    // The annual values come from estimation; a header rewrite keeps them.
    EXPECT_TRUE(cli.contains("  DMV1   40.500   -4.250   620  14.5  11.0  17.5  22.1  10.3   640"));

    // The station reads back what was written, sections and period included.
    Station back("DMV1");
    ASSERT_TRUE(back.ReadPRMFile(w.state));
    EXPECT_EQ(back.SiteName, "Demo Valley");
    EXPECT_DOUBLE_EQ(back.Longitude, -4.25);
    EXPECT_EQ(back.Zone.trimmed(), "Am");
    EXPECT_EQ(back.Observed.FirstDate, weather::YMDToDate(1981, 1, 1));
    EXPECT_EQ(back.Observed.YearCount, 10);
    EXPECT_EQ(back.Sections[0], std::vector<std::string>{"A. Person"});
    EXPECT_TRUE(back.Sections[1].empty());
    EXPECT_EQ(back.Sections[7].size(), 2u);
}

// Sections of other programs, in any order, with their own line endings and a last line
// without one, survive every rewrite byte for byte: the header rewrites, the older climate
// import and the estimator (which replaces only its own sections).
TEST(StationFiles, RewritesKeepOtherSectionsByteForByte)
{
    FixedWorld world;
    wmtest::WeatherFolder w;
    Station s = fixtureStation();
    const QByteArray wgen = "*WGEN PARAMETERS\r\n@  MTH  SDMN\r\n     1   8.2\r\n\r\n";
    const QByteArray co2 = "*CO2 SCENARIO\n@ YEAR  PPM\n  2030  450\n\n";
    const QByteArray monthly = "*MONTHLY AVERAGES\r\n@  MTH  SAMN\r\n     1  10.0\r\n";
    const QByteArray notes = "*FIELD NOTES\r\n! kept by hand\r\nlast line without an ending";
    writeFile(s.cliPath(w.state), "*CLIMATE : Old title\r\n@ INSI      LAT     LONG  ELEV\r\n"
                                  "  DMV1    1.000    2.000   100\r\n\r\n" +
                                      wgen + co2 + monthly + notes);
    const QByteArray soilNotes = "*SOIL LINK\r\n@ID\r\nDE00000001\r\n\r\n";
    writeFile(s.prmPath(w.state), "$CLIMATE: DMV1\r\n\r\n*GENERAL\r\n@Latitude\r\n 1 2 3\r\n" +
                                      soilNotes + "*AVERAGES\r\n@ Mean     JAN\r\n");

    ASSERT_TRUE(rewriteStationHeaders(s, w.state).ok);
    const QByteArray cli = readFile(s.cliPath(w.state));
    EXPECT_TRUE(cli.startsWith("*CLIMATE : Demo Valley\r\n"));
    EXPECT_TRUE(cli.endsWith("\r\n" + wgen + co2 + monthly + notes)) << cli.toStdString();
    const QByteArray prm = readFile(s.prmPath(w.state));
    EXPECT_TRUE(prm.endsWith("\r\n" + soilNotes + "*AVERAGES\r\n@ Mean     JAN\r\n"));
    EXPECT_EQ(prm.count("*GENERAL"), 1);

    // The estimator rewrites its own sections and keeps the others after them.
    ASSERT_TRUE(createWeatherTable(w.db(), tableName(s.Code, TableKind::Observed)).ok);
    std::vector<weather::DayRecord> days;
    for (int d = weather::YMDToDate(1990, 1, 1); d <= weather::YMDToDate(1991, 12, 31); ++d)
        days.push_back(wmtest::day(
            d, {{weather::RAIN, d % 3 ? 0.0 : 4.0}, {weather::TMAX, 25}, {weather::TMIN, 10}}));
    ASSERT_TRUE(upsertDays(w.db(), tableName(s.Code, TableKind::Observed), days, nullptr).ok);
    wmtest::RecordingHost host;
    w.state.OptionFlags[BackupCliFiles] = false;
    ASSERT_TRUE(estimateParameters(w.db(), s, w.state, host, 0, nullptr, nullptr).ok);
    const QByteArray estimated = readFile(s.cliPath(w.state));
    EXPECT_TRUE(estimated.endsWith("\r\n\r\n" + co2 + notes)) << estimated.toStdString();
    EXPECT_EQ(estimated.count("*WGEN PARAMETERS"), 1);
    EXPECT_EQ(estimated.count("*MONTHLY AVERAGES"), 1);
    EXPECT_FALSE(estimated.contains("     1   8.2\r\n"));
    const QByteArray estimatedPrm = readFile(s.prmPath(w.state));
    EXPECT_TRUE(estimatedPrm.endsWith("\r\n\r\n" + soilNotes)) << estimatedPrm.toStdString();
    EXPECT_EQ(estimatedPrm.count("*AVERAGES"), 1);

    // A second estimate changes nothing more: the kept sections do not pile up.
    ASSERT_TRUE(estimateParameters(w.db(), s, w.state, host, 0, nullptr, nullptr).ok);
    EXPECT_EQ(readFile(s.cliPath(w.state)), estimated);
}

TEST(StationFiles, ParameterFileEdgeCases)
{
    FixedWorld world;
    wmtest::WeatherFolder w;
    struct Case {
        const char *name;
        QByteArray text;
        int firstYear;
        int sectionsFilled; // sections 0..7 with lines, as a bit mask
    } cases[] = {
        // Five-digit dates are two-digit years: 85001 is 1985.
        {"YY85",
         "@LATITUDE\r\n 1 2 3  Am   4 5 6 7 Site\r\n@WYR\r\n   5  85001  89365\r\n"
         "@PEOPLE\r\np\r\n@METHODS\r\nm\r\n",
         1985, 0b101},
        // No @WYR block: dates as the table gave them, all sections empty.
        {"NOWY", "@LATITUDE\r\n 1 2 3  Am   4 5 6 7 Site\r\n@PEOPLE\r\np\r\n", 0, 0},
    };
    for (const Case &c : cases) {
        writeFile(QDir(w.state.DatabaseDir).filePath(QString(c.name) + ".PRM"), c.text);
        Station s(c.name);
        platform::Status why;
        ASSERT_TRUE(s.ReadPRMFile(w.state, &why)) << c.name << why.describe().toStdString();
        EXPECT_EQ(s.Observed.FirstYear, c.firstYear) << c.name;
        int mask = 0;
        for (int i = 0; i < SectionCount; ++i)
            mask |= s.Sections[i].empty() ? 0 : 1 << i;
        EXPECT_EQ(mask, c.sectionsFilled) << c.name;
    }
}

TEST(StationFiles, OlderClimateFileBecomesAStationAndBackKeepsSiteAndPeriod)
{
    FixedWorld world;
    wmtest::WeatherFolder w;
    const QString cli = QDir(w.state.ClimateDir).filePath("OLDC.CLI");
    writeFile(cli, "*CLIMATE : Old Farm\r\n\r\n"
                   "@ INSI      LAT     LONG  ELEV   TAV   AMP  SRAY  TMXY  TMNY  RAIY\r\n"
                   "  OLDC  -33.450  -70.700   520  14.2   6.1  18.0  22.0   7.0   350\r\n"
                   "@START  DURN  ANGA  ANGB REFHT WNDHT SOURCE\r\n"
                   "    85     6  0.25  0.50   2.0   3.0 x\r\n\r\n"
                   "*MONTHLY AVERAGES\r\n@MONTH  SAMN  XAMN  NAMN  RTOT  RNUM  SHMN  AMTH  BMTH\r\n"
                   "     1  25.0  30.1  12.0  10.0   2.0   9.5 0.250 0.500\r\n");
    Station s("OLDC");
    ASSERT_TRUE(s.ImportCLIFile(cli, w.state).ok);
    EXPECT_EQ(s.SiteName, "Old Farm");
    EXPECT_DOUBLE_EQ(s.Latitude, -33.45);
    EXPECT_EQ(s.Observed.FirstYear, 1985);
    EXPECT_EQ(s.Observed.LastYear, 1990);
    const QByteArray prm = readFile(s.prmPath(w.state));
    EXPECT_TRUE(prm.contains("*AVERAGES\r\n@ Mean     JAN     FEB"));
    EXPECT_TRUE(prm.contains("\r\n  SRad   25.00  -99  ") ||
                prm.contains("\r\n  SRad   25.00     -99     -99"));
    EXPECT_TRUE(prm.contains("\r\n  Amth   0.250     -99"));
    // And back: the header written from the station names the same site and period.
    ASSERT_TRUE(s.writeCLIHeaderFile(w.state).ok);
    Station again("OLDC");
    ASSERT_TRUE(again.ImportCLIFile(s.cliPath(w.state), w.state).ok);
    EXPECT_EQ(again.SiteName, "Old Farm");
    EXPECT_EQ(again.Observed.FirstYear, 1985);
    EXPECT_EQ(again.Observed.LastYear, 1990);
}

TEST(StationFiles, ClimateImportStopsAtAValueTooWideForTheStationFile)
{
    // The station file's values are read blank-separated: a longitude whose nine columns read
    // 8888888 would be written as "8888888.000", across the column after it; an AMP of 1190
    // as "1190.0", its whole column, glued to the TAV before it. Either leaves a station file
    // that no longer reads, so the import stops, naming the value's line and column, and the
    // old station file stays as it was.
    const struct {
        const char *name;
        const char *cli;
        int line, column;
        const char *field;
    } cases[] = {
        {"longitude wider than its column",
         "*CLIMATE : Wide\r\n@ INSI      LAT     LONG  ELEV\r\n"
         "  WIDE  -33.450  88888888888888   520\r\n",
         3, 16, "LONG"},
        {"AMP filling its column",
         "*CLIMATE : Wide\r\n\r\n\r\n@ INSI      LAT     LONG  ELEV   TAV   AMP\r\n"
         "  WIDE  -33.450  151.200   520  12.1  1190.\r\n",
         5, 37, "AMP"},
        // Year 992 would be written as day 992001, which reads back as another year, and a
        // year before the first date serial as no date at all.
        {"start year of three digits",
         "*CLIMATE : Wide\r\n@START  DURN  ANGA  ANGB REFHT WNDHT\r\n"
         "  0992     6  0.25  0.50   2.0   3.0\r\n",
         3, 1, "START"},
        {"start year before the date serials",
         "*CLIMATE : Wide\r\n@START  DURN  ANGA  ANGB REFHT WNDHT\r\n"
         "  1548     6  0.25  0.50   2.0   3.0\r\n",
         3, 1, "START"},
        {"period past the year 9999",
         "*CLIMATE : Wide\r\n@START  DURN  ANGA  ANGB REFHT WNDHT\r\n"
         "  1985666666  0.25  0.50   2.0   3.0\r\n",
         3, 7, "DURN"},
    };
    for (const auto &c : cases) {
        wmtest::WeatherFolder w;
        const QString cli = QDir(w.state.ClimateDir).filePath("WIDE.CLI");
        writeFile(cli, c.cli);
        const QString prm = QDir(w.state.DatabaseDir).filePath("WIDE.PRM");
        const QByteArray before = "$CLIMATE: WIDE\r\n\r\n*PARAMETERS\r\n@ kept\r\n";
        writeFile(prm, before);
        Station s("WIDE");
        const platform::Status st = s.ImportCLIFile(cli, w.state);
        EXPECT_FALSE(st.ok) << c.name;
        EXPECT_EQ(st.file, cli) << c.name;
        EXPECT_EQ(st.line, c.line) << c.name;
        EXPECT_EQ(st.column, c.column) << c.name;
        EXPECT_TRUE(st.message.startsWith(c.field)) << c.name << ": " << st.message.toStdString();
        EXPECT_EQ(readFile(prm), before) << c.name;
    }
}

// ---- Import ----------------------------------------------------------------------------------

namespace
{

QByteArray kavel4File(const char *site, int year, int firstDay, int days, double rain = 1.0)
{
    QByteArray text = QByteArray("*WEATHER DATA : ") + site +
                      "\r\n\r\n@ INSI      LAT     LONG  ELEV   TAV   AMP REFHT WNDHT\r\n"
                      "  ABCD   36.100  -95.900   300 -10.2   5.0   2.0   3.0\r\n" +
                      QByteArray::fromStdString(weather::kavel4HeaderLine()) + "\r\n";
    for (int d = firstDay; d < firstDay + days; ++d) {
        weather::DayRecord r;
        r.date =
            weather::YearDayToDate(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(d));
        r.values[weather::SRAD] = 15;
        r.values[weather::TMAX] = 25;
        r.values[weather::TMIN] = 10;
        r.values[weather::RAIN] = rain;
        text += QByteArray::fromStdString(weather::formatKavel4Line(r, false)) + "\r\n";
    }
    return text;
}

} // namespace

TEST(Import, DuplicateDateIsReportedWithBothLineNumbers)
{
    wmtest::WeatherFolder w;
    writeFile(w.weather("DUPL0101.WTH"), "@DATE  SRAD\r\n01032  1.0\r\n01033  1.0\r\n\r\n"
                                         "01032  2.0\r\n");
    const platform::Status st = CheckDailyFile(w.weather("DUPL0101.WTH"), "@DATE");
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.message, "Date problem on day 01032  2.0. A duplicate date entry exists.\r"
                          "Line 5 and line 2 are the same. Please correct.");
    EXPECT_EQ(st.line, 5); // the message and the place name the same line of the file
    writeFile(w.weather("BLNK0101.WTH"), "@DATE  SRAD\r\n01032  1.0\r\n\r\n   \r\n01033  1.0\r\n");
    EXPECT_TRUE(CheckDailyFile(w.weather("BLNK0101.WTH"), "@DATE").ok);
}

// Dates are compared as the import reads them, so that no day of a file the check passes
// replaces another of the same date without a word.
TEST(Import, DuplicateDateIsTheDateTheImportReads)
{
    wmtest::WeatherFolder w;
    const struct {
        const char *name;
        const char *header;
        QByteArray text;
        int line; // of the duplicate
    } cases[] = {
        // The newer layout's seven columns hold a two-digit year as well as a four-digit one.
        {"YEARS.WTH", "@  DATE", "@  DATE  RAIN\r\n2001032   1.0\r\n  01032   2.0\r\n", 3},
        // A value written against the date is no part of it.
        {"VALUE.WTH", "@DATE", "@DATE  SRAD  TMAX\r\n01032   1.0  20.0\r\n0103212.0  20.0\r\n", 3},
    };
    for (const auto &c : cases) {
        writeFile(w.weather(c.name), c.text);
        const platform::Status st = CheckDailyFile(w.weather(c.name), c.header);
        EXPECT_FALSE(st.ok) << c.name;
        EXPECT_EQ(st.line, c.line) << c.name;
        EXPECT_EQ(st.file, w.weather(c.name)) << c.name;
    }
}

// A general part that does not read is refused at its line: a location line that ends after
// the elevation once ended the program.
TEST(Import, NewerHeaderThatDoesNotReadNamesItsLine)
{
    wmtest::WeatherFolder w;
    const struct {
        const char *name;
        QByteArray text;
        int line;
        const char *message;
    } cases[] = {
        {"SHORT.WTH", "$WEATHER\r\n@LATITUDE\r\n 1 2 3\r\n", 3,
         "Unreadable values after @LATITUDE."},
        {"ZONE.WTH", "$WEATHER\r\n@LATITUDE\r\n 1 2 3  Am\r\n", 3,
         "Unreadable values after @LATITUDE."},
        {"WYR.WTH", "$WEATHER\r\n\r\n@WYR\r\n   5  x\r\n", 4, "Unreadable period after @WYR."},
    };
    for (const auto &c : cases) {
        writeFile(w.weather(c.name), c.text);
        Station station("ABCD");
        const platform::Status st =
            readStationHeader(w.weather(c.name), weather::ImportFileKind::Mirta10, station);
        EXPECT_FALSE(st.ok) << c.name;
        EXPECT_EQ(st.message, c.message) << c.name;
        EXPECT_EQ(st.file, w.weather(c.name)) << c.name;
        EXPECT_EQ(st.line, c.line) << c.name;
    }
}

TEST(Import, ThreeFilesBecomeOneStationWithHeaders)
{
    FixedWorld world;
    wmtest::WeatherFolder w;
    writeFile(w.weather("ABCD8101.WTH"), kavel4File("Riverside Farm", 1981, 1, 365));
    writeFile(w.weather("ABCD8201.WTH"), kavel4File("Riverside Farm", 1982, 1, 365));
    writeFile(w.weather("abcd9001.wth"), kavel4File("Riverside Farm", 1990, 1, 10));
    wmtest::RecordingHost host;
    Station station("ABCD");
    ImportOutcome outcome;
    const platform::Status st = importStation(
        w.db(), w.state, host, station,
        {w.weather("ABCD8101.WTH"), w.weather("ABCD8201.WTH"), w.weather("abcd9001.wth")},
        weather::ImportFileKind::Kavel4, nullptr, outcome);
    ASSERT_TRUE(st.ok) << st.describe().toStdString();
    EXPECT_EQ(outcome.daysInTable, 740);
    EXPECT_EQ(station.SiteName, "Riverside Farm");
    EXPECT_DOUBLE_EQ(station.TAV, -10.2);
    EXPECT_EQ(station.Observed.FirstDate, weather::YMDToDate(1981, 1, 1));
    EXPECT_EQ(station.Observed.LastDate, weather::YMDToDate(1990, 1, 10));
    EXPECT_EQ(w.state.StationCode, "ABCD");
    EXPECT_TRUE(readFile(station.prmPath(w.state)).contains("  10 1981001 1990010"));
    EXPECT_TRUE(readFile(station.cliPath(w.state)).startsWith("*CLIMATE : Riverside Farm\r\n"));
    EXPECT_FALSE(platform::db::tableExists(w.db(), "ABCD_IMP"));

    // With "Prompt on overwrite of DB" set, importing again over the rows asks first; No leaves
    // the table as it was and says so.
    w.state.OptionFlags[OverwritePrompt] = true;
    host.answer = false;
    EXPECT_EQ(importStation(w.db(), w.state, host, station, {w.weather("abcd9001.wth")},
                            weather::ImportFileKind::Kavel4, nullptr, outcome)
                  .message,
              "The import was not done: the table ABCD was kept as it was.");
    EXPECT_EQ(host.questions.last(), "Overwrite existing table ABCD?");
    EXPECT_EQ(platform::db::rowCount(w.db(), "ABCD"), 740);
    // Without it nothing is asked and the table is made anew from the file.
    w.state.OptionFlags[OverwritePrompt] = false;
    const auto asked = host.questions.size();
    ASSERT_TRUE(importStation(w.db(), w.state, host, station, {w.weather("abcd9001.wth")},
                              weather::ImportFileKind::Kavel4, nullptr, outcome)
                    .ok);
    EXPECT_EQ(host.questions.size(), asked);
    EXPECT_LT(platform::db::rowCount(w.db(), "ABCD"), 740);
}

// A line that ends after SRAD has lost TMAX, TMIN and RAIN: the import names the file, the line
// and the field, and stores no day for it rather than one missing its values.
TEST(Import, ALineCutAtAFieldEndIsNamedAndNotStored)
{
    FixedWorld world;
    wmtest::WeatherFolder w;
    QByteArray text = kavel4File("Farm", 1991, 1, 4);
    text += "91005   6.3\r\n";
    const QByteArray sixth = kavel4File("Farm", 1991, 6, 1);
    text += sixth.mid(sixth.indexOf("91006"));
    writeFile(w.weather("ABCD9101.WTH"), text);
    wmtest::RecordingHost host;
    Station station("ABCD");
    ImportOutcome outcome;
    ASSERT_TRUE(importStation(w.db(), w.state, host, station, {w.weather("ABCD9101.WTH")},
                              weather::ImportFileKind::Kavel4, nullptr, outcome)
                    .ok);
    const QString said = host.notices.join(QLatin1Char('|'));
    EXPECT_TRUE(said.contains("ABCD9101.WTH") && said.contains("line 10, column 13 (TMAX)") &&
                said.contains("cut short"))
        << said.toStdString();
    std::vector<weather::DayRecord> days;
    ASSERT_TRUE(readDays(w.db(), "ABCD", days).ok);
    ASSERT_EQ(days.size(), 5u);
    EXPECT_EQ(days[4].date, weather::YMDToDate(1991, 1, 6));
}

TEST(Import, MergeReplacesTheFilesDaysAndKeepsTheOthers)
{
    FixedWorld world;
    wmtest::WeatherFolder w;
    writeFile(w.weather("ABCD8101.WTH"), kavel4File("Farm", 1981, 1, 31, 1.0));
    wmtest::RecordingHost host;
    Station station("ABCD");
    ImportOutcome outcome;
    ASSERT_TRUE(importStation(w.db(), w.state, host, station, {w.weather("ABCD8101.WTH")},
                              weather::ImportFileKind::Kavel4, nullptr, outcome)
                    .ok);
    writeFile(w.weather("merge.wth"), kavel4File("Farm", 1981, 20, 20, 7.0));
    ASSERT_TRUE(MergeWeatherFile(w.db(), w.state, host, station, w.weather("merge.wth")).ok);
    std::vector<weather::DayRecord> days;
    ASSERT_TRUE(readDays(w.db(), "ABCD", days).ok);
    ASSERT_EQ(days.size(), 39u);
    EXPECT_DOUBLE_EQ(days[18].values[weather::RAIN], 1.0); // day 19 kept
    EXPECT_DOUBLE_EQ(days[19].values[weather::RAIN], 7.0); // day 20 replaced
    EXPECT_EQ(station.Observed.LastDate, weather::YMDToDate(1981, 2, 8));
}

TEST(Import, CancelledImportLeavesTheTableAsItWas)
{
    FixedWorld world;
    wmtest::WeatherFolder w;
    writeFile(w.weather("ABCD8101.WTH"), kavel4File("Farm", 1981, 1, 31));
    wmtest::RecordingHost host;
    Station station("ABCD");
    ImportOutcome outcome;
    ASSERT_TRUE(importStation(w.db(), w.state, host, station, {w.weather("ABCD8101.WTH")},
                              weather::ImportFileKind::Kavel4, nullptr, outcome)
                    .ok);
    writeFile(w.weather("ABCD8201.WTH"), kavel4File("Farm", 1982, 1, 365));
    platform::CancellableFeedback cancel;
    cancel.cancel();
    EXPECT_FALSE(
        MergeWeatherFile(w.db(), w.state, host, station, w.weather("ABCD8201.WTH"), &cancel).ok);
    EXPECT_EQ(platform::db::rowCount(w.db(), "ABCD"), 31);
    // A bad date stops the import naming file and line; nothing is kept.
    writeFile(w.weather("ABCD8301.WTH"), kavel4File("Farm", 1983, 1, 3) + "83xx4  1.0\r\n");
    const platform::Status bad =
        MergeWeatherFile(w.db(), w.state, host, station, w.weather("ABCD8301.WTH"));
    EXPECT_EQ(bad.line, 9);
    EXPECT_EQ(platform::db::rowCount(w.db(), "ABCD"), 31);
}

TEST(WeatherTables, AWrittenDayReplacesTheStoredAndEarlierWrittenDaysOfItsDate)
{
    wmtest::WeatherFolder w;
    ASSERT_TRUE(createWeatherTable(w.db(), "ABCD").ok);
    const int d1 = weather::YMDToDate(1990, 1, 1);
    ASSERT_TRUE(upsertDays(w.db(), "ABCD", {wmtest::day(d1 + 3, {{weather::RAIN, 1}})}).ok);
    // 75 days written at once, TMAX their position; day 4 comes again at positions 10 and 60,
    // day 7 at position 74, each time with other values.
    std::vector<weather::DayRecord> days;
    for (int i = 0; i < 75; ++i) {
        const int d = i == 10 || i == 60 ? 3 : i == 74 ? 6 : i;
        days.push_back(wmtest::day(d1 + d, {{weather::TMAX, double(i)}}));
        days.back().flags[weather::TMAX] = static_cast<char>('A' + i % 26);
    }
    ASSERT_TRUE(upsertDays(w.db(), "ABCD", days).ok);
    std::vector<weather::DayRecord> stored;
    ASSERT_TRUE(readDays(w.db(), "ABCD", stored).ok);
    ASSERT_EQ(stored.size(), 72u);
    for (const weather::DayRecord &d : stored) {
        const int day = d.date - d1;
        const int last = day == 3 ? 60 : day == 6 ? 74 : day;
        EXPECT_EQ(d.values[weather::TMAX], last) << day;
        EXPECT_EQ(d.flags[weather::TMAX], 'A' + last % 26) << day;
        EXPECT_EQ(d.values[weather::RAIN], weather::Missing)
            << day; // the stored day is replaced whole
    }
}

TEST(WeatherTables, FlagUpdatesReachTheirOwnDaysOnlyAndChecksStayOn)
{
    wmtest::WeatherFolder w;
    ASSERT_TRUE(createWeatherTable(w.db(), "ABCD").ok);
    const int d1 = weather::YMDToDate(2003, 6, 1);
    // Days 1 to 9 and 20 of June, each with its own TMAX and the flag 'x'.
    std::vector<weather::DayRecord> stored;
    for (int d : {0, 1, 2, 3, 4, 5, 6, 7, 8, 19}) {
        stored.push_back(wmtest::day(d1 + d, {{weather::TMAX, 10.0 + d}}));
        stored.back().flags.fill('x');
    }
    ASSERT_TRUE(upsertDays(w.db(), "ABCD", stored).ok);
    // New flags: "a" on days 2-4, "b" on day 5, "a" on day 6, day 7 left out, "a" on days 8-9
    // and 20 (a gap between them), day 1 given '\0' (stored as a blank).
    const std::vector<std::pair<int, char>> changes = {
        {0, '\0'}, {1, 'a'}, {2, 'a'}, {3, 'a'}, {4, 'b'}, {5, 'a'}, {7, 'a'}, {8, 'a'}, {19, 'a'}};
    std::vector<weather::DayRecord> changed;
    for (const auto &[d, flag] : changes) {
        changed.push_back(wmtest::day(d1 + d, {{weather::TMAX, -1}})); // values are not written
        changed.back().flags.fill(flag);
    }
    ASSERT_TRUE(updateFlags(w.db(), "ABCD", changed).ok);
    std::vector<weather::DayRecord> days;
    ASSERT_TRUE(readDays(w.db(), "ABCD", days).ok);
    std::string flags;
    for (const weather::DayRecord &d : days) {
        EXPECT_DOUBLE_EQ(d.values[weather::TMAX], 10.0 + (d.date - d1)) << d.date - d1;
        EXPECT_EQ(std::count(d.flags.begin(), d.flags.end(), d.flags[weather::RAIN]),
                  weather::VariableCount);
        flags += d.flags[weather::RAIN];
    }
    EXPECT_EQ(flags, " aaabaxaaa");

    // The columns' rules still hold for other writes after the bulk writes.
    QSqlQuery q(w.db());
    EXPECT_FALSE(q.exec(QStringLiteral("UPDATE ABCD SET FRAIN = 'long'")));
    EXPECT_FALSE(q.exec(QStringLiteral("UPDATE ABCD SET TMAX = 'warm'")));
}

TEST(FillBlankRecords, GapsGainEmptyRecordsAndNothingElse)
{
    wmtest::WeatherFolder w;
    ASSERT_TRUE(createWeatherTable(w.db(), "ABCD").ok);
    const int d1 = weather::YMDToDate(1995, 3, 1);
    // Days 1, 2, 5 and 6 of March.
    ASSERT_TRUE(upsertDays(w.db(), "ABCD",
                           {wmtest::day(d1, {{weather::TMAX, 10}}),
                            wmtest::day(d1 + 1, {{weather::TMAX, 11}}),
                            wmtest::day(d1 + 4, {{weather::TMAX, 14}}),
                            wmtest::day(d1 + 5, {{weather::TMAX, 15}})})
                    .ok);
    int added = -1;
    ASSERT_TRUE(FillBlankRecords(w.db(), "ABCD", added).ok);
    EXPECT_EQ(added, 2);
    QSqlQuery q(w.db());
    ASSERT_TRUE(q.exec("SELECT Date, TMAX, RAIN FROM ABCD ORDER BY Date"));
    std::vector<int> dates;
    while (q.next()) {
        dates.push_back(q.value(0).toInt());
        const int d = q.value(0).toInt() - d1 + 1;
        if (d == 3 || d == 4) {
            EXPECT_TRUE(q.value(1).isNull());
            EXPECT_TRUE(q.value(2).isNull());
        } else {
            EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 9 + d);
        }
    }
    EXPECT_EQ(dates, (std::vector<int>{d1, d1 + 1, d1 + 2, d1 + 3, d1 + 4, d1 + 5}));
    q.finish();

    // Without gaps nothing changes.
    ASSERT_TRUE(FillBlankRecords(w.db(), "ABCD", added).ok);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(platform::db::rowCount(w.db(), "ABCD"), 6);
}

TEST(FillBlankRecords, OneBlankRecordAfterTheRecordBeforeAMissingDay)
{
    wmtest::WeatherFolder w;
    ASSERT_TRUE(createWeatherTable(w.db(), "ABCD").ok);
    const int d1 = weather::YMDToDate(2001, 1, 1);
    ASSERT_TRUE(upsertDays(w.db(), "ABCD",
                           {wmtest::day(d1, {{weather::RAIN, 0}}),
                            wmtest::day(d1 + 3, {{weather::RAIN, 1}})})
                    .ok);
    int inserted = 0;
    // The scan reports the day after the gap; the record before it is day 1.
    ASSERT_TRUE(insertBlankRecordBefore(w.db(), "ABCD", d1 + 3, inserted).ok);
    EXPECT_EQ(inserted, d1 + 1);
    ASSERT_TRUE(insertBlankRecordBefore(w.db(), "ABCD", d1 + 3, inserted).ok);
    EXPECT_EQ(inserted, d1 + 2);
    // Now the day after the record before is there: refused, nothing added.
    const platform::Status again = insertBlankRecordBefore(w.db(), "ABCD", d1 + 2, inserted);
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.message, "A record for this day already exists.");
    EXPECT_EQ(platform::db::rowCount(w.db(), "ABCD"), 4);
}
