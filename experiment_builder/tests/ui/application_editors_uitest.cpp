// The application editors driven from Ostrel's Management menu on the demo experiment:
// fertilizer, irrigation and organic amendments, their level and row commands, the management
// switch, OK, Cancel and Save, checked in the tables and the saved file.
#include "experiment_builder/core/frame/start_command.h"
#include "experiment_builder/tests/ui/builder_windows.h"
#include "experiment_builder/ui/application_editor.h"
#include "experiment_builder/ui/editor_factory.h"
#include "experiment_builder/ui/main_window.h"
#include "experiment_builder/ui/message_windows.h"
#include "formats/experiment/dates.h"
#include "platform/testsupport/file_bytes.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/screenshots.h"

#include "platform/testsupport/temp_suite.h"
#include "tool_common/ui/message_box.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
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
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using ostrel::ui::ApplicationEditor;
using ostrel::ui::MainWindow;
using Menu = MainWindow::Menu;

using testsupport::bytesOf;

namespace
{

QStringList dumpOf(const QSqlDatabase &db, const QStringList &queries)
{
    QStringList out;
    for (const QString &sql : queries) {
        QSqlQuery q(db);
        if (!q.exec(sql))
            out << "failed: " + sql;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.value(i).isNull() ? "null" : q.value(i).toString());
            out << values.join('|');
        }
    }
    return out;
}

ApplicationEditor *editorOf(MainWindow &w)
{
    for (QMdiSubWindow *sub : w.documentArea()->subWindowList())
        if (auto *e = qobject_cast<ApplicationEditor *>(sub->widget()))
            return e;
    return nullptr;
}

// Picks the description in the cell's pick list, as a click does.
bool pick(ApplicationEditor *e, int row, int column, const QString &description)
{
    e->grid()->setCurrentCell(row, column);
    e->openPickList(row, column);
    const QList<QListWidgetItem *> found = e->pickList()->findItems(description, Qt::MatchExactly);
    if (found.isEmpty() || !e->pickList()->isVisible())
        return false;
    emit e->pickList()->itemClicked(found.first());
    return !e->pickList()->isVisible();
}

} // namespace

class ApplicationEditorTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testsupport::TempSuite> m_suite;
    std::unique_ptr<toolcommon::MessageBoxRecorder> m_boxes;
    QString m_program;

    QString demo(const QString &name)
    {
        QDir().mkpath(m_suite->path() + "/work");
        const QString to = m_suite->path() + "/work/" + name;
        QFile::remove(to);
        if (!QFile::copy(testsupport::demoFolder() + "/Maize/" + name, to))
            return {};
        QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return to;
    }
    std::unique_ptr<MainWindow> window(const QString &path)
    {
        return ostreltest::startedBuilder(*m_suite, m_program, ostrel::frame::StartMode::Open,
                                          path);
    }
    ApplicationEditor *open(MainWindow &w, Menu menu)
    {
        w.action(menu)->trigger();
        return editorOf(w);
    }
    void noMessages()
    {
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
    }

private slots:
    void init()
    {
        m_suite = std::make_unique<testsupport::TempSuite>();
        m_boxes = std::make_unique<toolcommon::MessageBoxRecorder>();
        m_boxes->defaultAnswer = QMessageBox::Cancel;
        m_program = m_suite->file("Tools/Ostrel");
        QDir().mkpath(m_program);
        QVERIFY(ostreltest::learnFixtureModel(*m_suite));
    }
    void cleanup()
    {
        m_boxes.reset();
        m_suite.reset();
    }

    void openingAndClosingWithoutEditsChangesNothing()
    {
        const QString path = demo("DEMO2601.MZX");
        const QByteArray original = bytesOf(path);
        auto w = window(path);
        for (Menu menu : {Menu::Fertilizer, Menu::Irrigation, Menu::Harvest}) {
            QVERIFY(w->action(menu)->isEnabled());
            ApplicationEditor *e = open(*w, menu);
            QVERIFY(e);
            e->ok();
            noMessages();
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
        const QString pattern = ostrel::lookups::savedShortDate();
        QCOMPARE(e->grid()->item(0, 0)->text(), QDate(2026, 4, 30).toString(pattern));
        // Typing in a code column leaves it as it was; a refused amount reverts.
        QVERIFY(!(e->grid()->item(0, 1)->flags() & Qt::ItemIsEditable));
        e->grid()->item(0, 3)->setText("1000");
        QCOMPARE(m_boxes->texts(), QStringList{"Invalid entry."});
        m_boxes->shown.clear();
        QCOMPARE(e->grid()->item(0, 3)->text(), QString("10"));

        e->addLevel();
        QCOMPARE(e->currentLevel(), 2);
        QCOMPARE(e->grid()->rowCount(), 3);
        QCOMPARE(e->managementList()->currentText(), QString("On reported dates"));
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
        QCOMPARE(e->grid()->rowCount(), 9);
        // Days after planting without days: OK refuses and writes nothing.
        const QStringList tables{"SELECT * FROM IrrigApplications ORDER BY rowid",
                                 "SELECT * FROM Irrigation ORDER BY rowid"};
        const QStringList before = dumpOf(w->workbench().database(), tables);
        e->managementList()->setCurrentIndex(
            e->managementList()->findText("As days after planting"));
        emit e->managementList()->activated(e->managementList()->currentIndex());
        QCOMPARE(e->grid()->horizontalHeaderItem(0)->text(), QString("Day"));
        e->ok();
        QCOMPARE(m_boxes->texts(), QStringList{"Please enter day."});
        m_boxes->shown.clear();
        QVERIFY(editorOf(*w));
        QCOMPARE(dumpOf(w->workbench().database(), {tables.first()}), before.mid(0, 8));
        // Back to dates, efficiency 0.8, OK, Save.
        e->managementList()->setCurrentIndex(e->managementList()->findText("On reported dates"));
        emit e->managementList()->activated(e->managementList()->currentIndex());
        e->selectLevel(2);
        e->efficiencyBox()->setText("1000");
        emit e->efficiencyBox()->editingFinished();
        e->ok();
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
        QCOMPARE(dumpOf(db, {"SELECT LNRES, RESDAY FROM Residue"}), QStringList{"1|26110"});
        QVERIFY(e->windowTitle().startsWith("Organic Amendments"));
        QVERIFY(pick(e, 0, 1, "Farmyard manure"));
        e->cancel();
        noMessages();
        QTRY_VERIFY(!editorOf(*w));
        QCOMPARE(dumpOf(db, {"SELECT COUNT(*) FROM Residue", "SELECT COUNT(*) FROM ResLevelNames"}),
                 (QStringList{"0", "0"}));
        QVERIFY(w->save());
        QVERIFY(!bytesOf(path).contains("*RESIDUES AND ORGANIC FERTILIZER"));

        // Farmyard manure, 5000, Add, OK, Save.
        e = open(*w, Menu::OrganicAmendments);
        QVERIFY(pick(e, 0, 1, "Farmyard manure"));
        QCOMPARE(e->grid()->item(0, 1)->text(), QString("Farmyard manure"));
        e->grid()->item(0, 2)->setText("5000");
        QApplication::processEvents();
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
        const QStringList tables{"SELECT * FROM FerLevelNames ORDER BY rowid",
                                 "SELECT * FROM Fertilization ORDER BY rowid",
                                 "SELECT * FROM FerManagement ORDER BY rowid",
                                 "SELECT TRTNO, LNFER FROM Treatments ORDER BY rowid"};
        const QStringList before = dumpOf(db, tables);
        ApplicationEditor *e = open(*w, Menu::Fertilizer);
        // Level 1 is used by treatments 2 and 4: the window lists them and the level stays.
        QStringList listed;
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
        e->addApplication();
        QCOMPARE(e->grid()->rowCount(), 4);
        QCOMPARE(e->grid()->item(2, 4)->text(), QString("100"));
        m_boxes->answers.push_back(QMessageBox::Yes);
        e->grid()->setCurrentCell(2, 0);
        e->deleteApplication();
        QVERIFY(m_boxes->texts().first().startsWith("Are you sure you want to delete application "
                                                    "on  "));
        m_boxes->shown.clear();
        QCOMPARE(e->grid()->rowCount(), 3);
        // The new-row line takes a date and becomes a row of the level.
        const QString pattern = ostrel::lookups::savedShortDate();
        e->grid()->item(2, 0)->setText(QDate(2026, 7, 1).toString(pattern));
        QApplication::processEvents();
        noMessages();
        QCOMPARE(e->grid()->rowCount(), 4);
        // Renumbering carries the treatments; Add a level; then Cancel puts all back.
        e->levelList()->item(0, 0)->setText("7");
        noMessages();
        QCOMPARE(dumpOf(db, {"SELECT DISTINCT LNFER FROM Treatments WHERE LNFER IS NOT NULL"}),
                 QStringList{"7"});
        e->addLevel();
        QCOMPARE(e->currentLevel(), 8);
        // Ctrl+N cancels without asking.
        QTest::keyClick(e->grid(), Qt::Key_N, Qt::ControlModifier);
        noMessages();
        QTRY_VERIFY(!editorOf(*w));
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

    // Inside a cell the keys edit the cell: Enter stores it and the editor stays, Ctrl+A adds
    // no level. With no cell being edited, Enter runs OK.
    void keysInACellEditTheCell()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(path);
        ApplicationEditor *e = open(*w, Menu::Fertilizer);
        const QSqlDatabase db = w->workbench().database();
        const QStringList levels = dumpOf(db, {"SELECT LNFER FROM FerLevelNames ORDER BY LNFER"});
        // Focus goes only to a widget of the active window.
        QWidget *top = e->window();
        top->show();
        top->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(top));
        e->grid()->setFocus();
        e->grid()->setCurrentCell(0, 4);
        e->grid()->editItem(e->grid()->item(0, 4));
        auto *editor = e->grid()->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QTRY_VERIFY(editor->hasFocus());
        editor->setText("75");
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(dumpOf(db, {"SELECT LNFER FROM FerLevelNames ORDER BY LNFER"}), levels);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(e->grid()->item(0, 4)->text(), QString("75"));
        QVERIFY(editorOf(*w));
        noMessages();
        // The cell is left: Enter is the window's again.
        QTRY_VERIFY(!e->grid()->viewport()->findChild<QLineEdit *>() ||
                    !e->grid()->viewport()->findChild<QLineEdit *>()->isVisible());
        e->grid()->setFocus();
        QTest::keyClick(e->grid(), Qt::Key_Return);
        QTRY_VERIFY(!editorOf(*w));
        noMessages();
        QCOMPARE(dumpOf(db, {"SELECT ANFER FROM Fertilization WHERE FDAY = '26120'"}),
                 QStringList{"75"});
    }

    void datedSectionsFromTheirMenus_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("chemicals")
            << int(Menu::ChemicalApplications) << 1 << "Herbicide" << QByteArray(" 2 26110 CH001");
        QTest::newRow("tillage") << int(Menu::Tillage) << 1 << "Moldboard plough"
                                 << QByteArray(" 2 26110 TI003");
        QTest::newRow("environment") << int(Menu::EnvironmentalModifications) << 2 << "Multiply"
                                     << QByteArray(" 2 26110 M 1.5");
    }
    void datedSectionsFromTheirMenus()
    {
        QFETCH(int, menu);
        QFETCH(int, column);
        QFETCH(QString, choice);
        QFETCH(QByteArray, line);
        const QString path = demo("DEMO2601.MZX");
        const QByteArray original = bytesOf(path);
        auto w = window(path);
        // The menu makes level 1 on the simulation start, 20 April 2026.
        for (bool keep : {false, true}) {
            ApplicationEditor *e = open(*w, Menu(menu));
            QVERIFY(e);
            QCOMPARE(e->grid()->item(0, 0)->text(),
                     QDate(2026, 4, 20).toString(ostrel::lookups::savedShortDate()));
            QVERIFY(e->managementList()->isHidden());
            e->addLevel();
            QCOMPARE(e->currentLevel(), 2);
            // The writer shows a factor without its value as its default: give it one.
            if (column == 2) {
                e->grid()->item(0, 1)->setText("1.5");
                QApplication::processEvents();
            }
            QVERIFY(pick(e, 0, column, choice));
            QCOMPARE(e->grid()->item(0, column)->text(), choice);
            keep ? e->ok() : e->cancel();
            noMessages();
            QTRY_VERIFY(!editorOf(*w));
            QVERIFY(w->save());
            if (!keep)
                QCOMPARE(bytesOf(path), original);
        }
        QVERIFY(bytesOf(path).contains(line));
        // Reopened, both levels are there.
        ApplicationEditor *e = open(*w, Menu(menu));
        QCOMPARE(e->levelList()->rowCount(), 2);
        e->cancel();
        QTRY_VERIFY(!editorOf(*w));
    }

    void environmentFactorLetters()
    {
        auto w = window(demo("DEMO2601.MZX"));
        ApplicationEditor *e = open(*w, Menu::EnvironmentalModifications);
        QVERIFY(e);
        e->grid()->item(0, 2)->setText("m");
        QApplication::processEvents();
        QCOMPARE(e->grid()->item(0, 2)->text(), QString("Multiply"));
        for (const char *typed : {"x", "Add"}) {
            e->grid()->item(0, 2)->setText(typed);
            QApplication::processEvents();
            QCOMPARE(e->grid()->item(0, 2)->text(), QString());
        }
        noMessages();
        // Deleting the only level closes the editor.
        m_boxes->answers.push_back(QMessageBox::Yes);
        e->deleteLevel();
        QTRY_VERIFY(!editorOf(*w));
    }

    // A factor picked in a list still open after Esc, and a value typed for another variable:
    // each pair is completed (Replace with 0, 550 with Add), stored, written and read back as
    // the grid shows it.
    void environmentPairsAreStoredAsShown()
    {
        const QString path = demo("DEMO2601.MZX");
        auto w = window(path);
        ApplicationEditor *e = open(*w, Menu::EnvironmentalModifications);
        QVERIFY(e);
        // Focus goes only to a widget of the active window.
        e->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e->window()));
        QTableWidget *grid = e->grid();
        QCOMPARE(grid->horizontalHeaderItem(9)->text(), QString("Precipitation, mm"));
        QCOMPARE(grid->horizontalHeaderItem(10)->text(), QString("Precipitation factor"));
        QCOMPARE(grid->horizontalHeaderItem(12)->text(), QString("CO2 factor"));
        const auto typeInto = [](QTableWidget *table, int row, int column, const char *typed) {
            table->setFocus();
            table->setCurrentCell(row, column);
            table->scrollToItem(table->item(row, column));
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {},
                               table->visualItemRect(table->item(row, column)).center());
            if (!table->viewport()->findChild<QLineEdit *>())
                table->editItem(table->item(row, column));
            QLineEdit *editor = table->viewport()->findChild<QLineEdit *>();
            QVERIFY(editor);
            QTRY_VERIFY(editor->hasFocus());
            editor->selectAll();
            QTest::keyClicks(editor, typed);
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
        };
        typeInto(e->levelList(), 0, 1, "Warmer");
        QCOMPARE(e->levelList()->item(0, 1)->text(), QString("Warmer"));

        // The factor column right of Precipitation opens its list; Esc leaves the cell, the
        // list stays open and takes the click.
        grid->scrollToItem(grid->item(0, 10));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualItemRect(grid->item(0, 10)).center());
        QVERIFY(e->pickList()->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        // Esc outside a cell asks before it cancels; the answer Cancel keeps the editor.
        for (const QString &asked : m_boxes->texts())
            QCOMPARE(asked, QString("New data will not be saved."));
        m_boxes->shown.clear();
        QVERIFY(editorOf(*w));
        QVERIFY(e->pickList()->isVisible());
        const QList<QListWidgetItem *> replace =
            e->pickList()->findItems("Replace", Qt::MatchExactly);
        QCOMPARE(replace.size(), 1);
        QTest::mouseClick(e->pickList()->viewport(), Qt::LeftButton, {},
                          e->pickList()->visualItemRect(replace.first()).center());
        QApplication::processEvents();
        QCOMPARE(grid->item(0, 10)->text(), QString("Replace"));
        QCOMPARE(grid->item(0, 9)->text(), QString("0"));

        typeInto(grid, 0, 11, "550");
        QCOMPARE(grid->item(0, 11)->text(), QString("550"));
        QTRY_COMPARE(grid->item(0, 12)->text(), QString("Add"));
        QPushButton *ok = nullptr;
        for (QPushButton *b : e->findChildren<QPushButton *>())
            if (b->text() == "&OK")
                ok = b;
        QVERIFY(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_VERIFY(!editorOf(*w));
        noMessages();
        QCOMPARE(dumpOf(w->workbench().database(),
                        {"SELECT PRCFAC, PRCADJ, CO2FAC, CO2ADJ FROM EnvironMod"}),
                 QStringList{"R|0|A|550"});
        QVERIFY(w->save());
        const QByteArray saved = bytesOf(path);
        QVERIFY2(saved.contains(" 1 26110 A 0.0 A 0.0 A   0 A   0 R 0.0 A 550 A   0 A   0 Warmer"),
                 saved.constData());

        // Read back from the file, the grid shows what it showed before OK.
        w.reset();
        w = window(path);
        e = open(*w, Menu::EnvironmentalModifications);
        QVERIFY(e);
        QCOMPARE(e->grid()->item(0, 9)->text(), QString("0"));
        QCOMPARE(e->grid()->item(0, 10)->text(), QString("Replace"));
        QCOMPARE(e->grid()->item(0, 11)->text(), QString("550"));
        QCOMPARE(e->grid()->item(0, 12)->text(), QString("Add"));
        e->cancel();
        QTRY_VERIFY(!editorOf(*w));
    }

    void harvestModesCropsAndStages()
    {
        auto w = window(demo("DEMO2601.MZX"));
        const QString stored =
            dumpOf(w->workbench().database(), {"SELECT HDATE FROM Harvest"}).value(0);
        ApplicationEditor *e = open(*w, Menu::Harvest);
        QVERIFY(e);
        QCOMPARE(e->levelList()->item(0, 1)->text(), QString("At maturity"));
        QCOMPARE(e->grid()->horizontalHeaderItem(0)->text(), QString("Day"));
        QCOMPARE(e->managementList()->isVisible(), true);
        // The management switches between days and dates.
        const int dates = e->managementList()->findData("R");
        QVERIFY(dates >= 0);
        e->managementList()->setCurrentIndex(dates);
        emit e->managementList()->activated(dates);
        QVERIFY(e->grid()->horizontalHeaderItem(0)->text().startsWith("Date ("));
        const int days = e->managementList()->findData("D");
        e->managementList()->setCurrentIndex(days);
        emit e->managementList()->activated(days);
        QCOMPARE(e->grid()->horizontalHeaderItem(0)->text(), QString("Day"));
        // The experiment's only crop with stages is chosen; a stage pick writes its code.
        QCOMPARE(e->cropList()->currentText(), QString("Maize"));
        QVERIFY(pick(e, 0, 1, "Physiological maturity"));
        QCOMPARE(e->grid()->item(0, 1)->text(), QString("GS007"));
        e->ok();
        noMessages();
        QTRY_VERIFY(!editorOf(*w));
        QCOMPARE(dumpOf(w->workbench().database(), {"SELECT HDATE, HSTG FROM Harvest"}),
                 QStringList{stored + "|GS007"});
    }

    void aRefusedOkKeepsTheEditorOpenAndStopsSave()
    {
        const QString path = demo("DEMO2601.MZX");
        const QByteArray original = bytesOf(path);
        auto w = window(path);
        ApplicationEditor *e = open(*w, Menu::Irrigation);
        const int days = e->managementList()->findData("D");
        e->managementList()->setCurrentIndex(days);
        emit e->managementList()->activated(days);
        // Another menu, then Save: the editor refuses to close, says why, and both stop.
        w->action(Menu::Fertilizer)->trigger();
        QCOMPARE(m_boxes->texts(), QStringList{"Please enter day."});
        m_boxes->shown.clear();
        QCOMPARE(editorOf(*w), e);
        QVERIFY(!w->save());
        QCOMPARE(m_boxes->texts(), QStringList{"Please enter day."});
        m_boxes->shown.clear();
        QCOMPARE(bytesOf(path), original);
        // Back to dates, the editor closes with the next menu.
        const int dates = e->managementList()->findData("R");
        e->managementList()->setCurrentIndex(dates);
        emit e->managementList()->activated(dates);
        w->action(Menu::Fertilizer)->trigger();
        noMessages();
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
        QCOMPARE(
            dumpOf(w->workbench().database(), {"SELECT DFERT FROM Fertilization ORDER BY rowid"}),
            (QStringList{"12", "10"}));
        QGuiApplication::processEvents();
        testsupport::saveScreenshot(editorOf(*w), "irrigation-editor.png");
    }
};

KAVEL_QTEST_MAIN(ApplicationEditorTest)
#include "application_editors_uitest.moc"
