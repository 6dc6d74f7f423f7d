#include "common/experiment_tables/tests/db/temp_db_fixture.h"

namespace
{

// Puts one row in every table of the schema: the first column 1 (a level number in every
// table that has one, so the rows also satisfy the relations) or "A".
void oneRowEach(TempDbTest &t, const QSqlDatabase &db)
{
    for (const platform::db::Table &table : exptables::tempDatabaseSchema().tables) {
        const platform::db::Column &first = table.columns.first();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                      .arg(platform::db::quoteIdentifier(table.name),
                           platform::db::quoteIdentifier(first.name)));
        q.addBindValue(first.isText() ? QVariant(QStringLiteral("A")) : QVariant(1));
        ASSERT_TRUE(q.exec()) << table.name.toStdString() << ": "
                              << q.lastError().text().toStdString();
    }
    (void)t;
}

// The lookups built from the suite's files, the weather years, and tables of others.
const QStringList kKept{"KAVELPRO",   "WeatherLookup",   "TotalWeatherLookup", "CodeLookup",
                        "CropLookup", "CropCodesLookup", "CodeStageLookup",    "FieldYears",
                        "SimLookUp",  "BackUp"};

} // namespace

TEST_F(TempDbTest, ClearingEmptiesTheExperimentAndKeepsTheLookups)
{
    oneRowEach(*this, db);
    ok(QStringLiteral("CREATE TABLE SimLookUp (Code TEXT, Description TEXT, Type INTEGER)"));
    ok(QStringLiteral("INSERT INTO SimLookUp VALUES ('N', 'No', 1)"));
    ok(QStringLiteral("CREATE TABLE BackUp (LNFER INTEGER)"));
    ok(QStringLiteral("INSERT INTO BackUp VALUES (1)"));
    // With the relations enforced the order of deletion still works.
    ASSERT_TRUE(exptables::SetRelations(db).orphans.isEmpty());

    const platform::Status st = exptables::CleanDataBase_Partially(db);
    ASSERT_TRUE(st.ok) << st.message.toStdString();

    // Every table is either emptied or kept, none forgotten.
    EXPECT_EQ(exptables::partiallyClearedTables().size() + kKept.size() - 2,
              exptables::tempDatabaseSchema().tables.size());
    for (const QString &table : exptables::partiallyClearedTables()) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(platform::db::rowCount(db, table), 0);
        EXPECT_FALSE(kKept.contains(table));
    }
    for (const QString &table : kKept) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(platform::db::rowCount(db, table), 1);
    }
}

TEST_F(TempDbTest, ClearingPassesOverAMissingTableAndAnEmptyDatabase)
{
    EXPECT_TRUE(exptables::CleanDataBase_Partially(db).ok); // empty: nothing to do, no complaint

    oneRowEach(*this, db);
    ok(QStringLiteral("DROP TABLE ICSoil")); // as in a file from an older build
    const platform::Status st = exptables::CleanDataBase_Partially(db);
    EXPECT_TRUE(st.ok) << st.message.toStdString();
    EXPECT_EQ(platform::db::rowCount(db, QStringLiteral("Treatments")), 0);
    EXPECT_EQ(platform::db::rowCount(db, QStringLiteral("IC_Water_Nitrogen")), 0);
    EXPECT_EQ(platform::db::rowCount(db, QStringLiteral("KAVELPRO")), 1);
}
