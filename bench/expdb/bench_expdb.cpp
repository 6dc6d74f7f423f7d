// Times the full build of the temporary database (every table, index and relation, one
// transaction), and a reload cycle on a reused file: relations off, clearing, relations on.
// Run by hand: bench_expdb [--benchmark_repetitions=5]
#include "common/experiment_tables/db/temp_database.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_CreateDataBaseX(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("OSTRELTEMP2.db");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
        platform::db::Connection conn;
        if (!exptables::CreateDataBaseX(conn, path).ok)
            state.SkipWithError("build failed");
    }
}
BENCHMARK(BM_CreateDataBaseX)->Unit(benchmark::kMillisecond);

static void BM_ReloadCycle(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("OSTRELTEMP2.db");
    platform::db::Connection conn;
    if (!exptables::CreateDataBaseX(conn, path).ok) {
        state.SkipWithError("build failed");
        return;
    }
    const QSqlDatabase db = conn.database();
    for (auto _ : state) {
        exptables::DeleteRelations(db);
        exptables::CleanDataBase_Partially(db);
        exptables::SetRelations(db);
        exptables::FillIrrManagement(db);
    }
}
BENCHMARK(BM_ReloadCycle)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
