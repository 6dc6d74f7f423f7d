// Times a full lookup fill of the experiment builder on a generated suite: a few thousand weather
// files, cultivars and soil profiles. Run by hand: bench_lookups [--benchmark_repetitions=N].
#include "common/experiment_tables/db/temp_database.h"
#include "experiment_builder/core/lookups/lookups.h"

#include "bench/support/generated_suite.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

// Suite folder at root/KAVEL45 with its profile, code tables and data folders.
QString generateSuite(const QString &root, int stations, int years, int cultivars, int soils)
{
    using namespace kavelbench;
    const QString suite = makeSuiteFolders(root);
    writeFile(suite + "/KAVELPRO.v45",
              "*KAVEL45 PROFILE\r\nWED C: \\KAVEL45\\Weather\r\nSLD C: \\KAVEL45\\Soil\r\n"
              "CRD C: \\KAVEL45\\Genotype\r\nMZD C: \\KAVEL45\\Maize\r\n"
              "MMZC: \\KAVEL45\\Tools\\ABMOD045.EXE ABMOD045\r\n");
    writeFile(suite + "/Simulation.cde",
              "*Simulation/Crop Models\r\n@CODE\r\nMZMOD      Maize model\r\n");
    writeFile(suite + "/Detail.cde", "*Crop and Weed Species\r\nMZ       Maize\r\n");
    writeFile(suite + "/GRSTAGE.CDE",
              "*Growth and Development Codes - Maize\r\nGS001 SOWN  Sowing\r\n");
    // Writes stations * years files. The year digits start at 80, so five years give 80 to 84;
    // more than 20 years would reach 100 and lengthen the file name by a digit.
    for (int s = 0; s < stations; ++s) {
        const QByteArray code = stationCode(s);
        for (int y = 0; y < years; ++y)
            writeFile(suite + "/Weather/" + code + QByteArray::number(80 + y) + "01.WTH",
                      weatherFileBytes(code));
    }
    writeFile(suite + "/Genotype/MZMOD045.CUL", cultivarFileBytes(cultivars));
    writeFile(suite + "/Soil/SOIL.SOL", soilFileBytes(soils));
    return suite;
}

void BM_FullFill(benchmark::State &state)
{
    QTemporaryDir root;
    // Five years per station, 2,000 cultivars and 2,000 soils stay fixed, so the two benchmark
    // sizes differ only in their weather files. The suite is written once, before timing starts.
    const QString suite = generateSuite(root.path(), int(state.range(0)), 5, 2000, 2000);
    int run = 0;
    for (auto _ : state) {
        // Each pass gets its own folder (db0, db1 and so on) and a new database, so no fill meets
        // rows left by an earlier one. Creating the folder, the tables and the lookups object
        // stays out of the measured time.
        state.PauseTiming();
        platform::db::Connection db;
        const QString path = root.path() + QString("/db%1/").arg(run++);
        QDir().mkpath(path);
        exptables::CreateDataBaseX(db, path + "/OSTRELTEMP2.db");
        // Declared after db, so it is destroyed first, while the connection it was built on is
        // still alive.
        ostrel::lookups::ReferenceLookups lookups(db.database(), suite, root.path());
        state.ResumeTiming();
        const ostrel::lookups::Outcome out = lookups.Fill_All_Lookups();
        benchmark::DoNotOptimize(out.endProgram);
    }
    // The 5 repeats the years passed to generateSuite and must change with it: 200 stations report
    // 1,000 files, 800 report 4,000.
    state.counters["weather_files"] = double(state.range(0) * 5);
}
BENCHMARK(BM_FullFill)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
