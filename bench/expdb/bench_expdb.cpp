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
    const QString path = ostrel::db::TempDbPath(dir.path());
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
        platform::db::Connection conn;
        if (!ostrel::db::CreateDataBaseX(conn, path).ok)
            state.SkipWithError("build failed");
    }
}
BENCHMARK(BM_CreateDataBaseX)->Unit(benchmark::kMillisecond);

static void BM_ReloadCycle(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = ostrel::db::TempDbPath(dir.path());
    platform::db::Connection conn;
    if (!ostrel::db::CreateDataBaseX(conn, path).ok) {
        state.SkipWithError("build failed");
        return;
    }
    const QSqlDatabase db = conn.database();
    for (auto _ : state) {
        ostrel::db::DeleteRelations(db);
        ostrel::db::CleanDataBase_Partially(db);
        ostrel::db::SetRelations(db);
        ostrel::db::FillIrrManagement(db);
    }
}
BENCHMARK(BM_ReloadCycle)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
