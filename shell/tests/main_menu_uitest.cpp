// The main window as a launcher: the buttons bar built from the disk, its clicks, the menu
// and tool-bar commands, the error handler of failed opens, the help viewer, the list update
// and the Applications page with the user's own programs.
#include "platform/testsupport/qtest_main.h"
#include "shell/ui/applications_page.h"
#include "shell/ui/buttons_bar.h"
#include "shell/ui/main_menu.h"
#include "shell/ui/main_window.h"
#include "shell/ui/settings_dialog.h"
#include "tool_common/core/handle_error.h"
#include "tool_common/core/version_block_format.h"
#include "tool_common/ui/help_contents_viewer.h"
#include "tool_common/ui/message_box.h"

#include "platform/testsupport/temp_suite.h"
#include "shell/tests/suite_parts.h"
#include "shell/tests/ui_test_helpers.h"

#include "platform/settings_store.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using shelltest::RecordingLauncher;
using shelltest::writeFixture;

namespace
{

// Keeps the order of the buttons it is given, so one QCOMPARE against a QStringList checks number,
// wording and sequence together.
QStringList texts(const QList<QToolButton *> &buttons)
{
    QStringList list;
    for (QToolButton *b : buttons)
        list << b->text();
    return list;
}

} // namespace

// QtTest calls init() before and cleanup() after each test function, and again for each data row,
// so no test sees another's files, boxes or launches. init() prepares the disk and the settings
// but opens no window; each test calls startShell() itself, after adding whatever files the window
// must find at start.
class MainMenuTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void buttonsBarShowsWhatIsOnDisk();
    void buttonsBarClicksStartOpenOrReport();
    void handleErrorMessages_data();
    void handleErrorMessages();
    void earthViewerQuestion();
    void helpCommands();
    void helpViewerContentsAndSearch();
    void newFileCommandsAndViewFile();
    void updateAllListsWithOptionsCleared();
    void commandsOfOtherWindowsWaitForTheirOwner();
    void settingsDialogHoldsTheApplicationsPage();
    void modelMenuChoosesTheCrop();
    void versionInfoShowsProgramsAndLog();
    void applicationsPageUserPrograms();
    void missingProgramIsPointedAtItsNewPlace();
    void printSendsTheFileToThePrinter();

private:
    // The four owners stand in order of dependence. Members are destroyed in reverse, so the
    // window goes first and the suite's folder last, the same order cleanup() uses.
    std::unique_ptr<testsupport::TempSuite> m_suite;
    std::unique_ptr<RecordingLauncher> m_launcher;
    std::unique_ptr<toolcommon::MessageBoxRecorder> m_boxes;
    // Empty until startShell(). The helpers below dereference it, so none but suite() may be
    // called earlier.
    std::unique_ptr<shell::MainWindow> m_form;

    void startShell();
    shell::MainMenu *menu() { return m_form->mainMenu(); }
    shell::ButtonsBar *bar() { return menu()->buttonsBar(); }
    // Matches on objectName and gives null when the window has no such action. Most callers
    // trigger the result directly, so renaming an action in the window means changing the name
    // here too.
    QAction *action(const char *name) { return m_form->findChild<QAction *>(name); }
    QString suite() const { return m_suite->path(); }
};

namespace
{

// A program of the suite: its code, then the version data the build compiles into it.
QByteArray ostrelProgram()
{
    namespace vb = toolcommon::versionblock;
    // Both values are expected back in the program list of the Version Info page, in columns 1 and
    // 2.
    static constexpr vb::StringEntry strings[] = {{"FileDescription", "Crop Management Data"},
                                                  {"FileVersion", "4.5.0.2"}};
    static constexpr vb::Translation translations[] = {{0x0409, 1200, strings}};
    QByteArray bytes("#!/bin/sh\n");
    // The encoder hands over the block one byte at a time, and the lambda appends each behind the
    // script line. The cast is there because QByteArray stores char.
    vb::encode(vb::BlockData{{}, translations},
               [&](unsigned char b) { bytes.append(static_cast<char>(b)); });
    return bytes;
}

} // namespace

// Leaves m_form empty on purpose, so that a test can still add a log, a help file or other
// fixtures before the window first looks at the disk.
void MainMenuTest::init()
{
    m_suite = std::make_unique<testsupport::TempSuite>(suiteparts::shellWindowParts());
    m_launcher = std::make_unique<RecordingLauncher>();
    // Created before any window, so a box raised during the start is recorded as well, and a test
    // that expects no texts covers the start too.
    m_boxes = std::make_unique<toolcommon::MessageBoxRecorder>();
    // Two tools (one as a program here, one as a Windows program file), one manual, and two
    // programs of the user's own, one of them gone.
    writeFixture(suite() + "/Tools/Ostrel/Ostrel", ostrelProgram(), true);
    writeFixture(suite() + "/Tools/Druma/Druma.exe");
    writeFixture(suite() + "/Tools/Zumbric/Zumbric.apr");
    writeFixture(suite() + "/Documentation/KAVELv45/KAVEL4 Volume 2.pdf");
    writeFixture(m_suite->driveRoot() + "/mine/budget.xls");
    platform::SettingsStore store;
    // MRUCount holds the number of entries as text, and the entries have keys counted from 1. The
    // file of entry 2 is never written, which gives one user program that is found and one that is
    // not.
    store.writeString("MyProgs", "MRUCount", "2");
    store.writeString("MyProgs", "1", m_suite->driveRoot() + "/mine/budget.xls");
    store.writeString("MyProgs", "2", m_suite->driveRoot() + "/mine/gone.exe");
    // Pushes the values out now, so that they are in place for whatever reads the settings when
    // the window opens.
    store.sync();
}

// Also runs after a failed test, when m_form may still be empty; reset() on an empty pointer does
// nothing. The window goes first because it still holds the plain launcher pointer that
// startShell() passed, and the suite last because the others work on its files.
void MainMenuTest::cleanup()
{
    m_form.reset();
    m_boxes.reset();
    m_launcher.reset();
    m_suite.reset();
}

// Only the address of the launcher is passed; m_launcher stays the owner and has to outlive the
// window.
void MainMenuTest::startShell()
{
    shelltest::openMainForm(m_form, suite(), m_launcher.get());
}

void MainMenuTest::buttonsBarShowsWhatIsOnDisk()
{
    startShell();
    // Missing defaults take no item: the later entries of their group move up.
    QCOMPARE(texts(bar()->items(shell::SectionTools)),
             QStringList({"Crop Management Data", "Soil Data"}));
    // The label is a fixed name, so the tool tip is what shows which file on disk the button
    // stands for.
    QCOMPARE(bar()->items(shell::SectionTools).at(0)->toolTip(), suite() + "/Tools/Ostrel/Ostrel");
    QCOMPARE(texts(bar()->items(shell::SectionAccessories)), QStringList({"Zumbric"}));
    QCOMPARE(texts(bar()->items(shell::SectionReference)), QStringList({"KAVEL4 vol2"}));
    // Two user entries are in the settings but one button is expected: gone.exe has no file and so
    // gets none.
    QCOMPARE(texts(bar()->items(shell::SectionMyShortcuts)), QStringList({"budget.xls"}));
    QCOMPARE(texts(bar()->items(shell::SectionUtilities)),
             QStringList({"Configure", "File manager", "MIRTA", "Version Info"}));

    // The target tree's checks follow the disk; user entries are labelled by file name.
    const shell::ApplicationList &list = menu()->applications();
    // The application list, unlike the bar, keeps missing entries. Its last three nodes are the
    // group, then budget.xls, then gone.exe, at count - 3, count - 2 and count - 1.
    QCOMPARE(list.node(list.count() - 3).label, QString("MyPrograms"));
    QVERIFY(list.node(list.count() - 2).found);
    QVERIFY(!list.node(list.count() - 1).found);
    QCOMPARE(list.node(list.count() - 1).label, QString("gone.exe"));

    // The spreadsheet's default image, by its label's extension.
    QCOMPARE(menu()->applicationsView().sections[shell::SectionMyShortcuts].at(0).image,
             int(shell::ImageSpreadsheet));
}

// The recorder and the launcher keep collecting through the whole test, so the expected counts
// build on the earlier clicks: one start, then two, and still two after the failed click.
void MainMenuTest::buttonsBarClicksStartOpenOrReport()
{
    startShell();
    bar()->item(shell::SectionTools, "Crop Management Data")->click();
    QCOMPARE(m_launcher->starts.size(), 1);
    QCOMPARE(m_launcher->starts[0].program, suite() + "/Tools/Ostrel/Ostrel");
    QVERIFY(m_launcher->starts[0].arguments.isEmpty());

    bar()->item(shell::SectionTools, "Soil Data")->click(); // a Windows program file: started
    QCOMPARE(m_launcher->starts.size(), 2);

    bar()->item(shell::SectionReference, "KAVEL4 vol2")->click(); // a document: opened
    // Compares the whole list, so it also proves that the two program clicks before it opened
    // nothing as a document.
    QCOMPARE(m_launcher->opened,
             QStringList({suite() + "/Documentation/KAVELv45/KAVEL4 Volume 2.pdf"}));
    QVERIFY(m_boxes->texts().isEmpty());

    // A file removed since the start.
    QVERIFY(QFile::remove(suite() + "/Tools/Druma/Druma.exe"));
    // The button is still there because the bar was built at the start. The click looks for the
    // file again, so the result is a message and no third start.
    bar()->item(shell::SectionTools, "Soil Data")->click();
    QCOMPARE(m_boxes->texts(),
             QStringList({"Could not find the file " + suite() +
                          "/Tools/Druma/Druma.exe. Please check configuration."}));
    QCOMPARE(m_launcher->starts.size(), 2);

    // ".apr" without an application for it.
    m_launcher->opens = false;
    // The launcher now refuses to open anything, and this file type gets a message of its own
    // instead of the general one about missing associations.
    bar()->item(shell::SectionAccessories, "Zumbric")->click();
    // Takes the last text because the message about the removed file is still in the recorder.
    QCOMPARE(m_boxes->texts().last(), QString("You must install ArcView to utilize this option."));

    // Utilities: "Configure" runs the settings command; "File manager" opens the suite folder.
    int configured = 0;
    // The handler takes the place of the real settings command, so the click can be counted
    // without a dialog opening. It refers to a local variable, so the command must not fire once
    // the test has returned.
    menu()->setHandler(shell::ShellCommand::Configuration,
                       [&](int, const QString &) { ++configured; });
    bar()->item(shell::SectionUtilities, "Configure")->click();
    QVERIFY(bar()->item(shell::SectionUtilities, "Configure")->isEnabled());
    QCOMPARE(configured, 1);
    // Undoes the refusal set for the previous step; otherwise opening the folder would fail as
    // well.
    m_launcher->opens = true;
    bar()->item(shell::SectionUtilities, "File manager")->click();
    QCOMPARE(m_launcher->opened.last(), suite());
    // The tool bar's button names the desktop's file manager and opens the same folder.
    QAction *fileManager = m_form->findChild<QAction *>("fileManagerButton");
    QCOMPARE(fileManager->text(), QString("File manager"));
    // Both ways of opening the folder give the same path, so the list is emptied first to show
    // that the second one really opened it.
    m_launcher->opened.clear();
    fileManager->trigger();
    QCOMPARE(m_launcher->opened, QStringList{suite()});
}

// Each row becomes a run of its own with a new window and an empty recorder, so messages cannot
// carry over from one row to the next.
void MainMenuTest::handleErrorMessages_data()
{
    QTest::addColumn<quint32>("code");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message"); // empty: nothing shown
    QTest::addRow("success") << quint32(42) << "a.pdf"
                             << "";
    QTest::addRow("file not found") << quint32(toolcommon::FileNotFound) << "a.pdf"
                                    << "The specified file was not found.";
    QTest::addRow("access denied") << quint32(toolcommon::AccessDenied) << ""
                                   << "The operating system denied access to the specified file.";
    // The mixed case of the extension is deliberate: ".Pdf" must be recognised just like ".pdf".
    QTest::addRow("pdf without reader")
        << quint32(toolcommon::NoAssociation) << "/x/Manual.Pdf"
        << "You must install the Adobe Acrobat Reader to view this file.";
    QTest::addRow("other kind") << quint32(toolcommon::NoAssociation) << "/x/a.xyz"
                                << "There is no application associated with the given filename "
                                   "extension.";
    // A link comes without a file name, so there is no extension to look at and the general text
    // is expected.
    QTest::addRow("link") << quint32(toolcommon::NoAssociation) << ""
                          << "There is no application associated with the given filename "
                             "extension.";
    // A code without a text of its own must stay silent, just like a success.
    QTest::addRow("unknown code") << quint32(4) << "a.pdf"
                                  << "";
}

void MainMenuTest::handleErrorMessages()
{
    QFETCH(quint32, code);
    QFETCH(QString, file);
    QFETCH(QString, message);
    startShell();
    // HandleError may change the code it is given, as earthViewerQuestion() shows, so it gets a
    // variable and not a literal.
    menu()->HandleError(code, file);
    // An empty message stands for no box at all, so the expected list is empty; a list holding one
    // empty string would mean that a blank box was shown.
    QCOMPARE(m_boxes->texts(), message.isEmpty() ? QStringList() : QStringList({message}));
}

void MainMenuTest::earthViewerQuestion()
{
    startShell();
    // The answers are used up in order: No for the first call below, Yes for the second.
    m_boxes->answers = {QMessageBox::No, QMessageBox::Yes};
    quint32 code = toolcommon::NoAssociation;
    menu()->HandleError(code, "/data/Stations.KmL");
    QCOMPARE(m_boxes->texts(), QStringList({"No program to show KML files is installed. The "
                                            "placemark file is /data/Stations.KmL.\n\nDo you "
                                            "want to open its folder?"}));
    QVERIFY(m_launcher->opened.isEmpty());
    // After No the code is untouched. The second call depends on this, since it passes the same
    // variable on and needs it to be NoAssociation still.
    QCOMPARE(code, quint32(toolcommon::NoAssociation));
    // Yes opens the folder that holds it on the desktop.
    menu()->HandleError(code, "/data/Stations.kml");
    QCOMPARE(m_launcher->opened, QStringList{"/data"});
    // Opening the folder counts as a start, so the error code is replaced in the caller's
    // variable. The folder comes from the file's path: /data/Stations.kml gives /data.
    QCOMPARE(code, quint32(toolcommon::StartedOk));
    QCOMPARE(m_boxes->texts().size(), 2);
}

void MainMenuTest::helpCommands()
{
    startShell();
    // Report a problem with an empty address still opens the mail link.
    m_form->settings().EMailContact.clear();
    action("reportProblemAction")->trigger();
    QCOMPARE(m_launcher->links.size(), 1);
    // The encoded form is needed because the checks compare the escapes themselves, such as %20
    // for a space and %0B for the character 0x0B.
    const QString mail = m_launcher->links[0].toString(QUrl::FullyEncoded);
    QVERIFY2(mail.startsWith("mailto:?subject=Error%20in%20KAVELv4.5&Body="), qPrintable(mail));
    QVERIFY(mail.contains("%0B%0BAlthough%20KAVEL%20usually%20works%20flawlessly"));
    // A contact text cannot add recipients or headers.
    m_form->settings().EMailContact = "help@mirta.org?cc=x@y.z&";
    action("reportProblemAction")->trigger();
    // One "subject=" and a "?cc=" found in the path together show that the question mark of the
    // contact text was escaped. Left as it was, it would have begun the query and the path would
    // end before it.
    QCOMPARE(m_launcher->links[1].query(QUrl::FullyDecoded).count("subject="), 1);
    QVERIFY(m_launcher->links[1].path().contains("?cc="));

    // Check for Updates: without the update program a message and no start.
    action("checkForUpdatesAction")->trigger();
    // The message names Selvak.exe, yet the file written next has no extension and is the one
    // started, so the command accepts the program under its plain name.
    QCOMPARE(m_boxes->texts(),
             QStringList({"The KAVEL update utility [" + suite() + "/Selvak.exe] was not found!"}));
    QVERIFY(m_launcher->starts.isEmpty());
    // Written while the window is open: the command looks for the program each time it is chosen,
    // not once at the start.
    writeFixture(suite() + "/Selvak", "#!/bin/sh\n", true);
    action("checkForUpdatesAction")->trigger();
    QCOMPARE(m_launcher->starts.size(), 1);
    QCOMPARE(m_launcher->starts[0].program, suite() + "/Selvak");
    QCOMPARE(m_launcher->starts[0].folder, suite());

    // Documents named in the settings.
    m_boxes->shown.clear();
    // The setting is changed after the window has opened, so the action has to read the file name
    // when it is triggered.
    m_form->settings().DocumentFiles[shell::DocCite] = suite() + "/cite.pdf";
    action("HowtociteKAVEL1")->trigger();
    action("installationHelpAction")->trigger();
    // The two commands word a missing file differently, and the texts come in the order of the two
    // triggers.
    QCOMPARE(m_boxes->texts(),
             QStringList({"Could not find the file " + suite() + "/cite.pdf.",
                          "The file " + suite() + "/Installv45.chm could not be found."}));
    writeFixture(suite() + "/cite.pdf");
    action("HowtociteKAVEL1")->trigger();
    QCOMPARE(m_launcher->opened, QStringList({suite() + "/cite.pdf"}));

    // The web pages of the settings.
    m_form->settings().MIRTAURL = "https://www.mirta.org/";
    action("homePageAction")->trigger();
    // The two mail links are already in the list, so the page is the last one.
    QCOMPARE(m_launcher->links.last(), QUrl("https://www.mirta.org/"));

    // Help contents without the help file.
    m_boxes->shown.clear();
    // No help file was copied for this test, so the contents command can only report it.
    // helpViewerContentsAndSearch() covers the case where the file is there.
    action("contentsAction")->trigger();
    QCOMPARE(m_boxes->texts(),
             QStringList({"There was an error accessing " + suite() + "/KAVEL45.html."}));
    // The presentation item shows only when the presentation is installed.
    QVERIFY(!action("KAVEL4Powerpoint")->isVisible());
}

void MainMenuTest::helpViewerContentsAndSearch()
{
    // QFile::copy does not overwrite, so this also fails if the suite ever comes with a help file
    // of its own.
    QVERIFY(
        QFile::copy(testsupport::sourcePath("shell/help/KAVEL45.html"), suite() + "/KAVEL45.html"));
    startShell();
    action("searchHelpAction")->trigger();
    QVERIFY(m_boxes->texts().isEmpty());
    auto *viewer = m_form->findChild<toolcommon::HelpViewer *>("HelpViewer");
    // Stops the test here if the viewer is missing; every line below dereferences it.
    QVERIFY(viewer && viewer->isVisible());
    auto *contents = viewer->findChild<QTreeWidget *>("HelpContents");
    QCOMPARE(contents->topLevelItem(0)->text(0), QString("KAVEL v4.5"));
    QVERIFY(contents->topLevelItem(0)->childCount() >= 5);

    // Every word must occur in the topic; case does not matter.
    QTest::keyClicks(viewer->searchField(), "f9 batch");
    QTest::keyClick(viewer->searchField(), Qt::Key_Return);
    // Both words have to match within one topic, so exactly one result is expected; a search for
    // either word alone might give more.
    QCOMPARE(viewer->searchResults()->count(), 1);
    QCOMPARE(viewer->searchResults()->item(0)->text(), QString("Running the model"));
    int topics = 0;
    // The iterator walks the nested items as well as the top level. The index must have one line
    // for each of them, which topLevelItemCount() would not count.
    for (QTreeWidgetItemIterator it(contents); *it; ++it)
        ++topics;
    QCOMPARE(viewer->indexList()->count(), topics);
}

void MainMenuTest::newFileCommandsAndViewFile()
{
    startShell();
    QVERIFY(m_form->selectTreeRow(shell::Rows::Maize));
    const QString maize = m_form->currentFolder();
    writeFixture(suite() + "/bin/editor", "#!/bin/sh\n", true);
    // Experiment and text editor share one program, so the two kinds of start can only be told
    // apart by their arguments; the soil editor points at a file that does not exist.
    m_form->settings().EditorPrograms[shell::EditorExperiment] = suite() + "/bin/editor";
    m_form->settings().EditorPrograms[shell::EditorSoil] = suite() + "/bin/missing";
    m_form->settings().EditorPrograms[shell::EditorText] = suite() + "/bin/editor";

    action("experimentAction")->trigger();
    QCOMPARE(m_launcher->starts.size(), 1);
    // The editor receives one single argument, with the suite folder, the crop folder and the word
    // New joined by commas, not three separate ones.
    QCOMPARE(m_launcher->starts[0].arguments, QStringList({suite() + "," + maize + ",New"}));
    QCOMPARE(m_launcher->starts[0].folder, maize);
    action("newSoilFileAction")->trigger(); // program missing: nothing
    QCOMPARE(m_launcher->starts.size(), 1);
    QVERIFY(m_boxes->texts().isEmpty());

    // View File: nothing until a file was chosen, then the text editor on it.
    auto *expList = m_form->findChild<QTreeWidget *>("ExpListView");
    QAction *view = nullptr;
    // Searches the list's own actions rather than the whole window, so the test also proves that
    // the command is attached to the experiment list.
    for (QAction *a : expList->actions())
        if (a->objectName() == "viewFileAction")
            view = a;
    QVERIFY(view);
    view->trigger();
    // Still 1 from the experiment editor: with no file chosen, View File starts nothing.
    QCOMPARE(m_launcher->starts.size(), 1);
    expList->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QVERIFY(!m_form->currentFile().isEmpty());
    view->trigger();
    QCOMPARE(m_launcher->starts.size(), 2);
    // The text editor gets the bare path of the file, without the comma form used for the
    // experiment editor.
    QCOMPARE(m_launcher->starts[1].arguments, QStringList({m_form->currentFile()}));
}

void MainMenuTest::updateAllListsWithOptionsCleared()
{
    startShell();
    // With these options off, the explicit command must still write the lists, and the last loop
    // checks that it does not switch them on again.
    for (shell::ShellOption o : {shell::OptEXP, shell::OptWTH, shell::OptSOL})
        m_form->settings().ShellOptions[o] = false;
    for (const QString &f : {QString("/Maize/EXP.LST"), QString("/Soil/SOIL.LST")})
        QFile::remove(suite() + f);
    // Makes sure the list is really gone, so that finding it after the command proves it was
    // written anew.
    QVERIFY(!QFileInfo::exists(suite() + "/Maize/EXP.LST"));
    action("updateListsAction")->trigger();
    QVERIFY(QFileInfo::exists(suite() + "/Maize/EXP.LST"));
    QVERIFY(QFileInfo::exists(suite() + "/Soil/SOIL.LST"));
    for (shell::ShellOption o : {shell::OptEXP, shell::OptWTH, shell::OptSOL})
        QVERIFY(!m_form->settings().option(o));
}

void MainMenuTest::commandsOfOtherWindowsWaitForTheirOwner()
{
    startShell();
    // Every command's window has its owner: none waits disabled.
    for (const char *name : {"backgroundAction2", "documentationAction0", "browseOutputsButton",
                             "soilAction", "dailyAction", "GetCO2File", "codesAction"})
        QVERIFY2(action(name)->isEnabled(), name);

    QList<std::pair<int, QString>> calls;
    // All three commands share this one recorder and are told apart by position. It refers to the
    // local list of calls while the window lives on until cleanup(), so these commands must not
    // fire after the test returns.
    auto record = [&](int tag, const QString &path) { calls.append({tag, path}); };
    menu()->setHandler(shell::ShellCommand::Background, record);
    menu()->setHandler(shell::ShellCommand::DataEntry, record);
    menu()->setHandler(shell::ShellCommand::Documents, record);
    QVERIFY(action("backgroundAction2")->isEnabled() && action("dailyAction")->isEnabled());

    action("backgroundAction2")->trigger(); // Sites
    action("dailyAction")->trigger();
    action("documentationAction3")->trigger();
    QCOMPARE(calls.size(), 3);
    // The tag tells the handler which entry of a group was chosen: backgroundAction2 passes 2, and
    // documentationAction3 passes 3 together with its folder.
    QCOMPARE(calls[0].first, 2);
    QCOMPARE(m_form->settings().DataPath, suite() + "/Database");
    // For a data entry command the tag is the row of the crop tree, not a position in the menu.
    QCOMPARE(calls[1].first, shell::Rows::DailyWeather);
    QCOMPARE(m_form->selectedNodeText(), QString("Daily")); // highlighted only
    QCOMPARE(calls[2], std::make_pair(3, suite() + "/Documentation/Systems References"));
}

void MainMenuTest::settingsDialogHoldsTheApplicationsPage()
{
    startShell();
    QVERIFY(action("configurationAction")->isEnabled());
    QVERIFY(action("aboutAction")->isEnabled());
    auto *pages = m_form->settingsDialog()->settingsPages;
    QStringList titles;
    for (int i = 0; i < pages->count(); ++i)
        titles << pages->tabText(i);
    // The outer parentheses keep the macro from taking the commas between the braces as separators
    // of its own arguments.
    QCOMPARE(titles,
             (QStringList{"System", "Models", "Data", "Tools", "Connection", "Applications"}));
}

void MainMenuTest::modelMenuChoosesTheCrop()
{
    startShell();
    QAction *maize = action("ModelExperiment2");
    QVERIFY(maize);
    // The ampersand marks the keyboard mnemonic in a Qt menu text; the tree shows the same crop
    // without it.
    QCOMPARE(maize->text(), QString("&Maize"));
    maize->trigger();
    QCOMPARE(m_form->selectedNodeText(), QString("Maize"));
    QCOMPARE(m_form->currentEntryCode(), shell::Rows::Maize);
    auto *expList = m_form->findChild<QTreeWidget *>("ExpListView");
    // Kept as the base for the Refresh check at the end, so the test does not depend on how many
    // experiments the suite brings.
    const int maizeExperiments = expList->topLevelItemCount();
    QVERIFY(maizeExperiments >= 2);

    // Select all on a crop without experiments changes nothing.
    for (const QString &name : QDir(suite() + "/Seasonal").entryList(QDir::Files))
        QVERIFY(QFile::remove(suite() + "/Seasonal/" + name));
    // Chosen only after the folder has been emptied, so the list is filled from a folder without
    // experiments.
    action("seasonalAction")->trigger();
    QCOMPARE(m_form->selectedNodeText(), QString("Seasonal"));
    QCOMPARE(expList->topLevelItemCount(), 0);
    QHeaderView *header = expList->header();
    // A header gets its mouse events through its viewport. The point lies 5 pixels inside the
    // first section at half height, away from the edge where a press would resize the column.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    QCOMPARE(expList->headerItem()->text(0), QString(" + "));
    QVERIFY(!m_form->runEnabled());
    // Goes back to maize, because Refresh works on the crop being shown and the new file is copied
    // into the maize folder.
    action("ModelExperiment2")->trigger();

    // Refresh lists the folder again: a new experiment file shows.
    QVERIFY(QFile::copy(suite() + "/Maize/DEMO2602.MZX", suite() + "/Maize/DEMO2603.MZX"));
    m_form->findChild<QPushButton *>("RefreshExperiments")->click();
    QCOMPARE(expList->topLevelItemCount(), maizeExperiments + 1);
}

void MainMenuTest::versionInfoShowsProgramsAndLog()
{
    // Written before startShell(), so the log is already there when the window opens.
    writeFixture(suite() + "/KAVEL45.LOG", "1 Initializing KAVEL Version 4.5.0.2\r\n");
    startShell();
    bar()->item(shell::SectionUtilities, "Version Info")->click();
    auto *pages = m_form->findChild<QTabWidget *>("experimentPages");
    QCOMPARE(pages->currentWidget(), menu()->softwarePage());
    auto *log = m_form->findChild<QPlainTextEdit *>("LogMemo");
    QVERIFY(log->toPlainText().contains("Initializing KAVEL"));

    auto *programs = m_form->findChild<QTreeWidget *>("ProgramList");
    QTreeWidgetItem *ostrel = nullptr;
    for (int i = 0; i < programs->topLevelItemCount(); ++i)
        if (programs->topLevelItem(i)->text(0) == suite() + "/Tools/Ostrel/Ostrel")
            ostrel = programs->topLevelItem(i);
    // Column 0 holds the full path. If no row matches, the pointer is still null and the test ends
    // here rather than at the column checks.
    QVERIFY(ostrel);
    QCOMPARE(ostrel->text(1), QString("Crop Management Data"));
    QCOMPARE(ostrel->text(2), QString("4.5.0.2"));
    // The size is worked out from the fixture itself, so changing the version strings does not
    // break this line.
    QCOMPARE(ostrel->text(3), QString::number(ostrelProgram().size()) + " bytes");
    // The file's time differs on each run, so only its form is checked: a time with two digits in
    // each part, an English weekday, a day of one or two digits, a month name and a year.
    QVERIFY(
        QRegularExpression("^\\d\\d:\\d\\d:\\d\\d, [A-Z][a-z]+day, \\d{1,2} [A-Z][a-z]+ \\d{4}$")
            .match(ostrel->text(4))
            .hasMatch());
}

void MainMenuTest::applicationsPageUserPrograms()
{
    startShell();
    shell::ApplicationsPage *page = menu()->createApplicationsPage(nullptr);
    // The page is created without a Qt parent, so nothing else would delete it.
    std::unique_ptr<shell::ApplicationsPage> owner(page);
    int restarts = 0;
    menu()->setHandler(shell::ShellCommand::AppRestart, [&](int, const QString &) { ++restarts; });

    // Nothing selected, a group, a default entry.
    page->deleteApplication();
    page->selectNode(0);
    page->deleteApplication();
    page->selectNode(2);
    QCOMPARE(page->labelField()->text(), QString("Graphical Display"));
    QCOMPARE(page->applicationCheck()->text(), QString("Graphical Display Link Not enabled"));
    page->deleteApplication();
    // Three deletions were tried but two boxes are expected: one of the three has to pass without
    // a message.
    QCOMPARE(m_boxes->texts(), QStringList({"No item is selected.", "Cannot delete this item."}));

    // Delete both user entries; the group goes with the last one; restart answered No, then Yes.
    m_boxes->answers = {QMessageBox::No, QMessageBox::Yes};
    const shell::ApplicationList &list = menu()->applications();
    // The list is a reference and shrinks with each deletion, so count() - 1 is worked out again
    // every time: first gone.exe, then budget.xls. With the group gone too, the last node is a
    // default entry.
    page->selectNode(list.count() - 1);
    page->deleteApplication();
    page->selectNode(list.count() - 1);
    page->deleteApplication();
    QCOMPARE(list.node(list.count() - 1).label, QString("KAVEL4 vol4"));
    // Two questions were asked, but only the Yes runs the restart command.
    QCOMPARE(restarts, 1);
    {
        // Opened after the deletions and closed before the next step, so each check reads the
        // settings with a new store.
        platform::SettingsStore store;
        QCOMPARE(store.readString("MyProgs", "MRUCount"), QString("0"));
    }

    // A first user entry creates the group at the end; its label is the full name until the
    // next start.
    m_boxes->answers = {QMessageBox::Yes};
    // Answers only the dialog titled "Open file"; a dialog with any other title gets an empty
    // path.
    page->chooseFile = [&](const QString &title, const QString &, const QString &) {
        return title == "Open file" ? suite() + "/Tools/Ostrel/Ostrel" : QString();
    };
    page->addShortcut();
    QCOMPARE(list.node(list.count() - 2).label, QString("MyPrograms"));
    QCOMPARE(list.node(list.count() - 1).label, suite() + "/Tools/Ostrel/Ostrel");
    QCOMPARE(page->tree()->topLevelItem(page->tree()->topLevelItemCount() - 1)->text(0),
             QString("MyPrograms"));
    QCOMPARE(restarts, 2);
    platform::SettingsStore store;
    QCOMPARE(store.readString("MyProgs", "MRUCount"), QString("1"));
    // The numbering starts again at 1, in the same form that init() writes.
    QCOMPARE(store.readString("MyProgs", "1"), suite() + "/Tools/Ostrel/Ostrel");
}

void MainMenuTest::missingProgramIsPointedAtItsNewPlace()
{
    startShell();
    std::unique_ptr<shell::ApplicationsPage> page(menu()->createApplicationsPage(nullptr));
    // The page has no parent window to show it, and the simulated mouse clicks below need it
    // visible.
    page->show();
    const QString moved = suite() + "/Moved/Penvik";
    QStringList asked;
    page->chooseFile = [&](const QString &title, const QString &, const QString &start) {
        // Keeps title and start folder in one string, so a single entry shows which dialog was
        // asked for and where it would open.
        asked << title + "|" + start;
        return moved;
    };
    // "Graphical Display" is not on disk: its link is not enabled, and its target still edits.
    page->selectNode(2);
    QCOMPARE(page->applicationCheck()->text(), QString("Graphical Display Link Not enabled"));
    QVERIFY(!page->applicationCheck()->isChecked());
    QVERIFY(page->targetField()->isEnabled());
    QVERIFY(page->targetBrowseButton()->isEnabled());
    QTest::mouseClick(page->targetBrowseButton(), Qt::LeftButton);
    QCOMPARE(asked.size(), 1);
    // Only the title is fixed here; the start folder behind the bar may be anything.
    QVERIFY(asked[0].startsWith("Open file|"));
    QCOMPARE(page->targetField()->text(), moved);
    // The choice must reach the list as well as the field. No file exists at this path, so a
    // target is taken over without being on disk.
    QCOMPARE(menu()->applications().node(2).target, moved);

    // The mark toggled by hand changes only its caption.
    QTest::mouseClick(page->applicationCheck(), Qt::LeftButton);
    QCOMPARE(page->applicationCheck()->text(), QString("Graphical Display Link Enabled"));
    QTest::mouseClick(page->applicationCheck(), Qt::LeftButton);
    QCOMPARE(page->applicationCheck()->text(), QString("Graphical Display Link Not enabled"));
    QVERIFY(page->targetField()->isEnabled());
    QVERIFY(page->targetBrowseButton()->isEnabled());
}

void MainMenuTest::printSendsTheFileToThePrinter()
{
    startShell();
    // Stands in for the printer dialog: true means confirmed, and the name is returned through the
    // reference.
    menu()->choosePrinter = [](QString &printer) {
        printer = "Office; rm -rf ~";
        return true;
    };
    QString chosen;
    // The hooks refer to the local variables, so changing chosen or printProgram changes the next
    // answer without setting the hook again. While chosen is empty, the file dialog counts as
    // cancelled.
    menu()->chooseFile = [&](const QString &, const QString &) { return chosen; };
    bool printProgram = true;
    menu()->printProgramFound = [&](const QString &) { return printProgram; };
    action("printAction")->trigger(); // open dialog cancelled
    QVERIFY(m_launcher->starts.isEmpty());
    chosen = suite() + "/Maize/DEMO2601.MZX";
    action("printAction")->trigger();
    QCOMPARE(m_launcher->starts.size(), 1);
    QCOMPARE(m_launcher->starts[0].program, QString("lp"));
    // The arguments go over as a list, so the printer name with its spaces and semicolon stays one
    // argument after -d. The "--" ends the options, so the file is never read as one, whatever its
    // name begins with.
    QCOMPARE(m_launcher->starts[0].arguments,
             QStringList({"-d", "Office; rm -rf ~", "--", chosen}));
    QVERIFY(m_boxes->texts().isEmpty());
    // No print program: said so, naming the file, and nothing started.
    printProgram = false;
    action("printAction")->trigger();
    // Still the one start from before. The count and the text together show that this attempt
    // ended in a message.
    QCOMPARE(m_launcher->starts.size(), 1);
    QCOMPARE(m_boxes->texts().size(), 1);
    QVERIFY(m_boxes->texts().first().startsWith("There is no print program on this computer"));
    QVERIFY(m_boxes->texts().first().contains(chosen));
}

// The include below it is needed because the class with Q_OBJECT is defined in this .cpp, so its
// generated code has to be compiled here too.
KAVEL_QTEST_MAIN(MainMenuTest)
#include "main_menu_uitest.moc"
