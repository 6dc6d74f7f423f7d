// The soil builder's file and profile commands driven in its main window on a temporary suite
// folder: Save As and its questions, a full disk, Profile Close and Delete, the picker, the
// preview and print, and the files they write.
#include "platform/testsupport/file_bytes.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "platform/testsupport/write_limit.h"
#include "soil_builder/core/estimate/missing_values.h"
#include "soil_builder/tests/ui/main_window_fixture.h"
#include "soil_builder/ui/preview_window.h"
#include "soil_builder/ui/profile_picker.h"
#include "tool_common/ui/message_box.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QtTest>

using toolcommon::MessageBoxRecorder;

using testsupport::bytesOf;

// The tests drive the real window without anyone at the screen: MessageBoxRecorder collects the
// messages and holds the answers, and the window's chooser and picker members are replaced by
// lambdas that return fixed choices. init() builds new suite and program folders, so what one test
// writes does not reach the next. A test then calls a command and compares the bytes on disk, the
// window's state and the recorded messages. The recorder is made before the window so that it is
// already there when the start shows a message.
class DrumaMainWindowFilesTest : public QObject, protected drumatest::MainWindowFixture
{
    Q_OBJECT

private slots:
    // The QVERIFY inside setUp() returns from setUp() alone, but QtTest notes the failure during
    // init() and skips the test function, so no test runs on a half-copied program folder.
    void init() { setUp(); }

    // Runs the same Save As twice on one target, first answered No and then Yes, so the second
    // half also shows that a refusal leaves the command usable.
    void saveAsOntoAnExistingFileAsksFirst()
    {
        MessageBoxRecorder boxes;
        auto w = openDemo();
        QVERIFY(w);
        const QString other = soil("OT.SOL");
        {
            // The block ends the life of the QFile, which flushes and closes it before the window
            // or bytesOf() opens the same path.
            QFile f(other);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("*SOILS: other\r\n");
        }
        w->chooseFileToSave = [&](const QString &) { return other; };
        boxes.answers = {QMessageBox::No};
        w->saveFileAs();
        // value(0) gives an empty string when no box was shown, so a missing question fails the
        // comparison instead of reading past the list.
        QCOMPARE(boxes.texts().value(0),
                 other + " already exists on the system. Do you want to overwrite it?");
        QCOMPARE(bytesOf(other), QByteArray("*SOILS: other\r\n"));
        QCOMPARE(w->state().SoilFilePath, soil("DE.SOL")); // the previous file stays open
        boxes.answers = {QMessageBox::Yes};
        w->saveFileAs();
        // Nothing was edited, so writing the tables out again has to reproduce DE.SOL byte for
        // byte, line ends and spacing included.
        QCOMPARE(bytesOf(other), bytesOf(soil("DE.SOL")));
        QCOMPARE(w->state().SoilFilePath, other);
        QVERIFY(w->state().FileSaved);
    }

    // Save As over an existing file on a disk that takes no more: the old file stays byte for
    // byte, the message names it and the cause, and the previous file stays open.
    void saveAsOnAFullDiskKeepsTheOldFile()
    {
        MessageBoxRecorder boxes;
        auto w = openDemo();
        QVERIFY(w);
        const QString other = soil("OT.SOL");
        {
            QFile f(other);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("*SOILS: other\r\n");
        }
        w->chooseFileToSave = [&](const QString &) { return other; };
        // Yes takes the save past the overwrite question, so that it is the write itself that
        // fails.
        boxes.answers = {QMessageBox::Yes};
        {
            // The limit object lives for this one save. "File too large", expected below, is the
            // system's text for a write that passes a process's file size limit.
            testsupport::FileSizeLimit limit(64);
            w->saveFileAs();
        }
        QCOMPARE(bytesOf(other), QByteArray("*SOILS: other\r\n"));
        // The overwrite question is recorded first, so the failure is looked for in the last
        // message.
        QVERIFY2(boxes.texts().last().contains("OT.SOL") &&
                     boxes.texts().last().contains("File too large"),
                 qPrintable(boxes.texts().join('\n')));
        QCOMPARE(w->state().SoilFilePath, soil("DE.SOL"));
    }

    // A file that did not read whole: File Save asks before it drops what was not loaded,
    // naming it, with No on Enter; No leaves the file byte for byte, Yes writes the tables.
    void saveOverWhatCouldNotBeReadAsksFirst_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("named"); // what the question names first
        QByteArray noise(20 * 1024, '\0');
        // The fixed seed gives the same bytes on each run, so a failure on the noise can be
        // repeated.
        QRandomGenerator random(45);
        for (char &c : noise)
            c = char(random.bounded(256));
        QTest::addRow("20 KB of random bytes") << noise << "line ";
        QByteArray letter = bytesOf(testsupport::demoFolder() + "/Soil/DE.SOL");
        // The search includes the line break before the layer, and + 2 steps over it to the start
        // of the line. Text that is not found gives -1 + 2 = 1, which the check below rejects.
        const qsizetype at = letter.indexOf("\r\n    15    Ap   .11") + 2;
        QVERIFY(at > 2);
        // Offset 12 is column 13 counted from one, as the expected message has it. The six
        // characters "   .11" give way to six others, so the fields after them keep their columns.
        letter.replace(at + 12, 6, "   abc");
        QTest::addRow("a letter in SLLL")
            << letter
            << "line 9, column 13 (SLLL): \"abc\" is not a number; the value is left "
               "missing";
        QByteArray twice = bytesOf(testsupport::demoFolder() + "/Soil/DE.SOL");
        twice.replace("\r\n    30    Ap", "\r\n    15    Ap");
        QTest::addRow("a second layer at one depth")
            << twice
            << "line 10: The profile DEMO260001 has a second layer with depth 15; it "
               "was not read";
        // Copied in part, the file ends inside the second profile's layer heading.
        QTest::addRow("cut inside a layer heading")
            << bytesOf(testsupport::demoFolder() + "/Soil/SOIL.SOL").left(1200)
            << "line 19: the layer heading of profile DEMO270002 ends early";
    }

    void saveOverWhatCouldNotBeReadAsksFirst()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, named);
        const QString path = soil("RN.SOL");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        MessageBoxRecorder boxes;
        // The caller's line has three parts, the suite folder, the Soil folder and the file name.
        // Without a fourth no profile is opened, and startUp() still succeeds on a file it could
        // read only in part.
        auto w = window(caller(suite->path() + "," + suite->file("Soil") + ",RN.SOL"));
        QVERIFY(w->startUp());
        // The read said what it could not take in, naming the file and the line, once.
        QVERIFY(!boxes.texts().isEmpty());
        const QString line = named.left(named.indexOf(':'));
        QVERIFY2(boxes.texts().join('\n').contains(line), qPrintable(boxes.texts().join('|')));
        // The cause follows the first ": ", as in "The profile DEMO260001 has a second layer ...".
        // It stays empty for the random bytes, and the count of it below is then skipped.
        const QString what = named.contains(": ") ? named.mid(named.indexOf(": ") + 2) : QString();
        for (const QString &said : boxes.texts()) {
            // The path must stand in each message exactly once. The cause may be absent, since a
            // message can be about another line, but it must not be repeated.
            QVERIFY2(said.count(path) == 1, qPrintable(said));
            if (!what.isEmpty())
                QVERIFY2(said.count(what, Qt::CaseInsensitive) <= 1, qPrintable(said));
        }
        QVERIFY(enabled(*w, "fileSaveAction"));
        // The messages of the start are dropped here, so that the size of 1 below counts the save
        // question alone.
        boxes.shown.clear();
        boxes.answers = {QMessageBox::No};
        w->saveFile();
        QCOMPARE(boxes.shown.size(), size_t(1));
        const QString question = boxes.shown[0].text;
        const QString start = path + ": Not everything in the file could be loaded (";
        QVERIFY2(question.startsWith(start + named), qPrintable(question));
        QVERIFY2(question.endsWith(
                     "). Saving the file drops what was not loaded. Do you want to save it?"),
                 qPrintable(question));
        QCOMPARE(boxes.shown[0].defaultButton, QMessageBox::No);
        QCOMPARE(bytesOf(path), bytes);

        // Yes: the tables are written, and the file read back whole asks no more.
        boxes.shown.clear();
        boxes.answers = {QMessageBox::Yes};
        w->saveFile();
        QVERIFY(bytesOf(path) != bytes);
        QVERIFY(w->state().FileSaved);
        boxes.shown.clear();
        w->saveFile();
        QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join('|')));
    }

    // The edit goes straight into the window's own database, past the page. Closing with Yes must
    // bring SLCL back from 40 to the 24 it had when the profile was opened.
    void profileCloseRestoresTheBackup()
    {
        MessageBoxRecorder boxes;
        auto w = openDemo("DEMO260001");
        QVERIFY(w);
        QSqlQuery q(w->data().db());
        QVERIFY(q.exec("UPDATE SoilLayers SET SLCL = 40 WHERE SLB = 60"));
        boxes.answers = {QMessageBox::Yes};
        w->closeProfile();
        // exec() leaves the query before its first row, so next() has to succeed before value(0)
        // can be read.
        QVERIFY(q.exec("SELECT SLCL FROM SoilLayers WHERE SLB = 60") && q.next());
        QCOMPARE(q.value(0).toDouble(), 24.0);
        QVERIFY(w->state().NoProfileOpen);
        QVERIFY(w->data().CurrentProfileID.isEmpty());
    }

    // A profile left without an identifier (a Delete question answered No while the profile was
    // open after a profile Save and a file Save As) closes without a question, and then the
    // program exits.
    void profileClosedWithoutAnIdentifierLetsTheProgramExit()
    {
        MessageBoxRecorder boxes;
        auto w = openDemo("DEMO260001");
        QVERIFY(w);
        const QString other = soil("OT.SOL");
        w->chooseFileToSave = [&](const QString &) { return other; };
        w->saveProfile();
        w->saveFileAs();
        // OT.SOL does not exist yet, so this Save As has nothing to overwrite and asks nothing.
        QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join('|')));
        QCOMPARE(w->state().SoilFilePath, other);
        // This is the condition the case depends on: after the two saves Delete is enabled
        // although a profile is still open.
        QVERIFY(enabled(*w, "profileDeleteAction"));
        w->pickProfile = [] { return QString("DEMO260002"); };
        boxes.answers = {QMessageBox::No};
        w->deleteProfile();
        // The refused Delete leaves two facts that disagree, an empty identifier and a profile
        // still open. closeProfile() below has to cope with that pair.
        QVERIFY(w->data().CurrentProfileID.isEmpty());
        QVERIFY(!w->state().NoProfileOpen);
        // Drops the Delete question, so the check at the end covers both the close and the exit.
        boxes.shown.clear();
        w->closeProfile();
        QVERIFY(w->state().NoProfileOpen);
        w->exitProgram();
        QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join('|')));
        QVERIFY(w->state().ExitConfirmed);
    }

    void deleteAskedAndAnswered()
    {
        MessageBoxRecorder boxes;
        QVERIFY(QFile::copy(testsupport::sourcePath("formats/soil/tests/data/every_kind.SOL"),
                            soil("EK.SOL")));
        auto w = window(caller(suite->path() + "," + suite->file("Soil") + ",EK.SOL"));
        QVERIFY(w->startUp());
        w->pickProfile = [] { return QString("FXNL000002"); };
        boxes.answers = {QMessageBox::No};
        w->deleteProfile();
        QCOMPARE(boxes.texts().value(0),
                 QString("Are you sure, you want to delete soil profile: FXNL000002?"));
        QVERIFY(w->state().FileSaved); // No changes nothing
        QVERIFY(w->data().CurrentProfileID.isEmpty());
        boxes.answers = {QMessageBox::Yes};
        w->deleteProfile();
        // A deleted profile leaves an empty string in its place in the list. The list shrinks to
        // one entry at the save that follows, as the comparison after it shows.
        QCOMPARE(w->data().ProfileIDs, QStringList({"FXCH000001", ""}));
        QVERIFY(!w->state().FileSaved);
        w->saveFile();
        QCOMPARE(w->data().ProfileIDs, QStringList({"FXCH000001"}));
        boxes.shown.clear();
        // The picker lambda would still return FXNL000002, but with one profile left the refusal
        // has to come first.
        w->deleteProfile(); // one profile left
        QCOMPARE(boxes.texts().value(0),
                 QString("This file containes only one soil profile. You cannot delete the "
                         "profile."));
    }

    void pickerKeepsIdentifiersAsItemData()
    {
        MessageBoxRecorder boxes;
        auto w = openDemo();
        QVERIFY(w);
        QSqlQuery q(w->data().db());
        // The description has parentheses of its own, so an identifier cut from the shown text at
        // the first "(" would come out as "deep".
        QVERIFY(q.exec("UPDATE Identifier SET SLDESCRIP = 'Clay (deep) x'"));
        // Three identifiers go in and one row comes out: the empty one, like the gap a Delete
        // leaves, and the one not in the tables get no row.
        druma::ui::ProfilePicker picker(w->data().db(), {"DEMO260001", "", "MISSING001"},
                                        w->strings());
        QCOMPARE(picker.list()->count(), 1);
        QCOMPARE(picker.list()->item(0)->text(), QString("Clay (deep) x (DEMO260001)"));
        // The first row shows as chosen and is chosen: OK takes it.
        QVERIFY(picker.list()->item(0)->isSelected());
        picker.okButton()->click();
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(picker.chosenId(), QString("DEMO260001"));
        // Nothing shown as chosen: the message.
        picker.list()->clearSelection();
        picker.okButton()->click();
        QCOMPARE(boxes.texts().value(0), QString("You have not selected any soil profile."));
        // The identifier taken by the earlier OK must not outlast an OK that was refused.
        QVERIFY(picker.chosenId().isEmpty());
    }

    // After Profile Close, File Save As writes the file it is given (before, it ran Profile
    // Save for a profile no longer open and did nothing).
    void saveAsAfterProfileCloseWrites()
    {
        MessageBoxRecorder boxes;
        auto w = openDemo("DEMO260001");
        QVERIFY(w);
        boxes.answers = {QMessageBox::Yes};
        w->closeProfile();
        QVERIFY(w->state().NoProfileOpen);
        // Triggering a disabled action does nothing, so this check tells a greyed menu entry from
        // a save that failed.
        QVERIFY(enabled(*w, "fileSaveAsAction"));
        const QString other = soil("OT.SOL");
        w->chooseFileToSave = [&](const QString &) { return other; };
        // Goes through the menu action instead of calling saveFileAs(), so the connection between
        // them is covered too.
        w->action("fileSaveAsAction")->trigger();
        QCOMPARE(bytesOf(other), bytesOf(soil("DE.SOL")));
        QCOMPARE(w->state().SoilFilePath, other);
        QVERIFY(w->state().FileSaved);
    }

    // The profile preview opens inside the work area beside page 1, its buttons within reach.
    void profilePreviewOpensInsideTheWorkArea()
    {
        MessageBoxRecorder boxes;
        auto w = openDemo("DEMO260001");
        QVERIFY(w);
        w->show();
        // Frames and buttons get their final geometry once the window is laid out and shown, so
        // nothing is measured before that.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->previewProfile();
        QVERIFY(w->previewWindow());
        QMdiSubWindow *frame = druma::ui::pageFrame(w->previewWindow());
        QVERIFY(frame);
        // A subwindow's geometry is given in the coordinates of the work area's viewport, so the
        // two rectangles can be compared directly.
        const QRect area = w->mdiArea()->viewport()->rect();
        QVERIFY2(area.contains(frame->geometry()), qPrintable(QString("%1,%2 %3x%4 in %5x%6")
                                                                  .arg(frame->x())
                                                                  .arg(frame->y())
                                                                  .arg(frame->width())
                                                                  .arg(frame->height())
                                                                  .arg(area.width())
                                                                  .arg(area.height())));
        for (QPushButton *button :
             {w->previewWindow()->okButton(), w->previewWindow()->refreshButton()}) {
            // mapTo() needs an ancestor of the button as its target. The viewport is one because
            // the preview sits in a frame inside the work area.
            const QRect at(button->mapTo(w->mdiArea()->viewport(), QPoint(0, 0)), button->size());
            QVERIFY2(area.contains(at), qPrintable(button->text()));
        }
    }

    void previewAndPrintShowTheWrittenFile()
    {
        MessageBoxRecorder boxes;
        auto w = openDemo();
        QVERIFY(w);
        w->previewFile();
        QVERIFY(w->previewWindow());
        QVERIFY(!w->previewWindow()->profileLabel()->isVisible());
        // The preview's text has plain line feeds and no line break at its end, so the file's
        // bytes are brought to that form before they are compared.
        QByteArray written = bytesOf(soil("DE.SOL"));
        written.replace("\r\n", "\n");
        written.chop(1);
        QCOMPARE(w->previewWindow()->text(), QString::fromLatin1(written));
        QCOMPARE(w->previewWindow()->fileLabel()->text(), "Preview File:  " + soil("DE.SOL"));

        QPrinter printer(QPrinter::HighResolution);
        // PDF output to a file needs no printer on the machine.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(program->filePath("print.pdf"));
        w->choosePrinter = [&] { return &printer; };
        w->printFile();
        QVERIFY(bytesOf(program->filePath("print.pdf")).startsWith("%PDF"));
        // Printing also leaves Temp.txt in the program folder, with the same bytes as the soil
        // file.
        QCOMPARE(bytesOf(program->filePath("Temp.txt")), bytesOf(soil("DE.SOL")));
        // Without this removal the PDF of the first print would still be there, and the last check
        // could not show that a cancelled choice prints nothing.
        QFile::remove(program->filePath("print.pdf"));
        w->choosePrinter = [] { return nullptr; }; // cancelled: nothing printed
        w->printFile();
        QVERIFY(!QFileInfo::exists(program->filePath("print.pdf")));
    }

    void calculatedLayerSavedBackChangesOnlyItsLine()
    {
        MessageBoxRecorder boxes;
        auto w = openDemo("DEMO260001");
        QVERIFY(w);
        auto &data = w->data();
        QSqlQuery q(data.db());
        // The changes touch the layer at 60 alone, which is why a single line of the file may
        // differ at the end.
        QVERIFY(q.exec("UPDATE SoilLayers SET SLCL = 30, SLLL = -99, SDUL = -99, SSAT = -99, "
                       "SBDM = -99 WHERE SLB = 60"));
        QVERIFY(data.calculateSLSA().ok);
        // Comes before the calculation, which is handed BDMinGrid and BulkDensityFailed from this
        // same data object.
        QVERIFY(data.readBDMinFile().ok);
        const auto r = druma::estimate::calculateMissingValues(
            data.db(), data.CurrentProfileID, data.BDMinGrid, data.BulkDensityFailed);
        QCOMPARE(int(r.ending), int(druma::estimate::CalculationResult::Ending::Done));
        w->saveFile();
        // The reference is read from the demo folder, because saveFile() has just rewritten the
        // suite's copy.
        const QList<QByteArray> before =
            bytesOf(testsupport::demoFolder() + "/Soil/DE.SOL").split('\n');
        const QList<QByteArray> after = bytesOf(soil("DE.SOL")).split('\n');
        // The loop below uses one index for both lists, so their sizes have to agree before it
        // runs.
        QCOMPARE(after.size(), before.size());
        int changed = 0;
        for (qsizetype i = 0; i < before.size(); ++i)
            if (before[i] != after[i]) {
                ++changed;
                QVERIFY2(after[i].startsWith("    60   Bt1"), after[i].constData());
            }
        // Zero would mean that the calculated values never reached the file, and more than one
        // that the save disturbed other lines.
        QCOMPARE(changed, 1);
    }
};

KAVEL_QTEST_MAIN(DrumaMainWindowFilesTest)
#include "main_window_files_uitest.moc"
