// The look-up builders' edge cases on small hand-written suites.
#include "quick_experiment/core/db/database.h"
#include "quick_experiment/core/lookups/lookups.h"

#include "platform/db/tests/db_fixture.h"
#include "platform/testsupport/temp_suite.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace halvo;
using dbtest::firstColumn;

namespace
{

// Feeds the look-up builders small hand-written weather, soil, profile and cultivar files and
// checks the rows and notices that come out. Each test changes files in a temporary suite first,
// then calls build(), then reads tables through column() and warnings from the sink. write()
// creates missing folders and replaces a file's whole content, so a test can overwrite a demo
// file. Notices add up over the builds of one test.
void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The name before .WTH must be a four-character station code, alone or followed by four digits. A
// bare code of digits only is refused, so 1234 fails while 12XY0101 passes; six or nine characters
// fail as well.
TEST(WeatherFileNames, StationFilesOnly)
{
    const std::pair<const char *, bool> cases[] = {
        {"ABCD.WTH", true},      {"ABCD0101.WTH", true},  {"12XY0101.WTH", true},
        {"1234.WTH", false},     {"ABC.WTH", false},      {"ABCD01.WTH", false},
        {"ABCD01XY.WTH", false}, {"1234ABCD.WTH", false}, {"ABCD0101X.WTH", false},
    };
    for (const auto &[name, accepted] : cases)
        EXPECT_EQ(lookups::isStationWeatherFile(name), accepted) << name;
}

// Only one cultivar file is taken from the demo, so a test that overwrites it controls the whole
// cultivar list. The look-ups are declared last and so destroyed first, while the connection and
// sink they were given still exist.
class SmallSuite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(connection.open(suite.path() + "/t.db",
                                    platform::db::Connection::Mode::CreateIfMissing, true));
    }
    // The chooser is moved into the context; left out, it is an empty function. Each call makes
    // new look-ups but keeps the sink.
    platform::Status build(std::function<QString(const QString &)> chooser = {})
    {
        lookups::Context context{suite.path(), suite.driveRoot(), std::move(chooser), nullptr,
                                 &sink};
        l = std::make_unique<lookups::Lookups>(connection.database(), context);
        return db::CreateDataBaseX(connection.database(), *l);
    }
    // Turns values into text, so a COUNT(*) of two is compared with "2".
    QStringList column(const QString &sql)
    {
        QStringList out;
        for (const QVariant &v : firstColumn(connection.database(), sql))
            out << v.toString();
        return out;
    }
    testsupport::TempSuite suite{
        "DETAIL.CDE",           "Genotype/MZKAV045.CUL", "KAVELPRO.v45",
        "Soil/SOIL.SOL",        "Weather/DEMO1010.WTH",  "Weather/DEMO2601.WTH",
        "Weather/DEMO2701.WTH", "Weather/DEMV0001.WTH",  "Weather/DEMV9101.WTH",
        "Weather/DEMV9201.WTH", "Weather/DEMV9301.WTH",  "Weather/DEMV9401.WTH",
        "Weather/DEMV9501.WTH", "Weather/DEMV9601.WTH",  "Weather/DEMV9701.WTH",
        "Weather/DEMV9801.WTH", "Weather/DEMV9901.WTH"};
    platform::db::Connection connection;
    platform::CollectingSink sink;
    std::unique_ptr<lookups::Lookups> l;
};

TEST_F(SmallSuite, WeatherStationsAndDescriptions)
{
    // Clears out the demo's weather so that the tables can be compared as exact lists.
    for (const QString &f : QDir(suite.file("Weather")).entryList(QDir::Files))
        QFile::remove(suite.file("Weather/" + f));
    write(suite.file("Weather/ABCD.WTH"), "*WEATHER : Station one\r\n");
    write(suite.file("Weather/ABCD0101.WTH"), "*WEATHER : Station one\r\n");
    write(suite.file("Weather/abcd0201.wth"), "*WEATHER : Station one\r\n");
    write(suite.file("Weather/EFGH0101.WTH"), "*WEATHER : Farmer's plot\r\n");
    write(suite.file("Weather/IJKL0101.WTH"), "*WEATHER :    \r\n");
    write(suite.file("Weather/MNOP0101.WTH"), "");
    write(suite.file("Weather/1234.WTH"), "*WEATHER : skipped\r\n");
    ASSERT_TRUE(build());
    // A blank title falls back to the file name, so IJKL shows IJKL0101, and the apostrophe in
    // "Farmer's" is dropped. The empty MNOP file gives no row, only the one notice below; 1234.WTH
    // gives neither. The lower-case abcd0201 is expected beside ABCD0101, where a plain byte
    // comparison would put it last.
    EXPECT_EQ(column("SELECT Code || '=' || Description FROM TotalWeatherLookup ORDER BY Code"),
              (QStringList{"ABCD=Station one", "ABCD0101=Station one", "abcd0201=Station one",
                           "EFGH=Farmers plot", "EFGH0101=Farmers plot", "IJKL=IJKL0101",
                           "IJKL0101=IJKL0101"}));
    // Two rows share this code: the file ABCD.WTH and the station ABCD. TotalWeatherLookup lists
    // the code once.
    EXPECT_EQ(column("SELECT COUNT(*) FROM WeatherLookup WHERE Code = 'ABCD'"), QStringList{"2"});
    ASSERT_EQ(sink.notices.size(), 1);
    EXPECT_TRUE(sink.notices[0].text.startsWith("Cannot open file MNOP0101.WTH"));
}

TEST_F(SmallSuite, RepeatedSoilIsReadOnceAndMissingSoilFileListsNone)
{
    // The second profile differs from the first only in letter case and still counts as a repeat,
    // so "First" is kept. The third has no description and shows its code instead.
    write(suite.file("Soil/SOIL.SOL"), "*SOILS: test\r\n"
                                       "*AB00000001  X           SL      120 First\r\n"
                                       "   ! a note\r\n"
                                       "*ab00000001  X           SL      150 Second\r\n"
                                       "*AB00000002  X           SL      150\r\n");
    ASSERT_TRUE(build());
    EXPECT_EQ(column("SELECT SoilCode || '=' || SoilDesc FROM SoilLookup ORDER BY rowid"),
              (QStringList{"AB00000001=First", "AB00000002=AB00000002"}));
    // The soil-file library reads a repeated profile once and says so, naming it.
    QStringList texts;
    for (const platform::Notice &n : sink.notices)
        texts << n.text;
    // filter() is case-sensitive by default, so this finds the notice by the repeat's own
    // lower-case spelling.
    EXPECT_EQ(texts.filter("ab00000001").size(), 1) << texts.join(" | ").toStdString();

    QFile::remove(suite.file("Soil/SOIL.SOL"));
    // Without this the notice about the repeated profile would still be there, and the check that
    // a missing soil file causes no notice would fail.
    sink.notices.clear();
    ASSERT_TRUE(build());
    EXPECT_TRUE(column("SELECT SoilCode FROM SoilLookup").isEmpty());
    EXPECT_TRUE(l->SoilDocument.profiles.empty())
        << "the kept soil file is cleared at every rebuild";
    EXPECT_TRUE(sink.notices.isEmpty());
}

TEST_F(SmallSuite, ProfileEntriesAndCrops)
{
    QFile profile(suite.file("KAVELPRO.v45"));
    // Append keeps the demo's entries, so maize stays the one crop expected below.
    ASSERT_TRUE(profile.open(QIODevice::Append));
    // A valueless entry is passed over with a warning; a directory entry without a model
    // entry is no crop (WED would otherwise be the crop Weeds).
    profile.write("XXX\r\nWHD C: \\KAVEL45\\Wheat\r\n");
    // Closing writes out the buffered lines before the build reads the file.
    profile.close();
    ASSERT_TRUE(build());
    EXPECT_EQ(column("SELECT CODE FROM CropLookup"), QStringList{"MZ"});
    ASSERT_EQ(sink.notices.size(), 1);
    EXPECT_TRUE(sink.notices[0].text.contains("XXX"));

    ASSERT_TRUE(profile.open(QIODevice::Append));
    profile.write("MZD C: \\KAVEL45\\Maize2\r\n");
    profile.close();
    // The demo profile already has an MZD entry. Unlike the valueless XXX, which costs only a
    // notice, a repeated code stops the build.
    const platform::Status repeated = build();
    EXPECT_FALSE(repeated);
    EXPECT_EQ(repeated.message, "Please correct the file KAVELPRO.V45. Repeated codes are not "
                                "permitted in the file. Please chenge or remove one code ' MZD'.");
}

TEST_F(SmallSuite, CultivarLines)
{
    write(suite.file("Genotype/MZKAV045.CUL"), "*MAIZE\r\n"
                                               "@VAR#  VRNAME\r\n"
                                               "! note\r\n"
                                               "$ dollar\r\n"
                                               "AB0001 SHORT SEASON   X\r\n"
                                               "AB0002\r\n"
                                               "       FARMER'S PICK\r\n");
    ASSERT_TRUE(build());
    // The code is the first six columns and the description the next 16, so the X in column 23 is
    // cut off. The description keeps its leading blank; the combined text drops it but keeps the
    // trailing ones. Blank code columns become -99, and the lines starting with *, @, ! or $ give
    // no row.
    EXPECT_EQ(column("SELECT Code || '|' || Description || '|' || Code_Description FROM "
                     "CropCodesLookup ORDER BY rowid"),
              (QStringList{"AB0001| SHORT SEASON   |SHORT SEASON   (AB0001)",
                           "AB0002|No description|No description(AB0002)",
                           "-99| FARMERS PICK|FARMERS PICK(-99)"}));
}

} // namespace
