// The shell's start on a crop folder of many experiments (ten treatments each): the main window
// built and shown, then the crop chosen (the first time; later starts show the crop they were
// left with), which writes the experiment list, fills the experiment table, fills the browser
// and ticks each experiment from the table. Sizes are 1x, 4x and 16x of
// the first (250, 1,000 and 4,000 experiments by default); each is timed a number of times
// (default five) and its minimum and median printed, with the median's ratio to 1x's, which
// stays near the size ratio while the start grows linearly.
//
//     bench_shell_start [repetitions] [base size]
#include "bench/support/growth.h"
#include "platform/testsupport/temp_suite.h"
#include "shell/core/crop_table.h"
#include "shell/ui/launcher.h"
#include "shell/ui/main_window.h"
#include "tool_common/ui/message_box.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{

void makeExperiments(const QString &folder, int count)
{
    for (int i = 0; i < count; ++i) {
        QByteArray text = "*EXP.DETAILS: KVBN0101MZ GENERATED EXPERIMENT FOR TIMING\r\n\r\n"
                          "*TREATMENTS                        -------------FACTOR LEVELS----\r\n"
                          "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT\r\n";
        for (int t = 1; t <= 10; ++t)
            text += QByteArray::number(t).rightJustified(2, ' ') +
                    " 1 0 0 Treatment number          1  1  0  1  1  0  1  0  0  0\r\n";
        text += "\r\n*CULTIVARS\r\n@C CR INGENO CNAME\r\n 1 MZ KV0001 DEMO\r\n";
        QFile f(QDir(folder).filePath(QString("KV%1.MZX").arg(i, 6, 10, QLatin1Char('0'))));
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    }
}

// Starts nothing: the bench times the window, not the programs it would start.
class QuietLauncher : public shell::Launcher
{
public:
    platform::LaunchResult start(const QString &, const QStringList &, const QString &) override
    {
        return {};
    }
};

// One start: milliseconds from building the window to the crop's experiments ticked.
double timeStart(const QString &suite, int expected)
{
    QuietLauncher launcher;
    shell::MainFormOptions options;
    options.programFolder = suite;
    options.suiteFolder = suite;
    options.launcher = &launcher;
    QElapsedTimer clock;
    clock.start();
    auto window = std::make_unique<shell::MainWindow>(options);
    window->show();
    QApplication::processEvents();
    // From the second start on, the window shows the crop it was left with: choosing it again
    // would time a second reading of the list, which a start does not do.
    if (window->CurrentEntryCode() != shell::Rows::Maize &&
        !window->selectTreeRow(shell::Rows::Maize))
        std::fprintf(stderr, "the maize row could not be chosen\n");
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const auto *list = window->findChild<QTreeWidget *>(QStringLiteral("ExpListView"));
    if (!list || list->topLevelItemCount() < expected)
        std::fprintf(stderr, "only %d experiments listed of %d\n",
                     list ? list->topLevelItemCount() : -1, expected);
    window->close();
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KAVEL45_TESTING", "1");
    QApplication app(argc, argv);
    // A question or notice at start is answered at once rather than waiting for a user.
    toolcommon::MessageBoxRecorder boxes;
    const kavelbench::GrowthOptions options = kavelbench::growthOptions(argc, argv, 250);
    const int base = options.base;
    const int repetitions = options.repetitions;
    double first = 0;
    std::printf("%10s %10s %10s %8s\n", "experiments", "min ms", "median ms", "ratio");
    for (int factor : {1, 4, 16}) {
        const int count = base * factor;
        testsupport::TempSuite suite;
        makeExperiments(suite.file(QStringLiteral("Maize")), count);
        std::vector<double> times;
        for (int r = 0; r < repetitions; ++r)
            times.push_back(timeStart(suite.path(), count));
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        if (factor == 1)
            first = median;
        std::printf("%10d %10.1f %10.1f %8.2f\n", count, times.front(), median,
                    first > 0 ? median / first : 0.0);
        std::fflush(stdout);
    }
    return 0;
}
