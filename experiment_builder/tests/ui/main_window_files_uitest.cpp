// Ostrel's main window driven for real on its files: Open, Save, Save As, Close and Exit on
// a temporary suite, with the questions answered by a message-box recorder.
#include "experiment_builder/tests/ui/main_window_fixture.h"
#include "experiment_builder/ui/identification_editor.h"
#include "experiment_builder/ui/message_windows.h"
#include "experiment_builder/ui/planting_editor.h"
#include "formats/experiment/dates.h"
#include "platform/testsupport/file_bytes.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/write_limit.h"
#include "tool_common/ui/progress_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <unistd.h>

using testsupport::bytesOf;

// Qt Test runs the private slots one by one, and QObject has to stay the first base because moc
// requires it. The fixture brings the temporary suite and m_boxes, the recorder that stands in for
// the user: a test queues its answers before the step that asks, then reads shown or texts() to
// see which boxes came up and in what order. A box nobody expected therefore shows up as a wrong
// count or text.
class MainWindowFilesTest : public QObject, protected ostreltest::MainWindowFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after every test function and every data row, so setUp
    // and tearDown bracket each row and no row builds on the files of another.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void openThenSaveUnchangedIsByteIdentical_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("name");
        QTest::addRow("DEMO2601") << testsupport::demoFolder() + "/Maize/DEMO2601.MZX"
                                  << "DEMO2601.MZX";
        QTest::addRow("DEMO2602") << testsupport::demoFolder() + "/Maize/DEMO2602.MZX"
                                  << "DEMO2602.MZX";
        // This source is copied under another name, ABCD9601.MZX, which has the four letters and
        // four digits of the two demo names.
        QTest::addRow("every section")
            << testsupport::sourcePath(
                   "common/experiment_tables/tests/writer/data/every_section.MZX")
            << "ABCD9601.MZX";
    }
    void openThenSaveUnchangedIsByteIdentical()
    {
        QFETCH(QString, from);
        QFETCH(QString, name);
        const QString path = copy(from, name);
        // Read before the window opens the file, so a byte changed by opening would show in the
        // comparisons as well as one changed by saving.
        const QByteArray original = bytesOf(path);
        auto w = window(ostrel::frame::StartMode::Open, path);
        QVERIFY(w->fileIsOpen());
        QVERIFY(!w->experimentChanged());
        QCOMPARE(w->targetFilePath(), path);
        QVERIFY(w->save());
        QCOMPARE(bytesOf(path), original);
        // The second save starts from the state the first one left behind, so it would catch a
        // first save that disturbs the experiment while still writing the right bytes.
        QVERIFY(w->save());
        QCOMPARE(bytesOf(path), original);
        // Nothing changed: Close asks nothing.
        QVERIFY(w->closeFile());
        QVERIFY(!w->fileIsOpen());
        QVERIFY(m_boxes->shown.empty());
        QVERIFY(w->action(Menu::Open)->isEnabled());
    }

    void closeAsksOnlyAfterAnEdit_data()
    {
        // The button travels as an int and is cast back to a StandardButton before it is queued.
        // The columns written and open are separate because No and Cancel both leave the file
        // alone but differ in whether it stays open.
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
        // The edit goes straight into the workbench's database, past every editor, so
        // experimentChanged has to notice a change that no editor reported.
        QVERIFY(exec(w->workbench().database(),
                     "UPDATE Treatments SET TITLET = 'Changed title' WHERE TRTNO = 1"));
        QVERIFY(w->experimentChanged());
        m_boxes->answers.push_back(QMessageBox::StandardButton(answer));
        // closeFile tells whether the file was closed, not whether it was written: Yes and No both
        // give true, Cancel gives false. On the No row, for example, open is false, so true is
        // expected here while the bytes must still equal the original.
        QCOMPARE(w->closeFile(), !open);
        QCOMPARE(m_boxes->texts(), QStringList{"Do you want to save the file?"});
        QCOMPARE(w->fileIsOpen(), open);
        // A plain inequality is enough for the Yes row, as the title alone changes the bytes; the
        // check after it makes sure that the new title is what was written.
        QCOMPARE(bytesOf(path) != original, written);
        if (written)
            QVERIFY(bytesOf(path).contains("Changed title"));
    }

    void aFailedWriteOnCloseKeepsTheFileOpen()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path);
        QVERIFY(exec(w->workbench().database(),
                     "UPDATE Treatments SET TITLET = 'Changed title' WHERE TRTNO = 1"));
        // The target cannot be replaced: a folder stands in its place.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
        m_boxes->answers.push_back(QMessageBox::Yes);
        // Yes was answered but nothing could be written, so closing has to be called off: the
        // edited experiment exists only in the open database and would be lost with it.
        QVERIFY(!w->closeFile());
        QVERIFY(w->fileIsOpen());
        // The first box is the question and the second the failure. The count is checked before
        // shown[1] is read, since QCOMPARE leaves the test when it fails and so prevents an index
        // past the end.
        QCOMPARE(m_boxes->shown.size(), size_t(2));
        QVERIFY(m_boxes->shown[1].text.contains("DEMO2601.MZX"));
        QVERIFY(w->experimentChanged());
        QVERIFY(w->action(Menu::Save)->isEnabled());
    }

    void aMissingFolderNamesItThenOffersSaveAs()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path);
        QString proposed;
        w->setSaveDialog([&](const QString &p) {
            proposed = p;
            return QString();
        });
        // The folder goes after the window has opened the file, so it is save that meets the
        // missing folder and not Open.
        QVERIFY(QDir(m_suite->path() + "/work").removeRecursively());
        QVERIFY(!w->save());
        QVERIFY(!m_boxes->shown.empty());
        QVERIFY(m_boxes->shown.back().text.contains("work"));
        // The dialog is offered the path the file was opened from. As it is dismissed, save
        // reports false and the current path stays what it was.
        QCOMPARE(proposed, path);
        QVERIFY(w->fileIsOpen());
        QCOMPARE(w->currentFilePath(), path);
    }

    void saveAsChecksTheNameAndAsksBeforeReplacing()
    {
        const QString path = demo("DEMO2601.MZX");
        const QString other = demo("DEMO2602.MZX");
        const QByteArray otherBytes = bytesOf(other);
        auto w = window(ostrel::frame::StartMode::Open, path);
        QStringList dialogs;
        // One entry is used per dialog: the first saveAs takes SHORT.MZX and stops at the name
        // check, the second takes the existing file and, after No, the new name. The entries must
        // match the number of dialogs, because takeFirst must not be called on an empty list.
        QStringList choices{m_suite->path() + "/work/SHORT.MZX", other,
                            m_suite->path() + "/work/NEWN2601.MZX"};
        w->setSaveDialog([&](const QString &p) {
            dialogs << p;
            return choices.takeFirst();
        });
        QVERIFY(!w->saveAs());
        QVERIFY(m_boxes->texts().last().endsWith("SHORT.MZX is wrong file name."));
        // Emptied so that the exact comparison of texts() below sees just the boxes of the second
        // saveAs.
        m_boxes->shown.clear();
        // "No" to replacing: a new dialog, whose name is written.
        m_boxes->answers.push_back(QMessageBox::No);
        QVERIFY(w->saveAs());
        // The question names the file it would replace.
        QCOMPARE(m_boxes->texts(),
                 QStringList{other + " File already exists. Do you want to overwrite it?"});
        QCOMPARE(bytesOf(other), otherBytes);
        // A successful Save As moves the window on to the new file, so a later Save would go there
        // and not to DEMO2601.MZX.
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
        bool saved = true;
        {
            // The limit object lives in this inner block alone, and the result is carried out in
            // saved, so the file is read back and the checks are made after the object is gone.
            testsupport::FileSizeLimit limit(256);
            saved = w->saveAs();
        }
        QVERIFY(!saved);
        QCOMPARE(bytesOf(other), otherBytes);
        // The limit binds the temporary database too, which may fail first: either way the
        // failure is told after the question.
        QCOMPARE(m_boxes->texts().size(), 2);
        QCOMPARE(m_boxes->texts().first(),
                 other + QStringLiteral(" File already exists. Do you want to overwrite it?"));
        // The window must still point to the file it had before, or the next Save would go to the
        // target that has just failed.
        QCOMPARE(w->currentFilePath(), path);
        QVERIFY(w->fileIsOpen());
    }

    // Cancel in the progress window while the look-ups are read: no file opens, the window
    // stays usable, and the next Open builds the look-ups again and opens the file.
    void aCancelledOpenLeavesTheWindowUsable()
    {
        const QString path = demo("DEMO2601.MZX");
        // Started without a file, so that the first open is the openPath call below, made once the
        // observer is in place.
        auto w = window();
        // The progress dialog is created inside openPath, out of the test's reach, so the observer
        // hooks each one as it is made. With the dialog itself as context, the connection ends
        // when the dialog is destroyed.
        toolcommon::ProgressDialog::setCreationObserver([](toolcommon::ProgressDialog *dialog) {
            QObject::connect(dialog, &toolcommon::ProgressDialog::progressReported, dialog,
                             [dialog] {
                                 // Cancel is found by type, as the first push button in the
                                 // dialog, and clicked on a progress report, which means that the
                                 // cancel arrives while the work is under way.
                                 if (auto *cancel = dialog->findChild<QPushButton *>())
                                     cancel->click();
                             });
        });
        const bool opened = w->openPath(path);
        // Removed before any check: a failing QVERIFY returns at once and would leave the observer
        // to cancel the opens of later tests. The second openPath below needs it gone as well.
        toolcommon::ProgressDialog::setCreationObserver({});
        QVERIFY(!opened);
        QVERIFY(!w->fileIsOpen());
        QVERIFY(w->action(Menu::Open)->isEnabled());
        QVERIFY(m_boxes->texts().contains("Preparing the look-up tables was cancelled."));

        QVERIFY(w->openPath(path));
        QCOMPARE(w->currentFilePath(), path);
        // The path alone would not show that the experiment was loaded after the cancelled
        // attempt, so the rows of a table are counted too.
        QSqlQuery q(w->workbench().database());
        QVERIFY(q.exec("SELECT COUNT(*) FROM Treatments") && q.next());
        QVERIFY(q.value(0).toInt() > 0);
    }

    void anUnreadableFileIsNamedAndNoFileIsOpen()
    {
        // The folder is made but MISSING1.MZX is not, so the open fails on the file itself and not
        // on its folder.
        QDir().mkpath(m_suite->path() + "/work");
        const QString path = m_suite->path() + "/work/MISSING1.MZX";
        auto w = window(ostrel::frame::StartMode::Open, path);
        QVERIFY(!w->fileIsOpen());
        QVERIFY(!m_boxes->shown.empty());
        QVERIFY(m_boxes->shown.back().text.contains("MISSING1.MZX"));
        QVERIFY(w->action(Menu::Open)->isEnabled());
        QVERIFY(!w->action(Menu::Save)->isEnabled());
    }

    void aLockedDatabaseShowsItsMessage()
    {
        // A file of 4096 'x' bytes, which is no SQLite database, takes the name of the temporary
        // database in the program folder. It has to be there, and closed so that its bytes are
        // written out, before the window starts.
        QFile junk(m_program + "/OSTRELTEMP2.db");
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
        junk.close();
        auto w = window(ostrel::frame::StartMode::Open, demo("DEMO2601.MZX"));
        QVERIFY(!w->fileIsOpen());
        QVERIFY(m_boxes->texts().contains("The database was opened by other application. Close "
                                          "the application and start again."));
    }

    // An edit still in an editor (typed, not confirmed) makes every way out ask, and Yes writes
    // it: the editors hand their edits over before the question.
    void everyWayOutAsksAfterAnEditStillInAnEditor_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("way");
        // Three editors times three ways out give nine rows, named like "planting editor, Exit".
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
        // The program's real editors are passed in, because the test is about text that sits in
        // their boxes and not yet in the database.
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        auto edit = [&] {
            if (editor == "home editor") {
                QVERIFY(homeEditor(*w));
                homeEditor(*w)->peopleBox()->setPlainText("Typed and never confirmed");
            } else if (editor == "planting editor") {
                w->action(Menu::Planting)->trigger();
                auto *e = editorOf<ostrel::ui::PlantingEditor>(*w);
                QVERIFY(e);
                // The date is formatted with savedShortDate and not typed as a literal, so the
                // text follows whatever format that function gives.
                e->plantingDateBox()->setText(
                    QDate(1982, 5, 3).toString(expfile::savedShortDate()));
            } else {
                w->showNotesEditor();
                auto *n = editorOf<ostrel::ui::NotesWindow>(*w);
                QVERIFY(n);
                n->textBox()->setPlainText("Typed and never confirmed");
            }
        };
        // Gives true when the way out was taken. Close leaves the window itself standing, so its
        // own result counts; Exit and closing the window are judged by whether the window is still
        // visible, as triggering an action returns nothing.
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
        // At this point the text is in the editor alone and the experiment still counts as
        // unchanged. After the cancelled attempt below it counts as changed, which shows that the
        // editor handed its text over even though the user stayed.
        QVERIFY(!w->experimentChanged());
        m_boxes->answers.push_back(QMessageBox::Cancel);
        QVERIFY(!leave());
        QCOMPARE(m_boxes->texts().size(), qsizetype(1));
        // Only the start is compared, since the wording depends on the way out: File > Close asks
        // "Do you want to save the file?" and closing the window adds "before closing".
        QVERIFY(m_boxes->texts().first().startsWith("Do you want to save the file"));
        QVERIFY(w->fileIsOpen());
        QVERIFY(w->experimentChanged());
        QCOMPARE(bytesOf(path), original);
        // No second edit is made: the one handed over during the cancelled attempt has to make the
        // window ask again, and this time it is written.
        m_boxes->answers.push_back(QMessageBox::Yes);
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
            // Built by hand so that the program folder can be chosen, and in a block of its own so
            // that the window is gone before its work folder is removed.
            MainWindow w(
                ostrel::frame::FramePaths{program, m_suite->path(), m_suite->driveRoot(), {}},
                start, {});
            w.show();
            w.start();
            QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
            QVERIFY(w.fileIsOpen());
            work = w.workbench().workFolder();
            QVERIFY(!work.isEmpty());
            // The work folder must lie outside the program folder, and the temporary database and
            // the preview text are then looked for in it by name.
            QVERIFY(!work.startsWith(program));
            QCOMPARE(w.workbench().tempDbPath(), work + "/OSTRELTEMP2.db");
            QVERIFY(QFile::exists(w.workbench().tempDbPath()));
            w.showPreview();
            QVERIFY(QFile::exists(work + "/Temp.txt"));
            QVERIFY(w.save());
            QCOMPARE(bytesOf(path), original);
            QVERIFY(w.closeFile());
        }
        // The owner gets write permission back before tearDown runs, because files in a folder
        // without it cannot be deleted by an ordinary user.
        QFile::setPermissions(m_program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The test removes the work folder itself, having kept its path from inside the block.
        QVERIFY(QDir(work).removeRecursively());
    }

    void exitAfterSaveAndEditAsks()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path);
        // Saving first makes the saved state the one to compare with, so the edit that follows
        // must count as a change although the file has already been written once.
        QVERIFY(w->save());
        QVERIFY(exec(w->workbench().database(),
                     "UPDATE Treatments SET TITLET = 'Edited after saving' WHERE TRTNO = 1"));
        // Cancel keeps the window.
        m_boxes->answers.push_back(QMessageBox::Cancel);
        // close gives false when the user cancels, and the window has to stay visible with its
        // edit intact for the second attempt.
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QCOMPARE(m_boxes->texts(), QStringList{"Do you want to save the file before closing?"});
        // Yes writes, then the window goes.
        m_boxes->answers.push_back(QMessageBox::Yes);
        QVERIFY(w->close());
        QVERIFY(bytesOf(path).contains("Edited after saving"));
    }

    // What is typed into the identification boxes reaches the file: a box takes no more than
    // its field holds, and a store the tables refuse is said instead of dropped.
    void typedGeneralTextsReachTheFileOnSave()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        w->show();
        auto *e = homeEditor(*w);
        QVERIFY(e);
        // The site box is reached by position, as the third plain text box in the editor, so
        // reordering the boxes there would make this test type into another one.
        auto *site = e->findChildren<QPlainTextEdit *>().at(2);
        site->setFocus();
        site->selectAll();
        // The 10 characters repeated 11 times overrun the box, which keeps the first 75: seven
        // full repeats and "Long ". The kept text ends in a space, and the check on the file below
        // expects that space before the line end.
        const QString typed = QString("Long site ").repeated(11); // 110 characters
        QTest::keyClicks(site, typed);
        QCOMPARE(site->toPlainText(), typed.left(75));
        // PLEN takes three characters.
        e->plotBox(2)->selectAll();
        QTest::keyClicks(e->plotBox(2), "1234");
        QCOMPARE(e->plotBox(2)->text(), QString("123"));
        // Triggered with no Tab or Enter after the typing, so Save has to fetch the text from
        // boxes whose edit was not finished.
        w->action(Menu::Save)->trigger();
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join('|')));
        const QByteArray written = bytesOf(path);
        QVERIFY2(written.contains("@SITE\r\n" + typed.left(75).toLatin1() + "\r\n"),
                 written.left(200).constData());
        // The editor and its box are looked up again instead of using e and site, so the check
        // holds whether or not the save replaced them.
        QVERIFY(homeEditor(*w));
        QCOMPARE(homeEditor(*w)->findChildren<QPlainTextEdit *>().at(2)->toPlainText(),
                 typed.left(75));
    }

    // Plot values typed into the boxes are written through their masks; the lines nobody
    // changed keep their bytes.
    void typedPlotValuesAreWrittenThroughTheirMasks()
    {
        const QString path = demo("DEMO2601.MZX");
        const QByteArray original = bytesOf(path);
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        w->show();
        auto *e = homeEditor(*w);
        QVERIFY(e);
        // Selecting all first makes the keys replace what the box holds, and the Tab moves the
        // focus on, which finishes the edit as a user would.
        const auto type = [](QLineEdit *box, const QString &text) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Tab);
        };
        // The box number counts the columns of the plot line from zero: 2 is PLEN, 4 is PLSP and 7
        // is HRNO in the header expected below.
        type(e->plotBox(2), "12"); // PLEN
        type(e->plotBox(4), "26"); // PLSP, a whole number in its table
        type(e->plotBox(7), "3");  // HRNO
        w->action(Menu::Save)->trigger();
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join('|')));
        const QByteArray written = bytesOf(path);
        // PAREA blank: -99.0; PLEN 12: 12.0; PLSP 26: 26.0 (its blank would stay -99); the
        // blank lengths -99.0; the counts whole.
        QVERIFY2(
            written.contains("@ PAREA  PRNO  PLEN  PLDR  PLSP  PLAY HAREA  HRNO  HLEN  "
                             "HARM.........\r\n"
                             "  -99.0   -99  12.0   -99  26.0   -99 -99.0     3 -99.0   -99\r\n"),
            written.left(400).constData());
        // The rest of the file is as it was: the plot line is the one line added.
        QByteArray without = written;
        // Header and values are cut out together, so what remains can be compared with the whole
        // original file.
        without.replace("@ PAREA  PRNO  PLEN  PLDR  PLSP  PLAY HAREA  HRNO  HLEN  "
                        "HARM.........\r\n"
                        "  -99.0   -99  12.0   -99  26.0   -99 -99.0     3 -99.0   -99\r\n",
                        "");
        QByteArray originalCrLf = original;
        // Line ends are converted only if the original has no CRLF at all; replacing "\n" in a
        // file that already has them would double each carriage return.
        if (!originalCrLf.contains("\r\n"))
            originalCrLf.replace("\n", "\r\n");
        QCOMPARE(without, originalCrLf);
    }

    void aRefusedIdentificationStoreIsSaid()
    {
        const QString path = demo("DEMO2601.MZX");
        const QByteArray original = bytesOf(path);
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        w->show();
        // The trigger is created once the file is open, so loading is not touched and the first
        // update of GeneralInfo afterwards is the one refused. SQLite passes the RAISE text on as
        // the error, which is why the box can be searched for it.
        QVERIFY(exec(w->workbench().database(),
                     "CREATE TRIGGER refuseSite BEFORE UPDATE ON GeneralInfo "
                     "BEGIN SELECT RAISE(ABORT, 'Site refused'); END"));
        auto *site = homeEditor(*w)->findChildren<QPlainTextEdit *>().at(2);
        site->setFocus();
        site->selectAll();
        QTest::keyClicks(site, "Another site");
        w->action(Menu::Save)->trigger();
        QVERIFY(!m_boxes->shown.empty());
        QVERIFY2(m_boxes->texts().first().contains("Site refused"),
                 qPrintable(m_boxes->texts().join('|')));
        // A refused store also stops the save: the file must not be rewritten without the text the
        // user typed.
        QCOMPARE(bytesOf(path), original);
    }

    // A new file's type is chosen until the identification window first hands the activation
    // to another window; File > Close frees the choice again.
    void theFileTypeOfANewFileLocksOnceTheWindowIsLeft()
    {
        auto w = window(ostrel::frame::StartMode::Splash, {}, ostrel::ui::programEditors());
        w->show();
        // The lock depends on which sub-window is active, so the test waits until the main window
        // really has the activation.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->newFile();
        auto *e = homeEditor(*w);
        QVERIFY(e);
        QVERIFY(e->fileTypeList()->isEnabled());
        e->fileTypeList()->setCurrentIndex(3);
        QCOMPARE(w->fileTypeCaption(), QString("(Spatial)"));
        // The notes button opens another sub-window, which takes the activation away from the
        // identification window; the two checks that follow make sure of it before the lock is
        // tested.
        QTest::mouseClick(e->notesButton(), Qt::LeftButton);
        QVERIFY(w->documentArea()->activeSubWindow() != nullptr);
        QVERIFY(w->documentArea()->activeSubWindow()->widget() != e);
        // The editor's parent widget is the sub-window that holds it. Going back to it shows that
        // the lock outlasts the return and that the type chosen earlier is kept.
        w->documentArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(e->parentWidget()));
        QVERIFY(!e->fileTypeList()->isEnabled());
        QCOMPARE(w->fileTypeCaption(), QString("(Spatial)"));
        // Set as the default and not queued, so No answers whatever closing the new file may ask,
        // without the test counting on a question.
        m_boxes->defaultAnswer = QMessageBox::No;
        QVERIFY(w->closeFile());
        // A second new file gets its editor looked up afresh, and its list must be free again; a
        // lock that outlived the closed file would show here.
        w->newFile();
        QVERIFY(homeEditor(*w)->fileTypeList()->isEnabled());
    }

    void closingWithNothingChangedAsksNothing()
    {
        // Unlike File > Close in the first test, this closes the whole window, so the question
        // asked on leaving the program must also stay away when nothing was edited.
        auto w = window(ostrel::frame::StartMode::Open, demo("DEMO2602.MZX"));
        QVERIFY(w->close());
        QVERIFY(m_boxes->shown.empty());
    }
};

// Supplies the program's main for this test class. The .moc file is included below it because a
// class with Q_OBJECT declared in a .cpp file needs its generated code in the same file.
KAVEL_QTEST_MAIN(MainWindowFilesTest)
#include "main_window_files_uitest.moc"
