/*
 * Creates a database in a temporary directory, then compares what SQLite stored with two
 * references: the schema object, and names and counts written by hand. The schema gives the column
 * names of each table, while the hand-written figures catch a change made in the schema itself.
 * The helpers read the result back through plain SQL, and the progress log keeps the percentages
 * reported while the tables were built.
 */
#include "temp_db_fixture.h"

#include <QFile>
#include <QSqlField>
#include <QSqlRecord>

using namespace platform::db;

namespace {

// Appends every reported percentage, so the test can compare the whole sequence with its order and
// repeats, not just the last value.
struct ProgressLog : platform::Feedback {
    QList<int> values;
    void progress(int percent) override { values << percent; }
};

// In a newly built database the rowids of sqlite_master grow as objects are added, so sorting by
// them gives the order of creation.
QStringList storedTables(const QSqlDatabase &db)
{
    QStringList names;
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// Returns the first column only. A failing statement marks the test as failed but does not stop
// it; the caller then gets an empty list.
QVariantList values(const QSqlDatabase &db, const QString &sql)
{
    QVariantList out;
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    while (q.next())
        out << q.value(0);
    return out;
}

} // namespace

TEST(CreateDataBaseX, BuildsEveryTableEmptyAndReportsProgress)
{
    // Declared before the connection and so destroyed after it: the directory outlives the
    // connection that has a file open in it.
    QTemporaryDir dir;
    const QString path = ostrel::TempDbPath(dir.path());
    EXPECT_TRUE(path.endsWith(QStringLiteral("/OSTRELTEMP2.db")));
    Connection conn;
    ProgressLog progress;
    bool created = false;
    const platform::Status st = ostrel::CreateDataBaseX(conn, path, &progress, &created);
    ASSERT_TRUE(st.ok) << st.message.toStdString();
    EXPECT_TRUE(created);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));
    const QSqlDatabase db = conn.database();

    // The 52 tables, in the order of creation, named as the experiment builder names them.
    const QStringList expected{
        "SoilLookup", "SoilLookup_DistinctNames", "KAVELPRO", "WeatherLookup",
        "TotalWeatherLookup", "CodeLookup", "CropLookup", "CropCodesLookup", "CodeStageLookup",
        "IC_Water_Nitrogen", "Treatments", "Cultivars", "Fields", "SoilAnalysis", "SoilLayers",
        "InitialConditions", "ICLayers", "Planting", "Irrigation", "IrrigApplications",
        "Fertilization", "Residue", "Chemicals", "Tillage", "EnvironMod", "Harvest",
        "SimulationControl", "SimulationControlOptions", "SimulationControlMethods",
        "SimulationControlManagement", "SimulationControlOutputs", "AutoManagementPlanting",
        "AutoManagementIrrigation", "AutoManagementNitrogen", "AutoManagementResidues",
        "AutoManagementHarvest", "GeneralInfo", "PlotInfo", "ExpDetails", "FerLevelNames",
        "ChemLevelNames", "HarLevelNames", "ResLevelNames", "TillLevelNames", "EnvLevelNames",
        "SoilData", "FieldYears", "IrrManagement", "FerManagement", "ResManagement",
        "HarManagement", "ICSoil"};
    EXPECT_EQ(storedTables(db), expected);

    const Schema &schema = ostrel::tempDatabaseSchema();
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
    // SQLite names the indexes it makes for its own constraints sqlite_..., so they are left out:
    // 23 unique and 9 repeating give 32.
    EXPECT_EQ(values(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' "
                                        "AND name NOT LIKE 'sqlite_%'")),
              QVariantList{32});

    // Qt's models see the documented kinds of value.
    const QSqlRecord rec = db.record(QStringLiteral("Fields"));
    // The tables are still empty, so these kinds can come only from the declared column types, not
    // from stored values.
    EXPECT_EQ(rec.field(QStringLiteral("LNFLD")).metaType().id(), QMetaType::Int);
    EXPECT_EQ(rec.field(QStringLiteral("SLDP")).metaType().id(), QMetaType::Double);
    EXPECT_EQ(rec.field(QStringLiteral("FLDNAM")).metaType().id(), QMetaType::QString);

    // Compared as a whole: a step added, dropped or moved fails here. The last value is 86, not
    // 100.
    EXPECT_EQ(progress.values, (QList<int>{6, 35, 37, 39, 42, 46, 50, 53, 57, 62, 64, 70, 73, 76,
                                           79, 82, 84, 86}));
    // A new database starts with its relations switched off, ready to be filled in any order.
    EXPECT_FALSE(ostrel::relationsEnforced(db));
}
