// Ostrel's main window driven for real: Open, Save, Close, Exit, Refresh, preview and print on
// a temporary suite, with the questions answered by a message-box recorder.
#include "experiment_builder/core/frame/start_command.h"
#include "experiment_builder/tests/ui/builder_windows.h"
#include "experiment_builder/ui/application_editor.h"
#include "experiment_builder/ui/cultivar_editor.h"
#include "experiment_builder/ui/editor_parts.h"
#include "experiment_builder/ui/field_editor.h"
#include "experiment_builder/ui/identification_editor.h"
#include "experiment_builder/ui/initial_conditions_editor.h"
#include "experiment_builder/ui/initial_conditions_residue.h"
#include "experiment_builder/ui/main_window.h"
#include "experiment_builder/ui/message_windows.h"
#include "experiment_builder/ui/planting_editor.h"
#include "experiment_builder/ui/preview_window.h"
#include "experiment_builder/ui/simulation_editor.h"
#include "experiment_builder/ui/soil_analysis_editor.h"
#include "experiment_builder/ui/treatment_editor.h"
#include "formats/experiment/dates.h"
#include "platform/testsupport/file_bytes.h"
#include "platform/testsupport/qtest_main.h"

#include "platform/testsupport/temp_suite.h"
#include "platform/testsupport/write_limit.h"
#include "tool_common/firstfamily/document_window.h"
#include "tool_common/firstfamily/scale_form.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/progress_dialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <unistd.h>

using ostrel::ui::MainWindow;
using Menu = MainWindow::Menu;

using testsupport::bytesOf;

namespace
{

// Starts the main window on a temporary suite and drives it through its menus, commands and
// editors, checking the results in three places: the working database, the bytes of the saved file
// and the list of message boxes. The helpers up front find an open editor, dump tables as text and
// answer windows that block. A typical test copies an experiment into the suite, queues the
// answers it expects to need, starts the window, acts and compares. Answers must be queued before
// the call that asks, and the recorded messages cleared before the next exact comparison.
bool exec(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql);
}

// Looks through the MDI area's windows and returns the first whose widget is of the wanted type,
// or null if none is open. The pointer belongs to the window, so it must not be used once the
// editor has been closed; fetch it again after a menu has been triggered.
template <typename Editor> Editor *editorOf(MainWindow &w)
{
    for (QMdiSubWindow *sub : w.documentArea()->subWindowList())
        if (auto *e = qobject_cast<Editor *>(sub->widget()))
            return e;
    return nullptr;
}
// Turns the rows of several queries into one flat list, each row joined with bars, so that whole
// tables compare with a single QCOMPARE. A row of 15, 1.3 and NULL becomes "15|1.3|null".
QStringList dumpOf(const QSqlDatabase &db, const QStringList &queries)
{
    QStringList out;
    for (const QString &sql : queries) {
        QSqlQuery q(db);
        // A failed query adds a line of its own instead of nothing. Otherwise a misspelt column
        // would give an empty dump, and two empty dumps would compare equal.
        if (!q.exec(sql))
            out << "failed: " + sql;
        while (q.next()) {
            QStringList values;
            // The column count comes from the record, so "SELECT *" works for any table. NULL is
            // written out to keep it apart from an empty text.
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.value(i).isNull() ? "null" : q.value(i).toString());
            out << values.join('|');
        }
    }
    return out;
}
// The tables the field editor can touch: the fields, the soils and the treatments' references to a
// field. Its Cancel test compares this dump from before and after.
QStringList fieldTables(const QSqlDatabase &db)
{
    return dumpOf(db, {"SELECT * FROM Fields ORDER BY rowid", "SELECT * FROM ICSoil",
                       "SELECT TRTNO, ROTNO, LNFLD FROM Treatments ORDER BY rowid"});
}
// The treatments the level-in-use window lists while `command` runs (the window is closed).
QStringList treatmentsListed(const std::function<void()> &command)
{
    // The window blocks the command that opens it, so the reading is scheduled first: the zero
    // timer fires inside the window's own event loop, copies the entries and accepts it. Only then
    // does command() return.
    QStringList listed;
    QTimer::singleShot(0, [&listed] {
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<ostrel::ui::LevelInUseWindow *>(t); d && d->isVisible()) {
                // The texts are copied before accept(), since the list belongs to the window. The
                // visibility check in the condition above skips windows of this type that are not
                // being shown.
                for (int i = 0; i < d->treatmentList()->count(); ++i)
                    listed << d->treatmentList()->item(i)->text();
                d->accept();
            }
    });
    command();
    return listed;
}

// Stands for a user typing into a box and moving on. setText() alone emits no editingFinished, so
// an editor that checks and stores on that signal would not notice the text.
void leave(QLineEdit *box, const QString &text)
{
    box->setText(text);
    emit box->editingFinished();
}

} // namespace

// Holds the state of one test: the temporary suite, the message-box recorder and the program
// folder. The test functions are the private slots, and the main window itself is a local variable
// in each of them, so it is destroyed before cleanup() takes the recorder and the suite away.
class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    // Owns the temporary folder tree. Every path the tests write to lies inside it, apart from the
    // work folder of the read-only install test, which that test removes itself.
    std::unique_ptr<testsupport::TempSuite> m_suite;
    // Stands in for the message boxes: `answers` is filled by a test in advance, `shown` and
    // texts() tell what was asked, in order.
    std::unique_ptr<toolcommon::MessageBoxRecorder> m_boxes;
    // The program folder inside the suite. A test can put a file here before the window starts, as
    // the one with the unusable database does.
    QString m_program;

    // A copy of a file in a work folder of the suite.
    QString copy(const QString &from, const QString &name)
    {
        QDir().mkpath(m_suite->path() + "/work");
        const QString to = m_suite->path() + "/work/" + name;
        // QFile::copy() refuses to overwrite, so a copy left from an earlier call has to go first.
        QFile::remove(to);
        if (!QFile::copy(from, to))
            return {};
        // The copy takes over the permissions of its source. Where the sources are read-only,
        // saving would fail without this line.
        QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return to;
    }
    // Without arguments it gives a window with no file and no editors registered. Tests that need
    // the real editors pass programEditors(); with an empty factory the section menus stay
    // disabled.
    std::unique_ptr<MainWindow>
    window(ostrel::frame::StartMode mode = ostrel::frame::StartMode::Splash,
           const QString &path = {}, ostrel::ui::EditorFactory editors = {})
    {
        return ostreltest::startedBuilder(*m_suite, m_program, mode, path, std::move(editors));
    }
    // Copies a demo experiment under its own name, so two calls with different names put two files
    // next to each other in the same folder.
    QString demo(const QString &name)
    {
        return copy(testsupport::demoFolder() + "/Maize/" + name, name);
    }

private slots:
    // Runs before every test function. The order matters: the program folder's path comes from the
    // suite, and the fixture model is learnt into that suite.
    void init()
    {
        m_suite = std::make_unique<testsupport::TempSuite>();
        m_boxes = std::make_unique<toolcommon::MessageBoxRecorder>();
        // A question that no test prepared for is answered with Cancel, which keeps a file open
        // and unwritten instead of saving over it.
        m_boxes->defaultAnswer = QMessageBox::Cancel;
        m_program = m_suite->file("Tools/Ostrel");
        QDir().mkpath(m_program);
        QVERIFY(ostreltest::learnFixtureModel(*m_suite));
    }
    // Tears down in the reverse order of init(), leaving the suite's folder until last.
    void cleanup()
    {
        m_boxes.reset();
        m_suite.reset();
    }

    // Checks the menus twice in the same window, before and after a file is opened. New and Open
    // are the two that turn off when a file opens, while Exit stays on in both states.
    void menusFollowTheFileState()
    {
        // Started in the default splash mode with no path, so no file is open.
        auto w = window();
        QVERIFY(w->action(Menu::New)->isEnabled());
        QVERIFY(w->action(Menu::Open)->isEnabled());
        QVERIFY(w->action(Menu::Exit)->isEnabled());
        for (Menu m : {Menu::Close, Menu::Save, Menu::SaveAs, Menu::PrintPreview, Menu::Print,
                       Menu::Refresh, Menu::RefreshOnBar, Menu::Environment, Menu::Management,
                       Menu::Fields, Menu::Treatments, Menu::SimulationOptions})
            QVERIFY(!w->action(m)->isEnabled());
        // The background window is shown while no file is open and hidden once one is.
        QVERIFY(w->backgroundWindow()->isVisible());
        QCOMPARE(w->action(Menu::New)->text(), QString("&New"));
        QCOMPARE(w->action(Menu::OrganicAmendments)->text(), QString("Organic Amendments"));
        QVERIFY(!w->action(Menu::Debug)->isVisible());

        // Opened by the command and not at the start, so the change of state happens in a window
        // that has already set up its menus.
        QVERIFY(w->openPath(demo("DEMO2601.MZX")));
        QVERIFY(!w->action(Menu::New)->isEnabled());
        QVERIFY(!w->action(Menu::Open)->isEnabled());
        for (Menu m : {Menu::Close, Menu::Save, Menu::SaveAs, Menu::PrintPreview, Menu::Print,
                       Menu::Refresh, Menu::RefreshOnBar, Menu::Exit})
            QVERIFY(w->action(m)->isEnabled());
        // No section editor is registered: their menus stay disabled.
        QVERIFY(!w->action(Menu::Fields)->isEnabled());
        QVERIFY(!w->backgroundWindow()->isVisible());
    }

    // The rows name a source and the file name it is copied to. The third source is copied under
    // ABCD9601.MZX, because its own name, every_section, does not have the form of an experiment's
    // name.
    void openThenSaveUnchangedIsByteIdentical_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("name");
        QTest::addRow("DEMO2601") << testsupport::demoFolder() + "/Maize/DEMO2601.MZX"
                                  << "DEMO2601.MZX";
        QTest::addRow("DEMO2602") << testsupport::demoFolder() + "/Maize/DEMO2602.MZX"
                                  << "DEMO2602.MZX";
        QTest::addRow("every section")
            << testsupport::sourcePath(
                   "common/experiment_tables/tests/writer/data/every_section.MZX")
            << "ABCD9601.MZX";
    }
    // The strictest check of reader and writer together: what was read must come out as the same
    // bytes, spaces and line ends included.
    void openThenSaveUnchangedIsByteIdentical()
    {
        QFETCH(QString, from);
        QFETCH(QString, name);
        const QString path = copy(from, name);
        const QByteArray original = bytesOf(path);
        auto w = window(ostrel::frame::StartMode::Open, path);
        QVERIFY(w->fileIsOpen());
        QVERIFY(!w->experimentChanged());
        QCOMPARE(w->targetFilePath(), path);
        QVERIFY(w->save());
        QCOMPARE(bytesOf(path), original);
        // Saves a second time, so that a first save which altered the tables or the window's state
        // would show up as different bytes.
        QVERIFY(w->save());
        QCOMPARE(bytesOf(path), original);
        // Nothing changed: Close asks nothing.
        QVERIFY(w->closeFile());
        QVERIFY(!w->fileIsOpen());
        QVERIFY(m_boxes->shown.empty());
        QVERIFY(w->action(Menu::Open)->isEnabled());
    }

    // The three answers and what each leads to: whether the file on disk changes and whether the
    // experiment stays open afterwards.
    void closeAsksOnlyAfterAnEdit_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("open");
        QTest::addRow("Yes writes") << int(QMessageBox::Yes) << true << false;
        QTest::addRow("No drops") << int(QMessageBox::No) << false << false;
        QTest::addRow("Cancel keeps it open") << int(QMessageBox::Cancel) << false << true;
    }
    void closeAsksOnlyAfterAnEdit()
    {
        QFETCH(int, answer);
        QFETCH(bool, written);
        QFETCH(bool, open);
        const QString path = demo("DEMO2601.MZX");
        const QByteArray original = bytesOf(path);
        auto w = window(ostrel::frame::StartMode::Open, path);
        // The edit goes straight into the table, past every editor. experimentChanged() still
        // reports it, so it does not depend on an editor having announced a change.
        QVERIFY(exec(w->workbench().database(),
                     "UPDATE Treatments SET TITLET = 'Changed title' WHERE TRTNO = 1"));
        QVERIFY(w->experimentChanged());
        m_boxes->answers.push_back(QMessageBox::StandardButton(answer));
        // closeFile() tells whether the file was closed, which is the opposite of the `open`
        // column. Only Cancel leaves it open.
        QCOMPARE(w->closeFile(), !open);
        QCOMPARE(m_boxes->texts(), QStringList{"Do you want to save the file?"});
        QCOMPARE(w->fileIsOpen(), open);
        // For No and Cancel the bytes must equal the original; for Yes they must differ, and the
        // new title must be in them.
        QCOMPARE(bytesOf(path) != original, written);
        if (written)
            QVERIFY(bytesOf(path).contains("Changed title"));
    }

    // If the save chosen in the close question fails, closing has to stop, or the edit would be
    // lost together with the file.
    void aFailedWriteOnCloseKeepsTheFileOpen()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path);
        QVERIFY(exec(w->workbench().database(),
                     "UPDATE Treatments SET TITLET = 'Changed title' WHERE TRTNO = 1"));
        // The target cannot be replaced: a folder stands in its place.
        QVERIFY(QFile::remove(path));
        // A folder of the same name is used because it stops the write for any user, root
        // included, which a read-only file would not.
        QVERIFY(QDir().mkpath(path));
        m_boxes->answers.push_back(QMessageBox::Yes);
        QVERIFY(!w->closeFile());
        QVERIFY(w->fileIsOpen());
        // The first message is the save question, the second the failure, which has to name the
        // file. The edit still counts as unsaved afterwards.
        QCOMPARE(m_boxes->shown.size(), size_t(2));
        QVERIFY(m_boxes->shown[1].text.contains("DEMO2601.MZX"));
        QVERIFY(w->experimentChanged());
        QVERIFY(w->action(Menu::Save)->isEnabled());
    }

    // Here the whole folder has vanished since the file was opened. The save reports the folder,
    // then opens the save dialog with the old path as its proposal.
    void aMissingFolderNamesItThenOffersSaveAs()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path);
        QString proposed;
        w->setSaveDialog([&](const QString &p) {
            proposed = p;
            return QString();
        });
        QVERIFY(QDir(m_suite->path() + "/work").removeRecursively());
        QVERIFY(!w->save());
        QVERIFY(!m_boxes->shown.empty());
        QVERIFY(m_boxes->shown.back().text.contains("work"));
        QCOMPARE(proposed, path);
        QVERIFY(w->fileIsOpen());
        QCOMPARE(w->currentFilePath(), path);
    }

    // Covers a refused name, a declined overwrite and a successful save in one sequence. The three
    // choices are consumed in order, one for each dialog that opens.
    void saveAsChecksTheNameAndAsksBeforeReplacing()
    {
        const QString path = demo("DEMO2601.MZX");
        const QString other = demo("DEMO2602.MZX");
        const QByteArray otherBytes = bytesOf(other);
        auto w = window(ostrel::frame::StartMode::Open, path);
        QStringList dialogs;
        QStringList choices{m_suite->path() + "/work/SHORT.MZX", other,
                            m_suite->path() + "/work/NEWN2601.MZX"};
        // takeFirst() hands out the next path each time the dialog is asked for. One dialog more
        // than planned would find the list empty, so the number of dialogs is part of the test.
        w->setSaveDialog([&](const QString &p) {
            dialogs << p;
            return choices.takeFirst();
        });
        // This call uses up SHORT.MZX only: a bad name ends Save As with false and does not bring
        // the dialog back, unlike the declined overwrite in the next call.
        QVERIFY(!w->saveAs());
        QVERIFY(m_boxes->texts().last().endsWith("SHORT.MZX is wrong file name."));
        m_boxes->shown.clear();
        // "No" to replacing: a new dialog, whose name is written.
        m_boxes->answers.push_back(QMessageBox::No);
        // Two dialogs in one call: the first returns the existing file, the No sends the user
        // back, and the second returns NEWN2601.MZX.
        QVERIFY(w->saveAs());
        QCOMPARE(m_boxes->texts(),
                 QStringList{"File already exists. Do you want to overwrite it?"});
        QCOMPARE(bytesOf(other), otherBytes);
        // After a successful Save As the window works on the new file, and the file that was not
        // to be replaced still has its old bytes.
        QCOMPARE(w->currentFilePath(), m_suite->path() + "/work/NEWN2601.MZX");
        QVERIFY(QFile::exists(w->currentFilePath()));
    }

    // Save As over an existing experiment on a disk that takes no more: the old file stays
    // byte for byte, the failure is told, and the window keeps its experiment.
    void saveAsOnAFullDiskKeepsTheOldFile()
    {
        const QString path = demo("DEMO2601.MZX");
        const QString other = demo("DEMO2602.MZX");
        const QByteArray otherBytes = bytesOf(other);
        auto w = window(ostrel::frame::StartMode::Open, path);
        w->setSaveDialog([&](const QString &) { return other; });
        m_boxes->answers.push_back(QMessageBox::Yes); // replace it
        // Starts as true so that the check after the block only passes if saveAs() really returned
        // false.
        bool saved = true;
        {
            // The limit holds for this block only. 256 bytes are too few for the experiment, and
            // the checks that follow run without the limit.
            testsupport::FileSizeLimit limit(256);
            saved = w->saveAs();
        }
        QVERIFY(!saved);
        QCOMPARE(bytesOf(other), otherBytes);
        // The limit binds the temporary database too, which may fail first: either way the
        // failure is told after the question.
        QCOMPARE(m_boxes->texts().size(), 2);
        QCOMPARE(m_boxes->texts().first(),
                 QStringLiteral("File already exists. Do you want to overwrite it?"));
        // A failed Save As must not move the window to the new path, or the next plain Save would
        // go to the wrong file.
        QCOMPARE(w->currentFilePath(), path);
        QVERIFY(w->fileIsOpen());
    }

    // Cancel in the progress window while the look-ups are read: no file opens, the window
    // stays usable, and the next Open builds the look-ups again and opens the file.
    void aCancelledOpenLeavesTheWindowUsable()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window();
        // The observer sees each progress dialog as it is created. The dialog is also the context
        // of the connection, so the connection ends together with the dialog.
        toolcommon::ProgressDialog::setCreationObserver([](toolcommon::ProgressDialog *dialog) {
            QObject::connect(dialog, &toolcommon::ProgressDialog::progressReported, dialog,
                             [dialog] {
                                 // The dialog's push button is found by its type, not by a name.
                                 // It is clicked from within the progress signal, while the
                                 // reading is still going on.
                                 if (auto *cancel = dialog->findChild<QPushButton *>())
                                     cancel->click();
                             });
        });
        const bool opened = w->openPath(path);
        // The observer is static and outlives this open. Left in place, it would cancel the second
        // openPath() below as well.
        toolcommon::ProgressDialog::setCreationObserver({});
        QVERIFY(!opened);
        QVERIFY(!w->fileIsOpen());
        QVERIFY(w->action(Menu::Open)->isEnabled());
        QVERIFY(m_boxes->texts().contains("Preparing the look-up tables was cancelled."));

        // The second open must not take the half-built look-ups for finished ones. Treatments in
        // the database show that the file was really read.
        QVERIFY(w->openPath(path));
        QCOMPARE(w->currentFilePath(), path);
        QSqlQuery q(w->workbench().database());
        QVERIFY(q.exec("SELECT COUNT(*) FROM Treatments") && q.next());
        QVERIFY(q.value(0).toInt() > 0);
    }

    // The folder is created but the file is not, so the missing file is the one thing that can
    // fail.
    void anUnreadableFileIsNamedAndNoFileIsOpen()
    {
        QDir().mkpath(m_suite->path() + "/work");
        const QString path = m_suite->path() + "/work/MISSING1.MZX";
        auto w = window(ostrel::frame::StartMode::Open, path);
        QVERIFY(!w->fileIsOpen());
        QVERIFY(!m_boxes->shown.empty());
        QVERIFY(m_boxes->shown.back().text.contains("MISSING1.MZX"));
        // After a failed open the menus are in the state without a file: Open on, Save off.
        QVERIFY(w->action(Menu::Open)->isEnabled());
        QVERIFY(!w->action(Menu::Save)->isEnabled());
    }

    // The junk file has to be in the program folder before the window starts, since the window
    // meets it while opening its temporary database.
    void aLockedDatabaseShowsItsMessage()
    {
        QFile junk(m_program + "/OSTRELTEMP2.db");
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // 4096 bytes of "x" are no database, so the open fails and the user is told that another
        // application holds it.
        junk.write(QByteArray(4096, 'x'));
        junk.close();
        auto w = window(ostrel::frame::StartMode::Open, demo("DEMO2601.MZX"));
        QVERIFY(!w->fileIsOpen());
        // contains() is used because other messages may come along; the test does not settle their
        // number or order.
        QVERIFY(m_boxes->texts().contains("The database was opened by other application. Close "
                                          "the application and start again."));
    }

    // An edit still in an editor (typed, not confirmed) makes every way out ask, and Yes writes
    // it: the editors hand their edits over before the question.
    void everyWayOutAsksAfterAnEditStillInAnEditor_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("way");
        for (const char *editor : {"home editor", "planting editor", "notes"})
            for (const char *way : {"Close", "Exit", "window closed"})
                QTest::addRow("%s, %s", editor, way) << QString(editor) << QString(way);
    }
    void everyWayOutAsksAfterAnEditStillInAnEditor()
    {
        QFETCH(QString, editor);
        QFETCH(QString, way);
        const QString path = demo("DEMO2601.MZX");
        const QByteArray original = bytesOf(path);
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        // Types into the chosen editor without an OK or even leaving the box. The home editor is
        // already open at this point; the other two are opened here first.
        auto edit = [&] {
            if (editor == "home editor") {
                QVERIFY(homeEditor(*w));
                homeEditor(*w)->peopleBox()->setPlainText("Typed and never confirmed");
            } else if (editor == "planting editor") {
                w->action(Menu::Planting)->trigger();
                auto *e = editorOf<ostrel::ui::PlantingEditor>(*w);
                QVERIFY(e);
                e->plantingDateBox()->setText(
                    QDate(1982, 5, 3).toString(ostrel::lookups::savedShortDate()));
            } else {
                w->showNotesEditor();
                auto *n = editorOf<ostrel::ui::NotesWindow>(*w);
                QVERIFY(n);
                n->textBox()->setPlainText("Typed and never confirmed");
            }
        };
        // Within this test the name stands for leaving the window, not a text box. It returns true
        // when the way out went through: closeFile() says so itself, and for the other two the
        // window has to have disappeared.
        auto leave = [&] {
            if (way == "Close")
                return w->closeFile();
            if (way == "Exit")
                w->action(Menu::Exit)->trigger();
            else
                w->close();
            return !w->isVisible();
        };
        edit();
        // Still false, because the typed text sits in the editor and has not reached the
        // experiment. It is the way out that has to collect it.
        QVERIFY(!w->experimentChanged());
        m_boxes->answers.push_back(QMessageBox::Cancel);
        QVERIFY(!leave());
        QCOMPARE(m_boxes->texts().size(), qsizetype(1));
        // Compared by its beginning, since closing the file ends the question with "file?" and
        // leaving the program with "file before closing?".
        QVERIFY(m_boxes->texts().first().startsWith("Do you want to save the file"));
        QVERIFY(w->fileIsOpen());
        // Cancel keeps the window, but the edit has been handed over by then, so from now on the
        // experiment counts as changed. The file itself is untouched.
        QVERIFY(w->experimentChanged());
        QCOMPARE(bytesOf(path), original);
        m_boxes->answers.push_back(QMessageBox::Yes);
        // The same way out a second time, answered with Yes, has to write the edit and finish.
        QVERIFY(leave());
        QVERIFY(bytesOf(path) != original);
    }

    // An install nobody may write to: the temporary database and the preview go to the user's
    // own place, and the file opens without a word. Root ignores a folder's modes, so there the
    // program folder is one of the kernel's process table, which no one can write.
    void aReadOnlyProgramFolderKeepsItsWorkFilesElsewhere()
    {
        const QString path = demo("DEMO2601.MZX");
        const QByteArray original = bytesOf(path);
        QString program = m_program;
        // For root the mode bits would change nothing, so a folder that the kernel keeps
        // unwritable takes the place of the program folder.
        if (geteuid() == 0)
            program = "/proc/self/fdinfo";
        else
            QVERIFY(QFile::setPermissions(m_program, QFile::ReadOwner | QFile::ExeOwner));
        ostrel::frame::StartCommand start;
        start.mode = ostrel::frame::StartMode::Open;
        start.suiteFolder = m_suite->path();
        start.startFilePath = path;
        QString work;
        {
            // Lives in a block of its own: the window has to be gone, and its database closed,
            // before the work folder is deleted and the permissions are restored.
            MainWindow w(
                ostrel::frame::FramePaths{program, m_suite->path(), m_suite->driveRoot(), {}},
                start, {});
            w.show();
            w.start();
            QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
            QVERIFY(w.fileIsOpen());
            // Copied into a string that outlives the window, for the clean-up at the end. It must
            // lie outside the program folder and hold both the temporary database and the
            // preview's text.
            work = w.workbench().workFolder();
            QVERIFY(!work.isEmpty());
            QVERIFY(!work.startsWith(program));
            QVERIFY(w.workbench().tempDbPath().startsWith(work));
            QVERIFY(QFile::exists(w.workbench().tempDbPath()));
            w.showPreview();
            QVERIFY(QFile::exists(work + "/Temp.txt"));
            QVERIFY(w.save());
            QCOMPARE(bytesOf(path), original);
            QVERIFY(w.closeFile());
        }
        // Gives the owner write access back, so that the temporary suite can be deleted in
        // cleanup().
        QFile::setPermissions(m_program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The work folder is outside the suite, so cleanup() would not remove it.
        QVERIFY(QDir(work).removeRecursively());
    }

    // A save resets what counts as changed, and an edit after it has to count again. The check
    // goes through closing the window, which words its question differently from closing the file.
    void exitAfterSaveAndEditAsks()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path);
        QVERIFY(w->save());
        QVERIFY(exec(w->workbench().database(),
                     "UPDATE Treatments SET TITLET = 'Edited after saving' WHERE TRTNO = 1"));
        // Cancel keeps the window.
        m_boxes->answers.push_back(QMessageBox::Cancel);
        // close() returns false when the window refuses the close event, which is what Cancel
        // leads to.
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QCOMPARE(m_boxes->texts(), QStringList{"Do you want to save the file before closing?"});
        // Yes writes, then the window goes.
        m_boxes->answers.push_back(QMessageBox::Yes);
        QVERIFY(w->close());
        QVERIFY(bytesOf(path).contains("Edited after saving"));
    }

    // Opening a section that has no level yet creates level 1. That is a change to the experiment
    // although the user typed nothing, so Close has to ask.
    void aMenuThatCreatedLevelOneMakesCloseAsk()
    {
        // Stand-in editors: the section menus only need a window to show.
        ostrel::ui::EditorFactory editors;
        QStringList shown;
        for (auto form :
             {ostrel::frame::SectionForm::chemicals, ostrel::frame::SectionForm::fields}) {
            // The form is captured by value because the loop variable changes, and `shown` by
            // reference so that the test sees which editors were created.
            editors.add(form, [form, &shown](MainWindow &) {
                auto *editor = new QWidget;
                editor->setWindowTitle("Editor");
                shown << QString::number(form);
                return editor;
            });
        }
        auto w = window(ostrel::frame::StartMode::Open, demo("DEMO2601.MZX"), editors);
        QVERIFY(w->action(Menu::ChemicalApplications)->isEnabled());
        QVERIFY(w->action(Menu::Fields)->isEnabled());
        // No editor was registered for tillage, so its menu stays off while the two registered
        // ones are on, all in the same open file.
        QVERIFY(!w->action(Menu::Tillage)->isEnabled());
        w->action(Menu::ChemicalApplications)->trigger();
        QCOMPARE(shown, QStringList{QString::number(ostrel::frame::SectionForm::chemicals)});
        QVERIFY(w->sectionForms().isOpen(ostrel::frame::SectionForm::chemicals));
        // The flag for this section records that the level was made by the menu and not read from
        // the file.
        QCOMPARE(w->autoLevelFlags()[size_t(ostrel::frame::Section::ChemicalApplications)], -1);
        QSqlQuery q(w->workbench().database());
        QVERIFY(q.exec("SELECT COUNT(*) FROM Chemicals"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        // The caption names the file.
        QVERIFY(w->documentArea()->subWindowList().first()->windowTitle().contains(
            "DEMO2601.MZX (Experimental)"));
        QVERIFY(w->documentArea()->subWindowList().first()->windowTitle().startsWith("Editor - "));
        QVERIFY(w->experimentChanged());
        m_boxes->answers.push_back(QMessageBox::Cancel);
        // Cancel keeps the file, but the editor is not opened again: it had to be closed first so
        // that its edits could be collected.
        QVERIFY(!w->closeFile());
        QCOMPARE(m_boxes->texts(), QStringList{"Do you want to save the file?"});
        // The editor was closed before the question.
        QVERIFY(!w->sectionForms().isOpen(ostrel::frame::SectionForm::chemicals));
    }

    // In a new experiment the fields come first. Asking for another section shows a message and
    // opens the field editor in its place, not both.
    void aFreshExperimentsSectionMenuLeadsToTheFields()
    {
        ostrel::ui::EditorFactory editors;
        // Both forms are registered, so it is the missing field information that turns the user
        // away and not a missing editor.
        for (auto form :
             {ostrel::frame::SectionForm::chemicals, ostrel::frame::SectionForm::fields})
            editors.add(form, [](MainWindow &) { return new QWidget; });
        auto w = window(ostrel::frame::StartMode::New, {}, editors);
        w->action(Menu::ChemicalApplications)->trigger();
        QCOMPARE(m_boxes->texts(), QStringList{"Please enter Fields information."});
        QVERIFY(w->sectionForms().isOpen(ostrel::frame::SectionForm::fields));
        QVERIFY(!w->sectionForms().isOpen(ostrel::frame::SectionForm::chemicals));
    }

    // The notes window hands its text over when something else closes it, but not on its own
    // cancel. Both ways are tried in the same file, one after the other.
    void notesKeepOkAndOutsideClosingButNotCancel()
    {
        ostrel::ui::EditorFactory editors;
        editors.add(ostrel::frame::SectionForm::fields, [](MainWindow &) { return new QWidget; });
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path, editors);
        // A reference into the session's state, so the checks below read the current notes each
        // time; `before` is a copy that stays as it was.
        QString &notes = w->workbench().session()->state().ExperimentNotes;
        const QString before = notes;
        // Opens the notes and finds their window by its object name. It is called again for the
        // second round, because the first window has been closed by then.
        auto notesWindow = [&] {
            w->showNotesEditor();
            QWidget *n = nullptr;
            for (QMdiSubWindow *sub : w->documentArea()->subWindowList())
                if (sub->widget() && sub->widget()->objectName() == "notesWindow")
                    n = sub->widget();
            return qobject_cast<ostrel::ui::NotesWindow *>(n);
        };
        auto *n = notesWindow();
        QVERIFY(n);
        QCOMPARE(n->textBox()->toPlainText(), before);
        n->textBox()->setPlainText("Typed and cancelled");
        // Ctrl+N is the cancel key here: the window closes and the typed text is dropped.
        QTest::keyClick(n, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(notes, before);
        // Waits until the section counts as closed. Asking for the notes again too early could
        // find the old window with the cancelled text.
        QTRY_VERIFY(!w->sectionForms().isOpen(ostrel::frame::SectionForm::additionalInformation));

        n = notesWindow();
        QVERIFY(n);
        n->textBox()->setPlainText("Typed, then a section menu");
        // The menu for another section closes the notes window and takes its text over, without
        // any OK.
        w->action(Menu::Fields)->trigger();
        QCOMPARE(notes, QString("Typed, then a section menu"));
        QVERIFY(w->experimentChanged());
        m_boxes->answers.push_back(QMessageBox::Yes);
        QVERIFY(w->closeFile());
        QVERIFY(bytesOf(path).contains("Typed, then a section menu"));
    }

    // Builds the two small windows directly, without a main window, and checks their texts and
    // entries.
    void levelInUseAndWarningWindows()
    {
        ostrel::ui::LevelInUseWindow inUse("Simulation", {2, 5});
        QCOMPARE(inUse.treatmentList()->count(), 2);
        QCOMPARE(inUse.treatmentList()->item(0)->text(), QString("2"));
        QCOMPARE(inUse.treatmentList()->item(1)->text(), QString("5"));
        QCOMPARE(inUse.windowTitle(), QString("Deletion Warning"));
        QCOMPARE(inUse.levelKind(), QString("Simulation"));

        // The flag is shared by all warnings and could still be set by an earlier test, so it is
        // reset to make the check after OK mean something.
        ostrel::ui::WarningWindow::clearDateWarningShown();
        ostrel::ui::WarningWindow warning(ostrel::ui::WarningWindow::Text::SelectLevel);
        QCOMPARE(warning.shownText(), QString("Select a level you want to delete."));
        QCOMPARE(warning.windowTitle(), QString("Warning!"));
        // Confirming the warning is what sets the flag, and it stays set after this window is
        // done.
        warning.okButton()->click();
        QVERIFY(ostrel::ui::WarningWindow::dateWarningShown());
        ostrel::ui::WarningWindow percent(ostrel::ui::WarningWindow::Text::Percentage);
        QCOMPARE(percent.shownText(), QString("Percentage can be only between 0 and 100."));
    }

    // Finds the general information editor, or returns null. It sits among the private slots but
    // is no test: Qt Test only runs slots that take no parameters and return nothing.
    ostrel::ui::IdentificationEditor *homeEditor(MainWindow &w)
    {
        for (QMdiSubWindow *sub : w.documentArea()->subWindowList())
            if (auto *e = qobject_cast<ostrel::ui::IdentificationEditor *>(sub->widget()))
                return e;
        return nullptr;
    }

    // The copy gets a name of another year, DEMO8201, while its content is that of DEMO2601. The
    // boxes therefore show whether the code comes from the file name.
    void theHomeEditorShowsTheOpenedFile()
    {
        const QString path =
            copy(testsupport::demoFolder() + "/Maize/DEMO2601.MZX", "DEMO8201.MZX");
        const QByteArray original = bytesOf(path);
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        auto *e = homeEditor(*w);
        QVERIFY(e);
        // From the name's digits 8201 the first two give the year 1982 and the last two the
        // experiment number 1, shown without its leading zero.
        QCOMPARE(e->experimentCode(), QString("8201"));
        QCOMPARE(e->yearBox()->text(), QString("1982"));
        QCOMPARE(e->numberBox()->text(), QString("1"));
        // The type of an opened file is fixed; in the new-file wizard the same list can be
        // changed. The Next button belongs to the wizard and stays hidden here.
        QVERIFY(!e->fileTypeList()->isEnabled());
        QCOMPARE(e->fileTypeList()->currentText(), QString("Experimental"));
        QCOMPARE(e->cropBox()->currentData().toString(), QString("MZ"));
        QVERIFY(!e->nextButton()->isVisible());
        QVERIFY(w->documentArea()->subWindowList().first()->windowTitle().startsWith(
            "General Information"));
        // Opening and closing without an edit changes nothing: Close asks nothing.
        QVERIFY(w->closeFile());
        QVERIFY(m_boxes->shown.empty());
        QCOMPARE(bytesOf(path), original);
    }

    // Fills in the boxes of a new experiment and watches the target path follow them, before
    // anything has been written.
    void theNewWizardNamesTheFileFromTheBoxes()
    {
        auto w = window(ostrel::frame::StartMode::Splash, {}, ostrel::ui::programEditors());
        w->newFile();
        auto *e = homeEditor(*w);
        QVERIFY(e);
        QVERIFY(e->fileTypeList()->isEnabled());
        QVERIFY(e->nextButton()->isVisibleTo(e));
        e->instituteBox()->setText("AB");
        e->siteBox()->setText("CD");
        e->yearBox()->setText("2008");
        e->numberBox()->setText("3");
        // 2008 is cut to its last two digits and the number 3 padded to two, which gives 0803.
        QCOMPARE(e->experimentCode(), QString("0803"));
        // Next without a crop.
        e->next();
        QCOMPARE(m_boxes->texts(), QStringList{"Please select Crop."});
        e->cropBox()->setCurrentIndex(e->cropBox()->findData("MZ"));
        // Institute AB, site CD and code 0803 make ABCD0803, and crop MZ gives both the Maize
        // folder and the ending MZX.
        QCOMPARE(w->targetFilePath(), m_suite->path() + "/Maize/ABCD0803.MZX");
        // Sequential empties the crop and names the file in the sequence folder.
        e->fileTypeList()->setCurrentIndex(1);
        QCOMPARE(e->cropBox()->currentText(), QString());
        QVERIFY(!e->cropBox()->isEnabled());
        // A sequence has no single crop, so the crop box is emptied and turned off, and folder and
        // ending come from the file type instead.
        QCOMPARE(w->targetFilePath(), m_suite->path() + "/Sequence/ABCD0803.SQX");
        QCOMPARE(w->fileTypeCaption(), QString("(Sequential)"));
        e->fileTypeList()->setCurrentIndex(0);
        // Going back to the first type does not bring the crop back, so it has to be chosen again
        // before Next can pass.
        e->cropBox()->setCurrentIndex(e->cropBox()->findData("MZ"));
        e->next();
        QVERIFY(!e->nextButton()->isVisible());
        // The wizard goes on with the cultivars.
        QVERIFY(w->wizardRunning());
        QSqlQuery q(w->workbench().database());
        QVERIFY(q.exec("SELECT CODE FROM Cultivars"));
        QVERIFY(q.next());
        // Next has stored the chosen crop as the code of the first cultivar, which is what the
        // cultivar editor then starts from.
        QCOMPARE(q.value(0).toString(), QString("MZ"));
    }

    // The same search as for the home editor, for the cultivar editor. The result is null once the
    // editor is closed, which the waiting checks rely on.
    ostrel::ui::CultivarEditor *cultivarEditor(MainWindow &w)
    {
        for (QMdiSubWindow *sub : w.documentArea()->subWindowList())
            if (auto *e = qobject_cast<ostrel::ui::CultivarEditor *>(sub->widget()))
                return e;
        return nullptr;
    }

    // Adds, renumbers and tries to delete, then expects Cancel to restore the cultivars and also
    // the treatments, whose references the renumbering has moved.
    void theCultivarEditorsCancelPutsEverythingBack()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        const QSqlDatabase db = w->workbench().database();
        // Reads both tables into one list; the treatment rows begin with a "T" so that they cannot
        // be taken for cultivar rows.
        auto dump = [&db] {
            QStringList out;
            QSqlQuery q(db);
            q.exec("SELECT LNCU, CODE, VARNO, CNAME FROM Cultivars ORDER BY LNCU");
            while (q.next())
                out << q.value(0).toString() + "|" + q.value(1).toString() + "|" +
                           q.value(2).toString() + "|" + q.value(3).toString();
            q.exec("SELECT TRTNO, LNCU FROM Treatments ORDER BY TRTNO");
            while (q.next())
                out << "T" + q.value(0).toString() + "|" + q.value(1).toString();
            return out;
        };
        const QStringList before = dump();
        QVERIFY(w->action(Menu::Cultivars)->isEnabled());
        w->action(Menu::Cultivars)->trigger();
        auto *e = cultivarEditor(*w);
        QVERIFY(e);
        QVERIFY(e->okButton()->isVisibleTo(e));
        // Opened from the menu the editor has OK and no Next; in the new-file wizard it is the
        // Next button that shows.
        QVERIFY(!e->nextButton()->isVisibleTo(e));
        const int rows = e->grid()->rowCount();
        QVERIFY(rows >= 1);
        e->selectLevel(1);
        e->add();
        QCOMPARE(e->grid()->rowCount(), rows + 1);
        // Renumbering level 1 to 9 takes its treatments along.
        e->selectLevel(1);
        // Changing the number cell is the renumbering: the edit takes effect at once, so the count
        // below already finds treatments at level 9.
        e->grid()->item(e->grid()->currentRow(), 0)->setText("9");
        {
            QSqlQuery q(db);
            QVERIFY(q.exec("SELECT COUNT(*) FROM Treatments WHERE LNCU = 9"));
            QVERIFY(q.next());
            QVERIFY(q.value(0).toInt() > 0);
        }
        // Deleting a level in use shows the warning and deletes nothing.
        e->selectLevel(9);
        // The warning blocks remove(), so closing it is scheduled beforehand. The timer runs
        // inside the warning's event loop and accepts it.
        QTimer::singleShot(0, [] {
            for (QWidget *t : QApplication::topLevelWidgets())
                if (t->objectName() == "levelInUseWindow" && t->isVisible())
                    qobject_cast<QDialog *>(t)->accept();
        });
        e->remove();
        // Still one more than at the start: the added level is there, and the level in use was not
        // deleted.
        QCOMPARE(e->grid()->rowCount(), rows + 1);
        QVERIFY(dump() != before);
        e->cancel();
        // Cancel undoes the edits without a question, and the file counts as unchanged again,
        // which the silent Close at the end confirms.
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QCOMPARE(dump(), before);
        QTRY_VERIFY(!cultivarEditor(*w));
        QTRY_VERIFY(homeEditor(*w));
        // Nothing changed in the end: Close asks nothing.
        QVERIFY(w->closeFile());
        QVERIFY(m_boxes->shown.empty());
    }

    // The added level must be in the table after OK and still be there after the save.
    void theCultivarEditorsOkKeepsAndSaveReadsBack()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        w->action(Menu::Cultivars)->trigger();
        auto *e = cultivarEditor(*w);
        QVERIFY(e);
        e->selectLevel(1);
        e->add();
        // The number is read while the editor is open, since ok() closes it and the pointer is of
        // no use afterwards.
        const int added = e->currentLevel();
        e->ok();
        QTRY_VERIFY(!cultivarEditor(*w));
        QVERIFY(w->experimentChanged());
        QVERIFY(w->save());
        QSqlQuery q(w->workbench().database());
        QVERIFY(q.exec(QString("SELECT COUNT(*) FROM Cultivars WHERE LNCU = %1").arg(added)));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        // Saving makes the current state the new reference, so nothing is left to ask about.
        QVERIFY(!w->experimentChanged());
    }

    // A long walk through the field editor: copying, limits, refusals and deletes, ended by
    // Cancel. Every expected message is cleared from the recorder, so that each comparison sees
    // only its own.
    void theFieldEditorsCommandsAndCancel()
    {
        const QString path = demo("DEMO2601.MZX");
        const QByteArray original = bytesOf(path);
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        const QSqlDatabase db = w->workbench().database();
        const QStringList before = fieldTables(db);
        QVERIFY(w->action(Menu::Fields)->isEnabled());
        w->action(Menu::Fields)->trigger();
        auto *e = editorOf<ostrel::ui::FieldEditor>(*w);
        QVERIFY(e);
        QVERIFY(e->okButton()->isVisibleTo(e));
        QVERIFY(!e->nextButton()->isVisibleTo(e));
        QCOMPARE(e->levelLabel()->text(), QString("Level 1"));
        QCOMPARE(e->box("FLDNAM")->text(), QString("DEMO0001"));
        QCOMPARE(e->box("XCRD")->text(), QString("-4.25"));
        QCOMPARE(e->stationCodeBox()->text(), QString("DEMO"));
        QCOMPARE(e->soilIdList()->currentText(), QString("DEMO260001"));
        QCOMPARE(e->codeList("SLTX")->currentData().toString(), QString("SIL"));
        QCOMPARE(e->pages()->tabText(0), QString("Field Details"));
        // Add copies level 1 under the next field ID.
        e->add();
        QCOMPARE(e->levelList()->rowCount(), 2);
        QCOMPARE(e->currentLevel(), 2);
        // The copy takes over the other values, such as the longitude, but gets a new ID: the
        // number at the end goes from 0001 to 0002.
        QCOMPARE(e->box("FLDNAM")->text(), QString("DEMO0002"));
        QCOMPARE(e->box("XCRD")->text(), QString("-4.25"));
        // Longitude takes 120, latitude does not.
        leave(e->box("XCRD"), "120");
        QCOMPARE(dumpOf(db, {"SELECT XCRD FROM Fields WHERE LNFLD = 2"}), QStringList{"120"});
        leave(e->box("ELEV"), "");
        // A blank number becomes -99 both in the box and for the experiment, which is why the box
        // shows it at once.
        QCOMPARE(e->box("ELEV")->text(), QString("-99"));
        // Set without leaving the box, so it is OK that has to find the bad latitude. 120 is
        // beyond 90 degrees, while the same number was fine as a longitude.
        e->box("YCRD")->setText("120");
        e->ok();
        QCOMPARE(m_boxes->texts(), QStringList{"Invalid entry."});
        QVERIFY(editorOf<ostrel::ui::FieldEditor>(*w));
        m_boxes->shown.clear();
        // The refused latitude has to be replaced by a good one before going on, as it is still
        // standing in its box.
        leave(e->box("YCRD"), "45");
        // A description is cut to 60 characters.
        e->levelList()->item(1, 1)->setText(QString(70, 'd'));
        // 70 letters are typed and 60 arrive in the table; the length is asked of the database,
        // not of the cell.
        QCOMPARE(dumpOf(db, {"SELECT length(FLNAME) FROM Fields WHERE LNFLD = 2"}),
                 QStringList{"60"});
        // Level 1 is used by the treatments: the warning lists them and nothing goes.
        e->selectLevel(1);
        // remove() opens the list of treatments for a level in use and asks no question, so no
        // answer is queued for it.
        QCOMPARE(treatmentsListed([e] { e->remove(); }), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(e->levelList()->rowCount(), 2);
        // Level 2 is not: Yes deletes it.
        e->selectLevel(2);
        m_boxes->answers.push_back(QMessageBox::Yes);
        e->remove();
        QCOMPARE(m_boxes->texts(), QStringList{"Are you sure you want to delete level 2?"});
        QCOMPARE(e->levelList()->rowCount(), 1);
        m_boxes->shown.clear();
        leave(e->box("FLDNAM"), "DEMO0009");
        // Makes sure that there is something for Cancel to undo; otherwise the comparison after it
        // would prove nothing.
        QVERIFY(fieldTables(db) != before);
        // Cancel puts the fields, the soils and the treatments back.
        e->cancel();
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QCOMPARE(fieldTables(db), before);
        QTRY_VERIFY(!editorOf<ostrel::ui::FieldEditor>(*w));
        QTRY_VERIFY(homeEditor(*w));
        QVERIFY(w->closeFile());
        QVERIFY(m_boxes->shown.empty());
        QCOMPARE(bytesOf(path), original);
    }

    // First an OK without an edit, which must leave the file's bytes alone, then a new level whose
    // values have to survive saving and reopening.
    void theFieldEditorsOkKeepsAndSaveReadsBack()
    {
        const QString path = demo("DEMO2601.MZX");
        const QByteArray original = bytesOf(path);
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        const QSqlDatabase db = w->workbench().database();
        // Opening and closing without an edit changes nothing.
        w->action(Menu::Fields)->trigger();
        QVERIFY(editorOf<ostrel::ui::FieldEditor>(*w));
        editorOf<ostrel::ui::FieldEditor>(*w)->ok();
        QTRY_VERIFY(!editorOf<ostrel::ui::FieldEditor>(*w));
        QVERIFY(!w->experimentChanged());
        QVERIFY(w->save());
        QCOMPARE(bytesOf(path), original);

        w->action(Menu::Fields)->trigger();
        auto *e = editorOf<ostrel::ui::FieldEditor>(*w);
        e->add();
        leave(e->box("FHDUR"), "200");
        // Zero is a real value and not a blank one, so it has to come back from the file as it was
        // stored.
        leave(e->box("AREA"), "0");
        e->ok();
        QVERIFY(m_boxes->shown.empty());
        QTRY_VERIFY(!editorOf<ostrel::ui::FieldEditor>(*w));
        const QStringList edited = dumpOf(db, {"SELECT LNFLD, FLDNAM, WSTA, SLNO, FHDUR, AREA FROM "
                                               "Fields ORDER BY LNFLD"});
        // Level 1 of the demo and the added level 2. The size is checked first, so that two empty
        // lists cannot pass as equal below.
        QCOMPARE(edited.size(), 2);
        QVERIFY(w->save());
        QVERIFY(w->closeFile());
        QVERIFY(w->openPath(path));
        // The order by level number makes the comparison independent of the order in which the
        // file was read back.
        QCOMPARE(dumpOf(w->workbench().database(), {"SELECT LNFLD, FLDNAM, WSTA, SLNO, FHDUR, "
                                                    "AREA FROM Fields ORDER BY LNFLD"}),
                 edited);
    }

    // Takes a new experiment through the home, cultivar, field and planting editors to the saved
    // file. Each Next closes its editor and opens the following one, so every editor is fetched
    // anew.
    void theNewWizardGoesOnThroughCultivarsAndFields()
    {
        auto w = window(ostrel::frame::StartMode::Splash, {}, ostrel::ui::programEditors());
        w->newFile();
        auto *home = homeEditor(*w);
        home->instituteBox()->setText("AB");
        home->siteBox()->setText("CD");
        home->yearBox()->setText("2026");
        home->cropBox()->setCurrentIndex(home->cropBox()->findData("MZ"));
        home->next();
        auto *cultivars = editorOf<ostrel::ui::CultivarEditor>(*w);
        QVERIFY(cultivars);
        QVERIFY(cultivars->nextButton()->isVisibleTo(cultivars));
        cultivars->next();
        QTRY_VERIFY(editorOf<ostrel::ui::FieldEditor>(*w));
        auto *e = editorOf<ostrel::ui::FieldEditor>(*w);
        QVERIFY(e->nextButton()->isVisibleTo(e));
        QVERIFY(!e->okButton()->isVisibleTo(e));
        // Next reports one problem at a time in a fixed order: no field ID, an ID of the wrong
        // length, no weather station, no soil profile. The test mends one after the other and
        // meets the next.
        e->next();
        QCOMPARE(m_boxes->texts(), QStringList{"Please enter Field ID."});
        m_boxes->shown.clear();
        leave(e->box("FLDNAM"), "ABC");
        e->next();
        QCOMPARE(m_boxes->texts(), QStringList{"FieldID must be 8 characters long."});
        m_boxes->shown.clear();
        leave(e->box("FLDNAM"), "ABCD0001");
        e->next();
        QCOMPARE(m_boxes->texts(), QStringList{"Please select weather station."});
        m_boxes->shown.clear();
        const int station = e->stationNameList()->findText("Demo Valley");
        QVERIFY(station >= 0);
        e->stationNameList()->setCurrentIndex(station);
        // Emitted by hand because setCurrentIndex() does not report a user's choice. Reacting to
        // it is what fills in the station's code.
        emit e->stationNameList()->activated(station);
        QCOMPARE(e->stationCodeBox()->text(), QString("DEMO"));
        e->next();
        QCOMPARE(m_boxes->texts(), QStringList{"Please select soil profile."});
        m_boxes->shown.clear();
        // Only the beginning of the name is compared, since the entries in the list may go on
        // after it.
        const int soil = e->soilNameList()->findText("Demo Valley silt loam", Qt::MatchStartsWith);
        QVERIFY(soil >= 0);
        e->soilNameList()->setCurrentIndex(soil);
        emit e->soilNameList()->activated(soil);
        QCOMPARE(e->soilIdList()->currentText(), QString("DEMO260001"));
        e->next();
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QTRY_VERIFY(!editorOf<ostrel::ui::FieldEditor>(*w));
        const QSqlDatabase db = w->workbench().database();
        QCOMPARE(dumpOf(db, {"SELECT FLDNAM, WSTA, SLNO FROM Fields WHERE LNFLD = 1"}),
                 QStringList{"ABCD0001|DEMO|DEMO260001"});

        // The planting editor ends the sequence: Next in OK's place, level 1 named from the
        // start; its Next gives the first initial conditions the planting date, the crop and
        // the field's soil at full water.
        auto *planting = editorOf<ostrel::ui::PlantingEditor>(*w);
        QVERIFY(planting);
        QVERIFY(planting->nextButton()->isVisibleTo(planting));
        QVERIFY(!planting->okButton()->isVisibleTo(planting));
        QCOMPARE(planting->levelLabel()->text(), QString("Level 1"));
        // None exist yet, so the row found after Next was made by the planting editor's Next.
        QCOMPARE(dumpOf(db, {"SELECT COUNT(*) FROM InitialConditions"}), QStringList{"0"});
        planting->plantingDateBox()->setText(
            QDate(2026, 4, 10).toString(ostrel::lookups::savedShortDate()));
        planting->next();
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QTRY_VERIFY(!editorOf<ostrel::ui::PlantingEditor>(*w));
        // 10 April 2026 is day 31 + 28 + 31 + 10 = 100, stored as 26100. The same number turns up
        // in the other tables below.
        QCOMPARE(dumpOf(db, {"SELECT YRPLT FROM Planting WHERE LNPLT = 1"}), QStringList{"26100"});
        QCOMPARE(dumpOf(db, {"SELECT LNIC, IDAYIC, PRCROP FROM InitialConditions"}),
                 QStringList{"1|26100|MZ"});
        // One row for each layer of the soil chosen in the field editor, with the layer's bottom
        // depth and its water at 100 %, the drained upper limit.
        QCOMPARE(dumpOf(db, {"SELECT DLAYRI, SWINIT FROM ICLayers WHERE LNIC = 1 ORDER BY "
                             "DLAYRI"}),
                 (QStringList{"15|0.27", "30|0.27", "60|0.29", "90|0.29", "150|0.27"}));
        QCOMPARE(w->icWaterDefault(), 100);
        QCOMPARE(w->icNitrogenDefault(), 25);
        // The planting date also becomes the start of the simulation, both ends of the automatic
        // planting window and the harvest date, so a new file does not begin with dates that do
        // not fit together.
        QCOMPARE(dumpOf(db, {"SELECT YRSIM FROM SimulationControl ORDER BY rowid LIMIT 1",
                             "SELECT PWDINF, PWDINL FROM AutoManagementPlanting ORDER BY rowid "
                             "LIMIT 1",
                             "SELECT HLATE FROM AutoManagementHarvest ORDER BY rowid LIMIT 1"}),
                 (QStringList{"26100", "26100|26100", "26100"}));
        QVERIFY(!w->wizardRunning());
        // The wizard has ended, yet the initial conditions open by themselves, with OK in place of
        // Next and the 100 and 25 that the window remembers.
        QTRY_VERIFY(editorOf<ostrel::ui::InitialConditionsEditor>(*w));
        auto *ic = editorOf<ostrel::ui::InitialConditionsEditor>(*w);
        QVERIFY(ic->okButton()->isVisibleTo(ic));
        QCOMPARE(ic->waterBox()->text(), QString("100"));
        QCOMPARE(ic->nitrogenBox()->text(), QString("25"));
        // Opened again from its menu the planting editor shows OK and no Next.
        w->action(Menu::Planting)->trigger();
        planting = editorOf<ostrel::ui::PlantingEditor>(*w);
        QVERIFY(planting);
        QVERIFY(planting->okButton()->isVisibleTo(planting));
        QVERIFY(!planting->nextButton()->isVisibleTo(planting));
        planting->ok();
        QTRY_VERIFY(!editorOf<ostrel::ui::PlantingEditor>(*w));

        // The file the wizard made runs with what it showed: the soil's texture and depth, the
        // planting date as the simulation's start, treatment 1 with its initial conditions.
        m_boxes->answers.push_back(QMessageBox::Ok); // where the new file goes is announced
        QVERIFY2(w->save(), qPrintable(m_boxes->texts().join(" / ")));
        // The name comes from AB, CD and 2026. The number box was never filled in, and the file
        // gets 01.
        const QByteArray file = bytesOf(m_suite->path() + "/Maize/ABCD2601.MZX");
        QVERIFY(!file.isEmpty());
        const QList<QByteArray> lines = file.split('\n');
        // Finds the first line that begins with the given header and returns the line below it.
        // trimmed() also removes the carriage return that splitting at the line feed leaves
        // behind.
        auto lineAfter = [&](const QByteArray &header) {
            for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                if (lines[i].startsWith(header))
                    return lines[i + 1].trimmed();
            return QByteArray();
        };
        const QByteArray field = lineAfter("@L ID_FIELD");
        // simplified() reduces the runs of spaces to one, so the check holds the values and their
        // order but not the column widths.
        QVERIFY2(field.simplified().contains(" SIL 150 DEMO260001 "), field.constData());
        const QByteArray general = lineAfter("@N GENERAL");
        QVERIFY2(general.contains(" 26100 "), general.constData());
        // -99 stands for a missing value in these files, so none may be left in the general line.
        QVERIFY2(!general.contains("-99"), general.constData());
        const QByteArray treatment = lineAfter("@N R O C TNAME");
        // The last thirteen columns: CU FL SA IC MP MI MF MR MC MT ME MH SM.
        const QList<QByteArray> levels = treatment.simplified().split(' ');
        QVERIFY2(levels.size() > 13, treatment.constData());
        // A treatment name can contain spaces, so the columns are counted from the end: whatever
        // stands before the last thirteen belongs to the number and the name.
        const QList<QByteArray> factors = levels.mid(levels.size() - 13);
        // Cultivar, field, initial conditions and planting refer to level 1; the 0 is the soil
        // analysis, which the wizard did not create.
        QCOMPARE(factors.mid(0, 5), (QList<QByteArray>{"1", "1", "0", "1", "1"}));
    }

    // Uses the demo with three planting levels, of which level 2 belongs to treatment 2 and level
    // 3 to treatment 3. That gives both a level in use and, after Add, one that is free.
    void thePlantingEditorsCommandsChecksAndCancel()
    {
        const QString path = demo("DEMO2602.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        const QSqlDatabase db = w->workbench().database();
        const QStringList tables{"SELECT * FROM Planting ORDER BY rowid",
                                 "SELECT TRTNO, ROTNO, LNPLT FROM Treatments ORDER BY rowid"};
        const QStringList before = dumpOf(db, tables);
        QVERIFY(w->action(Menu::Planting)->isEnabled());
        w->action(Menu::Planting)->trigger();
        auto *e = editorOf<ostrel::ui::PlantingEditor>(*w);
        QVERIFY(e);
        QVERIFY(!e->nextButton()->isVisibleTo(e));
        QCOMPARE(e->levelList()->rowCount(), 3);
        QCOMPARE(e->ageLabel()->text(), QString("Transplant age, days"));
        const QString pattern = ostrel::lookups::savedShortDate();
        QCOMPARE(e->plantingDateBox()->text(), QDate(2026, 4, 15).toString(pattern));
        QCOMPARE(e->methodList()->currentData().toString(), QString("S"));

        // Add copies the current level under the highest number + 1.
        e->selectLevel(2);
        e->addLevel();
        // Levels 1 to 3 exist, so the copy of level 2 becomes 4 and not 3. It takes over the date,
        // spacing, method and name; 26125 is 5 May 2026.
        QCOMPARE(e->currentLevel(), 4);
        QCOMPARE(dumpOf(db, {"SELECT YRPLT, ROWSPC, PLME, PLNAME FROM Planting WHERE LNPLT = 4"}),
                 QStringList{"26125|75|S|Early May"});
        // A refused box stops OK; a blank one becomes -99.
        m_boxes->shown.clear();
        e->box("AZIR")->setText("361");
        // 361 is one above the largest accepted azimuth; 360 is stored a few lines below. The box
        // was not left, so the refusal comes from OK's own check.
        e->ok();
        QCOMPARE(m_boxes->texts(), QStringList{"Invalid entry."});
        QVERIFY(editorOf<ostrel::ui::PlantingEditor>(*w));
        leave(e->box("AZIR"), "360");
        QCOMPARE(dumpOf(db, {"SELECT AZIR FROM Planting WHERE LNPLT = 4"}), QStringList{"360"});
        leave(e->box("SDEPTH"), "");
        QCOMPARE(e->box("SDEPTH")->text(), QString("-99"));
        QCOMPARE(dumpOf(db, {"SELECT SDEPTH FROM Planting WHERE LNPLT = 4"}), QStringList{"-99"});
        // Dates: a blank box passes, 1909 is refused, emergence before planting warns.
        m_boxes->shown.clear();
        leave(e->plantingDateBox(), QDate(1909, 5, 1).toString(pattern));
        // The refused date never reaches the table, which still holds the 26125 copied from level
        // 2.
        QCOMPARE(dumpOf(db, {"SELECT YRPLT FROM Planting WHERE LNPLT = 4"}), QStringList{"26125"});
        leave(e->plantingDateBox(), QDate(2026, 7, 1).toString(pattern));
        // 1 July 2026 is day 181 + 1 = 182.
        QCOMPARE(dumpOf(db, {"SELECT YRPLT FROM Planting WHERE LNPLT = 4"}), QStringList{"26182"});

        // Delete: a level in use lists its treatments; an unused one goes after the question.
        e->selectLevel(2);
        // Only treatment 2 uses this level, so it is the only one listed and the level stays.
        QCOMPARE(treatmentsListed([e] { e->deleteLevel(); }), QStringList{"2"});
        m_boxes->shown.clear();
        m_boxes->answers.push_back(QMessageBox::Yes);
        // The Yes was queued before the level is selected, which works because selecting asks
        // nothing: the question comes from deleteLevel().
        e->selectLevel(4);
        e->deleteLevel();
        QCOMPARE(m_boxes->texts(), QStringList{"Are you sure you want to delete level 4?"});
        // A slip of Enter keeps the level: No is the default answer.
        QCOMPARE(m_boxes->shown.back().defaultButton, QMessageBox::No);
        QCOMPARE(dumpOf(db, {"SELECT LNPLT FROM Planting ORDER BY LNPLT"}),
                 (QStringList{"1", "2", "3"}));
        // Renumbering in the list reaches the treatments; Cancel puts everything back.
        e->levelList()->item(ostrel::ui::rowOfLevel(e->levelList(), 3), 0)->setText("7");
        QCOMPARE(dumpOf(db, {"SELECT LNPLT FROM Treatments WHERE TRTNO = 3"}), QStringList{"7"});
        // Adds one more level on top of the renumbering, so that Cancel has to undo a new row and
        // a changed reference together.
        e->addLevel();
        e->cancel();
        QTRY_VERIFY(!editorOf<ostrel::ui::PlantingEditor>(*w));
        QCOMPARE(dumpOf(db, tables), before);
        QTRY_VERIFY(homeEditor(*w));
    }

    // Checks the saved planting lines down to the column, after making sure that OK alone changes
    // no byte.
    void thePlantingEditorsOkKeepsAndSaveReadsBack()
    {
        const QString path = demo("DEMO2602.MZX");
        const QByteArray original = bytesOf(path);
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        // Opening and closing without an edit changes nothing.
        w->action(Menu::Planting)->trigger();
        QVERIFY(editorOf<ostrel::ui::PlantingEditor>(*w));
        editorOf<ostrel::ui::PlantingEditor>(*w)->ok();
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QTRY_VERIFY(!editorOf<ostrel::ui::PlantingEditor>(*w));
        QVERIFY(w->save());
        QCOMPARE(bytesOf(path), original);

        // Level 3, Add, 1 July 2026, OK, Save: level 4 planted on day 182.
        w->action(Menu::Planting)->trigger();
        auto *e = editorOf<ostrel::ui::PlantingEditor>(*w);
        e->selectLevel(3);
        e->addLevel();
        e->plantingDateBox()->setText(
            QDate(2026, 7, 1).toString(ostrel::lookups::savedShortDate()));
        // The date was typed but its box never left, so OK has to take it over. The 26182 in the
        // file shows that it did.
        e->ok();
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QTRY_VERIFY(!editorOf<ostrel::ui::PlantingEditor>(*w));
        QVERIFY(w->save());
        // The copy of level 3 with its own date, in the file's columns.
        QVERIFY(bytesOf(path).contains(
            " 3 26152   -99     7     7     S     R    75    "
            " 0     5   -99   -99   -99   -99   -99                        June\r\n"
            " 4 26182   -99     7     7     S     R    75    "
            " 0     5   -99   -99   -99   -99   -99                        June\r\n"));
        const QStringList tables{"SELECT * FROM Planting ORDER BY LNPLT"};
        const QStringList edited = dumpOf(w->workbench().database(), tables);
        QVERIFY(w->closeFile());
        QVERIFY(w->openPath(path));
        // All columns are compared, so a value that the file's narrow columns cannot hold would be
        // noticed on reading back.
        QCOMPARE(dumpOf(w->workbench().database(), tables), edited);
    }

    // Goes from the level made by the menu through layer and level commands to Cancel, and expects
    // the three dumped sections to be as they were before the menu was triggered.
    void theSoilAnalysisEditorFromTheMenuAndItsCancel()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        const QSqlDatabase db = w->workbench().database();
        const QStringList sections{"SELECT * FROM SoilAnalysis ORDER BY rowid",
                                   "SELECT * FROM SoilLayers ORDER BY rowid",
                                   "SELECT TRTNO, ROTNO, LNSA FROM Treatments ORDER BY rowid"};
        // Must come before the trigger, because opening the editor already writes a level and a
        // layer.
        const QStringList before = dumpOf(db, sections);
        QVERIFY(w->action(Menu::SoilAnalysis)->isEnabled());
        w->action(Menu::SoilAnalysis)->trigger();
        auto *e = editorOf<ostrel::ui::SoilAnalysisEditor>(*w);
        QVERIFY(e);
        // The menu made level 1 at the simulation start, with one layer at 15 cm.
        QCOMPARE(dumpOf(db, {"SELECT LNSA, SADAT FROM SoilAnalysis"}), QStringList{"1|26110"});
        QCOMPARE(e->levelLabel()->text(), QString("Level 1"));
        const QString pattern = ostrel::lookups::savedShortDate();
        // Day 110 of 2026 is 20 April, so the stored 26110 and the text in the box are the same
        // date.
        QCOMPARE(e->dateBox()->text(), QDate(2026, 4, 20).toString(pattern));
        QCOMPARE(e->layerGrid()->rowCount(), 1);
        QCOMPARE(e->layerGrid()->item(0, 0)->text(), QString("15"));
        // Every method list offers a choice, each its own codes.
        QVERIFY(e->methodList("SMHB")->findData("SA011") > 0);
        QVERIFY(e->methodList("SMPX")->findData("SA001") > 0);
        QVERIFY(e->methodList("SMKE")->findData("SA013") > 0);
        // The code offered for SMHB is unknown to the SMKE list: each list has to be filled with
        // the codes of its own method group.
        QCOMPARE(e->methodList("SMKE")->findData("SA011"), -1);
        QVERIFY(e->yearList()->count() >= 1);
        // Layer values are checked and stored as typed.
        e->layerGrid()->item(0, 1)->setText("1.3");
        e->layerGrid()->item(0, 8)->setText("101");
        QCOMPARE(m_boxes->texts(), QStringList{"Invalid entry."});
        m_boxes->shown.clear();
        // 1.3 was stored, while the refused 101 left its column null. A refusal must not reach the
        // table, even though the cell was edited.
        QCOMPARE(dumpOf(db, {"SELECT SABL, SADM, SASC FROM SoilLayers"}),
                 QStringList{"15|1.3|null"});
        e->selectLayer(0);
        e->addLayer();
        QCOMPARE(e->layerGrid()->rowCount(), 2);
        e->addLevel();
        QCOMPARE(e->currentLevel(), 2);
        // Level 2 starts with copies of both layers of level 1, the original one and the one just
        // added.
        QCOMPARE(dumpOf(db, {"SELECT COUNT(*) FROM SoilLayers WHERE LNSA = 2"}), QStringList{"2"});
        e->selectLayer(1);
        m_boxes->answers.push_back(QMessageBox::Yes);
        e->deleteLayer();
        QCOMPARE(m_boxes->texts(),
                 QStringList{"Are you sure you want to delete a layer with depth 15?"});
        m_boxes->shown.clear();
        // One of two layers is left, which sets up the next step: a level has to keep at least one
        // layer.
        QCOMPARE(e->layerGrid()->rowCount(), 1);
        // The last layer stays, without a question.
        e->deleteLayer();
        QVERIFY(m_boxes->shown.empty());
        // A date before 1910 is refused at OK.
        e->dateBox()->setText(QDate(1909, 12, 31).toString(pattern));
        // 31 December 1909 is the last day before the limit. The editor stays open, so the user
        // can correct the date.
        e->ok();
        QCOMPARE(m_boxes->texts(), QStringList{"Invalid date."});
        m_boxes->shown.clear();
        QVERIFY(editorOf<ostrel::ui::SoilAnalysisEditor>(*w));
        // Cancel: the level the menu made is gone again.
        e->cancel();
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        // Rows made by the menu, by Add and by typing are all undone, and the treatments refer to
        // what they did before.
        QCOMPARE(dumpOf(db, sections), before);
        QTRY_VERIFY(!editorOf<ostrel::ui::SoilAnalysisEditor>(*w));
        QTRY_VERIFY(homeEditor(*w));
    }

    // Changes a method, a layer value and the date, and follows the three through OK, the save and
    // a new open.
    void theSoilAnalysisEditorsOkKeepsAndSaveReadsBack()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        w->action(Menu::SoilAnalysis)->trigger();
        auto *e = editorOf<ostrel::ui::SoilAnalysisEditor>(*w);
        QVERIFY(e);
        const int ph = e->methodList("SMHB")->findData("SA012");
        e->methodList("SMHB")->setCurrentIndex(ph);
        // The list stores its choice on activated(), the signal of a user's pick, which
        // setCurrentIndex() does not send.
        emit e->methodList("SMHB")->activated(ph);
        e->layerGrid()->item(0, 2)->setText("1.1");
        e->dateBox()->setText(QDate(1995, 1, 15).toString(ostrel::lookups::savedShortDate()));
        e->ok();
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QTRY_VERIFY(!editorOf<ostrel::ui::SoilAnalysisEditor>(*w));
        const QStringList tables{"SELECT LNSA, SADAT, SMHB FROM SoilAnalysis",
                                 "SELECT LNSA, SABL, SAOC FROM SoilLayers"};
        const QStringList edited = dumpOf(w->workbench().database(), tables);
        // The two queries give one row each, in this order. 1.1 went into grid column 2, which
        // belongs to SAOC, and 15 January 1995 is written as 95015.
        QCOMPARE(edited, (QStringList{"1|95015|SA012", "1|15|1.1"}));
        // A soil analysis no treatment uses is not written: give it to treatment 1.
        exec(w->workbench().database(), "UPDATE Treatments SET LNSA = 1 WHERE TRTNO = 1");
        // The treatment has to refer to level 1 before this save; otherwise the level would be
        // missing from the file and the comparison after reopening would fail.
        QVERIFY(w->save());
        QVERIFY(w->closeFile());
        QVERIFY(w->openPath(path));
        QCOMPARE(dumpOf(w->workbench().database(), tables), edited);
    }

    // Checks what the amounts, the layers and the levels do in the tables, and that Cancel
    // restores all five of them. The recorder must be empty before each step that compares its
    // whole list.
    void theInitialConditionsEditorRecalculatesAndCancels()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        const QSqlDatabase db = w->workbench().database();
        // Includes the water and nitrogen percentages and the soil kept beside the levels, since
        // the editor can change these as well as the layers.
        const QStringList sections{"SELECT * FROM InitialConditions ORDER BY rowid",
                                   "SELECT * FROM ICLayers ORDER BY rowid",
                                   "SELECT * FROM IC_Water_Nitrogen ORDER BY rowid",
                                   "SELECT * FROM ICSoil ORDER BY rowid",
                                   "SELECT TRTNO, ROTNO, LNIC FROM Treatments ORDER BY rowid"};
        const QStringList before = dumpOf(db, sections);
        QVERIFY(w->action(Menu::InitialConditions)->isEnabled());
        w->action(Menu::InitialConditions)->trigger();
        auto *e = editorOf<ostrel::ui::InitialConditionsEditor>(*w);
        QVERIFY(e);
        QCOMPARE(e->levelLabel()->text(), QString("Level 1"));
        QCOMPARE(e->layerGrid()->rowCount(), 5);
        QVERIFY(e->soilBox()->currentText().endsWith("(DEMO260001)"));
        QVERIFY(!e->soilHint()->isVisible());
        // Water 100 % is the drained upper limit of the demo profile, 0 % its lower limit.
        e->waterBox()->setText("100");
        e->nitrogenBox()->setText("25");
        // The two boxes act only through this command. It spreads the percentages over all five
        // layers and writes the result to the table.
        e->recalculate();
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QCOMPARE(dumpOf(db, {"SELECT SWINIT FROM ICLayers WHERE LNIC = 1 ORDER BY DLAYRI"}),
                 (QStringList{"0.27", "0.27", "0.29", "0.29", "0.27"}));
        e->waterBox()->setText("0");
        e->recalculate();
        QCOMPARE(dumpOf(db, {"SELECT SWINIT FROM ICLayers WHERE LNIC = 1 ORDER BY DLAYRI"}),
                 (QStringList{"0.11", "0.11", "0.13", "0.14", "0.13"}));
        // Water 150 opens the warning and changes nothing.
        const QStringList layers = dumpOf(db, {"SELECT * FROM ICLayers ORDER BY rowid"});
        e->waterBox()->setText("150");
        QString warned;
        // Scheduled before recalculate(), because the warning holds that call up until it is
        // closed. The text is kept for the check and OK is clicked from inside the warning's event
        // loop.
        QTimer::singleShot(0, [&warned] {
            for (QWidget *t : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<ostrel::ui::WarningWindow *>(t); d && d->isVisible()) {
                    warned = d->shownText();
                    d->okButton()->click();
                }
        });
        e->recalculate();
        QCOMPARE(warned, QString("Percentage can be only between 0 and 100."));
        // The whole layer table is compared, so a calculation that had begun before the range
        // check would be seen.
        QCOMPARE(dumpOf(db, {"SELECT * FROM ICLayers ORDER BY rowid"}), layers);
        // The OK that follows the warning keeps the window open, the box refusing 150 too.
        e->ok();
        // 150 is still in the box. OK checks it again with an ordinary message and keeps the
        // editor open.
        QVERIFY(editorOf<ostrel::ui::InitialConditionsEditor>(*w));
        QCOMPARE(m_boxes->texts(), QStringList{"Invalid entry."});
        m_boxes->shown.clear();
        // Layers one by one: a copy, then a delete asked with the whole depth.
        e->layerGrid()->setCurrentCell(0, 0);
        e->layerGrid()->item(0, 0)->setText("12.7");
        e->layerGrid()->setCurrentCell(0, 0);
        e->addLayer();
        QCOMPARE(e->layerGrid()->rowCount(), 6);
        m_boxes->answers.push_back(QMessageBox::No);
        e->layerGrid()->setCurrentCell(0, 0);
        // The answer is No, so the count stays at six. The question rounds the 12.7 typed above to
        // 13.
        e->deleteLayer();
        QCOMPARE(m_boxes->texts(),
                 QStringList{"Are you sure you want to delete a layer with depth 13?"});
        QCOMPARE(e->layerGrid()->rowCount(), 6);
        m_boxes->shown.clear();
        // Levels: Add copies level 1 with its layers; level 1 is in use; level 2 goes.
        e->addLevel();
        QCOMPARE(e->currentLevel(), 2);
        QCOMPARE(e->layerGrid()->rowCount(), 6);
        e->selectLevel(1);
        // All four treatments use level 1, so the list appears in place of a question, and the
        // level remains.
        QCOMPARE(treatmentsListed([e] { e->deleteLevel(); }), (QStringList{"1", "2", "3", "4"}));
        e->selectLevel(2);
        m_boxes->answers.push_back(QMessageBox::Yes);
        e->deleteLevel();
        // A level with layers gets a wording of its own, which names the layers that would go with
        // it.
        QCOMPARE(m_boxes->texts(),
                 QStringList{"There is soil layers information available for the level 2.\n"
                             "Do you still want to delete the level?"});
        m_boxes->shown.clear();
        QCOMPARE(e->levelList()->rowCount(), 1);
        // Emptying the soil box disables the amounts and shows the hint.
        e->soilBox()->setCurrentIndex(-1);
        QVERIFY(!e->recalculateButton()->isEnabled());
        QVERIFY(e->soilHint()->isVisibleTo(e));
        // A date before 1910 is refused at OK.
        e->dateBox()->setText(QDate(1909, 6, 1).toString(ostrel::lookups::savedShortDate()));
        e->ok();
        QCOMPARE(m_boxes->texts(), QStringList{"Invalid date."});
        m_boxes->shown.clear();
        // Called while the date box still holds a refused value. Cancel does not check the boxes,
        // so it must go through without a message.
        e->cancel();
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QCOMPARE(dumpOf(db, sections), before);
        QTRY_VERIFY(!editorOf<ostrel::ui::InitialConditionsEditor>(*w));
        QVERIFY(w->closeFile());
        QVERIFY(m_boxes->shown.empty());
    }

    // The first pass presses OK with nothing edited and expects the same bytes; the second edits,
    // saves and reads back.
    void theInitialConditionsEditorsOkKeepsAndSaveReadsBack()
    {
        const QString path = demo("DEMO2601.MZX");
        const QByteArray original = bytesOf(path);
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        // Opening and closing without an edit changes nothing.
        w->action(Menu::InitialConditions)->trigger();
        QVERIFY(editorOf<ostrel::ui::InitialConditionsEditor>(*w));
        editorOf<ostrel::ui::InitialConditionsEditor>(*w)->ok();
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QTRY_VERIFY(!editorOf<ostrel::ui::InitialConditionsEditor>(*w));
        QVERIFY(w->save());
        QCOMPARE(bytesOf(path), original);

        w->action(Menu::InitialConditions)->trigger();
        auto *e = editorOf<ostrel::ui::InitialConditionsEditor>(*w);
        e->waterBox()->setText("50");
        e->nitrogenBox()->setText("40");
        // Has to follow the two amounts and precede OK, since typing into the boxes does not
        // change the layers by itself.
        e->recalculate();
        e->dateBox()->setText(QDate(2026, 3, 1).toString(ostrel::lookups::savedShortDate()));
        e->ok();
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QTRY_VERIFY(!editorOf<ostrel::ui::InitialConditionsEditor>(*w));
        const QStringList tables{"SELECT LNIC, IDAYIC FROM InitialConditions",
                                 "SELECT LNIC, DLAYRI, SWINIT, INH4, INO3 FROM ICLayers ORDER BY "
                                 "DLAYRI"};
        const QStringList edited = dumpOf(w->workbench().database(), tables);
        // Day 60 of 2026 is 1 March. The layer rows follow in the same list and are compared as a
        // whole after reopening.
        QCOMPARE(edited.first(), QString("1|26060"));
        QVERIFY(w->save());
        QVERIFY(w->closeFile());
        QVERIFY(w->openPath(path));
        QCOMPARE(dumpOf(w->workbench().database(), tables), edited);
    }

    // Works on level 2, a copy, so that the values typed can be told apart from the 1000 and 0.8
    // that level 1 shows at the start.
    void theResiduePageChecksAndStoresTheLevelsValues()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        const QSqlDatabase db = w->workbench().database();
        w->action(Menu::InitialConditions)->trigger();
        auto *e = editorOf<ostrel::ui::InitialConditionsEditor>(*w);
        QVERIFY(e);
        ostrel::ui::ICResiduePage *page = e->residuePage();
        QCOMPARE(page->previousCropList()->currentData().toString(), QString("WH"));
        QCOMPARE(page->box("ICRES")->text(), QString("1000"));
        QCOMPARE(page->box("ICREN")->text(), QString("0.8"));
        QVERIFY(page->yearList()->count() >= 1);
        // Add copies level 1 with its five layers; the residue typed goes into level 2.
        e->addLevel();
        QCOMPARE(e->currentLevel(), 2);
        QCOMPARE(e->layerGrid()->rowCount(), 5);
        // The residue page has to follow the editor to the new level; otherwise the values below
        // would land in level 1.
        QCOMPARE(page->levelLabel()->text(), QString("Level 2"));
        leave(page->box("ICRES"), "2000");
        leave(page->box("EFINOC"), "");
        // A blank box gets the default of its own column, and this one is 1. The next box shows
        // the other case, -99.
        QCOMPARE(page->box("EFINOC")->text(), QString("1"));
        leave(page->box("ICWD"), "");
        QCOMPARE(page->box("ICWD")->text(), QString("-99"));
        const int crop = page->previousCropList()->findData("MZ");
        // Greater than zero and not just found, so the choice is neither missing nor the first
        // entry of the list.
        QVERIFY(crop > 0);
        page->previousCropList()->setCurrentIndex(crop);
        emit page->previousCropList()->activated(crop);
        // The two date boxes hold one date.
        e->dateBox()->setText("x");
        emit e->dateBox()->textEdited("x");
        // The copying between the boxes happens on each edit and does not wait for a valid date,
        // as the "x" shows.
        QCOMPARE(e->profileDateBox()->text(), QString("x"));
        e->dateBox()->setText(QDate(2026, 4, 10).toString(ostrel::lookups::savedShortDate()));
        emit e->dateBox()->textEdited(e->dateBox()->text());
        // A refused box stops OK.
        page->box("ICREN")->setText("100.5");
        e->ok();
        QCOMPARE(m_boxes->texts(), QStringList{"Invalid entry."});
        m_boxes->shown.clear();
        leave(page->box("ICREN"), "100");
        e->ok();
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QTRY_VERIFY(!editorOf<ostrel::ui::InitialConditionsEditor>(*w));
        // Every column of the row comes from a step above: the crop picked, 2000 typed, 1 and -99
        // for the two blanks, and 100 after the refusal.
        QCOMPARE(dumpOf(db, {"SELECT PRCROP, ICRES, EFINOC, ICWD, ICREN FROM InitialConditions "
                             "WHERE LNIC = 2"}),
                 QStringList{"MZ|2000|1|-99|100"});
        QVERIFY(w->save());
        const QByteArray written = bytesOf(path);
        // The saved line has its own column order: level, crop, date 26100 for 10 April, and at
        // the end -99, 2000 and 100 for ICWD, ICRES and ICREN.
        QVERIFY(written.contains(" 2    MZ 26100   500     0     1     1   -99  2000   100"));
        // Searching with the line ends matches whole lines only, and a count of one rules out a
        // layer that was written twice.
        QCOMPARE(written.count("\r\n 2    15   .25    .6   3.5\r\n"), 1);
        QCOMPARE(written.count("\r\n 2   150   .28    .2    .8\r\n"), 1);
    }

    // Treatments are edited as a matrix, one row for each treatment and one column for each level
    // it uses. Three rounds follow: no edit, an added treatment that is saved, and a Cancel.
    void theTreatmentMatrixAddsPicksAndCancels()
    {
        const QString path = demo("DEMO2601.MZX");
        const QByteArray original = bytesOf(path);
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        const QSqlDatabase db = w->workbench().database();
        const QStringList table{"SELECT * FROM Treatments ORDER BY rowid"};
        // Opening and closing without an edit changes nothing.
        QVERIFY(w->action(Menu::Treatments)->isEnabled());
        w->action(Menu::Treatments)->trigger();
        auto *e = editorOf<ostrel::ui::TreatmentEditor>(*w);
        QVERIFY(e);
        QCOMPARE(e->grid()->columnCount(), 15);
        QCOMPARE(e->grid()->rowCount(), 4);
        e->ok();
        QTRY_VERIFY(!editorOf<ostrel::ui::TreatmentEditor>(*w));
        // OK sets this flag even when nothing was edited, yet the save after it still gives the
        // same bytes.
        QVERIFY(w->simControlsEdited());
        QVERIFY(w->save());
        QCOMPARE(bytesOf(path), original);

        // Treatment 4, Add, fertilizer NONE: treatment 5 without fertilizer.
        w->action(Menu::Treatments)->trigger();
        e = editorOf<ostrel::ui::TreatmentEditor>(*w);
        // Rows count from 0, so row 3 is treatment 4, the one to be copied. The new treatment is
        // at row 4 with number 5.
        e->selectRow(3);
        e->addTreatment();
        QCOMPARE(e->grid()->rowCount(), 5);
        const int fertilizer = e->columnOf("LNFER");
        e->grid()->setCurrentCell(4, fertilizer);
        e->openPickList(4, fertilizer);
        QVERIFY(e->pickList()->isVisible());
        // NONE is the last entry of the pick list, behind the levels that exist.
        QListWidgetItem *none = e->pickList()->item(e->pickList()->count() - 1);
        QCOMPARE(none->text(), QString("NONE"));
        emit e->pickList()->itemClicked(none);
        // Choosing NONE stores a null and not a zero; the zero appears only when the file is
        // written.
        QCOMPARE(dumpOf(db, {"SELECT LNFER FROM Treatments WHERE TRTNO = 5"}), QStringList{"null"});
        // Typing a taken number is refused and the cell shows the stored one again.
        e->grid()->item(4, 0)->setText("3");
        QCOMPARE(m_boxes->texts(), QStringList{"Invalid treatment level."});
        // 3 belongs to another treatment. The cell goes back to 5, so grid and table stay the
        // same.
        QCOMPARE(e->grid()->item(4, 0)->text(), QString("5"));
        m_boxes->shown.clear();
        e->ok();
        QTRY_VERIFY(!editorOf<ostrel::ui::TreatmentEditor>(*w));
        QVERIFY(w->save());
        // The level columns run CU FL SA IC MP MI MF and so on: the 1 in sixth place is the
        // irrigation, the 0 after it the fertilizer set to NONE.
        QVERIFY(bytesOf(path).contains(
            " 5 1 0 0 Irrigated, 150 kg N        1  1  0  1  1  1  0  0  0  0  0  1  1"));

        // Add, Delete with Yes, then Cancel puts the matrix back.
        const QStringList saved = dumpOf(db, table);
        w->action(Menu::Treatments)->trigger();
        e = editorOf<ostrel::ui::TreatmentEditor>(*w);
        e->selectRow(0);
        e->addTreatment();
        m_boxes->answers.push_back(QMessageBox::Yes);
        e->selectRow(1);
        e->deleteTreatment();
        QCOMPARE(m_boxes->texts(), QStringList{"Are you sure you want to delete level 2?"});
        // Five rows, one more from Add and one less from Delete. The number alone looks like the
        // start, so it is the dump after Cancel that proves the matrix was restored.
        QCOMPARE(e->grid()->rowCount(), 5);
        e->cancel();
        QTRY_VERIFY(!editorOf<ostrel::ui::TreatmentEditor>(*w));
        QCOMPARE(dumpOf(db, table), saved);
    }

    // The plain case for the window's own close button: a file opened and not touched must not
    // hold the user up.
    void closingWithNothingChangedAsksNothing()
    {
        auto w = window(ostrel::frame::StartMode::Open, demo("DEMO2602.MZX"));
        QVERIFY(w->close());
        QVERIFY(m_boxes->shown.empty());
    }

    // Walks a new experiment from a save that must fail to one that works, supplying one missing
    // part at a time.
    void newStartsTheDefaultLevelsAndNeedsAnIdentification()
    {
        auto w = window(ostrel::frame::StartMode::New);
        QVERIFY(w->fileIsOpen());
        QVERIFY(w->isNewFile());
        QSqlQuery q(w->workbench().database());
        QVERIFY(q.exec("SELECT TRTNO, LNPLT, LNFLD, LNCU FROM Treatments"));
        QVERIFY(q.next());
        // Treatment, planting, field and cultivar each have to be 1, which adds up to 4.
        QCOMPARE(q.value(0).toInt() + q.value(1).toInt() + q.value(2).toInt() + q.value(3).toInt(),
                 4);
        QVERIFY(!w->save());
        QCOMPARE(m_boxes->texts().last(),
                 QString("Invalid file name. Please select crop or change the file type."));
        ostrel::frame::Identification id;
        id.cropCode = "MZ";
        id.INSTE = "UF";
        // Crop and institute are set and the site is not, so the save now fails for the next
        // reason in line.
        w->setIdentification(id);
        QVERIFY(!w->save());
        QCOMPARE(m_boxes->texts().last(), QString("Specify Site Code before saving the file."));
        id.SITEE = "GA";
        id.EXPTNO = "2701";
        w->setIdentification(id);
        // Tells a new file where to go; from then on the name is complete: UF, GA, 2701 and the
        // crop's ending.
        w->setNewFileFolder(m_suite->path() + "/Maize");
        // What the cultivar editor would have stored.
        QVERIFY(exec(w->workbench().database(),
                     "UPDATE Cultivars SET CODE = 'MZ', VARNO = 'IB0001', CNAME = 'PIO 3382'"));
        m_boxes->answers.push_back(QMessageBox::Ok); // the new name is announced
        // Kept in a variable so that the failure text is put together after the save and holds the
        // messages it caused.
        const bool saved = w->save();
        QVERIFY2(saved, qPrintable(m_boxes->texts().join(" | ")));
        QCOMPARE(m_boxes->texts().last(),
                 "The file will be saved as " + m_suite->path() + "/Maize/UFGA2701.MZX.");
        QVERIFY(QFile::exists(m_suite->path() + "/Maize/UFGA2701.MZX"));
        // Once written, the experiment is an ordinary file, and a later save has no name to
        // announce.
        QVERIFY(!w->isNewFile());
    }

    // The preview is built by the same writing as the file, so its text is compared with the saved
    // experiment byte for byte, apart from the first line.
    void previewShowsTheWrittenBytesAndPrintReachesThePrinter()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path);
        w->showPreview();
        QVERIFY(w->previewWindow());
        const QString temp = w->workbench().workFolder() + "/Temp.txt";
        QVERIFY(QFile::exists(temp));
        // The preview's first line names the experiment by its codes; the rest is the file.
        QByteArray shown = bytesOf(temp);
        QByteArray saved = bytesOf(path);
        // Both sides are cut at their first line feed, which leaves out the one line that may
        // differ.
        QCOMPARE(shown.mid(shown.indexOf('\n')), saved.mid(saved.indexOf('\n')));
        // The window's text has plain line feeds, so the carriage returns of the written file are
        // removed before comparing.
        QCOMPARE(w->previewWindow()->text(), QString::fromLatin1(shown).remove('\r'));

        const QString pdf = m_suite->path() + "/printed.pdf";
        // Takes the place of the print dialog and returns a printer that writes a PDF, so the test
        // needs no real printer and can check the size of the result.
        w->setPrinterChooser([pdf] {
            auto *printer = new QPrinter;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
        w->print();
        QVERIFY(QFile(pdf).size() > 0);
        // Printing ends the preview: the window closes and its temporary file goes with it. Both
        // happen through the event loop, hence the waiting checks.
        QTRY_VERIFY(!w->previewWindow());
        QTRY_VERIFY(!QFile::exists(temp));
    }

    // The look-ups are read from the suite's folders. A station added while the window is open has
    // to appear after Refresh, with the same experiment open again.
    void refreshRebuildsTheLookupsAndReopens()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path);
        const QString station = "SELECT COUNT(*) FROM WeatherLookup WHERE Station = 'ZZZZ'";
        QSqlQuery q(w->workbench().database());
        QVERIFY(q.exec(station));
        QVERIFY(q.next());
        // Makes sure the station is unknown at first, so that finding it later is due to the
        // refresh.
        QCOMPARE(q.value(0).toInt(), 0);
        // A new station's weather file arrives in the weather folder.
        const QStringList files = QDir(m_suite->path() + "/Weather").entryList({"*.WTH"});
        QVERIFY(!files.isEmpty());
        // Copies a weather file that is already there under a new station name, which keeps its
        // content readable.
        QVERIFY(QFile::copy(m_suite->path() + "/Weather/" + files.first(),
                            m_suite->path() + "/Weather/ZZZZ2601.WTH"));
        w->refresh();
        QVERIFY(w->fileIsOpen());
        QCOMPARE(w->currentFilePath(), path);
        // A new query on a freshly fetched database, because the refresh rebuilds what the first
        // query was looking at.
        QSqlQuery after(w->workbench().database());
        QVERIFY(after.exec(station));
        QVERIFY(after.next());
        QVERIFY(after.value(0).toInt() > 0);
    }

    // The identification and cultivar editors show the crop's picture from the program folder
    // (any crop without one: the green field); the initial conditions their section picture.
    void editorsShowTheCropAndSectionPictures()
    {
        // Checks two things: that the label names the expected file, and that a picture was really
        // loaded. A wrong path could set the name and still leave the pixmap empty.
        const auto shows = [](QLabel *picture, const char *file) {
            return picture && picture->property("pictureFile").toString() == file &&
                   !picture->pixmap().isNull();
        };
        {
            // In a block, so that this window is closed before the picture is removed and a second
            // one is started.
            auto w = window(ostrel::frame::StartMode::Open, demo("DEMO2601.MZX"),
                            ostrel::ui::programEditors());
            auto *home = homeEditor(*w);
            QVERIFY(home);
            QVERIFY(shows(home->findChild<QLabel *>("cropPicture"), "MZ2.jpg"));
            w->action(Menu::Cultivars)->trigger();
            auto *cultivars = editorOf<ostrel::ui::CultivarEditor>(*w);
            QVERIFY(cultivars);
            QVERIFY(shows(cultivars->cropPicture(), "MZ2.jpg"));
            cultivars->cancel();
            QTRY_VERIFY(!editorOf<ostrel::ui::CultivarEditor>(*w));
            w->action(Menu::InitialConditions)->trigger();
            auto *ic = editorOf<ostrel::ui::InitialConditionsEditor>(*w);
            QVERIFY(ic);
            // The small picture, or the large one on a screen more than half again as tall as
            // the design screen.
            const double scaleY =
                firstfamily::childWindowFactors(firstfamily::screenSizeTwips(ic)).y;
            QVERIFY(shows(ic->headingPicture(), scaleY > 1.5 ? "InCond2.jpg" : "InCond1.jpg"));
        }
        // Removes the maize picture to bring about the fallback; the same experiment then has to
        // show the green field.
        QVERIFY(QFile::remove(m_program + "/MZ2.jpg"));
        auto w = window(ostrel::frame::StartMode::Open, demo("DEMO2601.MZX"),
                        ostrel::ui::programEditors());
        QVERIFY(shows(homeEditor(*w)->findChild<QLabel *>("cropPicture"), "Green.jpg"));
    }

    // Every editor's delete question keeps the level on a slip of Enter: No is the default
    // answer.
    void deleteQuestionsAnswerEnterWithNo_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("expected");
        const int no = QMessageBox::No;
        QTest::addRow("fields") << int(Menu::Fields) << no;
        QTest::addRow("initial conditions") << int(Menu::InitialConditions) << no;
        QTest::addRow("soil analysis") << int(Menu::SoilAnalysis) << no;
        QTest::addRow("cultivars") << int(Menu::Cultivars) << no;
        QTest::addRow("planting") << int(Menu::Planting) << no;
        QTest::addRow("irrigation") << int(Menu::Irrigation) << no;
        QTest::addRow("fertilizer") << int(Menu::Fertilizer) << no;
        QTest::addRow("organic amendments") << int(Menu::OrganicAmendments) << no;
        QTest::addRow("chemicals") << int(Menu::ChemicalApplications) << no;
        QTest::addRow("tillage") << int(Menu::Tillage) << no;
        QTest::addRow("harvest") << int(Menu::Harvest) << no;
        QTest::addRow("environment") << int(Menu::EnvironmentalModifications) << no;
        QTest::addRow("simulation options") << int(Menu::SimulationOptions) << no;
        QTest::addRow("treatments") << int(Menu::Treatments) << no;
    }
    // One body serves all the menus: it finds out which editor has opened, adds a level, deletes
    // it and looks at the question's default button.
    void deleteQuestionsAnswerEnterWithNo()
    {
        QFETCH(int, menu);
        QFETCH(int, expected);
        // A file with every section, so each editor has a level to copy.
        const QString path =
            copy(KAVEL_SOURCE_DIR "/common/experiment_tables/tests/writer/data/every_section.MZX",
                 "ABCD9601.MZX");
        QVERIFY(!path.isEmpty());
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        w->action(Menu(menu))->trigger();
        // A new level is used by no treatment, so the question is asked.
        if (auto *e = editorOf<ostrel::ui::FieldEditor>(*w)) {
            // Add makes the new level the current one, so remove() asks about that one. Earlier
            // messages are cleared in between, to leave the delete question as the last.
            e->add();
            m_boxes->shown.clear();
            e->remove();
        } else if (auto *e = editorOf<ostrel::ui::CultivarEditor>(*w)) {
            e->add();
            m_boxes->shown.clear();
            e->remove();
        } else if (auto *e = editorOf<ostrel::ui::InitialConditionsEditor>(*w)) {
            e->addLevel();
            m_boxes->shown.clear();
            e->deleteLevel();
        } else if (auto *e = editorOf<ostrel::ui::SoilAnalysisEditor>(*w)) {
            e->addLevel();
            m_boxes->shown.clear();
            e->deleteLevel();
        } else if (auto *e = editorOf<ostrel::ui::PlantingEditor>(*w)) {
            e->addLevel();
            m_boxes->shown.clear();
            e->deleteLevel();
        } else if (auto *e = editorOf<ostrel::ui::ApplicationEditor>(*w)) {
            // Several of the menus, such as irrigation, tillage and harvest, open this same editor
            // type for their own section.
            e->addLevel();
            m_boxes->shown.clear();
            e->deleteLevel();
        } else if (auto *e = editorOf<ostrel::ui::SimulationEditor>(*w)) {
            e->addLevel();
            m_boxes->shown.clear();
            e->deleteLevel();
        } else if (auto *e = editorOf<ostrel::ui::TreatmentEditor>(*w)) {
            // Treatments have no level in use to protect them. The first is copied so that there
            // are at least two, and the second row is then deleted.
            e->selectRow(0);
            e->addTreatment();
            e->selectRow(1);
            m_boxes->shown.clear();
            e->deleteTreatment();
        } else {
            QFAIL("the menu opened no editor");
        }
        // Checked before back() is called, which must not be used on an empty list.
        QVERIFY2(!m_boxes->shown.empty(), "no question was asked");
        const auto &question = m_boxes->shown.back();
        QVERIFY2(question.text.contains("delete"), qPrintable(question.text));
        QCOMPARE(int(question.defaultButton), expected);
    }
};

// Supplies the main() that runs the class. The include after it brings in moc's code, needed here
// because the class is defined in a source file and not in a header.
KAVEL_QTEST_MAIN(MainWindowTest)
#include "main_window_uitest.moc"
