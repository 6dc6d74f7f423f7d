// The simulation-controls editor driven for real on a demo experiment: open, edit, OK or
// Cancel, Save, and the file or tables compared; its box checks, dates, switches and the
// coupling of two method choices as the user meets them.
#include "experiment_builder/core/editors/simulation.h"
#include "experiment_builder/core/frame/start_command.h"
#include "experiment_builder/tests/ui/builder_windows.h"
#include "experiment_builder/ui/main_window.h"
#include "experiment_builder/ui/message_windows.h"
#include "experiment_builder/ui/simulation_editor.h"
#include "experiment_builder/ui/treatment_editor.h"
#include "formats/experiment/dates.h"
#include "platform/testsupport/file_bytes.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/screenshots.h"

#include "experiment_builder/tests/ui/suite_parts.h"
#include "platform/testsupport/temp_suite.h"
#include "tool_common/ui/message_box.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using ostrel::ui::MainWindow;
using ostrel::ui::SimulationEditor;
using Menu = MainWindow::Menu;

using testsupport::bytesOf;

namespace
{

// Gives null once no subwindow holds an editor of the type, which is what the tests poll for after
// OK or Cancel.
template <typename Editor> Editor *editorOf(MainWindow &w)
{
    for (QMdiSubWindow *sub : w.documentArea()->subWindowList())
        if (auto *e = qobject_cast<Editor *>(sub->widget()))
            return e;
    return nullptr;
}

// The ten tables of the simulation controls and the treatments' levels, row by row.
QStringList simulationTables(const QSqlDatabase &db)
{
    // Two snapshots are equal when the same rows stand in the same rowid order, so a restore that
    // put rows back in another order would show as a difference.
    QStringList out;
    QStringList queries;
    for (const char *table : ostrel::editors::kSimTables)
        queries << QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table);
    queries << "SELECT TRTNO, ROTNO, LNSIM FROM Treatments ORDER BY rowid";
    for (const QString &sql : queries) {
        QSqlQuery q(db);
        // A failed query leaves its text in the list, and next() then gives false, so the loop
        // below adds nothing for it.
        if (!q.exec(sql))
            out << "failed: " + sql;
        while (q.next()) {
            QStringList values;
            // NULL is written as a word because toString() would make it look the same as an empty
            // text.
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.value(i).isNull() ? "null" : q.value(i).toString());
            out << values.join('|');
        }
    }
    return out;
}

// Reads the first column of the first row. "none" stands for a failed query or no row and "null"
// for a stored NULL, so neither can be mistaken for a value a test expects.
QString valueOf(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return "none";
    return q.value(0).isNull() ? "null" : q.value(0).toString();
}

// setText() does not send editingFinished, the signal a line edit sends on Enter or when focus
// leaves it, so it is sent by hand. Tests that call setText() alone leave the box unchecked on
// purpose.
void leave(QLineEdit *box, const QString &text)
{
    box->setText(text);
    emit box->editingFinished();
}

// The editor marks a refused box through its style sheet, so the colour is read from there.
bool isRed(QLineEdit *box)
{
    return box->styleSheet().contains("red");
}

} // namespace

// Each test starts the builder on its own copy of a demo experiment and calls the editor's methods
// directly. Results are read in three places: the widgets, the database tables behind them and the
// saved file.
class SimulationEditorTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testsupport::TempSuite> m_suite;
    // Records the message boxes shown during a test. Steps that count boxes clear shown first, and
    // a step that needs a certain answer queues it beforehand.
    std::unique_ptr<toolcommon::MessageBoxRecorder> m_boxes;
    QString m_program;
    QString m_path;

    // Uses the suite as it stands at the call, so a test that changes a file the builder reads at
    // its start has to do so before calling this.
    std::unique_ptr<MainWindow> window()
    {
        return ostreltest::startedBuilder(*m_suite, m_program, ostrel::frame::StartMode::Open,
                                          m_path);
    }
    // The editor is looked up straight after the trigger, with no waiting; null means it did not
    // open.
    SimulationEditor *openEditor(MainWindow &w)
    {
        w.action(Menu::SimulationOptions)->trigger();
        return editorOf<SimulationEditor>(w);
    }
    // Builds the expected text with the same pattern the boxes use, so the comparisons do not
    // depend on the date format of the machine.
    QString date(int year, int month, int day)
    {
        return QDate(year, month, day).toString(expfile::savedShortDate());
    }

private slots:
    void init()
    {
        m_suite = std::make_unique<testsupport::TempSuite>(suiteparts::builderParts());
        m_boxes = std::make_unique<toolcommon::MessageBoxRecorder>();
        // A test that wants another answer queues it in answers, as the deletion of level 2 does
        // with Yes.
        m_boxes->defaultAnswer = QMessageBox::Cancel;
        m_program = m_suite->file("Tools/Ostrel");
        QDir().mkpath(m_program);
        // The suite's codes gain an evapotranspiration method that needs leaf photosynthesis.
        QFile codes(m_suite->path() + "/Simulation.cde");
        QVERIFY(codes.open(QIODevice::ReadOnly));
        QByteArray text = codes.readAll();
        codes.close();
        const QByteArray after = "F        Combination (FAO-56)";
        // Replacing a text that is not there would change nothing without a word, and the coupling
        // test would then fail far from the cause.
        QVERIFY(text.contains(after));
        // The new line goes in directly behind the existing method, so it lands in the same list
        // of codes.
        text.replace(after, after + "\r\nZ        Zonal energy balance");
        QVERIFY(codes.open(QIODevice::WriteOnly | QIODevice::Truncate));
        codes.write(text);
        codes.close();
        QDir().mkpath(m_suite->path() + "/work");
        m_path = m_suite->path() + "/work/DEMO2601.MZX";
        QVERIFY(QFile::copy(testsupport::demoFolder() + "/Maize/DEMO2601.MZX", m_path));
        // The copy takes over the permissions of the demo file, so a read-only demo would give a
        // file that Save cannot write.
        QFile(m_path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    // The windows are locals of the tests and are gone by now, so the suite's folder can be
    // removed last.
    void cleanup()
    {
        m_boxes.reset();
        m_suite.reset();
    }

    // Opening must show what the file holds, and neither OK without an edit nor Cancel may alter a
    // byte of it on the next save.
    void openingShowsTheFirstLevelAndOkOrCancelKeepTheFile()
    {
        const QByteArray original = bytesOf(m_path);
        auto w = window();
        QVERIFY(w->action(Menu::SimulationOptions)->isEnabled());
        SimulationEditor *e = openEditor(*w);
        QVERIFY(e);
        QCOMPARE(e->levelList()->rowCount(), 1);
        QCOMPARE(e->levelList()->item(0, 1)->text(), QString("NITROGEN X IRRIGATION"));
        QCOMPARE(e->levelLabel(0)->text(), QString("Level 1"));
        QCOMPARE(e->levelLabel(4)->text(), QString("Level 1"));
        QCOMPARE(e->box("NYRS")->text(), QString("1"));
        QCOMPARE(e->box("RSEED")->text(), QString("2150"));
        QCOMPARE(e->box("YRSIM")->text(), date(2026, 4, 20));
        QCOMPARE(e->box("HLATE")->text(), date(2026, 12, 31));
        // The entry's data is the code that the file stores, while its text is the description the
        // user reads; both are checked.
        QCOMPARE(e->choice("ISIMI")->currentData().toString(), QString("S"));
        QCOMPARE(e->choice("ISIMI")->currentText(), QString("On specified date"));
        QCOMPARE(e->choice("IAME")->currentData().toString(), QString("IR001"));
        QCOMPARE(e->box("IOFF")->text(), QString("GS000"));
        // Irrigation "R": only the efficiency can be edited; residue "N": nothing.
        QVERIFY(!e->governed("DSOIL")->isEnabled());
        QVERIFY(!e->governed("AIRAMT")->isEnabled());
        QVERIFY(e->governed("EFFIRR")->isEnabled());
        QVERIFY(!e->governed("RIP")->isEnabled());
        QVERIFY(!e->governed("HPP")->isEnabled());    // harvest "M"
        QVERIFY(!e->governed("PWDINF")->isEnabled()); // planting "R"
        // isHidden() asks whether the button itself was hidden, so the answer does not depend on
        // the window being on screen.
        QVERIFY(!e->okButton()->isHidden());
        // KAVEL_SCREENSHOTS=<folder> keeps a picture of each page to look at.
        if (!testsupport::screenshotFolder().isEmpty()) {
            e->parentWidget()->resize(760, 760);
            for (int page = 0; page < 5; ++page) {
                e->pages()->setCurrentIndex(page);
                testsupport::saveScreenshot(e, QStringLiteral("simulation%1.png").arg(page));
            }
            // Back to the first page, so the rest of the test runs the same with and without
            // pictures.
            e->pages()->setCurrentIndex(0);
        }
        // Every date caption names the pattern dates are typed in.
        const QString pattern = expfile::savedShortDate();
        QVERIFY(e->findChildren<QLabel *>().size() > 20);
        int captions = 0;
        // Each comparison adds 0 or 1, so captions ends as the number of labels whose text closes
        // with the pattern in brackets.
        for (QLabel *l : e->findChildren<QLabel *>())
            captions += l->text().endsWith(" (" + pattern + ")");
        QCOMPARE(captions, 4);

        e->ok();
        QTRY_VERIFY(!editorOf<SimulationEditor>(*w));
        // OK counts as an edit even when no value changed, so the save that follows has the
        // controls marked as edited and must still write the same bytes.
        QVERIFY(w->simControlsEdited());
        QVERIFY(w->save());
        QCOMPARE(bytesOf(m_path), original);

        // The first editor has closed, so its pointer is replaced before it is used again.
        e = openEditor(*w);
        e->cancel();
        QTRY_VERIFY(!editorOf<SimulationEditor>(*w));
        QVERIFY(w->save());
        QCOMPARE(bytesOf(m_path), original);
        QVERIFY(m_boxes->shown.empty());
    }

    // The defaults name a crop model; a failed look-up of it is said as the editor opens and
    // the model is dropped, the editor opening all the same.
    void aFailedModelLookUpOfTheDefaultsIsSaid()
    {
        QFile defaults(m_program + "/Simulate.def");
        QVERIFY(defaults.open(QIODevice::ReadOnly));
        QByteArray text = defaults.readAll();
        defaults.close();
        const QByteArray general =
            " 1 GE              1     1     S   -99  2150 Default Simulation";
        // The line break is part of the search, which proves that the row ends after its name and
        // has no model yet.
        QVERIFY(text.contains(general + "\r\n"));
        // Padding to 70 characters puts the model name at column 71 of the row.
        text.replace(general + "\r\n", general.leftJustified(70, ' ') + "MZKAV\r\n");
        QVERIFY(defaults.open(QIODevice::WriteOnly | QIODevice::Truncate));
        defaults.write(text);
        defaults.close();
        auto w = window();
        QSqlQuery gone(w->workbench().database());
        // Renamed after the builder has started, so the look-up fails as the editor opens and not
        // during the start.
        QVERIFY(gone.exec("ALTER TABLE SimLookUp RENAME TO SimLookUpGone"));
        // Drops boxes from the start, so the count of one below belongs to the opening of the
        // editor.
        m_boxes->shown.clear();
        QVERIFY(openEditor(*w));
        const QStringList said = m_boxes->texts();
        QCOMPARE(said.size(), 1);
        // The check is on the end of the message, which names the step that failed; the text
        // before it is left open.
        QVERIFY2(said.first().endsWith(" in VerifySim_Model."), qPrintable(said.first()));
    }

    // Follows a new level the whole way: made in one editor, given to a treatment in another,
    // written to the file and read back from it.
    void anAddedLevelIsSavedInEveryBlockAndReadBack()
    {
        auto w = window();
        SimulationEditor *e = openEditor(*w);
        e->addLevel();
        QCOMPARE(e->levelList()->rowCount(), 2);
        QCOMPARE(e->currentLevel(), 2);
        QCOMPARE(e->levelLabel(2)->text(), QString("Level 2"));
        // The other boxes of the new level are left as they are, so 5 and the name are what tell
        // its row from that of level 1.
        leave(e->box("NYRS"), "5");
        e->levelList()->item(1, 1)->setText("FIVE YEARS");
        QCOMPARE(e->levelList()->item(1, 1)->text(), QString("FIVE YEARS"));
        e->ok();
        QTRY_VERIFY(!editorOf<SimulationEditor>(*w));

        // Treatment 2 takes level 2 in the treatment matrix.
        w->action(Menu::Treatments)->trigger();
        auto *t = editorOf<ostrel::ui::TreatmentEditor>(*w);
        QVERIFY(t);
        const int column = t->columnOf("LNSIM");
        // Rows count from 0, so row 1 is the second treatment.
        t->grid()->setCurrentCell(1, column);
        t->openPickList(1, column);
        QListWidgetItem *two = nullptr;
        // The entry is found by the level number it carries as data, so its wording and position
        // in the list do not matter.
        for (int i = 0; i < t->pickList()->count(); ++i)
            if (t->pickList()->item(i)->data(Qt::UserRole).toInt() == 2)
                two = t->pickList()->item(i);
        QVERIFY(two);
        // Sends the signal that a mouse click on the entry would send, which makes the choice.
        emit t->pickList()->itemClicked(two);
        t->ok();
        QTRY_VERIFY(!editorOf<ostrel::ui::TreatmentEditor>(*w));
        QVERIFY(w->save());
        const QByteArray written = bytesOf(m_path);
        // The row reads level 2, 5 years and start date 26110, which is day 110 of 2026, 20 April.
        QVERIFY(written.contains("\r\n 2 GE              5     1     S 26110  2150 FIVE YEARS"));
        // With the GE row checked above, these nine make up the ten blocks of a level; a missing
        // one is named in the failure.
        for (const char *block : {"OP", "ME", "MA", "OU", "PL", "IR", "NI", "RE", "HA"})
            QVERIFY2(written.contains(QByteArray("\r\n 2 ") + block + " "), block);
        // The last number of the row is the simulation level: treatment 2 now has 2 there.
        QVERIFY(written.contains(
            "\r\n 2 1 0 0 Rainfed, 150 kg N          1  1  0  1  1  0  1  0  0  0  0  1  2"));

        // Reopened, the editor shows it all.
        QVERIFY(w->closeFile());
        QVERIFY(w->openPath(m_path));
        e = openEditor(*w);
        QCOMPARE(e->levelList()->rowCount(), 2);
        e->selectLevel(2);
        QCOMPARE(e->currentLevel(), 2);
        QCOMPARE(e->box("NYRS")->text(), QString("5"));
        QCOMPARE(e->levelList()->item(1, 1)->text(), QString("FIVE YEARS"));
        e->cancel();
        QTRY_VERIFY(!editorOf<SimulationEditor>(*w));
    }

    // Cancel must return to the state in which this editor was opened, which is not the state of
    // the file: the level added and kept by the first OK has to survive.
    void cancelPutsBackAddDeleteRenumberAndEdits()
    {
        auto w = window();
        const QSqlDatabase db = w->workbench().database();
        SimulationEditor *e = openEditor(*w);
        e->addLevel();
        e->ok();
        QTRY_VERIFY(!editorOf<SimulationEditor>(*w));
        // Taken after the first editor has closed, so it holds two levels and serves as the state
        // that Cancel must bring back.
        const QStringList loaded = simulationTables(db);

        e = openEditor(*w);
        // Level 1 serves every treatment: the level-in-use window lists them.
        QStringList listed;
        // Queued before the delete because the level-in-use window blocks deleteLevel() until it
        // is closed. The timer fires inside that window's event loop, notes what it shows and
        // accepts it.
        QTimer::singleShot(0, [&listed] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<ostrel::ui::LevelInUseWindow *>(top);
                    d && d->isVisible()) {
                    for (int i = 0; i < d->treatmentList()->count(); ++i)
                        listed << d->treatmentList()->item(i)->text();
                    // The kind is added after the treatments, which is why "Simulation" comes last
                    // in the comparison.
                    listed << d->levelKind();
                    d->accept();
                }
        });
        e->selectLevel(1);
        e->deleteLevel();
        // Had the window not opened, the list would be empty here.
        QCOMPARE(listed, (QStringList{"1", "2", "3", "4", "Simulation"}));
        // Renumbering reaches the ten tables and the treatments; a taken number is refused.
        e->levelList()->item(0, 0)->setText("5");
        // All four treatments used level 1, so the four of them must follow it to 5.
        QCOMPARE(valueOf(db, "SELECT COUNT(*) FROM Treatments WHERE LNSIM = 5"), QString("4"));
        QCOMPARE(valueOf(db, "SELECT COUNT(*) FROM AutoManagementHarvest WHERE LNSIM = 5"),
                 QString("1"));
        QCOMPARE(e->currentLevel(), 5);
        // The row is asked from the list and not taken as 0, since level 5 sorts after level 2 and
        // may have moved. The number 2 is in use, so the entry is refused and the level stays 5.
        e->levelList()->item(e->levelList()->currentRow(), 0)->setText("2");
        QCOMPARE(m_boxes->texts(), QStringList{"Invalid entry."});
        QCOMPARE(e->currentLevel(), 5);
        m_boxes->shown.clear();
        // Level 2 is unused: Delete asks first and takes it out of every table.
        e->selectLevel(2);
        // The answer has to be waiting before the question is asked, because deleteLevel() does
        // not return until it has one.
        m_boxes->answers.push_back(QMessageBox::Yes);
        e->deleteLevel();
        QCOMPARE(m_boxes->texts(), QStringList{"Are you sure you want to delete level 2?"});
        QCOMPARE(valueOf(db, "SELECT COUNT(*) FROM SimulationControlOutputs WHERE LNSIM = 2"),
                 QString("0"));
        QCOMPARE(e->levelList()->rowCount(), 1);
        leave(e->box("RSEED"), "77");
        e->chooseCode("ISWWAT", "N");
        // No level is named in the query, as one level is left. The choice is in the table before
        // OK, so Cancel has something to undo.
        QCOMPARE(valueOf(db, "SELECT ISWWAT FROM SimulationControlOptions"), QString("N"));
        e->cancel();
        QTRY_VERIFY(!editorOf<SimulationEditor>(*w));
        // One comparison covers the renumbering, the deletion, the typed seed and the chosen code,
        // in the ten tables and in the treatments.
        QCOMPARE(simulationTables(db), loaded);
    }

    void boxesAreCheckedAndBlankBoxesTakeTheDefaults()
    {
        auto w = window();
        const QSqlDatabase db = w->workbench().database();
        SimulationEditor *e = openEditor(*w);
        // The table name is put in with arg(), so each query reads one column of level 1.
        const QString level = " FROM %1 WHERE LNSIM = 1";
        // A blank box or -99 takes the default of the file type at once, without a word.
        leave(e->box("NYRS"), "");
        QCOMPARE(e->box("NYRS")->text(), QString("1"));
        leave(e->box("THETAC"), "-99");
        QCOMPARE(e->box("THETAC")->text(), QString("50"));
        QCOMPARE(valueOf(db, "SELECT THETAC" + level.arg("AutoManagementIrrigation")),
                 QString("50"));
        QVERIFY(m_boxes->shown.empty());
        // Values within bounds are stored as they are left.
        leave(e->box("EFFIRR"), "0.75");
        QCOMPARE(valueOf(db, "SELECT EFFIRR" + level.arg("AutoManagementIrrigation")),
                 QString("0.75"));
        leave(e->box("RSEED"), "9999");
        // 9999 is accepted here and 10000 is refused below, which pins the upper bound of the
        // seed.
        QCOMPARE(valueOf(db, "SELECT RSEED" + level.arg("SimulationControl")), QString("9999"));
        // A refused value is shown, red, and not stored; OK stops there.
        const struct {
            const char *column, *text, *message;
        } refused[] = {
            {"NYRS", "-5", "Invalid entry."},     {"NYRS", "1a", "Invalid entry."},
            {"RSEED", "10000", "Invalid entry."}, {"THETAC", "150", "Invalid percentage."},
            {"EFFIRR", "1.5", "Invalid entry."},  {"PTTN", "-5", "Invalid entry."}};
        for (const auto &r : refused) {
            m_boxes->shown.clear();
            QLineEdit *box = e->box(r.column);
            // The text is set without leaving the box, so it is OK that has to find the bad value,
            // show the message and keep the editor open.
            box->setText(r.text);
            e->ok();
            QVERIFY2(m_boxes->texts() == QStringList{r.message}, r.text);
            QVERIFY(isRed(box));
            QVERIFY(editorOf<SimulationEditor>(*w));
            // Typing again gives the box its normal colour.
            box->setText("");
            // insert() puts text in at the cursor as typing does, which is what must clear the
            // red; setText() is a change made by the program.
            box->insert("1");
            QVERIFY(!isRed(box));
            // An emptied box takes its default, so the next round starts with no refused value and
            // gets just its own message.
            leave(box, "");
        }
        QCOMPARE(valueOf(db, "SELECT NYRS" + level.arg("SimulationControl")), QString("1"));

        // Dates: a year before 1910 is refused, and so is an emptied start date; a planting
        // window date is stored as a file date as soon as it stands.
        m_boxes->shown.clear();
        QLineEdit *start = e->box("YRSIM");
        start->setText(date(1909, 5, 1));
        e->ok();
        QCOMPARE(m_boxes->texts(), QStringList{"Invalid date."});
        QVERIFY(isRed(start));
        // Unlike an emptied number box, an emptied start date has no default to fall back on and
        // is refused.
        start->setText("");
        m_boxes->shown.clear();
        e->ok();
        QCOMPARE(m_boxes->texts(), QStringList{"Invalid date."});
        leave(start, date(2030, 1, 1));
        // A file date is two digits of the year and three of the day: 1 January 2030 becomes
        // 30001.
        QCOMPARE(valueOf(db, "SELECT YRSIM" + level.arg("SimulationControl")), QString("30001"));
        leave(e->box("PWDINF"), date(2001, 2, 1));
        // 1 February 2001 is day 32, so the text is 01032, and the leading zero has to survive.
        QCOMPARE(valueOf(db, "SELECT PWDINF" + level.arg("AutoManagementPlanting")),
                 QString("01032"));
        leave(start, date(2026, 4, 20));
        m_boxes->shown.clear();
        // With the date put right no refused box is left, so this OK closes the editor where the
        // earlier ones did not.
        e->ok();
        QTRY_VERIFY(!editorOf<SimulationEditor>(*w));
        QVERIFY(m_boxes->shown.empty());
        QCOMPARE(valueOf(db, "SELECT YRSIM" + level.arg("SimulationControl")), QString("26110"));
    }

    void aRefusedBoxKeepsTheListOnItsLevel()
    {
        auto w = window();
        SimulationEditor *e = openEditor(*w);
        e->addLevel();
        QCOMPARE(e->currentLevel(), 2);
        // Set without leaving the box, so the change of level is what has to check it.
        e->box("HRP")->setText("101");
        e->selectLevel(1);
        QCOMPARE(e->currentLevel(), 2);
        // The highlighted row must go back as well, or the list would point at level 1 while the
        // boxes show level 2.
        QCOMPARE(e->levelList()->currentRow(), 1);
        QCOMPARE(e->box("HRP")->text(), QString("101"));
        leave(e->box("HRP"), "10");
        e->selectLevel(1);
        QCOMPARE(e->currentLevel(), 1);
        // Level 1 still has its own 0: the 10 went to level 2, the level that was current when the
        // box was left.
        QCOMPARE(e->box("HRP")->text(), QString("0"));
        e->cancel();
    }

    // Goes through the irrigation, planting and harvest switches, then checks that each level
    // brings back the states of its own codes when it is selected.
    void switchesEnableWhatTheirManagementUses()
    {
        auto w = window();
        const QSqlDatabase db = w->workbench().database();
        SimulationEditor *e = openEditor(*w);
        // "A" opens the soil limits, the method and the efficiency but not the fixed amount; "D"
        // below leaves the efficiency and "N" nothing.
        e->chooseCode("IIRRI", "A");
        QVERIFY(e->governed("DSOIL")->isEnabled());
        QVERIFY(e->governed("IAME")->isEnabled());
        QVERIFY(e->governed("EFFIRR")->isEnabled());
        QVERIFY(!e->governed("AIRAMT")->isEnabled());
        e->chooseCode("IIRRI", "D");
        QVERIFY(!e->governed("THETAC")->isEnabled());
        QVERIFY(e->governed("EFFIRR")->isEnabled());
        e->chooseCode("IIRRI", "N");
        QVERIFY(!e->governed("EFFIRR")->isEnabled());
        QCOMPARE(valueOf(db, "SELECT IIRRI FROM SimulationControlManagement"), QString("N"));
        e->chooseCode("IPLTI", "A");
        QVERIFY(e->governed("PWDINF")->isEnabled());
        QVERIFY(e->governed("PTX")->isEnabled());
        e->chooseCode("IHARI", "A");
        QVERIFY(e->governed("HLATE")->isEnabled());
        // Disabled values keep what they hold.
        QCOMPARE(e->box("AIRAMT")->text(), QString("10"));
        // A level shows its own switches' states.
        e->addLevel();
        // The new level starts with its own irrigation code, under which the efficiency is closed;
        // "R" then opens it for level 2 alone.
        QVERIFY(!e->governed("EFFIRR")->isEnabled());
        e->chooseCode("IIRRI", "R");
        e->selectLevel(1);
        // Level 1 kept planting "A" and irrigation "N" from above, so the window date is open and
        // the efficiency closed.
        QVERIFY(e->governed("PWDINF")->isEnabled());
        QVERIFY(!e->governed("EFFIRR")->isEnabled());
        e->selectLevel(2);
        QVERIFY(e->governed("EFFIRR")->isEnabled());
        QVERIFY(!e->governed("DSOIL")->isEnabled());
        e->cancel();
    }

    // Uses the method that init() adds to the codes. Choosing Z sets photosynthesis to L, and
    // leaving L clears Z; other pairs are left alone.
    void evapotranspirationZBringsLeafPhotosynthesis()
    {
        auto w = window();
        const QSqlDatabase db = w->workbench().database();
        SimulationEditor *e = openEditor(*w);
        QComboBox *photosynthesis = e->choice("MEPHO");
        QComboBox *evapotranspiration = e->choice("MEEVP");
        e->chooseCode("MEEVP", "Z");
        QCOMPARE(photosynthesis->currentData().toString(), QString("L"));
        QCOMPARE(valueOf(db, "SELECT MEPHO FROM SimulationControlMethods"), QString("L"));
        // Choosing L while it is already set must not count as leaving it, so Z stays.
        e->chooseCode("MEPHO", "L");
        QCOMPARE(evapotranspiration->currentData().toString(), QString("Z"));
        // Leaving L drops Z, also when the choice is made with the keyboard.
        evapotranspiration->setFocus();
        photosynthesis->setFocus();
        // Up moves the box to the entry before L, as a user would with the arrow key, so the
        // coupling must react to the box itself and not just to chooseCode().
        QTest::keyClick(photosynthesis, Qt::Key_Up);
        QVERIFY(photosynthesis->currentData().toString() != "L");
        // No other method is put in place of Z: the box shows nothing and the table holds NULL.
        QCOMPARE(evapotranspiration->currentText(), QString());
        QCOMPARE(valueOf(db, "SELECT MEEVP FROM SimulationControlMethods"), QString("null"));
        e->chooseCode("MEEVP", "R");
        e->chooseCode("MEPHO", "C");
        // R does not depend on leaf photosynthesis, so a change to C leaves it standing.
        QCOMPARE(evapotranspiration->currentData().toString(), QString("R"));
        e->cancel();
    }
};

KAVEL_QTEST_MAIN(SimulationEditorTest)
#include "simulation_editor_uitest.moc"
