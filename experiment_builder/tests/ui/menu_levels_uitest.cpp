// The level a section's menu makes for an empty section is the user's only once the user has
// changed it: left untouched it goes again however its editor is left (its OK, another section's
// menu, closing its window, File > Save), and the saved file is the file as it was read.
#include "experiment_builder/tests/ui/main_window_fixture.h"
#include "experiment_builder/ui/application_editor.h"
#include "experiment_builder/ui/section_editor.h"
#include "experiment_builder/ui/soil_analysis_editor.h"
#include "platform/testsupport/file_bytes.h"
#include "platform/testsupport/qtest_main.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

using testsupport::bytesOf;

namespace menulevels
{

// The values travel through the data table as int and are cast back just before the switch, so the
// rows need no metatype of their own for this enum.
enum class Leave { Ok, OtherMenu, CloseWindow, Save };

// Takes the first subwindow, in the order of the area's list, whose widget is a section editor;
// null means none is open, and callers test for that before they use the result.
ostrel::ui::SectionEditor *shownEditor(ostrel::ui::MainWindow &w)
{
    for (QMdiSubWindow *sub : w.documentArea()->subWindowList())
        if (auto *e = qobject_cast<ostrel::ui::SectionEditor *>(sub->widget()))
            return e;
    return nullptr;
}

// The button is found by its caption, and text() keeps the ampersand of the shortcut, so "OK"
// alone would not match.
QPushButton *okButtonOf(QWidget *editor)
{
    for (QPushButton *b : editor->findChildren<QPushButton *>())
        if (b->text() == "&OK")
            return b;
    return nullptr;
}

// The demo experiment without its initial conditions: the section goes and the treatments'
// IC column reads 0.
bool withoutInitialConditions(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = f.readAll();
    f.close();
    // Cuts from one heading up to the next, so the heading and rows of the section go together. A
    // missing first heading gives from = -1, and a missing second gives to = -1, which is below
    // from; both end in false.
    const qsizetype from = text.indexOf("*INITIAL CONDITIONS");
    const qsizetype to = text.indexOf("*PLANTING DETAILS");
    if (from < 0 || to < from)
        return false;
    text.remove(from, to - from);
    // Each text stops at the IC digit, so chopping one character and adding "0" turns "1  1  0  1"
    // into "1  1  0  0". The length stays the same and the columns after it keep their places.
    for (const char *trt : {" 1 1 0 0 Early planting             1  1  0  1",
                            " 2 1 0 0 Mid planting               1  1  0  1",
                            " 3 1 0 0 Late planting              1  1  0  1"}) {
        const QByteArray line(trt);
        if (!text.contains(line))
            return false;
        text.replace(line, line.chopped(1) + "0");
    }
    // The size check catches a write that falls short; the file is closed as f goes out of scope,
    // before the caller reads the bytes.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

// A failed query gives -1, so it cannot pass for an empty table where a test expects 0.
int rowsOf(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    return q.exec("SELECT COUNT(*) FROM " + table) && q.next() ? q.value(0).toInt() : -1;
}

} // namespace menulevels
using namespace menulevels;

// Both tests open an editor by its menu, leave it and look at the saved file; they differ in
// whether a grid cell was changed in between.
class MenuLevelsTest : public QObject, public ostreltest::MainWindowFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each data row too, so a row does not see the
    // windows or message boxes of the row before.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void anUntouchedMenuLevelGoesHoweverItsEditorIsLeft_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<QString>("table"); // the section's level table
        QTest::addColumn<int>("leave");
        // Two sections are run through all four ways, which makes eight rows; the five rows added
        // after the loop bring the total to thirteen.
        const std::pair<const char *, Leave> ways[] = {{"OK", Leave::Ok},
                                                       {"another menu", Leave::OtherMenu},
                                                       {"closing its window", Leave::CloseWindow},
                                                       {"Save", Leave::Save}};
        for (const auto &[way, leave] : ways) {
            QTest::addRow("organic amendments, %s", way)
                << int(Menu::OrganicAmendments) << "ResLevelNames" << int(leave);
            QTest::addRow("soil analysis, %s", way)
                << int(Menu::SoilAnalysis) << "SoilAnalysis" << int(leave);
        }
        QTest::addRow("initial conditions, another menu")
            << int(Menu::InitialConditions) << "InitialConditions" << int(Leave::OtherMenu);
        QTest::addRow("initial conditions, OK")
            << int(Menu::InitialConditions) << "InitialConditions" << int(Leave::Ok);
        QTest::addRow("tillage, another menu")
            << int(Menu::Tillage) << "TillLevelNames" << int(Leave::OtherMenu);
        QTest::addRow("chemicals, another menu")
            << int(Menu::ChemicalApplications) << "ChemLevelNames" << int(Leave::OtherMenu);
        QTest::addRow("environment, another menu")
            << int(Menu::EnvironmentalModifications) << "EnvLevelNames" << int(Leave::OtherMenu);
    }
    void anUntouchedMenuLevelGoesHoweverItsEditorIsLeft()
    {
        QFETCH(int, menu);
        QFETCH(QString, table);
        QFETCH(int, leave);
        const QString path = demo("DEMO2602.MZX");
        if (Menu(menu) == Menu::InitialConditions)
            QVERIFY(withoutInitialConditions(path));
        // Read after the initial conditions are cut out, so the final comparison is with the file
        // the builder opened and not with the untouched demo.
        const QByteArray original = bytesOf(path);
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        const QSqlDatabase db = w->workbench().database();
        // The table must start empty, or the count of 1 after the menu would not prove that the
        // menu made the level.
        QCOMPARE(rowsOf(db, table), 0);
        w->action(Menu(menu))->trigger();
        ostrel::ui::SectionEditor *e = shownEditor(*w);
        QVERIFY(e);
        QCOMPARE(rowsOf(db, table), 1); // the menu's level 1 shows
        switch (Leave(leave)) {
        case Leave::Ok:
            QTest::mouseClick(okButtonOf(e), Qt::LeftButton);
            break;
        case Leave::OtherMenu:
            // Cultivars opens beside it, then Cancel closes the cultivars again.
            w->action(Menu::Cultivars)->trigger();
            // The editor under test has to go because another menu was used; cancelling the
            // cultivars then keeps them from adding changes of their own to the file.
            QVERIFY(cultivarEditor(*w));
            QTest::mouseClick(cultivarEditor(*w)->cancelButton(), Qt::LeftButton);
            break;
        case Leave::CloseWindow:
            // The editor's parent is its MDI subwindow; close() returns false if the close is
            // refused, which would fail here.
            QVERIFY(e->parentWidget()->close());
            break;
        case Leave::Save:
            QVERIFY(w->save());
            break;
        }
        // The editor may go only once events are handled, so this polls. After that e is compared
        // as an address and not dereferenced, since its object may be gone.
        QTRY_VERIFY(!shownEditor(*w) || shownEditor(*w) != e);
        QCOMPARE(rowsOf(db, table), 0);
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        // Saving comes after each way of leaving, so in the Save row the file is written twice and
        // must still match.
        QVERIFY(w->save());
        QCOMPARE(bytesOf(path), original);
    }

    // A value typed into the menu's level makes it the user's: it stays when another menu
    // closes its editor, and is saved.
    void aMenuLevelTheUserChangedStays_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("column"); // the grid column typed into
        QTest::addColumn<QByteArray>("saved");
        QTest::addRow("organic amendments amount")
            << int(Menu::OrganicAmendments) << 2 << QByteArray("*RESIDUES AND ORGANIC FERTILIZER");
        QTest::addRow("soil analysis organic carbon")
            << int(Menu::SoilAnalysis) << 2 << QByteArray("*SOIL ANALYSIS");
    }
    void aMenuLevelTheUserChangedStays()
    {
        QFETCH(int, menu);
        QFETCH(int, column);
        QFETCH(QByteArray, saved);
        const QString path = demo("DEMO2602.MZX");
        auto w = window(ostrel::frame::StartMode::Open, path, ostrel::ui::programEditors());
        w->action(Menu(menu))->trigger();
        QTableWidget *grid = nullptr;
        // The two editors offer their grids under different names; if neither type is showing,
        // grid stays null and the check below ends the test.
        if (auto *e = qobject_cast<ostrel::ui::ApplicationEditor *>(shownEditor(*w)))
            grid = e->grid();
        else if (auto *e = qobject_cast<ostrel::ui::SoilAnalysisEditor *>(shownEditor(*w)))
            grid = e->layerGrid();
        QVERIFY(grid && grid->item(0, column));
        // Setting an item's text sends the table's change signals, as a finished cell edit does,
        // and that is what marks the level as changed.
        grid->item(0, column)->setText("2");
        QApplication::processEvents();
        w->action(Menu::Cultivars)->trigger();
        QVERIFY(cultivarEditor(*w));
        QVERIFY2(m_boxes->shown.empty(), qPrintable(m_boxes->texts().join(" / ")));
        QVERIFY(w->save());
        // On failure the message is the entire saved file, which shows what was written in place
        // of the section.
        QVERIFY2(bytesOf(path).contains(saved), bytesOf(path).constData());
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included after
// it for the program to link.
KAVEL_QTEST_MAIN(MenuLevelsTest)
#include "menu_levels_uitest.moc"
