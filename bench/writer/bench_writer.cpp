// Writing a large experiment file: 300 treatments, 200 levels in every management section with
// three applications each, 50 simulation-control levels (about 3,500 lines).
#include "common/experiment_tables/db/temp_database.h"
#include "common/experiment_tables/expfile/writer.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

// Binds by position, so values must come in the order of the question marks in sql, one for each.
void insert(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    q.exec();
}

void fill(const QSqlDatabase &db)
{
    // One transaction spans all 2,400 rows: 300 treatments, 8 rows for each of 200 levels and 10
    // for each of 50 simulation controls. Without it every insert would be committed separately.
    platform::db::Transaction t(db);
    // Treatments point at fertilizer levels 1 to 99 and simulation levels 1 to 50, all of which
    // are inserted below. Treatment 300, for example, gets 300 % 99 + 1 = 4 and 300 % 50 + 1 = 1.
    for (int i = 1; i <= 300; ++i)
        insert(db,
               "INSERT INTO Treatments (TRTNO, ROTNO, ROTOPT, CRPNO, TITLET, LNCU, LNFLD, LNPLT, "
               "LNFER, LNSIM) VALUES (?, 1, 1, 0, ?, 1, 1, 1, ?, ?)",
               {i, QStringLiteral("Treatment %1").arg(i), 1 + i % 99, 1 + i % 50});
    for (int l = 1; l <= 200; ++l) {
        insert(db,
               "INSERT INTO Planting (LNPLT, YRPLT, PLANTS, ROWSPC, PLNAME) VALUES (?, ?, ?, ?, ?)",
               {l, "96110", 7.5, 75, "Sown"});
        insert(db, "INSERT INTO FerLevelNames (LNFER, FERNAME) VALUES (?, ?)", {l, "Urea"});
        // The three rows of a level differ in date and amount: 96110 with 25.5, 96111 with 26.5
        // and 96112 with 27.5. The harvests fall on 96250 to 96252.
        for (int a = 0; a < 3; ++a) {
            insert(db,
                   "INSERT INTO Fertilization (LNFER, FDAY, IFTYPE, FERCOD, DFERT, ANFER) "
                   "VALUES (?, ?, 'FE001', 'AP001', 10, ?)",
                   {l, QString::number(96110 + a), 25.5 + a});
            insert(db,
                   "INSERT INTO Harvest (LNHAR, HDATE, HSTG, HCOM, HPC, HBPC) VALUES (?, ?, "
                   "'GS000', 'P01', 100, 0)",
                   {l, QString::number(96250 + a)});
        }
    }
    // Only the level number is set, leaving the other columns to the schema. A table name cannot
    // be bound as a value, so it is put into the text from this fixed list.
    for (int s = 1; s <= 50; ++s)
        for (const char *table :
             {"SimulationControl", "SimulationControlOptions", "SimulationControlMethods",
              "SimulationControlManagement", "SimulationControlOutputs", "AutoManagementPlanting",
              "AutoManagementIrrigation", "AutoManagementNitrogen", "AutoManagementResidues",
              "AutoManagementHarvest"})
            insert(db, QStringLiteral("INSERT INTO %1 (LNSIM) VALUES (?)").arg(table), {s});
    t.commit();
}

void BM_WriteFile(benchmark::State &state)
{
    // Declared before the connection, so that the connection is destroyed before the folder that
    // holds its database file.
    QTemporaryDir dir;
    platform::db::Connection conn;
    exptables::CreateDataBaseX(conn, dir.filePath("OSTRELTEMP2.db"));
    exptables::DeleteRelations(conn.database());
    fill(conn.database());
    const QString path = dir.filePath("ABCD9601.MZX");
    // The database is filled once, and every iteration writes the same content to the same path,
    // so from the second one on the file already exists.
    for (auto _ : state) {
        const exptables::WriteResult r = exptables::WriteFile(conn.database(), path, {});
        if (!r.status.ok)
            state.SkipWithError(r.status.message.toStdString().c_str());
        // Uses the returned contents, so building them counts as needed work.
        benchmark::DoNotOptimize(r.contents.size());
    }
}
BENCHMARK(BM_WriteFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
