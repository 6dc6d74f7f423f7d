// The section editors Ostrel's menus open, driven in the real main window: the general
// information, cultivars, fields, planting and the treatment matrix, their pictures and their
// delete questions.
#include "experiment_builder/tests/ui/main_window_fixture.h"
#include "experiment_builder/ui/application_editor.h"
#include "experiment_builder/ui/cultivar_editor.h"
#include "experiment_builder/ui/editor_parts.h"
#include "experiment_builder/ui/field_editor.h"
#include "experiment_builder/ui/identification_editor.h"
#include "experiment_builder/ui/initial_conditions_editor.h"
#include "experiment_builder/ui/planting_editor.h"
#include "experiment_builder/ui/simulation_editor.h"
#include "experiment_builder/ui/soil_analysis_editor.h"
#include "experiment_builder/ui/treatment_editor.h"
#include "formats/experiment/dates.h"
#include "platform/testsupport/file_bytes.h"
#include "platform/testsupport/qtest_main.h"
#include "tool_common/firstfamily/scale_form.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using testsupport::bytesOf;

// Each test opens its own main window on a copied experiment file, triggers a menu action and
// drives the editor that opens through its own methods. Results are checked in the widgets, in the
// window's database and, after a save, in the bytes of the file. Message boxes land in m_boxes: an
// answer is pushed before the command that asks for it, and shown is cleared before a step whose
// boxes are compared as an exact list.
class MainWindowEditorsTest : public QObject, protected ostreltest::MainWindowFixture
{
    Q_OBJECT

private slots:
    // QTest runs init before each test and each data row, and cleanup after it even when a QVERIFY
    // has returned early, so no test starts from the files or boxes of the one before.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // The demo file is copied under another name, and the expected values follow the new name:
    // DEMO8201 gives the code 8201, shown as year 1982 and number 1, though the source file is
    // called DEMO2601.
    void theHomeEditorShowsTheOpenedFile()
    {
        const QString path =
            copy(testsupport::demoFolder() + "/Maize/DEMO2601.MZX", "DEMO8201.MZX");
        // Read before the window opens the file, so the comparison at the end covers a write made
        // on opening as well as one made on closing.
        const QByteArray original = bytesOf(path);
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        auto *e = homeEditor(*w);
        QVERIFY(e);
        QCOMPARE(e->experimentCode(), QString("8201"));
        QCOMPARE(e->yearBox()->text(), QString("1982"));
        QCOMPARE(e->numberBox()->text(), QString("1"));
        QVERIFY(!e->fileTypeList()->isEnabled());
        QCOMPARE(e->fileTypeList()->currentText(), QString("Experimental"));
        // The crop is compared by the item's data, the two-letter code, so the wording the list
        // shows may change without touching this test.
        QCOMPARE(e->cropBox()->currentData().toString(), QString("MZ"));
        QVERIFY(!e->nextButton()->isVisible());
        QVERIFY(w->documentArea()->subWindowList().first()->windowTitle().startsWith(
            "General Information"));
        // Opening and closing without an edit changes nothing: Close asks nothing.
        QVERIFY(w->closeFile());
        QVERIFY(m_boxes->shown.empty());
        QCOMPARE(bytesOf(path), original);
    }

    // The editor writes its edits to the tables while it is open, so Cancel has to undo an added
    // level, a new level number and the treatments that followed it. The test makes all three
    // changes, shows that the tables differ, then cancels and compares them with the first dump.
    void theCultivarEditorsCancelPutsEverythingBack()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        const QSqlDatabase db = w->workbench().database();
        // Lists both tables a cultivar edit can reach, one string a row in a fixed order, so two
        // dumps compare by content. The T in front of treatment rows keeps them apart from
        // cultivar rows.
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
        // isVisibleTo asks whether the button would show if the editor did, so the check does not
        // depend on the editor being on the screen at this moment.
        QVERIFY(e->okButton()->isVisibleTo(e));
        QVERIFY(!e->nextButton()->isVisibleTo(e));
        const int rows = e->grid()->rowCount();
        QVERIFY(rows >= 1);
        e->selectLevel(1);
        e->add();
        QCOMPARE(e->grid()->rowCount(), rows + 1);
        // Renumbering level 1 to 9 takes its treatments along.
        e->selectLevel(1);
        // Setting the item's text raises the grid's change signal, which is how a typed number
        // would reach the editor too. Column 0 holds the level number, and the current row is that
        // of level 1 because of the selectLevel just before.
        e->grid()->item(e->grid()->currentRow(), 0)->setText("9");
        {
            // The inner block ends this query before the delete below, so no open SELECT stays on
            // the database while the editor works on the same tables.
            QSqlQuery q(db);
            QVERIFY(q.exec("SELECT COUNT(*) FROM Treatments WHERE LNCU = 9"));
            QVERIFY(q.next());
            QVERIFY(q.value(0).toInt() > 0);
        }
        // Deleting a level in use shows the warning and deletes nothing.
        e->selectLevel(9);
        // The timer has to be started before remove(): the warning runs its own event loop inside
        // that call, and the timer fires there and accepts it. Started afterwards, it would never
        // get its turn, as remove() would still be waiting for the window to close.
        QTimer::singleShot(0, [] {
            for (QWidget *t : QApplication::topLevelWidgets())
                if (t->objectName() == "levelInUseWindow" && t->isVisible())
                    qobject_cast<QDialog *>(t)->accept();
        });
        e->remove();
        // Still one row more than at the start: the level added earlier and the renumbered level 9
        // are both there after the refused delete.
        QCOMPARE(e->grid()->rowCount(), rows + 1);
        // Proves that the edits did reach the tables. Without this check the comparison after
        // cancel() would also pass if nothing had ever been written.
        QVERIFY(dump() != before);
        e->cancel();
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QCOMPARE(dump(), before);
        // The tables are compared right after cancel(), but the editor itself may go only once the
        // event loop runs, so its disappearance and the home editor's return are polled for.
        QTRY_VERIFY(!cultivarEditor(*w));
        QTRY_VERIFY(homeEditor(*w));
        // Nothing changed in the end: Close asks nothing.
        QVERIFY(w->closeFile());
        QVERIFY(m_boxes->shown.empty());
    }

    void theCultivarEditorsOkKeepsAndSaveReadsBack()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        w->action(Menu::Cultivars)->trigger();
        auto *e = cultivarEditor(*w);
        QVERIFY(e);
        e->selectLevel(1);
        e->add();
        // The new level's number is read while the editor is still open, since the pointer must
        // not be used once ok() has let the editor go.
        const int added = e->currentLevel();
        e->ok();
        QTRY_VERIFY(!cultivarEditor(*w));
        // OK marks the experiment as changed and a successful save takes the mark away again,
        // which the last check of this test confirms.
        QVERIFY(w->experimentChanged());
        QVERIFY(w->save());
        QSqlQuery q(w->workbench().database());
        QVERIFY(q.exec(QString("SELECT COUNT(*) FROM Cultivars WHERE LNCU = %1").arg(added)));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QVERIFY(!w->experimentChanged());
    }

    // One editor session goes through adding, range checks, blank boxes, a refused and an accepted
    // delete, and ends with Cancel. The steps build on each other: level 2 made by Add is the one
    // edited and later deleted, while level 1 stays in use by the treatments.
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
        QCOMPARE(e->box("FLDNAM")->text(), QString("DEMO0002"));
        QCOMPARE(e->box("XCRD")->text(), QString("-4.25"));
        // Longitude takes 120, latitude does not.
        leave(e->box("XCRD"), "120");
        // Read from the table and not from the box, which shows that the value is stored on
        // leaving the box, before OK is pressed.
        QCOMPARE(dumpOf(db, {"SELECT XCRD FROM Fields WHERE LNFLD = 2"}), QStringList{"120"});
        leave(e->box("ELEV"), "");
        QCOMPARE(e->box("ELEV")->text(), QString("-99"));
        // setText changes the box without leaving it, so here it is ok() that meets the latitude
        // of 120. It must show one box and keep the editor open; the 45 entered afterwards brings
        // the value back into range for the steps that follow.
        e->box("YCRD")->setText("120");
        e->ok();
        QCOMPARE(m_boxes->texts(), QStringList{"Invalid entry."});
        QVERIFY(editorOf<ostrel::ui::FieldEditor>(*w));
        m_boxes->shown.clear();
        leave(e->box("YCRD"), "45");
        // A description is cut to 60 characters.
        e->levelList()->item(1, 1)->setText(QString(70, 'd'));
        // Row 1, column 1 is the description of level 2. 70 characters go in and SQL's length()
        // gives 60, so the cut is checked on the stored text and not just on what the cell shows.
        QCOMPARE(dumpOf(db, {"SELECT length(FLNAME) FROM Fields WHERE LNFLD = 2"}),
                 QStringList{"60"});
        // Level 1 is used by the treatments: the warning lists them and nothing goes.
        e->selectLevel(1);
        // The demo file has four treatments and all of them use field level 1, so the warning has
        // to name each one.
        QCOMPARE(treatmentsListed([e] { e->remove(); }), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(e->levelList()->rowCount(), 2);
        // Level 2 is not: Yes deletes it.
        e->selectLevel(2);
        // The answer is queued first because the question is asked, and answered, inside remove().
        m_boxes->answers.push_back(QMessageBox::Yes);
        e->remove();
        QCOMPARE(m_boxes->texts(), QStringList{"Are you sure you want to delete level 2?"});
        QCOMPARE(e->levelList()->rowCount(), 1);
        m_boxes->shown.clear();
        // With level 2 added and deleted again the tables could look as they did at the start.
        // This edit of level 1 leaves a real difference, so that the check after cancel() shows
        // something being put back.
        leave(e->box("FLDNAM"), "DEMO0009");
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

    // Two rounds on one file: OK without an edit must leave the change mark off and the saved
    // bytes identical, then an added and edited level must survive save, close and reopen.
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

        // The first editor is known to be gone by now. Otherwise editorOf could find the old one,
        // and the edits would go to an editor on its way out.
        w->action(Menu::Fields)->trigger();
        auto *e = editorOf<ostrel::ui::FieldEditor>(*w);
        e->add();
        leave(e->box("FHDUR"), "200");
        // A zero is a value of its own, different from the -99 of an empty box, and has to come
        // back from the file as the same text.
        leave(e->box("AREA"), "0");
        e->ok();
        QVERIFY(m_boxes->shown.empty());
        QTRY_VERIFY(!editorOf<ostrel::ui::FieldEditor>(*w));
        const QStringList edited = dumpOf(db, {"SELECT LNFLD, FLDNAM, WSTA, SLNO, FHDUR, AREA FROM "
                                               "Fields ORDER BY LNFLD"});
        // Guards the comparison at the end: two empty lists would be equal as well.
        QCOMPARE(edited.size(), 2);
        QVERIFY(w->save());
        QVERIFY(w->closeFile());
        QVERIFY(w->openPath(path));
        // The database is asked for again after openPath, not taken from the handle fetched before
        // the file was closed, and the rows are read in the same order as for the first dump.
        QCOMPARE(dumpOf(w->workbench().database(), {"SELECT LNFLD, FLDNAM, WSTA, SLNO, FHDUR, "
                                                    "AREA FROM Fields ORDER BY LNFLD"}),
                 edited);
    }

    void thePlantingEditorsCommandsChecksAndCancel()
    {
        const QString path = demo("DEMO2602.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        const QSqlDatabase db = w->workbench().database();
        // Treatments are dumped as well because renumbering a planting level changes their LNPLT.
        // Ordering by rowid means that Cancel must bring back the rows in their old order too, not
        // only their values.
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
        // Dates are shown in the saved short date format, so the expected texts are built with
        // that same pattern and the test does not depend on one date style.
        const QString pattern = expfile::savedShortDate();
        QCOMPARE(e->plantingDateBox()->text(), QDate(2026, 4, 15).toString(pattern));
        QCOMPARE(e->methodList()->currentData().toString(), QString("S"));

        // Add copies the current level under the highest number + 1.
        e->selectLevel(2);
        e->addLevel();
        QCOMPARE(e->currentLevel(), 4);
        // YRPLT holds a two-digit year and the day of the year: 26125 is day 125 of 2026, which is
        // 120 days up to the end of April plus 5, so 5 May. The copy of level 2 keeps it along
        // with the row spacing, method and name.
        QCOMPARE(dumpOf(db, {"SELECT YRPLT, ROWSPC, PLME, PLNAME FROM Planting WHERE LNPLT = 4"}),
                 QStringList{"26125|75|S|Early May"});
        // A refused box stops OK; a blank one becomes -99.
        m_boxes->shown.clear();
        // 361 is one above the highest value the box takes; 360 is accepted and stored a few lines
        // below, so the limit is tested from both sides. The box is not left here, so the check is
        // the one ok() makes.
        e->box("AZIR")->setText("361");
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
        // The refused date leaves the stored one alone: still 26125 and not a day in 1909.
        QCOMPARE(dumpOf(db, {"SELECT YRPLT FROM Planting WHERE LNPLT = 4"}), QStringList{"26125"});
        leave(e->plantingDateBox(), QDate(2026, 7, 1).toString(pattern));
        // 1 July 2026 is day 182, the 181 days of January to June plus 1, and replaces the old
        // date on leaving the box.
        QCOMPARE(dumpOf(db, {"SELECT YRPLT FROM Planting WHERE LNPLT = 4"}), QStringList{"26182"});

        // Delete: a level in use lists its treatments; an unused one goes after the question.
        e->selectLevel(2);
        // Level 2 is used by treatment 2 alone, so the warning lists one number and the level
        // stays.
        QCOMPARE(treatmentsListed([e] { e->deleteLevel(); }), QStringList{"2"});
        m_boxes->shown.clear();
        m_boxes->answers.push_back(QMessageBox::Yes);
        e->selectLevel(4);
        e->deleteLevel();
        QCOMPARE(m_boxes->texts(), QStringList{"Are you sure you want to delete level 4?"});
        // A slip of Enter keeps the level: No is the default answer.
        QCOMPARE(m_boxes->shown.back().defaultButton, QMessageBox::No);
        QCOMPARE(dumpOf(db, {"SELECT LNPLT FROM Planting ORDER BY LNPLT"}),
                 (QStringList{"1", "2", "3"}));
        // Renumbering in the list reaches the treatments; Cancel puts everything back.
        e->levelList()->item(ostrel::ui::rowOfLevel(e->levelList(), 3), 0)->setText("7");
        // Treatment 3 used planting level 3 and now points to 7. If only the planting table were
        // renumbered, the treatment would be left with a level that no longer exists.
        QCOMPARE(dumpOf(db, {"SELECT LNPLT FROM Treatments WHERE TRTNO = 3"}), QStringList{"7"});
        // Gives Cancel an added row to take out besides the changed number.
        e->addLevel();
        e->cancel();
        QTRY_VERIFY(!editorOf<ostrel::ui::PlantingEditor>(*w));
        QCOMPARE(dumpOf(db, tables), before);
        QTRY_VERIFY(homeEditor(*w));
    }

    // The first half checks that OK without an edit saves the very same bytes; the second adds a
    // level and compares both the written lines and the tables after reopening.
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
        // The date is set without leaving the box and ok() follows at once, so ok() itself must
        // take in the new text. In the file the original keeps 26152, 1 June, while the copy gets
        // 26182.
        e->plantingDateBox()->setText(QDate(2026, 7, 1).toString(expfile::savedShortDate()));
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
        // Ordered by level number, so the dumps before and after reopening match by level whatever
        // order the rows were inserted in.
        const QStringList tables{"SELECT * FROM Planting ORDER BY LNPLT"};
        const QStringList edited = dumpOf(w->workbench().database(), tables);
        QVERIFY(w->closeFile());
        QVERIFY(w->openPath(path));
        QCOMPARE(dumpOf(w->workbench().database(), tables), edited);
    }

    // Three sessions of the editor on one file: OK without an edit, an added treatment with its
    // fertilizer taken away and saved, and an add and a delete undone by Cancel. Each session
    // fetches the editor again, since the pointer from the one before is no longer valid.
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
        // Even an OK without an edit leaves simControlsEdited() true, and the save that follows
        // must still write the file byte for byte as it was.
        QVERIFY(w->simControlsEdited());
        QVERIFY(w->save());
        QCOMPARE(bytesOf(path), original);

        // Treatment 4, Add, fertilizer NONE: treatment 5 without fertilizer.
        w->action(Menu::Treatments)->trigger();
        e = editorOf<ostrel::ui::TreatmentEditor>(*w);
        // Rows count from 0: row 3 is treatment 4, and its copy appears in row 4 as treatment 5.
        e->selectRow(3);
        e->addTreatment();
        QCOMPARE(e->grid()->rowCount(), 5);
        // The column is looked up by its field name, so the test holds if the matrix columns
        // change places.
        const int fertilizer = e->columnOf("LNFER");
        e->grid()->setCurrentCell(4, fertilizer);
        e->openPickList(4, fertilizer);
        QVERIFY(e->pickList()->isVisible());
        QListWidgetItem *none = e->pickList()->item(e->pickList()->count() - 1);
        QCOMPARE(none->text(), QString("NONE"));
        // The list's signal is sent directly, which picks the entry without needing its position
        // on the screen or a scroll down to the last row.
        emit e->pickList()->itemClicked(none);
        // NONE is stored as a null and not as a level number.
        QCOMPARE(dumpOf(db, {"SELECT LNFER FROM Treatments WHERE TRTNO = 5"}), QStringList{"null"});
        // Typing a taken number is refused and the cell shows the stored one again.
        e->grid()->item(4, 0)->setText("3");
        QCOMPARE(m_boxes->texts(), QStringList{"Invalid treatment level."});
        QCOMPARE(e->grid()->item(4, 0)->text(), QString("5"));
        m_boxes->shown.clear();
        e->ok();
        QTRY_VERIFY(!editorOf<ostrel::ui::TreatmentEditor>(*w));
        QVERIFY(w->save());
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
        // Five treatments, one added and one deleted, make five again, so the count alone would
        // not show whether Cancel worked. The dump compared at the end does, as treatment 2 has to
        // be back and the copy gone.
        QCOMPARE(e->grid()->rowCount(), 5);
        e->cancel();
        QTRY_VERIFY(!editorOf<ostrel::ui::TreatmentEditor>(*w));
        QCOMPARE(dumpOf(db, table), saved);
    }

    // The identification and cultivar editors show the crop's picture from the program folder
    // (any crop without one: the green field); the initial conditions their section picture.
    void editorsShowTheCropAndSectionPictures()
    {
        // The file name alone is not enough, since a picture that failed to load would still carry
        // it; the pixmap has to hold an image as well. A label that was not found counts as not
        // showing.
        const auto shows = [](QLabel *picture, const char *file) {
            return picture && picture->property("pictureFile").toString() == file &&
                   !picture->pixmap().isNull();
        };
        {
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
            // The expected name is worked out from the scale of the screen the test runs on: 1.2
            // gives InCond1.jpg, 1.6 gives InCond2.jpg, and exactly 1.5 still the small one.
            QVERIFY(shows(ic->headingPicture(), scaleY > 1.5 ? "InCond2.jpg" : "InCond1.jpg"));
        }
        // The window of the block above is gone by now. A new one is opened after the maize
        // picture has been removed, so it has to look for the file again and fall back to the
        // green field.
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
        // A data row must stream exactly the type its column was declared with, so the button is
        // turned into an int once here, as the menu values are in each row.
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
    // One body serves every data row: it finds out which kind of editor the menu opened, adds a
    // level, asks for its deletion and looks at the last question recorded. No key is pressed;
    // what is checked is the button the question offers as its default.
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
            e->add();
            // Cleared between adding and deleting, so a box shown by the add cannot be taken for
            // the delete question. The other branches keep the same order.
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
            // One editor class serves the irrigation, fertilizer, organic amendments, chemicals,
            // tillage, harvest and environment menus, so seven of the data rows come through this
            // branch.
            e->addLevel();
            m_boxes->shown.clear();
            e->deleteLevel();
        } else if (auto *e = editorOf<ostrel::ui::SimulationEditor>(*w)) {
            e->addLevel();
            m_boxes->shown.clear();
            e->deleteLevel();
        } else if (auto *e = editorOf<ostrel::ui::TreatmentEditor>(*w)) {
            e->selectRow(0);
            e->addTreatment();
            // In the matrix a row is itself a treatment, so there is no use by others to avoid.
            // Adding one first makes sure that a second row exists even when the file has a single
            // treatment.
            e->selectRow(1);
            m_boxes->shown.clear();
            e->deleteTreatment();
        } else {
            QFAIL("the menu opened no editor");
        }
        // Must come before back(), which may not be called on an empty list, and it tells a
        // question that was never asked from one with the wrong default.
        QVERIFY2(!m_boxes->shown.empty(), "no question was asked");
        const auto &question = m_boxes->shown.back();
        QVERIFY2(question.text.contains("delete"), qPrintable(question.text));
        // QCOMPARE wants both sides of one type, hence the cast of the recorded button to the int
        // of the data column.
        QCOMPARE(int(question.defaultButton), expected);
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included after it, as
// below; without it the meta-object functions Q_OBJECT declares would be missing when linking.
KAVEL_QTEST_MAIN(MainWindowEditorsTest)
#include "main_window_editors_uitest.moc"
