// The shell's main road: start on a suite, choose maize, an experiment and two treatments,
// Run; the batch file is written, the model runs, the Analysis page lists its outputs; a model
// that stops with an error shows the Error button. The road is the same in the shell's second
// build, whose crop names are 16 characters wide.
#include "platform/testsupport/qtest_main.h"
#include "shell/ui/main_window.h"
#include "shell/ui/model_run_dialog.h"
#include "tool_common/ui/message_box.h"

#include "platform/testsupport/temp_suite.h"
#include "shell/tests/suite_parts.h"
#include "shell/tests/ui_test_helpers.h"

#include "platform/files.h"
#include "platform/process.h"
#include "platform/settings_store.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace
{

// Starts the model for real; every other program is only recorded.
class ModelStartingLauncher : public shelltest::RecordingLauncher
{
public:
    platform::LaunchResult start(const QString &program, const QStringList &arguments,
                                 const QString &folder) override
    {
        const platform::LaunchResult recorded =
            RecordingLauncher::start(program, arguments, folder);
        if (QFileInfo(program).fileName().startsWith(QLatin1String("Rovanta045")))
            return shell::Launcher::start(program, arguments, folder);
        return recorded;
    }
    platform::LaunchResult startModel(const QString &program, const QStringList &arguments,
                                      const QString &folder,
                                      std::function<void(int)> finished) override
    {
        RecordingLauncher::start(program, arguments, folder);
        return shell::Launcher::startModel(program, arguments, folder, std::move(finished));
    }
};

constexpr auto readAll = &shelltest::readFile;

// The crop-model stand-in as the build left it beside this test's folder.
QString builtModel()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../crop_model_stand_in/Rovanta045"));
}

} // namespace

class MainRoadTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void runTwoTreatmentsAndListOutputs_data();
    void runTwoTreatmentsAndListOutputs();
    void aFolderClickedRunsTheCropShown_data();
    void aFolderClickedRunsTheCropShown();
    void modelErrorShowsErrorButton();
    void refusalsAndOverwritePrompt();
    void runReportsItsOutcomeAndRefreshesLists();
    void plottingSendsOutputsToTheirProgram();
    void placeAndSplittersAreKeptFromStartToStart();

private:
    std::unique_ptr<testsupport::TempSuite> m_suite;
    std::unique_ptr<ModelStartingLauncher> m_launcher;
    std::unique_ptr<toolcommon::MessageBoxRecorder> m_boxes;
    std::unique_ptr<shell::MainWindow> m_form;
    QString m_maize;

    QTreeWidget *expList() { return m_form->findChild<QTreeWidget *>("ExpListView"); }
    QListWidget *treatments() { return m_form->findChild<QListWidget *>("TreatmentList"); }
    void startShell(shell::Edition edition = shell::Edition::First);
    void checkExperiment(int row);
};

void MainRoadTest::init()
{
    m_suite = std::make_unique<testsupport::TempSuite>(suiteparts::shellRunParts());
    m_maize = m_suite->path() + "/Maize";
    QVERIFY(QFileInfo::exists(m_maize + "/DEMO2601.MZX"));
    // The model goes where the demo profile's MMZ entry points: the suite folder.
    QVERIFY2(QFileInfo::exists(builtModel()), "build the crop-model stand-in first");
    QVERIFY(QFile::copy(builtModel(), m_suite->path() + "/Rovanta045"));
    QVERIFY(
        QFile::setPermissions(m_suite->path() + "/Rovanta045", QFile::permissions(builtModel())));
    m_launcher = std::make_unique<ModelStartingLauncher>();
    m_boxes = std::make_unique<toolcommon::MessageBoxRecorder>();
}

void MainRoadTest::cleanup()
{
    // The shell does not wait for the model; let a run end before its folder goes away.
    if (!QTest::qWaitFor([] { return !platform::isRunning(QStringLiteral("Rovanta045")); }, 10000))
        qWarning("The crop model was still running 10 s after the test");
    m_form.reset();
    m_boxes.reset();
    m_launcher.reset();
    m_suite.reset();
}

void MainRoadTest::startShell(shell::Edition edition)
{
    shelltest::openMainForm(m_form, m_suite->path(), m_launcher.get(), {}, edition);
    QVERIFY(m_form->selectTreeRow(shell::Rows::Maize));
    QCOMPARE(m_form->selectedNodeText(), QString("Maize"));
    QCOMPARE(m_form->windowTitle(), QString("KAVEL Version 4.5.0.2"));
}

void MainRoadTest::checkExperiment(int row)
{
    QTreeWidgetItem *item = expList()->topLevelItem(row);
    QVERIFY(item);
    item->setCheckState(0, Qt::Checked); // the row's box: every treatment selected
}

void MainRoadTest::aFolderClickedRunsTheCropShown_data()
{
    QTest::addColumn<bool>("secondBuild");
    QTest::addColumn<QString>("folder");
    QTest::newRow("KAVEL45, Legumes") << false << "Legumes";
    QTest::newRow("second build, Root Crops") << true << "Root Crops";
}

// A click on a crop group leaves the maize list; Run sets the run up for maize, the crop of
// the experiments shown, and the model runs in the maize folder.
void MainRoadTest::aFolderClickedRunsTheCropShown()
{
    QFETCH(bool, secondBuild);
    QFETCH(QString, folder);
    startShell(secondBuild ? shell::Edition::Second : shell::Edition::First);
    auto *tree = m_form->findChild<QTreeWidget *>("cropTree");
    QTreeWidgetItem *group = nullptr; // the group under "Crops"
    for (QTreeWidgetItem *item : tree->findItems(folder, Qt::MatchRecursive))
        if (item->parent() && item->parent()->text(0) == "Crops")
            group = item;
    QVERIFY(group);
    tree->scrollToItem(group);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(group).center());
    QCOMPARE(m_form->selectedNodeText(), folder);
    QCOMPARE(expList()->topLevelItem(0)->text(2), QString("DEMO2601.MZX"));
    checkExperiment(0);

    QTest::mouseClick(m_form->findChild<QToolButton *>("runButton"), Qt::LeftButton);
    shell::ModelRunDialog *dialog = m_form->simulationDialog();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->cropName().trimmed(), QString("Maize"));
    QCOMPARE(dialog->treatments().size(), size_t(4));
    QTest::mouseClick(dialog->findChild<QPushButton *>("runModelButton"), Qt::LeftButton);
    QVERIFY2(m_boxes->texts().isEmpty(), qPrintable(m_boxes->texts().join('|')));
    const QByteArray batch = readAll(m_maize + "/KAVBatch.v45");
    QVERIFY(batch.startsWith("$BATCH(MAIZE)\r\n"));
    QVERIFY(batch.contains("/Rovanta045 MZKAV045 B KAVBatch.v45\r\n"));
    QCOMPARE(m_launcher->starts.size(), 1);
    QCOMPARE(m_launcher->starts[0].folder, m_maize);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_maize + "/OUTPUT.LST"), 20000);
}

void MainRoadTest::runTwoTreatmentsAndListOutputs_data()
{
    QTest::addColumn<bool>("secondBuild");
    QTest::newRow("KAVEL45") << false;
    QTest::newRow("second build") << true;
}

void MainRoadTest::runTwoTreatmentsAndListOutputs()
{
    QFETCH(bool, secondBuild);
    startShell(secondBuild ? shell::Edition::Second : shell::Edition::First);
    const QByteArray cropName = secondBuild ? "Maize           " : "Maize        ";
    QCOMPARE(expList()->topLevelItemCount(), 2);
    QCOMPARE(expList()->topLevelItem(0)->text(2), QString("DEMO2601.MZX"));
    QVERIFY(!m_form->runEnabled());

    checkExperiment(0);
    QCOMPARE(treatments()->count(), 4);
    QCOMPARE(treatments()->item(0)->text(), QString("[ 1 ] Rainfed, no N            "));
    QVERIFY(m_form->runEnabled());
    // Keep treatments 1 and 3.
    treatments()->item(1)->setCheckState(Qt::Unchecked);
    treatments()->item(3)->setCheckState(Qt::Unchecked);
    QVERIFY(m_form->runEnabled());
    const auto selected = m_form->database().selectedTreatments(m_form->currentTable());
    QCOMPARE(selected.size(), size_t(2));

    m_form->loadExperimentData(0);
    shell::ModelRunDialog *dialog = m_form->simulationDialog();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->treatments().size(), size_t(2));
    QTest::mouseClick(dialog->findChild<QPushButton *>("runModelButton"), Qt::LeftButton);

    // The batch file: header lines and two rows in fixed columns.
    const QByteArray batch = readAll(m_maize + "/KAVBatch.v45");
    const QList<QByteArray> lines = batch.split('\n');
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines[0], QByteArray("$BATCH(MAIZE)\r"));
    QCOMPARE(lines[2], "! Directory    : " + QFile::encodeName(m_maize) + "\r");
    // The model by its native path, not the profile's drive form.
    QCOMPARE(lines[3], "! Command Line : " + QFile::encodeName(QFileInfo(m_maize).path()) +
                           "/Rovanta045 MZKAV045 B KAVBatch.v45\r");
    QCOMPARE(lines[4], "! Crop         : " + cropName + "\r");
    QCOMPARE(lines[5], QByteArray("! Experiment   : DEMO2601.MZX\r"));
    QCOMPARE(lines[6], QByteArray("! ExpNo        : 1\r"));
    const QByteArray experiment = QFile::encodeName(m_maize + "/DEMO2601.MZX");
    QCOMPARE(lines[10],
             experiment.leftJustified(92, ' ') + "      1      1      0      0      0\r");
    QCOMPARE(lines[11],
             experiment.leftJustified(92, ' ') + "      3      1      0      0      0\r");
    QVERIFY(batch.endsWith("\r\n"));

    // The model ran in the crop's data folder with the module, run mode and batch file.
    QCOMPARE(m_launcher->starts.size(), 1);
    QCOMPARE(m_launcher->starts[0].program, m_suite->path() + "/Rovanta045");
    QCOMPARE(m_launcher->starts[0].arguments, (QStringList{"MZKAV045", "B", "KAVBatch.v45"}));
    QCOMPARE(m_launcher->starts[0].folder, m_maize);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_maize + "/OUTPUT.LST"), 20000);

    dialog->showAnalysisPage();
    auto *files = dialog->findChild<QListWidget *>("outputFileList");
    QStringList listed;
    for (int i = 0; i < files->count(); ++i)
        listed << files->item(i)->text();
    for (const char *output : {"PlantGro.OUT", "DEMO2601.OPG", "Summary.OUT", "Overview.OUT"})
        QVERIFY2(listed.contains(output), output);
    QVERIFY(!listed.contains("OUTPUT.LST"));
    QVERIFY(dialog->findChild<QPushButton *>("Error")->isHidden());
    QVERIFY(m_boxes->texts().isEmpty());
    if (qEnvironmentVariableIsSet("KAVEL_SCREENSHOTS")) {
        const QString shots = qEnvironmentVariable("KAVEL_SCREENSHOTS");
        dialog->grab().save(shots + "/analysis.png");
        dialog->showModelPage();
        dialog->grab().save(shots + "/simulation.png");
        m_form->grab().save(shots + "/main.png");
    }

    // Closing writes the settings and the profile listing beside the profile.
    m_form->close();
    QVERIFY(QFileInfo::exists(m_suite->path() + "/KAVELPRO.TXT"));
    platform::SettingsStore store;
    QCOMPARE(store.readInteger("Profile", "ProgramStarts", 0), 1);
    QCOMPARE(store.readString("Maize", "Crop"), QString::fromLatin1(cropName));
}

void MainRoadTest::modelErrorShowsErrorButton()
{
    startShell();
    checkExperiment(0);
    QVERIFY(m_form->runEnabled());
    // The experiment file goes away between listing and running: the model stops with an error.
    QVERIFY(QFile::remove(m_maize + "/DEMO2601.MZX"));
    m_form->loadExperimentData(2); // Batch: runs without showing the dialog
    shell::ModelRunDialog *dialog = m_form->simulationDialog();
    QVERIFY(!dialog->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_maize + "/Error.out"), 10000);
    dialog->showAnalysisPage();
    QVERIFY(!dialog->findChild<QPushButton *>("Error")->isHidden());
    QVERIFY(dialog->findChild<QPushButton *>("Warning")->isHidden());
    QTest::mouseClick(dialog->findChild<QPushButton *>("Error"), Qt::LeftButton);
    // The message file goes to the text editor when the machine has one (xdg-open, say),
    // otherwise to the desktop's application.
    const QString errorFile = platform::findFileCaseInsensitive(m_maize, "Error.out");
    const auto &starts = m_launcher->starts;
    const bool edited = !starts.isEmpty() && starts.back().arguments == QStringList{errorFile};
    QVERIFY2(edited || m_launcher->opened.value(0) == errorFile, qPrintable(errorFile));
}

void MainRoadTest::refusalsAndOverwritePrompt()
{
    startShell();
    shell::ModelRunDialog *dialog = m_form->simulationDialog();
    // Nothing selected: nothing written.
    m_form->loadExperimentData(2);
    QCOMPARE(m_boxes->texts(), QStringList{"There are no treatments selected!"});
    QVERIFY(!QFileInfo::exists(m_maize + "/KAVBatch.v45"));

    // An existing batch file with "Prompt before overwrite": No, then cancelling the save dialog.
    QFile old(m_maize + "/KAVBatch.v45");
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("kept\r\n");
    old.close();
    m_form->settings().ShellOptions[shell::OptPrompt] = true;
    checkExperiment(0);
    m_boxes->shown.clear();
    m_boxes->answers = {QMessageBox::No};
    dialog->chooseBatchFile = [](const QString &) { return QString(); };
    m_form->loadExperimentData(2);
    QCOMPARE(m_boxes->texts(),
             (QStringList{"The file " + m_maize + "/KAVBatch.v45 already exists.  Overwrite?",
                          "Exiting the model run!"}));
    QCOMPARE(readAll(m_maize + "/KAVBatch.v45"), QByteArray("kept\r\n"));

    // Saved elsewhere instead: that file is written and the model is told its full path.
    QDir().mkpath(m_suite->path() + "/Saved");
    const QString saved = m_suite->path() + "/Saved/Trial.KV4";
    m_boxes->answers = {QMessageBox::No};
    dialog->chooseBatchFile = [saved](const QString &) { return saved; };
    m_form->loadExperimentData(2);
    QVERIFY(readAll(saved).startsWith("$BATCH(MAIZE)\r\n"));
    QCOMPARE(readAll(m_maize + "/KAVBatch.v45"), QByteArray("kept\r\n"));
    QCOMPARE(m_launcher->starts.last().arguments, (QStringList{"MZKAV045", "B", saved}));

    // Sensitivity keeps only the first treatment and says so; the run mode is E. (One run at
    // a time: the batch run ends first.)
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->modelRunning(), 30000);
    m_form->settings().ShellOptions[shell::OptPrompt] = false;
    m_boxes->shown.clear();
    m_form->loadExperimentData(1);
    QCOMPARE(
        m_boxes->texts(),
        QStringList{"Only the first treatment selected will be used in sensitivity analysis."});
    QCOMPARE(m_launcher->starts.last().arguments, (QStringList{"MZKAV045", "E", "KAVBatch.v45"}));
    QCOMPARE(readAll(m_maize + "/KAVBatch.v45").count("DEMO2601.MZX"), 2); // header and one row
}

void MainRoadTest::plottingSendsOutputsToTheirProgram()
{
    // A graph program where the settings expect it.
    QDir().mkpath(m_suite->path() + "/Tools/Penvik");
    QFile graph(m_suite->path() + "/Tools/Penvik/Penvik");
    QVERIFY(graph.open(QIODevice::WriteOnly));
    graph.close();
    for (const char *name : {"PlantGro.OUT", "Summary.OUT"}) {
        QFile f(m_maize + "/" + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    startShell();
    m_form->loadExperimentData(0); // the dialog opens on the crop chosen in the tree
    shell::ModelRunDialog *dialog = m_form->simulationDialog();
    dialog->showAnalysisPage();
    auto *files = dialog->findChild<QListWidget *>("outputFileList");
    QCOMPARE(files->count(), 2);
    auto *plot = dialog->findChild<QPushButton *>("plotButton");
    QVERIFY(!plot->isEnabled());
    files->item(1)->setCheckState(Qt::Checked); // Summary.OUT alone is not graphable
    QVERIFY(plot->isEnabled());
    QTest::mouseClick(plot, Qt::LeftButton);
    QCOMPARE(m_boxes->texts(), QStringList{"No graphable files were selected."});
    files->item(0)->setCheckState(Qt::Checked);
    QTest::mouseClick(plot, Qt::LeftButton);
    QCOMPARE(m_launcher->starts.size(), 1);
    QCOMPARE(m_launcher->starts[0].program, m_suite->path() + "/Tools/Penvik/Penvik");
    QCOMPARE(m_launcher->starts[0].arguments,
             QStringList{m_suite->path() + "," + m_maize + ",PlantGro.OUT"});
}

void MainRoadTest::runReportsItsOutcomeAndRefreshesLists()
{
    startShell();
    checkExperiment(0);
    QCOMPARE(treatments()->count(), 4);
    auto *generic = m_form->findChild<QListWidget *>("genericOutputList");
    QCOMPARE(generic->count(), 0);

    m_form->loadExperimentData(0);
    shell::ModelRunDialog *dialog = m_form->simulationDialog();
    QTest::mouseClick(dialog->findChild<QPushButton *>("runModelButton"), Qt::LeftButton);
    // The window is not blocked while the model runs; the run ends with its outcome.
    QVERIFY(dialog->runStatus().startsWith("Running the model on 4 treatment(s)"));
    QTRY_VERIFY_WITH_TIMEOUT(dialog->runStatus().contains("finished"), 30000);
    QCOMPARE(dialog->runStatus(), QString("Model run finished: 4 treatment(s)."));
    QVERIFY(dialog->findChild<QPushButton *>("Error")->isHidden());

    // The main window lists the new outputs without Refresh, and the ticks stay.
    QStringList listed;
    for (int i = 0; i < generic->count(); ++i)
        listed << QFileInfo(generic->item(i)->text()).fileName();
    QVERIFY2(listed.contains("Summary.OUT"), qPrintable(listed.join(',')));
    QVERIFY(listed.contains("PlantGro.OUT"));
    QCOMPARE(m_form->database().selectedTreatments(m_form->currentTable()).size(), size_t(4));
    QCOMPARE(expList()->topLevelItem(0)->checkState(0), Qt::Checked);
    QVERIFY(m_form->runEnabled());
    QCOMPARE(m_form->statusBar()->currentMessage(), dialog->runStatus());

    // A run the model refuses (a planting day past the year's end) fails with its exit code;
    // the outputs it did not write are marked as old.
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    for (const char *name : {"PlantGro.OUT", "Summary.OUT"}) {
        QFile out(m_maize + "/" + name);
        QVERIFY(out.open(QIODevice::ReadWrite));
        QVERIFY(out.setFileTime(hourAgo, QFileDevice::FileModificationTime));
    }
    QByteArray experiment = readAll(m_maize + "/DEMO2601.MZX");
    experiment.replace(" 1 GE              1     1     S 26110",
                       " 1 GE              1     1     S 26400");
    QVERIFY(shelltest::writeFile(m_maize + "/DEMO2601.MZX", experiment));
    m_form->loadExperimentData(0);
    QTest::mouseClick(dialog->findChild<QPushButton *>("runModelButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->runStatus().contains("failed"), 30000);
    QVERIFY2(dialog->runStatus().contains("exit code 99"), qPrintable(dialog->runStatus()));
    QVERIFY(!dialog->findChild<QPushButton *>("Error")->isHidden());
    auto *files = dialog->findChild<QListWidget *>("outputFileList");
    bool sawOld = false;
    for (int i = 0; i < files->count(); ++i)
        if (files->item(i)->text() == "PlantGro.OUT")
            sawOld = files->item(i)->data(shell::ModelRunDialog::OldOutputRole).toBool();
    QVERIFY(sawOld);
}

void MainRoadTest::placeAndSplittersAreKeptFromStartToStart()
{
    startShell();
    m_form->findChild<QCheckBox *>("PreviewCheck")->setChecked(true);
    m_form->setGeometry(QRect(140, 90, 940, 660));
    auto splitters = [this] {
        return QList<QSplitter *>{m_form->findChild<QSplitter *>("mainSplit"),
                                  m_form->findChild<QSplitter *>("RightSplit")};
    };
    splitters()[0]->setSizes({230, 700});
    splitters()[1]->setSizes({380, 170});
    const QRect placed = m_form->geometry();
    const QList<int> tree = splitters()[0]->sizes();
    const QList<int> list = splitters()[1]->sizes();
    QVERIFY(m_form->close());
    m_form.reset();
    // Started again and again: the window stays where it was, the experiment list keeps its
    // rows.
    for (int start = 0; start < 3; ++start) {
        shelltest::openMainForm(m_form, m_suite->path(), m_launcher.get());
        QCOMPARE(m_form->geometry(), placed);
        QCOMPARE(splitters()[0]->sizes(), tree);
        QCOMPARE(splitters()[1]->sizes(), list);
        QVERIFY(m_form->close());
        m_form.reset();
    }
}

KAVEL_QTEST_MAIN(MainRoadTest)
#include "main_road_uitest.moc"
