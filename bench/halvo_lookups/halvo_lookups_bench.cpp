// Times Halvo's CreateDataBaseX (40 tables dropped and made anew, every look-up filled) on a
// generated suite. Run by hand: bench_halvo_lookups [--benchmark_repetitions=N]. Target: under
// 3 s for 3,000 weather files and a 2,000-profile SOIL.SOL.
#include "quick_experiment/core/db/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace
{

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QString generateSuite(const QString &root, int weatherFiles, int soils)
{
    const QString suite = root + "/KAVEL45";
    for (const char *d : {"Weather", "Soil", "Genotype", "Maize"})
        QDir().mkpath(suite + "/" + d);
    writeFile(suite + "/KAVELPRO.v45",
              "*KAVEL45 PROFILE\r\nWED C: \\KAVEL45\\Weather\r\nSLD C: \\KAVEL45\\Soil\r\n"
              "CRD C: \\KAVEL45\\Genotype\r\nMZD C: \\KAVEL45\\Maize\r\n"
              "MMZ C: \\KAVEL45 Rovanta045 MZKAV045\r\n");
    writeFile(suite + "/DETAIL.CDE", "*Crop and Weed Species\r\nMZ       Maize\r\n");
    QByteArray days;
    for (int d = 1; d <= 365; ++d)
        days += QByteArray("81") + QByteArray::number(d).rightJustified(3, '0') +
                "  15.2  30.1  18.4   0.0\r\n";
    for (int i = 0; i < weatherFiles; ++i) {
        const QByteArray station = "S" + QByteArray::number(i / 10).rightJustified(3, '0');
        const QByteArray name = station + QByteArray::number(10 + i % 10) + "01.WTH";
        writeFile(suite + "/Weather/" + name,
                  "*WEATHER DATA : Station " + station + "\r\n@DATE  SRAD\r\n" + days);
    }
    QByteArray cul = "*MAIZE CULTIVAR COEFFICIENTS\r\n@VAR#  VRNAME..........\r\n";
    for (int c = 0; c < 200; ++c)
        cul += "C" + QByteArray::number(c).rightJustified(5, '0') + " Cultivar " +
               QByteArray::number(c).rightJustified(6, '0') + " . IB0001 200.0 0.300\r\n";
    writeFile(suite + "/Genotype/MZKAV045.CUL", cul);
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

void BM_CreateDataBaseX(benchmark::State &state)
{
    QTemporaryDir root;
    const QString suite = generateSuite(root.path(), int(state.range(0)), 2000);
    platform::db::Connection db;
    db.open(root.path() + "/OSTRELTEMP_Halvo.db", platform::db::Connection::Mode::CreateIfMissing,
            true);
    for (auto _ : state) {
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
