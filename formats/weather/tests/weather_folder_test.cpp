// Daily weather files as a folder holds them: the scan that groups them by station and the
// older layout's station header.
#include "formats/weather/tests/weather_test_support.h"
#include "formats/weather/weather_folder.h"

#include <QTemporaryDir>

using namespace weather;
using weathertest::writeFile;

TEST(WeatherFolder, ScanGroupsFilesByCodeIgnoringCase)
{
    weathertest::Folder w;
    // Case in the first four letters does not split a group: abcd9001 joins ABCD. The title comes
    // from the first file of the code that has one, so "Other" is not shown. NOTT has a title
    // without a colon and gets an empty name; NONE has no title and gives no station.
    writeFile(w.weather("ABCD8101.WTH"), "*WEATHER DATA : Riverside Farm\r\n\r\n@DATE  SRAD\r\n");
    writeFile(w.weather("ABCD8201.WTH"), "*WEATHER DATA : Riverside Farm\r\n");
    writeFile(w.weather("abcd9001.wth"), "*WEATHER DATA : Other\r\n");
    writeFile(w.weather("NOTT0001.WTH"), "*WEATHER DATA no colon\r\n");
    writeFile(w.weather("NONE0001.WTH"), "no title line\r\n");
    std::vector<WeatherStation> stations;
    ASSERT_TRUE(scanWeatherFolder(w.dir.path(), "*.wth", ImportFileKind::Kavel4, stations).ok);
    ASSERT_EQ(stations.size(), 2u);
    EXPECT_EQ(stations[0].text, "ABCD (Riverside Farm)");
    EXPECT_EQ(stations[0].files, (QStringList{"ABCD8101.WTH", "ABCD8201.WTH", "abcd9001.wth"}));
    EXPECT_EQ(stations[1].text, "NOTT ()");
    // A folder without matching files is a failure with this message, not a success with an empty
    // list.
    QTemporaryDir empty;
    EXPECT_EQ(scanWeatherFolder(empty.path(), "*.wth", ImportFileKind::Kavel4, stations).message,
              "No KAVELv4 weather files were found.");
}

TEST(WeatherFolder, StationHeaderOfTheOlderLayout)
{
    // Of this line just the "@ INSI" at its start is looked for; the values under it are cut from
    // fixed columns, not from the positions of these names.
    const std::string insi = "@ INSI      LAT     LONG  ELEV   TAV   AMP REFHT WNDHT";
    struct Case {
        const char *name;
        std::vector<std::string> lines;
        // With no line after the heading the numbers stay at what a new StationHeader starts with,
        // 0, 0, 300 and -99, as in the last row. The default latitude is 0, so the -99 expected
        // for "north" has to be stored by the read.
        StationHeader expected;
    } cases[] = {
        {"every field",
         {"*WEATHER DATA : Lindon Valley ", "", insi,
          "  ABCD   36.100  -95.900   300 -10.2   5.0   2.0   3.0"},
         {"Lindon Valley", 36.1, -95.9, 300, -10.2, 5.0, 2.0, 3.0}},
        {"title in lower case, no colon: the whole line is the site",
         {"*weather data", insi, "  ABCD   -1.500   10.250    12"},
         {"*weather data", -1.5, 10.25, 12, -99, -99, -99, -99}},
        // A field that does not read is stored as missing, as every field routine does.
        {"letters in the latitude",
         {insi, "  ABCD    north  -95.900   300"},
         {"", -99, -95.9, 300, -99, -99, -99, -99}},
        {"no location line", {"*WEATHER : Site", insi}, {"Site", 0, 0, 300, -99, -99, -99, -99}},
    };
    for (const Case &c : cases) {
        StationHeader h;
        readStationHeader(c.lines, h);
        EXPECT_EQ(h.SiteName, c.expected.SiteName) << c.name;
        EXPECT_DOUBLE_EQ(h.Latitude, c.expected.Latitude) << c.name;
        EXPECT_DOUBLE_EQ(h.Longitude, c.expected.Longitude) << c.name;
        EXPECT_DOUBLE_EQ(h.Elevation, c.expected.Elevation) << c.name;
        EXPECT_DOUBLE_EQ(h.TAV, c.expected.TAV) << c.name;
        EXPECT_DOUBLE_EQ(h.AMP, c.expected.AMP) << c.name;
        EXPECT_DOUBLE_EQ(h.REFHT, c.expected.REFHT) << c.name;
        EXPECT_DOUBLE_EQ(h.WNDHT, c.expected.WNDHT) << c.name;
    }
}
