// Penvik's windows driven as a user drives them, on a temporary suite folder.
#include "crop_model_stand_in/core/run.h"
#include "graph_tool/core/marks.h"
#include "graph_tool/core/open_files.h"
#include "graph_tool/core/option_file.h"
#include "graph_tool/core/start_up.h"
#include "graph_tool/ui/chart_window.h"
#include "graph_tool/ui/data_export_window.h"
#include "graph_tool/ui/file_preview.h"
#include "graph_tool/ui/graph_windows.h"
#include "graph_tool/ui/main_window.h"
#include "graph_tool/ui/options_dialog.h"
#include "graph_tool/ui/selection_window.h"
#include "graph_tool/ui/splash_window.h"
#include "graph_tool/ui/statistic_window.h"
#include "platform/settings_store.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "platform/testsupport/write_limit.h"
#include "platform/text_io.h"
#include "shell/core/outputs.h"
#include "tool_common/core/main_form_services.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/progress_dialog.h"

#include <QAbstractButton>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QXYSeries>
#include <QtTest>

using namespace penvik;

namespace
{

void copyFile(const QString &from, const QString &to)
{
    // QFile::copy refuses to overwrite, so an earlier copy has to go first; removing a file that
    // does not exist does no harm.
    QFile::remove(to);
    QVERIFY(QFile::copy(from, to));
    // A copy takes over the permissions of its source, so a read-only source would otherwise leave
    // a file that the program cannot rewrite.
    QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// Runs the stand-in on DEMO2601 treatments 1-4 in the suite's Maize folder.
void runDemo(const QString &suite)
{
    const QString maize = QDir(suite).filePath(QStringLiteral("Maize"));
    // The heading is padded so that its columns end where the numbers below end: "@FILEX" and 88
    // blanks make 94 characters, and TRTNO then ends at 99, as does the first number (92 + 7).
    std::vector<std::string> lines = {"$BATCH(MAIZE)", "!",
                                      "@FILEX" + std::string(88, ' ') +
                                          "TRTNO     RP     SQ     OP     CO"};
    for (int t : {1, 2, 3, 4}) {
        // The path fills 92 characters. leftJustified does not cut a longer text, so a very long
        // temporary path would push the numbers out of their columns.
        QByteArray line = (maize + "/DEMO2601.MZX").toLatin1().leftJustified(92, ' ');
        // Each number takes seven characters, so treatment 3 is written as 3, 1, 0, 1, 0 ending at
        // columns 99, 106, 113, 120 and 127.
        for (int v : {t, 1, 0, 1, 0})
            line += QByteArray::number(v).rightJustified(7, ' ');
        lines.push_back(line.toStdString());
    }
    // The name must be the one passed to runModel below, which reads the batch from the same
    // folder.
    QVERIFY(
        platform::writeTextLines(QDir(maize).filePath(QStringLiteral("KAVBatch.v45")), lines).ok);
    const standin::RunSummary run =
        standin::runModel({"MZKAV045", "B", "KAVBatch.v45"}, maize, suite);
    // A failed check here returns from runDemo alone; the calling test carries on but is already
    // marked as failed.
    QCOMPARE(run.exitCode, 0);
}

// A program folder inside the suite (Tools/Penvik) with the installed files.
struct Installed {
    // Declared first, so the temporary folder exists before the constructor asks it for paths and
    // is destroyed after the other two members.
    testsupport::TempSuite suite;
    QString program;
    ProgramState state;
    Installed()
    {
        program = suite.file(QStringLiteral("Tools/Penvik"));
        // mkpath also creates the Tools folder above it.
        QDir().mkpath(program);
        for (const char *f : {"Option.txt", "Manual_Penvik.html", "WebSite.txt"})
            copyFile(QStringLiteral(GRAPH_INSTALL_DATA "/") + QLatin1String(f),
                     QDir(program).filePath(QLatin1String(f)));
        // This folder is where the tests later look for Option.txt, GraphCreateTEMP.db and
        // Graph_Data.txt.
        state.ProgramFolder = program;
    }
    QString maize() const { return suite.file(QStringLiteral("Maize")); }
};

// Every point of every drawn series lies within the chart's axes.
void expectEveryPointInside(QChart *chart)
{
    const auto horizontal = chart->axes(Qt::Horizontal);
    const auto vertical = chart->axes(Qt::Vertical);
    // QVERIFY leaves this helper and not the calling test, so a caller that goes on to use the
    // axes should ask QTest::currentTestFailed first.
    QVERIFY(!horizontal.isEmpty() && !vertical.isEmpty());
    double xMin = 0, xMax = 0;
    if (auto *d = qobject_cast<QDateTimeAxis *>(horizontal.first())) {
        // Points on a date axis carry milliseconds since the epoch as their x, so the limits are
        // put in the same unit.
        xMin = double(d->min().toMSecsSinceEpoch());
        xMax = double(d->max().toMSecsSinceEpoch());
    } else {
        auto *v = qobject_cast<QValueAxis *>(horizontal.first());
        QVERIFY(v);
        xMin = v->min();
        xMax = v->max();
    }
    auto *y = qobject_cast<QValueAxis *>(vertical.first());
    QVERIFY(y);
    // Counted so that a chart without a single point cannot pass by having nothing to compare.
    int points = 0;
    for (QAbstractSeries *series : chart->series()) {
        auto *xy = qobject_cast<QXYSeries *>(series);
        // Lines and scatter series are both QXYSeries; a series of another kind fails here instead
        // of being skipped.
        QVERIFY(xy);
        for (const QPointF &p : xy->points()) {
            ++points;
            QVERIFY2(p.x() >= xMin && p.x() <= xMax,
                     qPrintable(xy->name() + QStringLiteral(" x %1").arg(p.x())));
            QVERIFY2(p.y() >= y->min() && p.y() <= y->max(),
                     qPrintable(xy->name() + QStringLiteral(" y %1").arg(p.y())));
        }
    }
    QVERIFY(points > 0);
    // Round tick values: the ends are whole multiples of the step between ticks.
    const double step = (y->max() - y->min()) / (y->tickCount() - 1);
    // For an axis from 0 to 2.5 with 6 ticks the step is 0.5 and the remainder 0. std::remainder
    // takes the nearest multiple, so a rounding error gives a tiny value and not almost a whole
    // step. Adding 1.0 is needed because QCOMPARE compares doubles relative to their size, which
    // does not work near zero.
    QCOMPARE(std::remainder(y->min(), step) + 1.0, 1.0);
    QCOMPARE(std::remainder(y->max(), step) + 1.0, 1.0);
}

// Gives -1 when the query fails, so a missing table can be told from an empty one, which gives 0.
// The name goes into the SQL unquoted and must be a plain identifier.
int rowsOf(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) || !q.next())
        return -1;
    return q.value(0).toInt();
}

// Every table of the temporary database with its rows, in stored order.
QStringList tableContents(const QSqlDatabase &db)
{
    QStringList out;
    QStringList tables;
    {
        // The query lives in its own block, so it is released before the tables themselves are
        // read.
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        while (q.next())
            tables << q.value(0).toString();
    }
    for (const QString &t : tables) {
        // The bracketed name separates the tables and lets a test look for one, as with
        // "[O1_OUT]"; an empty table still adds this line.
        out << QStringLiteral("[") + t + QStringLiteral("]");
        QSqlQuery q(db);
        // Ordering by rowid makes two dumps of unchanged data equal line by line, so they can be
        // compared as lists.
        q.exec(QStringLiteral("SELECT * FROM \"") + t + QStringLiteral("\" ORDER BY rowid"));
        while (q.next()) {
            QStringList cells;
            // NULL and an empty text both become an empty cell, so a dump does not tell them
            // apart.
            for (int c = 0; c < q.record().count(); ++c)
                cells << q.value(c).toString();
            out << cells.join(QLatin1Char('|'));
        }
    }
    return out;
}

// Replaces the file chooser with one that answers from *next. The pointer is followed at each
// call, so the variable must outlive the window and may change between two openFiles calls. A null
// pointer is fine as long as the test never opens files.
MainWindowServices choosing(std::optional<ChosenSelection> *next)
{
    MainWindowServices s;
    s.chooseFiles = [next](QWidget *, const QString &, const QString &, const QStringList &) {
        // The choice is copied and left in place, so another openFiles without a new assignment
        // chooses the same files again; an empty optional means Cancel.
        auto chosen = *next;
        return chosen;
    };
    s.chooseDataCde = [](QWidget *) { return QString(); };
    return s;
}

} // namespace

// The class has no fields: each slot makes its own state and windows, so a slot can be run by
// itself and a new one needs no place in an order.
class GraphWindowsTest : public QObject
{
    Q_OBJECT
private slots:
    void optionsDialogFitsASmallScreen();
    void commandLines_data();
    void commandLines();
    void commandLineFile();
    void callerStartListsTheFileItsVariablesAndRuns();
    void fileOpenRoads();
    void optionsDialogWritesOptionFile();
    void optionsDialogRules();
    void aboutLinks_data();
    void aboutLinks();
    void splashClosesAfterTwoSeconds();
    void previewShowsTheFile();
    void waitWindowsAndScaling();
    void stringTable();
    void marksAcrossFilesClearAllAndReload();
    void positionKeptInTwips();
    void nextBuildsThePlotAndBackKeepsTheChoice();
    void cancelledReadingKeepsThePreviousSelection();
    void chartSeriesStatisticsAndExports();
    void chartAxesHoldEverySeriesAndTheTablesTheirRows();
    void twentySeasonsAllShow();
};

// Each row gives a text and the kind, file list and file count expected from it. Qt Test pairs
// this function with commandLines by its name, and the columns must keep the names and types
// fetched there.
void GraphWindowsTest::commandLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("files");
    QTest::addColumn<int>("count");
    QTest::addRow("empty") << "" << int(CommandLineKind::Empty) << "" << 0;
    QTest::addRow("blanks") << "   " << int(CommandLineKind::Blank) << "" << 0;
    // Two folders and a file are the least a caller must pass; one item or two give NotEnough and
    // leave the state without files.
    QTest::addRow("one item") << "C:\\KAVEL45" << int(CommandLineKind::NotEnough) << "" << 0;
    QTest::addRow("two items") << "a,b" << int(CommandLineKind::NotEnough) << "" << 0;
    // The first two items are the folders and the third the file, so the count is 1 and the list
    // is the name behind a backslash.
    QTest::addRow("three items") << "C:\\KAVEL45,C:\\out,GROWTH.OUT" << int(CommandLineKind::Caller)
                                 << "\\GROWTH.OUT" << 1;
    QTest::addRow("four with blanks") << " C:\\KAVEL45 , C:\\out , A.OUT , B.OUT "
                                      << int(CommandLineKind::Caller) << "\\ A.OUT B.OUT" << 2;
}

void GraphWindowsTest::commandLines()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, files);
    QFETCH(int, count);
    const CommandLine line = parseCommandLine(text);
    QCOMPARE(int(line.kind), kind);
    // Starts from defaults for each row, so values left by an earlier text cannot make this one
    // pass.
    ProgramState s;
    applyCommandLine(s, line);
    QCOMPARE(s.CommandLineFiles, files);
    QCOMPARE(s.ChosenFileCount, count);
    QCOMPARE(s.StartedByCaller, kind == int(CommandLineKind::Caller));
    // The folders are compared for the two Caller rows alone. Both name the same pair, so the row
    // with blanks passes only when the blanks around each folder are removed.
    if (s.StartedByCaller) {
        QCOMPARE(s.DataFolder, QStringLiteral("C:\\KAVEL45"));
        QCOMPARE(s.OutputFolder, QStringLiteral("C:\\out"));
    }
}

void GraphWindowsTest::commandLineFile()
{
    QTemporaryDir dir;
    QVERIFY(writeCommandLineFile(dir.path(), QStringLiteral(" a , b ")).ok);
    QFile f(dir.filePath(QStringLiteral("CommandLine.txt")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Read as raw bytes: the blanks around the text are kept and the line ends in CR LF on every
    // platform.
    QCOMPARE(f.readAll(), QByteArray(" a , b \r\n"));
    // A single argument comes through commandText unchanged, commas and slashes included.
    QCOMPARE(commandText({"/s,/s/Maize,PlantGro.OUT"}), QStringLiteral("/s,/s/Maize,PlantGro.OUT"));
}

void GraphWindowsTest::callerStartListsTheFileItsVariablesAndRuns()
{
    Installed in;
    runDemo(in.suite.path());
    // Exactly what the shell's Plot starts the program with.
    shell::outputs::PlotContext context;
    context.suiteFolder = in.suite.path();
    context.currentFolder = in.maize();
    const shell::outputs::PlotRequest request =
        shell::outputs::plotOutputFiles({"PlantGro.OUT"}, context);
    QCOMPARE(int(request.program), int(shell::outputs::Target::Graphics));
    // The arguments take the same way as at a real start: joined by commandText, then split by
    // parseCommandLine. A change to what Plot sends that the parser cannot follow fails here.
    const CommandLine line = parseCommandLine(commandText(request.arguments));
    QCOMPARE(int(line.kind), int(CommandLineKind::Caller));
    applyCommandLine(in.state, line);
    // In place before the window exists, so the check after load sees each message that loading
    // raised.
    toolcommon::MessageBoxRecorder boxes;
    MainWindow window(in.state);
    QVERIFY(window.load());
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('\n'))));
    QVERIFY(QFile::exists(QDir(in.program).filePath(QStringLiteral("GraphCreateTEMP.db"))));
    SelectionWindow *selection = window.selectionWindow();
    QVERIFY(selection);
    // The caption is the file's path, without a blank before the name.
    QCOMPARE(selection->windowTitle(),
             QDir::toNativeSeparators(QDir(in.maize()).filePath(QStringLiteral("PlantGro.OUT"))));
    QCOMPARE(selection->fileList()->currentText(), QStringLiteral("PlantGro.OUT"));
    QStringList variables;
    for (int i = 0; i < selection->yList()->count(); ++i)
        variables << selection->yList()->item(i)->text();
    QVERIFY(variables.contains(QStringLiteral("Leaf area index(LAID)")));
    QCOMPARE(selection->runList()->count(), 4);
    QVERIFY(selection->runList()->item(0)->text().startsWith(QLatin1String("1 ")));
    // Nobody named the T file; it was found from the one output file that was passed.
    QCOMPARE(in.state.TFileNames, QStringList({"DEMO2601.MZT"}));
    // After a caller's start File > Open is greyed while the selection is shown; closing the
    // selection sets FileOpenAllowed again, as checked at the end.
    QVERIFY(!window.fileOpenAction()->isEnabled());
    QVERIFY(window.selectionAction()->isEnabled());
    // Close brings back the background window and File > Open.
    selection->findChild<QPushButton *>(QStringLiteral("closeSelection"))->click();
    // Polls while events run, since the window need not be gone the moment the click returns.
    QTRY_VERIFY(!window.selectionWindow());
    QVERIFY(in.state.SelectionClosed);
    QVERIFY(in.state.FileOpenAllowed);
}

void GraphWindowsTest::fileOpenRoads()
{
    Installed in;
    runDemo(in.suite.path());
    std::optional<ChosenSelection> next;
    toolcommon::MessageBoxRecorder boxes;
    MainWindow window(in.state, choosing(&next));
    QVERIFY(window.load());
    QCOMPARE(window.outFilePattern(), QStringLiteral("PLANTGRO.OUT"));
    // The filter spells each letter in both cases, so the upper-case pattern PLANTGRO.OUT also
    // finds PlantGro.OUT where file names are case sensitive.
    QVERIFY(window.openFilters().first().contains(QLatin1String("[pP][lL]")));
    QVERIFY(boxes.texts().isEmpty());

    next = ChosenSelection{in.maize(), {"PlantGro.OUT"}};
    window.openFiles();
    QVERIFY(window.selectionWindow());
    QCOMPARE(in.state.OptShowLine, 1); // from Option.txt

    // Cancel keeps the selection.
    window.closeSelection();
    // Set by hand so that the cancelled openFiles below starts with the command available.
    in.state.FileOpenAllowed = true;
    window.fileOpenAction()->setEnabled(true);
    next.reset();
    window.openFiles();
    // The cancelled call must leave the names from the first choice in place.
    QCOMPARE(in.state.OutFileNames, QStringList({"PlantGro.OUT"}));

    // The evaluation summary alone: six variables.
    next = ChosenSelection{in.maize(), {"Evaluate.OUT"}};
    window.openFiles();
    QVERIFY(window.selectionWindow());
    QCOMPARE(window.selectionWindow()->yList()->count(), 6);
    QVERIFY(window.fileOpenAction()->isEnabled());

    // Two T files: the message names the first.
    copyFile(QDir(in.maize()).filePath(QStringLiteral("DEMO2601.MZT")),
             QDir(in.maize()).filePath(QStringLiteral("COPY2601.MZT")));
    next = ChosenSelection{in.maize(), {"DEMO2601.MZT", "COPY2601.MZT"}};
    window.openFiles();
    // Messages from the whole test gather in one list, so the text is searched for and not
    // expected at a position.
    QVERIFY(boxes.texts().contains(
        QStringLiteral("You may select only one T-file. File ") +
        QDir::toNativeSeparators(QDir(in.maize()).filePath(QStringLiteral("DEMO2601.MZT"))) +
        QStringLiteral(" has been selected.")));
    // With T files alone the four runs are still listed, and the third one carries its treatment
    // name.
    QCOMPARE(window.selectionWindow()->runList()->count(), 4);
    QVERIFY(window.selectionWindow()->runList()->item(2)->text().contains(
        QLatin1String("Irrigated, no N")));
}

void GraphWindowsTest::optionsDialogFitsASmallScreen()
{
    // Seven controls on a page: the dialog opens at the size they need, inside a 1366 x 768
    // screen, with every button of every page inside the dialog.
    Installed in;
    MainWindow window(in.state, choosing(nullptr));
    QVERIFY(window.load());
    OptionsDialog dialog(window);
    dialog.show();
    // Sizes and visibility mean something only once the window is on the screen and its layout has
    // run.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Saves a picture when the variable names a folder; without it the test behaves the same.
    if (const QString folder = qEnvironmentVariable("KAVEL_SCREENSHOTS"); !folder.isEmpty())
        dialog.grab().save(folder + "/graph_options.png");
    QVERIFY2(dialog.width() <= 700 && dialog.height() <= 600,
             qPrintable(QStringLiteral("%1 x %2").arg(dialog.width()).arg(dialog.height())));
    for (int page = 0; page < dialog.tabs->count(); ++page) {
        dialog.tabs->setCurrentIndex(page);
        // Lets the layout of the page just shown settle before positions are read.
        QCoreApplication::processEvents();
        for (QAbstractButton *b : dialog.findChildren<QAbstractButton *>()) {
            // Buttons on the other pages are hidden while this page is in front; each gets its
            // turn when the loop reaches its page.
            if (!b->isVisible())
                continue;
            // Buttons sit in nested widgets, so their corner is mapped to the dialog's own
            // coordinates before the comparison.
            const QRect at(b->mapTo(&dialog, QPoint(0, 0)), b->size());
            QVERIFY2(dialog.rect().contains(at), qPrintable(b->objectName()));
        }
    }
}

void GraphWindowsTest::optionsDialogWritesOptionFile()
{
    Installed in;
    MainWindow window(in.state, choosing(nullptr));
    QVERIFY(window.load());
    // Before any file: only the tabs, the folders and OK are usable.
    auto *dialog = new OptionsDialog(window);
    // No file has been opened yet, so there is nothing the plot options could apply to.
    QVERIFY(!dialog->timeSeries->isEnabled());
    QVERIFY(!dialog->cancelButton->isEnabled());
    QVERIFY(dialog->dataFolder->isEnabled());
    dialog->outputFolder->setText(QStringLiteral("/runs/out"));
    // This choice is what the second line of the file, checked last, depends on: it holds both
    // folders.
    dialog->saveFolders->setChecked(true);
    dialog->okButton->click();
    QFile f(QDir(in.program).filePath(QStringLiteral("Option.txt")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The first line is compared byte for byte, with its eight values and the blanks between them,
    // so a changed column width fails as surely as a changed value.
    QCOMPARE(bytes.left(bytes.indexOf("\r\n")),
             QByteArray(" 1             1             1             1             1             "
                        "0             0             1 "));
    // Everything after the first line end is compared, so nothing may follow the folders line.
    QCOMPARE(
        bytes.mid(bytes.indexOf("\r\n") + 2),
        (QLatin1Char('@') + in.state.DataFolder + QStringLiteral(",/runs/out\r\n")).toLatin1());
}

void GraphWindowsTest::optionsDialogRules()
{
    Installed in;
    MainWindow window(in.state, choosing(nullptr));
    QVERIFY(window.load());
    // No file is opened in this test, so the two flags that a loaded selection with observed data
    // would give are set by hand.
    in.state.SelectionClosed = false;
    in.state.ObservedDataFound = true;
    OptionsDialog dialog(window);
    // Simulated vs observed: scatter, plot, no line, date; the X-axis choices greyed.
    dialog.simulatedVsObserved->setChecked(true);
    // One click sets four other choices; each is checked because the user did not touch them.
    QVERIFY(dialog.scatter->isChecked());
    QVERIFY(dialog.plotObserved->isChecked());
    QVERIFY(dialog.dontShowLine->isChecked());
    QVERIFY(dialog.date->isChecked());
    QVERIFY(!dialog.daysAfterPlanting->isEnabled());
    // A number in the marker box selects Custom.
    dialog.markerSize->setText(QStringLiteral("2.5"));
    QVERIFY(dialog.customMarker->isChecked());
    dialog.saveEditChart->setChecked(true);
    dialog.accept();
    // The state takes over the choices when the dialog is accepted; simulated against observed
    // excludes a time series, so the one is 1 and the other 0.
    QCOMPARE(in.state.OptSimVsObs, 1);
    QCOMPARE(in.state.OptTimeSeries, 0);
    QCOMPARE(in.state.OptExpDataPlot, 1);
    QCOMPARE(in.state.OptShowLine, 0);
    QCOMPARE(in.state.OptMarkerSize, 2.5);
    QFile f(QDir(in.program).filePath(QStringLiteral("Option.txt")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The line ends with the custom size 2.5, and the second line is exactly "@1", where a file
    // with saved folders has the two paths after the sign.
    QVERIFY(f.readAll().contains(" 0             0             2.5 \r\n@1\r\n"));

    // Custom with an empty box falls back to the default marker; Defaults then Cancel keeps
    // the defaults in force and the file unchanged.
    OptionsDialog second(window);
    // Empties the box before choosing Custom, the case in which no number can be read from it.
    second.markerSize->clear();
    second.customMarker->setChecked(true);
    second.applyDefaults();
    second.reject();
    // The first dialog left 2.5 and simulated against observed; both are back at their defaults
    // although this dialog was rejected.
    QCOMPARE(in.state.OptMarkerSize, 1.0);
    QCOMPARE(in.state.OptSimVsObs, 0);
}

void GraphWindowsTest::aboutLinks_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("opened"); // per logo: the address or ""
    QTest::addRow("three lines") << QStringList{"https://example.org/a", "http://example.org/b",
                                                "https://example.org/c"}
                                 << QStringList{"https://example.org/a", "",
                                                "http://example.org/b"};
    // The second address starts with an upper-case scheme and opens nothing, so logo 3 expects an
    // empty text; logo 2 now has its fourth line.
    QTest::addRow("four lines") << QStringList{"https://example.org/a", "HTTP://example.org/b", "x",
                                               "https://example.org/d"}
                                << QStringList{"https://example.org/a", "https://example.org/d",
                                               ""};
}

void GraphWindowsTest::aboutLinks()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, opened);
    QTemporaryDir dir;
    std::vector<std::string> raw;
    for (const QString &l : lines)
        raw.push_back(l.toStdString());
    QVERIFY(platform::writeTextLines(dir.filePath(QStringLiteral("WebSite.txt")), raw).ok);
    ProgramState s;
    s.ProgramFolder = dir.path();
    s.AboutMode = true;
    QStringList browsed;
    // Each logo gets a new window on the same state. WebPageAddress may still hold the previous
    // logo's address, which is why it is compared only after a successful open.
    for (int logo = 1; logo <= 3; ++logo) {
        // The last argument takes the place of the system browser, so no page is opened on the
        // machine running the test.
        SplashWindow about(s, nullptr, {}, [&browsed](const QUrl &u) {
            browsed << u.toString();
            return true;
        });
        about.show();
        QTRY_VERIFY(about.okButton()->isVisible());
        // The window keeps the lines as they stand in the file, including those that cannot be
        // opened.
        QCOMPARE(about.links(), lines);
        const bool ok = about.openLogo(logo);
        QCOMPARE(ok, !opened[logo - 1].isEmpty());
        if (ok)
            QCOMPARE(s.WebPageAddress, opened[logo - 1]);
        if (about.webPage())
            about.webPage()->close();
    }
}

void GraphWindowsTest::splashClosesAfterTwoSeconds()
{
    ProgramState s;
    qint64 now = 0;
    // The clock is a counter that moves 250 ms at each reading, so the eighth reading gives 2000
    // and the test does not wait two real seconds.
    SplashWindow splash(s, nullptr, [&now] { return now += 250; });
    splash.show();
    // The OK button belongs to the About form; a plain splash closes by itself.
    QVERIFY(!splash.okButton()->isVisible());
    // The suite's one version, the one the shell's caption shows.
    QCOMPARE(splash.findChild<QLabel *>("versionText")->text(),
             QString("Version " + toolcommon::suiteVersion()));
    QTRY_VERIFY(!splash.isVisible());
    // Closing before the counter reached two seconds would fail here, even though the window did
    // close.
    QVERIFY(now >= 2000);
}

void GraphWindowsTest::previewShowsTheFile()
{
    ProgramState s;
    s.PreviewFileName = QStringLiteral(GRAPH_TEST_DATA "/EVALUATE.OUT");
    FilePreviewWindow preview(s);
    // The text is there before the window is shown, so the constructor does the reading and
    // PreviewFileName must be set beforehand.
    QVERIFY(preview.text()->toPlainText().startsWith(QLatin1String("*EVALUATION")));
    preview.show();
    // Ctrl+O closes the preview without any button being clicked.
    QTest::keyClick(&preview, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(!preview.isVisible());
}

void GraphWindowsTest::waitWindowsAndScaling()
{
    ProgramState s;
    // makeWaitWindow hands over a window that the caller owns, so the pointer deletes it at the
    // end of the test.
    std::unique_ptr<firstfamily::WaitWindow> wait(makeWaitWindow(WaitKind::Loading, s));
    QCOMPARE(wait->text(), QStringLiteral("Loading Penvik... Please wait..."));
    wait->progress(40);
    QCOMPARE(wait->value(), 40);
    // Factors of exactly 1 change nothing; 1.6 scales size and caps the fonts.
    QWidget form;
    auto *label = new QLabel(QStringLiteral("x"), &form);
    QFont f = label->font();
    f.setPointSizeF(8.25);
    label->setFont(f);
    auto *title = new QLabel(QStringLiteral("t"), &form);
    // The object name sets this label apart from the one above: it is allowed 14 points where the
    // other stops at 11.
    title->setObjectName(QStringLiteral("timeSeriesTitle"));
    f.setPointSizeF(12);
    title->setFont(f);
    auto *button = new QPushButton(QStringLiteral("b"), &form);
    f.setPointSizeF(6.75);
    button->setFont(f);
    auto *box = new QLineEdit(&form);
    form.resize(600, 400);
    ScaleForm(&form, 1.0, 1.0, true);
    QCOMPARE(form.size(), QSize(600, 400));
    QCOMPARE(label->font().pointSizeF(), 8.25);
    ScaleForm(&form, 1.6, 1.6, true);
    // 600 x 1.6 = 960 and 400 x 1.6 = 640.
    QCOMPARE(form.size(), QSize(960, 640));
    // 8.25 x 1.6 = 13.2 is cut to 11, and the title's 12 x 1.6 = 19.2 is cut to 14.
    QCOMPARE(label->font().pointSizeF(), 11.0);
    QCOMPARE(title->font().pointSizeF(), 14.0);
    // 6.75 x 1.6 = 10.8 stays below the limit, so it shows the scaling itself and not the cap.
    QCOMPARE(button->font().pointSizeF(), 10.8);
    QCOMPARE(box->font().pointSizeF(), 11.0);
    // The test never set a font on the line edit, so the family comes from ScaleForm.
    QCOMPARE(box->font().family(), QStringLiteral("Courier New"));
}

void GraphWindowsTest::positionKeptInTwips()
{
    Installed in;
    {
        // The window gets its own block, so it is closed and destroyed before the stored width is
        // read.
        MainWindow window(in.state, choosing(nullptr));
        QVERIFY(window.load());
        window.show();
        window.setGeometry(0, 0, 640, 480);
        window.close();
    }
    platform::SettingsStore settings(QStringLiteral("Penvik"));
    // A twip is 1/1440 inch. At 96 dots per inch a pixel is 15 twips, so a width of 640 is stored
    // as 9600; taking the screen's own value keeps the test right at other resolutions.
    const double perPixel = 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    QCOMPARE(settings.readString(QStringLiteral("Settings"), QStringLiteral("MainWidth")),
             QString::number(qRound(640 * perPixel)));
}

void GraphWindowsTest::stringTable()
{
    // Exactly the numbers 1000 to 1157; texts exact, trailing blanks included.
    QCOMPARE(strings().size(), qsizetype(158));
    for (int n = 1000; n <= 1157; ++n)
        QVERIFY2(strings().contains(n), qPrintable(QString::number(n)));
    // The lookups are dereferenced directly, which the loop above allows: it has left the test
    // already if a number were missing.
    QCOMPARE(*strings().text(1028), QStringLiteral("&About "));
    QCOMPARE(*strings().text(1121), QStringLiteral("Variable Name         "));
    QCOMPARE(*strings().text(1136), QStringLiteral("Loading Penvik... Please wait..."));
    // Menus show their texts; the window keeps its own caption (no number).
    ProgramState s;
    MainWindow window(s, choosing(nullptr));
    firstfamily::LoadFormStrings(&window, strings());
    QCOMPARE(window.fileOpenAction()->text(), QStringLiteral("&Open..."));
    QCOMPARE(window.selectionAction()->text(), QStringLiteral("Variable &Selection"));
    // Loading the strings must leave the title alone, since no number belongs to it.
    QCOMPARE(window.windowTitle(), QStringLiteral("Penvik"));
}

void GraphWindowsTest::marksAcrossFilesClearAllAndReload()
{
    // Walks one variable through its marks: ticking X, then Y gives "XY"; clearing X leaves "Y"
    // and clearing Y leaves nothing.
    QCOMPARE(nextMark(QString(), Axis::X, true), QStringLiteral("X"));
    QCOMPARE(nextMark(QStringLiteral("X"), Axis::Y, true), QStringLiteral("XY"));
    QCOMPARE(nextMark(QStringLiteral("XY"), Axis::X, false), QStringLiteral("Y"));
    QCOMPARE(nextMark(QStringLiteral("Y"), Axis::Y, false), QString());

    Installed in;
    runDemo(in.suite.path());
    // The second file is a copy, so both have the same variables at the same places and the item
    // numbers below fit either.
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
    // Lists the marked variables of a table as "LAID=XY". Only rows with NULL are left out: an
    // empty text would appear as "LAID=" and fail the isEmpty checks, so clearing a mark has to
    // store NULL.
    auto marks = [&](const QString &table) {
        QStringList out;
        QSqlQuery q(window.database());
        q.exec(QStringLiteral("SELECT VariableID || '=' || ifnull(Selected, '') FROM ") + table +
               QStringLiteral(" WHERE Selected IS NOT NULL ORDER BY rowid"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    // Set again now that the files are open; the selection is then closed and shown anew, so that
    // it is built in Scatter mode, as checked below.
    in.state.OptTimeSeries = 0;
    window.closeSelection();
    window.showSelection();
    SelectionWindow *sel = window.selectionWindow();
    QCOMPARE(sel->mode(), SelectionMode::Scatter);
    // X on LAID of the first file, Y on LAID too: "XY".
    sel->xList()->item(1)->setCheckState(Qt::Checked);
    // Both ticks fall on the same variable, so the second has to extend the stored "X" and not
    // replace it.
    sel->yList()->item(1)->setCheckState(Qt::Checked);
    QCOMPARE(marks(QStringLiteral("O1_List")), QStringList({"LAID=XY"}));
    // One X across files: X on the second file's CWAD drops the first file's X, keeps its Y.
    sel->fileList()->setCurrentIndex(1);
    // This tick is made while the second file is shown, yet it must also change the first file's
    // table.
    sel->xList()->item(2)->setCheckState(Qt::Checked);
    QCOMPARE(marks(QStringLiteral("O1_List")), QStringList({"LAID=Y"}));
    QCOMPARE(marks(QStringLiteral("O2_List")), QStringList({"CWAD=X"}));
    // Runs chosen in one output file are chosen in all.
    sel->runList()->item(2)->setCheckState(Qt::Checked);
    QSqlQuery q(window.database());
    // The second file is the current one, so finding the run marked in the first file's table
    // shows that the choice was carried across. Item 2 is the third run, hence 3.
    q.exec(QStringLiteral("SELECT RunNumber FROM O1_File_Info WHERE Selected = 'Y'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 3);
    // Ends the SELECT, since a statement still open in SQLite can block the table from being
    // dropped or rewritten by what follows.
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
    // Reloading puts a new window in place of the old, so waiting for any window would succeed too
    // early; sel must not be used after this.
    QTRY_VERIFY(window.selectionWindow() && window.selectionWindow() != sel);
    QCOMPARE(window.selectionWindow()->fileList()->currentIndex(), 0);
    QVERIFY(marks(QStringLiteral("O2_List")).isEmpty());
    // The boxes show what is stored: nothing ticked, in either file.
    QVERIFY(marks(QStringLiteral("O1_List")).isEmpty());
    // Both files and both lists are gone through, as the boxes are filled again whenever another
    // file is chosen.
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

void GraphWindowsTest::nextBuildsThePlotAndBackKeepsTheChoice()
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
    // value(0) gives an empty text when nothing was recorded, so the comparison fails cleanly
    // instead of reading past the end.
    QCOMPARE(boxes.texts().value(0), QStringLiteral("You must select a variable."));
    int laid = -1;
    // The visible text is a description, so the variable is found by the code stored with the
    // item; the index is used again after Back.
    for (int i = 0; i < sel->yList()->count(); ++i)
        if (sel->yList()->item(i)->data(Qt::UserRole + 1).toString() == QLatin1String("LAID"))
            laid = i;
    QVERIFY(laid >= 0);
    sel->yList()->item(laid)->setCheckState(Qt::Checked);
    // Ctrl+N must do the same as the Next button. With a variable chosen, the check moves on to
    // the runs.
    QTest::keyClick(sel, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(boxes.texts().value(1), QStringLiteral("Please select Run(s)."));
    // The same pointer shows that a refused Next did not rebuild the window.
    QCOMPARE(window.selectionWindow(), sel);
    sel->runList()->item(0)->setCheckState(Qt::Checked);
    sel->runList()->item(2)->setCheckState(Qt::Checked);
    QTest::keyClick(sel, Qt::Key_Return);
    // Still the two earlier messages, so Return was accepted without a third.
    QCOMPARE(boxes.texts().size(), 2);
    // The chart window replaces Variable Selection.
    QTRY_VERIFY(!window.selectionWindow());
    QVERIFY(window.chartWindow());
    QVERIFY(QFile::exists(QDir(in.state.ProgramFolder).filePath(QStringLiteral("Graph_Data.txt"))));
    // One variable for two ticked runs gives two simulated series.
    QCOMPARE(in.state.Plot->countOf(SeriesKind::SimulatedY), 2);
    // Back: the same file and marks.
    window.chartWindow()->findChild<QPushButton *>(QStringLiteral("back"))->click();
    QTRY_VERIFY(window.selectionWindow());
    QVERIFY(!window.chartWindow());
    // After a time series the flag is off; the test of simulated against observed expects it on.
    QVERIFY(!in.state.KeepSimObsList);
    SelectionWindow *again = window.selectionWindow();
    QCOMPARE(again->fileList()->currentText(), QStringLiteral("PlantGro.OUT"));
    QCOMPARE(again->yList()->item(laid)->checkState(), Qt::Checked);
    QCOMPARE(again->runList()->item(2)->checkState(), Qt::Checked);
    // The run that was never ticked is checked too, so a Back that simply marked every run would
    // fail.
    QCOMPARE(again->runList()->item(1)->checkState(), Qt::Unchecked);
}

void GraphWindowsTest::cancelledReadingKeepsThePreviousSelection()
{
    Installed in;
    runDemo(in.suite.path());
    // A large output: the demo's runs many times over.
    QFile demo(QDir(in.maize()).filePath(QStringLiteral("PlantGro.OUT")));
    QVERIFY(demo.open(QIODevice::ReadOnly));
    const QByteArray runs = demo.readAll();
    QFile big(QDir(in.maize()).filePath(QStringLiteral("Large.OUT")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // 150 copies make reading last long enough for progress to be reported several times before
    // the end.
    for (int i = 0; i < 150; ++i)
        big.write(runs);
    // Closed here so that all bytes are on disk before the program reads the file.
    big.close();

    toolcommon::MessageBoxRecorder boxes;
    std::optional<ChosenSelection> next = ChosenSelection{in.maize(), {"PlantGro.OUT"}};
    MainWindow window(in.state, choosing(&next));
    QVERIFY(window.load());
    window.openFiles();
    QVERIFY(window.selectionWindow());
    const int variables = window.selectionWindow()->yList()->count();
    // A full text copy of the tables, compared after the cancel; a row lost, added or changed
    // shows up as a different line.
    const QStringList tables = tableContents(window.database());
    QVERIFY(tables.contains(QStringLiteral("[O1_OUT]")));
    // Copied by value, since the window goes on working on in.state itself.
    const ProgramState before = in.state;

    // Close Variable Selection, open the large output and cancel once a third is read.
    window.selectionWindow()->findChild<QPushButton *>(QStringLiteral("closeSelection"))->click();
    QTRY_VERIFY(!window.selectionWindow());
    auto *fileMenu = qobject_cast<QMenu *>(window.fileOpenAction()->associatedObjects().value(0));
    QVERIFY(fileMenu);
    // The menu is not opened on screen; sending its signal runs what is tied to it, after which
    // the command is enabled.
    emit fileMenu->aboutToShow();
    QVERIFY(window.fileOpenAction()->isEnabled());
    int cancelledAt = -1;
    // The dialog is created inside the reading, out of the test's reach, so the observer hooks
    // into it as it appears. The dialog is also the connection's context, which ends the
    // connection when it is destroyed.
    toolcommon::ProgressDialog::setCreationObserver([&cancelledAt](toolcommon::ProgressDialog *d) {
        QObject::connect(d, &toolcommon::ProgressDialog::progressReported, d,
                         [&cancelledAt, d](int percent) {
                             // Further reports may arrive after the click, so the second condition
                             // keeps it to a single one and cancelledAt at the first value
                             // reached.
                             if (percent >= 30 && !d->cancelRequested()) {
                                 cancelledAt = percent;
                                 d->findChild<QPushButton *>()->click();
                             }
                         });
    });
    next = ChosenSelection{in.maize(), {"Large.OUT"}};
    window.fileOpenAction()->trigger();
    // The observer refers to a local variable of this test, so it is taken out before that
    // variable goes away and before another test creates a dialog.
    toolcommon::ProgressDialog::setCreationObserver({});
    // The start value -1 means that the click never happened; the upper limit shows that reading
    // stopped midway and did not simply finish.
    QVERIFY2(cancelledAt >= 30 && cancelledAt < 90, qPrintable(QString::number(cancelledAt)));
    // A cancel is the user's own choice and raises no message.
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('\n'))));

    // Nothing changed: the tables, the chosen files and the window's commands.
    QCOMPARE(tableContents(window.database()), tables);
    QCOMPARE(in.state.OutFileNames, before.OutFileNames);
    QCOMPARE(in.state.ChosenFiles, before.ChosenFiles);
    QCOMPARE(in.state.LastChosenNames, before.LastChosenNames);
    QCOMPARE(in.state.SelectionCaption, before.SelectionCaption);
    QCOMPARE(in.state.FilesToOpen, before.FilesToOpen);
    // Reading may disable the window while it runs; after a cancel it has to be usable again.
    QVERIFY(window.isEnabled());
    QVERIFY(window.fileOpenAction()->isEnabled());
    QVERIFY(window.selectionAction()->isEnabled());
    // Variable Selection shows the previous selection again.
    window.selectionAction()->trigger();
    QVERIFY(window.selectionWindow());
    QCOMPARE(window.selectionWindow()->fileList()->currentText(), QStringLiteral("PlantGro.OUT"));
    QCOMPARE(window.selectionWindow()->yList()->count(), variables);
}

void GraphWindowsTest::chartSeriesStatisticsAndExports()
{
    Installed in;
    runDemo(in.suite.path());
    toolcommon::MessageBoxRecorder boxes;
    std::optional<ChosenSelection> next = ChosenSelection{in.maize(), {"PlantGro.OUT"}};
    // Records what would be opened on the desktop, so the export does not start a spreadsheet
    // program; it is declared before the window that is given its address.
    toolcommon::DesktopRecorder desktop;
    MainWindow window(in.state, choosing(&next), &desktop);
    QVERIFY(window.load());
    window.openFiles();
    in.state.OptXAxis = 0;
    // The marks are written straight to the table, without ticking boxes, because Next works from
    // what is stored there.
    QVERIFY(platform::db::exec(window.database(),
                               "UPDATE O1_List SET Selected = 'Y' WHERE VariableID = 'LAID'")
                .ok);
    QVERIFY(platform::db::exec(window.database(), "UPDATE O1_File_Info SET Selected = 'Y'").ok);
    window.selectionWindow()->next();
    auto *chart = qobject_cast<ChartWindow *>(window.chartWindow());
    QVERIFY(chart);
    // Four simulated runs as lines, their observations as markers in the run's colour.
    QCOMPARE(chart->model().series.size(), size_t(8));
    QCOMPARE(chart->model().xTitle, QStringLiteral("Days after Planting"));
    QCOMPARE(chart->model().title, QStringLiteral("Time series"));
    int lines = 0, markers = 0;
    for (const chart::ChartSeries &cs : chart->model().series) {
        // The flags are added as 0 or 1. The second sum leaves out series that have a line as
        // well, so it counts those drawn by markers alone.
        lines += cs.line;
        markers += cs.markers && !cs.line;
        QVERIFY(!cs.legend.isEmpty());
    }
    QCOMPARE(lines, 4);
    QCOMPARE(markers, 4);
    // The simulated series come first, so number 4 is the observation of run 0 and must share its
    // colour.
    QCOMPARE(chart->model().series[0].colour, chart->model().series[4].colour);
    // A lower limit, because the drawn chart may hold more series than the model lists.
    QVERIFY(chart->chart()->series().size() >= 8);
    // Statistics: offered for a time series, one row per run.
    QVERIFY(chart->statisticButton()->isEnabled());
    QVERIFY(chart->statisticAvailable());
    StatisticWindow stats(in.state, window.database());
    QCOMPARE(stats.table()->rowCount(), 4);
    QCOMPARE(stats.table()->horizontalHeaderItem(0)->text(), QStringLiteral("Variable Name"));
    // Pictures.
    for (const char *name : {"chart.png", "chart.pdf", "chart.svg"}) {
        const QString path = QDir(in.suite.path()).filePath(QLatin1String(name));
        // The same call writes all three formats; the size check catches a file that was created
        // but left empty.
        QVERIFY(chart->saveImage(path));
        QVERIFY2(QFileInfo(path).size() > 0, name);
    }
    // Ctrl+E exports even with the button disabled; the desktop service opens the workbook.
    chart->excelButton()->setEnabled(false);
    QTest::keyClick(chart, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(QFile::exists(chart->lastWorkbook()));
    // Exactly one file was opened, and it is the workbook just written.
    QCOMPARE(desktop.opened, QStringList{chart->lastWorkbook()});
    QCOMPARE(QFileInfo(desktop.opened.value(0)).fileName(), QStringLiteral("Graph_data1.xlsx"));
    // Export to file saves the next numbered copy.
    {
        // The target already has its number when the window is built, before anything is saved.
        DataExportWindow data(in.state);
        QCOMPARE(QFileInfo(data.target()).fileName(), QStringLiteral("Graph_data1.txt"));
        QVERIFY(data.text()->toPlainText().contains(QStringLiteral("File(s): ")));
        data.save();
        QFile a(data.target()), b(QDir(in.state.ProgramFolder).filePath("Graph_Data.txt"));
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // The export is a byte-for-byte copy of the plot's own data file.
        QCOMPARE(a.readAll(), b.readAll());
    }
    // On a full disk the export says why and names the file; none is left behind.
    {
        DataExportWindow data(in.state);
        {
            // The limit lasts for this inner block, so it is lifted again before the checks and
            // anything else that writes.
            testsupport::FileSizeLimit limit(16);
            data.save();
        }
        // The part that did fit must be removed; a cut-off file could be taken for a complete
        // export.
        QVERIFY(!QFile::exists(data.target()));
        QCOMPARE(data.result(), int(QDialog::Rejected));
        QVERIFY(!boxes.texts().isEmpty());
        QVERIFY2(boxes.texts().last().contains(data.target()) &&
                     boxes.texts().last().contains(QStringLiteral("File too large")),
                 qPrintable(boxes.texts().last()));
        // Forgets the expected message, so that the check at the end of the test can again ask for
        // no message at all.
        boxes.shown.clear();
    }
    // Back from a time series leaves the common lists to be rebuilt.
    QTest::keyClick(chart, Qt::Key_B, Qt::ControlModifier);
    QTRY_VERIFY(window.selectionWindow());
    QVERIFY(!in.state.KeepSimObsList);

    // Simulated against observed: a 1:1 line and a square chart; Back keeps the lists.
    in.state.OptSimVsObs = 1;
    // Both options change together, and the selection is shown anew so that it offers the
    // variables of this mode, which are marked in O1_List_EXPOUT.
    in.state.OptTimeSeries = 0;
    window.closeSelection();
    window.showSelection();
    QVERIFY(platform::db::exec(window.database(), "UPDATE O1_List_EXPOUT SET Selected = 'Y' "
                                                  "WHERE VariableID = 'LAID'")
                .ok);
    window.selectionWindow()->next();
    chart = qobject_cast<ChartWindow *>(window.chartWindow());
    QVERIFY(chart);
    QCOMPARE(chart->model().xTitle, QStringLiteral("Simulated"));
    QCOMPARE(chart->model().yTitle, QStringLiteral("Experimental"));
    QVERIFY(chart->model().square);
    QCOMPARE(chart->model().series.back().legend, QStringLiteral("1x1"));
    // One series for each of the four runs and the 1:1 line, which comes last.
    QCOMPARE(chart->model().series.size(), size_t(5));
    chart->backButton()->click();
    // Here the lists are kept, in contrast to the Back from a time series above.
    QVERIFY(in.state.KeepSimObsList);
    QTRY_VERIFY(window.selectionWindow());
    // Reload Data clears the marks, and the boxes show it.
    window.selectionWindow()->findChild<QPushButton *>(QStringLiteral("reloadData"))->click();
    QTRY_VERIFY(window.selectionWindow());
    QSqlQuery marked(window.database());
    // Counts whatever is not NULL, so a mark cleared to an empty text would still be found.
    QVERIFY(marked.exec("SELECT COUNT(*) FROM O1_List_EXPOUT WHERE Selected IS NOT NULL"));
    QVERIFY(marked.next());
    QCOMPARE(marked.value(0).toInt(), 0);
    QListWidget *variables = window.selectionWindow()->yList();
    // Without this an empty list would pass the loop below.
    QVERIFY(variables->count() > 0);
    for (int i = 0; i < variables->count(); ++i)
        QCOMPARE(variables->item(i)->checkState(), Qt::Unchecked);
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('\n'))));
}

void GraphWindowsTest::chartAxesHoldEverySeriesAndTheTablesTheirRows()
{
    Installed in;
    runDemo(in.suite.path());
    toolcommon::MessageBoxRecorder boxes;
    std::optional<ChosenSelection> next = ChosenSelection{in.maize(), {"PlantGro.OUT"}};
    MainWindow window(in.state, choosing(&next));
    QVERIFY(window.load());
    window.openFiles();
    // Leaf area of the four runs by date, with their observations: run 1 peaks lowest (1.33),
    // its observations reach 2.4, one lies after its last simulated day.
    in.state.OptXAxis = 1;
    // Marks one variable and all runs by SQL, which gives the eight series expected below.
    QVERIFY(platform::db::exec(window.database(),
                               "UPDATE O1_List SET Selected = 'Y' WHERE VariableID = 'LAID'")
                .ok);
    QVERIFY(platform::db::exec(window.database(), "UPDATE O1_File_Info SET Selected = 'Y'").ok);
    window.selectionWindow()->next();
    auto *chart = qobject_cast<ChartWindow *>(window.chartWindow());
    QVERIFY(chart);
    QCOMPARE(chart->model().series.size(), size_t(8));
    // With OptXAxis at 1 the horizontal axis must be one of dates, so the helper compares in
    // milliseconds.
    QVERIFY(qobject_cast<QDateTimeAxis *>(chart->chart()->axes(Qt::Horizontal).first()));
    expectEveryPointInside(chart->chart());
    // A failure inside the helper does not stop this test by itself, and the casts below rely on
    // axes that it has checked.
    if (QTest::currentTestFailed())
        return;
    auto *y = qobject_cast<QValueAxis *>(chart->chart()->axes(Qt::Vertical).first());
    // The axis has to reach the highest observation, not just the simulated peaks.
    QVERIFY(y->max() >= 2.4);
    QCOMPARE(y->titleText(), chart->model().yTitle);
    QVERIFY(!y->titleText().isEmpty());
    // Opening the chart leaves both plot tables filled.
    QVERIFY(rowsOf(window.database(), QStringLiteral("Graph_Data")) > 0);
    // The table must have as many rows as the plot held in memory, so neither a lost nor a doubled
    // row passes; rowsOf would give -1 for a missing table.
    QCOMPARE(rowsOf(window.database(), QStringLiteral("Adjusted_Graph_Data")),
             in.state.Plot->rowCount());
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('\n'))));
    chart->backButton()->click();
    QTRY_VERIFY(window.selectionWindow());
}

// Twenty seasons of one experiment by date: every season inside the axes.
void GraphWindowsTest::twentySeasonsAllShow()
{
    Installed in;
    const QString seasonal = in.suite.file(QStringLiteral("Seasonal"));
    std::vector<std::string> lines = {"$BATCH(SEASONAL)", "!",
                                      "@FILEX" + std::string(88, ' ') +
                                          "TRTNO     RP     SQ     OP     CO"};
    // Two treatments over ten seasons give the twenty runs counted below.
    for (int t : {1, 4}) {
        QByteArray line = (seasonal + "/DEMO1001.SNX").toLatin1().leftJustified(92, ' ');
        for (int v : {t, 1, 0, 1, 0})
            line += QByteArray::number(v).rightJustified(7, ' ');
        lines.push_back(line.toStdString());
    }
    QVERIFY(platform::writeTextLines(QDir(seasonal).filePath(QStringLiteral("KAVBatch.v45")), lines)
                .ok);
    const standin::RunSummary run =
        standin::runModel({"MZKAV045", "B", "KAVBatch.v45"}, seasonal, in.suite.path());
    QCOMPARE(run.exitCode, 0);
    toolcommon::MessageBoxRecorder boxes;
    std::optional<ChosenSelection> next = ChosenSelection{seasonal, {"PlantGro.OUT"}};
    MainWindow window(in.state, choosing(&next));
    QVERIFY(window.load());
    window.openFiles();
    in.state.OptXAxis = 1;
    QVERIFY(platform::db::exec(window.database(),
                               "UPDATE O1_List SET Selected = 'Y' WHERE VariableID = 'LAID'")
                .ok);
    QVERIFY(platform::db::exec(window.database(), "UPDATE O1_File_Info SET Selected = 'Y'").ok);
    // Confirms the twenty runs in the database first, so a wrong series count later points to the
    // chart and not to the reading.
    QCOMPARE(rowsOf(window.database(), QStringLiteral("O1_File_Info")), 20);
    window.selectionWindow()->next();
    auto *chart = qobject_cast<ChartWindow *>(window.chartWindow());
    QVERIFY(chart);
    // One series per run: unlike the maize demo, no observed series are added.
    QCOMPARE(chart->model().series.size(), size_t(20));
    expectEveryPointInside(chart->chart());
    // Ten years: the selection warned of the long period, and nothing else was said.
    for (const QString &text : boxes.texts())
        QVERIFY2(text.contains(QLatin1String("more then 3 years")), qPrintable(text));
}

// The moc output follows below because the class with Q_OBJECT is defined in this source file.
KAVEL_QTEST_MAIN(GraphWindowsTest)
#include "graph_uitest.moc"
