// The shell's commands that open their own windows or do their own work: the CO2 update over
// a loopback server, the batch file utility, Edit by the kind of file.
#include "platform/testsupport/loopback_server.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "shell/tests/suite_parts.h"
#include "shell/tests/ui_test_helpers.h"
#include "shell/ui/codes_viewer.h"
#include "shell/ui/experiment_files_dialog.h"
#include "shell/ui/main_menu.h"
#include "shell/ui/outputs_page.h"
#include "shell/ui/run_debug_dialog.h"
#include "tool_common/run/batch_file.h"
#include "tool_common/ui/message_box.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using shelltest::readFile;
using shelltest::writeFixture;

// Drives the main window through its own actions and buttons and checks what comes out: message
// texts, program starts and files on disk. Qt Test calls init before and cleanup after each test
// slot, so every slot has a new temporary suite and a new window. The window reports program
// starts to m_launcher, and m_boxes collects the messages. Windows that would wait for a user are
// reached through replaceable callbacks (chooseFile, showBatchDialog, showCommandWindow), which
// check the dialog and give the user's answer.
class CommandsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void co2UpdateRenewsTheRecord();
    void co2UpdateRefusesAPageWithoutData();
    void co2UpdateReportsAStoppedServer();
    void batchFileRunsAgainAndIsRemembered();
    void batchCopyNamesTheFileItReferences();
    void vanishedRecentBatchFileIsReported();
    void editChoosesTheProgramByKind();
    void codesViewerShowsTheCodeFiles();
    void cloneFromTheExperimentFiles();

private:
    // Owns the folder the window works in, so it has to live longer than m_form. Members are
    // destroyed in reverse order, which keeps this true even without cleanup.
    std::unique_ptr<testsupport::TempSuite> m_suite;
    // Held by value because the window is given its address; it must stay in place while a window
    // is open.
    shelltest::RecordingLauncher m_launcher;
    std::unique_ptr<toolcommon::MessageBoxRecorder> m_boxes;
    std::unique_ptr<shell::MainWindow> m_form;
    // findChild gives null when no action has that object name, and the callers use the result at
    // once, so the names here must match those set in the window.
    QAction *action(const char *name) const
    {
        auto *a = m_form->findChild<QAction *>(QString::fromLatin1(name));
        return a;
    }
};

void CommandsTest::init()
{
    m_suite = std::make_unique<testsupport::TempSuite>(suiteparts::shellRunParts());
    // Clears what the previous slot recorded while keeping the object at the same address.
    m_launcher = {};
    // Created before the window, so a message shown while the window opens is recorded too.
    m_boxes = std::make_unique<toolcommon::MessageBoxRecorder>();
    shelltest::openMainForm(m_form, m_suite->path(), &m_launcher);
}

void CommandsTest::cleanup()
{
    // Reverse order of init: the window closes while its folder and the recorder are still there.
    m_form.reset();
    m_boxes.reset();
    m_suite.reset();
    // The variable belongs to the process, not to the slot. Left set, it would point later slots
    // at a loopback server that is already gone.
    qunsetenv("KAVEL45_CO2_URL");
}

namespace
{
// A heading and two monthly rows. Of the values in a row only the last reaches the suite's record,
// 314.90 and 423.55, so taking a neighbouring column would show up in the comparison.
const QByteArray KeeperRecord =
    "\" Monthly CO2 (ppm)\"\n"
    "  1958,   03,  21259, 1958.2027,   315.70,   314.43,   316.19,   314.90\n"
    "  2024,   02,  45337, 2024.1257,   424.55,   423.80,   424.08,   423.55\n";
}

void CommandsTest::co2UpdateRenewsTheRecord()
{
    testsupport::LoopbackServer server;
    server.setReply("/data/in_situ_co2/monthly_mlo.csv", {200, KeeperRecord, {}});
    const QString url = server.url("/data/in_situ_co2/monthly_mlo.csv");
    // Has to be set before the action is triggered, since it directs the download to the loopback
    // server.
    qputenv("KAVEL45_CO2_URL", url.toUtf8());
    const QString record = m_suite->file("StdData/CO2045.WDA");
    const QByteArray before = readFile(record);

    QVERIFY(action("GetCO2File")->isEnabled());
    action("GetCO2File")->trigger();

    // Exactly one box, the announcement. A second one would report a refusal, as in the test of a
    // page without data.
    QCOMPARE(m_boxes->texts().size(), 1);
    QVERIFY(m_boxes->texts()[0].startsWith("The file " + url));
    QVERIFY(
        m_boxes->texts()[0].contains("Preparing to update " + QDir::toNativeSeparators(record)));
    // The header stays, the rows are the record's (2024 is a leap year: February 45).
    QCOMPARE(readFile(record), before.left(before.indexOf("  1958")) +
                                   "  1958    74 314.90\r\n  2024    45 423.55\r\n");
    // The old record is kept under an extension that counts the days since 30 December 1899; on 1
    // January 2024, for example, the copy would be CO2045.45292.
    const QString copy = m_suite->file(
        "StdData/CO2045." + QString::number(QDate(1899, 12, 30).daysTo(QDate::currentDate())));
    QCOMPARE(readFile(copy), before);
    // The downloaded file itself must not be left behind in the suite folder.
    QVERIFY(!QFile::exists(m_suite->file("monthly_mlo.csv")));
    QCOMPARE(m_form->settings().DataPath, QFileInfo(record).absolutePath());
}

void CommandsTest::co2UpdateRefusesAPageWithoutData()
{
    testsupport::LoopbackServer server;
    // The status is 200, so the download counts as successful and only the content can reveal that
    // there is no data.
    server.setReply("/monthly_mlo.csv", {200, "<html><body>Maintenance</body></html>\n", {}});
    qputenv("KAVEL45_CO2_URL", server.url("/monthly_mlo.csv").toUtf8());
    const QString record = m_suite->file("StdData/CO2045.WDA");
    const QByteArray before = readFile(record);

    action("GetCO2File")->trigger();

    // The announcement comes first, as in a successful update, and then the refusal.
    QCOMPARE(m_boxes->texts().size(), 2);
    QVERIFY(m_boxes->texts()[1].contains(server.url("/monthly_mlo.csv")));
    QVERIFY(m_boxes->texts()[1].contains("holds no CO2 data row"));
    QCOMPARE(readFile(record), before);
    // The record must be the only file in the folder: a refused update leaves no dated copy
    // behind.
    QCOMPARE(QDir(m_suite->file("StdData")).entryList(QDir::Files), QStringList{"CO2045.WDA"});
    QVERIFY(!QFile::exists(m_suite->file("monthly_mlo.csv")));
}

void CommandsTest::co2UpdateReportsAStoppedServer()
{
    // Nothing answers on this port, so the download itself fails, before there is any content to
    // judge.
    const QString url = QStringLiteral("http://127.0.0.1:%1/monthly_mlo.csv")
                            .arg(testsupport::LoopbackServer::closedPort());
    qputenv("KAVEL45_CO2_URL", url.toUtf8());
    const QByteArray before = readFile(m_suite->file("StdData/CO2045.WDA"));

    action("GetCO2File")->trigger();

    // This time the failure is the only box, so the announcement of an update is not shown when
    // the download fails.
    QCOMPARE(m_boxes->texts().size(), 1);
    QVERIFY(m_boxes->texts()[0].startsWith("Unable to download the file " + url + "."));
    QCOMPARE(readFile(m_suite->file("StdData/CO2045.WDA")), before);
    QVERIFY(!QFile::exists(m_suite->file("monthly_mlo.csv")));
}

namespace
{
// A batch file as the simulation dialog writes it, for a model program of the suite.
toolcommon::run::BatchFile demoBatch(const QString &suite, const QString &batchName)
{
    toolcommon::run::BatchFile batch;
    batch.cropName = QStringLiteral("Maize        ");
    batch.dataFolder = suite + "/Maize";
    // The batch name goes in exactly as given. A bare name refers to the file beside the data, a
    // full path can refer to a different batch file, which the test of the copied file uses.
    batch.commandLine = suite + "/Rovanta045 B " + batchName;
    batch.debugCommandLine = suite + "/Rovanta045 \" B " + batchName + "\"";
    batch.rows = {{true, "1", "Low N", "DEMO2601.MZX", "1", "0", "1"}};
    return batch;
}
} // namespace

void CommandsTest::batchFileRunsAgainAndIsRemembered()
{
    // Puts a model program where the command line expects it. The test of the copied file leaves
    // this out and gets the message that the executable was not found.
    writeFixture(m_suite->file("Rovanta045"), "#!/bin/sh\n", true);
    const QString batchFile = m_suite->file("Maize/KAVBatch.v45");
    QVERIFY(
        toolcommon::run::writeBatchFile(batchFile, demoBatch(m_suite->path(), "KAVBatch.v45")).ok);
    shell::MainMenu *menu = m_form->findChild<shell::MainMenu *>();
    QVERIFY(menu);
    menu->chooseFile = [&](const QString &title, const QString &filter) {
        // On failure QCOMPARE and QVERIFY execute a return without a value, which a lambda
        // returning a QString cannot contain. The inner lambda takes that return, and the outer
        // one still delivers the file.
        [&] {
            QCOMPARE(title, QString("Browse for Batch files"));
            QVERIFY(filter.startsWith("Batch Files (*.v45)"));
        }();
        return batchFile;
    };
    bool shown = false;
    menu->showBatchDialog = [&](shell::RunDebugDialog &dialog) {
        shown = true;
        // Wrapped for the same reason: the outer lambda has to return a bool, which is the user's
        // OK.
        [&] {
            QCOMPARE(dialog.windowTitle(), QString("KAVELv4.5 Batch File Utility"));
            QCOMPARE(dialog.startFolderEdit->text(), m_suite->file("Maize") + "/");
            QCOMPARE(dialog.commandLineEdit->text(),
                     m_suite->path() + "/Rovanta045 B KAVBatch.v45");
            QCOMPARE(dialog.cropEdit->text(), QString("Maize        "));
            QCOMPARE(dialog.experimentEdit->text(), QString("DEMO2601.MZX"));
            QCOMPARE(dialog.treatmentPositionEdit->text(), QString("1"));
            QVERIFY(dialog.sensitivityBox->isHidden());
            QVERIFY(dialog.batchText->toPlainText().contains("$BATCH(MAIZE)"));
        }();
        return true;
    };
    m_form->settings().DataPath = m_suite->file("Maize");
    QTest::mouseClick(m_form->findChild<QPushButton *>("BatchButton"), Qt::LeftButton);
    QVERIFY(shown);
    QVERIFY(m_boxes->shown.empty());
    QCOMPARE(m_launcher.starts.size(), 1);
    QCOMPARE(m_launcher.starts[0].program, m_suite->file("Rovanta045"));
    // The command line is split at its blanks: the first word becomes the program, and B and the
    // batch name become two separate arguments.
    QCOMPARE(m_launcher.starts[0].arguments, (QStringList{"B", "KAVBatch.v45"}));
    QCOMPARE(m_launcher.starts[0].folder, m_suite->file("Maize"));
    QCOMPARE(m_form->settings().RecentBatch.entries(), QStringList{batchFile});

    // After a restart the file is in the recent list, and runs from there in its own folder.
    m_form->saveSettings();
    m_form.reset();
    shelltest::openMainForm(m_form, m_suite->path(), &m_launcher);
    // The menu and its callbacks belonged to the closed window, so the menu is looked up again and
    // showBatchDialog is set anew.
    menu = m_form->findChild<shell::MainMenu *>();
    menu->showBatchDialog = [](shell::RunDebugDialog &) { return true; };
    auto *recent = m_form->findChild<QMenu *>("recentBatchMenu");
    QVERIFY(recent && recent->isEnabled());
    QAction *entry = m_form->findChild<QAction *>("recentBatch1");
    QVERIFY(entry);
    QVERIFY(entry->text().endsWith(batchFile));
    // Moves the current data folder away from Maize. The start in Maize checked below therefore
    // cannot come from this setting.
    m_form->settings().DataPath = m_suite->path();
    entry->trigger();
    QCOMPARE(m_launcher.starts.size(), 2);
    QCOMPARE(m_launcher.starts[1].folder, m_suite->file("Maize"));

    // Cancel starts nothing.
    menu->showBatchDialog = [](shell::RunDebugDialog &) { return false; };
    entry->trigger();
    QCOMPARE(m_launcher.starts.size(), 2);
}

void CommandsTest::batchCopyNamesTheFileItReferences()
{
    const QString copy = m_suite->file("Maize/Saved run.v45");
    // The file is saved under one name while its command line refers to another batch file by full
    // path, which is what brings up the note.
    QVERIFY(toolcommon::run::writeBatchFile(
                copy, demoBatch(m_suite->path(), m_suite->file("Maize/KAVBatch.v45")))
                .ok);
    shell::MainMenu *menu = m_form->findChild<shell::MainMenu *>();
    menu->chooseFile = [&](const QString &, const QString &) { return copy; };
    menu->showBatchDialog = [](shell::RunDebugDialog &) { return true; };
    QTest::mouseClick(m_form->findChild<QPushButton *>("BatchButton"), Qt::LeftButton);
    // The note names the referenced batch file whole; OK then finds no model.
    QCOMPARE(m_boxes->texts().size(), 2);
    QCOMPARE(m_boxes->texts()[0], "Note that the selected batch file, " + copy +
                                      ", references \na different batch file, --> " +
                                      m_suite->file("Maize/KAVBatch.v45") + ".");
    QCOMPARE(m_boxes->texts()[1], "The model executable " + m_suite->path() +
                                      "/Rovanta045 was not found.  Update KAVELPRO.V45!");
    QVERIFY(m_launcher.starts.isEmpty());
}

void CommandsTest::vanishedRecentBatchFileIsReported()
{
    shell::MainMenu *menu = m_form->findChild<shell::MainMenu *>();
    const QString gone = m_suite->file("Maize/gone.v45");
    m_form->settings().RecentBatch.add(gone);
    menu->runRecentBatchFile(gone);
    QCOMPARE(m_boxes->texts(), QStringList{"The file " + gone +
                                           " referenced in the most recently used list no longer "
                                           "exists."});
    // The message does not remove the entry; the list still holds the vanished file.
    QCOMPARE(m_form->settings().RecentBatch.entries(), QStringList{gone});
}

void CommandsTest::editChoosesTheProgramByKind()
{
    const QString builder = m_suite->file("Tools/Ostrel/Ostrel");
    const QString observed = m_suite->file("Tools/Fentro/Fentro");
    writeFixture(builder, "#!/bin/sh\n", true);
    m_form->settings().EditorPrograms[shell::EditorExperiment] = builder;
    // The path is registered but no file is written there yet, so the first attempt to edit
    // observed data has to fail.
    m_form->settings().EditorPrograms[shell::EditorObservedData] = observed; // not there
    QVERIFY(m_form->selectTreeRow(shell::Rows::Maize));
    auto *list = m_form->findChild<QTreeWidget *>("ExpListView");
    // Ticking the row makes the experiment the current file, and Edit works on the current file.
    list->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QCOMPARE(m_form->currentFile(), m_suite->file("Maize/DEMO2601.MZX"));
    QTest::mouseClick(m_form->findChild<QPushButton *>("EditExperimentButton"), Qt::LeftButton);
    QCOMPARE(m_launcher.starts.size(), 1);
    QCOMPARE(m_launcher.starts[0].program, builder);
    QCOMPARE(m_launcher.starts[0].arguments,
             QStringList{m_suite->path() + "," + m_suite->file("Maize") + ",DEMO2601.MZX"});

    // The observed-data file chosen on the Data page: its editor is missing and says so.
    auto *data = m_form->findChild<shell::FileCheckList *>("DataListBox");
    QVERIFY(data->names().contains(m_suite->file("Maize/DEMO2601.MZA")));
    // Emitting the signal stands in for the user's choice of a row on the Data page.
    emit data->fileChosen(m_suite->file("Maize/DEMO2601.MZA"));
    QTest::mouseClick(m_form->findChild<QPushButton *>("EditDataButton"), Qt::LeftButton);
    QCOMPARE(m_launcher.starts.size(), 1);
    QCOMPARE(m_boxes->texts(), QStringList{"The specified file was not found."});
    writeFixture(observed, "#!/bin/sh\n", true);
    // The action hangs on the experiment list, where DEMO2601.MZX is still ticked, yet it edits
    // the file chosen last, DEMO2601.MZA.
    list->findChild<QAction *>("editFileAction")->trigger();
    QCOMPARE(m_launcher.starts.size(), 2);
    QCOMPARE(m_launcher.starts[1].program, observed);
    QCOMPARE(m_launcher.starts[1].arguments, QStringList{m_suite->file("Maize/DEMO2601.MZA")});

    // View on the Data page opens every ticked file.
    data->item(0)->setCheckState(Qt::Checked);
    m_launcher.opened.clear();
    // A viewed file can show up either as a program start or in opened, so the new entries of both
    // are added; one ticked file must give a sum of 1.
    const int startsBefore = m_launcher.starts.size();
    QTest::mouseClick(m_form->findChild<QPushButton *>("ViewDataButton"), Qt::LeftButton);
    QCOMPARE(m_launcher.starts.size() - startsBefore + m_launcher.opened.size(), 1);
}

void CommandsTest::codesViewerShowsTheCodeFiles()
{
    // Set inside the callback and checked at the end. If the action opened no window, none of the
    // checks in the callback would run and the slot would pass unnoticed.
    bool shown = false;
    m_form->showCommandWindow = [&](QDialog &window) {
        auto *viewer = qobject_cast<shell::CodesViewer *>(&window);
        QVERIFY(viewer);
        viewer->show();
        shown = true;
        QComboBox *box = viewer->fileBox();
        QCOMPARE(box->count(), 11);
        QCOMPARE(box->itemText(0).toLower(), QString("data.cde"));
        QVERIFY(viewer->windowTitle().startsWith("Codes Viewer - "));
        const QString first = viewer->text()->toPlainText();
        QVERIFY(!first.isEmpty());
        // A code file that is not there leaves the viewer as it was.
        const int missing = box->findText("economic.cde", Qt::MatchFixedString);
        QVERIFY(missing > 0);
        QVERIFY(!QFileInfo::exists(box->itemData(missing).toString()));
        box->setCurrentIndex(missing);
        QCOMPARE(viewer->text()->toPlainText(), first);
        // Edit opens the shown file.
        box->setCurrentIndex(0);
        m_launcher.opened.clear();
        viewer->editSelected();
        QCOMPARE(m_launcher.starts.size() + m_launcher.opened.size(), 1);
        viewer->close();
    };
    action("codesAction")->trigger();
    QVERIFY(shown);
}

void CommandsTest::cloneFromTheExperimentFiles()
{
    const QString maize = m_suite->file("Maize");
    // Handed out one per attempt: the first contains a slash, the second has ten characters, the
    // third is the existing experiment in lower case, and only the fourth is accepted.
    QStringList ids{"bad/id", "TOOLONGID9", "demo2601", "DEMO2699"};
    bool shown = false;
    m_form->showCommandWindow = [&](QDialog &window) {
        auto *dialog = qobject_cast<shell::ExperimentFilesDialog *>(&window);
        QVERIFY(dialog);
        shown = true;
        QCOMPARE(dialog->windowTitle(), QString("Maize Experiments"));
        QTreeWidget *tree = dialog->tree();
        QCOMPARE(tree->topLevelItem(0)->text(0), QString("DEMO2601.MZX"));
        QCOMPARE(tree->topLevelItem(0)->childCount(), 2); // its A and T files
        auto *clone = dialog->findChild<QPushButton *>("cloneButton");
        QVERIFY(!clone->isEnabled());
        dialog->askNewId = [&](QString &id) {
            id = ids.takeFirst();
            return true;
        };
        // The tree is asked for its first row on each pass instead of keeping a pointer, because
        // the rows are rebuilt after a clone.
        for (int attempt = 0; attempt < 4; ++attempt) {
            dialog->tree()->topLevelItem(0)->setCheckState(0, Qt::Checked);
            QVERIFY(clone->isEnabled());
            QTest::mouseClick(clone, Qt::LeftButton);
        }
        // The tree was read again: the clone is listed.
        QCOMPARE(dialog->tree()->topLevelItem(2)->text(0), QString("DEMO2699.MZX"));
    };
    action("DataExperiment2")->trigger();
    QVERIFY(shown);
    QCOMPARE(m_boxes->texts().size(), 3); // the three refused IDs
    // The clone consists of the experiment and its A and T files, each copied byte for byte under
    // the new name.
    for (const char *ext : {"MZX", "MZA", "MZT"})
        QCOMPARE(readFile(maize + "/DEMO2699." + ext), readFile(maize + "/DEMO2601." + ext));
    QCOMPARE(QDir(maize).entryList({"*.MZX"}, QDir::Files),
             (QStringList{"DEMO2601.MZX", "DEMO2602.MZX", "DEMO2699.MZX"}));
}

KAVEL_QTEST_MAIN(CommandsTest)
#include "commands_uitest.moc"
