// The calibration windows driven as a user would: Virmel and Tandor from the crop to the run,
// their Setup dialog, and Prisal from maize to the saved cultivar.
#include "calibration/core/wizard/glue_run.h"
#include "calibration/core/wizard/work_folder.h"
#include "calibration/ui/prisal_window.h"
#include "calibration/ui/wizard_dialogs.h"
#include "calibration/ui/wizard_window.h"
#include "platform/settings_store.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "platform/testsupport/write_limit.h"
#include "platform/text_io.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/text_viewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <deque>
#include <functional>

using namespace calibration;

namespace
{

// A file that cannot be opened reads as empty bytes, the same as a file with nothing in it.
// Polling with waitForText depends on that, because the file it watches may not exist yet.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool copyFile(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    // QFile::copy refuses to overwrite, so a target from before has to go first. The result is
    // ignored because the target is normally missing.
    QFile::remove(to);
    // The copy keeps the source's permissions and adds read, write and execute for the owner. The
    // window rewrites some of the copied files in place and starts others, which a read-only
    // source tree would otherwise prevent.
    return QFile::copy(from, to) &&
           QFile::setPermissions(to, QFile::permissions(from) | QFile::ExeOwner | QFile::ReadOwner |
                                         QFile::WriteOwner);
}

using Start = toolcommon::DesktopRecorder::Start;

// The program's desktop service as a recorder, which can also really start what it records
// (the GLUE launcher with the variables the window adds, the calculator).
class Recorder : public toolcommon::DesktopRecorder
{
public:
    // While false, a start is recorded and gets the recorder's own answer. Tests switch it between
    // clicks on the same window, so one test can mix real runs with recorded ones.
    bool reallyStart = false;

    platform::LaunchResult start(const QString &program, const QStringList &arguments,
                                 const QString &folder) override
    {
        // The record is made first in both modes, so tests can look at starts after a real launch
        // too. In a real launch the recorder's result is dropped, so startsSucceed has no say in
        // what the window is told.
        const platform::LaunchResult recorded = DesktopRecorder::start(program, arguments, folder);
        return reallyStart ? platform::startDetached(program, arguments, folder) : recorded;
    }
    platform::LaunchResult startWithEnvironment(const QString &program,
                                                const QStringList &arguments, const QString &folder,
                                                const QProcessEnvironment &extra) override
    {
        const platform::LaunchResult recorded =
            DesktopRecorder::startWithEnvironment(program, arguments, folder, extra);
        if (!reallyStart)
            return recorded;
        // Without extra variables the plain detached start is enough. Otherwise the qualified name
        // calls the Desktop version directly; a virtual call would come back to this override.
        return extra.isEmpty()
                   ? platform::startDetached(program, arguments, folder)
                   : toolcommon::Desktop::startWithEnvironment(program, arguments, folder, extra);
    }
    platform::LaunchResult startWatching(const QString &program, const QStringList &arguments,
                                         const QString &folder, std::function<void(int)> ended,
                                         int grace) override
    {
        // The callback is passed on as a named value here and moved only in the last call below,
        // so the real start still has something to call when the program ends.
        const platform::LaunchResult recorded =
            DesktopRecorder::startWatching(program, arguments, folder, ended, grace);
        return reallyStart
                   ? platform::startWithEnd(program, arguments, folder, std::move(ended), grace)
                   : recorded;
    }
    QString saveTitle(size_t i) const
    {
        size_t n = 0;
        // The count n goes up only on a question of kind "save", because && stops before n++ on
        // the others. With the questions open, save, save, index 0 gives the second entry and
        // index 1 the third. Too high an index gives an empty title, which then fails the caller's
        // comparison.
        for (const Question &q : questions)
            if (q.kind == QLatin1String("save") && n++ == i)
                return q.title;
        return {};
    }
    // Walks the questions as saveTitle does, with the same index, but returns the path the save
    // dialog proposed.
    QString saveProposal(size_t i) const
    {
        size_t n = 0;
        for (const Question &q : questions)
            if (q.kind == QLatin1String("save") && n++ == i)
                return q.start;
        return {};
    }
};

// Answers the window's text questions from a queue (false, as a cancel, when it is empty).
std::function<bool(const QString &, const QString &, QString &)>
textAnswers(std::deque<QString> &answers)
{
    // The queue is captured by reference, so a test can refill it between clicks, and it must
    // still exist whenever the window asks. One answer is taken for each question, in order; on a
    // cancel the text is left untouched.
    return [&answers](const QString &, const QString &, QString &text) {
        if (answers.empty())
            return false;
        text = answers.front();
        answers.pop_front();
        return true;
    };
}

// The wizard tests call this before they read the settings and build the window. The Prisal test
// does without it.
void listMaize(platform::SettingsStore &store)
{
    store.writeInteger(QStringLiteral("Maize"), QStringLiteral("State"), 0);
}

QTreeWidgetItem *experimentNode(QTreeWidget *tree, const QString &name)
{
    // Matches on the end of the text because the nodes show a path, the same one the batch file
    // later repeats. Only the top level is searched, and the caller has to check for null.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0).endsWith(name))
            return tree->topLevelItem(i);
    return nullptr;
}

// Waits for a file to hold a text (a program started without waiting writes it).
// The user's trash inside the test's folder: HOME and XDG_DATA_HOME point there (the home on
// the same disk as the work folder, so no other trash is tried). A trash folder that cannot be
// made (its parent is a file) is a user without a trash. The current folder is there too, where
// Qt's trash, lacking the user's, sends what it is given.
class TrashIn
{
public:
    // The two variables and the current folder are saved in the initializer list, before the body
    // changes them, so the destructor has the real values to put back.
    TrashIn(const QString &folder, bool usable)
        : m_home(qgetenv("HOME")), m_data(qgetenv("XDG_DATA_HOME")), m_current(QDir::currentPath())
    {
        QDir().mkpath(folder + QStringLiteral("/home"));
        // The two cases use different names, so one folder can serve an unusable trash and a
        // usable one in turn, as the GLUE cleanup test does. A shared name would leave a file
        // where the folder has to be made.
        const QString data =
            folder + (usable ? QStringLiteral("/data") : QStringLiteral("/nodata"));
        if (usable) {
            QDir().mkpath(data);
        } else {
            // Opening for writing creates the file, and it is closed at the end of this block. As
            // a plain file it blocks the making of a Trash folder below it.
            QFile file(data);
            file.open(QIODevice::WriteOnly);
        }
        qputenv("HOME", (folder + QStringLiteral("/home")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", data.toLocal8Bit());
        QDir::setCurrent(folder);
        // Trash/files below XDG_DATA_HOME is where the freedesktop trash layout keeps the trashed
        // entries. For an unusable trash this path never comes to exist.
        files = data + QStringLiteral("/Trash/files");
    }
    // Runs at the end of the scope, also when a failed check returns from the test early, so a
    // later test does not inherit the moved home. Declare the object after the suite it points
    // into, so that the current folder leaves the suite first.
    ~TrashIn()
    {
        qputenv("HOME", m_home);
        qputenv("XDG_DATA_HOME", m_data);
        QDir::setCurrent(m_current);
    }
    // A copy would restore the environment a second time when it was destroyed, possibly while the
    // first object was still needed.
    TrashIn(const TrashIn &) = delete;
    TrashIn &operator=(const TrashIn &) = delete;
    QString files; // where trashed entries land

private:
    QByteArray m_home, m_data;
    QString m_current;
};

bool waitForText(const QString &path, const QByteArray &text, int seconds)
{
    // qWaitFor keeps the event loop running between polls, so the window can go on handling events
    // meanwhile. It returns as soon as the text appears; the limit is converted to milliseconds,
    // so 60 becomes 60000.
    return QTest::qWaitFor([&] { return readBytes(path).contains(text); }, seconds * 1000);
}

} // namespace

// Qt Test runs the private slots as tests in the order declared. Each builds its own temporary
// suite, settings store and window, so none relies on what another left. A failed QVERIFY or
// QCOMPARE returns from the function at once, which is why cleanup is best left to destructors.
class CalibrationWindows : public QObject
{
    Q_OBJECT

private slots:
    void virmelDemoRoad();
    void outputsOpenInTheSuiteViewerWhereTheOpenerHasNoHandler();
    void tandorRunsTheCalculator();
    void runROpensInTheFirstTerminalFound();
    void setupDialogCleanupAndFlags();
    void glueCleanupKeepsTheBackupAndAsksBeforeDeletingWithoutATrash();
    void prisalDemoRoad();
};

// Goes through the pages in order: open, model, treatments, run. Later steps need the earlier
// ones: the batch file names what the launcher runs, and the run's output feeds the three result
// buttons. Everything up to the recorded launch is checked on machines without R as well.
void CalibrationWindows::virmelDemoRoad()
{
    testsupport::TempSuite suite{"DETAIL.CDE",
                                 "Genotype/MZKAV045.CUL",
                                 "KAVELPRO.v45",
                                 "Maize/DEMO2601.MZA",
                                 "Maize/DEMO2601.MZX",
                                 "Maize/DEMO2602.MZX",
                                 "Tools/",
                                 "Tools/GLUE/",
                                 "Weather/DEMO1010.WTH",
                                 "Weather/DEMO2601.WTH",
                                 "Weather/DEMO2701.WTH"};
    platform::SettingsStore store;
    listMaize(store);
    const QString glueFolder = suite.file(QStringLiteral("Tools/GLUE"));
    // The window edits Glue.r and SimulationControl.csv in the program folder, so the test works
    // on copies and leaves the source tree alone.
    for (const char *f :
         {"Glue.r", "SimulationControl.csv", "GlueCoefficients.csv", "Install/Glue_Setup.r"})
        QVERIFY(copyFile(QStringLiteral(CALIB_SOURCE "/glue/") + QString::fromLatin1(f),
                         QDir(glueFolder).filePath(QString::fromLatin1(f))));
    QVERIFY(copyFile(QStringLiteral(STANDIN_PROGRAM), suite.file(QStringLiteral("Rovanta045"))));
    wizard::WizardSettings settings;
    wizard::readWizardSettings(wizard::Tool::Glue, settings, store);
    // Set after the read, which fills the settings from the store and could replace a folder set
    // earlier.
    settings.common.ProgramFolder = glueFolder;

    toolcommon::MessageBoxRecorder boxes;
    boxes.defaultAnswer = QMessageBox::No; // keep the work files where they are
    Recorder desktop;
    // The recorder is handed over as a pointer and must outlive the window. Being declared
    // earlier, it is destroyed later.
    auto window = std::make_unique<ui::WizardWindow>(wizard::Tool::Glue, settings, store, &desktop);
    // The first start writes the launchers beside the program.
    QVERIFY(QFileInfo(QDir(glueFolder).filePath(QStringLiteral("Glue.sh"))).isExecutable());
    QVERIFY(boxes.texts().join(QLatin1Char('|')).contains(QStringLiteral("configure the Glue")));
    window->show();
    const QString work = suite.file(QStringLiteral("GLUEWork"));
    QVERIFY(QFileInfo(work).isDir());
    QVERIFY(boxes.texts().contains(QStringLiteral("New directory for GLUEWork created - ") + work));
    QCOMPARE(window->page(), ui::WizardWindow::OpenPage);
    auto *picture = window->findChild<QLabel *>(QStringLiteral("openPicture"));
    QVERIFY(picture && picture->isVisible() && !picture->pixmap().isNull());

    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("startButton")),
                      Qt::LeftButton);
    QCOMPARE(window->page(), ui::WizardWindow::ModelPage);
    // The same text comes back with MZ in front of it in the batch header and in the name of the
    // calibrated cultivar file.
    QCOMPARE(window->cultivarList->item(0)->text(), QStringLiteral("KV0001 Demo hybrid 500"));
    QTest::mouseClick(window->goButton, Qt::LeftButton);
    QCOMPARE(window->page(), ui::WizardWindow::TreatmentPage);
    QTreeWidgetItem *demo = experimentNode(window->treatmentTree, QStringLiteral("DEMO2601.MZX"));
    QVERIFY(demo);
    // The four treatments are what the expected batch rows below count through.
    QCOMPARE(demo->childCount(), 4);
    QVERIFY(!window->treatmentGo->isEnabled());
    demo->setCheckState(0, Qt::Checked); // cascades to its treatments
    QVERIFY(window->treatmentGo->isEnabled());

    // A name typed without its extension still makes a batch file the wizard lists.
    const QString batch = QDir(work).filePath(QStringLiteral("Demo_hybrid_500.MZC"));
    // The answer must be queued before the click, because the save question is asked and answered
    // while the click is being handled.
    desktop.answers.push_back(QDir(work).filePath(QStringLiteral("Demo_hybrid_500")));
    QTest::mouseClick(window->treatmentGo, Qt::LeftButton);
    QCOMPARE(desktop.saveTitle(0), QStringLiteral("Save Glue Batch file"));
    // The proposal is the cultivar's name with blanks turned into underscores: "Demo hybrid 500"
    // gives Demo_hybrid_500.MZC in the work folder. It equals the final batch name although the
    // answer had no extension.
    QCOMPARE(desktop.saveProposal(0), batch);
    QCOMPARE(window->page(), ui::WizardWindow::RunPage);
    QCOMPARE(window->editFile->text(), batch);
    // The golden batch: line 1 names crop and cultivar; each row the path in 92 columns, then
    // the treatment and four zeros in 7 columns each.
    QByteArray expected = "$BATCH(CULTIVAR):MZKV0001 Demo hybrid 500\r\n \r\n@FILEX" +
                          QByteArray(88, ' ') + "TRTNO     RP     SQ     OP     CO\r\n";
    // The columns line up with the header. "@FILEX" and 88 blanks make 94 characters, so TRTNO
    // ends at column 99; a row has 92 for the path, six blanks and a one-digit number, which also
    // ends at 99. A path longer than 92 is not cut by leftJustified and would shift its row.
    for (int t = 1; t <= 4; ++t)
        expected += QFile::encodeName(demo->text(0)).leftJustified(92, ' ') + "      " +
                    QByteArray::number(t) + "      0      0      0      0\r\n";
    QCOMPARE(readBytes(batch), expected);
    QVERIFY(window->batchText->toPlainText().startsWith(QStringLiteral("$BATCH(CULTIVAR)")));
    // A start value other than 20 makes sure that the update below really changes something.
    QCOMPARE(window->runsBox->value(), 50);
    QCOMPARE(window->modeBox->currentIndex(), 0);

    window->runsBox->setValue(20);
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("updateButton")),
                      Qt::LeftButton);
    // The whole file is compared, line ends included. The run count follows the box, and the mode
    // box left at index 0 goes with GLUEFlag 1.
    QCOMPARE(readBytes(QDir(glueFolder).filePath(QStringLiteral("SimulationControl.csv"))),
             QByteArray("Time,Value\r\nNumberOfModelRun,20\r\nGLUEFlag,1\r\n"));

    // A launcher that does not start is named with the reason.
    desktop.startsSucceed = false;
    QTest::mouseClick(window->runButton, Qt::LeftButton);
    QCOMPARE(boxes.texts().back(),
             QDir::toNativeSeparators(QDir(glueFolder).filePath(QStringLiteral("Glue.sh"))) +
                 QStringLiteral(" could not be started: not started (test)"));
    desktop.startsSucceed = true;
    // Empties the record so that the count after the next click covers that click alone.
    desktop.starts.clear();

    const QString rscript = QStandardPaths::findExecutable(QStringLiteral("Rscript"));
    // Without Rscript on the search path the launch is only recorded. The checks on program,
    // folder and variables still run, and the test is skipped just before it would need results.
    desktop.reallyStart = !rscript.isEmpty();
    QTest::mouseClick(window->runButton, Qt::LeftButton);
    QCOMPARE(desktop.starts.size(), size_t(1));
    // A reference into the recorder's list, so it is read before later clicks add further starts
    // to that list.
    const Start &glue = desktop.starts[0];
    QCOMPARE(glue.program, QDir(glueFolder).filePath(QStringLiteral("Glue.sh")));
    QVERIFY(glue.arguments.isEmpty());
    // cleanPath removes a trailing slash, so the comparison holds with or without one.
    QCOMPARE(QDir::cleanPath(glue.folder), work);
    QCOMPARE(glue.environment.value(QStringLiteral("KAVEL45_MODEL")),
             suite.file(QStringLiteral("Rovanta045")));
    QCOMPARE(glue.environment.value(QStringLiteral("KAVEL45_MODULE")), QStringLiteral("MZKAV045"));
    QCOMPARE(glue.environment.value(QStringLiteral("KAVEL45_CULTIVARS")),
             suite.file(QStringLiteral("Genotype/MZKAV045.CUL")));
    // The newline on either side of the searched text makes it match a complete line, so a
    // commented or longer line would not pass. The file name stands there without its folder, as
    // the launcher starts in the work folder.
    QVERIFY(readBytes(QDir(glueFolder).filePath(QStringLiteral("Glue.r")))
                .contains("\nCultivarBatchFile<-\"Demo_hybrid_500.MZC\";\n"));
    QCOMPARE(readBytes(QDir(work).filePath(QStringLiteral("GLwork.txt"))),
             QByteArray("Demo_hybrid_500.MZC\r\n"));
    QVERIFY(window->developmentButton->isEnabled());
    if (rscript.isEmpty())
        QSKIP("R is not installed: the GLUE run itself is not checked");

    // The first wait gives the log 400 seconds to show anything from GLUE, the second another 500
    // for its closing mark, so a run that never starts fails sooner than one that hangs. The log
    // itself is the failure message.
    QVERIFY2(waitForText(QDir(work).filePath(QStringLiteral("GLUE.log")), "GLUE", 400),
             readBytes(QDir(work).filePath(QStringLiteral("GLUE.log"))).constData());
    QVERIFY2(waitForText(QDir(work).filePath(QStringLiteral("GLUE.log")), "GLUE done.", 500),
             readBytes(QDir(work).filePath(QStringLiteral("GLUE.log"))).constData());
    // From here on the buttons would open a text editor, so starts are only recorded again.
    desktop.reallyStart = false;
    // A click makes the CSV file and then hands it to the editor, so the file is checked after the
    // click and the last recorded start must carry its path.
    for (int number : {1, 2}) {
        QTest::mouseClick(number == 1 ? window->developmentButton : window->growthButton,
                          Qt::LeftButton);
        const QString csv =
            QDir(work).filePath(QStringLiteral("PosteriorDistribution_%1.csv").arg(number));
        QVERIFY(readBytes(csv).startsWith("\"Param\",\""));
        QCOMPARE(desktop.starts.back().arguments, QStringList{csv}); // the text editor
    }
    QTest::mouseClick(window->coefficientsButton, Qt::LeftButton);
    // The name is the cultivar text of the batch header, with its blanks kept, plus the extension.
    const QString calibrated = QDir(work).filePath(QStringLiteral("MZKV0001 Demo hybrid 500.cul"));
    QVERIFY(QFileInfo::exists(calibrated));
    QCOMPARE(desktop.starts.back().arguments, QStringList{calibrated});
    std::vector<std::string> lines;
    QVERIFY(platform::readTextLines(calibrated, lines).ok);
    // rfind with position 0 can match only at the very start, so this is a test for a prefix. The
    // calibrated cultivar is expected as the last line of the file.
    QVERIFY(lines.back().rfind("KV0001 Demo hybrid 500      . DFAULT", 0) == 0);
    window->close();
}

// The desktop's opener is there but has no application for the file (it exits 4, as xdg-open
// does), and the text editor of the settings is that opener: the output is shown in the suite's
// own viewer instead of nowhere.
void CalibrationWindows::outputsOpenInTheSuiteViewerWhereTheOpenerHasNoHandler()
{
    testsupport::TempSuite suite{"DETAIL.CDE",         "KAVELPRO.v45", "Maize/DEMO2601.MZX",
                                 "Maize/DEMO2602.MZX", "Tools/",       "Tools/GLUE/"};
    platform::SettingsStore store;
    listMaize(store);
    const QString bin = suite.file(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QString calls = suite.file(QStringLiteral("opener-calls.txt"));
    // Writes an executable shell script into the bin folder. The file is closed before its
    // permissions change, so the script is complete on disk when something runs it.
    auto script = [&](const QString &name, const QByteArray &body) {
        const QString path = QDir(bin).filePath(name);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + body);
        f.close();
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    };
    // The opener notes its argument before it fails, so the test can show that it was really
    // tried. The single quotes keep a path with blanks in one piece.
    script(QStringLiteral("xdg-open"), "echo \"$1\" >> '" + calls.toUtf8() + "'\nexit 4\n");
    // Whatever xdg-mime is asked, the answer is this desktop entry, independent of what the
    // machine has set up.
    script(QStringLiteral("xdg-mime"), "echo text-editor.desktop\n");
    const QByteArray oldPath = qgetenv("PATH");
    // The scripts' folder comes first and so hides the real tools of the same names, while the
    // rest of the path stays available. The old value is put back at the end of the test.
    qputenv("PATH", bin.toUtf8() + ":" + oldPath);

    wizard::WizardSettings settings;
    wizard::readWizardSettings(wizard::Tool::Glue, settings, store);
    settings.common.ProgramFolder = suite.file(QStringLiteral("Tools/GLUE"));
    settings.common.TextEditor = QStringLiteral("xdg-open");
    toolcommon::MessageBoxRecorder boxes;
    boxes.defaultAnswer = QMessageBox::No;
    {
        // The inner block destroys the window before the search path is restored, so the window
        // never works with the real opener.
        ui::WizardWindow window(wizard::Tool::Glue, settings, store); // the real desktop service
        window.show();
        const QString work = settings.workFolder;
        QVERIFY(QFileInfo(work).isDir());
        // Stands in for the output of a GLUE run. The click turns this blank-separated table into
        // the CSV file, whose first line gains a "Param" column in front of P1 and P2.
        QFile txt(QDir(work).filePath(QStringLiteral("PosteriorDistribution_1.txt")));
        QVERIFY(txt.open(QIODevice::WriteOnly));
        txt.write("P1 P2\n1.5 2.5\n");
        txt.close();
        const qsizetype shown = boxes.texts().size();
        // No run took place, so the button is enabled by hand; a click on a disabled button would
        // do nothing.
        window.developmentButton->setEnabled(true);
        QTest::mouseClick(window.developmentButton, Qt::LeftButton);

        const QString csv = QDir(work).filePath(QStringLiteral("PosteriorDistribution_1.csv"));
        // The opener received the CSV path first, so the viewer that follows is the fallback and
        // not the first choice.
        QVERIFY(readBytes(calls).contains(csv.toUtf8()));
        toolcommon::TextViewer *viewer = nullptr;
        // The viewer is a top-level window of its own and is searched for among all of them. The
        // visibility check passes over viewers that are closed but not yet destroyed.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<toolcommon::TextViewer *>(w); v && v->isVisible())
                viewer = v;
        QVERIFY2(viewer, "the suite's viewer shows the output");
        QCOMPARE(viewer->path(), csv);
        QVERIFY(viewer->text().startsWith(QStringLiteral("\"Param\",P1,P2")));
        QCOMPARE(boxes.texts().size(), shown); // shown, so nothing to say
        viewer->close();
        window.close();
    }
    qputenv("PATH", oldPath);
}

// One window goes through the states of a run in turn: refused, finished, failed, not startable,
// and started without a box. The window works on the test's own settings object, so a flag changed
// between two clicks counts for the next one.
void CalibrationWindows::tandorRunsTheCalculator()
{
    testsupport::TempSuite suite{"DETAIL.CDE", "KAVELPRO.v45", "Maize/DEMO2601.MZX",
                                 "Maize/DEMO2602.MZX", "Tools/"};
    platform::SettingsStore store;
    listMaize(store);
    const QString morvitFolder = suite.file(QStringLiteral("Tools/Morvit"));
    QVERIFY(copyFile(QStringLiteral(MORVIT_PROGRAM),
                     QDir(morvitFolder).filePath(QStringLiteral("Morvit"))));
    wizard::WizardSettings settings;
    wizard::readWizardSettings(wizard::Tool::Calculator, settings, store);
    settings.common.ProgramFolder = morvitFolder;
    // The missing file is used twice: it hides the prompt's view button at the start and gives the
    // "was not found" message at the end.
    settings.aboutFile = QDir(morvitFolder).filePath(QStringLiteral("Morvit2.abt")); // missing

    toolcommon::MessageBoxRecorder boxes;
    Recorder desktop;
    // Starts as true, so that false afterwards can only mean the prompt was opened and its button
    // was hidden.
    bool promptHadViewButton = true;
    const std::function<int(QDialog &)> modal = [&](QDialog &dialog) {
        if (auto *prompt = qobject_cast<ui::DocumentationPrompt *>(&dialog)) {
            // The prompt is never shown here, so isVisible would be false for any button. isHidden
            // tells whether this button itself was hidden.
            promptHadViewButton = !prompt->viewFileButton->isHidden();
            prompt->dontShowAgain->setChecked(true);
        }
        return int(QDialog::Accepted);
    };
    auto window =
        std::make_unique<ui::WizardWindow>(wizard::Tool::Calculator, settings, store, &desktop);
    // Must be set before the Start click, because that click opens the documentation prompt.
    window->runDialog = modal;
    window->show();
    QVERIFY(settings.docPrompt);
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("startButton")),
                      Qt::LeftButton);
    QVERIFY(!settings.docPrompt); // "Don't show this again"
    QVERIFY(!promptHadViewButton);
    QTest::mouseClick(window->goButton, Qt::LeftButton);
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("selectAllButton")),
                      Qt::LeftButton);
    const QString work = suite.file(QStringLiteral("QWWork"));
    const QString batch = QDir(work).filePath(QStringLiteral("Demo_hybrid_500.MZC"));
    desktop.answers.push_back(batch);
    QTest::mouseClick(window->treatmentGo, Qt::LeftButton);
    QCOMPARE(desktop.saveTitle(0), QStringLiteral("Save Morvit Batch file"));
    QVERIFY(QFileInfo::exists(batch));

    // A calculator still running is refused, naming it twice.
    desktop.running = true;
    QTest::mouseClick(window->runButton, Qt::LeftButton);
    QCOMPARE(boxes.texts().back(), QStringLiteral("Unable to start Morvit since it is still "
                                                  "running.\rPlease close the open instance of "
                                                  "Morvit."));
    // The refusal comes before any attempt, so not even a recorded start is left.
    QVERIFY(desktop.starts.empty());

    desktop.running = false;
    desktop.reallyStart = true;
    settings.showDebug = true;
    const size_t before = boxes.shown.size();
    QTest::mouseClick(window->runButton, Qt::LeftButton);
    // Exactly one box so far, the debug box. It is counted before the wait below lets the event
    // loop run, since the message about the end of the run comes later.
    QCOMPARE(boxes.shown.size(), before + 1);
    QVERIFY(boxes.texts().back().startsWith(QStringLiteral("Executing : \nModel     : ")));
    QCOMPARE(desktop.starts.size(), size_t(1));
    const QString calls = QDir(work).filePath(QStringLiteral("MorvitCalls.txt"));
    QVERIFY(waitForText(calls, "Rows      : 7", 60));
    // The batch file is passed by name without a folder, because the calculator starts in the work
    // folder. The check after this one confirms that folder in the same file.
    QVERIFY(readBytes(calls).contains(
        "Arguments : Demo_hybrid_500.MZC KAVELPRO.v45 Rovanta045.CTR\r\n"));
    QVERIFY(readBytes(calls).contains("QWWork\r\n"));
    QCOMPARE(readBytes(QDir(work).filePath(QStringLiteral("QWwork.txt"))),
             QByteArray("Demo_hybrid_500.MZC\r\n"));
    // Once the calculator has ended, the wizard says so and where its files are.
    const QString finished = QStringLiteral("Morvit has finished the batch file "
                                            "Demo_hybrid_500.MZC.\nIts files are in ") +
                             QDir::toNativeSeparators(work) + QLatin1Char('.');
    // The end of the program is reported through a callback, so the check is repeated with the
    // event loop running, for up to 20 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts().back(), finished, 20000);
    QCOMPARE(boxes.shown.back().icon, QMessageBox::Information);

    // A calculator that fails (here its batch file is gone) is reported with its exit code.
    settings.showDebug = false;
    // The window still starts the calculator without its batch file, so the failure comes from the
    // program and arrives as an exit code.
    QVERIFY(QFile::remove(batch));
    QTest::mouseClick(window->runButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(boxes.texts().back().startsWith(
                                 QStringLiteral("Morvit ended with exit code 1 on the batch file "
                                                "Demo_hybrid_500.MZC.\nWhat it wrote is in ")),
                             20000);
    QCOMPARE(boxes.shown.back().icon, QMessageBox::Warning);
    // One that cannot start at all says why.
    desktop.reallyStart = false;
    desktop.startsSucceed = false;
    QTest::mouseClick(window->runButton, Qt::LeftButton);
    QCOMPARE(boxes.texts().back(),
             QDir::toNativeSeparators(QDir(morvitFolder).filePath(QStringLiteral("Morvit"))) +
                 QStringLiteral(" could not be started: not started (test)"));
    desktop.startsSucceed = true;

    // With the debug flag off no box comes before the start.
    settings.showDebug = false;
    desktop.reallyStart = false;
    const size_t shown = boxes.shown.size();
    QTest::mouseClick(window->runButton, Qt::LeftButton);
    // The same count before and after the click shows that no box of any kind came up.
    QCOMPARE(boxes.shown.size(), shown);

    window->showCalculatorHelp();
    QCOMPARE(boxes.texts().back(),
             QStringLiteral("The file ") + settings.aboutFile + QStringLiteral(" was not found."));
    window->close();
    // The default is true, so a setting that was never saved would read as true and fail here.
    QCOMPARE(store.readBool(QStringLiteral("Morvit"), QStringLiteral("DocPrompt"), true), false);
}

// "&Run R" opens R in the first of the usual terminals on the search path; with none there
// it says which it looked for.
void CalibrationWindows::runROpensInTheFirstTerminalFound()
{
    testsupport::TempSuite suite{"DETAIL.CDE",         "KAVELPRO.v45", "Maize/DEMO2601.MZX",
                                 "Maize/DEMO2602.MZX", "Tools/",       "Tools/GLUE/"};
    platform::SettingsStore store;
    listMaize(store);
    const QString glueFolder = suite.file(QStringLiteral("Tools/GLUE"));
    for (const char *f : {"Glue.r", "SimulationControl.csv", "GlueCoefficients.csv"})
        QVERIFY(copyFile(QStringLiteral(CALIB_SOURCE "/glue/") + QString::fromLatin1(f),
                         QDir(glueFolder).filePath(QString::fromLatin1(f))));
    wizard::WizardSettings settings;
    wizard::readWizardSettings(wizard::Tool::Glue, settings, store);
    settings.common.ProgramFolder = glueFolder;
    toolcommon::MessageBoxRecorder boxes;
    boxes.defaultAnswer = QMessageBox::No;
    Recorder desktop;
    ui::WizardWindow window(wizard::Tool::Glue, settings, store, &desktop);
    window.show();

    const QString bin = suite.file(QStringLiteral("bin"));
    QDir().mkpath(bin);
    // Empty scripts are enough: they need only exist and be executable to be found, as the
    // recorder never runs them.
    for (const char *name : {"R", "konsole"}) {
        QFile f(QDir(bin).filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
    const QByteArray searchPath = qgetenv("PATH");
    // Under another name the terminal cannot be found while R still can, so the first call fails
    // for want of a terminal only.
    QFile::rename(QDir(bin).filePath(QStringLiteral("konsole")),
                  QDir(bin).filePath(QStringLiteral("konsole.off")));
    // The search path is this one folder, so a terminal installed on the machine cannot change the
    // result.
    qputenv("PATH", bin.toLocal8Bit());
    window.runR();
    const QString none = boxes.texts().back();
    QFile::rename(QDir(bin).filePath(QStringLiteral("konsole.off")),
                  QDir(bin).filePath(QStringLiteral("konsole")));
    window.runR();
    // Restored before the checks, because a failing check leaves the function at once. The first
    // message was put aside for the same reason.
    qputenv("PATH", searchPath);
    QVERIFY2(none.startsWith(QStringLiteral("No terminal program was found to run ") +
                             QDir::toNativeSeparators(QDir(bin).filePath(QStringLiteral("R"))) +
                             QStringLiteral(" in: none of x-terminal-emulator, ")),
             qPrintable(none));
    // The call without a terminal started nothing, so the single start belongs to the second call.
    QCOMPARE(desktop.starts.size(), size_t(1));
    QCOMPARE(desktop.starts[0].program, QDir(bin).filePath(QStringLiteral("konsole")));
    QCOMPARE(desktop.starts[0].arguments,
             (QStringList{QStringLiteral("-e"), QDir(bin).filePath(QStringLiteral("R"))}));
}

void CalibrationWindows::setupDialogCleanupAndFlags()
{
    testsupport::TempSuite suite{"DETAIL.CDE",         "KAVELPRO.v45", "Maize/DEMO2601.MZX",
                                 "Maize/DEMO2602.MZX", "Tools/",       "Tools/Morvit/"};
    platform::SettingsStore store;
    listMaize(store);
    // Lives until the end of the function, so the cleanup below sends its files to a trash inside
    // the suite and not to the real one.
    const TrashIn trash(suite.file(QStringLiteral("user")), true);
    wizard::WizardSettings settings;
    wizard::readWizardSettings(wizard::Tool::Calculator, settings, store);
    // Keeps the documentation prompt out of the way; this test is about the Setup dialog.
    settings.docPrompt = false;
    toolcommon::MessageBoxRecorder boxes;
    Recorder desktop;
    bool cleanup = false, cancel = true;
    // Stands in for a user at the dialog. The flags are captured by reference, so changing them
    // between two configure calls changes what the next one does.
    const std::function<int(QDialog &)> modal = [&](QDialog &dialog) {
        auto *setup = qobject_cast<ui::WizardSetupDialog *>(&dialog);
        if (!setup)
            return int(QDialog::Accepted);
        // The dialog is not shown here, so its FormShow is called by hand, before the controls are
        // touched.
        setup->FormShow();
        setup->showDebugBox->setChecked(!setup->showDebugBox->isChecked());
        if (cleanup)
            QTest::mouseClick(setup->cleanupButton, Qt::LeftButton);
        // Comes last, because either button ends the dialog and sets the result returned below.
        QTest::mouseClick(cancel ? setup->cancelButton : setup->saveButton, Qt::LeftButton);
        return setup->result();
    };
    auto window =
        std::make_unique<ui::WizardWindow>(wizard::Tool::Calculator, settings, store, &desktop);
    window->runDialog = modal;
    window->show();
    const QString work = suite.file(QStringLiteral("QWWork"));
    // A folder that cleanup must keep, a nested one and a loose file that it must remove.
    QDir(work).mkpath(QStringLiteral("Morvit2Files"));
    QDir(work).mkpath(QStringLiteral("old/run"));
    QFile(QDir(work).filePath(QStringLiteral("x.MZC"))).open(QIODevice::WriteOnly);

    window->configure(); // the box ticked, then Cancel
    QVERIFY(!settings.showDebug);
    cancel = false;
    window->configure(); // ticked and saved
    QVERIFY(settings.showDebug);

    cleanup = true;
    boxes.defaultAnswer = QMessageBox::Yes;
    window->configure();
    QVERIFY(boxes.texts().back().startsWith(
        QStringLiteral("This will delete all temporary files and directories in ")));
    // Hidden entries are not listed here, unlike in the GLUE cleanup test, so this speaks for
    // visible files and folders alone.
    QCOMPARE(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Morvit2Files")});
    window->close();
}

// The backup before a GLUE batch moves the work files into BackUp but leaves the mark that
// says the wizard made the work folder. Cleanup then takes the run's results (the calibrated
// cultivar file, the posteriors) to the trash and leaves the backup; for a user without a trash
// it asks before anything is deleted, and No keeps everything.
void CalibrationWindows::glueCleanupKeepsTheBackupAndAsksBeforeDeletingWithoutATrash()
{
    testsupport::TempSuite suite{"DETAIL.CDE",         "KAVELPRO.v45", "Maize/DEMO2601.MZX",
                                 "Maize/DEMO2602.MZX", "Tools/",       "Tools/GLUE/"};
    platform::SettingsStore store;
    listMaize(store);
    wizard::WizardSettings settings;
    wizard::readWizardSettings(wizard::Tool::Glue, settings, store);
    settings.common.ProgramFolder = suite.file(QStringLiteral("Tools/GLUE"));
    toolcommon::MessageBoxRecorder boxes;
    boxes.defaultAnswer = QMessageBox::Yes;
    Recorder desktop;
    bool cleanup = false;
    auto window = std::make_unique<ui::WizardWindow>(wizard::Tool::Glue, settings, store, &desktop);
    window->runDialog = [&](QDialog &dialog) {
        auto *setup = qobject_cast<ui::WizardSetupDialog *>(&dialog);
        if (!setup)
            return int(QDialog::Accepted);
        setup->FormShow();
        if (cleanup)
            QTest::mouseClick(setup->cleanupButton, Qt::LeftButton);
        // The dialog always ends with Cancel, which shows that cleanup acts at once and does not
        // wait for Save.
        QTest::mouseClick(setup->cancelButton, Qt::LeftButton);
        return setup->result();
    };
    window->show();
    const QString work = suite.file(QStringLiteral("GLUEWork"));
    QVERIFY(wizard::isMarkedWorkFolder(work));
    // Makes the parent folder first, so a name such as Outputs/PosteriorDistribution_2.txt works
    // without preparation.
    auto write = [&](const QString &name) {
        QDir().mkpath(QFileInfo(QDir(work).filePath(name)).absolutePath());
        QFile f(QDir(work).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("of the run\n");
    };
    write(QStringLiteral("GLUE.log"));

    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("startButton")),
                      Qt::LeftButton);
    // With no answer queued for the save question no batch file is named, yet the backup has
    // already happened. The checks below see the log in BackUp and gone from its old place, so it
    // was moved and not copied.
    window->writeBatchFile(); // the backup question answered Yes, the batch file not named
    QVERIFY2(boxes.texts().join('|').contains(QStringLiteral("Backup all exisiting GLUE work "
                                                             "files to ")),
             qPrintable(boxes.texts().join('|')));
    QVERIFY(QFileInfo::exists(QDir(work).filePath(QStringLiteral("BackUp/GLUE.log"))));
    QVERIFY(!QFileInfo::exists(QDir(work).filePath(QStringLiteral("GLUE.log"))));
    QVERIFY(wizard::isMarkedWorkFolder(work));

    // One result lies in a subfolder, to show that cleanup takes folders along as well as loose
    // files.
    const QStringList results{QStringLiteral("MZGLU045.CUL"),
                              QStringLiteral("PosteriorDistribution_1.txt"),
                              QStringLiteral("Outputs/PosteriorDistribution_2.txt")};
    for (const QString &r : results)
        write(r);
    // Lists the top level with hidden entries, so the marker file is seen, and sorted by name, so
    // that two lists can be compared directly.
    auto left = [&] {
        return QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                    QDir::Name);
    };
    const QStringList everything = left();
    cleanup = true;
    {
        // The refused case comes first because it leaves all results in place for the next one.
        // The block ends the redirection before the next one begins.
        const TrashIn none(suite.file(QStringLiteral("user")), false);
        boxes.shown.clear();
        // The answers are used in the order of the questions: Yes to the cleanup, then No to
        // deleting for good.
        boxes.answers = {QMessageBox::Yes, QMessageBox::No};
        window->configure();
        QVERIFY2(boxes.texts().size() == 2, qPrintable(boxes.texts().join('|')));
        QVERIFY(boxes.texts()[0].startsWith(
            QStringLiteral("This will delete all temporary files and directories in ")));
        QVERIFY2(
            boxes.texts()[1].startsWith(QStringLiteral("No trash can take the files in ") + work),
            qPrintable(boxes.texts()[1]));
        // Pressing Enter without reading must keep the files.
        QCOMPARE(boxes.shown[1].defaultButton, QMessageBox::No);
        QCOMPARE(left(), everything);
        // Nothing was sent to a stand-in for the trash below the current folder.
        QVERIFY(!QFileInfo::exists(suite.file(QStringLiteral("user/files"))));
    }
    {
        const TrashIn usable(suite.file(QStringLiteral("user")), true);
        boxes.shown.clear();
        // The queued answers are used up, so the default answer Yes takes the one question asked.
        window->configure();
        QCOMPARE(boxes.texts().size(), 1); // the question only: no refusal, no trash question
        QCOMPARE(left(), (QStringList{QString::fromLatin1(wizard::kWorkFolderMarker),
                                      QStringLiteral("BackUp")}));
        QVERIFY(QFileInfo::exists(QDir(work).filePath(QStringLiteral("BackUp/GLUE.log"))));
        // Outputs arrives as one entry with its content inside. Neither the backup nor the marker
        // is among the trashed entries.
        QCOMPARE(QDir(usable.files).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{QStringLiteral("MZGLU045.CUL"), QStringLiteral("Outputs"),
                              QStringLiteral("PosteriorDistribution_1.txt")}));
    }
    // The results went to the trash, so they are written again for the last case.
    for (const QString &r : results)
        write(r);
    {
        const TrashIn none(suite.file(QStringLiteral("user")), false);
        boxes.shown.clear();
        boxes.answers = {QMessageBox::Yes, QMessageBox::Yes};
        window->configure();
        QVERIFY2(boxes.texts().size() == 2, qPrintable(boxes.texts().join('|')));
        // Yes to both questions leaves the same two entries as the trash did, so the ways differ
        // only in where the results go.
        QCOMPARE(left(), (QStringList{QString::fromLatin1(wizard::kWorkFolderMarker),
                                      QStringLiteral("BackUp")}));
    }
    window->close();
}

// Follows one cultivar from the choice of crop to the saved line, then tries the ways saving can
// fail. The coefficients read after the estimate are kept, since the saved line is checked against
// them.
void CalibrationWindows::prisalDemoRoad()
{
    testsupport::TempSuite suite{"Genotype/MZSIM045.CUL", "KAVELPRO.v45", "Maize/DEMO2601.MZA",
                                 "Maize/DEMO2601.MZX", "Maize/DEMO2602.MZX"};
    platform::SettingsStore store;
    toolcommon::ProgramSettings settings;
    toolcommon::Read_Registry(QStringLiteral("Prisal"), settings, store);
    toolcommon::MessageBoxRecorder boxes;
    Recorder desktop;
    auto window = std::make_unique<ui::PrisalWindow>(settings, store, &desktop);
    std::deque<QString> texts;
    window->askText = textAnswers(texts);
    window->show();
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("startButton")),
                      Qt::LeftButton);
    QVERIFY(!window->initializeButton->isEnabled());

    QTreeWidgetItem *cereals = window->cropTree->topLevelItem(0);
    window->cropTree->setCurrentItem(cereals);
    // A crop group is not a crop, so choosing it brings no message.
    QVERIFY(boxes.shown.empty());
    window->cropTree->setCurrentItem(cereals->child(1)); // Maize
    QCOMPARE(boxes.texts().back(), QStringLiteral("Select a FileX."));
    QTreeWidgetItem *maize = window->experimentTree->topLevelItem(0);
    QVERIFY(maize);
    // The tree has three levels: crop, experiment, treatment. Ticking a treatment fills both the
    // observed values and the experiment grid.
    QVERIFY(maize->child(0)->text(0).endsWith(QStringLiteral("DEMO2601.MZX")));
    QTreeWidgetItem *first = maize->child(0)->child(0);
    first->setCheckState(0, Qt::Checked);
    const QStringList observed{QStringLiteral("77"), QStringLiteral("123"), QStringLiteral("3.150"),
                               QStringLiteral("7.900"), QStringLiteral("2.4")};
    // The values are compared as text, so the number of decimals counts too: 3.150 would not match
    // 3.15.
    for (int r = 0; r < 5; ++r)
        QCOMPARE(window->observedGrid->item(r, 1)->text(), observed[r]);
    QCOMPARE(window->experimentGrid->item(0, 1)->text(), QStringLiteral("DEMO2601.MZX"));
    QCOMPARE(window->experimentGrid->item(1, 1)->text(), QStringLiteral("1"));

    QTest::mouseClick(window->initializeButton, Qt::LeftButton);
    QCOMPARE(boxes.texts().back(), QStringLiteral("Please click the Estimate button"));
    // Initializing leaves no crop.txt in the crop's folder.
    QVERIFY(!QFileInfo::exists(suite.file(QStringLiteral("Maize/crop.txt"))));
    QTest::mouseClick(window->estimateButton, Qt::LeftButton);
    QCOMPARE(boxes.texts().back(), QStringLiteral("Best match for coefficients are found"));
    QStringList coefficients;
    for (int r = 0; r < 6; ++r)
        coefficients << window->coefficientGrid->item(r, 1)->text();
    QVERIFY(!coefficients[0].isEmpty());
    QVERIFY(window->saveButton->isEnabled());

    const QString cul = suite.file(QStringLiteral("Genotype/MZSIM045.CUL"));
    QVERIFY(QFileInfo::exists(cul));
    // The code is asked first, then the name, and the queue must keep that order.
    texts = {QStringLiteral("KTZ123"), QStringLiteral("My estimate")};
    QTest::mouseClick(window->saveButton, Qt::LeftButton);
    // The first coefficient is padded on the left to five characters, so a value of three gets two
    // blanks. A longer one is not cut.
    QVERIFY(readBytes(cul).contains("KTZ123 My estimate          . IB0001 " +
                                    coefficients[0].rightJustified(5).toLatin1()));
    QCOMPARE(window->experimentGrid->item(2, 1)->text(), QStringLiteral("My estimate"));
    // A duplicate leaves the file as it was and asks again.
    const QByteArray before = readBytes(cul);
    // The lower-case code must count as the same cultivar as KTZ123. When the queue runs out, the
    // next question is answered with a cancel, and that ends the asking.
    texts = {QStringLiteral("ktz123"), QStringLiteral("Other")};
    QTest::mouseClick(window->saveButton, Qt::LeftButton);
    QVERIFY(boxes.texts().contains(QStringLiteral("The cultivar already exist")));
    QCOMPARE(readBytes(cul), before);
    // A full disk: the file stays as it was and the message names it.
    {
        // The limit is the file's present size, so a version with one more cultivar line cannot be
        // written in full. The inner block lifts the limit before the checks go on.
        const testsupport::FileSizeLimit full(static_cast<unsigned long>(before.size()));
        texts = {QStringLiteral("KTZ999"), QStringLiteral("Full disk")};
        QTest::mouseClick(window->saveButton, Qt::LeftButton);
    }
    QVERIFY2(boxes.texts().back().contains(QDir::toNativeSeparators(cul)),
             qPrintable(boxes.texts().back()));
    QVERIFY(boxes.texts().back().contains(QStringLiteral("cannot write")));
    QCOMPARE(readBytes(cul), before);

    // Another measure empties the estimate; another crop disables the work.
    window->cosine->setChecked(true);
    QVERIFY(window->coefficientGrid->item(0, 1)->text().isEmpty());
    window->cropTree->setCurrentItem(cereals->child(0)); // Barley
    QCOMPARE(boxes.texts().back(), QStringLiteral("This crop is not yet supported."));
    QVERIFY(window->observedGrid->item(0, 1)->text().isEmpty());
    QVERIFY(!window->estimateButton->isEnabled());
    window->close();
    // The default is 0, so a 1 must come from the store: one window, one counted start.
    QCOMPARE(store.readInteger(QStringLiteral("Prisal"), QStringLiteral("ProgramStarts"), 0), 1);
}

// The generated moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header. Without it the class has no meta-object, through which Qt Test finds
// the slots.
KAVEL_QTEST_MAIN(CalibrationWindows)
#include "calibration_uitest.moc"
