// A generated soil file of 5,000 profiles with five layers each (about 65,000 lines), read
// into the temporary database by the reading sequence and written back from it; and, as the
// yardstick the read must beat, a plain Python parse of the same file (plain_parse.py) in the
// same run.
#include "bench/soil/generated_soil.h"
#include "formats/soil/soil_file.h"
#include "platform/process.h"
#include "soil_builder/core/database/soil_data.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>

namespace
{

struct Setup {
    QTemporaryDir dir;
    druma::soildb::SoilData data;
    QString file;
    Setup()
    {
        data.ProgramFolder = dir.path();
        data.createSoilDatabase();
        file = dir.filePath("GE.SOL");
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(kavelbench::generatedFile(5000));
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
        s.data.cleanDatabase();
        ms[0] += double(t.restart());
        s.data.myReadFile(s.file);
        ms[1] += double(t.restart());
        s.data.fillIdentifier();
        ms[2] += double(t.restart());
        s.data.myReadFileNotes(s.file);
        ms[3] += double(t.restart());
        s.data.changeDepthAndTexture();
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
        s.data.writeOutputFile(out);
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
