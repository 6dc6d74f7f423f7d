// The experiment builder's Open and Save of a generated file of about 10,000 lines, as the
// main window runs them: the temporary database made ready, the file read (with the emptying
// of the experiment tables and the soil lookups), the levels checked and the derived tables
// built; Save writes the file and reads it back.
#include "bench/reader/generated_experiment.h"
#include "experiment_builder/core/frame/workbench.h"

#include "platform/testsupport/temp_suite.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace
{

struct Setup {
    testsupport::TempSuite suite;
    QString path;
    std::unique_ptr<ostrel::frame::Workbench> workbench;

    bool prepare(int levels)
    {
        const QString program = suite.path() + QStringLiteral("/Tools/Ostrel");
        QDir().mkpath(program);
        QDir().mkpath(suite.path() + QStringLiteral("/work"));
        path = suite.path() + QStringLiteral("/work/BNCH0001.MZX");
        const std::string bytes = benchgen::generate(levels);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        f.close();
        workbench = std::make_unique<ostrel::frame::Workbench>(
            ostrel::frame::FramePaths{program, suite.path(), suite.driveRoot(), {}});
        // The first open builds the temporary database and its lookups.
        platform::CollectingSink sink;
        return static_cast<bool>(workbench->openFile(path, nullptr, sink));
    }
};

void OpenGeneratedFile(benchmark::State &state)
{
    Setup s;
    if (!s.prepare(static_cast<int>(state.range(0)))) {
        state.SkipWithError("cannot open the generated file");
        return;
    }
    for (auto _ : state) {
        platform::CollectingSink sink;
        if (!s.workbench->openFile(s.path, nullptr, sink))
            state.SkipWithError("open failed");
    }
}

void SaveGeneratedFile(benchmark::State &state)
{
    Setup s;
    if (!s.prepare(static_cast<int>(state.range(0)))) {
        state.SkipWithError("cannot open the generated file");
        return;
    }
    const ostrel::frame::Identification id =
        ostrel::frame::loadIdentification(s.workbench->database(), s.workbench->fileType());
    for (auto _ : state) {
        platform::CollectingSink sink;
        const ostrel::frame::CommandResult r = s.workbench->save(s.path, id, sink);
        if (!r)
            state.SkipWithError(r.status.describe().toStdString().c_str());
    }
}

} // namespace

BENCHMARK(OpenGeneratedFile)->Arg(560)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveGeneratedFile)->Arg(560)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
