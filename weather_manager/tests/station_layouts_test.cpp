// Station files as a whole (list, inventory, deletion, proximate search), the parameter file's
// monthly sections, the climate file's body and the export dialog's page defaults.
#include "formats/weather/dates.h"
#include "platform/text_io.h"
#include "weather_manager/core/cli_layout.h"
#include "weather_manager/core/daily_export.h"
#include "weather_manager/core/placemark.h"
#include "weather_manager/core/station_files.h"
#include "weather_manager/tests/wm_test_support.h"

using namespace skyrel;
using wmtest::writeFile;

// Two stations share the folders, so each check on AAAA has a counterpart on AAAB that shows
// whether an operation went too far.
TEST(StationManager, ListInventoryAndDeleteTouchOnlyTheStation)
{
    wmtest::WeatherFolder w;
    const QDir db(w.state.DatabaseDir);
    writeFile(db.filePath("AAAA.PRM"), "$CLIMATE: AAAA\r\n\r\n*GENERAL\r\n@Latitude Longitud\r\n"
                                       "   40.500   -4.250   620   Am   14.5  11.0   2.0   2.0 "
                                       "Demo Valley\r\n");
    // The lower-case extension and the lack of a location block must not keep this station out of
    // the list; its location is then an empty string, not an error.
    writeFile(db.filePath("AAAB.prm"), "no location block\r\n");
    writeFile(db.filePath("AAAA.WDB"), "x");
    writeFile(db.filePath("AAAA_GEN.WTD"), "x");
    writeFile(db.filePath("AAAB.WDB"), "x");
    writeFile(QDir(w.state.ClimateDir).filePath("AAAA.CLI"), "x");
    // The inventory and the deletion work on tables as well as files, so a table that can't be
    // created ends the test here. No AAAA_COR table is made, so the inventory must not name a
    // corrected one.
    for (const char *t : {"AAAA", "AAAA_GEN", "AAAB"})
        ASSERT_TRUE(createWeatherTable(w.db(), t).ok);

    std::vector<StationEntry> stations;
    ASSERT_TRUE(listStations(w.state, stations).ok);
    ASSERT_EQ(stations.size(), 2u);
    EXPECT_EQ(stations[0].code, "AAAA");
    EXPECT_EQ(stations[0].location, "Demo Valley");
    EXPECT_EQ(stations[1].location, "");

    const StationInventory inv = stationInventory(w.db(), w.state, "AAAA");
    // Tables are reported by kind, not by table name, while files are reported by bare file name.
    // Both lists are compared in order, observed before generated.
    EXPECT_EQ(inv.tables, (QStringList{"Observed", "Generated"}));
    EXPECT_EQ(inv.rawFiles, (QStringList{"AAAA.WDB", "AAAA_GEN.WTD"}));
    EXPECT_EQ(inv.cliFile, "AAAA.CLI");

    ASSERT_TRUE(deleteStation(w.db(), w.state, "AAAA").ok);
    EXPECT_FALSE(QFileInfo::exists(db.filePath("AAAA.PRM")));
    EXPECT_FALSE(QFileInfo::exists(db.filePath("AAAA_GEN.WTD")));
    // The climate file appears in the inventory but outlives the deletion. Whoever extends
    // deleteStation must keep that difference.
    EXPECT_TRUE(QFileInfo::exists(QDir(w.state.ClimateDir).filePath("AAAA.CLI")));
    EXPECT_TRUE(QFileInfo::exists(db.filePath("AAAB.WDB")));
    EXPECT_FALSE(platform::db::tableExists(w.db(), "AAAA_GEN"));
    EXPECT_TRUE(platform::db::tableExists(w.db(), "AAAB"));
    // A code with a quotation mark and a semicolon can't be a station code, so the call has to
    // return a failed status.
    EXPECT_FALSE(deleteStation(w.db(), w.state, "A\"; DROP").ok);
}

TEST(StationManager, ProximateSearchUsesSignedLatitudeAndWrappedLongitude)
{
    // The coordinate is text as it stands in a file, padding included; the target is a number.
    // Each case is tried with a tolerance of 5 degrees.
    struct Case {
        const char *text;
        double target;
        bool longitude;
        bool match;
    } cases[] = {
        {"  -22.500", 20, false, false}, // the mirror image in the other hemisphere is far away
        {"   22.500", 20, false, true},
        {"  179.000", -178, true, true}, // 3 degrees across the date line
        {"  -90.000", 90, true, false},
        {"   n/a   ", 0, false, true}, // no number: matches
        {"     0365", 0, true, true},  // once round the globe and 5 degrees on
        {"  725.000", 0, true, true},  // twice round
        {"  540.000", 0, true, false}, // half way round, however written
        {" -642.420", -97.42, true, false},
    };
    // Longitudes are compared round the circle: 179 and -178 differ by 357, which is 360 - 357 = 3
    // degrees. 725 is 5 degrees past two full turns and still matches, so the tolerance includes
    // its end. -642.42 lies 545 from -97.42, which comes down to 175 and fails. Latitudes are
    // compared with their sign, so -22.5 is 42.5 from 20.
    for (const Case &c : cases)
        EXPECT_EQ(coordinateMatches(c.text, c.target, 5, c.longitude), c.match) << c.text;

    wmtest::WeatherFolder w;
    writeFile(QDir(w.state.DatabaseDir).filePath("NEAR.PRM"),
              "$CLIMATE: NEAR\r\n@Latitude\r\n   36.000  -97.000\r\n");
    // The two weather files have the same longitude and differ in the sign of the latitude, so
    // only the latitude can drop FARW. Their headings also differ by a blank line, so the
    // coordinates can't be taken from a fixed line number.
    writeFile(w.weather("OLDW0101.WTH"), "*WEATHER DATA : x\r\n\r\n@ INSI      LAT     LONG\r\n"
                                         "  OLDW   35.000  -98.000   300\r\n");
    writeFile(w.weather("FARW0101.WTH"),
              "*WEATHER DATA : x\r\n@ INSI\r\n  FARW  -35.000  -98.000\r\n");
    // No field is set before the first search, so this also checks the defaults: both coordinates
    // are in use, and the target and tolerance take in NEAR and OLDW.
    ProximateQuery q;
    std::vector<ProximateMatch> matches;
    ASSERT_TRUE(findProximate(q, w.state, matches).ok);
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_TRUE(matches[0].path.endsWith("NEAR.PRM"));
    EXPECT_TRUE(matches[1].path.endsWith("OLDW0101.WTH"));
    // Without either coordinate nothing is filtered and FARW comes back. The same vector is passed
    // again, so the count of 3 also shows that the earlier two matches are replaced, not added to.
    q.useLatitude = q.useLongitude = false;
    ASSERT_TRUE(findProximate(q, w.state, matches).ok);
    EXPECT_EQ(matches.size(), 3u);
}

TEST(ParameterSections, WriteAndReadBackWithMissingValues)
{
    // Each value encodes its place as row + month / 10, so row 3 in March is 3.2 and a swapped row
    // or month shows up in the comparison.
    std::vector<MonthlyRow> rows(8);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int m = 0; m < 12; ++m)
            rows[r][static_cast<size_t>(m)] = static_cast<double>(r) + m / 10.0;
    rows[3][1] = -150; // raised to the missing code
    rows[4][2] = -99;
    // A heading and a column line come first, so row r is at lines[r + 2]: row 3 (Rain) at
    // lines[5], row 6 (Amth) at lines[8]. A row is a label of six characters and twelve fields of
    // eight, and the number of decimals depends on the row.
    const std::vector<std::string> lines = prmSectionLines(averagesSection(), rows);
    EXPECT_EQ(lines[0], "*AVERAGES");
    EXPECT_EQ(lines[1], "@ Mean     JAN     FEB     MAR     APR     MAY     JUN     JUL     AUG"
                        "     SEP     OCT     NOV     DEC");
    EXPECT_EQ(lines[5].substr(0, 30), "  Rain    3.00     -99    3.20");
    EXPECT_EQ(lines[8].substr(0, 14), "  Amth   6.000");
    EXPECT_EQ(lines.back(), "");
    std::vector<MonthlyRow> back;
    std::vector<bool> complete;
    std::vector<std::string> file = {"$CLIMATE: X", "*averages"};
    // The heading is replaced by a lower-case one after an unrelated line, so the reader must find
    // the section wherever it starts and ignore case. The + 1 leaves out the original heading.
    file.insert(file.end(), lines.begin() + 1, lines.end());
    ASSERT_TRUE(readPrmSection(file, averagesSection(), back, complete));
    EXPECT_DOUBLE_EQ(back[0][11], 1.1);
    EXPECT_DOUBLE_EQ(back[3][1], -99);
    // One missing month is enough to make a row incomplete, as in rows 3 and 4. Row 0 holds a true
    // 0.0 in January and stays complete.
    EXPECT_EQ(complete, (std::vector<bool>{true, true, true, false, false, true, true, true}));
    // With no rows given the section still has its full set of lines, filled with the missing
    // code. hf[23] is row 21 by the same offset of two.
    const std::vector<std::string> hf = prmSectionLines(highFrequencySection(), {});
    EXPECT_EQ(hf.size(), 25u);
    EXPECT_EQ(hf[23].substr(0, 14), "    PW     -99");

    // Values too wide for four decimals keep a blank before them and read back as written.
    std::vector<MonthlyRow> wide(24);
    for (MonthlyRow &r : wide)
        r.fill(-99);
    wide[15][1] = -273.15;  // Alpha, four decimals: "-273.1500" is nine characters
    // Three decimals would give "1899.126", eight characters that fill the whole field and touch
    // the one before. Two decimals give "1899.13", seven characters, and leave the blank.
    wide[15][2] = 1899.126; // "1899.1260"
    wide[7][5] = 30.5;      // TnSDW, three decimals, fits: "  30.500"
    const std::vector<std::string> written = prmSectionLines(highFrequencySection(), wide);
    EXPECT_EQ(written[17].substr(0, 30), " Alpha     -99 -273.15 1899.13");
    // June starts at 6 + 5 * 8 = 46, so these 16 characters are June and July.
    EXPECT_EQ(written[9].substr(46, 16), "  30.500     -99");
    std::vector<std::string> again = {"*HIGH-FREQUENCY PARAMETERS"};
    again.insert(again.end(), written.begin() + 1, written.end());
    ASSERT_TRUE(readPrmSection(again, highFrequencySection(), back, complete));
    EXPECT_DOUBLE_EQ(back[15][1], -273.15);
    // The file keeps the rounded value, so 1899.126 returns as 1899.13. The missing April after it
    // shows that the wide values did not shift the fields.
    EXPECT_DOUBLE_EQ(back[15][2], 1899.13);
    EXPECT_DOUBLE_EQ(back[15][3], -99);
    EXPECT_DOUBLE_EQ(back[7][5], 30.5);
}

TEST(ClimateBody, LayoutOfEveryBlock)
{
    ClimateBody body;
    // Averages are held by variable and then month, but the file has one line for each month, so
    // averages[0][0] and averages[6][0] both end up on the January line.
    body.averages.assign(8, MonthlyRow{});
    for (MonthlyRow &r : body.averages)
        r.fill(-99);
    body.averages[0][0] = 12.34;
    body.averages[6][0] = 0.25;
    for (MonthlyRow &r : body.wgen)
        r.fill(-99);
    body.wgen[10][0] = 0.3;   // ALPHA
    body.wgen[12][11] = 0.45; // PDW
    // 1 March 1990 to 28 February 1991 is 365 days, which agrees with the counts set below.
    body.flagged = {1990, 3, 1, 1991, 2, 28, {}};
    body.flagged.counts[0].fill(365);
    body.flagged.counts[2][weather::SRAD] = 4;
    const std::vector<std::string> l = climateBodyLines(body, builtInImportLimits());
    EXPECT_EQ(l[2], "     1  12.3   -99   -99   -99   -99   -99 0.250   -99");
    EXPECT_EQ(l[16], "@  MTH  SDMN  SDSD  SWMN  SWSD  XDMN  XDSD  XWMN  XWSD  NAMN  NASD ALPHA"
                     "  RTOT   PDW  RNUM");
    // January is l[17] and December l[28]. Fields are six wide after a month number of six, so
    // index 10 starts at 6 + 10 * 6 = 66 and ends at 72, and index 12 starts at 78.
    EXPECT_EQ(l[17].substr(0, 72), "     1   -99   -99   -99   -99   -99   -99   -99   -99   -99"
                                   "   -99 0.300");
    EXPECT_EQ(l[28].substr(78, 12), " 0.450   -99");
    EXPECT_EQ(l[32], "MIN :   0.5 -30.0 -40.0   0.0 -40.0   0.0   0.0   5.0 -40.0 -40.0   0.0"
                     "   0.0");
    EXPECT_EQ(l[38], "  1990     3     1  1991     2    28");
    EXPECT_EQ(l[39], "@         TOTAL   RAIN   TMAX   TMIN   SRAD   SUNH   DEWP   WIND    PAR"
                     "   TDRY   TWET   EVAP   RHUM");
    // The first figure is the sum over the twelve variables, 12 * 365 = 4380.
    EXPECT_EQ(l[40].substr(0, 29), "Total  :   4380    365    365");
    // The four missing values count in the total, but the three columns after it are RAIN, TMAX
    // and TMIN. SRAD would be the next, just past the 36 characters compared.
    EXPECT_EQ(l[42].substr(0, 36), "Missing:      4      0      0      0");
    EXPECT_EQ(l.size(), 47u);
    EXPECT_EQ(l.back().substr(0, 8), "Rate   :");
}

TEST(ExportDialog, PageDefaultsAndDestination)
{
    wmtest::WeatherFolder w;
    ASSERT_TRUE(createWeatherTable(w.db(), "PAGE").ok);
    // A single observed day is enough to enable the first page and to supply the date that the
    // other pages start from.
    ASSERT_TRUE(upsertDays(w.db(), "PAGE", {wmtest::day(weather::YMDToDate(2001, 1, 1), {})}).ok);
    Station s("PAGE");
    s.openTables(w.db());
    w.state.OptionFlags[YearlyFiles] = false;
    const auto pages = exportPages(s, w.state);
    EXPECT_TRUE(pages[0].enabled);
    EXPECT_FALSE(pages[1].enabled);
    EXPECT_FALSE(pages[2].enabled); // no generated table
    // The corrected page is disabled, yet it still carries the first observed date.
    EXPECT_EQ(pages[1].first, weather::YMDToDate(2001, 1, 1));
    EXPECT_FALSE(pages[0].yearly);
    EXPECT_EQ(pages[0].layout, weather::WthLayout::Kavel4);

    wmtest::RecordingHost host;
    // The host answers No first and Yes later, with the same folder and setting, so the answer
    // alone makes the difference.
    host.answer = false;
    QString setting = w.state.WeatherDir;
    const QString fresh = QDir(w.dir.path()).filePath("Out");
    // Answering No is a choice, not a failure: the status is ok and the setting keeps its old
    // value.
    ASSERT_TRUE(acceptDestination(fresh, host, setting).ok);
    EXPECT_EQ(setting, w.state.WeatherDir); // No: unchanged
    EXPECT_EQ(host.questions.last(), "The directory " + fresh + "/ does not exist.  Create it?");
    host.answer = true;
    ASSERT_TRUE(acceptDestination(fresh, host, setting).ok);
    // The question shows the path with a closing slash, but the setting is stored as it was
    // entered.
    EXPECT_EQ(setting, fresh);
    EXPECT_TRUE(QFileInfo(fresh).isDir());
}

TEST(Placemark, EscapedSiteAndPointCoordinatesByteExact)
{
    QTemporaryDir dir;
    QString path;
    // Latitude is passed before longitude, while the coordinates element has longitude first. The
    // two values differ, so a swap would show.
    ASSERT_TRUE(writePlacemarkFile(dir.path(), "Lake & <Hill>", -33.45, 151.2083, 20000, path).ok);
    EXPECT_EQ(QFileInfo(path).fileName(), "SKZ.KML");
    // The comparison is on bytes, so it also fixes the CRLF line ends, the indentation and the
    // number format: -33.45 gets no trailing zeros.
    EXPECT_EQ(wmtest::readFile(path),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                         "<kml xmlns=\"http://earth.google.com/kml/2.0\">\r\n"
                         "<Placemark>\r\n"
                         "<name>Lake &amp; &lt;Hill&gt;</name>\r\n"
                         "<open>1</open>\r\n"
                         "<View>\r\n"
                         "  <longitude>151.2083</longitude>\r\n"
                         "  <latitude>-33.45</latitude>\r\n"
                         "  <range>20000</range>\r\n"
                         "  <tilt>0</tilt>\r\n"
                         "  <heading>0</heading>\r\n"
                         "</View>\r\n"
                         "<styleUrl>root://styleMaps#default+nicon=0x304+hicon=0x314</styleUrl>\r\n"
                         "<Point>\r\n"
                         "  <coordinates>151.2083,-33.45,0</coordinates>\r\n"
                         "</Point>\r\n"
                         "</Placemark>\r\n"
                         "</kml>\r\n"));
}
