// The demo's runs handed to the analysis programs, as a user takes them: the shell's simulation
// dialog runs a demo experiment (the stand-in model runs in this process, on a copy of the demo
// suite), its Analyze hands the summary output to the analysis program, and that program's window
// opens it. The demo's prices come with the suite; its seasonal and sequence experiments with their
// weather are copied in.
#include "platform/testsupport/qtest_main.h"
#include "sequence_analysis/ui/main_window.h"
#include "sequence_analysis/ui/time_series_view.h"

#include "seasonal_analysis/ui/main_window.h"
#include "seasonal_analysis/ui/multi_file_window.h"
#include "tool_common/analysis/plot_window.h"
#include "tool_common/analysis/regression_windows.h"
#include "tool_common/analysis/views.h"
#include "tool_common/ui/program_start.h"

#include "crop_model_stand_in/core/run.h"
#include "platform/testsupport/temp_suite.h"
#include "shell/ui/launcher.h"
#include "shell/ui/model_run_dialog.h"
#include "shell/ui/run_debug_dialog.h"
#include "tool_common/run/batch_file.h"
#include "tool_common/ui/message_box.h"

#include <QBarSet>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QStackedBarSeries>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

namespace
{

// The shell's launcher with the model run in this process; other programs are recorded.
class InProcessLauncher : public shell::Launcher
{
public:
    QString suite;
    struct Start {
        QString program;
        QStringList arguments;
    };
    // What start was asked to launch, in call order; runAndAnalyze reads the first entry.
    QList<Start> starts;
    // Stays -1 until a model run has ended, so a run that never began cannot pass for exit code 0.
    int modelExitCode = -1;

    // Launches nothing, but reports the program as started so that the caller carries on as it
    // would after a real launch.
    platform::LaunchResult start(const QString &program, const QStringList &arguments,
                                 const QString &) override
    {
        starts.append({program, arguments});
        platform::LaunchResult r;
        r.started = true;
        return r;
    }
    // Runs the model to its end and calls finished before it returns. The exit code is therefore
    // known as soon as the call is over, and no test has to wait for a process.
    platform::LaunchResult startModel(const QString &, const QStringList &arguments,
                                      const QString &folder,
                                      std::function<void(int)> finished) override
    {
        modelExitCode = standin::runModel(arguments, folder, suite).exitCode;
        finished(modelExitCode);
        platform::LaunchResult r;
        r.started = true;
        return r;
    }
    bool openDocument(const QString &) override { return false; }
    bool openLink(const QUrl &) override { return false; }
    bool isRunning(const QString &) override { return false; }
};

// The shell's simulation dialog on a copy of the demo suite, with the analysis programs where
// its settings expect them.
struct Shell {
    // Members are destroyed in reverse order, so the dialogs go first and the suite copy last.
    // Keep the dialogs below the table, profile, settings and launcher, whose addresses the
    // constructor hands them, and debug above dialog, which is given a pointer to it. For the same
    // reason a Shell has to stay where it was built.
    testsupport::TempSuite suite{"DATA.CDE",
                                 "DETAIL.CDE",
                                 "Economic/Default.PRI",
                                 "Economic/Default.PRQ",
                                 "Genotype/MZKAV045.CUL",
                                 "KAVELPRO.v45",
                                 "Seasonal/DEMO1001.SNX",
                                 "Sequence/DEMO1002.SQX",
                                 "Weather/DEMO1010.WTH",
                                 "Weather/DEMO2601.WTH",
                                 "Weather/DEMO2701.WTH"};
    shell::CropTable table;
    shell::SuiteProfile profile;
    shell::ProgramSettings settings;
    InProcessLauncher launcher;
    std::unique_ptr<shell::RunDebugDialog> debug;
    std::unique_ptr<shell::ModelRunDialog> dialog;

    Shell()
    {
        launcher.suite = suite.path();
        // The demo's seasonal and sequence experiments run on its ten years of weather.
        for (const char *file :
             {"Seasonal/DEMO1001.SNX", "Sequence/DEMO1002.SQX", "Weather/DEMO1010.WTH"})
            QVERIFY2(QFile::exists(suite.file(file)), file);
        // The model program the profile names has to exist; the stand-in runs in its place.
        writeFile(suite.path() + "/Rovanta045", "#!/bin/sh\n");
        // A newly written file has no execute right on Unix, so the stub gets the owner's here to
        // count as a program.
        QFile::setPermissions(suite.path() + "/Rovanta045",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // GetProPathData takes no argument, so the path has to be in place before it is called.
        profile.ProfilePath = suite.file("KAVELPRO.v45");
        profile.GetProPathData();
        settings.ProgramFolder = suite.path();
        settings.SuiteFolder = suite.path();
        // The files made here have no extension, while the settings below name Lomeda.exe and
        // Zidador.exe. The tests expect the start to name the program without .exe.
        for (const char *tool : {"Lomeda", "Zidador"})
            writeFile(suite.path() + "/Tools/" + tool + "/" + tool, "");
        settings.AnalysisPrograms[shell::AnalysisSeasonal] =
            suite.path() + "/Tools/Lomeda/Lomeda.exe";
        settings.AnalysisPrograms[shell::AnalysisSequence] =
            suite.path() + "/Tools/Zidador/Zidador.exe";
        shell::ShellContext c;
        c.table = &table;
        c.profile = &profile;
        c.settings = &settings;
        c.launcher = &launcher;
        c.driveRoot = suite.driveRoot();
        debug = std::make_unique<shell::RunDebugDialog>(c);
        dialog = std::make_unique<shell::ModelRunDialog>(c, debug.get(), nullptr);
    }
    // Creates the missing folders of the path and replaces a file that is already there. The file
    // is closed when f goes out of scope, so its bytes can be read as soon as the call returns.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Turns a crop's name into the index that setCropIndex takes. Rows whose display name begins
    // with a blank are passed over without being counted: with the names "A", " B" and "C" at
    // positions 0 to 2, "C" is item 1, not 2. An unknown name gives -1.
    int cropItem(const QString &name)
    {
        int count = 0;
        for (int position = 0; position <= shell::LastCropSettingsPosition; ++position) {
            const QString display = table.atPosition(position).DisplayName;
            if (display.startsWith(' '))
                continue;
            if (display.trimmed() == name)
                return count;
            ++count;
        }
        return -1;
    }
    // Runs the treatments (keys as the browser writes them) and presses Analyze: the start it
    // hands to the analysis program.
    InProcessLauncher::Start runAndAnalyze(const QString &crop, const QString &experiment,
                                           const QList<QPair<QString, QString>> &treatments)
    {
        // The crop is chosen before the treatments are added, in the order a user would work
        // through the dialog.
        dialog->setCropIndex(cropItem(crop));
        for (const auto &t : treatments)
            dialog->addTreatment(
                toolcommon::run::treatmentRowFromKey(t.first, t.second, experiment, false));
        // The launcher runs the model inside this click, which is why the exit code can be read on
        // the next line.
        dialog->findChild<QPushButton *>("runModelButton")->click();
        // Covers a failed run as well as the -1 of a run that never started. The caller gets an
        // empty Start and finds the reason in modelExitCode, which both tests compare first.
        if (launcher.modelExitCode != 0)
            return {};
        dialog->showAnalysisPage();
        // With no program started, value(0) gives an empty Start where an index would be out of
        // range, so the caller's comparison of the program name fails instead.
        return launcher.starts.value(0);
    }
};

// Finds the first row whose text begins with the given label, or -1 if there is none. The row
// number is more than a place in the list: the seasonal test also uses it as the variable's index
// in the data set and in the regression's combo boxes, so these have to keep the same order.
int listRow(QListWidget *list, const QString &startsWith)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(startsWith))
            return i;
    return -1;
}

} // namespace

// Each test builds its own Shell and so works on its own copy of the suite; neither depends on
// files the other has written or on the order they run in.
class AnalysisHandoverTest : public QObject
{
    Q_OBJECT
private slots:
    void seasonalRunThroughLomeda();
    void sequenceRunThroughZidador();
};

void AnalysisHandoverTest::seasonalRunThroughLomeda()
{
    Shell sh;
    // The summary lies beside the experiment and carries its name. Analyze has to pass exactly
    // this path, as the one argument.
    const QString osu = sh.suite.file("Seasonal/DEMO1001.OSU");
    const auto analyze =
        sh.runAndAnalyze(QStringLiteral("Seasonal"), QStringLiteral("DEMO1001.SNX"),
                         {{" 1 1 0 0", "Rainfed, no N"},
                          {" 2 1 0 0", "Rainfed, 120 kg N"},
                          {" 3 1 0 0", "Auto-irrigated, no N"},
                          {" 4 1 0 0", "Auto-irrigated, 120 kg N"}});
    QCOMPARE(sh.launcher.modelExitCode, 0);
    QCOMPARE(analyze.program, sh.suite.path() + "/Tools/Lomeda/Lomeda");
    QCOMPARE(analyze.arguments, QStringList{osu});

    // The window is constructed with the store, so the store is declared first and outlives it.
    platform::SettingsStore store;
    lomeda::ui::MainWindow window{store};
    QStringList shown;
    // A real modal dialog would wait for a user. This one notes the dialog's name and returns at
    // once, which also lets the test check which windows were to be shown.
    window.showModal = [&shown](QDialog &d) { shown << d.objectName(); };
    const QString report = sh.suite.file("Seasonal/DEMO1001.OSR");
    // Has to be in place before start: the report is read further down with no other call in
    // between that would ask for its name.
    window.chooseReportFile = [&report](const QString &) { return report; };
    window.start(analyze.arguments);
    QVERIFY(window.fileLoaded());

    // The summary: 4 treatments of 10 seasons, 40 runs.
    QTreeWidget *rows = window.summaryWindow().treatments();
    QCOMPARE(rows->topLevelItemCount(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(rows->topLevelItem(i)->text(3), QStringLiteral("10"));
    QCOMPARE(window.summaryWindow().identification()->item(3, 1)->text(), QStringLiteral("40"));
    // The report has a block per variable.
    QFile f(report);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll().count(" Calculated Values: Variable = "),
             qsizetype(window.variableList()->count()));

    // HWAH's box, CPF and E-V charts each show the 4 treatments.
    const int hwah = listRow(window.variableList(), QStringLiteral("Harv. yield"));
    QVERIFY(hwah >= 0);
    // plotVariables works from the ticked variables, so the tick comes before the first plot and
    // stays for the two graph types after it.
    window.variableList()->item(hwah)->setCheckState(Qt::Checked);
    analysis::ui::PlotWindow &plot = window.plotWindow();
    window.plotVariables();
    // Series are reached by fixed numbers and the casts are unchecked, so a changed order of
    // series in the plot window means changing the numbers here as well. Series 2 is a bar series
    // whose sets hold one value per treatment.
    QCOMPARE(static_cast<QStackedBarSeries *>(plot.series(2))->barSets()[0]->count(), 4);
    window.setGraphType(lomeda::ui::MainWindow::CumulativePlot);
    window.plotVariables();
    // The curves start at series 7, one per treatment: 7, 8, 9 and 10 for the four treatments,
    // each with a point for each of its ten seasons. Series 11 would be a fifth treatment's and
    // has to stay hidden.
    for (int s = 7; s < 11; ++s) {
        QVERIFY(plot.series(s)->isVisible());
        QCOMPARE(static_cast<QLineSeries *>(plot.series(s))->count(), 10);
    }
    QVERIFY(!plot.series(11)->isVisible());
    window.setGraphType(lomeda::ui::MainWindow::MeanVariancePlot);
    window.plotVariables();
    QCOMPARE(static_cast<QScatterSeries *>(plot.series(6))->count(), 4);
    // The treatments respond to water and nitrogen: the irrigated, fertilised one yields most.
    const std::vector<double> rainfedNoN = window.dataSet().treatmentValues(hwah, 0);
    const std::vector<double> irrigatedN = window.dataSet().treatmentValues(hwah, 3);
    // Treatments count from 0, so 0 is the rainfed one without nitrogen and 3 the irrigated one
    // with 120 kg. Both have ten seasons, so comparing the sums gives the same answer as comparing
    // the means.
    double low = 0, high = 0;
    for (size_t i = 0; i < 10; ++i) {
        low += rainfedNoN[i];
        high += irrigatedN[i];
    }
    QVERIFY2(high > low, qPrintable(QStringLiteral("%1 <= %2").arg(high).arg(low)));

    // The regression shows its residuals: HWAH on the seasons' rainfall, all values.
    window.openRegression();
    analysis::ui::RegressionVariableChooser &chooser = window.regressionChooser();
    // With all values the list holds one entry per run, 4 treatments x 10 seasons = 40, and the
    // fit below has to leave as many residual points.
    chooser.setAllValues(true);
    QCOMPARE(chooser.xList()->count(), 40);
    chooser.xVariable()->setCurrentIndex(listRow(window.variableList(), QStringLiteral("Rain mm")));
    chooser.yVariable()->setCurrentIndex(hwah);
    analysis::ui::RegressionWindow &regression = window.regressionWindow();
    // Replaced by a function that does nothing, so that the fit does not stop at a details dialog.
    regression.showDetails = [](analysis::ui::RegressionDetailsDialog &) {};
    // Has to be queued before chooser.openRegression. The timer fires when an event loop runs, so
    // the fit and the accept take place while that call has the regression window open, and the
    // accept lets the call return.
    QTimer::singleShot(0, &regression, [&regression] {
        regression.fit(analysis::FitKind::Linear);
        regression.accept();
    });
    chooser.openRegression();
    QCOMPARE(regression.residualPoints()->count(), 40);

    // The Economic page: the demo's default prices, and the offer to save DEMO1001.PRI.
    toolcommon::MessageBoxRecorder boxes;
    // Answers are queued ahead of the call that asks. Yes makes the page write the price file,
    // whose existence is checked below.
    boxes.answers.push_back(QMessageBox::Yes);
    window.openEconomicPage();
    const QString pri = sh.suite.file("Economic/DEMO1001.PRI");
    QCOMPARE(boxes.texts().value(0),
             QStringLiteral("Do you wish to save the newly created PRI file ") + pri +
                 QStringLiteral("?"));
    QVERIFY(QFileInfo::exists(pri));
    QCOMPARE(window.prices()[3].par[0][0], 150.0);
    // Emptied so that names noted during the earlier plots cannot satisfy the two checks on the
    // economic windows.
    shown.clear();
    window.economicAnalysis();
    window.strategyAnalysis();
    QCOMPARE(window.strategyWindow().list()->topLevelItemCount(), 4);
    window.plotReturns();
    QVERIFY(shown.contains(QStringLiteral("strategyWindow")));
    QVERIFY(shown.contains(QStringLiteral("plotWindow")));
    // The reference taken for the simulation charts is still good here, as both pages draw in the
    // same plot window.
    QCOMPARE(static_cast<QStackedBarSeries *>(plot.series(2))->barSets()[0]->count(), 4);
    const QString oer = sh.suite.file("Seasonal/DEMO1001.OER");
    window.chooseEconomicReportFile = [&oer](const QString &) { return oer; };
    boxes.answers.push_back(QMessageBox::No);
    window.economicReport();
    QVERIFY(QFileInfo(oer).size() > 0);

    // A second start of Lomeda with the summary hands it to this window.
    toolcommon::ProgramInstance running(QStringLiteral("LomedaRoad"));
    // The claim comes first, then the handler for later starts; the second instance below reaches
    // this one because it uses the same name.
    QVERIFY(running.claim());
    running.answerLaterStarts(window, [&window](const QString &path) { window.openFile(path); });
    // A copy under another name makes the hand-over visible: had the window kept its first file,
    // the recent files would not begin with this path.
    const QString copy = sh.suite.file("Seasonal/DEMO1001B.OSU");
    QVERIFY(QFile::copy(osu, copy));
    // The spy is set up before the hand-over so that the signal cannot be missed.
    QSignalSpy opened(&window, &lomeda::ui::MainWindow::fileOpened);
    QVERIFY(toolcommon::ProgramInstance(QStringLiteral("LomedaRoad")).handOver(copy));
    // The path arrives through the event loop, which wait keeps running until the signal comes or
    // three seconds have passed.
    QVERIFY(opened.wait(3000));
    QCOMPARE(window.recentFiles().first(), copy);

    // A multi-file run on both summaries opens its workbook.
    const QString list = sh.suite.file("Seasonal/DEMO.INP");
    // The list holds one full path per line, each ended by a carriage return and a newline.
    Shell::writeFile(list, (osu + "\r\n" + copy + "\r\n").toLatin1());
    // Given this list in place of a summary, the same start call switches the window to multi-file
    // mode.
    window.start({list});
    QVERIFY(window.multiFileMode());
    // Keeps the database inside the suite copy, away from any other that Lomeda may use.
    window.multiFileDatabase = sh.suite.file("Lomeda.db");
    QStringList workbooks;
    // Records the path and reports success, so no spreadsheet program is opened.
    window.openWorkbook = [&workbooks](const QString &path) {
        workbooks << path;
        return true;
    };
    lomeda::ui::MultiFileAnalysisWindow &multi = window.multiFileWindow();
    // Replaces the recording function with one that plays the user: it ticks HWAH, enters a report
    // name and presses the button. It has to be set before openMultiFileAnalysis, which does all
    // of this before it returns. Dialogs other than the multi-file window are let through
    // untouched.
    window.showModal = [&multi](QDialog &d) {
        if (&d != &multi)
            return;
        // show returns at once, where exec would block before the lines below could fill in the
        // dialog.
        multi.show();
        for (int i = 0; i < multi.variableList()->topLevelItemCount(); ++i)
            if (multi.variableList()->topLevelItem(i)->text(0) == QLatin1String("HWAH"))
                multi.variableList()->topLevelItem(i)->setCheckState(0, Qt::Checked);
        // Just the bare name is entered; the run adds the folder of the summaries and the .xlsx
        // ending, as the path compared below shows.
        multi.reportFileBox()->setText(QStringLiteral("DemoRuns"));
        multi.findChild<QPushButton *>(QStringLiteral("analyzeButton"))->click();
    };
    window.openMultiFileAnalysis();
    QCOMPARE(workbooks, QStringList{sh.suite.file("Seasonal/DemoRuns.xlsx")});
    QVERIFY(QFileInfo(workbooks.value(0)).size() > 0);
}

void AnalysisHandoverTest::sequenceRunThroughZidador()
{
    Shell sh;
    const QString osu = sh.suite.file("Sequence/DEMO1002.OSU");
    // Unlike the seasonal keys, these two end in different numbers, 1 and 2, and both rows belong
    // to the one sequence.
    const auto analyze =
        sh.runAndAnalyze(QStringLiteral("Sequence"), QStringLiteral("DEMO1002.SQX"),
                         {{" 1 1 1 1", "Maize, no N"}, {" 2 1 1 2", "Maize, 120 kg N"}});
    QCOMPARE(sh.launcher.modelExitCode, 0);
    QCOMPARE(analyze.program, sh.suite.path() + "/Tools/Zidador/Zidador");
    QCOMPARE(analyze.arguments, QStringList{osu});

    platform::SettingsStore store;
    zidador::ui::MainWindow window{store};
    QStringList shown;
    // Set before start, together with the report name below, so that nothing in the test waits for
    // a user.
    window.showModal = [&shown](QDialog &d) { shown << d.objectName(); };
    const QString report = sh.suite.file("Sequence/DEMO1002.OSR");
    window.chooseReportFile = [&report](const QString &) { return report; };
    window.start(analyze.arguments);

    // Three replicates of 2 components x 5 years.
    QTableWidget *id = window.summaryWindow().identification();
    QCOMPARE(id->item(4, 1)->text().trimmed(), QStringLiteral("30")); // Runs
    QCOMPARE(id->item(5, 1)->text().trimmed(), QStringLiteral("3"));  // Replications
    QCOMPARE(id->item(6, 1)->text().trimmed(), QStringLiteral("10")); // Runs per Rep
    QVERIFY(QFileInfo(report).size() > 0);

    // HWAH's time series: 2 components x 5 years.
    QListWidget *vars = window.variableList();
    const int hwah = listRow(vars, QStringLiteral("Harv. yield"));
    QVERIFY(hwah >= 0);
    vars->item(hwah)->setCheckState(Qt::Checked);
    window.treatmentList(zidador::ui::MainWindow::SimulationPage)
        ->item(1)
        ->setCheckState(Qt::Checked);
    window.viewTimeSeries();
    QTreeWidget *rows = window.timeSeriesView().list();
    // One row per component and year, in order of year: the first row is of 2010 and the last of
    // 2014.
    QCOMPARE(rows->topLevelItemCount(), 10);
    QVERIFY(rows->topLevelItem(0)->text(0).startsWith(QStringLiteral("2010")));
    QVERIFY(rows->topLevelItem(9)->text(0).startsWith(QStringLiteral("2014")));
    // The replicates read other weather: a year's three yields are not all the same.
    bool spread = false;
    for (int i = 0; i < rows->topLevelItemCount(); ++i)
        spread = spread || rows->topLevelItem(i)->text(4).toDouble() > 0;
    QVERIFY(spread);

    // The economic time series plots with the demo's default yearly prices.
    toolcommon::MessageBoxRecorder boxes;
    // Here the answer is No, where the seasonal test says Yes; the prices checked below are there
    // without a saved file.
    boxes.answers.push_back(QMessageBox::No);
    window.openEconomicPage();
    QCOMPARE(window.currentPage(), int(zidador::ui::MainWindow::EconomicPage));
    // Years count from 0 for 2010, so index 4 is 2010 + 4 = 2014, the last year.
    QCOMPARE(window.prices().prices[0][4][0], 150.0); // the default row serves 2014 too
    // Analysis and graph type are set for a page, so both calls name the economic page, the one
    // plotMargins draws from.
    window.setAnalysis(zidador::ui::MainWindow::EconomicPage, zidador::ui::MainWindow::TimeSeries);
    window.setGraphType(zidador::ui::MainWindow::EconomicPage,
                        zidador::ui::MainWindow::CumulativePlot);
    // Emptied because the comparison below is exact: the plot window has to be the one dialog that
    // plotMargins shows.
    shown.clear();
    window.plotMargins();
    QCOMPARE(shown, QStringList{QStringLiteral("plotWindow")});
    // As in the seasonal test, the cumulative curves start at series 7; here the first one stands
    // for a year, not a treatment.
    auto *first = static_cast<QLineSeries *>(window.plotWindow().series(7));
    QCOMPARE(first->count(), 3); // the first year's three replicates
}

// The class with Q_OBJECT is defined in a source file, not a header, so its generated moc code has
// to be included here, after the class.
KAVEL_QTEST_MAIN(AnalysisHandoverTest)
#include "analysis_handover_uitest.moc"
