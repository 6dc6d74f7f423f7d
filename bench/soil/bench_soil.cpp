// A generated soil file of 5,000 profiles with five layers each (about 65,000 lines), read
// into the temporary database by the reading sequence and written back from it; and, as the
// yardstick the read must beat, a plain Python parse of the same file (plain_parse.py) in the
// same run.
#include "platform/process.h"
#include "soil_builder/core/database/soil_data.h"
#include "soil_builder/core/soilfile/soil_file.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>

namespace
{

QByteArray generatedFile(int profiles)
{
    using namespace druma::soilfile;
    Document d;
    d.title = QStringLiteral("*SOILS: generated");
    for (int p = 0; p < profiles; ++p) {
        Profile profile;
        profile.id = QStringLiteral("GENR%1").arg(p, 6, 10, QLatin1Char('0'));
        profile.source = QStringLiteral("BENCH");
        profile.description = QStringLiteral("Generated profile %1").arg(p);
        profile.site = QStringLiteral("Site");
        profile.country = QStringLiteral("Country");
        profile.lat = 40.5;
        profile.lon = -4.25;
        profile.salb = 0.13;
        profile.slu1 = 6;
        for (int l = 0; l < 5; ++l) {
            Layer layer;
            layer.slb = 15.0 * (l + 1);
            layer.slmh = QStringLiteral("A");
            for (size_t f = 0; f < layer.physical.size(); ++f)
                layer.physical[f] = 0.1 + 0.01 * double(f + size_t(l));
            profile.layers.push_back(layer);
        }
        profile.notes << QStringLiteral("note");
        d.profiles.push_back(profile);
    }
    QByteArray bytes;
    writeSoilBytes(d, bytes);
    return bytes;
}

struct Setup {
    QTemporaryDir dir;
    druma::soildb::SoilData data;
    QString file;
    Setup()
    {
        data.ProgramFolder = dir.path();
        data.CreateSoilDataBase();
        file = dir.filePath("GE.SOL");
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(generatedFile(5000));
    }
};

void readThroughTheDatabase(benchmark::State &state)
{
    Setup s;
    for (auto _ : state)
        s.data.readSoilFileIntoTables(s.file);
    state.counters["profiles"] = double(s.data.ProfileIDs.size());
}
BENCHMARK(readThroughTheDatabase)->Unit(benchmark::kMillisecond);

// The reading sequence step by step, to see where its time goes.
void readingSteps(benchmark::State &state)
{
    Setup s;
    QElapsedTimer t;
    std::array<double, 5> ms{};
    for (auto _ : state) {
        t.start();
        s.data.CleanDataBase();
        ms[0] += double(t.restart());
        s.data.myReadFile(s.file);
        ms[1] += double(t.restart());
        s.data.FillIdentifier();
        ms[2] += double(t.restart());
        s.data.myReadFileNOTES(s.file);
        ms[3] += double(t.restart());
        s.data.ChangeDepth_AND_Texture();
        ms[4] += double(t.restart());
    }
    const char *names[] = {"clean", "lines", "profiles", "notes", "depth"};
    for (size_t i = 0; i < ms.size(); ++i)
        state.counters[names[i]] = ms[i] / double(state.iterations());
}
BENCHMARK(readingSteps)->Unit(benchmark::kMillisecond);

void writeFromTheDatabase(benchmark::State &state)
{
    Setup s;
    s.data.readSoilFileIntoTables(s.file);
    const QString out = s.dir.filePath("OUT.SOL");
    for (auto _ : state)
        s.data.WriteOutputFile(out);
}
BENCHMARK(writeFromTheDatabase)->Unit(benchmark::kMillisecond);

// The Python parse times itself (five parses of the file, without the interpreter's start): its
// fastest and median parse are the counters.
void plainPythonParse(benchmark::State &state)
{
    Setup s;
    const QString script = QStringLiteral(KAVEL_BENCH_SOIL_DIR "/plain_parse.py");
    for (auto _ : state) {
        const platform::RunResult r =
            platform::runAndWait(QStringLiteral("python3"), {script, s.file, QStringLiteral("5")});
        const QList<QByteArray> words = r.output.trimmed().split(' ');
        if (!r.finished || r.exitCode != 0 || words.size() != 4) {
            state.SkipWithError(r.output.isEmpty() ? "python3 did not run" : r.output.constData());
            return;
        }
        state.counters["python_min_ms"] = words[0].toDouble();
        state.counters["python_median_ms"] = words[1].toDouble();
        state.counters["profiles"] = words[2].toDouble();
        state.counters["layers"] = words[3].toDouble();
    }
}
BENCHMARK(plainPythonParse)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
