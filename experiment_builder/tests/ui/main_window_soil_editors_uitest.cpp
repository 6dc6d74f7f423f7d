// The soil editors Ostrel's menus open, driven in the real main window: the soil analysis and
// the initial conditions with their residue page.
#include "experiment_builder/tests/ui/main_window_fixture.h"
#include "experiment_builder/ui/identification_editor.h"
#include "experiment_builder/ui/initial_conditions_editor.h"
#include "experiment_builder/ui/initial_conditions_residue.h"
#include "experiment_builder/ui/message_windows.h"
#include "experiment_builder/ui/soil_analysis_editor.h"
#include "formats/experiment/dates.h"
#include "platform/testsupport/file_bytes.h"
#include "platform/testsupport/qtest_main.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using testsupport::bytesOf;

// Drives the soil analysis and initial conditions editors through the main window's menus, on a
// work copy of a demo experiment. Each test triggers a menu, fetches the editor it opened, calls
// the editor's commands and compares the rows they leave in the window's database. The Cancel
// tests dump the tables before the menu is triggered and expect the same dump afterwards; the OK
// tests save, and then reopen the file or look at its bytes. Questions and refusals collect in the
// shared message-box recorder, so its list has to be cleared after each expected message. QObject
// must stay the first base, as moc requires.
class MainWindowSoilEditorsTest : public QObject, protected ostreltest::MainWindowFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before every test function and cleanup() after it, so the fixture is
    // set up once per test and nothing a test changes reaches the next one.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // Follows one editor from the menu through refused input, copies and deletes to Cancel. The
    // steps build on each other: the layer added first is what gives level 2 its two layers, and
    // what later makes a delete possible.
    void theSoilAnalysisEditorFromTheMenuAndItsCancel()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        const QSqlDatabase db = w->workbench().database();
        // The treatments belong in the dump because Cancel has to restore their LNSA references
        // too, not just the two soil tables. Ordering by rowid makes a changed row order show up
        // as a difference.
        const QStringList sections{"SELECT * FROM SoilAnalysis ORDER BY rowid",
                                   "SELECT * FROM SoilLayers ORDER BY rowid",
                                   "SELECT TRTNO, ROTNO, LNSA FROM Treatments ORDER BY rowid"};
        // Taken before the menu is triggered, since the menu itself creates level 1. A dump taken
        // later would already hold that level.
        const QStringList before = dumpOf(db, sections);
        QVERIFY(w->action(Menu::SoilAnalysis)->isEnabled());
        w->action(Menu::SoilAnalysis)->trigger();
        auto *e = editorOf<ostrel::ui::SoilAnalysisEditor>(*w);
        QVERIFY(e);
        // The menu made level 1 at the simulation start, with one layer at 15 cm.
        QCOMPARE(dumpOf(db, {"SELECT LNSA, SADAT FROM SoilAnalysis"}), QStringList{"1|26110"});
        QCOMPARE(e->levelLabel()->text(), QString("Level 1"));
        const QString pattern = expfile::savedShortDate();
        // The date is stored as two year digits and the day of the year: 20 April 2026 is 31 + 28
        // + 31 + 20 = day 110, hence 26110. The box shows the same day in the saved short date
        // pattern.
        QCOMPARE(e->dateBox()->text(), QDate(2026, 4, 20).toString(pattern));
        QCOMPARE(e->layerGrid()->rowCount(), 1);
        QCOMPARE(e->layerGrid()->item(0, 0)->text(), QString("15"));
        // Every method list offers a choice, each its own codes.
        QVERIFY(e->methodList("SMHB")->findData("SA011") > 0);
        QVERIFY(e->methodList("SMPX")->findData("SA001") > 0);
        QVERIFY(e->methodList("SMKE")->findData("SA013") > 0);
        // SA011 is a valid code in the SMHB list, so its absence here proves that the lists are
        // filled separately. findData() returns -1 for a code it does not find.
        QCOMPARE(e->methodList("SMKE")->findData("SA011"), -1);
        QVERIFY(e->yearList()->count() >= 1);
        // Layer values are checked and stored as typed.
        e->layerGrid()->item(0, 1)->setText("1.3");
        e->layerGrid()->item(0, 8)->setText("101");
        QCOMPARE(m_boxes->texts(), QStringList{"Invalid entry."});
        m_boxes->shown.clear();
        // The refused value waits in its cell; emptied, the cell is stored empty.
        QCOMPARE(e->layerGrid()->item(0, 8)->text(), QString("101"));
        e->layerGrid()->item(0, 8)->setText("");
        // SADM holds the 1.3 typed before the refusal, and SASC is null, which dumpOf() prints as
        // a word of its own, so an empty cell cannot pass for a zero.
        QCOMPARE(dumpOf(db, {"SELECT SABL, SADM, SASC FROM SoilLayers"}),
                 QStringList{"15|1.3|null"});
        e->selectLayer(0);
        e->addLayer();
        QCOMPARE(e->layerGrid()->rowCount(), 2);
        e->addLevel();
        QCOMPARE(e->currentLevel(), 2);
        // The level is copied together with both layers that level 1 has at this point.
        QCOMPARE(dumpOf(db, {"SELECT COUNT(*) FROM SoilLayers WHERE LNSA = 2"}), QStringList{"2"});
        e->selectLayer(1);
        m_boxes->answers.push_back(QMessageBox::Yes);
        e->deleteLayer();
        QCOMPARE(m_boxes->texts(),
                 QStringList{"Are you sure you want to delete a layer with depth 15?"});
        m_boxes->shown.clear();
        QCOMPARE(e->layerGrid()->rowCount(), 1);
        // The last layer stays, without a question.
        e->deleteLayer();
        QVERIFY(m_boxes->shown.empty());
        // A date before 1910 is refused at OK.
        e->dateBox()->setText(QDate(1909, 12, 31).toString(pattern));
        e->ok();
        QCOMPARE(m_boxes->texts(), QStringList{"Invalid date."});
        m_boxes->shown.clear();
        QVERIFY(editorOf<ostrel::ui::SoilAnalysisEditor>(*w));
        // Cancel: the level the menu made is gone again.
        e->cancel();
        // Cancel must ask nothing, although the editor still holds the refused date and a changed
        // layer list. The joined texts name the unexpected message if one appears.
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QCOMPARE(dumpOf(db, sections), before);
        // The editor goes away through the event loop, so QTRY_VERIFY keeps the loop running until
        // it is gone. A plain QVERIFY could still find it.
        QTRY_VERIFY(!editorOf<ostrel::ui::SoilAnalysisEditor>(*w));
        QTRY_VERIFY(homeEditor(*w));
    }

    // The counterpart of the Cancel test: what OK leaves in the tables must survive a save, a
    // close and a new open of the same file.
    void theSoilAnalysisEditorsOkKeepsAndSaveReadsBack()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        w->action(Menu::SoilAnalysis)->trigger();
        auto *e = editorOf<ostrel::ui::SoilAnalysisEditor>(*w);
        QVERIFY(e);
        const int ph = e->methodList("SMHB")->findData("SA012");
        e->methodList("SMHB")->setCurrentIndex(ph);
        // setCurrentIndex() does not emit activated(), which Qt reserves for a choice made by the
        // user, so the test emits it to have the pick treated as one.
        emit e->methodList("SMHB")->activated(ph);
        e->layerGrid()->item(0, 2)->setText("1.1");
        e->dateBox()->setText(QDate(1995, 1, 15).toString(expfile::savedShortDate()));
        e->ok();
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QTRY_VERIFY(!editorOf<ostrel::ui::SoilAnalysisEditor>(*w));
        const QStringList tables{"SELECT LNSA, SADAT, SMHB FROM SoilAnalysis",
                                 "SELECT LNSA, SABL, SAOC FROM SoilLayers"};
        const QStringList edited = dumpOf(w->workbench().database(), tables);
        // 15 January 1995 becomes 95015. The second row is the layer at 15 with the 1.1 typed into
        // grid column 2, which is stored as SAOC.
        QCOMPARE(edited, (QStringList{"1|95015|SA012", "1|15|1.1"}));
        // A soil analysis no treatment uses is not written: give it to treatment 1.
        exec(w->workbench().database(), "UPDATE Treatments SET LNSA = 1 WHERE TRTNO = 1");
        QVERIFY(w->save());
        QVERIFY(w->closeFile());
        QVERIFY(w->openPath(path));
        // The database is fetched again after reopening, and the comparison is with the rows from
        // before the save, so a value lost or reformatted on its way through the file fails here.
        QCOMPARE(dumpOf(w->workbench().database(), tables), edited);
    }

    // Works through recalculation, layers, levels and the soil box in one editor, then expects
    // Cancel to undo all of it. Level 1 is the level the demo's treatments use, which matters for
    // the delete steps.
    void theInitialConditionsEditorRecalculatesAndCancels()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        const QSqlDatabase db = w->workbench().database();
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
        // The editor opens on its Residue page; the user turns to the Profile page.
        QCOMPARE(e->pages()->tabText(e->pages()->currentIndex()), QString("Residue"));
        // A real click on the second tab, so the page changes the way it does for a user and not
        // through a call to the tab widget.
        QTest::mouseClick(e->pages()->tabBar(), Qt::LeftButton, {},
                          e->pages()->tabBar()->tabRect(1).center());
        QCOMPARE(e->pages()->tabText(e->pages()->currentIndex()), QString("Profile"));
        QCOMPARE(e->levelLabel()->text(), QString("Level 1"));
        QCOMPARE(e->layerGrid()->rowCount(), 5);
        QVERIFY(e->soilBox()->currentText().endsWith("(DEMO260001)"));
        QVERIFY(!e->soilHint()->isVisible());
        // Water 100 % is the drained upper limit of the demo profile, 0 % its lower limit.
        e->waterBox()->setText("100");
        e->nitrogenBox()->setText("25");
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
        // The timer is armed before recalculate() because that call does not return while the
        // warning is open. The warning's own event loop runs the timer, which reads the text and
        // clicks OK.
        QTimer::singleShot(0, [&warned] {
            for (QWidget *t : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<ostrel::ui::WarningWindow *>(t); d && d->isVisible()) {
                    warned = d->shownText();
                    d->okButton()->click();
                }
        });
        e->recalculate();
        QCOMPARE(warned, QString("Percentage can be only between 0 and 100."));
        QCOMPARE(dumpOf(db, {"SELECT * FROM ICLayers ORDER BY rowid"}), layers);
        // The OK that follows the warning keeps the window open, the box refusing 150 too.
        e->ok();
        QVERIFY(editorOf<ostrel::ui::InitialConditionsEditor>(*w));
        QCOMPARE(m_boxes->texts(), QStringList{"Invalid entry."});
        m_boxes->shown.clear();
        // Layers one by one: a copy, then a delete asked with the whole depth.
        e->layerGrid()->setCurrentCell(0, 0);
        // 12.7 is typed so that the question has something to round: it asks about depth 13, while
        // the layer itself is only copied, and kept by the No.
        e->layerGrid()->item(0, 0)->setText("12.7");
        e->layerGrid()->setCurrentCell(0, 0);
        e->addLayer();
        QCOMPARE(e->layerGrid()->rowCount(), 6);
        m_boxes->answers.push_back(QMessageBox::No);
        e->layerGrid()->setCurrentCell(0, 0);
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
        // Level 1 is used by all four treatments, so deleteLevel() opens the list of them instead
        // of asking. The helper closes that window and returns what it listed.
        QCOMPARE(treatmentsListed([e] { e->deleteLevel(); }), (QStringList{"1", "2", "3", "4"}));
        e->selectLevel(2);
        m_boxes->answers.push_back(QMessageBox::Yes);
        e->deleteLevel();
        QCOMPARE(m_boxes->texts(),
                 QStringList{"There is soil layers information available for the level 2.\n"
                             "Do you still want to delete the level?"});
        m_boxes->shown.clear();
        QCOMPARE(e->levelList()->rowCount(), 1);
        // Emptying the soil box disables the amounts and shows the hint.
        e->soilBox()->setCurrentIndex(-1);
        QVERIFY(!e->recalculateButton()->isEnabled());
        // isVisibleTo(e) asks whether the hint would show if the editor were shown, so the answer
        // does not depend on the state of the editor's own parents.
        QVERIFY(e->soilHint()->isVisibleTo(e));
        // A date before 1910 is refused at OK.
        e->dateBox()->setText(QDate(1909, 6, 1).toString(expfile::savedShortDate()));
        e->ok();
        QCOMPARE(m_boxes->texts(), QStringList{"Invalid date."});
        m_boxes->shown.clear();
        e->cancel();
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QCOMPARE(dumpOf(db, sections), before);
        QTRY_VERIFY(!editorOf<ostrel::ui::InitialConditionsEditor>(*w));
        QVERIFY(w->closeFile());
        QVERIFY(m_boxes->shown.empty());
    }

    // First proves that a pass through the editor without an edit leaves the file byte for byte
    // the same, then edits and reads back. The first half has to come first, as it compares with
    // the original bytes.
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
        e->recalculate();
        e->dateBox()->setText(QDate(2026, 3, 1).toString(expfile::savedShortDate()));
        e->ok();
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QTRY_VERIFY(!editorOf<ostrel::ui::InitialConditionsEditor>(*w));
        const QStringList tables{"SELECT LNIC, IDAYIC FROM InitialConditions",
                                 "SELECT LNIC, DLAYRI, SWINIT, INH4, INO3 FROM ICLayers ORDER BY "
                                 "DLAYRI"};
        const QStringList edited = dumpOf(w->workbench().database(), tables);
        // 1 March 2026 is day 31 + 28 + 1 = 60, hence 26060. Only the first row is checked by
        // value; the layer rows after it are compared once the file is read again.
        QCOMPARE(edited.first(), QString("1|26060"));
        QVERIFY(w->save());
        QVERIFY(w->closeFile());
        QVERIFY(w->openPath(path));
        QCOMPARE(dumpOf(w->workbench().database(), tables), edited);
    }

    // Checks the blank and refused values of the residue page, and that they reach the level being
    // edited, down to the columns of the saved file.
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
        QCOMPARE(page->levelLabel()->text(), QString("Level 2"));
        // leave() sets the text and emits editingFinished, which is what makes the page check and
        // store a box. setText() alone does not emit that signal.
        leave(page->box("ICRES"), "2000");
        leave(page->box("EFINOC"), "");
        QCOMPARE(page->box("EFINOC")->text(), QString("1"));
        // A blank box does not get the same value everywhere: EFINOC falls back to 1, ICWD to -99.
        leave(page->box("ICWD"), "");
        QCOMPARE(page->box("ICWD")->text(), QString("-99"));
        const int crop = page->previousCropList()->findData("MZ");
        QVERIFY(crop > 0);
        page->previousCropList()->setCurrentIndex(crop);
        emit page->previousCropList()->activated(crop);
        // The two date boxes hold one date.
        e->dateBox()->setText("x");
        // textEdited is emitted by hand because setText() does not send it. Even the unreadable
        // "x" is passed on, so the two boxes are kept equal as text, before any check of the date.
        emit e->dateBox()->textEdited("x");
        QCOMPARE(e->profileDateBox()->text(), QString("x"));
        e->dateBox()->setText(QDate(2026, 4, 10).toString(expfile::savedShortDate()));
        emit e->dateBox()->textEdited(e->dateBox()->text());
        // A refused box stops OK.
        page->box("ICREN")->setText("100.5");
        // The box was filled without being left, so OK has to check it by itself. 100.5 is refused
        // here and 100 is accepted below.
        e->ok();
        QCOMPARE(m_boxes->texts(), QStringList{"Invalid entry."});
        m_boxes->shown.clear();
        leave(page->box("ICREN"), "100");
        e->ok();
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QTRY_VERIFY(!editorOf<ostrel::ui::InitialConditionsEditor>(*w));
        QCOMPARE(dumpOf(db, {"SELECT PRCROP, ICRES, EFINOC, ICWD, ICREN FROM InitialConditions "
                             "WHERE LNIC = 2"}),
                 QStringList{"MZ|2000|1|-99|100"});
        QVERIFY(w->save());
        const QByteArray written = bytesOf(path);
        // Reads as level 2, crop MZ, 10 April 2026 as 26100, and near the end the ICWD of -99, the
        // ICRES of 2000 and the ICREN of 100 typed above.
        QVERIFY(written.contains(" 2    MZ 26100   500     0     1     1   -99  2000   100"));
        // The line ends on both sides pin the whole line, and the count of one shows that the
        // first layer of level 2 was written once and not doubled by the copy.
        QCOMPARE(written.count("\r\n 2    15   .25    .6   3.5\r\n"), 1);
        QCOMPARE(written.count("\r\n 2   150   .28    .2    .8\r\n"), 1);
    }
};

// The test class is defined in this source file, so moc's output for it has to be included below;
// without it the class would lack its meta-object code.
KAVEL_QTEST_MAIN(MainWindowSoilEditorsTest)
#include "main_window_soil_editors_uitest.moc"
