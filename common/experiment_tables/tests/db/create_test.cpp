/*
 * Exercises how the temporary experiment database is created, rebuilt and reused, on real SQLite
 * files in throwaway folders. One group of tests has CreateDataBaseX build a missing file, open a
 * present one untouched, and report failures. Another damages the schema description and passes it
 * to buildTempDatabase to see how far the build got. The last follows openTempDatabase over
 * several openings of one path, where the rows left by one opening decide what the next one does.
 * Results are judged by reading the file back through a connection and by the list of progress
 * values, which stays empty when nothing is built.
 */
#include "common/experiment_tables/tests/db/temp_db_fixture.h"

#include <QFile>
#include <QSqlField>
#include <QSqlRecord>

using platform::db::Connection;
using platform::db::Index;
using platform::db::rowCount;
using platform::db::Schema;
using platform::db::schemaDifferences;
using platform::db::Table;
using platform::db::tableColumns;

namespace
{

struct ProgressLog : platform::Feedback {
    QList<int> values;
    void progress(int percent) override { values << percent; }
};

// SQLite adds a row to sqlite_master for each object it creates, so in a freshly built file rowid
// order is creation order. The type filter leaves out the indexes. A query that fails gives an
// empty list as well, so an empty result means something only once the connection is known to be
// open.
QStringList storedTables(const QSqlDatabase &db)
{
    QStringList names;
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// The first column of every row, in the order asked for.
constexpr auto values = &dbtest::firstColumn;

} // namespace

TEST(CreateDataBaseX, BuildsEveryTableEmptyAndReportsProgress)
{
    // Declared before the connection and therefore destroyed after it: the connection object is
    // gone before the folder and its files are removed.
    QTemporaryDir dir;
    const QString path = dir.filePath("OSTRELTEMP2.db");
    Connection conn;
    ProgressLog progress;
    // Starts as the opposite of the expected answer, so the check below passes only if the call
    // really wrote it.
    bool created = false;
    const platform::Status st = exptables::CreateDataBaseX(conn, path, &progress, &created);
    ASSERT_TRUE(st.ok) << st.message.toStdString();
    EXPECT_TRUE(created);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));
    const QSqlDatabase db = conn.database();

    // The 52 tables, in the order of creation, named as the experiment builder names them.
    const QStringList expected{"SoilLookup",
                               "SoilLookup_DistinctNames",
                               "KAVELPRO",
                               "WeatherLookup",
                               "TotalWeatherLookup",
                               "CodeLookup",
                               "CropLookup",
                               "CropCodesLookup",
                               "CodeStageLookup",
                               "IC_Water_Nitrogen",
                               "Treatments",
                               "Cultivars",
                               "Fields",
                               "SoilAnalysis",
                               "SoilLayers",
                               "InitialConditions",
                               "ICLayers",
                               "Planting",
                               "Irrigation",
                               "IrrigApplications",
                               "Fertilization",
                               "Residue",
                               "Chemicals",
                               "Tillage",
                               "EnvironMod",
                               "Harvest",
                               "SimulationControl",
                               "SimulationControlOptions",
                               "SimulationControlMethods",
                               "SimulationControlManagement",
                               "SimulationControlOutputs",
                               "AutoManagementPlanting",
                               "AutoManagementIrrigation",
                               "AutoManagementNitrogen",
                               "AutoManagementResidues",
                               "AutoManagementHarvest",
                               "GeneralInfo",
                               "PlotInfo",
                               "ExpDetails",
                               "FerLevelNames",
                               "ChemLevelNames",
                               "HarLevelNames",
                               "ResLevelNames",
                               "TillLevelNames",
                               "EnvLevelNames",
                               "SoilData",
                               "FieldYears",
                               "IrrManagement",
                               "FerManagement",
                               "ResManagement",
                               "HarManagement",
                               "ICSoil"};
    // List equality includes the order, so a table that is merely moved fails here too.
    EXPECT_EQ(storedTables(db), expected);

    const Schema &schema = exptables::tempDatabaseSchema();
    EXPECT_EQ(schemaDifferences(db, schema), QStringList());
    // The loop compares the file with the same description it was built from, so a column dropped
    // from that description would go unnoticed there. The totals are compared with fixed numbers
    // instead, and a deliberate schema change has to update them.
    int columns = 0, uniqueIndexes = 0;
    for (const Table &t : schema.tables) {
        SCOPED_TRACE(t.name.toStdString());
        EXPECT_EQ(tableColumns(db, t.name), t.columnNames());
        EXPECT_EQ(rowCount(db, t.name), 0);
        columns += t.columns.size();
        for (const Index &i : t.indexes)
            uniqueIndexes += i.unique;
    }
    // Counted by hand from the column lists: lookups 30, section tables 170, simulation
    // controls 91, general, plot, identification and level names 30, working tables 14.
    EXPECT_EQ(columns, 335);
    // 23 unique and 9 repeating indexes.
    EXPECT_EQ(uniqueIndexes, 23);
    // The 32 is the 23 unique plus the 9 repeating indexes. Names beginning with sqlite_ belong to
    // indexes the engine makes by itself for key constraints, so they are not counted.
    EXPECT_EQ(values(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' "
                                        "AND name NOT LIKE 'sqlite_%'")),
              QVariantList{32});

    // Qt's models see the documented kinds of value.
    const QSqlRecord rec = db.record(QStringLiteral("Fields"));
    // The table has no rows yet, so these kinds come from the declared column types and not from
    // stored values.
    EXPECT_EQ(rec.field(QStringLiteral("LNFLD")).metaType().id(), QMetaType::Int);
    EXPECT_EQ(rec.field(QStringLiteral("SLDP")).metaType().id(), QMetaType::Double);
    EXPECT_EQ(rec.field(QStringLiteral("FLDNAM")).metaType().id(), QMetaType::QString);

    // The whole list is compared, so a step left out, repeated or reordered fails. A complete
    // build ends at 86, not 100; the reuse test below looks for the same last value as its sign of
    // a full build.
    EXPECT_EQ(progress.values,
              (QList<int>{6, 35, 37, 39, 42, 46, 50, 53, 57, 62, 64, 70, 73, 76, 79, 82, 84, 86}));
    // A new database starts with its relations switched off, ready to be filled in any order.
    EXPECT_FALSE(exptables::relationsEnforced(db));
}

namespace
{

// Replaces whatever the file held. The file is flushed and closed when f goes out of scope, so the
// caller can open it straight away. A failed ASSERT leaves only this helper, not the test that
// called it.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(CreateDataBaseX, PresentFileIsOpenedUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("OSTRELTEMP2.db");
    {
        // The inner scope ends this connection before the call under test opens the file. Odd is
        // not one of the 52 tables, so finding it alone afterwards shows that the file was neither
        // rebuilt nor added to.
        Connection other;
        ASSERT_TRUE(other.open(path, Connection::Mode::CreateIfMissing).ok);
        ASSERT_TRUE(
            platform::db::exec(other.database(), QStringLiteral("CREATE TABLE Odd (x INTEGER)"))
                .ok);
    }
    Connection conn;
    ProgressLog progress;
    bool created = true;
    ASSERT_TRUE(exptables::CreateDataBaseX(conn, path, &progress, &created).ok);
    EXPECT_FALSE(created);
    EXPECT_TRUE(progress.values.isEmpty());
    EXPECT_EQ(storedTables(conn.database()), QStringList{QStringLiteral("Odd")});
}

TEST(CreateDataBaseX, FailuresNameTheFileAndLeaveNothingBehind)
{
    QTemporaryDir dir;
    // A program folder that is not there.
    const QString missing = dir.filePath(QStringLiteral("Tools/Ostrel/OSTRELTEMP2.db"));
    Connection conn;
    // SQLite can create a file but not the folders above it, so opening fails. The progress and
    // created arguments are optional and left out here.
    platform::Status st = exptables::CreateDataBaseX(conn, missing);
    EXPECT_FALSE(st.ok);
    EXPECT_TRUE(st.message.contains(QStringLiteral("Tools/Ostrel"))) << st.message.toStdString();
    EXPECT_FALSE(QFile::exists(missing));

    // A file that is not a database: the engine's description alone, no suffix.
    const QString path = dir.filePath("OSTRELTEMP2.db");
    // A SQLite file starts with a fixed header text; 2048 letters z lack it, so the engine refuses
    // the content although the file itself can be opened.
    writeBytes(path, QByteArray(2048, 'z'));
    st = exptables::CreateDataBaseX(conn, path);
    EXPECT_FALSE(st.ok);
    EXPECT_FALSE(st.message.contains(QStringLiteral("CreateDataBaseX")));
    EXPECT_EQ(st.file, path);
}

TEST(CreateDataBaseX, FailureMessageTellsWhereTheBuildStopped)
{
    // A description whose table cannot be created, put in turn at each stage of the build.
    struct Case {
        const char *table;
        const char *suffix;
    };
    // IC_Water_Nitrogen comes directly before Treatments in creation order, so the first two cases
    // sit on either side of the point where suffixes begin. Fields and ICSoil, the last table,
    // share number 4: a suffix names a stage, not a single table.
    const Case cases[] = {{"IC_Water_Nitrogen", ""},
                          {"Treatments", " in CreateDataBaseX(2)"},
                          {"Cultivars", " in CreateDataBaseX(3)"},
                          {"Fields", " in CreateDataBaseX(4)"},
                          {"ICSoil", " in CreateDataBaseX(4)"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        // A fresh copy for each case, so exactly one table is broken at a time.
        Schema broken = exptables::tempDatabaseSchema();
        // SQLite has no >>> operator, so the statement that creates this table does not parse. The
        // tables before it are created normally, which places the failure at the chosen stage.
        for (Table &t : broken.tables)
            if (t.name == QLatin1String(c.table))
                t.columns[0].rule = {QStringLiteral("bad"), QStringLiteral("%1 >>> 0"), QString()};
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("broken.db"));
        const platform::Status st = exptables::buildTempDatabase(path, broken);
        EXPECT_FALSE(st.ok);
        EXPECT_TRUE(st.message.contains(QStringLiteral("syntax error")))
            << st.message.toStdString();
        // True when the suffix has at least one character; the empty suffix of the first case
        // takes the other branch.
        if (*c.suffix) {
            EXPECT_TRUE(st.message.endsWith(QString::fromLatin1(c.suffix)))
                << st.message.toStdString();
        } else {
            EXPECT_FALSE(st.message.contains(QStringLiteral("CreateDataBaseX")));
        }
        // Nothing of the failed build stays: the tables created before it are rolled back.
        Connection conn;
        ASSERT_TRUE(conn.open(path, Connection::Mode::OpenExisting).ok);
        EXPECT_TRUE(storedTables(conn.database()).isEmpty());
    }
}

// Three openings of one path. The first finds no file and builds it. The second finds KAVELPRO
// empty and builds again, although CodeLookup has a row. The third finds a row in KAVELPRO and
// keeps the file. Each of the first two connections ends with its block, before the next opening.
TEST(OpenTempDatabase, ReusesOnlyAFileWhoseProfileTableHoldsRows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("OSTRELTEMP2.db");
    {
        Connection conn;
        const exptables::OpenResult first = exptables::openTempDatabase(conn, path);
        ASSERT_TRUE(first.status.ok) << first.status.message.toStdString();
        EXPECT_FALSE(first.reused);
        // A build whose lookup filling stopped before KAVELPRO: only CodeLookup got rows.
        ASSERT_TRUE(
            platform::db::exec(
                conn.database(),
                QStringLiteral("INSERT INTO CodeLookup (Type, Code) VALUES ('CROPS', 'MZ')"))
                .ok);
    }
    {
        Connection conn;
        ProgressLog progress;
        const exptables::OpenResult second = exptables::openTempDatabase(conn, path, &progress);
        ASSERT_TRUE(second.status.ok);
        EXPECT_FALSE(second.reused);
        // The row inserted after the first opening is gone, so the tables were built anew and not
        // just opened.
        EXPECT_EQ(rowCount(conn.database(), QStringLiteral("CodeLookup")), 0);
        EXPECT_EQ(progress.values.last(), 86);
        // This single row is what turns the next opening from a rebuild into a reuse.
        ASSERT_TRUE(platform::db::exec(
                        conn.database(),
                        QStringLiteral("INSERT INTO KAVELPRO (Code, Path) VALUES ('WED', 'C:\\W')"))
                        .ok);
        // A marker for the third opening: a count of 1 there shows that the contents were kept.
        ASSERT_TRUE(
            platform::db::exec(
                conn.database(),
                QStringLiteral("INSERT INTO CodeLookup (Type, Code) VALUES ('CROPS', 'MZ')"))
                .ok);
    }
    Connection conn;
    ProgressLog progress;
    const exptables::OpenResult third = exptables::openTempDatabase(conn, path, &progress);
    ASSERT_TRUE(third.status.ok);
    EXPECT_TRUE(third.reused);
    EXPECT_TRUE(progress.values.isEmpty());
    EXPECT_EQ(rowCount(conn.database(), QStringLiteral("CodeLookup")), 1);
}

TEST(OpenTempDatabase, UnreadableFileGivesTheInUseMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("OSTRELTEMP2.db");
    writeBytes(path, QByteArray(2048, 'z'));
    Connection conn;
    // CreateDataBaseX passes on the engine's description for such a file; this call replaces it
    // with one fixed message, compared in full below.
    const exptables::OpenResult r = exptables::openTempDatabase(conn, path);
    EXPECT_FALSE(r.status.ok);
    EXPECT_EQ(r.status.message, QString::fromLatin1(exptables::kDatabaseInUseMessage));
    EXPECT_TRUE(QFile::exists(path)); // not ours to delete while we cannot read it
}
