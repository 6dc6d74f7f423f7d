// The soil builder started by a caller on a soil file ("suite,folder,file"): the main window's
// whole start-up, which reads the file into the temporary database and opens it, on generated
// files of 5,000 and 20,000 profiles (five layers each) by default. Each start runs in a
// process of its own, so that its peak memory is its own; it is timed in turn with the plain
// Python parse of the same file (plain_parse.py), the yardstick the start should not exceed.
// Printed per size: minimum and median of each, the median of the pairs' ratios, and the
// start's peak memory against the file's size.
//
//     bench_soil_start [repetitions] [profiles at 1x]
//
// The sizes are 1x and 4x of the base (5,000 by default; 20,000 gives 20,000 and 80,000).
#include "bench/soil/generated_soil.h"
#include "bench/support/growth.h"
#include "platform/testsupport/temp_suite.h"
#include "soil_builder/core/startup/start_values.h"
#include "soil_builder/ui/main_window.h"
#include "tool_common/ui/message_box.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The highest resident size of this program's own memory (VmHWM). The process's rusage peak
// would not do: it keeps the parent's size from before the program was started in it.
long long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The child: one start on the file, then its milliseconds and peak resident kilobytes.
int startOnce(const QString &program, const QString &suite, const QString &soilFolder,
              const QString &file)
{
    toolcommon::MessageBoxRecorder boxes;
    QElapsedTimer clock;
    clock.start();
    druma::ui::MainWindow window(
        druma::startup::parseCommandLine({suite + "," + soilFolder + "," + file}), program);
    window.pickProfile = [] { return QString(); };
    if (!window.startUp()) {
        std::fprintf(stderr, "the soil builder did not start\n");
        return 1;
    }
    window.show();
    QApplication::processEvents();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (!boxes.shown.empty()) {
        std::fprintf(stderr, "the start asked or said: %s\n", qPrintable(boxes.shown.front().text));
        return 1;
    }
    std::printf("%.1f %lld\n", ms, peakKilobytes());
    return 0;
}

struct Run {
    bool ok = false;
    double ms = 0;
    double peakKb = 0;
};

Run run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    Run r;
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                     p.readAllStandardError().constData());
        return r;
    }
    const QList<QByteArray> words = p.readAllStandardOutput().simplified().split(' ');
    r.ok = !words.isEmpty();
    r.ms = words.value(0).toDouble();
    r.peakKb = words.value(1).toDouble();
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KAVEL45_TESTING", "1");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() == 6 && args[1] == QLatin1String("--start"))
        return startOnce(args[2], args[3], args[4], args[5]);

    const kavelbench::GrowthOptions options = kavelbench::growthOptions(argc, argv, 5000);
    testsupport::TempSuite suite;
    QTemporaryDir program;
    if (!testsupport::copyTree(testsupport::demoFolder() + "/Tools/Druma", program.path())) {
        std::fprintf(stderr, "the soil builder's program files were not copied\n");
        return 1;
    }
    const QString soilFolder = suite.file(QStringLiteral("Soil"));
    const QString parser = QStringLiteral(KAVEL_BENCH_SOIL_DIR "/plain_parse.py");
    std::printf("%9s %9s | %10s %10s | %10s %10s | %7s | %8s %6s\n", "profiles", "file MB",
                "start min", "median ms", "parse min", "median ms", "ratio", "peak MB", "/file");
    for (int factor : {1, 4}) {
        const int profiles = options.base * factor;
        const QString name = QStringLiteral("GE%1.SOL").arg(factor);
        const QString file = QDir(soilFolder).filePath(name);
        const QByteArray bytes = kavelbench::generatedFile(profiles);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return 1;
        out.close();
        std::vector<double> start, parse, ratio, peak;
        // One untimed round, then the start and the parse in turn, so that a machine that
        // changes speed moves both alike.
        for (int r = -1; r < options.repetitions; ++r) {
            const Run a =
                run(QApplication::applicationFilePath(),
                    {QStringLiteral("--start"), program.path(), suite.path(), soilFolder, name});
            const Run b = run(QStringLiteral("python3"), {parser, file, QStringLiteral("1")});
            if (!a.ok || !b.ok)
                return 1;
            if (r < 0)
                continue;
            start.push_back(a.ms);
            parse.push_back(b.ms);
            ratio.push_back(a.ms / b.ms);
            peak.push_back(a.peakKb / 1024);
        }
        const double fileMb = double(bytes.size()) / (1024 * 1024);
        std::printf("%9d %9.1f | %10.1f %10.1f | %10.1f %10.1f | %7.2f | %8.1f %6.2f\n", profiles,
                    fileMb, *std::min_element(start.begin(), start.end()), median(start),
                    *std::min_element(parse.begin(), parse.end()), median(parse), median(ratio),
                    median(peak), median(peak) / fileMb);
        std::fflush(stdout);
        QFile::remove(file);
    }
    return 0;
}
