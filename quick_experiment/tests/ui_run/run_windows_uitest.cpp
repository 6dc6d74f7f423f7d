// Halvo's management and environment windows, Simulate, the results window and the preview,
// driven for real on a copy of the demo suite. Message boxes are answered by a recorder.
#include "formats/experiment/dates.h"
#include "platform/testsupport/answer_window.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/screenshots.h"
#include "quick_experiment/core/dates/dates.h"
#include "quick_experiment/tests/suite_parts.h"
#include "quick_experiment/ui/applications_grid.h"
#include "quick_experiment/ui/details_window.h"
#include "quick_experiment/ui/environment_window.h"
#include "quick_experiment/ui/main_window.h"
#include "quick_experiment/ui/management_window.h"
#include "quick_experiment/ui/preview_window.h"
#include "quick_experiment/ui/results_window.h"
#include "quick_experiment/ui/scaler.h"

#include "platform/testsupport/temp_suite.h"
#include "platform/years.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/progress_dialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>
#include <optional>

using halvo::ui::ApplicationsGrid;
using halvo::ui::EnvironmentWindow;
using halvo::ui::ExperimentDetailsWindow;
using halvo::ui::MainWindow;
using halvo::ui::ManagementWindow;
using halvo::ui::PreviewWindow;
using halvo::ui::ResultsWindow;

namespace
{

// Whether the face gives the characters of a file's columns one width, as a file shown by its
// columns needs. The face's own word on its pitch is not asked: a monospaced face with a few
// wide glyphs (Noto Sans Mono) says it is not fixed-pitch.
bool oneWidthForAll(const QFont &font)
{
    // An advance is measured per character, and one mismatch is enough to refuse the face. In a
    // proportional face 'i' is narrower than 'W', so the loop stops there or earlier.
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(QLatin1Char('W'));
    // The sample mixes characters that are narrow in proportional faces (space, i, point, 1,
    // hyphen) with wide ones (@, m). The comparison is fuzzy because the advances are
    // floating-point numbers.
    for (const QChar c : QStringLiteral(" i.1-*@m"))
        if (!qFuzzyCompare(metrics.horizontalAdvance(c), width))
            return false;
    return true;
}

// Every experiment table and row in stored order.
QString dump(const QSqlDatabase &db)
{
    QString out;
    QSqlQuery tables(db);
    // Ordering tables by name and rows by rowid makes two dumps of unchanged data equal as
    // strings, which is how the tests show that a window stored nothing or put everything back.
    tables.exec("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    while (tables.next()) {
        const QString name = tables.value(0).toString();
        out += "[" + name + "]\n";
        QSqlQuery rows(db);
        rows.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(name));
        while (rows.next()) {
            QStringList cells;
            // NULL is spelled out, so a cell that changes from NULL to an empty string still makes
            // two dumps differ.
            for (int i = 0; i < rows.record().count(); ++i)
                cells << (rows.value(i).isNull() ? "<null>" : rows.value(i).toString());
            out += cells.join('|') + "\n";
        }
    }
    return out;
}

// Returns the first selected column of each row as text. Tests that need several fields join them
// in SQL with ||, where one NULL operand makes the whole result NULL and so an empty string here.
// A query that fails gives an empty list, which the comparison with the expected rows then
// catches.
QStringList column(const QSqlDatabase &db, const QString &sql)
{
    QStringList out;
    QSqlQuery q(db);
    q.exec(sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Enters text as a user would. Select-all makes the keystrokes replace the old content, and real
// key events pass through the box's length limit and validator, which setText would not fully
// exercise. The box keeps the focus, so a check made on leaving it has not run yet when this
// returns.
void type(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Edits through the model with the edit role, without opening a cell editor. On failure QVERIFY
// records the failure and returns from this helper only; the calling test goes on until its own
// next check.
void setCell(ApplicationsGrid *grid, int row, int col, const QString &text)
{
    QVERIFY(grid->model()->setData(grid->model()->index(row, col), text, Qt::EditRole));
}

} // namespace

// Each test, and each data row of a test, runs between init() and cleanup(), so it gets its own
// copy of the suite and its own message recorder. Edits to tables, model programs or output files
// therefore do not carry over to the next test.
class RunWindowsTest : public QObject
{
    Q_OBJECT

private:
    // The stand-in model copied into the suite folder under the name the profile gives it.
    void installModel(const QString &name)
    {
        // QFile::copy does not overwrite an existing file, so a program already under that name
        // has to be removed first.
        const QString target = m_suite->file(name);
        QFile::remove(target);
        QVERIFY(QFile::copy(QStringLiteral(STANDIN_PROGRAM), target));
    }
    // Management on the demo: harvest at maturity, so the experiment can run.
    void prepareForRun(MainWindow &w)
    {
        // Goes through the real window: choosing harvest at maturity and running its OK stores the
        // choice in the tables that Simulate reads. simulateStopsEarly() leaves this step out on
        // purpose.
        ManagementWindow *m = w.showManagement();
        QVERIFY(m);
        m->atMaturityOption()->click();
        QVERIFY(m->runOk());
    }
    // Reads a whole file. One that cannot be opened gives the text "<missing>", so a failed
    // comparison tells an absent file from an empty one.
    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Optional so that the scope can begin in init() and end in cleanup(). It pins the reference
    // year to 2026 while a test runs, so the result does not hang on the year of the machine's
    // clock.
    std::optional<platform::ReferenceYearScope> m_referenceYear;
    std::unique_ptr<testsupport::TempSuite> m_suite;
    // Takes the place of real message boxes: answers holds the replies queued for coming
    // questions, shown collects what was displayed. An answer has to be queued before the click
    // that raises its question, since the click returns only after the question is dealt with.
    std::unique_ptr<toolcommon::MessageBoxRecorder> m_boxes;
    QString m_program;

    // Returns the main window with the demo experiment loaded and active, or null when loading or
    // activation fails. It returns a value, so QVERIFY cannot be used inside it; callers check the
    // pointer themselves.
    std::unique_ptr<MainWindow> openDemo()
    {
        auto w =
            std::make_unique<MainWindow>(m_program, m_suite->path(), halvo::startup::CommandLine{});
        w->show();
        if (!w->openExperiment(m_suite->file("Maize/DEMO2601.MZX")))
            return nullptr;
        // The please-wait window of the database build took the activation.
        w->activateWindow();
        // Tests move the focus between boxes to trigger their checks, and focus changes take
        // effect only in an active window. Without activation those checks would not run.
        QApplication::setActiveWindow(w.get());
        if (!QTest::qWaitForWindowActive(w.get()))
            return nullptr;
        // Drops messages raised while opening, so that a test's expectations cover only what its
        // own steps cause.
        m_boxes->shown.clear();
        return w;
    }

private slots:
    // Date pattern and reference year are set before the suite and any window exist, because the
    // windows show and read dates by them. Tests expect month-first text such as 4/30/2026 unless
    // they set another pattern.
    void init()
    {
        halvo::dates::setSavedShortDate("M/d/yyyy");
        m_referenceYear.emplace(2026);
        m_suite = std::make_unique<testsupport::TempSuite>(suiteparts::quickExperimentParts());
        m_boxes = std::make_unique<toolcommon::MessageBoxRecorder>();
        m_program = m_suite->file("Tools/Halvo");
    }
    // Undoes init(): recorder and suite go first, then the saved date pattern is emptied and the
    // reference year released. The main window is local to each test, so it is already gone before
    // the suite's files are removed.
    void cleanup()
    {
        m_boxes.reset();
        m_suite.reset();
        halvo::dates::setSavedShortDate({});
        m_referenceYear.reset();
    }

    // The demo's management: shown, edited, stored; then the environment; both reach the file.
    void managementAndEnvironmentOnTheDemo()
    {
        auto w = openDemo();
        QVERIFY(w);
        QVERIFY(w->managementAction()->isEnabled() && w->environmentAction()->isEnabled());
        ManagementWindow *m = w->showManagement();
        QVERIFY(m);
        QCOMPARE(m->plantingDateBox()->text(), QString("4/30/2026"));
        QCOMPARE(m->plantsBox()->text(), QString("7"));
        QCOMPARE(m->rowSpacingBox()->text(), QString("75"));
        // The demo harvests at maturity through a harvest level without a date: shown as such,
        // and OK keeps the level as it was read.
        QVERIFY(m->atMaturityOption()->isChecked());
        QVERIFY(m->harvestDateBox()->text().isEmpty());
        QVERIFY(m_boxes->shown.empty());
        QVERIFY(!m->harvestDateBox()->isEnabled());
        QVERIFY(m->windowTitle().startsWith("Management-"));
        QVERIFY(m->windowTitle().endsWith("(Experimental File)"));
        testsupport::saveScreenshot(m, "halvo_management.png");

        // One irrigation on 15 June 2026 (30 mm) in place of the demo's, and one fertilizer.
        ApplicationsGrid *irr = m->irrigationGrid();
        // Row 0 exists already, so the edits below replace the demo's irrigation instead of adding
        // a second one.
        QCOMPARE(irr->model()->rowCount(), 1);
        setCell(irr, 0, 0, "6/15/2026");
        setCell(irr, 0, 2, "30");
        // The treatment has no fertilizer: the placeholder row gets a date and an amount;
        // a second row added and deleted again.
        ApplicationsGrid *fer = m->fertilizerGrid();
        QCOMPARE(fer->model()->rowCount(), 1);
        setCell(fer, 0, 0, "4/30/2026");
        setCell(fer, 0, 1, "Urea");
        setCell(fer, 0, 2, "60");
        // Add works on the current row and copies it, so the dated row is made current first. The
        // copy lands in row 1, which then becomes current for Delete.
        fer->setCurrentIndex(fer->model()->index(0, 0));
        m->fertilizerAdd()->click();
        QCOMPARE(fer->model()->rowCount(), 2);
        fer->setCurrentIndex(fer->model()->index(1, 0));
        m_boxes->answers.push_back(QMessageBox::Yes);
        m->fertilizerDelete()->click();
        // The date in the question is the one Add copied from row 0; nothing was typed into row 1.
        QCOMPARE(m_boxes->texts(),
                 QStringList{"Are you sure you want to delete an application of  4/30/2026?"});
        // Emptied so that the check after OK sees only messages raised by OK itself.
        m_boxes->shown.clear();
        QCOMPARE(fer->model()->rowCount(), 1);
        QTest::mouseClick(m->okButton(), Qt::LeftButton);
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join("; ")));
        // OK has closed the window, so the checks from here on read the database and no longer use
        // m.
        QVERIFY(!w->managementWindow());
        const QSqlDatabase db = w->database();
        // Stored dates are the two-digit year followed by the day of the year: 15 June 2026 is day
        // 151 + 15 = 166, giving 26166.
        QCOMPARE(column(db, "SELECT IDLAPL || ' ' || AMT FROM IrrigApplications"),
                 QStringList{"26166 30.0"});
        // 30 April is day 120, hence 26120. "Urea" typed in the grid is stored as its code FE005,
        // and the application code AP001 is there although the test entered none.
        QCOMPARE(column(db, "SELECT FDAY || ' ' || IFTYPE || ' ' || ANFER || ' ' || FERCOD FROM "
                            "Fertilization"),
                 QStringList{"26120 FE005 60.0 AP001"});
        // The three level numbers are joined into one text, so "111" means irrigation, fertilizer
        // and harvest each point at level 1. The treatment had no fertilizer level before, so OK
        // has to link the new one.
        QCOMPARE(column(db, "SELECT LNIR || LNFER || LNHAR FROM Treatments LIMIT 1"),
                 QStringList{"111"});
        QCOMPARE(column(db, "SELECT HDATE || ' ' || HNAME FROM Harvest"),
                 QStringList{"-99 At maturity"});
        // Harvest at maturity is kept in the simulation controls as M, and both control rows must
        // carry it.
        QCOMPARE(column(db, "SELECT IHARI FROM SimulationControlManagement ORDER BY LNSIM"),
                 (QStringList{"M", "M"}));

        EnvironmentWindow *e = w->showEnvironment();
        QVERIFY(e);
        QCOMPARE(e->dateBox()->text(), QString("4/30/2026"));
        // Variable 5 is CO2. Entry 3 of its factor list is stored as the letter R, as the row read
        // back below shows.
        e->factorList(5)->setCurrentIndex(3);
        type(e->valueBox(5), "550");
        QTest::mouseClick(e->okButton(), Qt::LeftButton);
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join("; ")));
        QVERIFY(!w->environmentWindow());
        // The date box was left alone, so the stored 26120 is the 4/30/2026 it showed on opening.
        QCOMPARE(column(db, "SELECT CO2FAC || ' ' || CO2ADJ || ' ' || WMDATE FROM EnvironMod"),
                 QStringList{"R 550.0 26120"});

        QCOMPARE(w->save(), halvo::writer::SaveResult::Outcome::Saved);
        // Saving writes to the Halvo folder, while the experiment was opened from Maize.
        QFile saved(m_suite->file("Halvo/DEMO2601.MZX"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        // The file has fixed columns, so the blanks in the expected text matter. The amount stored
        // as 30.0 is written as 30.
        QVERIFY(bytes.contains(" 1 26166 IR001    30"));
        QVERIFY(bytes.contains(" 1 26120 FE005 AP001"));
        QVERIFY(bytes.contains("R 550"));
    }

    // A stopped OK leaves every table as it was; Cancel after grid edits puts back the load's.
    void failedOkAndCancel()
    {
        auto w = openDemo();
        QVERIFY(w);
        const QSqlDatabase db = w->database();
        // Two states are kept: this one, from before the window opened, is what Cancel must bring
        // back; beforeOk, taken after the grid edits, is what a stopped OK must leave alone.
        const QString beforeOpen = dump(db);
        ManagementWindow *m = w->showManagement();
        QVERIFY(m);
        m->atMaturityOption()->click();
        // Add on a dated fertilizer row duplicates it: two applications on one day.
        ApplicationsGrid *fer = m->fertilizerGrid();
        setCell(fer, 0, 0, "4/30/2026");
        fer->setCurrentIndex(fer->model()->index(0, 0));
        m->fertilizerAdd()->click();
        setCell(m->irrigationGrid(), 0, 2, "45");
        const QString beforeOk = dump(db);
        m->okButton()->click();
        QCOMPARE(m_boxes->texts(), QStringList{"Correct dates, please."});
        QCOMPARE(dump(db), beforeOk);
        QVERIFY(w->managementWindow());
        // Closing the main window from outside runs OK, which stops: the window stays.
        QVERIFY(!w->closeEditors());
        QVERIFY(w->managementWindow());
        m->cancelButton()->click();
        QVERIFY(!w->managementWindow());
        QCOMPARE(dump(db), beforeOpen);
    }

    // Losing the focus to another window neither stores nor cancels.
    void focusLossChangesNothing()
    {
        auto w = openDemo();
        QVERIFY(w);
        ManagementWindow *m = w->showManagement();
        QVERIFY(m);
        const QString before = dump(w->database());
        w->workArea()->setActiveSubWindow(w->workArea()->subWindowList().first());
        // Lets the focus and activation events be delivered first; a store or cancel triggered by
        // them would then show in the dump.
        QApplication::processEvents();
        QCOMPARE(dump(w->database()), before);
        QVERIFY(w->managementWindow());
        QVERIFY(m_boxes->shown.empty());
    }

    // An empty message means the entry is accepted. The last column is the box's text after the
    // focus has left: refused entries stay as typed, while an accepted 05/01/2026 is rewritten as
    // 5/1/2026. The value -99 passes in the population box although -1 is refused.
    void managementBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("planting 1909") << "plantingDateBox"
                                       << "1/1/1909"
                                       << "Invalid date."
                                       << "1/1/1909";
        QTest::newRow("planting 3001") << "plantingDateBox"
                                       << "1/1/3001"
                                       << "Invalid date."
                                       << "1/1/3001";
        QTest::newRow("planting placeholder") << "plantingDateBox"
                                              << "00/00/2026"
                                              << "Invalid date."
                                              << "00/00/2026";
        QTest::newRow("planting reformatted") << "plantingDateBox"
                                              << "05/01/2026"
                                              << ""
                                              << "5/1/2026";
        QTest::newRow("planting blanks") << "plantingDateBox"
                                         << "  "
                                         << ""
                                         << "  ";
        QTest::newRow("population -99") << "plantsBox"
                                        << "-99"
                                        << ""
                                        << "-99";
        QTest::newRow("population -1") << "plantsBox"
                                       << "-1"
                                       << "Invalid entry."
                                       << "-1";
        QTest::newRow("spacing 9999") << "rowSpacingBox"
                                      << "9999"
                                      << ""
                                      << "9999";
        QTest::newRow("spacing letters") << "rowSpacingBox"
                                         << "ab"
                                         << "Invalid entry."
                                         << "ab";
    }
    // Types into the box named by the row, then moves the focus to another box, since the check
    // runs on leaving. The population box is the target, or the row spacing box when the
    // population box is itself under test.
    void managementBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        auto w = openDemo();
        QVERIFY(w);
        ManagementWindow *m = w->showManagement();
        QVERIFY(m);
        // The data rows name boxes by their Qt object name, so renaming a box in the window breaks
        // this lookup.
        auto *edit = m->findChild<QLineEdit *>(box);
        QVERIFY(edit);
        type(edit, typed);
        m->harvestDateBox()->setEnabled(true);
        (edit == m->plantsBox() ? m->rowSpacingBox() : m->plantsBox())->setFocus();
        QApplication::processEvents();
        // The whole list is compared, so the same message shown twice for one entry fails as well.
        QCOMPARE(m_boxes->texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(edit->text(), shown);
        m_boxes->shown.clear();
        m->cancelButton()->click();
    }

    // A date box takes a whole date in the user's pattern, longer than ten characters too.
    void dateBoxesHoldWholeDates_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("day");
        // Days 9 and 30 cover one and two digits, and both exist in April and June, the months
        // used below. "30 Apr 2026" has eleven characters, which a box limited to ten would cut.
        for (const char *pattern : {"d MMM yyyy", "M/d/yyyy", "dd.MM.yyyy"})
            for (int day : {9, 30})
                QTest::addRow("%s, day %d", pattern, day) << QString::fromLatin1(pattern) << day;
    }
    void dateBoxesHoldWholeDates()
    {
        QFETCH(QString, pattern);
        QFETCH(int, day);
        // Replaces the pattern set by init(). It has to come before openDemo() so that the windows
        // are built with it.
        halvo::dates::setSavedShortDate(pattern);
        auto w = openDemo();
        QVERIFY(w);
        ManagementWindow *m = w->showManagement();
        QVERIFY(m);
        // The C locale gives English month names whatever the machine's language, which matters
        // for the MMM pattern.
        const QLocale c = QLocale::c();
        // The demo's planting date, 30 April 2026, shows whole.
        QCOMPARE(m->plantingDateBox()->text(), c.toString(QDate(2026, 4, 30), pattern));
        const QString planting = c.toString(QDate(2026, 4, day), pattern);
        type(m->plantingDateBox(), planting);
        QCOMPARE(m->plantingDateBox()->text(), planting);
        const QString irrigation = c.toString(QDate(2026, 6, day), pattern);
        setCell(m->irrigationGrid(), 0, 0, irrigation);
        QCOMPARE(m->irrigationGrid()->model()->index(0, 0).data().toString(), irrigation);
        QTest::mouseClick(m->okButton(), Qt::LeftButton);
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join("; ")));
        const QSqlDatabase db = w->database();
        // Whatever pattern was typed, the tables hold the file's own date form: for day 30 that is
        // 26120 for planting and 26181 for the irrigation in June.
        QCOMPARE(column(db, "SELECT YRPLT FROM Planting"),
                 QStringList{expfile::fileDateText(QDate(2026, 4, day))});
        QCOMPARE(column(db, "SELECT IDLAPL FROM IrrigApplications"),
                 QStringList{expfile::fileDateText(QDate(2026, 6, day))});
        EnvironmentWindow *e = w->showEnvironment();
        QVERIFY(e);
        type(e->dateBox(), planting);
        QCOMPARE(e->dateBox()->text(), planting);
        e->close();
    }

    // Variable -1 stands for the date box; other numbers pick a value box. Most rows come in pairs
    // around a limit: daylength 24 passes and 24.5 does not, -9 passes and -10 does not, 999
    // passes and 1000 does not. Radiation -99 is accepted.
    void environmentBoxes_data()
    {
        QTest::addColumn<int>("variable");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("daylength 24") << 0 << "24" << true;
        QTest::newRow("daylength 24.5") << 0 << "24.5" << false;
        QTest::newRow("min temperature -9") << 3 << "-9" << true;
        QTest::newRow("min temperature -10") << 3 << "-10" << false;
        QTest::newRow("CO2 999") << 5 << "999" << true;
        QTest::newRow("CO2 1000") << 5 << "1000" << false;
        QTest::newRow("radiation -99") << 1 << "-99" << true;
        QTest::newRow("wind 12ab") << 7 << "12ab" << false;
        QTest::newRow("date 1909") << -1 << "1/1/1909" << false;
        QTest::newRow("date 2026") << -1 << "5/15/2026" << true;
    }
    // Leaving the box triggers the check, so the focus moves to value box 0, or to box 1 when box
    // 0 is the one being tested.
    void environmentBoxes()
    {
        QFETCH(int, variable);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        auto w = openDemo();
        QVERIFY(w);
        // Taken before the window opens, so the comparison after Cancel also covers changes made
        // by opening it.
        const QString before = dump(w->database());
        EnvironmentWindow *e = w->showEnvironment();
        QVERIFY(e);
        QLineEdit *edit = variable < 0 ? e->dateBox() : e->valueBox(variable);
        type(edit, typed);
        (variable == 0 ? e->valueBox(1) : e->valueBox(0))->setFocus();
        QApplication::processEvents();
        // The two texts differ in punctuation: the date message ends in a full stop and the value
        // message does not, unlike "Invalid entry." in the management window.
        const QString message = variable < 0 ? "Invalid date." : "Invalid entry";
        QCOMPARE(m_boxes->texts(), accepted ? QStringList{} : QStringList{message});
        m_boxes->shown.clear();
        // Cancel runs whatever a box holds, and leaves the tables as the window found them.
        e->cancelButton()->click();
        QVERIFY(!w->environmentWindow());
        QCOMPARE(dump(w->database()), before);
    }

    // Multiply hides the unit; Cancel restores the row and the treatment's level.
    void environmentCancelRestores()
    {
        auto w = openDemo();
        QVERIFY(w);
        const QString before = dump(w->database());
        EnvironmentWindow *e = w->showEnvironment();
        QVERIFY(e);
        e->factorList(2)->setCurrentIndex(2);
        QVERIFY(e->unitLabel(2)->isHidden());
        e->factorList(2)->setCurrentIndex(0);
        QVERIFY(!e->unitLabel(2)->isHidden());
        // Opening the management window stores the environment window through its OK.
        e->factorList(5)->setCurrentIndex(3);
        e->valueBox(5)->setText("600");
        QVERIFY(w->showManagement());
        QVERIFY(!w->environmentWindow());
        QCOMPARE(column(w->database(), "SELECT CO2ADJ || '' FROM EnvironMod"),
                 QStringList{"600.0"});
        w->managementWindow()->cancelButton()->click();

        // The CO2 value 600 is stored by now, so this dump is the state the second Cancel has to
        // return to.
        const QString stored = dump(w->database());
        e = w->showEnvironment();
        e->valueBox(5)->setText("700");
        e->cancelButton()->click();
        QCOMPARE(dump(w->database()), stored);
        // Shows that the earlier OK did change the tables; otherwise the Cancel check would have
        // compared against the untouched demo.
        QVERIFY(stored != before);
    }

    // Simulate on the demo: the batch files, the stand-in, the results window and Graph.
    void simulateShowsTheResults()
    {
        installModel("Rovanta045");
        auto w = openDemo();
        QVERIFY(w);
        QVERIFY(w->simulateAction()->isEnabled());
        prepareForRun(*w);
        QStringList started;
        // The replacement starter only records the call and reports success, so no graph program
        // is launched.
        w->setGraphStarter([&started](const QString &program, const QStringList &arguments) {
            started << program << arguments;
            return true;
        });
        ResultsWindow *r = w->simulate();
        QVERIFY2(r, qPrintable(m_boxes->texts().join("; ")));
        const QString work = m_suite->file("Halvo");
        QCOMPARE(bytes(work + "/Batch.run"), QByteArray(" 1   1 \r\n 1   2 \r\n"));
        // Splitting at the line feed leaves the carriage return on each row. The size checks
        // subtract it, so the text itself is 127 characters wide.
        const QList<QByteArray> rows = bytes(work + "/HLVBATCH.v45").split('\n');
        QCOMPARE(rows[2].trimmed().left(12), QByteArray("DEMO2601.MZX"));
        QCOMPARE(rows[2].size() - 1, 127);
        QCOMPARE(rows[3].size() - 1, 127);
        QCOMPARE(r->fileList()->currentText(), QString("OVERVIEW.OUT"));
        QVERIFY(!r->text()->toPlainText().isEmpty());
        QVERIFY(!r->graphButton()->isEnabled());
        QVERIFY(r->windowTitle().startsWith("Simulated Results for  '"));
        testsupport::saveScreenshot(r, "halvo_results.png");

        const int plantGro = r->fileList()->findText("PLANTGRO.OUT");
        QVERIFY(plantGro >= 0);
        // Setting the index from code does not emit textActivated, which Qt sends only for a
        // user's choice. The signal is therefore emitted by hand so that the window loads the
        // file.
        r->fileList()->setCurrentIndex(plantGro);
        emit r->fileList()->textActivated("PLANTGRO.OUT");
        QVERIFY(r->graphButton()->isEnabled());
        r->graphButton()->click();
        // Two entries mean one program and a single argument: suite folder, work folder and file
        // name joined by commas. The file name goes out as PlantGro.OUT, though the list shows it
        // in capitals.
        QCOMPARE(started.size(), 2);
        QVERIFY(started[0].endsWith("Tools/Penvik/Penvik"));
        QCOMPARE(started[1], m_suite->path() + "," + work + ",PlantGro.OUT");

        // A run that did not complete shows the model's error and no results window.
        QFile::remove(m_suite->file("Rovanta045"));
        QFile script(m_suite->file("Rovanta045"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho 'The weather file was not found.' > Error.out\nexit 99\n");
        // Closing flushes the script and releases it; a system may refuse to execute a file that
        // is still open for writing. A newly created file is not executable either, hence the
        // permission added next.
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        m_boxes->shown.clear();
        QVERIFY(!w->simulate());
        QVERIFY(!m_boxes->texts().isEmpty());
        QVERIFY(m_boxes->texts().last().startsWith("Simulation was not completed. Try again."));
        QVERIFY(m_boxes->texts().last().contains("The weather file was not found."));
        // The first run's results window must be gone too, so old results are not left showing
        // after a failed run.
        QVERIFY(!w->resultsWindow());
    }

    // The long form: the list run through Batch.run, the batch driver in place of the
    // interactive one.
    void simulateLongForm()
    {
        installModel("Solmir980");
        auto w = openDemo();
        QVERIFY(w);
        prepareForRun(*w);
        QSqlQuery q(w->database());
        QVERIFY(q.exec("UPDATE CropLookup SET Location = 'Varnek980.EXE MZKAV045 X' WHERE "
                       "Name = 'MAIZE'"));
        ResultsWindow *r = w->simulate();
        QVERIFY2(r, qPrintable(m_boxes->texts().join("; ")));
        QVERIFY(QFile::exists(m_suite->file("Halvo/Summary.OUT")));
    }

    // Checks stop before any save; a refused save runs nothing.
    void simulateStopsEarly()
    {
        installModel("Rovanta045");
        auto w = openDemo();
        QVERIFY(w);
        // The demo's harvest level has no date: Management has not been stored yet, and the
        // planting is there, so the first stop is the save's own question, answered Cancel.
        m_boxes->answers = {QMessageBox::Cancel};
        QVERIFY(!w->simulate());
        QVERIFY(!QFile::exists(m_suite->file("Halvo/Batch.run")));
        QSqlQuery q(w->database());
        // Clears the row spacing directly in the table. The next Simulate must stop with this one
        // message and no save question, so the planting check comes before the save.
        QVERIFY(q.exec("UPDATE Planting SET ROWSPC = NULL"));
        m_boxes->shown.clear();
        QVERIFY(!w->simulate());
        QCOMPARE(m_boxes->texts(),
                 QStringList{"Please enter planting 'Row Spacing' on Management screen."});
        QVERIFY(!QFile::exists(m_suite->file("Halvo/DEMO2601.MZX")));
    }

    // A model that sleeps is cancelled from the please-wait window; the window kept working.
    void cancelledRunOpensNothing()
    {
        QFile script(m_suite->file("Rovanta045"));
        QFile::remove(script.fileName());
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The sleep is longer than the 20 seconds allowed below, so waiting for the model to end
        // would fail the test.
        script.write("#!/bin/sh\nsleep 30\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        auto w = openDemo();
        QVERIFY(w);
        prepareForRun(*w);
        bool cancelledByTimer = false;
        QElapsedTimer clock;
        // Installed only after openDemo(), because building the database shows a please-wait
        // window as well, and that one must not be cancelled. The observer runs at creation and
        // arms an answer for when the dialog is shown.
        toolcommon::ProgressDialog::setCreationObserver([&](toolcommon::ProgressDialog *) {
            testsupport::answerNextShown<toolcommon::ProgressDialog>(
                [&cancelledByTimer](toolcommon::ProgressDialog *d) {
                    // The please-wait window is up and answers its Cancel button.
                    cancelledByTimer = d->isVisible();
                    if (auto *cancel = d->findChild<QPushButton *>())
                        cancel->click();
                });
        });
        clock.start();
        QVERIFY(!w->simulate());
        // The observer captures local variables by reference, so it is removed before they go out
        // of scope.
        toolcommon::ProgressDialog::setCreationObserver({});
        QVERIFY(cancelledByTimer); // the window's events ran while the model slept
        QVERIFY(clock.elapsed() < 20000);
        QVERIFY(!w->resultsWindow());
        // A run the user cancelled is not reported as a failed one.
        QVERIFY(!m_boxes->texts().contains("Simulation was not completed. Try again."));
        QVERIFY(w->simulateAction()->isEnabled());
    }

    // The preview holds the writer's bytes in Temp.txt, Refresh rewrites them, closing deletes
    // them; Print goes to a PDF.
    void previewAndPrint()
    {
        auto w = openDemo();
        QVERIFY(w);
        PreviewWindow *p = w->showPreview();
        QVERIFY(p);
        const QString temp = m_program + "/Temp.txt";
        QVERIFY(QFile::exists(temp));
        const QByteArray written = bytes(temp);
        QVERIFY(written.startsWith("*EXP.DETAILS: DEMO2601MZ"));
        // The text box keeps bare line feeds, so the carriage returns are taken out of a copy of
        // the file's bytes; replace() changes the array it is called on.
        QCOMPARE(p->text()->toPlainText().toLatin1(), QByteArray(written).replace("\r", ""));
        // The file is shown by its columns, in a fixed-pitch face, scaled or not.
        QVERIFY(oneWidthForAll(p->text()->font()));
        halvo::ui::scaleWindow(p, {1.25, 1.25});
        QVERIFY(oneWidthForAll(p->text()->font()));
        QSqlQuery q(w->database());
        // Changes the table behind the open preview, so the 9 can appear only if Refresh writes
        // the experiment out again.
        QVERIFY(q.exec("UPDATE Planting SET PLANTS = 9"));
        p->refreshButton()->click();
        QVERIFY(p->text()->toPlainText().contains("     9     7"));
        testsupport::saveScreenshot(p, "halvo_preview.png");
        p->okButton()->click();
        // Polls instead of checking once, as the closing and the deletion may finish in a later
        // turn of the event loop.
        QTRY_VERIFY(!QFile::exists(temp));
        QTRY_VERIFY(!w->previewWindow());

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = m_suite->file("experiment.pdf");
        printer.setOutputFileName(pdf);
        QVERIFY(w->printTo(printer));
        QVERIFY(bytes(pdf).startsWith("%PDF"));
        // Temp.txt was already gone when the preview closed, so this shows that printing leaves
        // none behind.
        QVERIFY(!QFile::exists(temp));
    }
};

// The test class is defined in a source file and uses Q_OBJECT, so the generated moc code has to
// be included after the class definition.
KAVEL_QTEST_MAIN(RunWindowsTest)
#include "run_windows_uitest.moc"
