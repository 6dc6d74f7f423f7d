// The quick-experiment database: its 40 tables with their rules, the look-ups built from the
// demo suite, and a rebuild that completes or leaves the previous database whole.
#include "quick_experiment/core/db/database.h"
#include "quick_experiment/core/db/schema.h"

#include "platform/db/tests/db_fixture.h"
#include "platform/testsupport/in_order.h"
#include "platform/testsupport/temp_suite.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace halvo;
using dbtest::execBound;
using dbtest::firstColumn;

namespace
{

// Builds the quick-experiment database in a temporary suite and compares what lands in it with
// expected text. rows() turns a result into one string per record, cells joined by '|' and nulls
// shown as <null>, so a whole table is checked with one list comparison. The fixture opens a
// database for each test; build() must succeed before a test inserts rows or reads look-ups
// through the same connection. The later tests then break or cancel a rebuild and count what is
// left.
QStringList rows(const QSqlDatabase &db, const QString &sql)
{
    QStringList out;
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        out << cells.join('|');
    }
    return out;
}

// Member order matters here: members are destroyed in reverse, so the look-ups go before the sink
// and connection they were given, and the connection goes before the temporary folder that holds
// its database file.
class QuickDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // connection that did not open.
        ASSERT_TRUE(connection.open(db::TempDbPath(suite.path()),
                                    platform::db::Connection::Mode::CreateIfMissing, true));
    }
    // Each call replaces the look-ups object with a new one and hands it to CreateDataBaseX, so a
    // second call in the same test is a full rebuild on the same connection. The context carries
    // no chooser and no feedback, so such a build cannot be cancelled. The sink is kept between
    // calls and is not cleared.
    platform::Status build()
    {
        lookups::Context context{suite.path(), suite.driveRoot(), {}, nullptr, &sink};
        lookups = std::make_unique<lookups::Lookups>(connection.database(), context);
        return db::CreateDataBaseX(connection.database(), *lookups);
    }
    QSqlDatabase database() { return connection.database(); }

    // Genotype is named as a whole folder, not file by file, because the failed-rebuild test needs
    // both of its maize cultivar files to rename.
    testsupport::TempSuite suite{"DETAIL.CDE",           "Genotype",
                                 "KAVELPRO.v45",         "Soil/SOIL.SOL",
                                 "Weather/DEMO1010.WTH", "Weather/DEMO2601.WTH",
                                 "Weather/DEMO2701.WTH", "Weather/DEMV0001.WTH",
                                 "Weather/DEMV9101.WTH", "Weather/DEMV9201.WTH",
                                 "Weather/DEMV9301.WTH", "Weather/DEMV9401.WTH",
                                 "Weather/DEMV9501.WTH", "Weather/DEMV9601.WTH",
                                 "Weather/DEMV9701.WTH", "Weather/DEMV9801.WTH",
                                 "Weather/DEMV9901.WTH"};
    platform::db::Connection connection;
    platform::CollectingSink sink;
    std::unique_ptr<lookups::Lookups> lookups;
};

// The two groups must add up to the whole schema: 9 look-up tables and 31 experiment tables make
// the 40. A table or column added to the schema has to be counted here too.
TEST(QuickSchema, FortyTablesAnd285ExperimentFields)
{
    const auto &schema = db::schema();
    EXPECT_EQ(schema.tables.size(), 40);
    EXPECT_EQ(db::lookupTableNames().size(), 9);
    const QStringList experiment = db::experimentTableNames();
    // Fatal, because first() and last() below need a list that is not empty.
    ASSERT_EQ(experiment.size(), 31);
    EXPECT_EQ(experiment.first(), "Treatments");
    EXPECT_EQ(experiment.last(), "SoilData");
    int fields = 0;
    for (const QString &name : experiment)
        fields += schema.table(name)->columns.size();
    EXPECT_EQ(fields, 285);
    EXPECT_EQ(schema.table("Fields")->columns.size(), 20);
    EXPECT_EQ(schema.table("SimulationControlOutputs")->columns.size(), 15);
    EXPECT_NE(schema.table("PlotInfo"), nullptr) << "names match whatever their case";
}

TEST_F(QuickDatabase, DemoLookups)
{
    ASSERT_TRUE(build()) << sink.notices.size();
    const QSqlDatabase db = database();
    // Compares the tables really created in the file with the declared schema; an empty list means
    // that they agree.
    EXPECT_TRUE(platform::db::schemaDifferences(db, db::schema()).isEmpty());
    // One row for maize, naming MZKAV045.CUL, although the demo's Genotype folder also holds
    // MZSIM045.CUL.
    EXPECT_EQ(rows(db, "SELECT CODE, Name, KAVEL_Folder, CultivarFile, Location FROM CropLookup"),
              QStringList{"MZ|MAIZE|MAIZE|MZKAV045.CUL|Rovanta045 MZKAV045"});
    EXPECT_EQ(rows(db, "SELECT Code_Description FROM CropCodesLookup ORDER BY rowid"),
              (QStringList{"Demo hybrid 500(KV0001)", "Demo early 300 (KV0002)",
                           "Demo late 700  (KV0003)"}));
    // The demo's weather: DEMO's one file and DEMV's ten yearly files (listed by name, so
    // 2000's file comes first), then the stations.
    const QStringList demvYears = {"0001", "9101", "9201", "9301", "9401",
                                   "9501", "9601", "9701", "9801", "9901"};
    QStringList weather{"DEMO2601|Demo Valley|DEMO"};
    for (const QString &y : demvYears)
        weather << "DEMV" + y + "|Demo Ridge|DEMV";
    weather << "DEMO|Demo Valley|DEMO"
            << "DEMV|Demo Ridge|DEMV";
    // Other demo files may lie between these entries.
    const QStringList listed =
        rows(db, "SELECT Code, Description, Station FROM WeatherLookup ORDER BY rowid");
    EXPECT_TRUE(testsupport::containsInOrder(listed, weather))
        << testsupport::inOrderMismatch(listed, weather).toStdString();
    // The order differs from WeatherLookup: here a station's own row comes before its files, so
    // DEMO precedes DEMO2601, while there the stations follow all the files.
    QStringList total{"DEMO|Demo Valley|Observed", "DEMO2601|Demo Valley|Observed",
                      "DEMV|Demo Ridge|Observed"};
    for (const QString &y : demvYears)
        total << "DEMV" + y + "|Demo Ridge|Observed";
    const QStringList totalListed =
        rows(db, "SELECT Code, Description, Type FROM TotalWeatherLookup ORDER BY rowid");
    EXPECT_TRUE(testsupport::containsInOrder(totalListed, total))
        << testsupport::inOrderMismatch(totalListed, total).toStdString();
    // Depth is kept as text with its leading blanks, so 120 reads back as "  120". The rowid order
    // shows the profiles as they were inserted, not sorted by code: the DEMO27 ones come before
    // DEMO26.
    EXPECT_EQ(rows(db, "SELECT SoilCode, Depth, SoilDesc FROM SoilLookup ORDER BY rowid"),
              (QStringList{"DEMO270001|  120|Demo Ridge sandy loam",
                           "DEMO270002|  150|Demo Flats clay loam",
                           "DEMO260001|  150|Demo Valley silt loam"}));
    // The parsed soil file stays in memory after the build, with one profile for each SoilLookup
    // row.
    EXPECT_EQ(lookups->SoilDocument.profiles.size(), size_t(3));
    // Every program, directory and the graph program (MGR) entry of the demo profile.
    EXPECT_EQ(firstColumn(db, "SELECT COUNT(*) FROM KAVELPRO").first().toInt(), 29);
    // A build fills look-ups only; each experiment table must start without rows.
    for (const QString &t : db::experimentTableNames())
        EXPECT_EQ(platform::db::rowCount(db, t), 0) << t.toStdString();
}

// Acceptances and refusals the schema's field rules make.
TEST_F(QuickDatabase, FieldRules)
{
    ASSERT_TRUE(build());
    const QSqlDatabase db = database();
    // The values are bound in order to the statement's question marks. A refusal of "*" asks only
    // that the insert fails; any other non-empty text must equal the described message exactly.
    struct Case {
        const char *name;
        const char *sql;
        QVariantList values;
        const char *refusal; // "" = accepted
    };
    // A complete, acceptable Treatments row: 18 values for 18 question marks. The variants below
    // change one value each, the title at index 4 or the last field at index 17, so that a single
    // rule is tried at a time.
    const QVariantList treatment{1, 1, 0, 0, "T", 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1};
    const char *treatmentSql =
        "INSERT INTO Treatments VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    QVariantList longTitle = treatment;
    longTitle[4] = QString(26, 'x');
    QVariantList title25 = treatment;
    title25[4] = QString(25, 'x');
    QVariantList noTitle = treatment;
    noTitle[4] = QString();
    QVariantList nullLevel = treatment;
    nullLevel[17] = QVariant();
    // The pairs sit on either side of a limit: AMT takes 500 but not 1000, IIRV takes 9999 but not
    // 10000, and irrigation dates begin at 1910-01-01. Missing-value codes belong to the field:
    // AMT takes -99 and ANFER takes -9, yet IIRV refuses -9. Accepted rows stay in the database
    // for the cases after them, which is what makes the second LNIC row a real repeat.
    const Case cases[] = {
        {"AMT -99", "INSERT INTO IrrigApplications (LNIR, AMT) VALUES (1, ?)", {-99.0}, ""},
        {"AMT 0", "INSERT INTO IrrigApplications (LNIR, AMT) VALUES (1, ?)", {0.0}, ""},
        {"AMT 500", "INSERT INTO IrrigApplications (LNIR, AMT) VALUES (1, ?)", {500.0}, ""},
        {"AMT -1",
         "INSERT INTO IrrigApplications (LNIR, AMT) VALUES (1, ?)",
         {-1.0},
         "Invalid entry."},
        {"AMT 1000",
         "INSERT INTO IrrigApplications (LNIR, AMT) VALUES (1, ?)",
         {1000.0},
         "Invalid entry."},
        {"AMT missing", "INSERT INTO IrrigApplications (LNIR) VALUES (?)", {1}, ""},
        {"IIRV 9999", "INSERT INTO IrrigApplications (LNIR, IIRV) VALUES (1, ?)", {9999.0}, ""},
        {"IIRV 10000",
         "INSERT INTO IrrigApplications (LNIR, IIRV) VALUES (1, ?)",
         {10000.0},
         "Invalid entry."},
        {"IIRV -9",
         "INSERT INTO IrrigApplications (LNIR, IIRV) VALUES (1, ?)",
         {-9.0},
         "Invalid entry."},
        {"ANFER -9", "INSERT INTO Fertilization (LNFERT, ANFER) VALUES (1, ?)", {-9.0}, ""},
        {"AOFER -9", "INSERT INTO Fertilization (LNFERT, AOFER) VALUES (1, ?)", {-9.0}, ""},
        {"ANFER -5",
         "INSERT INTO Fertilization (LNFERT, ANFER) VALUES (1, ?)",
         {-5.0},
         "Invalid entry."},
        {"DFERT -5", "INSERT INTO Fertilization (LNFERT, DFERT) VALUES (1, ?)", {-5.0}, ""},
        {"DFERT 20000", "INSERT INTO Fertilization (LNFERT, DFERT) VALUES (1, ?)", {20000.0}, ""},
        {"irrigation date 1910-01-01",
         "INSERT INTO IrrigApplications (LNIR, DATE) VALUES (1, ?)",
         {"1910-01-01"},
         ""},
        {"irrigation date 1909-12-31",
         "INSERT INTO IrrigApplications (LNIR, DATE) VALUES (1, ?)",
         {"1909-12-31"},
         "Invalid date."},
        {"irrigation date not a day",
         "INSERT INTO IrrigApplications (LNIR, DATE) VALUES (1, ?)",
         {"2026-02-30"},
         "*"},
        {"fertilizer date 1909-12-31",
         "INSERT INTO Fertilization (LNFERT, DATE) VALUES (1, ?)",
         {"1909-12-31"},
         "*"},
        {"harvest DATE any text",
         "INSERT INTO Harvest (LNHAR, DATE) VALUES (1, ?)",
         {"not a date"},
         ""},
        {"TITLET of 25", treatmentSql, title25, ""},
        {"TITLET of 26", treatmentSql, longTitle, "*"},
        {"TITLET empty", treatmentSql, noTitle, "*"},
        {"Treatments field missing", treatmentSql, nullLevel, "*"},
        {"ListFile ENAME empty",
         "INSERT INTO ListFile VALUES (1, 'ABCD0801', 'MZX', ?)",
         {""},
         "*"},
        {"ListFile ENAME blank",
         "INSERT INTO ListFile VALUES (1, 'ABCD0801', 'MZX', ?)",
         {" "},
         ""},
        {"FILENAME of 9", "INSERT INTO ListFile VALUES (1, ?, 'MZX', 'x')", {"ABCD08011"}, "*"},
        {"INSTE of 3", "INSERT INTO ExpDetails (INSTE) VALUES (?)", {"ABC"}, "*"},
        {"INSTE empty", "INSERT INTO ExpDetails (INSTE) VALUES (?)", {""}, ""},
        {"FLDNAM of 9", "INSERT INTO Fields (LNFLD, FLDNAM) VALUES (1, ?)", {"ABCDEFGHI"}, "*"},
        {"repeated LNIC", "INSERT INTO ICLayers (LNIC, DLAYRI) VALUES (1, ?)", {15.0}, ""},
        {"repeated LNIC again", "INSERT INTO ICLayers (LNIC, DLAYRI) VALUES (1, ?)", {15.0}, ""},
        {"Residue empty row", "INSERT INTO Residue (LNRES) VALUES (?)", {QVariant()}, ""},
    };
    for (const Case &c : cases) {
        // execBound gives back the error, if there was one; an empty result means that the row was
        // accepted.
        const auto error = execBound(db, c.sql, c.values);
        if (std::string(c.refusal).empty()) {
            EXPECT_FALSE(error) << c.name << ": " << error->text().toStdString();
        } else {
            // Fatal, since the error is dereferenced on the next line.
            ASSERT_TRUE(error) << c.name;
            // The schema is passed along so that the database's raw error can be turned into the
            // field rule's own message, such as "Invalid date." for 1909-12-31.
            const auto refusal = platform::db::describeRefusal(*error, &db::schema());
            if (std::string(c.refusal) != "*") {
                EXPECT_EQ(refusal.message.toStdString(), c.refusal) << c.name;
            }
        }
    }
}

TEST_F(QuickDatabase, RebuildKeepsNoRowAndAFailedRebuildKeepsEverything)
{
    ASSERT_TRUE(build());
    const QSqlDatabase db = database();
    // ASSERT_FALSE reads backwards here: no error means that the row went in.
    ASSERT_FALSE(execBound(db, "INSERT INTO ExpDetails (INSTE, SITEE) VALUES ('AB', 'CD')"));
    ASSERT_TRUE(build());
    EXPECT_EQ(platform::db::rowCount(db, "ExpDetails"), 0);

    // The row is put back as a marker. If the failed rebuild below emptied the tables, the count
    // would be 0 instead of 1.
    ASSERT_FALSE(execBound(db, "INSERT INTO ExpDetails (INSTE, SITEE) VALUES ('AB', 'CD')"));
    // No cultivar file: the crop look-up cannot be built, and nothing changes.
    for (const char *name : {"MZKAV045", "MZSIM045"})
        ASSERT_TRUE(QFile::rename(suite.file(QStringLiteral("Genotype/%1.CUL").arg(name)),
                                  suite.file(QStringLiteral("Genotype/%1.OLD").arg(name))));
    const platform::Status failed = build();
    ASSERT_FALSE(failed);
    EXPECT_TRUE(failed.message.startsWith("Cannot find any crop files"))
        << failed.message.toStdString();
    // The marker row is still there, and the look-ups hold the same 1 crop and 3 cultivars as
    // after the first build, so neither kind of table was touched.
    EXPECT_EQ(platform::db::rowCount(db, "ExpDetails"), 1);
    EXPECT_EQ(platform::db::rowCount(db, "CropLookup"), 1);
    EXPECT_EQ(platform::db::rowCount(db, "CropCodesLookup"), 3);
}

TEST_F(QuickDatabase, CancelLeavesThePreviousDatabase)
{
    ASSERT_TRUE(build());
    ASSERT_FALSE(execBound(database(), "INSERT INTO ExpDetails (INSTE) VALUES ('AB')"));
    // Cancelled before the build starts, so the outcome does not depend on timing.
    platform::CancellableFeedback feedback;
    feedback.cancel();
    // build() passes no feedback, so this test makes its own context and look-ups. The same
    // feedback goes to both the look-ups and CreateDataBaseX.
    lookups::Context context{suite.path(), suite.driveRoot(), {}, &feedback, &sink};
    lookups::Lookups l(database(), context);
    const platform::Status s = db::CreateDataBaseX(database(), l, &feedback);
    EXPECT_EQ(s.message, QString::fromLatin1(lookups::kCancelled));
    // The row inserted after the first build survives, as it does when a rebuild fails.
    EXPECT_EQ(platform::db::rowCount(database(), "ExpDetails"), 1);
}

} // namespace
