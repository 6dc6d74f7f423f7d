// A run of 50 seasons, each ranked against 30 history years (1991-2020) and written as a
// predicted file: the separate yearly files with the day-by-day method and one integrated file
// with the group method. The run should stay well under a second.
#include "climate_phase_years/core/run.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace olbrek;

namespace
{

// Sets the seasons written to both lists, and is also the number of predicted files that run()
// expects back.
constexpr int Records = 50;
// The history ends in 1991 + 30 - 1 = 2020. The names BNCH9101 and BNCH9130 below spell out the
// first year and the count, so they must be changed along with these constants.
constexpr int FirstYear = 1991, Years = 30;

// Replaces whatever the file held; the QFile destructor closes it on return. The folder must
// already exist, which is why the fixture makes its folders first.
void write(const QString &path, const QByteArray &text)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
}

// Owns the temporary folder that the paths in parameters point into, so it has to outlive each run
// that uses a copy of them.
struct Fixture {
    QTemporaryDir dir;
    ProgramParameters parameters;
    Fixture()
    {
        const QByteArray head = "*WEATHER DATA : Bench\r\n\r\n"
                                "@ INSI      LAT     LONG  ELEV   TAV   AMP REFHT WNDHT\r\n"
                                "  BNCH   10.000   20.000   100  20.0  10.0   2.0   2.0\r\n"
                                "@DATE  SRAD  TMAX  TMIN  RAIN\r\n";
        unsigned seed = 7;
        // A fixed seed and wrapping unsigned arithmetic make a given build write the same weather
        // each time. The low 8 bits are dropped and the rest reduced to 0.000 to 0.999 of spread:
        // from seed 7, a spread of 20 gives 0.077 * 20 = 1.54. The seed is captured by reference,
        // so the sequence runs on from file to file.
        auto next = [&seed](int spread) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<double>((seed >> 8) % 1000) / 1000.0 * spread;
        };
        // Prints one line in the column order of the heading. TMAX starts at 15 and TMIN stays
        // below 12, so the maximum is above the minimum on every day. Rain falls when next(3)
        // exceeds 2.4, about one day in five.
        auto day = [&](int year, int doy) {
            return QByteArray(QString::asprintf("%02d%03d%6.1f%6.1f%6.1f%6.1f\r\n", year % 100, doy,
                                                5 + next(20), 15 + next(15), 2 + next(10),
                                                next(3) > 2.4 ? next(30) : 0.0)
                                  .toLatin1());
        };
        QDir().mkpath(dir.filePath("hist"));
        QDir().mkpath(dir.filePath("int"));
        QDir().mkpath(dir.filePath("ref"));
        QDir().mkpath(dir.filePath("out"));
        QByteArray all = head;
        for (int y = FirstYear; y < FirstYear + Years; ++y) {
            QByteArray text = head;
            for (int d = 1; d <= 365; ++d)
                text += day(y, d);
            // Cuts the heading off each year's text, so the integrated file has one heading
            // followed by 30 * 365 = 10,950 day lines.
            all += text.mid(head.size());
            write(dir.filePath(QString::asprintf("hist/BNCH%02d01.WTH", y % 100)), text);
        }
        write(dir.filePath("int/BNCH9130.WTH"), all);
        QByteArray separate = "@ N KIND FILE FOLDER\r\n", integrated = separate;
        // Each season adds three lines under its own number to both lists: REF, HIS and PRE. The
        // lists differ only in the HIS line, which names either the first yearly file or the
        // integrated one.
        for (int r = 1; r <= Records; ++r) {
            QByteArray ref = head;
            // The season covers the first 120 days of 2021, the year after the history ends.
            for (int d = 1; d <= 120; ++d)
                ref += day(2021, d);
            write(dir.filePath(QString::asprintf("ref/R%03d.WTH", r)), ref);
            const QByteArray refLine = QString::asprintf("%d REF R%03d.WTH ", r, r).toLatin1() +
                                       dir.filePath("ref").toLatin1();
            const QByteArray out = QString::asprintf("%d PRE P%03d.WTH ", r, r).toLatin1() +
                                   dir.filePath("out").toLatin1();
            separate += refLine + "\r\n" + QByteArray::number(r) + " HIS BNCH9101.WTH " +
                        dir.filePath("hist").toLatin1() + "\r\n" + out + "\r\n";
            integrated += refLine + "\r\n" + QByteArray::number(r) + " HIS BNCH9130.WTH " +
                          dir.filePath("int").toLatin1() + "\r\n" + out + "\r\n";
        }
        write(dir.filePath("separate.lst"), separate);
        write(dir.filePath("integrated.lst"), integrated);
        write(dir.filePath("years.lst"), "1995\r\n2000\r\n2010\r\n");
        parameters.AutomaticSeparate = dir.filePath("separate.lst");
        parameters.AutomaticIntegrated = dir.filePath("integrated.lst");
        parameters.ColdYearsFile = parameters.NeutralYearsFile = parameters.WarmYearsFile =
            dir.filePath("years.lst");
    }
};

// Built on the first call and shared by both benchmarks. run() calls it before its loop, so
// writing the files is not timed.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

void run(benchmark::State &state, int kind, int algorithm)
{
    // Works on a copy, so the kind and algorithm set here do not carry over to the other
    // benchmark.
    ProgramParameters p = fixture().parameters;
    p.FilesKind = kind;
    p.Algorithm = algorithm;
    for (auto _ : state) {
        CollectingReporter reporter;
        const RunResult r = runOlbrek(p, QDir::rootPath(), reporter);
        if (r.written.size() != Records)
            state.SkipWithError("not every season was predicted");
        benchmark::DoNotOptimize(r.recordsDone);
    }
}

void SeparateDayByDay(benchmark::State &state)
{
    run(state, SeparateFiles, WholeHistory);
}
void IntegratedGroups(benchmark::State &state)
{
    run(state, IntegratedFiles, GroupAlgorithm);
}

} // namespace

BENCHMARK(SeparateDayByDay)->Unit(benchmark::kMillisecond);
BENCHMARK(IntegratedGroups)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
