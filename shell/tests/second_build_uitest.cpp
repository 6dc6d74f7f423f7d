// The shell's second build against the first, each started on the demo suite: what the second
// build names, defaults, offers and shows differently; its document browser's key folder; its
// model box that makes the chosen model the crop's own; hover focus and F10.
#include "platform/testsupport/pending_events.h"
#include "platform/testsupport/qtest_main.h"
#include "shell/core/settings_pages.h"
#include "shell/ui/background_browser.h"
#include "shell/ui/buttons_bar.h"
#include "shell/ui/document_browser.h"
#include "shell/ui/main_window.h"
#include "shell/ui/model_run_dialog.h"
#include "tool_common/ui/about_box.h"
#include "tool_common/ui/message_box.h"

#include "platform/testsupport/temp_suite.h"
#include "shell/tests/suite_parts.h"
#include "shell/tests/ui_test_helpers.h"

#include "platform/files.h"
#include "platform/settings_store.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using shelltest::readFile;

namespace
{

// Opens the shell's main window as one build or the other on a temporary suite and checks what it
// shows and does. factsOf() turns an open window into a map of short texts, so one table of cases
// can compare both builds; an empty path counts as "-". init() makes a new suite, launcher and
// message recorder for each test, and start() opens the window on them. A test that opens a second
// window closes the first one before that. Helpers that change suite files are called before
// start().
QString fileNameOf(const QString &path)
{
    return path.isEmpty() ? QStringLiteral("-") : QFileInfo(path).fileName();
}

// What a build of the shell shows where the two builds may differ.
QMap<QString, QString> factsOf(shell::MainWindow &form)
{
    // The keys must match the fact column of the case table in differencesFromTheFirstBuild(). A
    // "-" stands for something this build does not have.
    QMap<QString, QString> facts;
    const shell::CropTable &table = form.cropTable();
    facts["crop name width"] = QString::number(table.displayWidth());
    // Each of these positions has its own row in the case table; a position added only here would
    // be collected but not compared.
    for (int position : {1, 2, 5, 10, 29, 32, 43, 44})
        facts[QStringLiteral("crop %1").arg(position)] = table.atPosition(position).DisplayName;
    // The size includes the padding: "Maize" is 5 letters, filled with 8 blanks to 13 or with 11
    // blanks to 16.
    facts["crop 1 width"] = QString::number(table.atPosition(1).DisplayName.size());
    const shell::ProgramSettings &s = form.settings();
    // Only the file name is kept, because each build runs on a suite in its own temporary folder
    // and full paths would differ for that reason alone.
    facts["License"] = fileNameOf(s.DocumentFiles[shell::DocLicense]);
    facts["ReadMe"] = fileNameOf(s.DocumentFiles[shell::DocReadMe]);
    facts["what is"] = fileNameOf(s.DocumentFiles[shell::DocWhatIs]);
    facts["DBManager"] = fileNameOf(s.DBManager);
    for (const char *name : {"whatIsKavelAction", "inputFileExampleAction"})
        facts[name] = form.findChild<QAction *>(name) ? "menu item" : "-";
    QToolButton *mirta =
        form.mainMenu()->buttonsBar()->item(shell::SectionUtilities, QStringLiteral("MIRTA"));
    // The item may be absent or present but hidden, and both count as not offered. isHidden()
    // tells whether the item itself was hidden, even when a parent is not on screen.
    facts["MIRTA item"] = mirta && !mirta->isHidden() ? "shown" : "-";
    facts["About box"] = form.aboutBox()->sidePanel ? "wide" : "standard";
    shell::BackgroundBrowser background(form.context(), &form);
    // The page is changed before the caption is read, since the second build adds the page to it:
    // "Background - Sites" against plain "Background".
    background.pages()->setCurrentIndex(2);
    facts["background caption"] = background.windowTitle();
    auto *tools = form.findChild<QToolBar *>("toolBar");
    facts["tool bar hover"] = tools->focusPolicy() == Qt::NoFocus ? "-" : "focus";
    return facts;
}

} // namespace

// QtTest calls the private slots in the order they are declared, with init() before and cleanup()
// after each test. The helpers further down are not slots, so they are not run as tests.
class SecondBuildTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void differencesFromTheFirstBuild();
    void documentBrowserSelectsTheKeyFolder();
    void modelBoxMakesTheChoiceTheCropsModel();
    void modelChoiceStaysWithTheSecondBuild();
    void longCropNamesShowWhole();
    void hoverGivesFocusAndF10BringsTheDialogForward();
    void helpItemsOpenTheirDocuments();

private:
    // The suite is declared first and the window last, so even without cleanup() the window would
    // be destroyed before the launcher and the folder it works with.
    std::unique_ptr<testsupport::TempSuite> m_suite;
    std::unique_ptr<shelltest::RecordingLauncher> m_launcher;
    std::unique_ptr<toolcommon::MessageBoxRecorder> m_boxes;
    std::unique_ptr<shell::MainWindow> m_form;

    void addSecondMaizeModel();
    shell::ModelRunDialog *showMaizeRun();
    // The window gets the bare launcher pointer, so m_launcher has to outlive m_form.
    void start(shell::Edition edition)
    {
        shelltest::openMainForm(m_form, m_suite->path(), m_launcher.get(), {}, edition);
    }
};

void SecondBuildTest::init()
{
    m_suite = std::make_unique<testsupport::TempSuite>(suiteparts::shellRunParts());
    m_launcher = std::make_unique<shelltest::RecordingLauncher>();
    m_boxes = std::make_unique<toolcommon::MessageBoxRecorder>();
}

void SecondBuildTest::cleanup()
{
    // The reverse of the order of creation: the window goes while its launcher and suite folder
    // still exist.
    m_form.reset();
    m_boxes.reset();
    m_launcher.reset();
    m_suite.reset();
}

void SecondBuildTest::differencesFromTheFirstBuild()
{
    start(shell::Edition::First);
    const QMap<QString, QString> first = factsOf(*m_form);
    // Replacing m_suite destroys the old suite, so the window working in it has to be gone first.
    m_form.reset();
    // The second build on a suite of its own, so no setting the first build stored leaks in.
    m_suite = std::make_unique<testsupport::TempSuite>(suiteparts::shellRunParts());
    start(shell::Edition::Second);
    const QMap<QString, QString> second = factsOf(*m_form);

    struct Case {
        const char *fact;
        QString first;
        QString second;
    };
    // Both columns are fixed texts, so a build that drifts from its own value fails even when the
    // two builds still differ.
    const Case cases[] = {
        {"crop name width", "13", "16"},
        {"crop 1 width", "13", "16"},
        {"crop 1", "Maize        ", "Maize           "},
        {"crop 2", "Millet       ", "Pearl Millet    "},
        {"crop 5", "Sorghum      ", "Grain Sorghum   "},
        {"crop 10", "Drybean      ", "Dry bean        "},
        {"crop 29", "Bell Pepper  ", "Pepper          "},
        {"crop 32", "Sweet Corn   ", "Sweetcorn       "},
        {"crop 43", "Per  Peanut  ", "Perennial Peanut"},
        {"crop 44", "Rhiz Peanut  ", "Rhizoma Peanut  "},
        {"License", "KAVEL v4.5 License and Warranty Agreement.PDF",
         "KAVEL v4.5 License & Warranty Agreement.PDF"},
        {"ReadMe", "ReadMev45.PDF", "ReadMev45.chm"},
        {"what is", "-", "What is KAVEL.pdf"},
        {"DBManager", "-", "DBManager"},
        {"whatIsKavelAction", "-", "menu item"},
        {"inputFileExampleAction", "-", "menu item"},
        {"MIRTA item", "shown", "-"},
        {"About box", "wide", "standard"},
        {"background caption", "Background", "Background - Sites"},
        {"tool bar hover", "-", "focus"},
    };
    for (const Case &c : cases) {
        // value() gives an empty text for an unknown key. This check names a misspelled fact
        // instead of reporting a puzzling mismatch.
        QVERIFY2(first.contains(c.fact), c.fact);
        QCOMPARE(first.value(c.fact), c.first);
        QCOMPARE(second.value(c.fact), c.second);
    }
}

void SecondBuildTest::documentBrowserSelectsTheKeyFolder()
{
    start(shell::Edition::Second);
    QString selected;
    QString root;
    // The hook must be set before the menu item is triggered. It copies the texts out, because the
    // test reads them after trigger() has returned. A failed QVERIFY in here leaves only the
    // lambda, not the test.
    m_form->showCommandWindow = [&](QDialog &window) {
        auto *browser = qobject_cast<shell::DocumentBrowser *>(&window);
        QVERIFY(browser);
        root = browser->root();
        QTreeWidgetItem *item = browser->tree()->currentItem();
        selected = item ? item->text(0) : QString();
    };
    // The whole documentation tree, with the menu item's folder selected and opened.
    m_form->findChild<QAction *>("documentationAction0")->trigger();
    // Compared as folders, not as texts, so a different spelling of the same path does not matter.
    QCOMPARE(QDir(root), QDir(m_suite->file("Documentation")));
    QCOMPARE(selected, QString("KAVELv45"));
    QVERIFY(m_boxes->texts().isEmpty());

    // A key folder that is not there: "Not found!", nothing selected.
    QVERIFY(QDir(m_suite->file("Documentation/Update")).removeRecursively());
    m_form->findChild<QAction *>("documentationAction5")->trigger();
    QCOMPARE(m_boxes->texts(), QStringList{"Not found!"});
    // The hook ran a second time and found no current item. Had it not run, the text would still
    // be "KAVELv45" from the first half.
    QVERIFY(selected.isEmpty());
}

// Called before start() in both tests that use it, so the window opens on a suite that already has
// the second model.
void SecondBuildTest::addSecondMaizeModel()
{
    // A model program where the profile names it (only recorded, never started here), and a
    // second maize model in the simulation codes.
    shelltest::writeFixture(m_suite->file("Rovanta045"), "#!/bin/sh\n", true);
    QFile codes(m_suite->file("SIMULATION.CDE"));
    // The file's letter case can differ between suites. Opening a wrong name for appending would
    // create a new file holding the second model alone.
    if (!codes.exists())
        codes.setFileName(platform::findFileCaseInsensitive(m_suite->path(), "Simulation.cde"));
    QVERIFY(codes.open(QIODevice::Append));
    // The leading line break keeps the new section off the end of a last line that has no break of
    // its own.
    codes.write("\r\n*Further models\r\nMZCER MZ        Maize, cereal model\r\n");
    codes.close();
}

// Does what a user does to reach a run: selects the crop, checks the first experiment and loads
// its data. The result is null when the maize row cannot be selected, so callers check it.
shell::ModelRunDialog *SecondBuildTest::showMaizeRun()
{
    if (!m_form->selectTreeRow(shell::Rows::Maize))
        return nullptr;
    m_form->findChild<QTreeWidget *>("ExpListView")->topLevelItem(0)->setCheckState(0, Qt::Checked);
    m_form->loadExperimentData(0);
    return m_form->simulationDialog();
}

void SecondBuildTest::modelBoxMakesTheChoiceTheCropsModel()
{
    addSecondMaizeModel();
    // Both passes use one suite. That the box opens on MZKAV in the second pass also shows that
    // the first build left no trace of its choice.
    for (const shell::Edition edition : {shell::Edition::First, shell::Edition::Second}) {
        start(edition);
        shell::ModelRunDialog *dialog = showMaizeRun();
        QVERIFY(dialog);
        auto *box = dialog->findChild<QComboBox *>("modelBox");
        QCOMPARE(box->currentText(), QString("MZKAV"));
        const int other = box->findText("MZCER");
        QVERIFY(other >= 0);
        box->setCurrentIndex(other);
        // A QComboBox emits activated() only for a user's choice, not for setCurrentIndex(), so
        // the signal is sent by hand.
        emit box->activated(other);
        const QString command = m_form->profile().RowModelCommand[shell::Rows::Maize];
        const bool second = edition == shell::Edition::Second;
        // The first build only shows the choice; the second rewrites the crop's profile lines
        // (in memory) and its model command, and its runs use them.
        QCOMPARE(command.contains("MZCER045"), second);
        bool lineChanged = false;
        // rfind() with position 0 tests whether the line begins with "MMZ". One line must have
        // both that start and the new model to count.
        for (const std::string &line : m_form->profile().ProfileLines)
            lineChanged |= line.rfind("MMZ", 0) == 0 && line.find("MZCER045") != std::string::npos;
        QCOMPARE(lineChanged, second);
        // Starts recorded earlier are dropped, so the count of 1 below belongs to this click.
        m_launcher->starts.clear();
        QTest::mouseClick(dialog->findChild<QPushButton *>("runModelButton"), Qt::LeftButton);
        QCOMPARE(m_launcher->starts.size(), 1);
        // value(0) gives an empty text for a missing argument, so the comparison fails cleanly
        // instead of reading past the list.
        QCOMPARE(m_launcher->starts[0].arguments.value(0),
                 second ? QString("MZCER045") : QString("MZKAV045"));
        dialog->reject();
        m_form.reset();
    }
}

void SecondBuildTest::modelChoiceStaysWithTheSecondBuild()
{
    addSecondMaizeModel();
    const QString profilePath = platform::findFileCaseInsensitive(m_suite->path(), "KAVELPRO.v45");
    // Taken before a build has opened the profile, so a rewrite at start, during the choice or on
    // closing would show.
    const QByteArray profileBefore = shelltest::readFile(profilePath);

    start(shell::Edition::Second);
    shell::ModelRunDialog *dialog = showMaizeRun();
    QVERIFY(dialog);
    auto *box = dialog->findChild<QComboBox *>("modelBox");
    const int other = box->findText("MZCER");
    box->setCurrentIndex(other);
    emit box->activated(other);
    QVERIFY(m_form->profile().RowModelCommand[shell::Rows::Maize].contains("MZCER045"));
    dialog->reject();
    // Closed first and destroyed afterwards, so whatever the window stores on closing is covered
    // by the checks below.
    m_form->close();
    m_form.reset();

    // The settings both builds share, the profile and its listing keep the profile's model.
    platform::SettingsStore store;
    const QString shared = store.readString("Maize", "MMZ");
    QVERIFY2(shared.contains("MZKAV045"), qPrintable(shared));
    QVERIFY(!shared.contains("MZCER"));
    QCOMPARE(shelltest::readFile(profilePath), profileBefore);
    const QFileInfo profileFile(profilePath);
    // The listing lies beside the profile under the same base name: KAVELPRO.v45 gives
    // KAVELPRO.TXT.
    const QByteArray listing = shelltest::readFile(profileFile.absolutePath() + "/" +
                                                   profileFile.completeBaseName() + ".TXT");
    // An empty listing would pass the second check alone, so the profile's own model must be found
    // as well.
    QVERIFY(listing.contains("MZKAV045"));
    QVERIFY(!listing.contains("MZCER"));

    // The first build started next runs the profile's model.
    start(shell::Edition::First);
    dialog = showMaizeRun();
    QVERIFY(dialog);
    m_launcher->starts.clear();
    QTest::mouseClick(dialog->findChild<QPushButton *>("runModelButton"), Qt::LeftButton);
    QCOMPARE(m_launcher->starts.size(), 1);
    QCOMPARE(m_launcher->starts[0].arguments.value(0), QString("MZKAV045"));
    dialog->reject();
}

void SecondBuildTest::longCropNamesShowWhole()
{
    // "Grain Sorghum", "Perennial Peanut": the crop tree is as wide as its longest name, also
    // before the groups are opened, so no name is cut at its edge.
    for (const shell::Edition edition : {shell::Edition::First, shell::Edition::Second}) {
        start(edition);
        auto *tree = m_form->findChild<QTreeWidget *>("cropTree");
        tree->expandAll();
        testsupport::runPendingEvents(); // the tree lays out its opened groups
        // The search is recursive because the crops lie below group nodes. The exact match also
        // shows that the tree drops the padding the crop table keeps.
        const QList<QTreeWidgetItem *> sorghum =
            tree->findItems(edition == shell::Edition::Second ? "Grain Sorghum" : "Sorghum",
                            Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY(!sorghum.isEmpty()); // under Crops and under Genetics
        // The column may not be wider than the visible area; on failure both widths are printed.
        QVERIFY2(tree->header()->sectionSize(0) <= tree->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2")
                                .arg(tree->header()->sectionSize(0))
                                .arg(tree->viewport()->width())));
        QVERIFY(!tree->horizontalScrollBar()->isVisible());
        m_form.reset();
    }
}

void SecondBuildTest::hoverGivesFocusAndF10BringsTheDialogForward()
{
    start(shell::Edition::Second);
    auto *tree = m_form->findChild<QTreeWidget *>("cropTree");
    // sendEvent() delivers at once and does not take the event over, so one event on the stack
    // serves each control in turn.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(tree, &enter);
    // The window's focusWidget() names the child chosen for focus even when the window is not the
    // active one, as can happen in a test run.
    QCOMPARE(m_form->focusWidget(), tree);
    auto *tools = m_form->findChild<QToolBar *>("toolBar");
    QApplication::sendEvent(tools, &enter);
    QCOMPARE(m_form->focusWidget(), tools);

    QVERIFY(m_form->selectTreeRow(shell::Rows::Maize));
    m_form->findChild<QTreeWidget *>("ExpListView")->topLevelItem(0)->setCheckState(0, Qt::Checked);
    m_form->loadExperimentData(0);
    shell::ModelRunDialog *dialog = m_form->simulationDialog();
    auto *cancel = dialog->findChild<QPushButton *>("Cancel");
    QApplication::sendEvent(cancel, &enter);
    QCOMPARE(dialog->focusWidget(), cancel);
    // The option group shows once its header is opened.
    dialog->findChild<QToolButton *>("OptionsHeader")->setChecked(true);
    auto *options = dialog->findChild<QGroupBox *>("Options");
    QApplication::sendEvent(options, &enter);
    QCOMPARE(dialog->focusWidget(), options);
    // F10 from any control of the dialog is the dialog's own key.
    bool hasF10 = false;
    for (const QShortcut *s : dialog->findChildren<QShortcut *>())
        hasF10 |= s->key() == QKeySequence(Qt::Key_F10);
    QVERIFY(hasF10);
    dialog->reject();
}

void SecondBuildTest::helpItemsOpenTheirDocuments()
{
    start(shell::Edition::Second);
    // Not in the demo suite: each is reported with its full name.
    m_form->findChild<QAction *>("inputFileExampleAction")->trigger();
    // The recorder keeps its messages in order, so this is entry 0 and the next report is entry 1.
    QCOMPARE(m_boxes->texts().value(0),
             "The file " + m_suite->file("KAVEL_Input_Files.chm") + " could not be found.");
    const QString whatIs = m_form->settings().DocumentFiles[shell::DocWhatIs];
    // The result is not checked: the file only has to be absent afterwards, whether or not it was
    // there before.
    QFile::remove(whatIs);
    m_form->findChild<QAction *>("whatIsKavelAction")->trigger();
    QCOMPARE(m_boxes->texts().value(1), "Could not find the file " + whatIs + ".");
    // A document that is there opens with the desktop's application.
    shelltest::writeFixture(whatIs, "%PDF-1.4\n");
    m_launcher->opened.clear();
    m_form->findChild<QAction *>("whatIsKavelAction")->trigger();
    QCOMPARE(m_launcher->opened, QStringList{whatIs});
}

KAVEL_QTEST_MAIN(SecondBuildTest)
#include "second_build_uitest.moc"
