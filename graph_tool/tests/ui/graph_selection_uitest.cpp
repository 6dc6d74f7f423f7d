// Variable Selection driven as a user drives it, on a temporary suite folder: marks across
// files, Next to the plot and Back, and a reading cancelled half way.
#include "graph_tool/core/marks.h"
#include "graph_tool/core/open_files.h"
#include "graph_tool/tests/ui/graph_fixture.h"
#include "graph_tool/ui/main_window.h"
#include "graph_tool/ui/selection_window.h"
#include "platform/testsupport/qtest_main.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/progress_dialog.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace penvik;
using namespace penviktest;

namespace
{

// Every table of the temporary database with its rows, in stored order.
QStringList tableContents(const QSqlDatabase &db)
{
    // Flattens the database to text so that two moments can be compared with one QCOMPARE. Each
    // table gives a "[name]" line, even when it has no rows, then one line per row with the cells
    // joined by "|". NULL and an empty text look the same here.
    QStringList out;
    QStringList tables;
    {
        // The names are collected first and this query destroyed at the end of the block, so it is
        // no longer open while the tables themselves are read.
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        while (q.next())
            tables << q.value(0).toString();
    }
    for (const QString &t : tables) {
        out << QStringLiteral("[") + t + QStringLiteral("]");
        QSqlQuery q(db);
        // ORDER BY rowid fixes the row order; without it SQLite promises none, and equal tables
        // could compare as different. The quotes allow table names that are not plain identifiers.
        q.exec(QStringLiteral("SELECT * FROM \"") + t + QStringLiteral("\" ORDER BY rowid"));
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < q.record().count(); ++c)
                cells << q.value(c).toString();
            out << cells.join(QLatin1Char('|'));
        }
    }
    return out;
}

} // namespace

// Each test copies the demo outputs into its own suite, opens them through MainWindow with a
// prepared choice of files, and then works the lists of SelectionWindow. Ticks are checked against
// the tables of the window's database as well as on screen, since one can be right while the other
// is stale. A MessageBoxRecorder collects the messages, so a test can assert both the expected
// ones and that there were no others. SelectionWindow pointers are fetched again after a reload,
// Next or Back, because the window is replaced.
class GraphSelectionTest : public QObject
{
    Q_OBJECT
private slots:
    void marksAcrossFilesClearAllAndReload();
    void nextBuildsThePlotAndBackKeepsTheChoice();
    void cancelledReadingKeepsThePreviousSelection();
    void variablesAndRunsReadWhole();
};

void GraphSelectionTest::marksAcrossFilesClearAllAndReload()
{
    // A mark holds at most one X and one Y, with X first. Unticking removes only its own letter,
    // and taking away the last one gives an empty text.
    QCOMPARE(nextMark(QString(), Axis::X, true), QStringLiteral("X"));
    QCOMPARE(nextMark(QStringLiteral("X"), Axis::Y, true), QStringLiteral("XY"));
    QCOMPARE(nextMark(QStringLiteral("XY"), Axis::X, false), QStringLiteral("Y"));
    QCOMPARE(nextMark(QStringLiteral("Y"), Axis::Y, false), QString());

    Installed in;
    runDemo(in.suite.path());
    // The second file is a copy, so both have the same variables in the same rows, and a mark in
    // the wrong table can only come from mixing up the files.
    copyFile(QDir(in.maize()).filePath(QStringLiteral("PlantGro.OUT")),
             QDir(in.maize()).filePath(QStringLiteral("Second.OUT")));
    in.state.OptTimeSeries = 0; // a scatter plot shows the X list
    toolcommon::MessageBoxRecorder boxes;
    std::optional<ChosenSelection> next =
        ChosenSelection{in.maize(), {"PlantGro.OUT", "Second.OUT"}};
    MainWindow window(in.state, choosing(&next));
    QVERIFY(window.load());
    window.openFiles();
    QCOMPARE(in.state.OptShowLine, 1); // two output files
    // Lists the marks of one table as "LAID=XY". Only NULL counts as unmarked: a mark stored as
    // empty text would appear as "LAID=" and fail the isEmpty checks below.
    auto marks = [&](const QString &table) {
        QStringList out;
        QSqlQuery q(window.database());
        q.exec(QStringLiteral("SELECT VariableID || '=' || ifnull(Selected, '') FROM ") + table +
               QStringLiteral(" WHERE Selected IS NOT NULL ORDER BY rowid"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    // The option is set again after the files are read, and the window closed and reopened so that
    // it is built with it; the mode check confirms that the X list is in use.
    in.state.OptTimeSeries = 0;
    window.closeSelection();
    window.showSelection();
    SelectionWindow *sel = window.selectionWindow();
    QCOMPARE(sel->mode(), SelectionMode::Scatter);
    // X on LAID of the first file, Y on LAID too: "XY".
    sel->xList()->item(1)->setCheckState(Qt::Checked);
    sel->yList()->item(1)->setCheckState(Qt::Checked);
    QCOMPARE(marks(QStringLiteral("O1_List")), QStringList({"LAID=XY"}));
    // One X across files: X on the second file's CWAD drops the first file's X, keeps its Y.
    sel->fileList()->setCurrentIndex(1);
    sel->xList()->item(2)->setCheckState(Qt::Checked);
    QCOMPARE(marks(QStringLiteral("O1_List")), QStringList({"LAID=Y"}));
    QCOMPARE(marks(QStringLiteral("O2_List")), QStringList({"CWAD=X"}));
    // Runs chosen in one output file are chosen in all.
    sel->runList()->item(2)->setCheckState(Qt::Checked);
    // The tick was made with the second file shown, but the first file's table is read. Row 2
    // counts from 0, so it is run number 3.
    QSqlQuery q(window.database());
    q.exec(QStringLiteral("SELECT RunNumber FROM O1_File_Info WHERE Selected = 'Y'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 3);
    // Ends the read before the tables change: SQLite refuses to drop a table while a SELECT on it
    // is still open.
    q.finish();
    // Clear All.
    sel->findChild<QPushButton *>(QStringLiteral("clearAll"))->click();
    QVERIFY(marks(QStringLiteral("O1_List")).isEmpty());
    QVERIFY(marks(QStringLiteral("O2_List")).isEmpty());
    // Reload after a new run of the model: new data, marks gone, first file shown.
    sel->yList()->item(0)->setCheckState(Qt::Checked);
    runDemo(in.suite.path());
    sel->findChild<QPushButton *>(QStringLiteral("reloadData"))->click();
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('\n'))));
    // The reload puts a new window in place of sel, possibly only after events have run. From here
    // sel serves for comparing addresses at most and must not be dereferenced.
    QTRY_VERIFY(window.selectionWindow() && window.selectionWindow() != sel);
    QCOMPARE(window.selectionWindow()->fileList()->currentIndex(), 0);
    QVERIFY(marks(QStringLiteral("O2_List")).isEmpty());
    // The boxes show what is stored: nothing ticked, in either file.
    QVERIFY(marks(QStringLiteral("O1_List")).isEmpty());
    // Empty tables do not prove empty boxes, so both files are shown in turn and each tick read
    // from the widgets.
    for (int file : {0, 1}) {
        window.selectionWindow()->fileList()->setCurrentIndex(file);
        for (QListWidget *l :
             {window.selectionWindow()->xList(), window.selectionWindow()->yList()})
            for (int i = 0; i < l->count(); ++i)
                QCOMPARE(l->item(i)->checkState(), Qt::Unchecked);
    }
    window.selectionWindow()->fileList()->setCurrentIndex(0);
    QCOMPARE(in.state.OutFileNames, QStringList({"PlantGro.OUT", "Second.OUT"}));
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('\n'))));
}

void GraphSelectionTest::nextBuildsThePlotAndBackKeepsTheChoice()
{
    Installed in;
    runDemo(in.suite.path());
    toolcommon::MessageBoxRecorder boxes;
    std::optional<ChosenSelection> next = ChosenSelection{in.maize(), {"PlantGro.OUT"}};
    MainWindow window(in.state, choosing(&next));
    QVERIFY(window.load());
    window.openFiles();
    in.state.OptXAxis = 0;
    SelectionWindow *sel = window.selectionWindow();
    QVERIFY(sel);
    // Each message of Next, with the window staying open.
    sel->nextButton()->click();
    // value(0) gives an empty text when no message came, so a missing message fails the comparison
    // instead of reading past the list.
    QCOMPARE(boxes.texts().value(0), QStringLiteral("You must select a variable."));
    int laid = -1;
    // The row is found by the variable's code stored with the item, not by the text shown. If LAID
    // is absent, laid stays -1 and the next check stops the test.
    for (int i = 0; i < sel->yList()->count(); ++i)
        if (sel->yList()->item(i)->data(Qt::UserRole + 1).toString() == QLatin1String("LAID"))
            laid = i;
    QVERIFY(laid >= 0);
    sel->yList()->item(laid)->setCheckState(Qt::Checked);
    QTest::keyClick(sel, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(boxes.texts().value(1), QStringLiteral("Please select Run(s)."));
    QCOMPARE(window.selectionWindow(), sel);
    sel->runList()->item(0)->setCheckState(Qt::Checked);
    sel->runList()->item(2)->setCheckState(Qt::Checked);
    QTest::keyClick(sel, Qt::Key_Return);
    // Still two messages, so the third Next was accepted.
    QCOMPARE(boxes.texts().size(), 2);
    // The chart window replaces Variable Selection.
    QTRY_VERIFY(!window.selectionWindow());
    QVERIFY(window.chartWindow());
    QVERIFY(QFile::exists(QDir(in.state.ProgramFolder).filePath(QStringLiteral("Graph_Data.txt"))));
    // One variable for two runs gives two simulated series.
    QCOMPARE(in.state.Plot->countOf(SeriesKind::SimulatedY), 2);
    // Back: the same file and marks.
    window.chartWindow()->findChild<QPushButton *>(QStringLiteral("back"))->click();
    QTRY_VERIFY(window.selectionWindow());
    QVERIFY(!window.chartWindow());
    QVERIFY(!in.state.KeepSimObsList);
    SelectionWindow *again = window.selectionWindow();
    QCOMPARE(again->fileList()->currentText(), QStringLiteral("PlantGro.OUT"));
    // The row number found earlier still holds, because the same file fills the list again in the
    // same order.
    QCOMPARE(again->yList()->item(laid)->checkState(), Qt::Checked);
    QCOMPARE(again->runList()->item(2)->checkState(), Qt::Checked);
    // The run between the two chosen ones must stay unticked, which rules out a Back that simply
    // ticks them all.
    QCOMPARE(again->runList()->item(1)->checkState(), Qt::Unchecked);
}

void GraphSelectionTest::cancelledReadingKeepsThePreviousSelection()
{
    Installed in;
    runDemo(in.suite.path());
    // A large output: the demo's runs many times over.
    QFile demo(QDir(in.maize()).filePath(QStringLiteral("PlantGro.OUT")));
    QVERIFY(demo.open(QIODevice::ReadOnly));
    const QByteArray runs = demo.readAll();
    QFile big(QDir(in.maize()).filePath(QStringLiteral("Large.OUT")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // The 150 copies make the reading long enough to report progress on the way, so that it can be
    // stopped between 30 and 90 percent.
    for (int i = 0; i < 150; ++i)
        big.write(runs);
    // Closing flushes what is still buffered, so the program reads the full file later.
    big.close();

    toolcommon::MessageBoxRecorder boxes;
    std::optional<ChosenSelection> next = ChosenSelection{in.maize(), {"PlantGro.OUT"}};
    MainWindow window(in.state, choosing(&next));
    QVERIFY(window.load());
    window.openFiles();
    QVERIFY(window.selectionWindow());
    const int variables = window.selectionWindow()->yList()->count();
    const QStringList tables = tableContents(window.database());
    // Guards the comparison at the end: two empty snapshots would also be equal.
    QVERIFY(tables.contains(QStringLiteral("[O1_OUT]")));
    const ProgramState before = in.state;

    // Close Variable Selection, open the large output and cancel once a third is read.
    window.selectionWindow()->findChild<QPushButton *>(QStringLiteral("closeSelection"))->click();
    QTRY_VERIFY(!window.selectionWindow());
    auto *fileMenu = qobject_cast<QMenu *>(window.fileOpenAction()->associatedObjects().value(0));
    QVERIFY(fileMenu);
    // No menu is really popped up, so its signal is sent by hand before the action's enabled state
    // is checked; a disabled action would ignore trigger().
    emit fileMenu->aboutToShow();
    QVERIFY(window.fileOpenAction()->isEnabled());
    int cancelledAt = -1;
    // The progress dialog is created and finished inside trigger(), so the test cannot fetch it
    // afterwards. The observer receives it at creation and connects to it, with the dialog as
    // context so that the connection ends with it.
    toolcommon::ProgressDialog::setCreationObserver([&cancelledAt](toolcommon::ProgressDialog *d) {
        QObject::connect(d, &toolcommon::ProgressDialog::progressReported, d,
                         [&cancelledAt, d](int percent) {
                             // Acts on the first report of 30 or more. If that is 33, cancelledAt
                             // becomes 33 and Cancel is clicked; later reports find
                             // cancelRequested() true and change nothing.
                             if (percent >= 30 && !d->cancelRequested()) {
                                 cancelledAt = percent;
                                 d->findChild<QPushButton *>()->click();
                             }
                         });
    });
    // The window's chooser keeps a pointer to next and reads it when called, so assigning here
    // changes what the following Open returns.
    next = ChosenSelection{in.maize(), {"Large.OUT"}};
    window.fileOpenAction()->trigger();
    // The observer is static and refers to the local cancelledAt, so it must be removed before
    // this function returns.
    toolcommon::ProgressDialog::setCreationObserver({});
    // The starting value of -1 fails here if no progress was reported, and the upper bound shows
    // that the reading was cut short, not completed.
    QVERIFY2(cancelledAt >= 30 && cancelledAt < 90, qPrintable(QString::number(cancelledAt)));
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('\n'))));

    // Nothing changed: the tables, the chosen files and the window's commands.
    QCOMPARE(tableContents(window.database()), tables);
    QCOMPARE(in.state.OutFileNames, before.OutFileNames);
    QCOMPARE(in.state.ChosenFiles, before.ChosenFiles);
    QCOMPARE(in.state.LastChosenNames, before.LastChosenNames);
    QCOMPARE(in.state.SelectionCaption, before.SelectionCaption);
    QCOMPARE(in.state.FilesToOpen, before.FilesToOpen);
    QVERIFY(window.isEnabled());
    QVERIFY(window.fileOpenAction()->isEnabled());
    QVERIFY(window.selectionAction()->isEnabled());
    // Variable Selection shows the previous selection again.
    window.selectionAction()->trigger();
    QVERIFY(window.selectionWindow());
    QCOMPARE(window.selectionWindow()->fileList()->currentText(), QStringLiteral("PlantGro.OUT"));
    QCOMPARE(window.selectionWindow()->yList()->count(), variables);
}

// The lists widen with the window, while the workspace has room, until every variable and run
// reads whole: no description cut behind a sideways scroll bar.
void GraphSelectionTest::variablesAndRunsReadWhole()
{
    Installed in;
    runDemo(in.suite.path());
    toolcommon::MessageBoxRecorder boxes;
    std::optional<ChosenSelection> next = ChosenSelection{in.maize(), {"PlantGro.OUT"}};
    MainWindow window(in.state, choosing(&next));
    QVERIFY(window.load());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.openFiles();
    SelectionWindow *sel = window.selectionWindow();
    QVERIFY(sel);
    QCOMPARE(sel->mode(), SelectionMode::TimeSeries);
    // Collects the items whose wanted width is greater than the viewport, the area left after the
    // frame and any scroll bar. Returning their texts lets a failure name them.
    auto cut = [](const QListWidget *l) {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            if (l->sizeHintForIndex(l->model()->index(i, 0)).width() > l->viewport()->width())
                out << l->item(i)->text();
        return out;
    };
    // Empty lists would pass the width checks without testing anything.
    QVERIFY(sel->yList()->count() > 0 && sel->runList()->count() > 0);
    // Retried while events run, since the layout may need several passes to reach its final width.
    QTRY_VERIFY2(cut(sel->yList()).isEmpty(), qPrintable(cut(sel->yList()).join(", ")));
    QTRY_VERIFY2(cut(sel->runList()).isEmpty(), qPrintable(cut(sel->runList()).join(", ")));
    // The window stays inside the workspace.
    const QWidget *frame = sel->parentWidget();
    // right() is x + width - 1, so a frame that fills an 800 pixel workspace exactly ends at 799
    // and still passes.
    QVERIFY(frame->x() >= 0 && frame->geometry().right() < frame->parentWidget()->width());
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('\n'))));
}

KAVEL_QTEST_MAIN(GraphSelectionTest)
#include "graph_selection_uitest.moc"
