// The plot hand-over as a user walks it: the shell runs the model on the demo, Plot hands the
// outputs to the graph program, and the graph program charts them, compares them with the
// observations, exports them and draws the evaluation summary.
#include "graph_tool/core/program_state.h"
#include "graph_tool/core/start_up.h"
#include "graph_tool/tests/suite_parts.h"
#include "graph_tool/ui/chart_window.h"
#include "graph_tool/ui/main_window.h"
#include "graph_tool/ui/options_dialog.h"
#include "graph_tool/ui/selection_window.h"
#include "graph_tool/ui/statistic_window.h"
#include "platform/testsupport/qtest_main.h"

#include "platform/testsupport/temp_suite.h"
#include "shell/tests/ui_test_helpers.h"
#include "shell/ui/model_run_dialog.h"

#include "platform/process.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"

#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace
{

// Runs the model for real; every other start (the graph program) is only recorded.
class ModelRunningLauncher : public shelltest::RecordingLauncher
{
public:
    platform::LaunchResult startModel(const QString &program, const QStringList &arguments,
                                      const QString &folder,
                                      std::function<void(int)> finished) override
    {
        RecordingLauncher::start(program, arguments, folder);
        return shell::Launcher::startModel(program, arguments, folder, std::move(finished));
    }
};

void install(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).path());
    QFile::remove(to);
    QVERIFY2(QFile::copy(from, to), qPrintable(from));
    QVERIFY(QFile::setPermissions(to, QFile::permissions(from) | QFile::WriteOwner));
}

// Ticks the list items whose variable code is one of `codes`; returns how many were ticked.
int tickVariables(QListWidget *list, const QStringList &codes)
{
    int ticked = 0;
    for (int i = 0; i < list->count(); ++i)
        if (codes.contains(list->item(i)->data(Qt::UserRole + 1).toString())) {
            list->item(i)->setCheckState(Qt::Checked);
            ++ticked;
        }
    return ticked;
}

void tickAll(QListWidget *list)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(Qt::Checked);
}

} // namespace

class PlotHandoverTest : public QObject
{
    Q_OBJECT
private slots:
    void shellPlotToChartStatisticsAndExports();
};

void PlotHandoverTest::shellPlotToChartStatisticsAndExports()
{
    testsupport::TempSuite suite{suiteparts::graphDemoParts()
                                 << QStringLiteral("Maize/DEMO2602.MZX")
                                 << QStringLiteral("Rovanta045.CTR")
                                 << QStringLiteral("Simulation.cde")};
    const QString maize = suite.path() + "/Maize";
    // The suite as installed: the model where the profile points, the graph program with the
    // files it ships beside it.
    install(QStringLiteral(ROVANTA_PROGRAM), suite.path() + "/Rovanta045");
    const QString program = suite.path() + "/Tools/Penvik";
    install(QStringLiteral(PENVIK_PROGRAM), program + "/Penvik");
    for (const char *f : {"Option.txt", "Manual_Penvik.html", "WebSite.txt"})
        install(QStringLiteral(GRAPH_INSTALL_DATA "/") + QLatin1String(f),
                program + "/" + QLatin1String(f));

    // The shell: maize, DEMO2601 with all four treatments, Run, then Plot of PlantGro.OUT.
    ModelRunningLauncher launcher;
    toolcommon::MessageBoxRecorder boxes;
    std::unique_ptr<shell::MainWindow> shellWindow;
    shelltest::openMainForm(shellWindow, suite.path(), &launcher);
    QVERIFY(shellWindow->selectTreeRow(shell::Rows::Maize));
    auto *experiments = shellWindow->findChild<QTreeWidget *>("ExpListView");
    QCOMPARE(experiments->topLevelItem(0)->text(2), QStringLiteral("DEMO2601.MZX"));
    experiments->topLevelItem(0)->setCheckState(0, Qt::Checked);
    shellWindow->loadExperimentData(0);
    shell::ModelRunDialog *run = shellWindow->simulationDialog();
    QCOMPARE(run->treatments().size(), size_t(4));
    QTest::mouseClick(run->findChild<QPushButton *>("runModelButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(run->runStatus().contains("finished"), 30000);
    run->showAnalysisPage();
    auto *outputs = run->findChild<QListWidget *>("outputFileList");
    QListWidgetItem *plantGro = nullptr;
    for (int i = 0; i < outputs->count(); ++i)
        if (QFileInfo(outputs->item(i)->text()).fileName() == QLatin1String("PlantGro.OUT"))
            plantGro = outputs->item(i);
    QVERIFY(plantGro);
    plantGro->setCheckState(Qt::Checked);
    const int startsBefore = launcher.starts.size();
    QTest::mouseClick(run->findChild<QPushButton *>("plotButton"), Qt::LeftButton);
    QCOMPARE(launcher.starts.size(), startsBefore + 1);
    const auto plot = launcher.starts.last();
    QCOMPARE(plot.program, program + "/Penvik");
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join('\n')));

    // The graph program started as the shell starts it, from the folder it was installed in.
    penvik::ProgramState state;
    state.ProgramFolder = QFileInfo(plot.program).path();
    const penvik::CommandLine line = penvik::parseCommandLine(plot.arguments);
    QCOMPARE(int(line.kind), int(penvik::CommandLineKind::Caller));
    penvik::applyCommandLine(state, line);
    std::optional<penvik::ChosenSelection> chosen;
    penvik::MainWindowServices services;
    services.chooseFiles = [&chosen](QWidget *, const QString &, const QString &,
                                     const QStringList &) { return chosen; };
    services.chooseDataCde = [](QWidget *) { return QString(); };
    toolcommon::DesktopRecorder desktop;
    penvik::MainWindow graph(state, services, &desktop);
    QVERIFY(graph.load());
    graph.show();
    penvik::SelectionWindow *selection = graph.selectionWindow();
    QVERIFY(selection);
    QCOMPARE(selection->fileList()->currentText(), QStringLiteral("PlantGro.OUT"));

    // Time series of LAID for runs 1-4: four simulated lines, four observed marker series.
    QCOMPARE(tickVariables(selection->yList(), {"LAID"}), 1);
    QCOMPARE(selection->runList()->count(), 4);
    tickAll(selection->runList());
    QTest::mouseClick(selection->nextButton(), Qt::LeftButton);
    auto *chart = qobject_cast<penvik::ChartWindow *>(graph.chartWindow());
    QVERIFY(chart);
    int lines = 0, markers = 0;
    for (const penvik::chart::ChartSeries &s : chart->model().series) {
        lines += s.line;
        markers += s.markers && !s.line;
    }
    QCOMPARE(lines, 4);
    QCOMPARE(markers, 4);
    QCOMPARE(chart->chart()->series().size(), 8);

    // Options: simulated versus observed; Variable Selection comes back in that layout.
    QTest::mouseClick(chart->backButton(), Qt::LeftButton);
    QTRY_VERIFY(graph.selectionWindow());
    graph.showOptions();
    auto *options = graph.findChild<penvik::OptionsDialog *>("optionsDialog");
    QVERIFY(options);
    options->simulatedVsObserved->setChecked(true);
    options->accept();
    QCOMPARE(state.OptSimVsObs, 1);
    selection = graph.selectionWindow();
    QVERIFY(selection);
    QCOMPARE(int(selection->mode()), int(penvik::SelectionMode::SimulatedVsObserved));
    QCOMPARE(tickVariables(selection->yList(), {"LAID"}), 1);
    tickAll(selection->runList());
    QTest::mouseClick(selection->nextButton(), Qt::LeftButton);
    chart = qobject_cast<penvik::ChartWindow *>(graph.chartWindow());
    QVERIFY(chart);
    QCOMPARE(chart->model().series.back().legend, QStringLiteral("1x1"));
    QCOMPARE(chart->model().series.size(), size_t(5));

    // Statistic: one row per run, read from the window the button opens.
    QVERIFY(chart->statisticButton()->isEnabled());
    int statisticRows = -1;
    QTimer::singleShot(0, this, [&statisticRows] {
        auto *window = qobject_cast<penvik::StatisticWindow *>(QApplication::activeModalWidget());
        if (!window)
            return;
        statisticRows = window->table()->rowCount();
        window->accept();
    });
    QTest::mouseClick(chart->statisticButton(), Qt::LeftButton);
    QCOMPARE(statisticRows, 4);

    // Export to Excel: a workbook the spreadsheet reader loads, with the statistics sheet.
    QVERIFY(chart->excelButton()->isEnabled());
    QTest::mouseClick(chart->excelButton(), Qt::LeftButton);
    QCOMPARE(desktop.opened.size(), 1);
    const QString opened = desktop.opened.first();
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(GRAPH_TEST_DATA "/check_workbook.py"), opened,
                  "sheets=Data,Chart1,Statistic", "series=4", "statistic_rows=4"});
    QVERIFY(python.waitForFinished(60000));
    QVERIFY2(python.exitCode() == 0,
             (python.readAllStandardOutput() + python.readAllStandardError()).constData());

    // The evaluation summary: File > Open Evaluate.OUT, yield; a 1:1 chart titled by the file.
    QTest::mouseClick(chart->backButton(), Qt::LeftButton);
    QTRY_VERIFY(graph.selectionWindow());
    // Started by the shell, File > Open waits until Variable Selection is closed.
    QVERIFY(!graph.fileOpenAction()->isEnabled());
    graph.selectionWindow()->findChild<QPushButton *>(QStringLiteral("closeSelection"))->click();
    auto *fileMenu = graph.findChild<QMenu *>(QStringLiteral("fileMenu"));
    QVERIFY(fileMenu);
    emit fileMenu->aboutToShow(); // what opening the menu does
    QVERIFY(graph.fileOpenAction()->isEnabled());
    chosen = penvik::ChosenSelection{maize, {"Evaluate.OUT"}};
    graph.fileOpenAction()->trigger();
    selection = graph.selectionWindow();
    QVERIFY(selection);
    QCOMPARE(int(selection->mode()), int(penvik::SelectionMode::Summary));
    QCOMPARE(tickVariables(selection->yList(), {"HWAM"}), 1);
    QTest::mouseClick(selection->nextButton(), Qt::LeftButton);
    chart = qobject_cast<penvik::ChartWindow *>(graph.chartWindow());
    QVERIFY(chart);
    QCOMPARE(chart->model().title.toUpper(), QStringLiteral("EVALUATE.OUT"));
    QCOMPARE(chart->model().xTitle, QStringLiteral("Simulated Data"));
    for (const char *name : {"summary.png", "summary.pdf", "summary.svg"}) {
        const QString path = suite.path() + "/" + QLatin1String(name);
        QVERIFY(chart->saveImage(path));
        QVERIFY2(QFileInfo(path).size() > 0, name);
    }
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join('\n')));

    // The shell does not wait for the model; let it end before its folder goes away.
    if (!QTest::qWaitFor([] { return !platform::isRunning(QStringLiteral("Rovanta045")); }, 10000))
        qWarning("The crop model was still running 10 s after the test");
}

KAVEL_QTEST_MAIN(PlotHandoverTest)
#include "plot_handover_uitest.moc"
