// Each program's main window on a small screen, and every window its menu commands open, built
// as the program's main() builds it on a suite folder made from the demo.
#include "calibration/ui/prisal_window.h"
#include "calibration/ui/wizard_window.h"
#include "climate_phase_years/ui/main_window.h"
#include "graph_tool/tests/ui/graph_fixture.h"
#include "graph_tool/ui/chart_window.h"
#include "graph_tool/ui/main_window.h"
#include "graph_tool/ui/selection_window.h"
#include "graph_tool/ui/statistic_window.h"
#include "observed_data_editor/ui/main_window.h"
#include "platform/db/database.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "seasonal_analysis/ui/main_window.h"
#include "sensitivity_analysis/ui/main_window.h"
#include "sequence_analysis/ui/main_window.h"
#include "tests/screen_fit/walk.h"
#include "tool_common/analysis/analysis_main_window.h"
#include "tool_common/core/program_settings.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/progress_dialog.h"
#include "weather_manager/tests/ui/import_answers.h"
#include "weather_manager/ui/main_window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace
{

// What a program's window needs while it lives: the suite, the settings and the desktop.
struct Program {
    testsupport::TempSuite suite;
    platform::SettingsStore store;
    toolcommon::DesktopRecorder desktop;
    castiv::Settings castivSettings;
    calibration::wizard::WizardSettings wizardSettings;
    toolcommon::ProgramSettings prisalSettings;
    penvik::ProgramState graphState;
    // A test's look at a modal window the program shows, in place of its modal loop.
    std::function<void(QDialog &)> inspectModal;
};

using Opener = std::function<std::unique_ptr<QWidget>(Program &)>;
// Opens the program's data as a user does and drives the windows that need it.
using DataSteps = std::function<void(QWidget &, Program &)>;

struct ProgramCase {
    const char *name;
    Opener open;
    int minWindows;
    DataSteps withData = {};
};

void tickAll(QListWidget *list)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(Qt::Checked);
}

void lomedaData(QWidget &window, Program &p)
{
    auto &w = static_cast<lomeda::ui::MainWindow &>(window);
    w.start({});
    const QString first = p.suite.file(QStringLiteral("Seasonal/DEMO1001.OSU"));
    QVERIFY(QFile::copy(
        testsupport::sourcePath(QStringLiteral("tests/screen_fit/data/four_treatments.OSU")),
        first));
    QVERIFY(w.openFile(first));
    // Four treatments, as many boxes. The summary window shows as the file opens; the plots, the
    // strategy and the economic plots follow.
    w.showPage(lomeda::ui::MainWindow::SimulationPage);
    tickAll(w.treatmentList());
    // One variable is enough to see each plot; all of them would take the walk long.
    for (int i = 1; i < w.variableList()->count(); ++i)
        w.variableList()->item(i)->setCheckState(Qt::Unchecked);
    w.variableList()->item(0)->setCheckState(Qt::Checked);
    for (int type = 0; type < 3; ++type) {
        w.setGraphType(type);
        w.plotVariables();
    }
    w.viewSummaryData();
    w.openEconomicPage();
    tickAll(w.economicTreatmentList());
    w.strategyAnalysis();
    for (int type = 0; type < 3; ++type) {
        w.setEconomicGraphType(type);
        w.plotReturns();
    }
    // Two files at once: the multi-file window lists both.
    const QString second = p.suite.file(QStringLiteral("Seasonal/DEMO1002.OSU"));
    QVERIFY(QFile::copy(first, second));
    w.start({first, second});
    w.openMultiFileAnalysis();
}

void zidadorData(QWidget &window, Program &p)
{
    auto &w = static_cast<zidador::ui::MainWindow &>(window);
    w.start({});
    const QString file = p.suite.file(QStringLiteral("Sequence/ROT.OSU"));
    QVERIFY(QFile::copy(testsupport::sourcePath(
                            QStringLiteral("sequence_analysis/tests/data/rotation_two_reps.OSU")),
                        file));
    QVERIFY(w.openFile(file));
    w.showPage(zidador::ui::MainWindow::SimulationPage);
    tickAll(w.treatmentList(zidador::ui::MainWindow::SimulationPage));
    for (int i = 1; i < w.variableList()->count(); ++i)
        w.variableList()->item(i)->setCheckState(Qt::Unchecked);
    w.variableList()->item(0)->setCheckState(Qt::Checked);
    for (int analysis : {zidador::ui::MainWindow::Summary, zidador::ui::MainWindow::TimeSeries}) {
        w.setAnalysis(zidador::ui::MainWindow::SimulationPage, analysis);
        for (int type = 0; type < w.graphTypeCount(zidador::ui::MainWindow::SimulationPage);
             ++type) {
            w.setGraphType(zidador::ui::MainWindow::SimulationPage, type);
            w.plotVariables();
        }
    }
    w.viewSummaryData();
    w.viewTimeSeries();
}

const std::vector<ProgramCase> &programCases()
{
    static const std::vector<ProgramCase> cases{
        {"Penvik",
         [](Program &p) -> std::unique_ptr<QWidget> {
             p.graphState.ProgramFolder = p.suite.file(QStringLiteral("Tools/Penvik"));
             // The program folder as installed.
             QDir().mkpath(p.graphState.ProgramFolder);
             for (const char *f : {"Option.txt", "Manual_Penvik.html", "WebSite.txt"})
                 penviktest::copyFile(QStringLiteral(GRAPH_INSTALL_DATA "/") + QLatin1String(f),
                                      QDir(p.graphState.ProgramFolder).filePath(QLatin1String(f)));
             p.graphState.DataFolder = p.suite.file(QStringLiteral("Maize"));
             penvik::MainWindowServices services;
             services.chooseFiles = [&p](QWidget *, const QString &, const QString &,
                                         const QStringList &) {
                 return std::optional<penvik::ChosenSelection>(penvik::ChosenSelection{
                     p.suite.file(QStringLiteral("Maize")), {QStringLiteral("PlantGro.OUT")}});
             };
             services.chooseDataCde = [](QWidget *) { return QString(); };
             auto w = std::make_unique<penvik::MainWindow>(p.graphState, services, &p.desktop);
             w->load();
             return w;
         },
         1,
         [](QWidget &window, Program &p) {
             // The model run on the demo, its leaf area drawn, and the statistics of the runs.
             auto &w = static_cast<penvik::MainWindow &>(window);
             penviktest::runDemo(p.suite.path());
             w.openFiles();
             QVERIFY(platform::db::exec(w.database(), QStringLiteral("UPDATE O1_List SET Selected "
                                                                     "= 'Y' WHERE VariableID = "
                                                                     "'LAID'"))
                         .ok);
             QVERIFY(platform::db::exec(w.database(),
                                        QStringLiteral("UPDATE O1_File_Info SET Selected = 'Y'"))
                         .ok);
             w.selectionWindow()->next();
             auto *chart = qobject_cast<penvik::ChartWindow *>(w.chartWindow());
             QVERIFY(chart);
             // Every column of the statistics shows side by side, the last one too.
             QString lastColumn = QStringLiteral("the statistics did not show");
             QTimer::singleShot(50, [&lastColumn] {
                 auto *s =
                     qobject_cast<penvik::StatisticWindow *>(QApplication::activeModalWidget());
                 if (!s)
                     return;
                 const QHeaderView *h = s->table()->horizontalHeader();
                 const int last = h->count() - 1;
                 lastColumn = QStringLiteral("%1 ends at %2 of %3")
                                  .arg(s->table()->horizontalHeaderItem(last)->text())
                                  .arg(h->sectionViewportPosition(last) + h->sectionSize(last))
                                  .arg(s->table()->viewport()->width());
                 if (h->sectionViewportPosition(last) + h->sectionSize(last) <=
                     s->table()->viewport()->width())
                     lastColumn.clear();
                 else
                     lastColumn.prepend(QStringLiteral("cut: "));
             });
             chart->showStatistic();
             QVERIFY2(lastColumn.isEmpty(), qPrintable(lastColumn));
         }},
        {"Lomeda",
         [](Program &p) -> std::unique_ptr<QWidget> {
             return std::make_unique<lomeda::ui::MainWindow>(p.store, &p.desktop);
         },
         2, lomedaData},
        {"Zidador",
         [](Program &p) -> std::unique_ptr<QWidget> {
             return std::make_unique<zidador::ui::MainWindow>(p.store, &p.desktop);
         },
         2, zidadorData},
        {"Castiv",
         [](Program &p) -> std::unique_ptr<QWidget> {
             p.store.writeString(QStringLiteral("Castiv"), QStringLiteral("KAVELPath"),
                                 p.suite.path());
             // The crops the shell lists, as its settings name them.
             for (const char *crop : {"Barley", "Maize"})
                 p.store.writeInteger(QLatin1String(crop), QStringLiteral("State"), 0);
             castiv::readSettings(p.castivSettings, p.store);
             castiv::ui::Services services;
             services.chooseVariedFile = [](QWidget *, const QString &folder, const QString &,
                                            const QString &proposed) {
                 return QDir(folder).filePath(proposed);
             };
             services.showModal = [&p](QDialog &d) {
                 if (!p.inspectModal)
                     return d.exec();
                 p.inspectModal(d);
                 return int(QDialog::Rejected);
             };
             auto w = std::make_unique<castiv::ui::MainWindow>(p.castivSettings, p.store, services,
                                                               &p.desktop);
             w->setStartingCrop(QStringLiteral("Maize.DBF"));
             return w;
         },
         2,
         [](QWidget &window, Program &p) {
             // A varied experiment made from two treatments of the demo: the tree and the
             // analysis page as Create Exp leaves them.
             auto &w = static_cast<castiv::ui::MainWindow &>(window);
             w.begin();
             QTreeWidgetItem *root = w.experimentTree()->topLevelItem(0);
             QVERIFY(root && root->childCount() > 0);
             QTreeWidgetItem *experiment = root->child(0);
             experiment->child(0)->setCheckState(0, Qt::Checked);
             w.experimentClicked(experiment);
             window.findChild<QPushButton *>(QStringLiteral("plantingDateGo"))->click();
             w.createExperiment();
             QVERIFY(!w.runButton()->isHidden());
             // Graph's file browser opens at the folder of the varied experiment, in sight.
             QString browsed = QStringLiteral("the file browser did not show");
             p.inspectModal = [&browsed](QDialog &d) {
                 auto *tree = d.findChild<QTreeView *>(QStringLiteral("folderTree"));
                 if (!tree)
                     return;
                 d.show();
                 const auto inSight = [tree] {
                     const QRect at = tree->visualRect(tree->currentIndex());
                     return at.isValid() && tree->viewport()->rect().intersects(at);
                 };
                 // The folders above it are read in the background; a folder still out of
                 // sight after the wait is named below.
                 const bool seen = QTest::qWaitFor(inSight, 5000);
                 const auto *model = static_cast<const QFileSystemModel *>(tree->model());
                 browsed = model->filePath(tree->currentIndex()) +
                           (seen ? QString() : QStringLiteral(" out of sight"));
                 d.close();
             };
             w.showOutputs();
             p.inspectModal = {};
             QCOMPARE(browsed, QDir::cleanPath(p.castivSettings.workFolder));
         }},
        {"Fentro",
         [](Program &p) -> std::unique_ptr<QWidget> {
             return std::make_unique<fentro::ui::MainWindow>(
                 p.store, p.suite.file(QStringLiteral("Tools/Fentro")), &p.desktop);
         },
         2},
        {"Virmel",
         [](Program &p) -> std::unique_ptr<QWidget> {
             return std::make_unique<calibration::ui::WizardWindow>(
                 calibration::wizard::Tool::Glue, p.wizardSettings, p.store, &p.desktop);
         },
         2},
        {"Tandor",
         [](Program &p) -> std::unique_ptr<QWidget> {
             return std::make_unique<calibration::ui::WizardWindow>(
                 calibration::wizard::Tool::Calculator, p.wizardSettings, p.store, &p.desktop);
         },
         2},
        {"Prisal",
         [](Program &p) -> std::unique_ptr<QWidget> {
             toolcommon::Read_Registry(QStringLiteral("Prisal"), p.prisalSettings, p.store);
             return std::make_unique<calibration::ui::PrisalWindow>(p.prisalSettings, p.store,
                                                                    &p.desktop);
         },
         2,
         [](QWidget &window, Program &) {
             // Maize's experiments fill the nearest-genotype tree.
             auto &w = static_cast<calibration::ui::PrisalWindow &>(window);
             window.findChild<QPushButton *>(QStringLiteral("startButton"))->click();
             QTreeWidgetItem *cereals = w.cropTree->topLevelItem(0);
             w.cropTree->setCurrentItem(cereals->child(1));
             QVERIFY(w.experimentTree->topLevelItemCount() > 0);
             w.experimentTree->expandAll();
             // A treatment's observations, the tables laid out and the estimate: every grid
             // shows its values.
             w.experimentTree->topLevelItem(0)->child(0)->child(0)->setCheckState(0, Qt::Checked);
             QVERIFY(!w.observedGrid->item(0, 1)->text().isEmpty());
             w.initializeButton->click();
             w.estimateButton->click();
             QVERIFY(!w.coefficientGrid->item(0, 1)->text().isEmpty());
         }},
        {"Olbrek",
         [](Program &p) -> std::unique_ptr<QWidget> {
             return std::make_unique<olbrek::ui::MainWindow>(
                 p.store, p.suite.file(QStringLiteral("Tools/Olbrek")), &p.desktop);
         },
         2},
        {"Skyrel",
         [](Program &p) -> std::unique_ptr<QWidget> {
             return std::make_unique<skyrel::MainWindow>(
                 p.suite.path(), p.suite.file(QStringLiteral("Tools/Skyrel")), &p.desktop);
         },
         2,
         [](QWidget &window, Program &) {
             // The demo's daily files imported: the station's tree and pages show. The progress
             // box of the estimation that follows is looked at with each step it names, on
             // purpose as it is made: the work's messages can follow one another faster than a
             // loaded machine repaints the box, so watching the run alone would see only some.
             // The boxes are then looked at again as the work moves them on.
             auto &w = static_cast<skyrel::MainWindow &>(window);
             QStringList steps, problems;
             toolcommon::ProgressDialog::setCreationObserver([&](toolcommon::ProgressDialog *d) {
                 d->setMinimumDuration(0);
                 if (d->windowTitle() == QStringLiteral("Estimating parameters")) {
                     for (const char *step :
                          {"Reading weather data ..", "Performing Range Check on Data ...",
                           "Writing CLI parameters"}) {
                         d->setLabelText(QLatin1String(step));
                         d->show();
                         steps << d->labelText();
                         for (const QString &p : testsupport::fitProblems(d))
                             problems << d->labelText() + QStringLiteral(": ") + p;
                     }
                     d->hide();
                     d->setLabelText(d->windowTitle());
                 }
                 QObject::connect(d, &toolcommon::ProgressDialog::progressReported, d, [&, d] {
                     if (!d->isVisible() || steps.contains(d->labelText()))
                         return;
                     steps << d->labelText();
                     for (const QString &p : testsupport::fitProblems(d))
                         problems << d->labelText() + QStringLiteral(": ") + p;
                 });
             });
             const auto unobserve =
                 qScopeGuard([] { toolcommon::ProgressDialog::setCreationObserver(nullptr); });
             wmuitest::answerImportDialogs();
             w.importWeatherFiles();
             QVERIFY(w.stationLoaded());
             QVERIFY2(steps.contains(QStringLiteral("Performing Range Check on Data ...")),
                      qPrintable(steps.join(QLatin1Char('|'))));
             QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
         }},
    };
    return cases;
}

} // namespace

class ProgramScreenFitTest : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        testsupport::useScreenSize();
        screenfit::useShortTempFolder();
    }

private slots:
    void initTestCase() { screenfit::nameTempFolders(); }
    void everyWindowFits_data()
    {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < programCases().size(); ++i)
            QTest::addRow("%s", programCases()[i].name) << int(i);
    }
    void everyWindowFits()
    {
        QFETCH(int, index);
        const ProgramCase &c = programCases()[size_t(index)];
        Program program;
        toolcommon::MessageBoxRecorder boxes;
        boxes.defaultAnswer = QMessageBox::No;
        std::unique_ptr<QWidget> window = c.open(program);
        std::function<void()> withData;
        if (c.withData)
            withData = [&] { c.withData(*window, program); };
        screenfit::walkProgram(*window, {QStringLiteral("Exit"), QStringLiteral("Quit")},
                               c.minWindows, {}, withData);
        // What the program said on the way, for a walk that stopped short.
        if (QTest::currentTestFailed())
            for (const QString &text : boxes.texts())
                qInfo("message: %s", qPrintable(text));
    }
    // The desktop service's file dialogs, on a folder of the suite once its files have loaded:
    // names, sizes and dates whole, in the list and in the details, as the user switches to them.
    void fileChoosersShowWholeTexts()
    {
        testsupport::TempSuite suite;
        toolcommon::Desktop desktop;
        testsupport::WindowWalk walk;
        walk.closeModal = false;
        // A file and a folder modified at the date the details column needs most room for:
        // the widest month and day, hour, minute and second of the locale's short form.
        const QFontMetrics metrics(QApplication::font());
        QDateTime widest;
        for (int month = 1; month <= 12; ++month)
            for (const QTime time : {QTime(8, 58, 58), QTime(12, 58, 58), QTime(22, 58, 58)}) {
                const QDateTime at(QDate(2026, month, 28), time);
                const auto width = [&](const QDateTime &d) {
                    return metrics.horizontalAdvance(
                        QLocale::system().toString(d, QLocale::ShortFormat));
                };
                if (!widest.isValid() || width(at) > width(widest))
                    widest = at;
            }
        const QString datedFile = suite.file(QStringLiteral("DATED.TXT"));
        const QString datedFolder = suite.file(QStringLiteral("Dated"));
        QVERIFY(QDir().mkpath(datedFolder));
        {
            QFile f(datedFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("dated\r\n");
        }
        const auto stamp = std::filesystem::file_time_type::clock::from_sys(
            std::chrono::sys_seconds(std::chrono::seconds(widest.toSecsSinceEpoch())));
        for (const QString &path : {datedFile, datedFolder})
            std::filesystem::last_write_time(path.toStdString(), stamp);
        // The dialogs remember their places, column widths and view among Qt's own settings:
        // kept in the test's folder, each dialog opens as on a first start, neither reading nor
        // changing what the user's dialogs remember.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           suite.driveRoot() + QStringLiteral("/config"));
        const QByteArray home = qgetenv("HOME");
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", home);
            QSettings::setPath(
                QSettings::NativeFormat, QSettings::UserScope,
                QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        });
        int checked = 0;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll.stop();
            // Each view as the user switches to it; a dialog that fails is closed all the same.
            [&] {
                const auto *list =
                    dialog->findChild<QAbstractItemView *>(QStringLiteral("listView"));
                const auto *details =
                    dialog->findChild<QAbstractItemView *>(QStringLiteral("treeView"));
                auto *listMode =
                    dialog->findChild<QAbstractButton *>(QStringLiteral("listModeButton"));
                auto *detailMode =
                    dialog->findChild<QAbstractButton *>(QStringLiteral("detailModeButton"));
                QVERIFY(list && details && listMode && detailMode);
                // The files are listed once the folder has been read.
                const auto listed = [](const QAbstractItemView *v) {
                    return v->isVisible() && v->model()->rowCount(v->rootIndex()) > 0;
                };
                // Checked once it fits, or after a while with what still does not.
                QTest::mouseClick(listMode, Qt::LeftButton);
                QVERIFY(QTest::qWaitFor([&] { return listed(list); }));
                testsupport::waitUntilFits(dialog);
                walk.check(dialog);
                QTest::mouseClick(detailMode, Qt::LeftButton);
                QVERIFY(QTest::qWaitFor([&] { return listed(details); }));
                testsupport::waitUntilFits(dialog);
                walk.check(dialog);
                // The dates are read with the details scrolled to their right end.
                QScrollBar *sideways = details->horizontalScrollBar();
                if (sideways->isVisible()) {
                    sideways->setValue(sideways->maximum());
                    testsupport::waitUntilFits(dialog);
                    walk.check(dialog);
                }
                // Back to the list, so the dialog's remembered view stays as it was.
                QTest::mouseClick(listMode, Qt::LeftButton);
                ++checked;
            }();
            dialog->reject();
            poll.start();
        });
        poll.start(20);
        // The dialogs name the home folder at their side: one of a long user name.
        const QString longHome =
            suite.driveRoot() + QStringLiteral("/agronomist-of-the-northern-research-station");
        QDir().mkpath(longHome);
        qputenv("HOME", longHome.toLocal8Bit());
        // The suite folder holds long names (the licence, the citation note).
        const QString folder = suite.path();
        desktop.openFileName(nullptr, QStringLiteral("Open"), folder,
                             QStringLiteral("All files (*)"));
        desktop.openFileNames(nullptr, QStringLiteral("Open"), folder,
                              QStringLiteral("All files (*)"));
        desktop.saveFileName(nullptr, QStringLiteral("Save"), folder + QStringLiteral("/NEW.TXT"),
                             QStringLiteral("All files (*)"));
        desktop.folderName(nullptr, QStringLiteral("Folder"), suite.path());
        QCOMPARE(checked, 4);
        QVERIFY2(walk.failures().isEmpty(), qPrintable(walk.failures().join(QLatin1Char('\n'))));
    }
};

KAVEL_QTEST_MAIN(ProgramScreenFitTest)
#include "program_windows_uitest.moc"
