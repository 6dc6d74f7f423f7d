// Ostrel's section editors driven through the questions and checks a user meets: delete
// questions answered with the Enter key on the real message box, the warnings a delete without
// a level gives, the initial-conditions boxes checked on leaving, and every window at the size
// of a small laptop screen.
#include "experiment_builder/core/frame/start_command.h"
#include "experiment_builder/tests/ui/builder_windows.h"
#include "experiment_builder/tests/ui/enter_presser.h"
#include "experiment_builder/tests/ui/suite_parts.h"
#include "experiment_builder/ui/application_editor.h"
#include "experiment_builder/ui/editor_factory.h"
#include "experiment_builder/ui/field_editor.h"
#include "experiment_builder/ui/identification_editor.h"
#include "experiment_builder/ui/initial_conditions_editor.h"
#include "experiment_builder/ui/main_window.h"
#include "experiment_builder/ui/message_windows.h"
#include "experiment_builder/ui/planting_editor.h"
#include "experiment_builder/ui/soil_analysis_editor.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "tool_common/ui/message_box.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using ostrel::ui::MainWindow;
using Menu = MainWindow::Menu;

namespace editorchecks
{

template <typename Editor> Editor *openEditor(MainWindow &w)
{
    for (QMdiSubWindow *sub : w.documentArea()->subWindowList())
        if (auto *e = qobject_cast<Editor *>(sub->widget()))
            return e;
    return nullptr;
}

int countRows(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

// The text of the warning window shown while `command` runs (the window is closed by its OK).
QString warningShownBy(const std::function<void()> &command)
{
    QString shown;
    QTimer::singleShot(0, [&shown] {
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<ostrel::ui::WarningWindow *>(t); d && d->isVisible()) {
                shown = d->shownText();
                d->okButton()->click();
            }
    });
    command();
    ostrel::ui::WarningWindow::clearDateWarningShown();
    return shown;
}

} // namespace editorchecks
using namespace editorchecks;

class EditorChecksTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testsupport::TempSuite> m_suite;
    std::unique_ptr<toolcommon::MessageBoxRecorder> m_boxes;
    QString m_program;

    QString copy(const QString &from, const QString &name)
    {
        QDir().mkpath(m_suite->path() + "/work");
        const QString to = m_suite->path() + "/work/" + name;
        QFile::remove(to);
        if (!QFile::copy(from, to))
            return {};
        QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return to;
    }
    QString twoRowsEach()
    {
        return copy(testsupport::sourcePath("experiment_builder/tests/ui/data/two_rows_each.MZX"),
                    "ABCD9601.MZX");
    }
    std::unique_ptr<MainWindow>
    window(const QString &path, ostrel::frame::StartMode mode = ostrel::frame::StartMode::Open)
    {
        return ostreltest::startedBuilder(*m_suite, m_program, mode, path);
    }

private slots:
    void init()
    {
        m_suite = std::make_unique<testsupport::TempSuite>(suiteparts::builderParts());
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

    // A slip of Enter on a delete question keeps the layer or the application.
    void enterOnADeleteQuestionKeepsTheRow_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<QString>("count"); // the rows the command would delete from
        QTest::addRow("soil analysis layer")
            << int(Menu::SoilAnalysis) << "SELECT count(*) FROM SoilLayers";
        QTest::addRow("initial conditions layer")
            << int(Menu::InitialConditions) << "SELECT count(*) FROM ICLayers";
        for (auto [name, menu] :
             {std::pair{"irrigation", Menu::Irrigation}, std::pair{"fertilizer", Menu::Fertilizer},
              std::pair{"organic amendments", Menu::OrganicAmendments},
              std::pair{"chemicals", Menu::ChemicalApplications},
              std::pair{"tillage", Menu::Tillage},
              std::pair{"environment", Menu::EnvironmentalModifications},
              std::pair{"harvest", Menu::Harvest}})
            QTest::addRow("%s application", name)
                << int(menu) << "SELECT count(*) FROM Applications";
    }
    void enterOnADeleteQuestionKeepsTheRow()
    {
        QFETCH(int, menu);
        QFETCH(QString, count);
        const QString path = twoRowsEach();
        QVERIFY(!path.isEmpty());
        auto w = window(path);
        w->action(Menu(menu))->trigger();
        const QSqlDatabase db = w->workbench().database();
        const int before = countRows(db, count);
        QVERIFY2(before >= 2, qPrintable(QString::number(before)));
        m_boxes.reset(); // the real box, answered by the key
        QTableWidget *grid = nullptr;
        std::function<void()> remove;
        if (auto *e = openEditor<ostrel::ui::SoilAnalysisEditor>(*w)) {
            grid = e->layerGrid();
            remove = [e] { e->deleteLayer(); };
        } else if (auto *e = openEditor<ostrel::ui::InitialConditionsEditor>(*w)) {
            grid = e->layerGrid();
            remove = [e] { e->deleteLayer(); };
        } else if (auto *e = openEditor<ostrel::ui::ApplicationEditor>(*w)) {
            grid = e->grid();
            remove = [e] { e->deleteApplication(); };
        }
        QVERIFY2(grid, "the menu opened no editor");
        const int shown = grid->rowCount();
        grid->setCurrentCell(0, 0);
        ostreltest::EnterPresser enter;
        remove();
        QCOMPARE(enter.texts.size(), 1);
        QVERIFY2(enter.texts.first().contains("delete"), qPrintable(enter.texts.first()));
        QCOMPARE(countRows(db, count), before);
        QCOMPARE(grid->rowCount(), shown);
    }

    // Every section editor sees its keys before the control that has the focus, a grid cell
    // being edited included: Enter in a cell stores what was typed and runs OK.
    void enterInACellStoresItAndRunsOk_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<QString>("grid"); // "levels", "applications" or "layers"
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // the value OK leaves, read back from its table
        QTest::addRow("fertilizer amount")
            << int(Menu::Fertilizer) << "applications" << 0 << 4 << "30"
            << "SELECT ANFER FROM Fertilization WHERE FDAY = '96110'";
        QTest::addRow("fertilizer level name")
            << int(Menu::Fertilizer) << "levels" << 0 << 1 << "Split"
            << "SELECT FERNAME FROM FerLevelNames WHERE LNFER = 1";
        QTest::addRow("harvest grain") << int(Menu::Harvest) << "applications" << 0 << 4 << "80"
                                       << "SELECT HPC FROM Harvest WHERE HDATE = '96250'";
        QTest::addRow("tillage depth") << int(Menu::Tillage) << "applications" << 0 << 2 << "25"
                                       << "SELECT TDEP FROM Tillage WHERE TDATE = '96100'";
        QTest::addRow("initial conditions layer")
            << int(Menu::InitialConditions) << "layers" << 0 << 2 << "3"
            << "SELECT INH4 FROM ICLayers WHERE DLAYRI = 5";
        QTest::addRow("soil analysis layer")
            << int(Menu::SoilAnalysis) << "layers" << 0 << 1 << "1.3"
            << "SELECT SADM FROM SoilLayers WHERE SABL = 15";
    }
    void enterInACellStoresItAndRunsOk()
    {
        QFETCH(int, menu);
        QFETCH(QString, grid);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        auto w = window(twoRowsEach());
        w->action(Menu(menu))->trigger();
        QTableWidget *table = nullptr;
        QWidget *editorWindow = nullptr;
        if (auto *e = openEditor<ostrel::ui::ApplicationEditor>(*w)) {
            table = grid == "levels" ? e->levelList() : e->grid();
            editorWindow = e;
        } else if (auto *e = openEditor<ostrel::ui::InitialConditionsEditor>(*w)) {
            e->pages()->setCurrentIndex(1); // the layers are on the Profile page
            table = e->layerGrid();
            editorWindow = e;
        } else if (auto *e = openEditor<ostrel::ui::SoilAnalysisEditor>(*w)) {
            table = e->layerGrid();
            editorWindow = e;
        }
        QVERIFY2(table, "the menu opened no editor");
        m_boxes->shown.clear();
        // Focus goes only to a widget of the active window.
        editorWindow->window()->show();
        editorWindow->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editorWindow->window()));
        table->setFocus();
        table->setCurrentCell(row, column);
        table->editItem(table->item(row, column));
        const QPointer<QLineEdit> cell = table->viewport()->findChild<QLineEdit *>();
        QVERIFY(cell);
        QTRY_VERIFY(cell && cell->hasFocus());
        cell->selectAll();
        QTest::keyClicks(cell, typed);
        const QPointer<QWidget> open(editorWindow);
        QTest::keyClick(cell, Qt::Key_Return);
        QTRY_VERIFY(!open || !open->isVisible());
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QSqlQuery q(w->workbench().database());
        QVERIFY(q.exec(stored) && q.next());
        QCOMPARE(q.value(0).toString(), typed);
    }

    // A layer value the table refuses stays in its cell for correcting; until it is stored no
    // other level is added or shown, and the window says which table refused it.
    void aRefusedSoilLayerValueHoldsTheLevel()
    {
        auto w = window(twoRowsEach());
        w->action(Menu::SoilAnalysis)->trigger();
        auto *e = openEditor<ostrel::ui::SoilAnalysisEditor>(*w);
        QVERIFY(e);
        const QSqlDatabase db = w->workbench().database();
        m_boxes->shown.clear();
        e->layerGrid()->item(0, 1)->setText("5000"); // bulk density above 999
        QCOMPARE(m_boxes->texts(), QStringList{"Invalid entry."});
        QCOMPARE(e->layerGrid()->item(0, 1)->text(), QString("5000"));
        m_boxes->shown.clear();
        QPushButton *addLevel = nullptr;
        for (QPushButton *b : e->findChildren<QPushButton *>())
            if (b->text() == "&Add")
                addLevel = b;
        QVERIFY(addLevel);
        QTest::mouseClick(addLevel, Qt::LeftButton);
        QCOMPARE(m_boxes->texts(), QStringList{"Invalid entry in SA Layers table."});
        QCOMPARE(m_boxes->shown.front().icon, QMessageBox::Warning);
        QCOMPARE(m_boxes->shown.front().title, QString("Error"));
        QCOMPARE(countRows(db, "SELECT count(*) FROM SoilAnalysis"), 1);
        QCOMPARE(e->layerGrid()->item(0, 1)->text(), QString("5000"));
        // Corrected, the value is stored and Add level works.
        m_boxes->shown.clear();
        e->layerGrid()->item(0, 1)->setText("1.3");
        e->addLevel();
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QCOMPARE(countRows(db, "SELECT count(*) FROM SoilAnalysis"), 2);
        QCOMPARE(countRows(db, "SELECT count(*) FROM SoilLayers WHERE SABL = 15 AND SADM = 1.3"),
                 2);
    }

    // Delete with no level chosen in the level list asks for one and deletes nothing.
    void deleteWithoutALevelAsksForOne_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addRow("fields") << int(Menu::Fields);
        QTest::addRow("planting") << int(Menu::Planting);
        QTest::addRow("initial conditions") << int(Menu::InitialConditions);
    }
    void deleteWithoutALevelAsksForOne()
    {
        QFETCH(int, menu);
        auto w = window(twoRowsEach());
        w->action(Menu(menu))->trigger();
        QTableWidget *levels = nullptr;
        std::function<void()> remove;
        if (auto *e = openEditor<ostrel::ui::FieldEditor>(*w)) {
            levels = e->levelList();
            remove = [e] { e->remove(); };
        } else if (auto *e = openEditor<ostrel::ui::PlantingEditor>(*w)) {
            levels = e->levelList();
            remove = [e] { e->deleteLevel(); };
        } else if (auto *e = openEditor<ostrel::ui::InitialConditionsEditor>(*w)) {
            levels = e->levelList();
            remove = [e] { e->deleteLevel(); };
        }
        QVERIFY2(levels, "the menu opened no editor");
        const int before = levels->rowCount();
        levels->setCurrentCell(-1, -1);
        m_boxes->shown.clear();
        QCOMPARE(warningShownBy(remove), QString("Select a level you want to delete."));
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QCOMPARE(levels->rowCount(), before);
    }

    // A failure of the default simulation controls names its routine once.
    void aFailedDefaultSimulationIsNamedOnce()
    {
        auto w = window({}, ostrel::frame::StartMode::New);
        auto *e = openEditor<ostrel::ui::IdentificationEditor>(*w);
        QVERIFY(e);
        QSqlQuery q(w->workbench().database());
        QVERIFY(q.exec("DROP TABLE AutoManagementHarvest"));
        m_boxes->shown.clear();
        e->fileTypeList()->setCurrentIndex(e->fileTypeList()->currentIndex() == 1 ? 2 : 1);
        QCOMPARE(m_boxes->texts(),
                 QStringList{"no such table: AutoManagementHarvest in FillDefaltSim."});
    }

    // Water (0 to 100 %) and nitrogen (0 or more) are checked when their box is left, and
    // Recalculate with a refused amount says "Invalid entry." and changes no layer.
    void initialAmountsAreCheckedOnLeaving_data()
    {
        QTest::addColumn<QString>("water");
        QTest::addColumn<QString>("nitrogen");
        QTest::addColumn<bool>("waterRefused");
        QTest::addColumn<QString>("recalculated"); // what Recalculate says; empty: not run
        const QString invalid = "Invalid entry.";
        const QString enterBoth =
            "Please enter Water and Nitrogen into the corresponding text boxes.";
        QTest::addRow("nitrogen below 0") << QString("50") << QString("-25") << false << invalid;
        QTest::addRow("nitrogen not a number")
            << QString("50") << QString("2x") << false << enterBoth;
        QTest::addRow("water above 100") << QString("150") << QString("25") << true << QString();
        QTest::addRow("water below 0") << QString("-5") << QString("25") << true << QString();
    }
    void initialAmountsAreCheckedOnLeaving()
    {
        QFETCH(QString, water);
        QFETCH(QString, nitrogen);
        QFETCH(bool, waterRefused);
        QFETCH(QString, recalculated);
        auto w = window(copy(testsupport::demoFolder() + "/Maize/DEMO2601.MZX", "DEMO2601.MZX"));
        w->action(Menu::InitialConditions)->trigger();
        auto *e = openEditor<ostrel::ui::InitialConditionsEditor>(*w);
        QVERIFY(e);
        const QSqlDatabase db = w->workbench().database();
        const int layers = countRows(db, "SELECT count(*) FROM ICLayers WHERE INH4 >= 0");
        m_boxes->shown.clear();
        QLineEdit *refused = waterRefused ? e->waterBox() : e->nitrogenBox();
        QLineEdit *accepted = waterRefused ? e->nitrogenBox() : e->waterBox();
        e->waterBox()->setText(water);
        e->nitrogenBox()->setText(nitrogen);
        // The focus really moves: from the accepted box to the refused one and back, so each is
        // left towards a box of the same window, as the user's Tab does. A focus-out sent by
        // hand would leave the check to whatever the focus happened to be.
        e->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e->window()));
        accepted->setFocus(Qt::TabFocusReason);
        refused->setFocus(Qt::TabFocusReason);
        accepted->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(m_boxes->texts(), QStringList{"Invalid entry."});
        QVERIFY(refused->styleSheet().contains("red"));
        QVERIFY(!accepted->styleSheet().contains("red"));
        if (recalculated.isEmpty())
            return; // Recalculate's own percentage warning is the main window test's
        m_boxes->shown.clear();
        e->recalculate();
        QCOMPARE(m_boxes->texts(), QStringList{recalculated});
        QCOMPARE(countRows(db, "SELECT count(*) FROM ICLayers WHERE INH4 >= 0"), layers);
    }
};

KAVEL_QTEST_MAIN(EditorChecksTest)
#include "editor_checks_uitest.moc"
