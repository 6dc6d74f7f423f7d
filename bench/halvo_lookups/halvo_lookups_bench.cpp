// Times Halvo's CreateDataBaseX (40 tables dropped and made anew, every look-up filled) on a
// generated suite. Run by hand: bench_halvo_lookups [--benchmark_repetitions=N]. Target: under
// 3 s for 3,000 weather files and a 2,000-profile SOIL.SOL.
#include "quick_experiment/core/db/database.h"

#include "bench/support/generated_suite.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

// Weather files go ten to a station, so 3,000 of them make 300 stations. The soil count sizes the
// single SOIL.SOL, while the 200 cultivars are fixed here.
QString generateSuite(const QString &root, int weatherFiles, int soils)
{
    using namespace kavelbench;
    const QString suite = makeSuiteFolders(root);
    writeFile(suite + "/KAVELPRO.v45",
              "*KAVEL45 PROFILE\r\nWED C: \\KAVEL45\\Weather\r\nSLD C: \\KAVEL45\\Soil\r\n"
              "CRD C: \\KAVEL45\\Genotype\r\nMZD C: \\KAVEL45\\Maize\r\n"
              "MMZ C: \\KAVEL45 Rovanta045 MZKAV045\r\n");
    writeFile(suite + "/DETAIL.CDE", "*Crop and Weed Species\r\nMZ       Maize\r\n");
    for (int i = 0; i < weatherFiles; ++i) {
        // File 37 takes stationCode(3) and the digits 17, so its name ends in 1701.WTH; the ten
        // files of a station differ only in those two digits.
        const QByteArray station = stationCode(i / 10);
        writeFile(suite + "/Weather/" + station + QByteArray::number(10 + i % 10) + "01.WTH",
                  weatherFileBytes(station));
    }
    writeFile(suite + "/Genotype/MZKAV045.CUL", cultivarFileBytes(200));
    writeFile(suite + "/Soil/SOIL.SOL", soilFileBytes(soils));
    return suite;
}

void BM_CreateDataBaseX(benchmark::State &state)
{
    QTemporaryDir root;
    const QString suite = generateSuite(root.path(), int(state.range(0)), 2000);
    // Declared after root, so the connection is destroyed before the temporary folder that holds
    // its file.
    platform::db::Connection db;
    db.open(root.path() + "/OSTRELTEMP_Halvo.db", platform::db::Connection::Mode::CreateIfMissing,
            true);
    for (auto _ : state) {
        // Built inside the timed loop, so its constructor counts too. The passes share one
        // database: from the second on, the tables of the pass before are there to be dropped.
        halvo::lookups::Lookups lookups(db.database(), {suite, root.path(), {}, nullptr, nullptr});
        const platform::Status s = halvo::db::CreateDataBaseX(db.database(), lookups);
        if (!s)
            state.SkipWithError(s.message.toStdString().c_str());
    }
    state.counters["weather_files"] = double(state.range(0));
}
BENCHMARK(BM_CreateDataBaseX)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
