// The chart of the plot-build benchmark's plot: 10 variables of 20 runs with their observed
// data (200 simulated/observed pairs) by days after planting, from the built plot to a drawn
// window: pairs, gap filling, statistics, scaling, the chart model, the Qt Charts series and
// one paint of the window.
#include "bench/graph/generated_output.h"
#include "graph_tool/core/plot_build.h"
#include "graph_tool/core/program_state.h"
#include "graph_tool/ui/chart_window.h"
#include "graph_tool/ui/main_window.h"
#include "platform/db/database.h"
#include "platform/testsupport/temp_suite.h"
#include "tool_common/ui/message_box.h"

#include <QApplication>
#include <QChart>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace
{

void BM_Chart(benchmark::State &state)
{
    testsupport::TempSuite suite;
    penvik::ProgramState s;
    s.ProgramFolder = suite.file(QStringLiteral("Tools/Penvik"));
    QDir().mkpath(s.ProgramFolder);
    QFile::copy(QStringLiteral(GRAPH_INSTALL_DATA "/Option.txt"),
                QDir(s.ProgramFolder).filePath(QStringLiteral("Option.txt")));
    penvik::MainWindowServices services;
    const QString folder = QFileInfo(benchgraph::output().path).absolutePath();
    services.chooseFiles = [folder](QWidget *, const QString &, const QString &,
                                    const QStringList &) {
        return std::optional<penvik::ChosenSelection>(
            penvik::ChosenSelection{folder, {QStringLiteral("PlantGro.OUT")}});
    };
    services.chooseDataCde = [](QWidget *) { return QString(); };
    // The years warning of a 20-year output is recorded, not shown.
    toolcommon::MessageBoxRecorder boxes;
    penvik::MainWindow window(s, services);
    if (!window.load()) {
        state.SkipWithError("the graph program did not start");
        return;
    }
    const auto t0 = std::chrono::steady_clock::now();
    window.openFiles();
    platform::db::exec(window.database(),
                       QStringLiteral("UPDATE O1_List SET Selected = 'Y' WHERE rowid <= 10"));
    platform::db::exec(window.database(), QStringLiteral("UPDATE O1_File_Info SET Selected = "
                                                         "'Y' WHERE RunNumber <= 20"));
    s.OptXAxis = 0;
    s.OptExpDataPlot = 1;
    s.OptStatistics = 1;
    const penvik::BuildResult built = penvik::buildPlot(s, window.database());
    if (!built.ok) {
        state.SkipWithError(built.message.toUtf8().constData());
        return;
    }
    std::fprintf(stderr, "read and plot built in %.1f s\n",
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    // The chart window drops day-0 rows from the plot it is given: each round gets a copy.
    const penvik::PlotTable plot = *s.Plot;
    for (auto _ : state) {
        state.PauseTiming();
        *s.Plot = plot;
        state.ResumeTiming();
        penvik::ChartWindow chart(s, &window);
        chart.resize(1200, 800);
        benchmark::DoNotOptimize(chart.grab());
        state.counters["series"] = chart.chart()->series().size();
        state.counters["pairs"] = s.Plot->countOf(penvik::SeriesKind::ObservedY);
    }
}
// A few rounds: each draws the whole chart, and the plot is restored between them.
BENCHMARK(BM_Chart)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchgraph::output(); // generated before timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
