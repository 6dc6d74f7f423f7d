// The settings dialog on a temporary suite: values changed on its pages reach the settings
// block at once, OK stores them, Cancel stores nothing; the Models and Data pages rewrite the
// suite profile; the main window makes the dialog and the About box for its menus.
#include "platform/testsupport/qtest_main.h"
#include "shell/tests/ui_test_helpers.h"
#include "shell/ui/main_window.h"
#include "shell/ui/settings_dialog.h"
#include "tool_common/ui/about_box.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/regional_settings.h"

#include "platform/testsupport/temp_suite.h"

#include "platform/files.h"
#include "platform/settings_store.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using shelltest::readFile;

namespace
{

// The shell's state on a temporary suite, as the main window holds it.
struct Shell {
    // Declared first and so destroyed last, after the members that were set up from its files.
    testsupport::TempSuite suite;
    platform::SettingsStore store;
    shell::ProgramSettings settings;
    shell::CropTable table;
    shell::SuiteProfile profile;
    shell::DataFolders folders;
    shell::Launcher launcher;
    // Holds pointers to the members above, so a copied Shell would still work on the original's
    // table, profile and settings.
    shell::ShellContext context;
    shelltest::RecordingMessages messages;
    // The host's hooks note their calls here in order, as words such as "write" or "preview 0", so
    // tests can compare what was called and in which sequence.
    QStringList calls;

    // folderName: the suite is moved into a folder of that name beside the drive's KAVEL45,
    // its profile naming its folders natively (as a profile written on this system does).
    explicit Shell(const QString &folderName = {})
    {
        // Without a folder name the suite is used where it stands, with its profile left in the
        // drive form.
        QString folder = suite.path();
        if (!folderName.isEmpty()) {
            folder = suite.driveRoot() + QLatin1Char('/') + folderName;
            testsupport::copyTree(suite.path(), folder);
            const QString profileFile = folder + QStringLiteral("/KAVELPRO.v45");
            QByteArray bytes = readFile(profileFile);
            // The form with the closing backslash goes first: "C: \KAVEL45\Maize" becomes the
            // folder, "/" and "Maize". With the shorter form first, a backslash would stay in the
            // middle of the native path. The second replacement then takes the entries that name
            // the suite folder itself.
            bytes.replace("C: \\KAVEL45\\", (folder + QLatin1Char('/')).toLocal8Bit());
            bytes.replace("C: \\KAVEL45", folder.toLocal8Bit());
            shelltest::writeFile(profileFile, bytes);
        }
        settings.SuiteFolder = folder;
        settings.ProgramFolder = folder;
        settings.ProfilePath = folder + QStringLiteral("/KAVELPRO.v45");
        // Reading comes after the folders and the profile path are set, and the profile then takes
        // its path from the settings, so both name the same file.
        shell::Read_Registry(settings, table, store, messages);
        profile.ProfilePath = settings.ProfilePath;
        context.table = &table;
        context.profile = &profile;
        context.settings = &settings;
        context.launcher = &launcher;
        context.driveRoot = suite.driveRoot();
        shell::ScanOptions scan;
        scan.driveRoot = context.driveRoot;
        // Needs the path set in the profile above and the drive root, and fills the table, the
        // profile and the data folders that the dialog works on.
        shell::GetProfileData(table, profile, folders, scan, messages);
        // Messages from this preparation are dropped, so a test sees only those the dialog causes.
        messages.informations.clear();
        messages.warnings.clear();
    }

    // The host carries pointers to this object and hooks that capture it, so the Shell has to
    // outlive the dialog. The tests declare it first for that reason.
    shell::ConfigurationHost host()
    {
        shell::ConfigurationHost h;
        h.settings = &settings;
        h.table = &table;
        h.profile = &profile;
        h.folders = &folders;
        h.context = &context;
        h.messages = &messages;
        // The one hook that does its real work: it stores the settings and syncs, so a second
        // SettingsStore can read them from disk. The other hooks only note that they were called.
        h.writeRegistry = [this] {
            calls << QStringLiteral("write");
            shell::Write_Registry(settings, table, profile, store);
            store.sync();
        };
        h.clearRegistry = [this] { calls << QStringLiteral("clear"); };
        h.loadSkin = [this](const QString &file) { calls << QStringLiteral("skin ") + file; };
        h.showPreview = [this](bool on) { calls << QStringLiteral("preview %1").arg(on); };
        h.restart = [this] { calls << QStringLiteral("restart"); };
        h.logFile = suite.file(QStringLiteral("KAVEL45.LOG"));
        return h;
    }

    // The raw bytes of the settings file, for tests that must show that nothing at all was stored.
    QByteArray storeBytes() { return readFile(store.fileName()); }
};

// Works through the list's change signal, which does not come when the row is already the current
// one.
void choose(QListWidget *list, int row)
{
    list->setCurrentRow(row);
}

} // namespace

// Each test builds its own Shell or main window on a temporary suite. The slot ending in _data
// supplies the rows for the test of the same name, which runs once for each row.
class SettingsDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void pagesShowTheSettings();
    void okStoresAndCancelDoesNot();
    void disablingACrop();
    void modelsPageUpdatesTheProfile();
    void modelsPageOnASuiteNotNamedKavel45();
    void modelsPageRefusals();
    void dataPageUpdatesDirectoryEntries();
    void systemPageCommands();
    void regionalSettingsShowTheUsersLocale_data();
    void regionalSettingsShowTheUsersLocale();
    void browseButtonsStartInTheSuite();
    void mainWindowHooks();
};

void SettingsDialogTest::pagesShowTheSettings()
{
    Shell s;
    s.settings.UpdateServer.port = 250;      // beyond the field's limit
    s.settings.UpdateServer.timeout = 30000; // likewise
    shell::SettingsDialog dialog(s.host());
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Configuration"));
    QStringList tabs;
    for (int i = 0; i < dialog.settingsPages->count(); ++i)
        tabs << dialog.settingsPages->tabText(i);
    QCOMPARE(tabs, (QStringList{"System", "Models", "Data", "Tools", "Connection"}));
    QCOMPARE(dialog.ProfileEdit->text(), s.settings.ProfilePath);
    QCOMPARE(dialog.DirectoryEdit->text(), s.suite.path());
    QCOMPARE(dialog.OptionList->count(), 14);
    QCOMPARE(dialog.OptionList->item(13)->text(),
             QStringLiteral("Store crop experiments in DataBase"));
    QCOMPARE(dialog.ProfileUpdateButton->text(), QStringLiteral(" Update KAVELPRO.v45"));
    // A QSpinBox holds a value to its limits: 250 is shown as 100, and a timeout of 30000 as
    // 20000.
    QCOMPARE(dialog.FTPPortSpin->value(), 100);
    QCOMPARE(dialog.FTPTimeoutSpin->value(), 20000);
    QVERIFY(!dialog.NetworkIPLabel->text().isEmpty());
    // Labels name what this system has: settings, not a registry; no old-desktop effects; the
    // desktop's settings program only where there is one.
    QCOMPARE(dialog.OKButton->toolTip(), QStringLiteral("Update Settings With Changes"));
    QCOMPARE(dialog.UpdateRegistryButton->text(), QStringLiteral("Update Settings"));
    QCOMPARE(dialog.ResetButton->text(), QStringLiteral(" Reset settings"));
    QVERIFY(dialog.OptionList->item(shell::OptUseVISTA)->isHidden());
    QVERIFY(!dialog.OptionList->item(shell::OptUseVISTA + 1)->isHidden());
    // property() gives an empty text for a widget that has no such property, so one loop covers
    // labels, buttons and group boxes alike.
    for (const QWidget *w : dialog.findChildren<QWidget *>()) {
        for (const QString &text :
             {w->toolTip(), w->property("text").toString(), w->property("title").toString()})
            QVERIFY2(!text.contains("registry", Qt::CaseInsensitive) &&
                         !text.contains("Control Panel") && !text.contains("Windows"),
                     qPrintable(text));
    }
    // The hook is changed while the dialog is already up; hiding and showing it again brings the
    // button in line with the new hook.
    dialog.controlPanel = {};
    dialog.hide();
    dialog.show();
    QVERIFY(dialog.ControlPanelButton->isHidden());
    bool started = false;
    dialog.controlPanel = [&started] { started = true; };
    dialog.hide();
    dialog.show();
    // isVisible() also needs the page around the button to be showing, which holds here because
    // the dialog is still on its first page.
    QVERIFY(dialog.ControlPanelButton->isVisible());
    QCOMPARE(dialog.ControlPanelButton->text(), QStringLiteral("Desktop Settings"));
    QTest::mouseClick(dialog.ControlPanelButton, Qt::LeftButton);
    QVERIFY(started);
    // No crop has been chosen yet, so there is nothing to update.
    QVERIFY(!dialog.UpdateButton->isEnabled());

    // The crop tree: groups on the table's blank positions, crops in table order.
    QCOMPARE(dialog.CropTree->topLevelItemCount(), 11);
    QCOMPARE(dialog.cropNode(1)->text(0), QStringLiteral("Maize"));
    QCOMPARE(dialog.cropNode(43)->text(0), QStringLiteral("Perennial Peanut"));
    QCOMPARE(dialog.cropNode(60)->text(0), QStringLiteral("Spatial"));
    // Position 7 has no crop node and the look-up answers null, so a position has to be known to
    // be a crop before its node is used.
    QCOMPARE(dialog.cropNode(7), nullptr);

    // Lists show their entry when an item is chosen; Tools' first editor from the start.
    QCOMPARE(dialog.EditorField->text(), s.settings.EditorPrograms[shell::EditorExperiment]);
    choose(dialog.DirectoriesList, shell::SoilData);
    QCOMPARE(dialog.DirectoryField->text(), s.folders[shell::SoilData]);
    choose(dialog.CodesList, shell::CodeSimulation);
    QCOMPARE(dialog.CodeField->text(), s.settings.CodeFiles[shell::CodeSimulation]);

    // A program is typed as well as browsed for.
    dialog.settingsPages->setCurrentIndex(3);
    choose(dialog.EditorsList, shell::EditorText);
    dialog.EditorField->clear();
    // Real key presses make the field report an edit by the user, which setText() would not do in
    // the same way.
    QTest::keyClicks(dialog.EditorField, "mousepad");
    QCOMPARE(s.settings.EditorPrograms[shell::EditorText], QStringLiteral("mousepad"));
    choose(dialog.AnalysisList, shell::AnalysisGraphics);
    // With the old text selected, the first key replaces it; otherwise the typed path would be
    // added to the old one.
    dialog.AnalysisField->selectAll();
    QTest::keyClicks(dialog.AnalysisField, "/opt/k/Penvik");
    QCOMPARE(s.settings.AnalysisPrograms[shell::AnalysisGraphics], QStringLiteral("/opt/k/Penvik"));
}

void SettingsDialogTest::okStoresAndCancelDoesNot()
{
    Shell s;
    // Stored once up front, so the bytes taken below are a full set of settings and a later
    // difference can only come from the dialog.
    shell::Write_Registry(s.settings, s.table, s.profile, s.store);
    s.store.sync();
    const QByteArray before = s.storeBytes();
    shell::SettingsDialog dialog(s.host());
    dialog.show();

    // Connection page and an option, then Cancel: in use at once, not stored.
    dialog.settingsPages->setCurrentIndex(shell::SettingsDialog::PageConnection);
    dialog.ContactEdit->selectAll();
    QTest::keyClicks(dialog.ContactEdit, QStringLiteral("field.team@example.org"));
    // One below the field's limit of 100, so the value is taken as it is.
    dialog.FTPPortSpin->setValue(99);
    dialog.OptionList->item(shell::OptDebug)->setCheckState(Qt::Checked);
    QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Cancel does not bring the old values back: the settings block keeps what was typed, and only
    // the storing is left out.
    QCOMPARE(s.settings.EMailContact, QStringLiteral("field.team@example.org"));
    QCOMPARE(s.settings.UpdateServer.port, 99);
    QVERIFY(s.settings.option(shell::OptDebug));
    // Comparing the whole file catches a change to any key, not just to the three edited here.
    QCOMPARE(s.storeBytes(), before);
    QVERIFY(!s.calls.contains("write"));

    // Shown again, the controls are as they were left; OK stores everything.
    dialog.show();
    QCOMPARE(dialog.ContactEdit->text(), QStringLiteral("field.team@example.org"));
    dialog.SplashEdit->setText(s.suite.file(QStringLiteral("Images/Field.jpg")));
    QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // A separate store object, so the values come from what OK wrote and not from the dialog's own
    // settings block.
    platform::SettingsStore check;
    QCOMPARE(check.readString("Profile", "EMail"), QStringLiteral("field.team@example.org"));
    // Read as texts: the port 99 is stored as "99" and a checked option as "1".
    QCOMPARE(check.readString("Profile", "FTPPort"), QStringLiteral("99"));
    QCOMPARE(check.readString("Profile", "Debug"), QStringLiteral("1"));
    QCOMPARE(check.readString("Profile", "StartImage"), s.suite.file("Images/Field.jpg"));
}

void SettingsDialogTest::disablingACrop()
{
    Shell s;
    shell::SettingsDialog dialog(s.host());
    dialog.show();
    dialog.settingsPages->setCurrentIndex(shell::SettingsDialog::PageModels);
    QTreeWidgetItem *maize = dialog.cropNode(1);
    dialog.CropTree->setCurrentItem(maize);
    QCOMPARE(dialog.EnabledGroup->title(), QStringLiteral("Maize Model enabled"));
    QVERIFY(dialog.EnabledCheck->isChecked());
    QVERIFY(dialog.CommandLineEdit->isEnabled());

    dialog.EnabledCheck->click();
    QCOMPARE(dialog.EnabledGroup->title(), QStringLiteral("Maize Model not enabled"));
    QVERIFY(!dialog.CommandLineEdit->isEnabled());
    QVERIFY(dialog.UpdateButton->isEnabled());
    // The state changes with the click and does not wait for OK, which only stores it.
    QCOMPARE(s.settings.CropStates[1], shell::CropDisabled);
    QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
    platform::SettingsStore check;
    QCOMPARE(check.readString("Maize", "State"), QStringLiteral("-1"));

    // The next start reads the state back and the page shows the crop not enabled.
    Shell next;
    // The state is put in by hand before the dialog is made. The default of 0 differs from the
    // stored -1, so a lost entry would not pass for a disabled crop.
    next.settings.CropStates[1] = check.readInteger("Maize", "State", 0);
    shell::SettingsDialog again(next.host());
    again.CropTree->setCurrentItem(again.cropNode(1));
    QVERIFY(!again.EnabledCheck->isChecked());
    QVERIFY(!again.ModelBox->isEnabled());
    QCOMPARE(again.EnabledGroup->title(), QStringLiteral("Maize Model not enabled"));

    // A group node blanks the fields and disables Update.
    again.CropTree->setCurrentItem(again.CropTree->topLevelItem(0));
    // The blanked fields hold a single blank, not an empty text, so code that reads them cannot
    // rely on isEmpty().
    QCOMPARE(again.CropEdit->text(), QStringLiteral(" "));
    QCOMPARE(again.CommandLineEdit->text(), QStringLiteral(" "));
    QVERIFY(!again.UpdateButton->isEnabled());
}

void SettingsDialogTest::modelsPageUpdatesTheProfile()
{
    Shell s;
    // A second maize model after the suite's own in the simulation codes.
    QFile codes(s.settings.CodeFiles[shell::CodeSimulation]);
    // Added before the dialog is made, so the model box has two entries for maize when the crop is
    // chosen.
    QVERIFY(codes.open(QIODevice::Append));
    codes.write("\r\n*Further models\r\nMZCER MZ        Maize, cereal model\r\n");
    codes.close();

    shell::SettingsDialog dialog(s.host());
    QString browsedFrom;
    const QString newFolder = s.suite.file(QStringLiteral("MaizeRuns"));
    // Takes the place of the folder dialog. It notes where browsing would start and returns a
    // folder that does not exist yet, which leads to the question about creating it.
    dialog.choosers.folder = [&](QWidget *, const QString &, const QString &start) {
        browsedFrom = start;
        return newFolder;
    };
    dialog.show();
    dialog.CropTree->setCurrentItem(dialog.cropNode(1));
    // The profile's drive-form entries are shown as the native paths they stand for.
    const QString model = s.suite.file(QStringLiteral("Rovanta045"));
    // The profile's "C: \KAVEL45 Rovanta045 MZKAV045" is shown as the suite's own path followed by
    // "/Rovanta045 MZKAV045".
    QCOMPARE(dialog.CommandLineEdit->text(), model + " MZKAV045");
    QCOMPARE(dialog.DataDirectoryEdit->text(), s.suite.file("Maize"));
    QCOMPARE(dialog.ExtensionEdit->text(), QStringLiteral("*.mzx"));
    QCOMPARE(dialog.ModelBox->count(), 2);
    QCOMPARE(dialog.ModelBox->currentText(), QStringLiteral("MZKAV"));

    // Choosing the model already in the command line changes nothing; another one replaces it.
    emit dialog.ModelBox->activated(0);
    QCOMPARE(dialog.CommandLineEdit->text(), model + " MZKAV045");
    // Setting the index does not emit activated(), so the test sends the signal itself, as a
    // user's choice would.
    dialog.ModelBox->setCurrentIndex(1);
    emit dialog.ModelBox->activated(1);
    // Only the model is exchanged: MZCER from the box becomes MZCER045, and the program before it
    // stays.
    QCOMPARE(dialog.CommandLineEdit->text(), model + " MZCER045");

    QTest::mouseClick(dialog.DataDirectoryBrowse, Qt::LeftButton);
    QCOMPARE(browsedFrom, s.suite.file("Maize"));
    QCOMPARE(dialog.DataDirectoryEdit->text(), newFolder);

    // Update: the crop's question, the new folder's, the profile's, then no list refresh.
    s.messages.answers = {true, true, true, false};
    QTest::mouseClick(dialog.UpdateButton, Qt::LeftButton);
    // The answers are used up in the order of these questions, so a question added or moved in
    // updateModels() shifts the meaning of each later answer.
    QCOMPARE(s.messages.questions,
             (QStringList{"Update the commandline and directory for Maize?",
                          "The directory " + newFolder + " does not exist. Create it?",
                          "Update KAVELPRO.V45?",
                          "Would you like to refresh the experiment lists now?"}));
    QCOMPARE(s.messages.informations.last(),
             QStringLiteral("If you have recently enabled this crop, \ryou may need to restart "
                            "the shell."));
    QVERIFY(QFileInfo(newFolder).isDir());
    const QByteArray profile = readFile(s.settings.ProfilePath);
    // The line breaks on both sides make this a match for the whole line. The native path from the
    // page is written back in the drive form, with a blank after "C:".
    QVERIFY(profile.contains("\r\nMMZ C: \\KAVEL45 Rovanta045 MZCER045\r\n"));
    QVERIFY(profile.contains("\r\nMZD C: \\KAVEL45\\MaizeRuns\r\n"));
    // The old entry must be gone: a new line beside it would leave the crop with two data folders.
    QVERIFY(!profile.contains("MZD C: \\KAVEL45\\Maize\r\n"));
}

// The suite lies beside KAVEL45 under another name, so code that takes the folder name for granted
// would show or write wrong paths here.
void SettingsDialogTest::modelsPageOnASuiteNotNamedKavel45()
{
    Shell s(QStringLiteral("mysuite"));
    const QString folder = s.settings.SuiteFolder;
    // What the profile look-up makes of a native entry: the program joined on with "\".
    QCOMPARE(s.profile.RowModelCommand[shell::Rows::Maize], folder + "\\Rovanta045 MZKAV045");
    shell::SettingsDialog dialog(s.host());
    dialog.show();
    dialog.settingsPages->setCurrentIndex(shell::SettingsDialog::PageModels);
    // Position 58 is not a crop, so the conversion to native paths is also checked for an analysis
    // entry.
    for (int position : {1, 58}) { // maize; seasonal analysis
        dialog.CropTree->setCurrentItem(dialog.cropNode(position));
        const QString command = dialog.CommandLineEdit->text();
        const QString data = dialog.DataDirectoryEdit->text();
        // The blank after the program name makes sure that the name ends there and the arguments
        // follow.
        QVERIFY2(command.startsWith(folder + "/Rovanta045 "), qPrintable(command));
        QVERIFY2(!command.contains('\\') && !data.contains('\\'), qPrintable(command + data));
        QVERIFY2(data.startsWith(folder + "/"), qPrintable(data));
    }

    // An edited command is written back; a folder inside the drive's folder takes the
    // profile's drive form, and the page still shows native paths afterwards.
    dialog.CropTree->setCurrentItem(dialog.cropNode(1));
    dialog.CommandLineEdit->setText(folder + "/Rovanta045 MZCER045");
    // Three answers are enough: the data folder exists already, so the question about creating it
    // does not come.
    s.messages.answers = {true, true, false};
    QTest::mouseClick(dialog.UpdateButton, Qt::LeftButton);
    const QByteArray profile = readFile(s.settings.ProfilePath);
    // The folder lies directly under the drive's root folder, so it becomes "C: \mysuite" in the
    // file although the profile was written with native paths.
    QVERIFY(profile.contains("\r\nMMZ C: \\mysuite Rovanta045 MZCER045\r\n"));
    QVERIFY(profile.contains("\r\nMZD C: \\mysuite\\Maize\r\n"));
    // Going to another node and back refills the fields from the profile; without that the check
    // would only see the text typed above.
    dialog.CropTree->setCurrentItem(dialog.cropNode(58));
    dialog.CropTree->setCurrentItem(dialog.cropNode(1));
    QCOMPARE(dialog.CommandLineEdit->text(), folder + "/Rovanta045 MZCER045");
    QCOMPARE(dialog.DataDirectoryEdit->text(), folder + "/Maize");
}

void SettingsDialogTest::modelsPageRefusals()
{
    Shell s;
    const QByteArray before = readFile(s.settings.ProfilePath);
    shell::SettingsDialog dialog(s.host());
    // Catches the message boxes, which are separate from the questions kept in s.messages. The
    // failure to create a folder is reported this way.
    toolcommon::MessageBoxRecorder boxes;
    dialog.show();
    dialog.CropTree->setCurrentItem(dialog.cropNode(1));

    // No to the first question: nothing happens.
    s.messages.answers = {false};
    // Called directly, so the refusals are tested without depending on the state of the Update
    // button.
    dialog.updateModels();
    QCOMPARE(readFile(s.settings.ProfilePath), before);

    // A folder that cannot be made stops the update before anything is stored.
    shelltest::writeFile(s.suite.file("AFile"), "x");
    // AFile is a plain file, so no folder can be made below it.
    dialog.DataDirectoryEdit->setText(s.suite.file("AFile/Sub"));
    // Yes to the crop's question and yes to creating the folder, so the update goes as far as the
    // attempt that fails.
    s.messages.answers = {true, true};
    dialog.updateModels();
    QCOMPARE(boxes.texts(), QStringList{"Cannot create " + s.suite.file("AFile/Sub")});
    QCOMPARE(readFile(s.settings.ProfilePath), before);
    // The profile in memory must keep its old entry as well, or the shell would go on with a
    // folder that was never made.
    QCOMPARE(s.profile.RowDataPath[shell::Rows::Maize], QStringLiteral("C:\\KAVEL45\\Maize"));

    // No profile file: the command does nothing.
    QFile::remove(s.settings.ProfilePath);
    // The list still holds the questions of the two updates before; cleared, it shows that this
    // update asked nothing.
    s.messages.questions.clear();
    dialog.updateModels();
    QVERIFY(s.messages.questions.isEmpty());
}

void SettingsDialogTest::dataPageUpdatesDirectoryEntries()
{
    Shell s;
    shell::SettingsDialog dialog(s.host());
    const QString soils = s.suite.file(QStringLiteral("Soils2"));
    // Made beforehand, so the update has no missing folder to deal with and the single answer
    // below is enough.
    QDir().mkpath(soils);
    dialog.choosers.folder = [&](QWidget *, const QString &, const QString &) { return soils; };
    const QString codeFile = s.suite.file(QStringLiteral("DATA.CDE"));
    dialog.choosers.openFile = [&](QWidget *, const QString &, const QString &, const QString &) {
        return codeFile;
    };
    dialog.show();
    dialog.settingsPages->setCurrentIndex(shell::SettingsDialog::PageData);

    // Browse buttons do nothing without a selected item.
    const auto codesBefore = s.settings.CodeFiles;
    // Row -1 clears the selection. The chooser would return a file, so a change here would mean
    // that the button acted without an item.
    dialog.CodesList->setCurrentRow(-1);
    QTest::mouseClick(dialog.CodeBrowse, Qt::LeftButton);
    QVERIFY(s.settings.CodeFiles == codesBefore);

    choose(dialog.DirectoriesList, shell::SoilData);
    QTest::mouseClick(dialog.DirectoryFieldBrowse, Qt::LeftButton);
    QCOMPARE(dialog.DirectoryField->text(), soils);
    // The folder list changes at once; the profile file follows only with the update button.
    QCOMPARE(s.folders[shell::SoilData], soils);

    // A code file changes its entry; the field shows it once the item is chosen again.
    choose(dialog.CodesList, shell::CodeSoil);
    const QString oldCode = dialog.CodeField->text();
    QTest::mouseClick(dialog.CodeBrowse, Qt::LeftButton);
    QCOMPARE(s.settings.CodeFiles[shell::CodeSoil], codeFile);
    QCOMPARE(dialog.CodeField->text(), oldCode);
    // Another row has to come in between, because choosing the current row again sends no signal
    // and would leave the old text in the field.
    choose(dialog.CodesList, shell::CodeData);
    choose(dialog.CodesList, shell::CodeSoil);
    QCOMPARE(dialog.CodeField->text(), codeFile);

    s.messages.answers = {true};
    QTest::mouseClick(dialog.ProfileUpdateButton, Qt::LeftButton);
    QCOMPARE(s.messages.questions, QStringList{"Update KAVELPRO.v45?"});
    const QByteArray profile = readFile(s.settings.ProfilePath);
    QVERIFY(profile.contains("\r\nSLD C: \\KAVEL45\\Soils2\r\n"));
    // The entries that were not touched must come through the rewrite unchanged, beside the one
    // that was.
    QVERIFY(profile.contains("\r\nSTD C: \\KAVEL45\\StdData\r\n"));
    QVERIFY(profile.contains("\r\nMZD C: \\KAVEL45\\Maize\r\n"));
    // The profile in memory joins drive and path as "C:\KAVEL45\Soils2", while the file has a
    // blank after "C:".
    QCOMPARE(s.profile.RowDataPath[shell::Rows::Soil], QStringLiteral("C:\\KAVEL45\\Soils2"));
}

void SettingsDialogTest::systemPageCommands()
{
    Shell s;
    shell::SettingsDialog dialog(s.host());
    // A skin from the source tree, so the file named to the chooser is a real one.
    const QString skin = testsupport::sourcePath(QStringLiteral("demo/Skins/Dusk.qss"));
    QString title;
    dialog.choosers.openFile = [&](QWidget *, const QString &t, const QString &, const QString &) {
        title = t;
        return skin;
    };
    dialog.show();

    // A skin takes effect at once and the question sets the random draw.
    s.messages.answers = {true};
    QTest::mouseClick(dialog.SkinBrowse, Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Open skin"));
    QVERIFY(s.calls.contains("skin " + QFileInfo(skin).absoluteFilePath()));
    QCOMPARE(s.settings.SkinName, QFileInfo(skin).absoluteFilePath());
    QVERIFY(s.settings.RandomSkin);

    // "Show preview pane" acts on the main window at the click.
    dialog.OptionList->item(shell::OptPreview)->setCheckState(Qt::Unchecked);
    // The flag is put into the text as a number, so switching the preview off reads "preview 0".
    QCOMPARE(s.calls.last(), QStringLiteral("preview 0"));

    // Reset registry: Yes then No keeps the key until the shell closes; Yes, Yes clears it
    // and restarts.
    s.calls.clear();
    // The first answer agrees to the reset, the second decides whether it is done now or left to
    // the flag checked below.
    s.messages.answers = {true, false};
    QTest::mouseClick(dialog.ResetButton, Qt::LeftButton);
    QVERIFY(s.settings.ResetRegistry);
    QVERIFY(s.calls.isEmpty());
    s.messages.answers = {true, true};
    QTest::mouseClick(dialog.ResetButton, Qt::LeftButton);
    // The order counts: the settings are cleared first and the shell restarts afterwards.
    QCOMPARE(s.calls, (QStringList{"clear", "restart"}));

    // Update Registry writes, then asks; Yes also writes the listing and restarts.
    s.calls.clear();
    s.messages.answers = {false};
    QTest::mouseClick(dialog.UpdateRegistryButton, Qt::LeftButton);
    // Written although the answer was No: the question comes after the writing and decides only
    // what follows it.
    QCOMPARE(s.calls, QStringList{"write"});
    s.messages.answers = {true};
    QTest::mouseClick(dialog.UpdateRegistryButton, Qt::LeftButton);
    // The list was not cleared in between, so its first "write" is from the click answered with
    // No; the second click adds "write" and "restart".
    QCOMPARE(s.calls, (QStringList{"write", "write", "restart"}));
    QVERIFY(QFileInfo::exists(s.profile.listingPath()));

    // A profile given in the field is read at once.
    const QString copy = s.suite.file(QStringLiteral("Copy.v45"));
    // QFile::copy() does not replace an existing file, so success also shows that the name was
    // free.
    QVERIFY(QFile::copy(s.settings.ProfilePath, copy));
    dialog.ProfileEdit->setText(copy);
    QTest::mouseClick(dialog.ReloadButton, Qt::LeftButton);
    QCOMPARE(s.settings.ProfilePath, copy);
    QCOMPARE(s.profile.ProfilePath, copy);
    // The button takes the name of the profile now in use, so it tells which file an update would
    // change.
    QCOMPARE(dialog.ProfileUpdateButton->text(), QStringLiteral(" Update Copy.v45"));
}

void SettingsDialogTest::regionalSettingsShowTheUsersLocale_data()
{
    QTest::addColumn<QString>("programLocale");
    QTest::addColumn<QString>("shown");
    QTest::newRow("chosen default") << "pt_BR"
                                    << "pt_BR";
    // No locale of the user's (LANG unset): the desktop's, else the formats C itself has.
    const QString desktop = QLocale::system().language() == QLocale::C ? QStringLiteral("en_US")
                                                                       : QLocale::system().name();
    // On a desktop set to de_DE the row expects "de_DE"; without a locale it expects "en_US".
    QTest::newRow("C locale") << "C" << desktop;
}

void SettingsDialogTest::regionalSettingsShowTheUsersLocale()
{
    QFETCH(QString, programLocale);
    QFETCH(QString, shown);
    // A default-made QLocale is the program's present default, kept here so that it can be put
    // back.
    const QLocale before;
    QLocale::setDefault(QLocale(programLocale));
    Shell s;
    shell::SettingsDialog dialog(s.host());
    dialog.show();
    QString selected;
    QString firstInList;
    bool cancelled = false;
    // The click below opens a modal dialog and does not return until that closes. The timer is
    // therefore set first and fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto *regional =
            qobject_cast<toolcommon::RegionalSettingsDialog *>(QApplication::activeModalWidget());
        // When the active modal window is not the expected dialog, cancelled stays false and the
        // check after the click fails.
        if (!regional)
            return;
        selected = regional->localeBox()->currentData().toString();
        firstInList = regional->localeBox()->itemData(0).toString();
        // Ends the modal loop, which lets the mouse click below return.
        regional->reject();
        cancelled = true;
    });
    QTest::mouseClick(dialog.RegionalButton, Qt::LeftButton);
    // Put back before the first check, because a failed check leaves the test at once and the
    // changed locale would carry over into later tests.
    QLocale::setDefault(before);
    QVERIFY(cancelled);
    QCOMPARE(selected, shown);
    // Makes sure that the entry was really chosen: a box left on its first item would not show the
    // user's locale.
    QVERIFY(selected != firstInList);
}

void SettingsDialogTest::browseButtonsStartInTheSuite()
{
    Shell s;
    shell::SettingsDialog dialog(s.host());
    QString start;
    dialog.choosers.openFile = [&](QWidget *, const QString &, const QString &from,
                                   const QString &) {
        start = from;
        // An empty answer is a cancelled dialog, so browsing does not change the entry under test.
        return QString();
    };
    dialog.show();
    dialog.settingsPages->setCurrentIndex(shell::SettingsDialog::PageTools);
    const QString editor = s.suite.file("Tools/MyEditor/edit");
    shelltest::writeFixture(editor, "x", true);
    struct Case {
        QString entry;
        QString start;
    };
    // Never the terminal's working folder: an entry that names nothing here opens the suite.
    const Case cases[] = {
        {QString(), s.suite.path()},
        {QStringLiteral("gedit"), s.suite.path()},
        {QStringLiteral("/nowhere/at/all/edit"), s.suite.path()},
        {editor, editor},
        {s.suite.file("Tools/MyEditor/gone"), s.suite.file("Tools/MyEditor")},
        {QStringLiteral("C:\\KAVEL45\\Tools\\MyEditor\\edit"), editor},
    };
    // The start is the nearest place that exists: a present file is given itself, a missing file
    // in a present folder gives that folder, and an entry without a usable folder gives the suite.
    // The drive form is turned into the native path first.
    for (const Case &c : cases) {
        s.settings.EditorPrograms[shell::EditorText] = c.entry;
        // After the first pass this row is already current and no change is signalled, so each
        // pass relies on the button using the entry in the settings block.
        dialog.EditorsList->setCurrentRow(shell::EditorText);
        QTest::mouseClick(dialog.EditorBrowse, Qt::LeftButton);
        QCOMPARE(start, c.start);
    }
}

void SettingsDialogTest::mainWindowHooks()
{
    testsupport::TempSuite suite{"Documentation/KAVELv45/",
                                 "KAVELPRO.v45",
                                 "Simulation.cde",
                                 "Tools/Cultivar/",
                                 "Tools/Druma/",
                                 "Tools/Fentro/",
                                 "Tools/GLUE/",
                                 "Tools/Halvo/",
                                 "Tools/Morvit/",
                                 "Tools/Olbrek/",
                                 "Tools/Ostrel/",
                                 "Tools/Sens/",
                                 "Tools/Skyrel/"};
    toolcommon::MessageBoxRecorder boxes;
    shell::Launcher launcher;
    // Declared after the suite and the launcher, so the window is destroyed before both.
    shell::MainWindow form(shelltest::suiteOptions(suite.path(), &launcher));

    shell::SettingsDialog *dialog = form.settingsDialog();
    QCOMPARE(form.settingsDialog(), dialog); // one for the whole run
    dialog->show();
    dialog->ContactEdit->setText(QStringLiteral("mail@example.org"));
    QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
    platform::SettingsStore check;
    QCOMPARE(check.readString("Profile", "EMail"), QStringLiteral("mail@example.org"));

    toolcommon::AboutBox *about = form.aboutBox();
    about->show();
    QCOMPARE(about->windowTitle(), QStringLiteral("About KAVEL suite shell"));
    // The expected number is read from the window's settings, so the check does not depend on how
    // often the shell was started before.
    QCOMPARE(about->referenceLines().value(1),
             QStringLiteral("Program executed %1 times.").arg(form.settings().ProgramStarts));
    about->accept();
}

KAVEL_QTEST_MAIN(SettingsDialogTest)
#include "settings_dialog_uitest.moc"
