// Olbrek's main window on a copy of the demo suite: projects, Go, the runs, faults, Cancel,
// Edit, Setup, the problem report and closing.
#include "climate_phase_years/ui/main_window.h"
#include "climate_phase_years/ui/parameter_page.h"
#include "platform/testsupport/qtest_main.h"

#include "platform/settings_store.h"
#include "platform/testsupport/temp_suite.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/progress_dialog.h"
#include "tool_common/ui/setup_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>
#include <memory>

using olbrek::ui::MainWindow;

namespace
{

// Replaces the whole file with the bytes as given: no text mode is set, so callers write the \r\n
// themselves. A file that cannot be opened is left alone without a word, and only the test's own
// checks would show it.
void writeLinesTo(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// With KAVEL_SCREENSHOTS naming a folder, the window's pages are saved there to look at.
void screenshot(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("KAVEL_SCREENSHOTS");
    if (!folder.isEmpty())
        window->grab().save(folder + "/" + name + ".png");
}

} // namespace

// Qt Test runs the private slots as tests in the order declared, with init before and cleanup
// after each one, so each test has its own suite copy, recorders and window. The helpers stand
// under plain private, since as slots they would be run as tests themselves.
class OlbrekWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void homeListsTheDemoAndGoFillsTheFields();
    void separateWholeHistoryRunWritesThePredictedFile();
    void integratedGroupRunFollowsTheRadioGroup();
    void missingYearListIsShownAndNothingIsWritten();
    void dayLeftOutOfTheReferenceIsShownAndNothingIsWritten();
    void cancelStopsBetweenRecords();
    void editStartsTheEditorOrSaysWhyNot();
    void setupEditsTheEditorAndContact();
    void helpProblemReportAndPicture();
    void quitAsksAndOnlyYesWritesTheSettings();

private:
    QString suiteFile(const QString &relative) const { return m_suite->file(relative); }
    void openWindow();
    void chooseDemo();
    // The tests read the log and the files straight after this, so they count on the trigger
    // returning only when the run has ended.
    void run() { m_window->parameterPage->runAction->trigger(); }
    QString log() const { return m_window->parameterPage->logText(); }

    // Members are destroyed in reverse order of declaration, so the window, which was handed the
    // store and a raw pointer to the desktop recorder, goes before both.
    std::unique_ptr<testsupport::TempSuite> m_suite;
    std::unique_ptr<platform::SettingsStore> m_store;
    std::unique_ptr<toolcommon::MessageBoxRecorder> m_boxes;
    std::unique_ptr<toolcommon::DesktopRecorder> m_desktop;
    std::unique_ptr<MainWindow> m_window;
};

void OlbrekWindowTest::init()
{
    m_suite =
        std::make_unique<testsupport::TempSuite>(QStringList{"Tools/Olbrek", "Weather/History"});
    m_store = std::make_unique<platform::SettingsStore>();
    m_boxes = std::make_unique<toolcommon::MessageBoxRecorder>();
    m_desktop = std::make_unique<toolcommon::DesktopRecorder>();
    openWindow();
}

// Qt Test calls this even after a failed check, so it has to cope with a window at any stage, or
// with none, as the quit test leaves it.
void OlbrekWindowTest::cleanup()
{
    // The observer is static and would outlast its test; without this the next test's run would
    // have its Cancel pressed too.
    toolcommon::ProgressDialog::setCreationObserver(nullptr);
    if (m_window) {
        // Closing asks whether to quit, and the reply must be queued before close() since the
        // question is put inside that call.
        m_boxes->answers.push_back(QMessageBox::Yes);
        m_window->close();
    }
    m_window.reset();
    m_desktop.reset();
    m_boxes.reset();
    m_store.reset();
    m_suite.reset();
}

void OlbrekWindowTest::openWindow()
{
    m_window = std::make_unique<MainWindow>(*m_store, suiteFile("Tools/Olbrek"), m_desktop.get());
    // Dialogs passed to showModal return at once instead of waiting for a user; a test that wants
    // to act on one puts its own function here.
    m_window->showModal = [](QDialog &) {};
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void OlbrekWindowTest::chooseDemo()
{
    // The row is chosen first because Go is disabled while no project is selected, and a click on
    // a disabled button does nothing.
    m_window->projects->setCurrentRow(0);
    QTest::mouseClick(m_window->goButton, Qt::LeftButton);
}

void OlbrekWindowTest::homeListsTheDemoAndGoFillsTheFields()
{
    QVERIFY(m_window->windowTitle().startsWith("Olbrek Version "));
    QCOMPARE(m_window->currentPage(), int(MainWindow::HomePage));
    QCOMPARE(m_window->projects->count(), 1);
    QCOMPARE(m_window->projects->item(0)->text(), suiteFile("Tools/Olbrek/Demo"));
    QVERIFY(!m_window->goButton->isEnabled());
    QVERIFY(!m_window->editButton->isEnabled());
    screenshot(m_window.get(), "olbrek-home");

    olbrek::ui::ParameterPage *page = m_window->parameterPage;
    // Before Go the fields hold the start texts, mapped into the suite folder.
    QCOMPARE(page->automaticSeparate->text(), suiteFile("Tools/Olbrek/WTHKNN040.LST"));
    // The start text may already equal the project's path, so the field is spoilt first: the
    // comparison below then proves that Go filled it.
    page->warmYears->setText("changed");
    chooseDemo();
    QVERIFY(m_window->editButton->isEnabled());
    QCOMPARE(m_window->currentPage(), int(MainWindow::ParametersPage));
    QCOMPARE(page->warmYears->text(), suiteFile("Tools/Olbrek/ElNino.lst"));
    QCOMPARE(page->coldYears->text(), suiteFile("Tools/Olbrek/LaNina.lst"));
    QCOMPARE(page->neutralYears->text(), suiteFile("Tools/Olbrek/Neutral.lst"));
    QCOMPARE(page->automaticIntegrated->text(), suiteFile("Tools/Olbrek/WTHKNN040_multi.LST"));
    screenshot(m_window.get(), "olbrek-parameters");
    QCOMPARE(page->groupSize->value(), 5);
    QCOMPARE(page->algorithm->currentText(), QString("Whole Historical Years"));
    QVERIFY(page->automaticSeparate->isEnabled());
    QVERIFY(!page->automaticIntegrated->isEnabled());

    // A project file lacking a key shows "Missing Value" in its field.
    writeLinesTo(suiteFile("Tools/Olbrek/Demo/Demo.ini"), "[INI]\r\nNeutral=C:\\x.lst\r\n");
    // Back on the home page the project is still selected, so Go works at once. It reads Demo.ini
    // anew, which is how the file just written takes effect.
    m_window->pages->setCurrentIndex(0);
    QTest::mouseClick(m_window->goButton, Qt::LeftButton);
    QCOMPARE(page->neutralYears->text(), QString("Missing Value"));
}

void OlbrekWindowTest::separateWholeHistoryRunWritesThePredictedFile()
{
    chooseDemo();
    run();
    QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join('\n')));
    // Some log entries carry newlines of their own, such as the one before the algorithm line;
    // splitting makes each printed line an entry that contains() can match whole.
    const QStringList lines = log().split('\n');
    QVERIFY(lines.contains("@@@ Processing the Form data done."));
    QVERIFY(lines.contains("@@@ Files are Seperate, using Algorithm Normal !!!"));
    QVERIFY(
        lines.contains(" # Dumping Predict File: " + suiteFile("Tools/Olbrek/Demo/DEMO2601.WTH")));
    QVERIFY(lines.contains("    DEMO1601.WTH"));
    QVERIFY(lines.contains(" # OLD Method "));
    QVERIFY(!lines.filter(QRegularExpression("^      Best year= 20[12]\\d$")).isEmpty());
    QFile predicted(suiteFile("Tools/Olbrek/Demo/DEMO2601.WTH"));
    QVERIFY(predicted.open(QIODevice::ReadOnly));
    const QByteArray bytes = predicted.readAll();
    QVERIFY(bytes.startsWith("*WEATHER DATA : Demo Valley\r\n"));
    QVERIFY(bytes.contains("\r\n@DATE  SRAD  TMAX  TMIN  RAIN\r\n"));

    screenshot(m_window.get(), "olbrek-run");
    // Clear Log empties it.
    m_window->parameterPage->clearLogAction->trigger();
    QCOMPARE(log(), QString());
}

void OlbrekWindowTest::integratedGroupRunFollowsTheRadioGroup()
{
    chooseDemo();
    olbrek::ui::ParameterPage *page = m_window->parameterPage;
    QTest::mouseClick(page->integratedFile, Qt::LeftButton);
    QVERIFY(page->automaticIntegrated->isEnabled());
    QVERIFY(!page->automaticSeparate->isEnabled());
    page->algorithm->setCurrentIndex(4);
    page->groupSize->stepUp(); // 6 days per group
    run();
    QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join('\n')));
    QVERIFY(log().contains("@@@ Files are Integrated, using Algorithm Group !!!"));
    QVERIFY(log().contains(" # NEW Method "));
    // The group method writes its result with a small b, the day-by-day method with a capital one,
    // so this also tells which of them ranked the years.
    QVERIFY(log().contains("      best year= 20"));
    QVERIFY(QFile::exists(suiteFile("Tools/Olbrek/Demo/DEMO2601_multi.WTH")));
    QVERIFY(!QFile::exists(suiteFile("Tools/Olbrek/Demo/DEMO2601.WTH")));
}

void OlbrekWindowTest::missingYearListIsShownAndNothingIsWritten()
{
    chooseDemo();
    const QString missing = suiteFile("Tools/Olbrek/gone.lst");
    // Set after Go, because Go fills the fields from the project and would put the good path back.
    m_window->parameterPage->warmYears->setText(missing);
    run();
    QCOMPARE(m_boxes->shown.size(), size_t(1));
    QVERIFY(m_boxes->shown[0].text.startsWith("ERR_ReadFromFile.\n"));
    QVERIFY(m_boxes->shown[0].text.contains(missing));
    // This line is logged once all three year lists are read, so its absence shows that the run
    // ended at them.
    QVERIFY(!log().contains("@@@ Extracting data from Neutral"));
    QVERIFY(!QFile::exists(suiteFile("Tools/Olbrek/Demo/DEMO2601.WTH")));
}

// The demo's reference without its line 50 (day 45 of 2026): the run is refused with the date,
// rather than comparing every later day with the day after it.
void OlbrekWindowTest::dayLeftOutOfTheReferenceIsShownAndNothingIsWritten()
{
    const QString reference = suiteFile("Tools/Olbrek/DEMO2601.WTH");
    QFile file(reference);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    QVERIFY(lines[49].startsWith("26045 "));
    lines.removeAt(49);
    writeLinesTo(reference, lines.join('\n'));
    chooseDemo();
    run();
    QCOMPARE(m_boxes->shown.size(), size_t(1));
    const QString said = m_boxes->shown[0].text;
    QVERIFY2(said.startsWith("RR_DaysAreNotContinuous.\n"), qPrintable(said));
    QVERIFY2(said.contains(reference + ", line 50"), qPrintable(said));
    QVERIFY2(said.contains("day 45 of 2026 (2026-02-14)"), qPrintable(said));
    QVERIFY(!QFile::exists(suiteFile("Tools/Olbrek/Demo/DEMO2601.WTH")));
}

void OlbrekWindowTest::cancelStopsBetweenRecords()
{
    // Three seasons; Cancel is pressed when the first has been written.
    QFile automatic(suiteFile("Tools/Olbrek/WTHKNN040.LST"));
    QVERIFY(automatic.open(QIODevice::Append));
    // Records 2 and 3 join the list's own first record. arg() replaces each %1, so n = 2 gives
    // three lines numbered 2, the last predicting into P2.WTH.
    for (int n = 2; n <= 3; ++n)
        automatic.write(QStringLiteral("%1 REF DEMO2601.WTH C:\\KAVEL45\\Tools\\Olbrek\\\r\n"
                                       "%1 HIS DEMO2501.WTH C:\\KAVEL45\\Weather\\History\\\r\n"
                                       "%1 PRE P%1.WTH C:\\KAVEL45\\Tools\\Olbrek\\Demo\\\r\n")
                            .arg(n)
                            .toLatin1());
    automatic.close();
    // The dialog is made inside the run, out of the test's reach, so the observer catches it as it
    // is created.
    toolcommon::ProgressDialog::setCreationObserver([](toolcommon::ProgressDialog *dialog) {
        // With the dialog as context, the connection ends with it. The first report comes once
        // record 1 is written, so the click lands between two records.
        QObject::connect(dialog, &toolcommon::ProgressDialog::progressReported, dialog, [dialog] {
            if (auto *cancel = dialog->findChild<QPushButton *>())
                cancel->click();
        });
    });
    chooseDemo();
    const olbrek::RunResult result = m_window->runOlbrek();
    QVERIFY(result.cancelled);
    QCOMPARE(result.written, QStringList({suiteFile("Tools/Olbrek/Demo/DEMO2601.WTH")}));
    QVERIFY(!QFile::exists(suiteFile("Tools/Olbrek/Demo/P2.WTH")));
    QStringList files = QDir(suiteFile("Tools/Olbrek/Demo")).entryList(QDir::Files);
    // A case-sensitive sort fixes the order: DEMO2601.WTH comes before Demo.ini, since E sorts
    // before e.
    files.sort(Qt::CaseSensitive);
    QCOMPARE(files, QStringList({"DEMO2601.WTH", "Demo.ini"})); // no partial file
    QVERIFY(log().contains("@@@ Run cancelled."));
}

void OlbrekWindowTest::editStartsTheEditorOrSaysWhyNot()
{
    // The editor starts through the desktop service the program handed the window.
    m_window->programSettings().TextEditor = "/usr/bin/env";
    m_window->projects->setCurrentRow(0);
    QTest::mouseClick(m_window->editButton, Qt::LeftButton);
    QCOMPARE(int(m_desktop->starts.size()), 1);
    QCOMPARE(m_desktop->starts[0].program, QString("/usr/bin/env"));
    QCOMPARE(m_desktop->starts[0].arguments,
             QStringList({suiteFile("Tools/Olbrek/Demo/Demo.ini")}));
    QCOMPARE(m_desktop->starts[0].folder, suiteFile("Tools/Olbrek"));
    QVERIFY(m_boxes->shown.empty());

    m_window->programSettings().TextEditor = "no-such-editor-anywhere";
    QTest::mouseClick(m_window->editButton, Qt::LeftButton);
    // Still one: the failed attempt adds no start and shows a message instead.
    QCOMPARE(int(m_desktop->starts.size()), 1);
    QCOMPARE(m_boxes->shown.size(), size_t(1));
    QVERIFY(m_boxes->shown[0].text.startsWith("The text editor no-such-editor-anywhere could not "
                                              "be started"));
}

void OlbrekWindowTest::setupEditsTheEditorAndContact()
{
    bool shown = false;
    m_window->showModal = [&](QDialog &d) {
        auto *setup = qobject_cast<toolcommon::SetupDialog *>(&d);
        // A failed check here leaves only the lambda, so shown stays false and the check after the
        // trigger fails as well.
        QVERIFY(setup);
        shown = true;
        setup->show();
        // Entry 0 of each list belongs to index 0 of its values, so these names show which
        // settings the lines below change.
        QCOMPARE(setup->directoryList->item(0)->text(), QString("Working Directory"));
        QCOMPARE(setup->fileSettingList->item(0)->text(), QString("Text Editor"));
        QCOMPARE(setup->settingList->item(0)->text(), QString("EMail Contact"));
        setup->values.FileValues[0] = "/opt/editor";
        setup->values.SettingValues[0] = "help@example.org";
        setup->save();
    };
    m_window->parameterPage->setupAction->trigger();
    QVERIFY(shown);
    QCOMPARE(m_window->programSettings().TextEditor, QString("/opt/editor"));
    QCOMPARE(m_window->programSettings().EMailContact, QString("help@example.org"));
}

void OlbrekWindowTest::helpProblemReportAndPicture()
{
    const QList<QUrl> &opened = m_desktop->links;
    // The recorder still notes each link but reports that it did not open, which makes the window
    // show the address in a message.
    m_desktop->linksOpen = false;
    m_window->programSettings().EMailContact = "support@example.org";
    m_window->findChild<QAction *>("reportProblemAction")->trigger();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].scheme(), QString("mailto"));
    QCOMPARE(opened[0].path(), QString("support@example.org"));
    const QUrlQuery query(opened[0]);
    QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded), QString("Error in Olbrek - {}"));
    QCOMPARE(query.queryItemValue("Body", QUrl::FullyDecoded),
             QString("Tolmen,\v\vAlthough Olbrek usually works flawlessly, I had a tiny problem:"));

    QTest::mouseClick(m_window->weatherNetworkPicture, Qt::LeftButton);
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened[1], MainWindow::weatherNetworkAddress());
    QVERIFY(m_boxes->texts().last().contains(MainWindow::weatherNetworkAddress().toString()));

    // The help page lies beside the program.
    QVERIFY(QFile::remove(suiteFile("Tools/Olbrek/Olbrek.html")));
    m_boxes->shown.clear();
    m_window->findChild<QAction *>("helpContentsAction")->trigger();
    QCOMPARE(m_boxes->texts(), QStringList({"There was an error accessing " +
                                            suiteFile("Tools/Olbrek/Olbrek.html") + "."}));
}

void OlbrekWindowTest::quitAsksAndOnlyYesWritesTheSettings()
{
    const QString starts = m_store->readString("Olbrek", "ProgramStarts", "0");
    m_boxes->answers.push_back(QMessageBox::No);
    QVERIFY(!m_window->close());
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_boxes->texts(), QStringList({"Quit Olbrek?"}));
    QCOMPARE(m_store->readString("Olbrek", "ProgramStarts", "0"), starts);

    m_boxes->answers.push_back(QMessageBox::Yes);
    QVERIFY(m_window->close());
    // The count is written on the Yes, not when the window opens: it was still at its old value
    // after the No.
    QCOMPARE(m_store->readString("Olbrek", "ProgramStarts", "0"),
             QString::number(starts.toInt() + 1));
    // openWindow builds the new window before its assignment drops the old one, so without this
    // reset the two would exist together for a moment.
    m_window.reset();
    // A second start counts again.
    openWindow();
    m_boxes->answers.push_back(QMessageBox::Yes);
    QVERIFY(m_window->close());
    QCOMPARE(m_store->readString("Olbrek", "ProgramStarts", "0"),
             QString::number(starts.toInt() + 2));
    // Left empty so that cleanup does not close the window, and ask, once more.
    m_window.reset();
}

KAVEL_QTEST_MAIN(OlbrekWindowTest)
#include "olbrek_uitest.moc"
