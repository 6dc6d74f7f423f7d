// The simulation dialog on its own: options, run modes by experiment kind, the sequence layout,
// the control file and its levels dialog, and the "Current" summary output.
#include "platform/testsupport/qtest_main.h"
#include "shell/ui/model_run_dialog.h"
#include "shell/ui/properties_dialog.h"
#include "shell/ui/run_debug_dialog.h"
#include "tool_common/control_levels/control_levels_dialog.h"
#include "tool_common/ui/message_box.h"

#include "platform/testsupport/temp_suite.h"
#include "shell/tests/suite_parts.h"
#include "shell/tests/ui_test_helpers.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <unistd.h>

using shelltest::RecordingLauncher;
using shelltest::writeFixture;

namespace
{

// Splits on the line feed alone, so a line written with CRLF keeps its "\r", and the comparisons
// in the tests spell that "\r" out. Text that ends in a line feed gives one empty last element. A
// file that cannot be opened gives an empty list, not a test failure.
QList<QByteArray> batchLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().split('\n');
}

} // namespace

// QtTest calls init() before and cleanup() after each test slot, so each test gets its own
// temporary suite and dialogs. A test picks a crop, adds treatment rows, runs the model, then
// checks what the launcher recorded, what the batch file holds and which message boxes came up.
// The table, profile, settings and launcher are plain members that live through all the tests, so
// what a test changes in them has to be put back.
class ModelExecTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void seasonalRunUsesModeNAndOffersCurrent();
    void currentWaitsWhileTheModelRuns();
    void sequenceCropPutsSequenceInSQ();
    void sensitivityTakesOneTreatment();
    void controlFileOptionAndLevels();
    void debugModeRunsTheEditedCommandLine();
    void picturesSwapOnDoubleClick();
    void batchFileThatCannotBeWritten();
    void debuggerStartsTheConsole();
    void propertiesShowTheExperiment();
    void runWithWarningsSaysSoUntilTheNextShowing();
    void readOnlyDataFolderLeavesRunDisabledWithTheReason();

private:
    std::unique_ptr<testsupport::TempSuite> m_suite;
    shell::CropTable m_table;
    shell::SuiteProfile m_profile;
    shell::ProgramSettings m_settings;
    RecordingLauncher m_launcher;
    std::unique_ptr<toolcommon::MessageBoxRecorder> m_boxes;
    std::unique_ptr<shell::RunDebugDialog> m_debug;
    std::unique_ptr<shell::ModelRunDialog> m_dialog;

    shell::ShellContext context();
    int cropItem(const QString &name);
};

// The table, profile, settings and launcher go in by address, so a test can change m_settings or
// m_profile after init() and the dialogs already built see the change. The drive root is read from
// m_suite here, so the suite must exist before the first call.
shell::ShellContext ModelExecTest::context()
{
    shell::ShellContext c;
    c.table = &m_table;
    c.profile = &m_profile;
    c.settings = &m_settings;
    c.launcher = &m_launcher;
    c.driveRoot = m_suite->driveRoot();
    return c;
}

// Turns a display name into the index that setCropIndex takes. Names are padded with spaces, hence
// the trim before comparing. An unknown name gives -1.
int ModelExecTest::cropItem(const QString &name)
{
    int count = 0;
    // The last position is itself a valid entry, so the bound is inclusive.
    for (int position = 0; position <= shell::LastCropSettingsPosition; ++position) {
        const QString display = m_table.atPosition(position).DisplayName;
        // An entry whose name starts with a space is passed over without being counted, so the
        // index can be lower than the table position. With "Maize", " x", "Wheat" at positions 0
        // to 2, "Wheat" gives 1.
        if (display.startsWith(' '))
            continue;
        if (display.trimmed() == name)
            return count;
        ++count;
    }
    return -1;
}

// The order matters: the suite comes first because the paths and the context depend on it, then
// the profile and settings, and the dialogs that use them last.
void ModelExecTest::init()
{
    m_suite = std::make_unique<testsupport::TempSuite>(suiteparts::shellRunParts());
    // A model where the profile points.
    writeFixture(m_suite->path() + "/Rovanta045", "#!/bin/sh\n");
    // The fixture is written as plain text, and on Unix a file needs the execute bit to count as a
    // program.
    QFile::setPermissions(m_suite->path() + "/Rovanta045",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_profile = shell::SuiteProfile();
    m_profile.ProfilePath = m_suite->file("KAVELPRO.v45");
    QVERIFY(m_profile.GetProPathData().ok);
    // Starting from default settings drops what an earlier test set, such as the debug option or
    // an analysis program.
    m_settings = shell::ProgramSettings();
    m_settings.ProgramFolder = m_suite->path();
    m_settings.SuiteFolder = m_suite->path();
    m_launcher.starts.clear();
    m_launcher.askedRunning.clear();
    m_launcher.running = false;
    // The recorder is in place before the dialogs are built, so a message box raised by either of
    // them ends up in its list.
    m_boxes = std::make_unique<toolcommon::MessageBoxRecorder>();
    // The run dialog is given a bare pointer to the debug dialog, so the debug dialog is built
    // first, and cleanup() destroys it second.
    m_debug = std::make_unique<shell::RunDebugDialog>(context());
    m_dialog = std::make_unique<shell::ModelRunDialog>(context(), m_debug.get(), nullptr);
}

void ModelExecTest::cleanup()
{
    m_dialog.reset();
    m_debug.reset();
    m_boxes.reset();
    m_suite.reset();
}

void ModelExecTest::seasonalRunUsesModeNAndOffersCurrent()
{
    const QString seasonal = m_suite->path() + "/Seasonal";
    writeFixture(seasonal + "/DEMO2601.SNX", "*EXP.DETAILS: DEMO2601SN SEASONAL\r\n");
    // A seasonal analysis program where the settings expect it.
    m_settings.AnalysisPrograms[shell::AnalysisSeasonal] =
        m_suite->path() + "/Tools/Lomeda/Lomeda.exe";
    writeFixture(m_suite->path() + "/Tools/Lomeda/Lomeda", "");

    m_dialog->setCropIndex(cropItem("Seasonal"));
    m_dialog->show();
    // The key holds four fields of two characters each. With the last argument false, the second
    // field goes to the second number of the batch row and the third number is 0: " 2 3 0 0"
    // becomes 2 3 0 0 0.
    m_dialog->addTreatment(
        toolcommon::run::treatmentRowFromKey(" 1 1 0 0", "Dry", "DEMO2601.SNX", false));
    m_dialog->addTreatment(
        toolcommon::run::treatmentRowFromKey(" 2 3 0 0", "Wet", "DEMO2601.SNX", false));
    QTest::mouseClick(m_dialog->findChild<QPushButton *>("runModelButton"), Qt::LeftButton);

    QCOMPARE(m_launcher.starts.size(), 1);
    QCOMPARE(m_launcher.starts[0].arguments, (QStringList{"MZKAV045", "N", "KAVBatch.v45"}));
    QCOMPARE(m_launcher.starts[0].folder, seasonal);
    const QList<QByteArray> lines = batchLines(seasonal + "/KAVBatch.v45");
    QCOMPARE(lines[0], QByteArray("$BATCH(SEASONAL)\r"));
    // Ten lines come before the treatments, so the first row is at index 10 and the second at
    // index 11.
    QVERIFY(lines[10].endsWith("      1      1      0      0      0\r"));
    QVERIFY(lines[11].endsWith("      2      3      0      0      0\r")); // RP from S, SQ 0

    // "Current" hands the experiment's summary output to the seasonal analysis program once
    // the model has written it.
    auto *current = m_dialog->findChild<QPushButton *>("currentOutputsButton");
    QVERIFY(!current->isHidden());
    // The button already names the summary file before that file exists. The path is the
    // experiment's own, with the extension changed from SNX to OSU.
    QCOMPARE(current->toolTip(), seasonal + "/DEMO2601.OSU");
    writeFixture(seasonal + "/DEMO2601.OSU", "*SUMMARY : DEMO2601SN\r\n");
    m_dialog->showAnalysisPage();
    QCOMPARE(m_launcher.starts.size(), 2);
    // The setting says "Lomeda.exe" but the file on disk has no extension, and it is the file on
    // disk that gets started.
    QCOMPARE(m_launcher.starts[1].program, m_suite->path() + "/Tools/Lomeda/Lomeda");
    QCOMPARE(m_launcher.starts[1].arguments, QStringList{seasonal + "/DEMO2601.OSU"});
    QCOMPARE(m_dialog->findChild<QPushButton *>("plotButton")->text(), QString("Analyze"));
}

void ModelExecTest::currentWaitsWhileTheModelRuns()
{
    const QString seasonal = m_suite->path() + "/Seasonal";
    writeFixture(seasonal + "/DEMO2601.SNX", "*EXP.DETAILS: DEMO2601SN SEASONAL\r\n");
    writeFixture(seasonal + "/DEMO2601.OSU", "*SUMMARY : DEMO2601SN\r\n");
    m_settings.AnalysisPrograms[shell::AnalysisSeasonal] =
        m_suite->path() + "/Tools/Lomeda/Lomeda.exe";
    writeFixture(m_suite->path() + "/Tools/Lomeda/Lomeda", "");
    m_dialog->setCropIndex(cropItem("Seasonal"));
    m_dialog->addTreatment(
        toolcommon::run::treatmentRowFromKey(" 1 1 0 0", "Dry", "DEMO2601.SNX", false));
    m_dialog->runModel();
    QCOMPARE(m_launcher.starts.size(), 1);

    // While the model still runs, its summary output is not handed on; the user is told.
    m_launcher.running = true;
    m_dialog->showAnalysisPage();
    // The launcher is asked by the model's name with ".EXE", although the fixture file is called
    // plain "Rovanta045".
    QCOMPARE(m_launcher.askedRunning, QStringList{"Rovanta045.EXE"});
    QCOMPARE(m_boxes->texts(), QStringList{"Unable to automatically load current output file.\r"
                                           "The model is still running."});
    // Still only the model's own start: the refused request added nothing.
    QCOMPARE(m_launcher.starts.size(), 1);

    // Once it has ended, "Current" starts the analysis program on the summary output.
    m_launcher.running = false;
    QTest::mouseClick(m_dialog->findChild<QPushButton *>("currentOutputsButton"), Qt::LeftButton);
    QCOMPARE(m_launcher.starts.size(), 2);
    QCOMPARE(m_launcher.starts[1].arguments, QStringList{seasonal + "/DEMO2601.OSU"});
    QCOMPARE(m_launcher.starts[1].folder, seasonal);

    // An ordinary experiment hides "Current" again: nothing is started on the next visit.
    m_dialog->clearForRun();
    m_dialog->setCropIndex(cropItem("Maize"));
    m_dialog->addTreatment(
        toolcommon::run::treatmentRowFromKey(" 1 1 0 0", "T", "DEMO2601.MZX", false));
    m_dialog->runModel();
    QVERIFY(m_dialog->findChild<QPushButton *>("currentOutputsButton")->isHidden());
    // Emptied so that the check after the next visit speaks for that visit alone and not for the
    // question asked earlier.
    m_launcher.askedRunning.clear();
    m_dialog->showAnalysisPage();
    QVERIFY(m_launcher.askedRunning.isEmpty());
    // The three starts are the seasonal model, the analysis program and the maize model.
    QCOMPARE(m_launcher.starts.size(), 3); // the model only
}

void ModelExecTest::sequenceCropPutsSequenceInSQ()
{
    const QString sequence = m_suite->path() + "/Sequence";
    writeFixture(sequence + "/DEMO2601.SQX", "*EXP.DETAILS: DEMO2601SQ ROTATION\r\n");
    m_dialog->setCropIndex(cropItem("Sequence"));
    // Treatment 1, sequence 12, option 0, component 1.
    m_dialog->addTreatment(
        toolcommon::run::treatmentRowFromKey(" 112 0 1", "Maize-fallow", "DEMO2601.SQX", true));
    m_dialog->runModel();
    // value(0) gives an empty record when nothing was started, so the comparison fails with a
    // message where indexing would run past the end of the list.
    QCOMPARE(m_launcher.starts.value(0).arguments, (QStringList{"MZKAV045", "Q", "KAVBatch.v45"}));
    const QList<QByteArray> lines = batchLines(sequence + "/KAVBatch.v45");
    QCOMPARE(lines[0], QByteArray("$BATCH(SEQUENCE)\r"));
    QVERIFY(lines[10].endsWith("      1      1     12      0      1\r"));
    QCOMPARE(m_dialog->findChild<QPushButton *>("currentOutputsButton")->toolTip(),
             sequence + "/DEMO2601.OSU");
}

void ModelExecTest::sensitivityTakesOneTreatment()
{
    m_dialog->setCropIndex(cropItem("Maize"));
    for (const char *key : {" 1 1 0 0", " 2 1 0 0", " 3 1 0 0"})
        m_dialog->addTreatment(
            toolcommon::run::treatmentRowFromKey(key, "T", "DEMO2601.MZX", false));
    m_dialog->setSensitivity(true);
    // This is a copy of the rows, so it has to be fetched again after the dialog changes them.
    std::vector<toolcommon::run::TreatmentRow> rows = m_dialog->treatments();
    QVERIFY(rows[0].checked);
    QVERIFY(!rows[1].checked && !rows[2].checked);
    QVERIFY(m_dialog->sensitivity()); // the option stays on after clearing the other rows
    // Checking a second row clears Sensitivity again.
    m_dialog->setTreatmentChecked(2, true);
    QVERIFY(!m_dialog->sensitivity());
    // "Select All" checks every row and clears Sensitivity.
    m_dialog->setSensitivity(true);
    QTest::mouseClick(m_dialog->findChild<QPushButton *>("selectAllButton"), Qt::LeftButton);
    QVERIFY(!m_dialog->sensitivity());
    rows = m_dialog->treatments();
    QVERIFY(rows[0].checked && rows[1].checked && rows[2].checked);
    // All three rows are ticked at this point. Turning the option on must cut them down to one,
    // which the size of the batch file confirms below.
    m_dialog->setSensitivity(true);
    m_dialog->runModel();
    QCOMPARE(m_launcher.starts.value(0).arguments, (QStringList{"MZKAV045", "E", "KAVBatch.v45"}));
    // Ten leading lines, one treatment row and the empty piece after the last line feed make 12.
    // Three rows would make 14.
    QCOMPARE(batchLines(m_suite->path() + "/Maize/KAVBatch.v45").size(), 12); // one row
}

void ModelExecTest::controlFileOptionAndLevels()
{
    // The number under @CTRNO is the current level, 3. The file describes only levels 1 and 3.
    writeFixture(
        m_suite->path() + "/Rovanta045.CTR",
        "*CONTROL\r\n@CTRNO\r\n     3\r\n@N CON\r\n 1 Limited\r\n@N CON\r\n 3 Potential\r\n");
    m_dialog->setCropIndex(cropItem("Maize"));
    m_dialog->show();
    auto *ctr = m_dialog->findChild<QCheckBox *>("OptionCTRFile");
    QCOMPARE(ctr->text(), QString("CTR File [3]"));
    auto *level = m_dialog->findChild<QPushButton *>("controlLevelButton");
    QVERIFY(level->isHidden());
    ctr->setChecked(true);
    QVERIFY(!level->isHidden());

    // Choose level 1 in the levels dialog and confirm.
    m_dialog->showLevels = [](shell::ControlLevelsDialog &levels) {
        levels.FormShow();
        QListWidget *list = levels.levelList;
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(2)->checkState(), Qt::Checked); // the current level, 3
        // Row numbers are not level numbers: level 1 is at row 1, but level 3 is at row 2. Ticking
        // one level has to untick the other, since the file holds a single current level.
        list->item(1)->setCheckState(Qt::Checked);
        QCOMPARE(list->item(2)->checkState(), Qt::Unchecked);
        levels.save();
    };
    QTest::mouseClick(level, Qt::LeftButton);
    QCOMPARE(ctr->text(), QString("CTR File [1]"));
    QFile file(m_suite->path() + "/Rovanta045.CTR");
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Only the level number may differ. It keeps its six-character column, and the rest of the
    // file stays byte for byte the same.
    QCOMPARE(
        file.readAll(),
        QByteArray(
            "*CONTROL\r\n@CTRNO\r\n     1\r\n@N CON\r\n 1 Limited\r\n@N CON\r\n 3 Potential\r\n"));

    m_dialog->addTreatment(
        toolcommon::run::treatmentRowFromKey(" 1 1 0 0", "T", "DEMO2601.MZX", false));
    m_dialog->runModel();
    // With the option ticked, the control file follows the batch file as a fourth argument. The
    // Debug line in the batch file, checked below, does not include it.
    QCOMPARE(m_launcher.starts.value(0).arguments,
             (QStringList{"MZKAV045", "B", "KAVBatch.v45", "Rovanta045.CTR"}));
    const QList<QByteArray> lines = batchLines(m_suite->path() + "/Maize/KAVBatch.v45");
    // The model by its native path.
    QCOMPARE(lines[7], "! Debug        : " + QFile::encodeName(m_suite->path()) +
                           "/Rovanta045 MZKAV045 \" B KAVBatch.v45\"\r");
}

void ModelExecTest::debugModeRunsTheEditedCommandLine()
{
    m_settings.ShellOptions[shell::OptDebug] = true;
    m_dialog->setCropIndex(cropItem("Maize"));
    m_dialog->addTreatment(
        toolcommon::run::treatmentRowFromKey(" 1 1 0 0", "T", "DEMO2601.MZX", false));
    // The debugger opens modally; the user ticks Sensitivity Analysis there and confirms.
    QTimer::singleShot(0, this, [this] {
        QVERIFY(m_debug->isVisible());
        QCOMPARE(m_debug->cropEdit->text(), QString("Maize        "));
        QVERIFY(m_debug->batchText->toPlainText().startsWith("$BATCH(MAIZE)"));
        // click() does nothing on a disabled box, so the box is enabled first.
        m_debug->sensitivityBox->setEnabled(true);
        m_debug->sensitivityBox->click();
        QCOMPARE(m_debug->commandLineEdit->text(),
                 m_suite->path() + "/Rovanta045 MZKAV045 E KAVBatch.v45");
        m_debug->accept();
    });
    m_dialog->runModel();
    // The arguments come from the line as it stood when the dialog was confirmed: mode E from the
    // ticked box, not the B of an ordinary maize run.
    QCOMPARE(m_launcher.starts.value(0).arguments, (QStringList{"MZKAV045", "E", "KAVBatch.v45"}));

    // Cancel starts nothing.
    m_launcher.starts.clear();
    m_launcher.askedRunning.clear();
    m_launcher.running = false;
    QTimer::singleShot(0, this, [this] { m_debug->reject(); });
    m_dialog->runModel();
    QVERIFY(m_launcher.starts.isEmpty());
}

void ModelExecTest::picturesSwapOnDoubleClick()
{
    m_dialog->show();
    auto *first = m_dialog->findChild<QLabel *>("cropPicture");
    auto *second = m_dialog->findChild<QLabel *>("modelPicture");
    // isHidden() tells whether the label itself was hidden, whatever the state of its parents.
    QVERIFY(!first->isHidden() && second->isHidden());
    QTest::mouseDClick(first, Qt::LeftButton);
    QVERIFY(first->isHidden() && !second->isHidden());
    QTest::mouseDClick(second, Qt::LeftButton);
    QVERIFY(!first->isHidden() && second->isHidden());
}

void ModelExecTest::batchFileThatCannotBeWritten()
{
    // Barley has no data folder in the demo profile: the file cannot be written anywhere.
    m_dialog->setCropIndex(cropItem("Barley"));
    m_dialog->addTreatment(toolcommon::run::treatmentRowFromKey(" 1 1 0 0", "T", "X.BAX", false));
    QStringList asked;
    // Replaces the input box that asks for another file name. Returning a name means try that one,
    // and returning nullopt means the user cancelled.
    m_dialog->askBatchFileName = [&asked](const QString &current) -> std::optional<QString> {
        asked << current;
        return QString("Other.v45");
    };
    m_dialog->runModel();
    // The name is asked for once only. When the second name fails as well, the run ends with a
    // message and does not ask again.
    QCOMPARE(asked, QStringList{"KAVBatch.v45"});
    QCOMPARE(m_boxes->texts(),
             (QStringList{"File access error writing KAVBatch.v45",
                          "Unable to create the file Other.v45.\rExiting the model run!"}));
    QVERIFY(m_launcher.starts.isEmpty());

    // Cancelling the input box ends the run.
    m_boxes->shown.clear();
    m_dialog->askBatchFileName = [](const QString &) -> std::optional<QString> {
        return std::nullopt;
    };
    m_dialog->runModel();
    QCOMPARE(m_boxes->texts(),
             (QStringList{"File access error writing KAVBatch.v45", "Exiting the model run!"}));
    QVERIFY(m_launcher.starts.isEmpty());

    // Written somewhere after all, a crop without a program entry names no model.
    QDir().mkpath(m_suite->path() + "/Barley");
    QFile profile(m_suite->file("KAVELPRO.v45"));
    QVERIFY(profile.open(QIODevice::Append));
    profile.write("BAD C: \\KAVEL45\\Barley\r\n");
    // Closing writes the added line to disk before the profile is read again from the same file.
    profile.close();
    QVERIFY(m_profile.GetProPathData().ok);
    m_boxes->shown.clear();
    // The hook still answers with a cancel, so a failed write would show up here as the two
    // messages seen above.
    m_dialog->runModel();
    QVERIFY(QFileInfo::exists(m_suite->path() + "/Barley/KAVBatch.v45"));
    // Barley now has a folder but no program, so the model's name is empty and the message has two
    // spaces in a row.
    QCOMPARE(m_boxes->texts(),
             QStringList{"The model executable  was not found.  Update KAVELPRO.V45!"});
    QVERIFY(m_launcher.starts.isEmpty());
}

void ModelExecTest::debuggerStartsTheConsole()
{
    m_debug->startFolderEdit->setText(m_suite->path() + "/Maize");
    // The path is in the profile's drive form, which is mapped to the suite folder: the console is
    // expected to get the suite's own Rovanta045.
    m_debug->debugCommandLine = "C:\\KAVEL45\\Rovanta045 MZKAV045 \" B KAVBatch.v45\"";
    m_debug->startDebugger();
    QCOMPARE(m_boxes->texts(), QStringList{"The file " + m_suite->path() +
                                           "/Munteo.exe was not found .. can't debug!"});

    writeFixture(m_suite->path() + "/Munteo", "");
    m_debug->startDebugger();
    QCOMPARE(m_launcher.starts.size(), 1);
    QCOMPARE(m_launcher.starts[0].program, m_suite->path() + "/Munteo");
    // The console gets the model and its arguments; the quoted part stays one argument.
    QCOMPARE(m_launcher.starts[0].arguments,
             (QStringList{m_suite->path() + "/Rovanta045", "MZKAV045", " B KAVBatch.v45"}));
    QCOMPARE(m_launcher.starts[0].folder, m_suite->path() + "/Maize");

    // The older model cannot run in the console.
    m_boxes->shown.clear();
    // The refusal has to come from the command line, because the console program exists by now and
    // would otherwise be started a second time.
    m_debug->debugCommandLine = "C:\\KAVEL35\\Trasken.exe MZ \" B x.v35\"";
    m_debug->startDebugger();
    QCOMPARE(m_boxes->texts(), QStringList{"The KAVELv35 model " + m_debug->debugCommandLine +
                                           "\r can not be run in the KAVEL debug window."});
    QCOMPARE(m_launcher.starts.size(), 1);
}

void ModelExecTest::propertiesShowTheExperiment()
{
    shell::PropertiesDialog properties;
    // The dialog from init() was built without a properties dialog, so this test makes its own.
    // The properties dialog is declared first and so outlives the run dialog that points to it.
    shell::ModelRunDialog dialog(context(), m_debug.get(), &properties);
    dialog.setCropIndex(cropItem("Maize"));
    dialog.addTreatment(
        toolcommon::run::treatmentRowFromKey(" 1 1 0 0", "T", "DEMO2601.MZX", false));
    QTimer::singleShot(0, &properties, [&properties] {
        QVERIFY(properties.isVisible());
        QCOMPARE(properties.fileNameLabel->text(),
                 QString("Experiment : NITROGEN X IRRIGATION, DEMO VALLEY"));
        // Only the prefix is compared, as the date belongs to a file created during the test.
        QVERIFY(properties.fileInfoLabel->text().startsWith("Date : "));
        QVERIFY(properties.fileText->toPlainText().contains("*TREATMENTS"));
        properties.accept();
    });
    QTest::mouseClick(dialog.findChild<QPushButton *>("propertiesButton"), Qt::LeftButton);
}

void ModelExecTest::runWithWarningsSaysSoUntilTheNextShowing()
{
    const QString maize = m_suite->path() + "/Maize";
    m_dialog->setCropIndex(cropItem("Maize"));
    m_dialog->show();
    m_dialog->addTreatment(
        toolcommon::run::treatmentRowFromKey(" 1 1 0 0", "T", "DEMO2601.MZX", false));
    // Holds the model in its running state after the click, which gives the test time to write the
    // warnings file before finishModel() ends the run.
    m_launcher.holdModel = true;
    QTest::mouseClick(m_dialog->findChild<QPushButton *>("runModelButton"), Qt::LeftButton);
    QVERIFY(m_dialog->modelRunning());
    // The model writes its warnings while it runs.
    writeFixture(maize + "/Warning.out", "Weather of 1982 is short\r\n");
    m_launcher.finishModel(0);
    QCOMPARE(m_dialog->runStatus(), QString("Model run finished with warnings: 1 treatment(s). "
                                            "See Warnings for the model's messages."));
    auto *warnings = m_dialog->findChild<QPushButton *>("runWarningsButton");
    QVERIFY(warnings->isVisible());
    QVERIFY(m_boxes->texts().isEmpty());

    // Shown again for the next run, the dialog says nothing of the last one.
    m_dialog->hide();
    m_dialog->show();
    QCOMPARE(m_dialog->runStatus(), QString());
    QVERIFY(!warnings->isVisible());
    // init() does not reset this flag, so it is cleared here for the tests that follow.
    m_launcher.holdModel = false;
}

void ModelExecTest::readOnlyDataFolderLeavesRunDisabledWithTheReason()
{
    // A data folder no one may write to. Root ignores a folder's modes, so there the folder is
    // one of the kernel's process table.
    QString folder = m_suite->path() + "/Maize";
    if (geteuid() == 0) {
        folder = "/proc/self/fdinfo";
        // The lines are changed in the loaded profile, not in the file. The dialog holds a pointer
        // to that profile, so the new folder applies when the crop is chosen below.
        for (std::string &line : m_profile.ProfileLines)
            if (line.rfind("MZD", 0) == 0)
                line = "MZD " + folder.toStdString();
    } else {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }
    m_dialog->setCropIndex(cropItem("Maize"));
    m_dialog->show();
    auto *run = m_dialog->findChild<QPushButton *>("runModelButton");
    QVERIFY(!run->isEnabled());
    QVERIFY2(m_dialog->runStatus().startsWith("Run is not available: the data folder " + folder),
             qPrintable(m_dialog->runStatus()));
    // Run from the main window's menu says the same once, and nothing is written or started.
    m_dialog->addTreatment(
        toolcommon::run::treatmentRowFromKey(" 1 1 0 0", "T", "DEMO2601.MZX", false));
    // Calling runModel() directly goes past the disabled button, as the menu does, so the dialog
    // has to refuse by itself and give its status text as the reason.
    m_dialog->runModel();
    QCOMPARE(m_boxes->texts(), QStringList{m_dialog->runStatus()});
    QVERIFY(m_launcher.starts.isEmpty());
    // Another crop whose folder can be written runs again.
    m_dialog->setCropIndex(cropItem("Seasonal"));
    QVERIFY(run->isEnabled());
    QCOMPARE(m_dialog->runStatus(), QString());
    // Deleting the files in a folder needs write permission on that folder, so it is given back
    // before cleanup() drops the suite.
    QFile::setPermissions(m_suite->path() + "/Maize",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

KAVEL_QTEST_MAIN(ModelExecTest)
#include "model_run_dialog_uitest.moc"
