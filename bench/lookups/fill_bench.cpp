// Times a full lookup fill of the experiment builder on a generated suite: a few thousand weather
// files, cultivars and soil profiles. Run by hand: bench_lookups [--benchmark_repetitions=N].
#include "experiment_builder/core/db/temp_database.h"
#include "experiment_builder/core/lookups/lookups.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// Suite folder at root/KAVEL45 with its profile, code tables and data folders.
QString generateSuite(const QString &root, int stations, int years, int cultivars, int soils)
{
    const QString suite = root + "/KAVEL45";
    for (const char *d : {"Weather", "Soil", "Genotype", "Maize"})
        QDir().mkpath(suite + "/" + d);
    writeFile(suite + "/KAVELPRO.v45",
              "*KAVEL45 PROFILE\r\nWED C: \\KAVEL45\\Weather\r\nSLD C: \\KAVEL45\\Soil\r\n"
              "CRD C: \\KAVEL45\\Genotype\r\nMZD C: \\KAVEL45\\Maize\r\n"
              "MMZC: \\KAVEL45\\Tools\\ABMOD045.EXE ABMOD045\r\n");
    writeFile(suite + "/Simulation.cde",
              "*Simulation/Crop Models\r\n@CODE\r\nMZMOD      Maize model\r\n");
    writeFile(suite + "/Detail.cde", "*Crop and Weed Species\r\nMZ       Maize\r\n");
    writeFile(suite + "/GRSTAGE.CDE",
              "*Growth and Development Codes - Maize\r\nGS001 SOWN  Sowing\r\n");

    // A year of daily lines per weather file, as the real files are.
    QByteArray days;
    for (int d = 1; d <= 365; ++d)
        days += QByteArray("81") + QByteArray::number(d).rightJustified(3, '0') +
                "  15.2  30.1  18.4   0.0\r\n";
    for (int s = 0; s < stations; ++s) {
        const QByteArray code = QByteArray("S") + QByteArray::number(s).rightJustified(3, '0');
        for (int y = 0; y < years; ++y) {
            const QByteArray name = code + QByteArray::number(80 + y) + "01.WTH";
            writeFile(suite + "/Weather/" + name,
                      "*WEATHER DATA : Station " + code + "\r\n@DATE  SRAD\r\n" + days);
        }
    }
    QByteArray cul = "*MAIZE CULTIVAR COEFFICIENTS\r\n@VAR#  VRNAME..........\r\n";
    for (int c = 0; c < cultivars; ++c)
        cul += "C" + QByteArray::number(c).rightJustified(5, '0') + " Cultivar " +
               QByteArray::number(c).rightJustified(6, '0') + " . IB0001 200.0 0.300\r\n";
    writeFile(suite + "/Genotype/MZMOD045.CUL", cul);
    QByteArray sol = "*SOILS: generated\r\n";
    for (int p = 0; p < soils; ++p) {
        char line[160];
        std::snprintf(line, sizeof line, "*G%09d  KAVEL       SL      120 Generated soil %d\r\n", p,
                      p % 500);
        sol += line;
        sol += "@SITE\r\n x\r\n@ SCOM\r\n    BK\r\n@  SLB  SLMH  SLLL  SDUL  SSAT  SRGF  SSKS  "
               "SBDM\r\n";
        for (int l = 1; l <= 6; ++l)
            sol += QByteArray::number(l * 20).rightJustified(6) +
                   "    A1  .100  .250  .350 1.000  7.40  1.30\r\n";
    }
    writeFile(suite + "/Soil/SOIL.SOL", sol);
    return suite;
}

void BM_FullFill(benchmark::State &state)
{
    QTemporaryDir root;
    const QString suite = generateSuite(root.path(), int(state.range(0)), 5, 2000, 2000);
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::db::Connection db;
        const QString path = root.path() + QString("/db%1/").arg(run++);
        QDir().mkpath(path);
        ostrel::db::CreateDataBaseX(db, ostrel::db::TempDbPath(path));
        ostrel::lookups::ReferenceLookups lookups(db.database(), suite, root.path());
        state.ResumeTiming();
        const ostrel::lookups::Outcome out = lookups.Fill_All_Lookups();
        benchmark::DoNotOptimize(out.endProgram);
    }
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
