// The editor's window driven as a user drives it, on a temporary copy of the demo suite.
#include "formats/observed/atfile.h"
#include "observed_data_editor/ui/column_dialogs.h"
#include "observed_data_editor/ui/header_dialogs.h"
#include "observed_data_editor/ui/main_window.h"
#include "observed_data_editor/ui/section_grid.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/screenshots.h"

#include "platform/settings_store.h"
#include "platform/testsupport/temp_suite.h"
#include "platform/testsupport/write_limit.h"
#include "platform/text_io.h"

#include "tool_common/ui/instance_channel.h"
#include "tool_common/ui/print_setup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace fentro;
using fentro::ui::MainWindow;

namespace
{

// A file that cannot be opened gives the same empty array as an empty one. The checks with
// contains or startsWith fail on that; a comparison with earlier bytes relies on those bytes
// having been read properly.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers the window's questions in turn (Yes when none is left) and keeps every text.
struct Answers {
    // Texts pile up over every window that shares this object, so a test clears the list before it
    // looks at the first text or counts them.
    QStringList seen;
    // Taken from the front, one for each question. A reply no question used stays and would answer
    // the next one, which is why the tests assign a whole new list instead of appending.
    QList<int> replies;
    // The hook keeps a pointer to this object, so the object must outlive the window. The tests
    // declare it before the window, and locals are destroyed in reverse order. One object may
    // serve several windows.
    void attach(MainWindow &w)
    {
        w.messageHook = [this](toolcommon::MessageKind, const QString &text, int) {
            seen << text;
            return replies.isEmpty() ? toolcommon::MessageResultYes : replies.takeFirst();
        };
    }
};

constexpr int No = 7;
constexpr int Cancel = 2;

// The page counts from 1, so page 1 shows the document's sections[0]. The names come from the
// grid's header as the user sees it, not from the document; a column without a name gives an empty
// string.
QStringList columnNames(MainWindow &w, int page)
{
    QStringList names;
    auto *model = w.grid(page)->model();
    for (int c = 0; c < model->columnCount(); ++c)
        names << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return names;
}

} // namespace

// Each slot is a separate session: QtTest runs init() before it and cleanup() after it, so no slot
// sees files another one changed. The usual course is to make a window with window(), set its
// hooks, call start() with the files, act through the grid model or the window's methods, then
// compare the bytes on disk and the texts in Answers. Windows are locals of the slot, so they are
// gone before cleanup() removes the folders under them.
class FentroWindowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testsupport::TempSuite> m_suite;
    // Handed to each window that window() makes, so two windows of one test share the folder,
    // while the next test begins with an empty one.
    std::unique_ptr<QTemporaryDir> m_program;

    // The window comes back neither started nor shown, which leaves the caller time to set clock,
    // execDialog or chooseSaveFile before start() can need them.
    std::unique_ptr<MainWindow> window(platform::SettingsStore &store, Answers &answers)
    {
        auto w = std::make_unique<MainWindow>(store, m_program->path());
        // Attached before start(), because start() may already have something to say, such as
        // lines it could not read or a DATA.CDE it could not find.
        answers.attach(*w);
        return w;
    }

private slots:
    void init()
    {
        m_suite = std::make_unique<testsupport::TempSuite>(QStringList{
            "DATA.CDE", "DETAIL.CDE", "KAVELPRO.v45", "Maize/DEMO2601.MZA", "Maize/DEMO2601.MZT"});
        m_program = std::make_unique<QTemporaryDir>();
        // State 0 offers a crop and 1 switches it off. With the values written here two crops are
        // offered, the count the first opening test expects of cropList().
        platform::SettingsStore store;
        for (const char *crop : {"Maize", "Soybean"})
            store.writeInteger(QString::fromLatin1(crop), QStringLiteral("State"), 0);
        // Wheat is switched off; Rice has no State and is not offered either.
        store.writeInteger(QStringLiteral("Wheat"), QStringLiteral("State"), 1);
        // Each test opens a SettingsStore of its own, so the values have to be written out before
        // this one goes away.
        store.sync();
    }

    // Runs after a failed slot as well. Destroying the two objects deletes their temporary
    // folders.
    void cleanup()
    {
        m_program.reset();
        m_suite.reset();
    }

    // Save on a disk that takes no more: the old file stays byte for byte, the window says
    // why and does not count the save as done.
    void saveOnAFullDiskKeepsTheFileAndSaysWhy()
    {
        const QString path = m_suite->file(QStringLiteral("Maize/DEMO2601.MZA"));
        const QByteArray before = readAll(path);
        platform::SettingsStore store;
        Answers answers;
        auto w = window(store, answers);
        w->start({path});
        auto *model = w->grid(1)->model();
        QVERIFY(model->setData(model->index(0, 3), QStringLiteral("3200"), Qt::EditRole));
        // Declared outside the block so that it can be checked after the limit has ended. It
        // starts as true, so the check passes only if save() really returned false.
        bool saved = true;
        {
            // In force until the closing brace. The header line and the line of column names
            // together already exceed 64 characters, so the write cannot finish. Checks, messages
            // and closing then run without the limit.
            testsupport::FileSizeLimit limit(64);
            saved = w->save();
        }
        QVERIFY(!saved);
        QCOMPARE(readAll(path), before);
        // The text must hold both the path and the system's own reason, so that the user can tell
        // a full disk from another failure.
        QVERIFY2(answers.seen.last().contains(path) &&
                     answers.seen.last().contains(QStringLiteral("File too large")),
                 qPrintable(answers.seen.last()));
        // The edit was never saved, so closing asks about it. Without this reply the empty list
        // would answer Yes and start another save.
        answers.replies = {No};
        w->close();
    }

    void commandLineOpensTheAFileNamedAndSavesItBack()
    {
        const QString path = m_suite->file(QStringLiteral("Maize/DEMO2601.MZA"));
        platform::SettingsStore store;
        Answers answers;
        auto w = window(store, answers);
        w->start({path});
        QCOMPARE(w->windowTitle(), QStringLiteral("Fentro - ") + path);
        QCOMPARE(w->document().kind, observed::Kind::A);
        QCOMPARE(w->headerProperties().cropName(), QStringLiteral("Maize"));
        QCOMPARE(w->cropList().size(), size_t(2));
        // These positions are the column indexes used throughout the tests on this file: 3 is
        // HWAM, 4 is CWAM, 5 is LAIX and 6 is HIAM.
        QCOMPARE(columnNames(*w, 1),
                 (QStringList{"TRNO", "ADAT", "MDAT", "HWAM", "CWAM", "LAIX", "HIAM"}));
        QCOMPARE(w->grid(1)->model()->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("Yield at maturity kg/ha"));
        QVERIFY(w->headerBox()->text().startsWith(
            QStringLiteral("*EXP. DATA (A): DEMO2601MZ NITROGEN X IRRIGATION, DEMO VALLEY")));
        QVERIFY(answers.seen.isEmpty());

        // Save without an edit: the file stays as shipped, byte for byte.
        const QByteArray shipped = readAll(path);
        // A fixed time, given to the second window below as well, so that nothing taken from the
        // clock can make the two saves differ.
        w->clock = [] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); };
        QVERIFY(w->save());
        QCOMPARE(readAll(path), shipped);

        // A cell that is not one number would not read back in its column: Save refuses it,
        // naming every such cell, and the file stays.
        auto *model = w->grid(1)->model();
        // A blank separates values in the file, so "3 4" would come back as two values and push
        // the rest of the row one column on.
        QVERIFY(model->setData(model->index(0, 3), QStringLiteral("3 4"), Qt::EditRole));
        QVERIFY(model->setData(model->index(1, 4), QStringLiteral("abcde"), Qt::EditRole));
        QVERIFY(!w->save());
        // Model indexes start at 0 and the message counts from 1: index(0, 3) is reported as row
        // 1, column 4, and index(1, 4) as row 2, column 5.
        QVERIFY2(answers.seen.last().contains(
                     QStringLiteral("Page 1, row 1, column 4 (HWAM): \"3 4\" is not a number.")),
                 qPrintable(answers.seen.last()));
        QVERIFY(answers.seen.last().contains(
            QStringLiteral("Page 1, row 2, column 5 (CWAM): \"abcde\" is not a number.")));
        QCOMPARE(readAll(path), shipped);
        // Puts back the value this row has in the file, so that only the HWAM cell of the first
        // row still keeps the save from going through.
        QVERIFY(model->setData(model->index(1, 4), QStringLiteral("11800"), Qt::EditRole));

        // An edit, then Save: the question names the file; Yes writes it.
        QVERIFY(model->setData(model->index(0, 3), QStringLiteral("3200"), Qt::EditRole));
        QVERIFY(w->save());
        QCOMPARE(answers.seen.last(),
                 QStringLiteral("Overwrite file ") + path + QStringLiteral("?"));
        const QByteArray first = readAll(path);
        // Each value stands right-aligned in six characters, so 3200 is written with two blanks
        // before it. A fraction below one has no leading zero, as in .40, and the line ends with
        // CR LF.
        QVERIFY(first.contains("     1 26197 26243  3200  7900   2.4   .40\r\n"));
        // A line starting with "!" is not part of the grid, yet it must survive when the file is
        // written anew from the grids.
        QVERIFY(first.contains("! Demo observations written for the suite; not field "
                               "measurements.\r\n"));

        // Opened again and saved again: the same bytes.
        auto again = window(store, answers);
        again->start({path});
        again->clock = w->clock;
        QVERIFY(again->save());
        QCOMPARE(readAll(path), first);
        // Assigned afresh before each close: if a saved window closes without a question, its
        // unused No is replaced and does not linger for a later one.
        answers.replies = {No};
        w->close();
        answers.replies = {No};
        again->close();
    }

    // A row one value short and a file of random bytes: opening names what was not read; a
    // save of the unchanged file writes it back whole; a save that would write the file anew
    // without it asks first, and No (the answer Enter gives) keeps the old file.
    void aSaveAsksBeforeItDropsWhatWasNotRead()
    {
        const QString path = m_suite->file(QStringLiteral("Maize/DEMO2601.MZA"));
        QByteArray shortRow = readAll(path);
        const QByteArray row2 = "     2 26196 26242  5050 11800   3.4   .43\r\n";
        // QByteArray::replace does nothing when the pattern is absent. Without this check a
        // changed demo file would leave the row whole and the test would go on with an undamaged
        // file.
        QVERIFY(shortRow.contains(row2));
        // Dropping the last value leaves six values under seven header names, which is what makes
        // the reader pass over the row.
        shortRow.replace(row2, "     2 26196 26242  5050 11800   3.4\r\n");
        QVERIFY(platform::writeFileAtomically(path, shortRow));
        // The name is that of a valid A file, so the noise reaches the A file reader and is not
        // turned away for its extension.
        const QString random = QFileInfo(path).dir().filePath(QStringLiteral("RAND2601.MZA"));
        QByteArray noise;
        // 73 is odd, so i * 73 + 41 modulo 256 takes each byte value exactly once: 41, 114, 187,
        // then 260 - 256 = 4, and so on. The noise holds zero bytes and line ends and is the same
        // on every run.
        for (int i = 0; i < 256; ++i)
            noise += char((i * 73 + 41) % 256);
        QVERIFY(platform::writeFileAtomically(random, noise));

        platform::SettingsStore store;
        Answers answers;
        auto w = window(store, answers);
        w->start({path});
        QVERIFY2(answers.seen.join(QLatin1Char('\n'))
                     .contains(QStringLiteral("line 7: the row holds fewer values than its "
                                              "header names; the row was not read.")),
                 qPrintable(answers.seen.join(QLatin1Char('|'))));
        QVERIFY(w->save());
        QCOMPARE(readAll(path), shortRow);

        const QString question = path + QStringLiteral(" was not read whole when it was opened: "
                                                       "the row of line 7 could not be read. The "
                                                       "file written will not hold it. Save "
                                                       "anyway?");
        auto *model = w->grid(1)->model();
        // The edit is what forces the file to be written from the grids, which do not hold the row
        // that was passed over. An unchanged file needs no such rewriting.
        QVERIFY(model->setData(model->index(0, 3), QStringLiteral("3200"), Qt::EditRole));
        answers.seen.clear();
        // One reply for each question in the order they come: Yes to overwriting, then No to
        // losing the row. Exchanged, the save would end at the first question and the second would
        // never be asked.
        answers.replies = {toolcommon::MessageResultYes, No};
        QVERIFY(!w->save());
        QCOMPARE(answers.seen,
                 (QStringList{QStringLiteral("Overwrite file ") + path + QStringLiteral("?"),
                              question}));
        QCOMPARE(readAll(path), shortRow);
        // Yes: written as the grids hold it; the question is settled for this file.
        answers.replies = {toolcommon::MessageResultYes, toolcommon::MessageResultYes};
        QVERIFY(w->save());
        QVERIFY(!readAll(path).contains("     2 26196"));
        QVERIFY(readAll(path).contains("     1 26197 26243  3200  7900   2.4   .40\r\n"));
        // A second edit in the same session. The reply list is empty by now, so the overwrite
        // question gets Yes, and the count of one shows that the warning about the lost row does
        // not return.
        QVERIFY(model->setData(model->index(0, 3), QStringLiteral("3300"), Qt::EditRole));
        answers.seen.clear();
        QVERIFY(w->save());
        QCOMPARE(answers.seen.size(), 1);

        answers.seen.clear();
        answers.replies = {No, No};
        QVERIFY(w->openNamedFile(random, MainWindow::OpenWay::Recent));
        QVERIFY2(!answers.seen.isEmpty() && answers.seen.last().startsWith(random + ": "),
                 qPrintable(answers.seen.join(QLatin1Char('|'))));
        answers.seen.clear();
        answers.replies = {toolcommon::MessageResultYes, No};
        // No edit was made here, and still the save asks. The short-row file above could be saved
        // unedited without losing anything; this one is treated as a loss.
        QVERIFY(!w->save());
        // value(1) gives an empty string when fewer than two questions were asked, so the
        // comparison fails with a readable message and does not index past the end.
        QCOMPARE(answers.seen.value(1),
                 random + QStringLiteral(" was not read whole when it was opened: the lines named "
                                         "when it was opened could not be read. The file written "
                                         "will not hold them. Save anyway?"));
        QCOMPARE(readAll(random), noise);
        answers.replies = {No};
        w->close();
    }

    // Yes to the question on closing, for a file opened from a folder of its own: the save
    // dialog starts at that file, a name typed without an extension gets the chosen kind's, and
    // the file itself takes the edit.
    void savingOnExitWritesTheFileWhereItWasOpened()
    {
        QTemporaryDir elsewhere;
        const QString path = elsewhere.filePath(QStringLiteral("X1X12601.MZA"));
        QVERIFY(QFile::copy(m_suite->file(QStringLiteral("Maize/DEMO2601.MZA")), path));
        // QFile::copy also copies the permissions, so a read-only source would give a copy that
        // the save could not overwrite.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        platform::SettingsStore store;
        Answers answers;
        auto w = window(store, answers);
        w->start({path});
        w->show();
        auto *model = w->grid(1)->model();
        QVERIFY(model->setData(model->index(0, 3), QStringLiteral("3200"), Qt::EditRole));
        QString start, selectedFilter;
        // The second argument holds the full path of the file, not just a folder, which is why the
        // hook takes the directory out of it. The hook runs inside close(), while the locals it
        // captures by reference still exist.
        w->chooseSaveFile = [&](const QString &, const QString &folder, const QString &,
                                QString *selected) {
            start = folder;
            selectedFilter = selected ? *selected : QString();
            // The user keeps the folder and types the bare experiment name.
            return QFileInfo(folder).dir().filePath(QStringLiteral("X1X12601"));
        };
        answers.seen.clear();
        // Only the first question is scripted. Whatever follows, such as one about overwriting,
        // gets Yes from the empty list.
        answers.replies = {toolcommon::MessageResultYes};
        QVERIFY(w->close());
        QCOMPARE(answers.seen.value(0), QStringLiteral("Save current file before exiting?"));
        QCOMPARE(start, path);
        QCOMPARE(selectedFilter, QStringLiteral("MZA files (*.MZA)"));
        QVERIFY(readAll(path).contains("     1 26197 26243  3200  7900   2.4   .40\r\n"));
        // The bare name must not appear as a file of its own: X1X12601 becomes X1X12601.MZA
        // through the chosen filter, which is the file that was opened.
        QVERIFY(!QFileInfo::exists(elsewhere.filePath(QStringLiteral("X1X12601"))));
        QVERIFY(!QFileInfo::exists(m_suite->file(QStringLiteral("X1X12601"))));

        // A file a second start hands over, after one from the suite: beside the handed file.
        QTemporaryDir third;
        const QString handed = third.filePath(QStringLiteral("X2X22601.MZT"));
        QVERIFY(QFile::copy(m_suite->file(QStringLiteral("Maize/DEMO2601.MZT")), handed));
        auto second = window(store, answers);
        // Opening a file of the suite first gives the window another folder it could remember. The
        // save dialog must still start at the handed file.
        second->start({m_suite->file(QStringLiteral("Maize/DEMO2601.MZA"))});
        answers.replies = {toolcommon::MessageResultYes};
        second->openFile(handed);
        QCOMPARE(second->document().currentFile, handed);
        // An empty name stands for a cancelled dialog. saveAs() then returns false and writes
        // nothing, so the hook can record the starting place without leaving a file behind.
        second->chooseSaveFile = [&](const QString &, const QString &folder, const QString &,
                                     QString *) {
            start = folder;
            return QString();
        };
        QVERIFY(!second->saveAs());
        QCOMPARE(start, handed);
        answers.replies = {No};
        second->close();
    }

    // A name the variable list lacks, kept through "Ignore and keep the current header variable
    // name": OK leaves the column its name, and the save writes it.
    void ignoringTheAppendDialogKeepsTheColumnsName()
    {
        const QString path = m_suite->file(QStringLiteral("Maize/DEMO2601.MZA"));
        QByteArray bytes = readAll(path);
        // The new name is as wide as the old one, so the header still lines up with the values and
        // only the name is unknown.
        bytes.replace("  LAIX  HIAM", "  XYZQ  HIAM");
        QVERIFY(platform::writeFileAtomically(path, bytes));
        platform::SettingsStore store;
        Answers answers;
        auto w = window(store, answers);
        w->start({path});
        QString shownCode;
        // Both dialogs pass through this one hook and are told apart by their class. The append
        // dialog comes up because the variable list has no XYZQ for the editor to find.
        w->execDialog = [&](QDialog &d) {
            if (auto *append = qobject_cast<ui::AppendDialog *>(&d)) {
                // Chosen by position: findChildren returns children in their order in the parent,
                // so the option that keeps the name must stay the first radio button of the
                // dialog.
                append->findChildren<QRadioButton *>().value(0)->click();
                return int(QDialog::Accepted);
            }
            auto *editor = qobject_cast<ui::ColumnPropertyEditor *>(&d);
            shownCode = editor->codeList->currentText();
            // Pressing the real button runs the dialog's own handling of OK, and result() passes
            // on what it decided. Returning Accepted outright would skip that handling.
            editor->okButton->click();
            return editor->result();
        };
        w->showColumnProperties(5);
        QCOMPARE(shownCode, QStringLiteral("XYZQ"));
        observed::Section &s = w->document().sections[0];
        QCOMPARE(s.column(5).name, QStringLiteral("XYZQ"));
        QCOMPARE(s.column(5).description, QStringLiteral("Units"));
        QCOMPARE(columnNames(*w, 1).value(5), QStringLiteral("XYZQ"));
        // Keeping one column's name must not disturb the others, so the first column is checked as
        // well.
        QCOMPARE(columnNames(*w, 1).value(0), QStringLiteral("TRNO"));
        QVERIFY(w->save());
        QVERIFY(readAll(path).contains("@TRNO  ADAT  MDAT  HWAM  CWAM  XYZQ  HIAM\r\n"));
        answers.replies = {No};
        w->close();
    }

    void theTFileOpensInModeT()
    {
        const QString path = m_suite->file(QStringLiteral("Maize/DEMO2601.MZT"));
        platform::SettingsStore store;
        Answers answers;
        auto w = window(store, answers);
        w->start({path});
        QCOMPARE(w->document().kind, observed::Kind::T);
        QCOMPARE(columnNames(*w, 1), (QStringList{"TRNO", "DATE", "LAID", "CWAD", "GWAD"}));
        // The second entry tells the two lists apart: DATE in the T list, TNAM in the A list.
        // Other tests use it the same way to see which list is loaded.
        QCOMPARE(w->variableList().entries[1].code, QStringLiteral("DATE"));
        QVERIFY(w->modeButton()->toolTip().startsWith(QStringLiteral("T file (Time Series)")));
        w->toggleMode();
        QCOMPARE(w->document().kind, observed::Kind::A);
        QVERIFY(w->modeButton()->toolTip().startsWith(QStringLiteral("A file (Summary)")));
        QCOMPARE(w->variableList().entries[1].code, QStringLiteral("TNAM"));
        answers.replies = {No};
        w->close();
    }

    // A user typing a table goes on with Down from the last row: the key reaches the grid from
    // the open cell editor, a new row appears below, the typed value stays, and Save writes the
    // new row once it holds data.
    void downOnTheLastRowAddsARow()
    {
        const QString path = m_suite->file(QStringLiteral("Maize/DEMO2601.MZT"));
        platform::SettingsStore store;
        Answers answers;
        auto w = window(store, answers);
        w->start({path});
        w->show();
        // Keys go to the widget with the focus, and a window not yet on the screen may have none.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        ui::SectionGrid *grid = w->grid(1);
        QAbstractItemModel *model = grid->model();
        const int rows = model->rowCount();
        QVERIFY(rows > 1);
        // Making a cell current is enough to open its editor, and the QLineEdit check relies on
        // that. Selecting everything first makes the typed text replace the old value, not extend
        // it.
        auto typeIntoCurrentCell = [](const QString &text) {
            QWidget *editor = QApplication::focusWidget();
            QVERIFY(qobject_cast<QLineEdit *>(editor));
            qobject_cast<QLineEdit *>(editor)->selectAll();
            QTest::keyClicks(editor, text);
        };
        // Sent to the widget with the focus, usually the open cell editor, as on a real keyboard.
        // Sending it straight to the grid would skip the step that could swallow the key.
        auto down = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); };

        // Down on a row above the last only moves.
        grid->setFocus();
        // The second row from the end exists only because the row count was checked to be above 1.
        grid->setCurrentIndex(model->index(rows - 2, 2));
        down();
        QCOMPARE(model->rowCount(), rows);
        QCOMPARE(grid->currentIndex(), model->index(rows - 1, 2));

        // Down on the last row, with the cell being edited.
        typeIntoCurrentCell(QStringLiteral("0.35"));
        down();
        // With n rows the last index is n - 1, so the added row has index n, which is the value of
        // rows. The current cell moves there and stays in the same column.
        QCOMPARE(model->rowCount(), rows + 1);
        QCOMPARE(grid->currentIndex(), model->index(rows, 2));
        QCOMPARE(model->index(rows - 1, 2).data().toString(), QStringLiteral("0.35"));
        for (int c = 0; c < model->columnCount(); ++c)
            QVERIFY(model->index(rows, c).data().toString().isEmpty());

        // The new row filled in and saved: it is in the file after the rows that were there.
        const QStringList values{"1", "26230", "3.1", "9000", "4100"};
        // Moving to the next cell closes the editor of the one before and stores its text. The
        // last cell has no next one, hence the extra move after the loop.
        for (int c = 0; c < values.size(); ++c) {
            grid->setCurrentIndex(model->index(rows, c));
            typeIntoCurrentCell(values[c]);
        }
        grid->setCurrentIndex(model->index(rows, 0)); // commits the last cell
        w->clock = [] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); };
        QVERIFY(w->save());
        const QList<QByteArray> lines = readAll(path).split('\n');
        // Splitting at the line feed leaves a carriage return on each piece and an empty piece
        // after the final line end. The loop steps back over such blank pieces to the last real
        // line, and simplified() then reduces the column padding to single blanks.
        int last = lines.size() - 1;
        while (last > 0 && lines[last].trimmed().isEmpty())
            --last;
        QCOMPARE(lines[last].simplified(), QByteArray("1 26230 3.1 9000 4100"));
        answers.replies = {No};
        w->close();
    }

    void otherNamesAndUnlistedCrops()
    {
        platform::SettingsStore store;
        Answers answers;
        // A name ending in another letter: the window opens empty, in mode A.
        auto w = window(store, answers);
        w->start({m_suite->file(QStringLiteral("Maize/DEMO2601.MZX"))});
        QCOMPARE(w->document().kind, observed::Kind::A);
        // A window without a file starts with five blank rows, so hasDataCells() is checked apart
        // from the row count.
        QCOMPARE(w->document().sections[0].rowCount(), 5);
        QVERIFY(!w->document().hasDataCells());
        QVERIFY(w->document().currentFile.isEmpty());
        w->close();

        // A crop the list lacks (rice is not offered): the file keeps its own code.
        const QString rice = m_suite->file(QStringLiteral("Maize/OWN00001.RIT"));
        // The content is a copy of the maize file and still names DEMO2601MZ. The header shown
        // must follow the file's name instead: OWN00001.RIT splits into experiment OWN00001, crop
        // RI and kind T.
        QVERIFY(QFile::copy(m_suite->file(QStringLiteral("Maize/DEMO2601.MZT")), rice));
        auto r = window(store, answers);
        r->start({rice});
        QVERIFY(r->headerBox()->text().startsWith(QStringLiteral("*EXP. DATA (T): OWN00001RI ")));
        QCOMPARE(r->document().currentFile, rice);
        r->clock = [] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); };
        QVERIFY(r->save());
        QVERIFY(readAll(rice).startsWith("*EXP. DATA (T): OWN00001RI "));
        answers.replies = {No};
        r->close();
    }

    void headerPropertiesNameTheFile()
    {
        const QString path = m_suite->file(QStringLiteral("Maize/DEMO2601.MZT"));
        platform::SettingsStore store;
        Answers answers;
        auto w = window(store, answers);
        w->start({path});
        // The cast is unchecked because editHeader() is expected to run just this dialog. The
        // empty description makes the window compose a title from the crop and the kind.
        w->execDialog = [](QDialog &d) {
            auto &h = static_cast<ui::HeaderPropertiesDialog &>(d);
            h.setExperiment(QStringLiteral("ABCD0101"));
            h.selectCropCode(QStringLiteral("SB"));
            h.setDescription(QString());
            h.tFileButton->setChecked(true);
            return int(QDialog::Accepted);
        };
        QVERIFY(w->editHeader());
        // The name is built from the dialog's fields in the folder of the opened file: experiment
        // ABCD0101, then the extension from crop SB and kind T.
        const QString expected = m_suite->file(QStringLiteral("Maize/ABCD0101.SBT"));
        QCOMPARE(w->document().currentFile, expected);
        QCOMPARE(w->windowTitle(), QStringLiteral("Fentro - ") + expected);
        // The composed title has 42 characters and the 18 blanks fill it up to 60.
        QCOMPARE(w->headerBox()->text(),
                 QStringLiteral("*EXP. DATA (T): ABCD0101SB My Soybean experiment time course "
                                "(T) data") +
                     QString(18, QLatin1Char(' ')));
        // Save: the file does not exist yet, so Save As asks where.
        QString offered;
        w->chooseSaveFile = [&](const QString &, const QString &start, const QString &filter,
                                QString *selected) {
            // The three parts are joined with a bar so that one search checks two things: the
            // offered filter ends with the SBT entry, and that same entry is preselected.
            offered = start + QLatin1Char('|') + filter + QLatin1Char('|') + *selected;
            return expected;
        };
        QVERIFY(w->save());
        QVERIFY(offered.contains(QStringLiteral("SBT files (*.SBT)|SBT files (*.SBT)")));
        QVERIFY(readAll(expected).startsWith("*EXP. DATA (T): ABCD0101SB My Soybean"));
        answers.replies = {No};
        w->close();
    }

    void closingAsksAndCanBeCancelled()
    {
        platform::SettingsStore store;
        Answers answers;
        auto w = window(store, answers);
        w->start({});
        w->show();
        // Empty grids: nothing is asked.
        QVERIFY(w->close());
        QVERIFY(answers.seen.isEmpty());

        auto edited = window(store, answers);
        edited->start({});
        edited->show();
        // The edit is on page 2, so the question on closing has to look beyond the first grid.
        auto *model = edited->grid(2)->model();
        model->setData(model->index(1, 1), QStringLiteral("5"), Qt::EditRole);
        answers.replies = {Cancel};
        QVERIFY(!edited->close());
        QCOMPARE(answers.seen.last(), QStringLiteral("Save current file before exiting?"));
        // Yes, then the save dialog cancelled: the window stays.
        answers.replies = {toolcommon::MessageResultYes};
        // Stands for a cancelled save dialog. The Yes to saving was then not carried out, so
        // close() must refuse or the edit would be lost.
        edited->chooseSaveFile = [](const QString &, const QString &, const QString &, QString *) {
            return QString();
        };
        QVERIFY(!edited->close());
        answers.replies = {No};
        QVERIFY(edited->close());

        // An opened file is asked about only once it differs from what was opened or saved
        // last: a save settles the question, a later edit raises it again.
        const QString path = m_suite->file(QStringLiteral("Maize/DEMO2601.MZA"));
        auto opened = window(store, answers);
        opened->start({path});
        opened->show();
        answers.seen.clear();
        QVERIFY(opened->close());
        QVERIFY(answers.seen.isEmpty());
        auto saved = window(store, answers);
        saved->start({path});
        saved->show();
        model = saved->grid(1)->model();
        QVERIFY(model->setData(model->index(0, 3), QStringLiteral("3200"), Qt::EditRole));
        QVERIFY(saved->save());
        answers.seen.clear();
        QVERIFY(saved->close());
        QVERIFY2(answers.seen.isEmpty(), qPrintable(answers.seen.join(QLatin1Char('|'))));
        // close() only hid the window. The object lives on in its unique_ptr, so the model pointer
        // taken earlier is still good for another edit.
        saved->show();
        QVERIFY(model->setData(model->index(0, 3), QStringLiteral("3300"), Qt::EditRole));
        answers.replies = {Cancel};
        QVERIFY(!saved->close());
        QCOMPARE(answers.seen.last(), QStringLiteral("Save current file before exiting?"));
        answers.replies = {No};
        QVERIFY(saved->close());
    }

    // Another file opened over an edited grid: Cancel keeps the grid and its file; No drops
    // the edit and opens the other file.
    void openingOverAnEditOffersASaveFirst()
    {
        const QString a = m_suite->file(QStringLiteral("Maize/DEMO2601.MZA"));
        const QString t = m_suite->file(QStringLiteral("Maize/DEMO2601.MZT"));
        platform::SettingsStore store;
        Answers answers;
        auto w = window(store, answers);
        w->start({a});
        auto *model = w->grid(1)->model();
        QVERIFY(model->setData(model->index(0, 3), QStringLiteral("3200"), Qt::EditRole));
        answers.seen.clear();
        answers.replies = {Cancel};
        QVERIFY(!w->openNamedFile(t, MainWindow::OpenWay::Open));
        QCOMPARE(answers.seen, QStringList{QStringLiteral("Save current file before opening ") + t +
                                           QStringLiteral("?")});
        QCOMPARE(w->document().currentFile, a);
        // Looks at the grid itself: a refused opening must leave both the file name and the
        // unsaved value as they were.
        QCOMPARE(model->data(model->index(0, 3)).toString().trimmed(), QStringLiteral("3200"));

        answers.replies = {No, toolcommon::MessageResultYes};
        QVERIFY(w->openNamedFile(t, MainWindow::OpenWay::Open));
        QCOMPARE(w->document().currentFile, t);
        answers.replies = {No};
        w->close();
    }

    void recentFilesSurviveARestartInOrder()
    {
        platform::SettingsStore store;
        Answers answers;
        const QString a = m_suite->file(QStringLiteral("Maize/DEMO2601.MZA"));
        const QString t = m_suite->file(QStringLiteral("Maize/DEMO2601.MZT"));
        {
            auto w = window(store, answers);
            w->start({});
            w->openNamedFile(a, MainWindow::OpenWay::Recent);
            w->openNamedFile(t, MainWindow::OpenWay::Recent);
            // Opening a again moves it to the front and does not list it twice: the list goes from
            // a, to t a, to a t. Hence the stored count of 2 for three openings.
            w->openNamedFile(a, MainWindow::OpenWay::Recent);
            answers.replies = {No};
            w->close();
        }
        platform::SettingsStore reopened;
        auto w = window(reopened, answers);
        // The list is there before start() is called. This second window is never started, so
        // ProgramStarts stays at the 1 of the first window.
        QCOMPARE(w->recentFiles(), (QStringList{a, t}));
        QCOMPARE(reopened.readInteger(QStringLiteral("Fentro"), QStringLiteral("MRUCount"), 0), 2);
        QCOMPARE(reopened.readInteger(QStringLiteral("Fentro"), QStringLiteral("ProgramStarts"), 0),
                 1);
        answers.replies = {No};
        w->close();
    }

    void columnPropertiesNameAndRescaleAColumn()
    {
        const QString path = m_suite->file(QStringLiteral("Maize/DEMO2601.MZA"));
        platform::SettingsStore store;
        Answers answers;
        auto w = window(store, answers);
        w->start({path});
        observed::Section &s = w->document().sections[0];
        QString label;
        int selected = -1;
        // Rescale HWAM by 10, then name the column CWAM.
        w->execDialog = [&](QDialog &d) {
            // Any other dialog that comes up is rejected, so nothing but the column editor can
            // change the document here.
            auto *editor = qobject_cast<ui::ColumnPropertyEditor *>(&d);
            if (!editor)
                return int(QDialog::Rejected);
            label = editor->columnLabel->text();
            // Read before the hook changes anything, so it shows the entry the editor had picked
            // for the column's present name.
            selected = editor->selectedEntry();
            editor->modifyBox->setChecked(true);
            editor->multiplierBox->setText(QStringLiteral("10"));
            editor->modifyButton->click();
            // CWAM is already the name of the next column. The choice is accepted all the same,
            // and the two columns share the name until that one is excluded below.
            editor->selectEntry(w->variableList().find(QStringLiteral("CWAM")));
            return int(QDialog::Accepted);
        };
        // A right click on the header opens the editor for that column.
        auto *header = w->grid(1)->horizontalHeader();
        // The signal is emitted by hand with a point five pixels inside the section at index 3.
        // The window has to work out the column from that position, and since the call is direct
        // the dialog hook has run when it returns.
        emit header->customContextMenuRequested(QPoint(header->sectionViewportPosition(3) + 5, 5));
        QCOMPARE(label, QStringLiteral("Column 4"));
        QCOMPARE(w->variableList().entries[static_cast<size_t>(selected)].code,
                 QStringLiteral("HWAM"));
        // The cell held 3150, and 3150 times 10 is written with one decimal.
        QCOMPARE(s.cell(0, 3), QStringLiteral("31500.0"));
        QCOMPARE(s.column(3).name, QStringLiteral("CWAM"));
        // The box must be clear again after use. Left ticked, the next column opened in the editor
        // could be rescaled by the same factor.
        QVERIFY(!w->columnEditor().modifyBox->isChecked());

        // Not included: the name goes and the marker comes.
        w->execDialog = [](QDialog &d) {
            if (auto *editor = qobject_cast<ui::ColumnPropertyEditor *>(&d))
                editor->includeBox->setChecked(false);
            return int(QDialog::Accepted);
        };
        w->showColumnProperties(4);
        QVERIFY(s.column(4).name.isEmpty());
        QVERIFY(s.column(4).marked);
        QVERIFY(!w->grid(1)->model()->headerData(4, Qt::Horizontal, Qt::DecorationRole).isNull());

        // A name the list lacks: the append dialog adds it to the T list, for the next load too.
        w->setMode(observed::Kind::T);
        // Set directly in the section, past the editor, to get a name that no entry of the list
        // has. Mode T was chosen first, because the new entry goes to the list of the current
        // kind.
        s.column(5).name = QStringLiteral("XYZ");
        QString notFound;
        w->execDialog = [&](QDialog &d) {
            if (auto *append = qobject_cast<ui::AppendDialog *>(&d)) {
                notFound = append->notFoundLabel->text();
                append->setOption(ui::AppendDialog::AddNew);
                append->descriptionBox->setText(QStringLiteral("A variable of mine"));
                return int(QDialog::Accepted);
            }
            auto *editor = qobject_cast<ui::ColumnPropertyEditor *>(&d);
            editor->includeBox->setChecked(true);
            return int(QDialog::Accepted);
        };
        w->showColumnProperties(5);
        QCOMPARE(notFound, QStringLiteral("The variable XYZ was not found."));
        QCOMPARE(s.column(5).name, QStringLiteral("XYZ"));
        QCOMPARE(s.column(5).description, QStringLiteral("A variable of mine"));
        // Going to A and back to T loads the T list again. Finding XYZ there shows that it was
        // stored and not just added in memory, and its place at the end shows that additions
        // follow the entries from DATA.CDE.
        w->toggleMode();
        w->toggleMode();
        QCOMPARE(w->variableList().entries.back().code, QStringLiteral("XYZ"));

        // A cell's text names its column.
        s.setCell(1, 6, QStringLiteral("laid"));
        w->grid(1)->setCurrentIndex(w->grid(1)->model()->index(1, 6));
        w->useCellAsHeader();
        QCOMPARE(s.column(6).name, QStringLiteral("LAID"));
        answers.replies = {No};
        w->close();
    }

    void scanNamesEveryCellThatIsNoNumber()
    {
        platform::SettingsStore store;
        Answers answers;
        auto w = window(store, answers);
        w->start({m_suite->file(QStringLiteral("Maize/DEMO2601.MZA"))});
        observed::Section &s = w->document().sections[0];
        // Written straight into the section, so the texts are there unexamined when the scan
        // starts. This one is a valid number and too long: the scan rounds it to four decimals and
        // drops the zero, giving the five characters of .1235.
        s.setCell(0, 6, QStringLiteral("0.123456"));
        s.setCell(2, 4, QStringLiteral("1,5"));
        s.setCell(3, 2, QStringLiteral("5 050"));
        w->scanGrid();
        QCOMPARE(s.cell(0, 6), QStringLiteral(".1235"));
        // The scan goes row by row: index (2, 4), named as row 3 column 5, comes before index (3,
        // 2), row 4 column 3, although the latter is further left. The first bad cell gets the
        // full sentence and the others follow in a list.
        QCOMPARE(answers.seen.last(),
                 QStringLiteral("There appears to be non-numeric input in the input grid; data "
                                "is found\nin cell - row 3 column 5. 1,5 is not a valid number."
                                "\nThese cells are not valid numbers either: row 4 column 3 "
                                "(5 050)."));
        // The current cell is moved to the first one named, so the user can correct it at once.
        QCOMPARE(w->grid(1)->currentIndex(), w->grid(1)->model()->index(2, 4));
        QVERIFY(w->statusPanel()->text().isEmpty());
        answers.replies = {No};
        w->close();
    }

    void wizardPreparesATGrid()
    {
        platform::SettingsStore store;
        Answers answers;
        auto w = window(store, answers);
        w->start({});
        w->execDialog = [](QDialog &d) {
            auto &wizard = static_cast<ui::GridWizard &>(d);
            wizard.rowBox->setValue(3);
            wizard.columnBox->setValue(4);
            wizard.tFileButton->setChecked(true);
            return int(QDialog::Accepted);
        };
        w->runWizard();
        const observed::Section &s = w->document().sections[0];
        QCOMPARE(s.rowCount(), 3);
        QCOMPARE(s.columnCount(), 4);
        // The first column is filled with treatment numbers counting from 1, so row index 2 holds
        // 3.
        QCOMPARE(s.cell(2, 0), QStringLiteral("3"));
        // Only the first two columns get names, the two entries that head the T list. The other
        // two stay blank for the user to name.
        QCOMPARE(columnNames(*w, 1), (QStringList{"TRNO", "DATE", "", ""}));
        QCOMPARE(w->document().kind, observed::Kind::T);
        QCOMPARE(w->document().header.title,
                 QStringLiteral("My Maize experiment time course (T) data"));
        QVERIFY(w->headerBox()->text().startsWith(QStringLiteral("*EXP. DATA (T): ")));
        answers.replies = {No};
        w->close();
    }

    void importsReplaceOnlyWhatTheAnswerSays()
    {
        platform::SettingsStore store;
        Answers answers;
        auto w = window(store, answers);
        w->start({m_suite->file(QStringLiteral("Maize/DEMO2601.MZT"))});
        const QString csv = m_suite->file(QStringLiteral("obs.csv"));
        QFile f(csv);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1,2,3\r\n4,5,6\r\n");
        f.close();
        // No: only the active page is replaced.
        w->setActivePage(2);
        answers.replies = {No};
        QVERIFY(w->openNamedFile(csv, MainWindow::OpenWay::Open));
        QCOMPARE(w->document().sections[1].rowCount(), 2);
        QCOMPARE(w->document().sections[1].cell(1, 2), QStringLiteral("6"));
        // The CSV file has no header names, so its columns carry the marker until they are named.
        QVERIFY(w->document().sections[1].column(0).marked);
        // Page 1 keeps the T file's data, which shows that the answer No confined the import to
        // the active page.
        QCOMPARE(w->document().sections[0].cell(0, 1), QStringLiteral("26150"));
        QVERIFY(w->headerBox()->text().startsWith(
            QStringLiteral("*EXP. DATA (T): INSI0601?? My experiment time course (T) data")));
        // The document still belongs to the T file.
        QCOMPARE(w->document().currentFile, m_suite->file(QStringLiteral("Maize/DEMO2601.MZT")));

        // The import changed the grids: another file is opened only after the offer to save
        // them (answered No here). An unknown extension asks; No loads nothing.
        const QString xyz = m_suite->file(QStringLiteral("obs.XYZ"));
        QVERIFY(QFile::copy(csv, xyz));
        answers.seen.clear();
        // Replies for the questions in their order: the first No declines saving the changed
        // grids, the last No declines reading the file as text. That last one makes
        // openNamedFile() return false.
        answers.replies = {No, toolcommon::MessageResultYes, No};
        QVERIFY(!w->openNamedFile(xyz, MainWindow::OpenWay::Open));
        QCOMPARE(answers.seen.first(),
                 QStringLiteral("Save current file before opening ") + xyz + QStringLiteral("?"));
        QCOMPARE(answers.seen.last(),
                 QStringLiteral("This format is not recognized.  Attempt to load it as a text "
                                "file?"));

        // A file dropped on grid 1 is loaded as Open loads it.
        w->setActivePage(1);
        // The path travels as plain text, so the grid has to accept a text drop and not only a
        // list of URLs.
        QMimeData mime;
        mime.setText(csv);
        w->show();
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        // Events go to the viewport, the part of an item view that receives drags. sendEvent()
        // returns after the event was handled, so the result can be checked directly.
        QCoreApplication::sendEvent(w->grid(1)->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        answers.replies = {No, toolcommon::MessageResultYes, toolcommon::MessageResultYes};
        QCoreApplication::sendEvent(w->grid(1)->viewport(), &drop);
        QVERIFY2(
            answers.seen.contains(QStringLiteral("Loading the file ") + csv + QStringLiteral(".")),
            qPrintable(answers.seen.join(QLatin1Char('|'))));
        QCOMPARE(w->document().sections[0].cell(0, 0), QStringLiteral("1"));
        QCOMPARE(w->recentFiles().first(), csv);
        answers.replies = {No};
        w->close();
    }

    void aSecondStartHandsItsFileOver()
    {
        platform::SettingsStore store;
        Answers answers;
        auto w = window(store, answers);
        w->start({});
        // A channel name different from the "Fentro" that main() claims, so an editor already
        // running for the same user is not drawn into the test.
        const QString name = toolcommon::InstanceChannel::nameFor(QStringLiteral("FentroTest"));
        toolcommon::InstanceChannel channel;
        // The channel must be listening before the file is handed over, or there is nobody to take
        // it.
        QVERIFY(channel.listen(name));
        connect(&channel, &toolcommon::InstanceChannel::fileReceived, w.get(),
                [&w](const QString &path) { w->openFile(path); });
        const QString path = m_suite->file(QStringLiteral("Maize/DEMO2601.MZT"));
        QVERIFY(toolcommon::InstanceChannel::handOver(name, path));
        // The path arrives through the event loop after handOver() has returned. QTRY_COMPARE
        // keeps events running until the value matches or the time runs out; a plain comparison
        // would look too early.
        QTRY_COMPARE(w->document().currentFile, path);
        QCOMPARE(w->document().kind, observed::Kind::T);
        answers.replies = {No};
        w->close();
    }

    // File > Print grid asks the print dialog (titled "Print") and prints the open section on
    // the printer chosen; Cancel prints nothing.
    void printGridMenuPrintsOnTheChosenPrinter()
    {
        platform::SettingsStore store;
        Answers answers;
        auto w = window(store, answers);
        w->start({m_suite->file(QStringLiteral("Maize/DEMO2601.MZA"))});
        // Found by its object name, so renaming the action breaks this test even when the menu
        // still works.
        QAction *print = w->findChild<QAction *>(QStringLiteral("printAction"));
        QVERIFY(print);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("grid.pdf"));
        {
            // Answers the print dialog for as long as it lives. The braces end it before the
            // second one, with the other answer, takes over.
            toolcommon::PrintDialogAnswer cancel(false, pdf);
            print->trigger();
            QCOMPARE(cancel.asked.size(), size_t(1));
            // Apart from showing that Cancel prints nothing, this makes sure that the PDF found at
            // the end comes from the second print.
            QVERIFY(!QFile::exists(pdf));
        }
        {
            toolcommon::PrintDialogAnswer printIt(true, pdf);
            print->trigger();
            QCOMPARE(printIt.asked.size(), size_t(1));
            QCOMPARE(printIt.asked[0].title, QStringLiteral("Print"));
        }
        QVERIFY(readAll(pdf).startsWith("%PDF"));
        answers.replies = {No};
        w->close();
    }

    void printingWritesAPdfAndSetupRecreatesTheTables()
    {
        platform::SettingsStore store;
        Answers answers;
        auto w = window(store, answers);
        w->start({m_suite->file(QStringLiteral("Maize/DEMO2601.MZA"))});
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("grid.pdf")));
        w->printSection(printer);
        QVERIFY(readAll(dir.filePath(QStringLiteral("grid.pdf"))).startsWith("%PDF"));

        bool buttonShown = false;
        // The setup dialog itself is rejected after the button was pressed. The tables are
        // recreated all the same, so the button acts at once and does not wait for OK.
        w->execDialog = [&](QDialog &d) {
            auto *button = d.findChild<QPushButton *>(QStringLiteral("recreateButton"));
            buttonShown = button && d.findChild<QListWidget *>() != nullptr;
            if (button)
                button->click();
            return int(QDialog::Rejected);
        };
        answers.replies = {toolcommon::MessageResultYes};
        w->showSetup();
        QVERIFY(buttonShown);
        QCOMPARE(answers.seen.last(),
                 QStringLiteral("This will force the recreation of A and T file databases.  "
                                "Continue?"));
        // Built again from DATA.CDE at once.
        QCOMPARE(w->variableList().entries[1].code, QStringLiteral("TNAM"));
        answers.replies = {No};
        w->close();

        // Without DATA.CDE the button only informs.
        QVERIFY(QFile::remove(m_suite->file(QStringLiteral("DATA.CDE"))));
        Answers quiet;
        // Uses another program folder, in which no variable tables were built. With DATA.CDE
        // removed too, the list has no source left and must be empty.
        auto bare = std::make_unique<MainWindow>(store, dir.path());
        quiet.attach(*bare);
        // An empty result stands for a cancelled folder choice, so the window has to go on without
        // a suite folder that has DATA.CDE.
        bare->chooseFolder = [](const QString &, const QString &) { return QString(); };
        bare->start({});
        QVERIFY(quiet.seen.first().endsWith(
            QStringLiteral("DATA.CDE could not be found!  Default variable list will be used.")));
        QCOMPARE(bare->variableList().count(), 0);
        bare->recreateVariableTables();
        QCOMPARE(quiet.seen.last(),
                 QStringLiteral("There is no data.cde file to recreate the databases."));
        bare->close();
    }

    // Checks nothing itself; it leaves a picture of the window with the T file open for a person
    // to look at.
    void screenshot()
    {
        platform::SettingsStore store;
        Answers answers;
        auto w = window(store, answers);
        w->start({m_suite->file(QStringLiteral("Maize/DEMO2601.MZT"))});
        w->show();
        testsupport::saveScreenshot(w.get(), QStringLiteral("fentro.png"));
        answers.replies = {No};
        w->close();
    }
};

// The .moc file included next is needed because a class with Q_OBJECT is defined in this source
// file and not in a header. Without it the class's meta-object code would be missing and the
// program would not link.
KAVEL_QTEST_MAIN(FentroWindowTest)
#include "fentro_uitest.moc"
