// Times the full build of the temporary database (every table, index and relation, one
// transaction), and a reload cycle on a reused file: relations off, clearing, relations on.
// Run by hand: bench_expdb [--benchmark_repetitions=5]
#include "db/temp_database.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_CreateDataBaseX(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = ostrel::TempDbPath(dir.path());
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
        platform::db::Connection conn;
        if (!ostrel::CreateDataBaseX(conn, path).ok)
            state.SkipWithError("build failed");
    }
}
BENCHMARK(BM_CreateDataBaseX)->Unit(benchmark::kMillisecond);

static void BM_ReloadCycle(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = ostrel::TempDbPath(dir.path());
    platform::db::Connection conn;
    if (!ostrel::CreateDataBaseX(conn, path).ok) {
        state.SkipWithError("build failed");
        return;
    }
    const QSqlDatabase db = conn.database();
    for (auto _ : state) {
        ostrel::DeleteRelations(db);
        ostrel::CleanDataBase_Partially(db);
        ostrel::SetRelations(db);
        ostrel::FillIrrManagement(db);
    }
}
BENCHMARK(BM_ReloadCycle)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
