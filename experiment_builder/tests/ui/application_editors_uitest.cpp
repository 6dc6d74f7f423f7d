// The application editors driven from Ostrel's Management menu on the demo experiment:
// fertilizer, irrigation and organic amendments, their level and row commands, the keys in a
// cell, the management switch, OK, Cancel and Save, checked in the tables and the saved file.
#include "experiment_builder/tests/ui/application_editors_fixture.h"
#include "experiment_builder/ui/message_windows.h"
#include "formats/experiment/dates.h"
#include "platform/testsupport/file_bytes.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/screenshots.h"
#include "platform/testsupport/temp_suite.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using testsupport::bytesOf;

// Drives the application editors through the builder's real main window and checks grid, message
// boxes, database tables and saved bytes against each other. A test copies an experiment into the
// temporary suite, starts the window on it, opens an editor from its menu action, edits, and ends
// with ok() or cancel(). Edits reach the tables first and the file on disk only with save(), so
// both are checked separately. Questions are answered by the shared recorder: answers are queued
// before the call that asks, and its list of shown messages is cleared before noMessages() is used
// again.
class ApplicationEditorTest : public QObject, protected ostreltest::ApplicationEditorsFixture
{
    Q_OBJECT

private:
    // An experiment with two rows in each dated section.
    QString twoRowsEach()
    {
        // QFile::copy neither creates folders nor overwrites a file, so the folder is made and an
        // old copy removed first. A failed copy gives an empty path.
        QDir().mkpath(m_suite->path() + "/work");
        const QString path = m_suite->path() + "/work/ABCD9601.MZX";
        QFile::remove(path);
        if (!QFile::copy(
                testsupport::sourcePath("experiment_builder/tests/ui/data/two_rows_each.MZX"),
                path))
            return {};
        // The copy takes over the permissions of its source. From a read-only source tree it could
        // not be saved again without this.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

private slots:
    // Qt Test runs init and cleanup around every test function and every data row, so each starts
    // with a fresh suite and an empty recorder, and no edit carries over.
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void openingAndClosingWithoutEditsChangesNothing()
    {
        // The bytes are read before the window opens the file, so the comparison at the end also
        // covers anything that loading might change.
        const QString path = demo("DEMO2601.MZX");
        const QByteArray original = bytesOf(path);
        auto w = window(path);
        // The demo has data in these three sections. On an empty section such as organic
        // amendments the menu itself makes a level, and OK would then change the file.
        for (Menu menu : {Menu::Fertilizer, Menu::Irrigation, Menu::Harvest}) {
            QVERIFY(w->action(menu)->isEnabled());
            ApplicationEditor *e = open(*w, menu);
            QVERIFY(e);
            e->ok();
            noMessages();
            // Closing finishes only when events run, so this waits for it. editorOf() returns the
            // first editor it finds, and one left over would be taken for the next.
            QTRY_VERIFY(!editorOf(*w));
        }
        QVERIFY(w->save());
        QCOMPARE(bytesOf(path), original);
    }

    void everySectionOpenedAndConfirmedIsUnchanged()
    {
        // Every dated section, unknown codes among them (HCOM P01), through each editor's OK.
        QDir().mkpath(m_suite->path() + "/work");
        const QString path = m_suite->path() + "/work/ABCD9601.MZX";
        QVERIFY(QFile::copy(KAVEL_SOURCE_DIR
                            "/common/experiment_tables/tests/writer/data/every_section.MZX",
                            path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray original = bytesOf(path);
        auto w = window(path);
        // All seven editors run in one window before a single save, so a section rewritten by any
        // of them shows in the byte comparison.
        for (Menu menu : {Menu::Fertilizer, Menu::Irrigation, Menu::OrganicAmendments,
                          Menu::ChemicalApplications, Menu::Tillage,
                          Menu::EnvironmentalModifications, Menu::Harvest}) {
            ApplicationEditor *e = open(*w, menu);
            QVERIFY(e);
            e->ok();
            noMessages();
            QTRY_VERIFY(!editorOf(*w));
        }
        QVERIFY(w->save());
        QCOMPARE(bytesOf(path), original);
    }

    void fertilizerAddLevelEditOkSave()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(path);
        ApplicationEditor *e = open(*w, Menu::Fertilizer);
        QVERIFY(e);
        QCOMPARE(e->windowTitle().left(12), QString("Fertilizers-"));
        QCOMPARE(e->levelLabel()->text(), QString("Level 1"));
        QCOMPARE(e->managementList()->currentText(), QString("On reported dates"));
        QCOMPARE(e->grid()->rowCount(), 3); // two applications and the new-row line
        QCOMPARE(e->grid()->item(0, 1)->text(), QString("Urea"));
        QCOMPARE(e->grid()->item(0, 2)->text(), QString("Broadcast, incorporated"));
        // The grid shows dates in this pattern, so the expected text is built with it. 30 April
        // 2026 is day 120 of the year, which the saved line below holds as 26120.
        const QString pattern = expfile::savedShortDate();
        QCOMPARE(e->grid()->item(0, 0)->text(), QDate(2026, 4, 30).toString(pattern));
        // Typing in a code column leaves it as it was; a refused amount reverts.
        QVERIFY(!(e->grid()->item(0, 1)->flags() & Qt::ItemIsEditable));
        // Setting the item's text stands for typing. 1000 is refused with one message and the cell
        // goes back to 10.
        e->grid()->item(0, 3)->setText("1000");
        QCOMPARE(m_boxes->texts(), QStringList{"Invalid entry."});
        // noMessages() fails on anything still in this list, so an expected message must be
        // cleared once it has been checked.
        m_boxes->shown.clear();
        QCOMPARE(e->grid()->item(0, 3)->text(), QString("10"));

        // The new level is a copy of the one shown, with its two applications and its management,
        // and becomes the current level.
        e->addLevel();
        QCOMPARE(e->currentLevel(), 2);
        QCOMPARE(e->grid()->rowCount(), 3);
        QCOMPARE(e->managementList()->currentText(), QString("On reported dates"));
        // The grid now shows level 2, so only its second application changes, from 100 to 50. In
        // the saved file level 1 must keep 100 on 26165 while level 2 has 50 there.
        e->grid()->item(1, 4)->setText("50");
        QApplication::processEvents();
        e->ok();
        noMessages();
        QTRY_VERIFY(!editorOf(*w));
        QVERIFY(w->save());
        const QByteArray saved = bytesOf(path);
        QVERIFY(saved.contains(" 1 26120 FE005 AP002    10    50"));
        QVERIFY(saved.contains(" 1 26165 FE005 AP002    10   100"));
        QVERIFY(saved.contains(" 2 26120 FE005 AP002    10    50"));
        QVERIFY(saved.contains(" 2 26165 FE005 AP002    10    50"));
        // Reopened, the editor shows what was saved.
        e = open(*w, Menu::Fertilizer);
        // Level 1 holds 100 in this cell, so reading 50 shows that the grid really changed to
        // level 2.
        e->selectLevel(2);
        QCOMPARE(e->grid()->item(1, 4)->text(), QString("50"));
        e->cancel();
        QTRY_VERIFY(!editorOf(*w));
    }

    void irrigationModeSwitchEfficiencyAndOk()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(path);
        ApplicationEditor *e = open(*w, Menu::Irrigation);
        QVERIFY(e);
        QCOMPARE(e->efficiencyBox()->text(), QString("1"));
        e->addLevel();
        QCOMPARE(e->currentLevel(), 2);
        // Eight applications and the new-row line. The count of eight saved lines starting with
        // level 2 at the end rests on the same number.
        QCOMPARE(e->grid()->rowCount(), 9);
        // Days after planting without days: OK refuses and writes nothing.
        const QStringList tables{"SELECT * FROM IrrigApplications ORDER BY rowid",
                                 "SELECT * FROM Irrigation ORDER BY rowid"};
        // Taken after the level is added, so it is the state the refused OK must leave, not the
        // state of the file.
        const QStringList before = dumpOf(w->workbench().database(), tables);
        e->managementList()->setCurrentIndex(
            e->managementList()->findText("As days after planting"));
        // QComboBox emits activated only for a choice by the user, not for setCurrentIndex, so the
        // test emits it to make the editor react. The other tests do the same.
        emit e->managementList()->activated(e->managementList()->currentIndex());
        QCOMPARE(e->grid()->horizontalHeaderItem(0)->text(), QString("Day"));
        e->ok();
        QCOMPARE(m_boxes->texts(), QStringList{"Please enter day."});
        m_boxes->shown.clear();
        QVERIFY(editorOf(*w));
        // dumpOf() lists the rows of the first query first, so the first eight strings are the
        // applications. The comparison passes only if the table holds exactly these eight.
        QCOMPARE(dumpOf(w->workbench().database(), {tables.first()}), before.mid(0, 8));
        // Back to dates, efficiency 0.8, OK, Save.
        e->managementList()->setCurrentIndex(e->managementList()->findText("On reported dates"));
        emit e->managementList()->activated(e->managementList()->currentIndex());
        e->selectLevel(2);
        // The efficiency belongs to the level shown, so level 2 is selected first. In the saved
        // file level 1 keeps 1 and level 2 gets .8, written without its leading zero.
        e->efficiencyBox()->setText("1000");
        // QLineEdit does not emit editingFinished for setText, so leaving the box is imitated by
        // hand.
        emit e->efficiencyBox()->editingFinished();
        e->ok();
        // Leaving the box and pressing OK must give one message between them, not one each.
        QCOMPARE(m_boxes->texts(), QStringList{"Invalid entry."});
        m_boxes->shown.clear();
        e->efficiencyBox()->setText("0.8");
        emit e->efficiencyBox()->editingFinished();
        e->ok();
        noMessages();
        QTRY_VERIFY(!editorOf(*w));
        QVERIFY(w->save());
        const QByteArray saved = bytesOf(path);
        QVERIFY(
            saved.contains(" 1     1   -99   -99   -99   -99   -99   -99 Every 10 days, 30 mm"));
        QVERIFY(
            saved.contains(" 2    .8   -99   -99   -99   -99   -99   -99 Every 10 days, 30 mm"));
        QCOMPARE(saved.count(" 2 26"), 8);
        QVERIFY(saved.contains(" 2 26230 IR001    30"));
    }

    void organicAmendmentsFromAnEmptySection()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(path);
        const QSqlDatabase db = w->workbench().database();
        // Cancel: the level the menu made goes again and the file has no residue section.
        ApplicationEditor *e = open(*w, Menu::OrganicAmendments);
        QVERIFY(e);
        // The row is there before any edit: opening the menu on an empty section made level 1 with
        // one dated row.
        QCOMPARE(dumpOf(db, {"SELECT LNRES, RESDAY FROM Residue"}), QStringList{"1|26110"});
        QVERIFY(e->windowTitle().startsWith("Organic Amendments"));
        QVERIFY(pick(e, 0, 1, "Farmyard manure"));
        e->cancel();
        noMessages();
        QTRY_VERIFY(!editorOf(*w));
        // Cancel has to undo more than the picked material: the level that the menu made before
        // the user did anything must go from both tables.
        QCOMPARE(dumpOf(db, {"SELECT COUNT(*) FROM Residue", "SELECT COUNT(*) FROM ResLevelNames"}),
                 (QStringList{"0", "0"}));
        QVERIFY(w->save());
        QVERIFY(!bytesOf(path).contains("*RESIDUES AND ORGANIC FERTILIZER"));

        // Farmyard manure, 5000, Add, OK, Save.
        e = open(*w, Menu::OrganicAmendments);
        QVERIFY(pick(e, 0, 1, "Farmyard manure"));
        // The cell shows the description, while the saved lines below hold its code, RE201.
        QCOMPARE(e->grid()->item(0, 1)->text(), QString("Farmyard manure"));
        e->grid()->item(0, 2)->setText("5000");
        QApplication::processEvents();
        // The level is added after the edits, so it copies them, and both saved lines carry the
        // same material and 5000.
        e->addLevel();
        QCOMPARE(e->currentLevel(), 2);
        e->ok();
        noMessages();
        QTRY_VERIFY(!editorOf(*w));
        QVERIFY(w->save());
        const QByteArray saved = bytesOf(path);
        QVERIFY(saved.contains("*RESIDUES AND ORGANIC FERTILIZER"));
        QVERIFY(saved.contains(" 1 26110 RE201  5000"));
        QVERIFY(saved.contains(" 2 26110 RE201  5000"));
    }

    void levelAndRowCommandsAndCancel()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(path);
        const QSqlDatabase db = w->workbench().database();
        // Treatments belongs to the snapshot because renumbering a level also rewrites LNFER
        // there. Ordering by rowid makes rows put back in another order count as a difference.
        const QStringList tables{"SELECT * FROM FerLevelNames ORDER BY rowid",
                                 "SELECT * FROM Fertilization ORDER BY rowid",
                                 "SELECT * FROM FerManagement ORDER BY rowid",
                                 "SELECT TRTNO, LNFER FROM Treatments ORDER BY rowid"};
        const QStringList before = dumpOf(db, tables);
        ApplicationEditor *e = open(*w, Menu::Fertilizer);
        // Level 1 is used by treatments 2 and 4: the window lists them and the level stays.
        QStringList listed;
        // The timer must be set before deleteLevel(), which does not return while its window is
        // open. It fires in that window's event loop, reads the list and accepts the window. If no
        // window appears, the list stays empty and the check below fails.
        QTimer::singleShot(0, [&listed] {
            for (QWidget *t : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<ostrel::ui::LevelInUseWindow *>(t);
                    d && d->isVisible()) {
                    for (int i = 0; i < d->treatmentList()->count(); ++i)
                        listed << d->treatmentList()->item(i)->text();
                    d->accept();
                }
        });
        e->deleteLevel();
        QCOMPARE(listed, (QStringList{"2", "4"}));
        // Add Application copies the selected row; Delete Application asks first.
        e->grid()->setCurrentCell(1, 0);
        // The copy of row 1, with its 100, goes in at row 2 and pushes the new-row line to row 3,
        // which makes four rows.
        e->addApplication();
        QCOMPARE(e->grid()->rowCount(), 4);
        QCOMPARE(e->grid()->item(2, 4)->text(), QString("100"));
        // Without a queued answer the recorder gives the fixture's default, Cancel, and nothing
        // would be deleted.
        m_boxes->answers.push_back(QMessageBox::Yes);
        e->grid()->setCurrentCell(2, 0);
        e->deleteApplication();
        QVERIFY(m_boxes->texts().first().startsWith("Are you sure you want to delete application "
                                                    "on  "));
        m_boxes->shown.clear();
        QCOMPARE(e->grid()->rowCount(), 3);
        // The new-row line takes a date and becomes a row of the level.
        const QString pattern = expfile::savedShortDate();
        // With the copy deleted, row 2 is the new-row line again. Once it takes the date, a fresh
        // line follows it, so three rows become four.
        e->grid()->item(2, 0)->setText(QDate(2026, 7, 1).toString(pattern));
        QApplication::processEvents();
        noMessages();
        QCOMPARE(e->grid()->rowCount(), 4);
        // Renumbering carries the treatments; Add a level; then Cancel puts all back.
        e->levelList()->item(0, 0)->setText("7");
        noMessages();
        // Treatments 2 and 4 both pointed to level 1 and must both follow it to 7. DISTINCT folds
        // them into one row, and a treatment left behind would add a second.
        QCOMPARE(dumpOf(db, {"SELECT DISTINCT LNFER FROM Treatments WHERE LNFER IS NOT NULL"}),
                 QStringList{"7"});
        e->addLevel();
        // The new number follows the highest level, 7 + 1 = 8, and is not the count of levels plus
        // one.
        QCOMPARE(e->currentLevel(), 8);
        // Ctrl+N cancels without asking.
        QTest::keyClick(e->grid(), Qt::Key_N, Qt::ControlModifier);
        noMessages();
        QTRY_VERIFY(!editorOf(*w));
        // One comparison covers the added row, the renumbered level, the carried treatments and
        // the added level, all undone by a single Cancel.
        QCOMPARE(dumpOf(db, tables), before);

        // Esc asks; Cancel in the question leaves the editor, OK runs Cancel.
        e = open(*w, Menu::Fertilizer);
        e->addLevel();
        m_boxes->answers.push_back(QMessageBox::Cancel);
        QTest::keyClick(e->grid(), Qt::Key_Escape);
        QCOMPARE(m_boxes->texts(), QStringList{"New data will not be saved."});
        m_boxes->shown.clear();
        QVERIFY(editorOf(*w));
        m_boxes->answers.push_back(QMessageBox::Ok);
        QTest::keyClick(e->grid(), Qt::Key_Escape);
        m_boxes->shown.clear();
        QTRY_VERIFY(!editorOf(*w));
        QCOMPARE(dumpOf(db, tables), before);
    }

    // The window's keys work inside a cell: the typed value is stored first, then the command
    // runs. Ctrl+A adds a level, a copy of the edited one; Enter runs OK; Save writes both.
    void keysInACellStoreTheCellAndRun()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(path);
        ApplicationEditor *e = open(*w, Menu::Fertilizer);
        QVERIFY(e);
        // Focus goes only to a widget of the active window.
        QWidget *top = e->window();
        top->show();
        top->activateWindow();
        // Activation arrives from the window system some time after the request. The cell editors
        // opened below get no keyboard focus before it.
        QVERIFY(QTest::qWaitForWindowActive(top));
        // Leaves the cell's editor open with the text typed but not yet stored, so that the key
        // sent next has to store it. Returns null when no editor opens or it gets no focus.
        const auto typeInCell = [e](int row, int column, const char *typed) {
            // The editor of the cell before goes first, so the new one is the only one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            e->grid()->setFocus();
            e->grid()->setCurrentCell(row, column);
            e->grid()->editItem(e->grid()->item(row, column));
            // The wait below runs events that may delete the editor. QPointer then turns null,
            // where a plain pointer would dangle.
            QPointer<QLineEdit> editor = e->grid()->viewport()->findChild<QLineEdit *>();
            if (!editor || !QTest::qWaitFor([editor] { return editor && editor->hasFocus(); }))
                return static_cast<QLineEdit *>(nullptr);
            editor->selectAll();
            QTest::keyClicks(editor, typed);
            return editor.data();
        };
        QLineEdit *editor = typeInCell(0, 4, "75");
        QVERIFY(editor);
        // The key goes to the line edit, where Ctrl+A would normally select the text. Here it must
        // reach the editor's command instead.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        noMessages();
        QCOMPARE(e->currentLevel(), 2);
        // Shows the order: had the level been added before the cell was stored, the copy would
        // hold the old 50.
        QCOMPARE(e->grid()->item(0, 4)->text(), QString("75"));
        // The grid is on level 2 now, so 60 goes into its second row only and level 1 keeps 100
        // there.
        editor = typeInCell(1, 4, "60");
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!editorOf(*w));
        noMessages();
        QVERIFY(w->save());
        const QByteArray saved = bytesOf(path);
        QVERIFY2(saved.contains(" 1 26120 FE005 AP002    10    75"), saved.constData());
        QVERIFY(saved.contains(" 1 26165 FE005 AP002    10   100"));
        QVERIFY(saved.contains(" 2 26120 FE005 AP002    10    75"));
        QVERIFY(saved.contains(" 2 26165 FE005 AP002    10    60"));
    }

    // The harvest editor's row buttons and keys are its own: Ctrl+T adds a harvest and Ctrl+R
    // deletes one (after asking, No the default), where the other editors' Ctrl+P and Ctrl+L
    // do nothing.
    void harvestRowButtonsAndKeys()
    {
        const QString path = twoRowsEach();
        auto w = window(path);
        ApplicationEditor *e = open(*w, Menu::Harvest);
        QVERIFY(e);
        QStringList captions;
        for (QPushButton *b : e->applicationsFrame()->findChildren<QPushButton *>())
            captions << b->text();
        // text() returns the captions with their ampersands, so the comparison covers the shortcut
        // letters too.
        QVERIFY2(captions.contains("Add Harves&t") && captions.contains("Delete Ha&rvest"),
                 qPrintable(captions.join(" / ")));
        QVERIFY(!captions.contains("Add A&pplication"));
        const QSqlDatabase db = w->workbench().database();
        const int shown = e->grid()->rowCount();
        e->grid()->setCurrentCell(0, 4);
        for (Qt::Key other : {Qt::Key_P, Qt::Key_L})
            QTest::keyClick(e->grid(), other, Qt::ControlModifier);
        // The row count alone would miss a delete that asked and was turned down, so the absence
        // of messages is checked as well.
        QCOMPARE(e->grid()->rowCount(), shown);
        noMessages();
        QTest::keyClick(e->grid(), Qt::Key_T, Qt::ControlModifier);
        noMessages();
        QCOMPARE(e->grid()->rowCount(), shown + 1);
        // Ctrl+R asks: No keeps the harvest, Yes deletes it.
        e->grid()->setCurrentCell(0, 4);
        // Both answers are queued at once and used in order, No for the first Ctrl+R and Yes for
        // the second.
        m_boxes->answers = {QMessageBox::No, QMessageBox::Yes};
        QTest::keyClick(e->grid(), Qt::Key_R, Qt::ControlModifier);
        // Only the first question may have been asked so far, which leaves Yes for the second key.
        QCOMPARE(m_boxes->shown.size(), size_t(1));
        QVERIFY(
            m_boxes->texts().first().startsWith("Are you sure you want to delete application on"));
        QCOMPARE(m_boxes->shown.front().defaultButton, QMessageBox::No);
        QCOMPARE(e->grid()->rowCount(), shown + 1);
        e->grid()->setCurrentCell(0, 4);
        QTest::keyClick(e->grid(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(e->grid()->rowCount(), shown);
        m_boxes->shown.clear();
        e->ok();
        noMessages();
        QTRY_VERIFY(!editorOf(*w));
        QCOMPARE(dumpOf(db, {"SELECT COUNT(*) FROM Harvest"}), QStringList{"2"});
        QVERIFY(w->save());
        // One harvest added and one deleted: level 1 keeps two.
        const QByteArray saved = bytesOf(path);
        const qsizetype at = saved.indexOf("*HARVEST DETAILS");
        QVERIFY(at >= 0);
        // Cuts the section at its first blank line, so that lines of level 1 in later sections are
        // not counted. The line break in the pattern below ties the level number to the start of a
        // line.
        const QByteArray section = saved.mid(at, saved.indexOf("\r\n\r\n", at) - at);
        QCOMPARE(section.count("\r\n 1 "), 2);
    }

    // Delete on a level without rows names what the level lacks, in each editor's words.
    void deleteOnALevelWithoutRows_data()
    {
        // The menu travels as an int, a type Qt Test can store in a column as it is, and is cast
        // back where it is used.
        QTest::addColumn<int>("menu");
        QTest::addColumn<QString>("table");      // emptied before the editor opens
        QTest::addColumn<QString>("management"); // the mode chosen; empty: dates only
        QTest::addColumn<QString>("message");
        // The wording depends on the editor and its mode: irrigation says "Invalid entry." for
        // days but "Invalid date." for dates, while organic amendments says "Invalid entry." for
        // both.
        const QString day = "Invalid day.", date = "Invalid date.", entry = "Invalid entry.";
        QTest::addRow("fertilizer days") << int(Menu::Fertilizer) << "Fertilization"
                                         << "D" << day;
        QTest::addRow("fertilizer dates") << int(Menu::Fertilizer) << "Fertilization"
                                          << "R" << date;
        QTest::addRow("irrigation days") << int(Menu::Irrigation) << "IrrigApplications"
                                         << "D" << entry;
        QTest::addRow("irrigation dates") << int(Menu::Irrigation) << "IrrigApplications"
                                          << "R" << date;
        QTest::addRow("organic amendments days") << int(Menu::OrganicAmendments) << "Residue"
                                                 << "D" << entry;
        QTest::addRow("organic amendments dates") << int(Menu::OrganicAmendments) << "Residue"
                                                  << "R" << entry;
        QTest::addRow("chemicals") << int(Menu::ChemicalApplications) << "Chemicals"
                                   << "" << date;
        QTest::addRow("tillage") << int(Menu::Tillage) << "Tillage"
                                 << "" << date;
        QTest::addRow("environment") << int(Menu::EnvironmentalModifications) << "EnvironMod"
                                     << "" << date;
        QTest::addRow("harvest days") << int(Menu::Harvest) << "Harvest"
                                      << "D" << day;
        QTest::addRow("harvest dates") << int(Menu::Harvest) << "Harvest"
                                       << "R" << date;
    }
    void deleteOnALevelWithoutRows()
    {
        QFETCH(int, menu);
        QFETCH(QString, table);
        QFETCH(QString, management);
        QFETCH(QString, message);
        auto w = window(twoRowsEach());
        QSqlQuery empty(w->workbench().database());
        // Runs after the window has loaded the file and before the editor reads the tables. Only
        // the applications go. Level names are kept in tables of their own, such as FerLevelNames,
        // so a level without rows remains.
        QVERIFY(empty.exec("DELETE FROM " + table));
        ApplicationEditor *e = open(*w, Menu(menu));
        QVERIFY(e);
        if (!management.isEmpty()) {
            const int index = e->managementList()->findData(management);
            // findData() gives -1 for a code the list lacks, and setting that index would clear
            // the choice without any error.
            QVERIFY(index >= 0);
            e->managementList()->setCurrentIndex(index);
            emit e->managementList()->activated(index);
        }
        // Drops whatever the mode switch may have reported, so that the list below holds only what
        // the delete key caused.
        m_boxes->shown.clear();
        const Qt::Key remove = Menu(menu) == Menu::Harvest ? Qt::Key_R : Qt::Key_L;
        QTest::keyClick(e->grid(), remove, Qt::ControlModifier);
        // The whole list is compared, so a confirmation question asked before the error would fail
        // the test too.
        QCOMPARE(m_boxes->texts(), QStringList{message});
        QCOMPARE(m_boxes->shown.front().icon, QMessageBox::Critical);
        QCOMPARE(m_boxes->shown.front().title, QString("Error"));
        QVERIFY(editorOf(*w));
    }

    void aRefusedOkKeepsTheEditorOpenAndStopsSave()
    {
        const QString path = demo("DEMO2601.MZX");
        const QByteArray original = bytesOf(path);
        auto w = window(path);
        ApplicationEditor *e = open(*w, Menu::Irrigation);
        // The demo's irrigation rows have dates but no days, so choosing days puts the editor in a
        // state that OK refuses.
        const int days = e->managementList()->findData("D");
        e->managementList()->setCurrentIndex(days);
        emit e->managementList()->activated(days);
        // Another menu, then Save: the editor refuses to close, says why, and both stop.
        w->action(Menu::Fertilizer)->trigger();
        QCOMPARE(m_boxes->texts(), QStringList{"Please enter day."});
        m_boxes->shown.clear();
        // The same pointer means that the first editor stayed and no fertilizer editor opened
        // beside it.
        QCOMPARE(editorOf(*w), e);
        QVERIFY(!w->save());
        // The list was emptied after the menu's attempt, so this message comes from save() trying
        // to close the editor by itself.
        QCOMPARE(m_boxes->texts(), QStringList{"Please enter day."});
        m_boxes->shown.clear();
        QCOMPARE(bytesOf(path), original);
        // Back to dates, the editor closes with the next menu.
        const int dates = e->managementList()->findData("R");
        e->managementList()->setCurrentIndex(dates);
        emit e->managementList()->activated(dates);
        w->action(Menu::Fertilizer)->trigger();
        noMessages();
        // The old pointer is only compared, never followed, as its editor may already be deleted.
        QVERIFY(editorOf(*w) && editorOf(*w) != e);
    }

    void closingFromTheMenuKeepsTheEdits()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(path);
        ApplicationEditor *e = open(*w, Menu::Fertilizer);
        e->grid()->item(0, 3)->setText("12");
        QApplication::processEvents();
        // Another section's menu closes the editor as OK would.
        QVERIFY(open(*w, Menu::Irrigation));
        noMessages();
        // Read from the tables without a save: the menu change alone must have stored the 12, and
        // the second application keeps its 10.
        QCOMPARE(
            dumpOf(w->workbench().database(), {"SELECT DFERT FROM Fertilization ORDER BY rowid"}),
            (QStringList{"12", "10"}));
        // Lets the new editor lay itself out and paint before its picture is taken. The picture is
        // output only and nothing is compared with it.
        QGuiApplication::processEvents();
        testsupport::saveScreenshot(editorOf(*w), "irrigation-editor.png");
    }
};

// The .moc file is included after this because the class with Q_OBJECT is declared in a source
// file, not in a header.
KAVEL_QTEST_MAIN(ApplicationEditorTest)
#include "application_editors_uitest.moc"
