// The dated sections' editors driven from Ostrel's Management menu on the demo experiment:
// chemicals, tillage, environmental modifications with their factors and pairs, and harvest
// with its modes, crops and stages, checked in the tables and the saved file.
#include "experiment_builder/tests/ui/application_editors_fixture.h"
#include "formats/experiment/dates.h"
#include "platform/testsupport/file_bytes.h"
#include "platform/testsupport/qtest_main.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using testsupport::bytesOf;

class DatedSectionEditorTest : public QObject, protected ostreltest::ApplicationEditorsFixture
{
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }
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
                     QDate(2026, 4, 20).toString(expfile::savedShortDate()));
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
            // A click on the row's first cell stores the cell and leaves it (Enter would run
            // OK).
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                              table->visualItemRect(table->item(row, 0)).center());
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
        // The window opens with no crop chosen and no stages offered: the user picks the crop
        // (of the experiment's cultivars), then a stage, whose code the cell takes.
        QCOMPARE(e->cropList()->currentIndex(), -1);
        QCOMPARE(e->cropList()->count(), 1);
        QCOMPARE(e->cropList()->itemText(0), QString("Maize"));
        QVERIFY(!pick(e, 0, 1, "Physiological maturity"));
        e->cropList()->setCurrentIndex(0);
        emit e->cropList()->activated(0);
        QVERIFY(pick(e, 0, 1, "Physiological maturity"));
        QCOMPARE(e->grid()->item(0, 1)->text(), QString("GS007"));
        e->ok();
        noMessages();
        QTRY_VERIFY(!editorOf(*w));
        QCOMPARE(dumpOf(w->workbench().database(), {"SELECT HDATE, HSTG FROM Harvest"}),
                 QStringList{stored + "|GS007"});
    }

    // An experiment of several crops: the crop list offers each crop of its cultivars that has
    // growth stages (fallow has none), chooses none of them, and the chosen crop's stages are
    // the ones offered.
    void harvestCropListOfSeveralCrops()
    {
        const QString path = demo("DEMO2601.MZX");
        QByteArray bytes = bytesOf(path);
        const QByteArray maize = " 1 MZ KV0001 Demo hybrid 500";
        QVERIFY(bytes.contains(maize));
        const QByteArray eol = bytes.contains("\r\n") ? "\r\n" : "\n";
        bytes.replace(maize, maize + eol + " 2 WH KV0002 Demo wheat" + eol + " 3 FA KV0003 Bare");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        // The suite gets a wheat model, so that wheat is one of its crops.
        QFile profile(m_suite->file("KAVELPRO.v45"));
        QVERIFY(profile.open(QIODevice::Append));
        profile.write("MWH C: \\KAVEL45 Rovanta045 WHKAV045" + eol);
        profile.close();
        auto w = window(path);
        m_boxes->shown.clear();
        ApplicationEditor *e = open(*w, Menu::Harvest);
        QVERIFY(e);
        QCOMPARE(e->cropList()->currentIndex(), -1);
        QStringList crops;
        for (int i = 0; i < e->cropList()->count(); ++i)
            crops << e->cropList()->itemText(i);
        crops.sort();
        QCOMPARE(crops, (QStringList{"Maize", "Wheat"}));
        const int wheat = e->cropList()->findText("Wheat");
        e->cropList()->setCurrentIndex(wheat);
        emit e->cropList()->activated(wheat);
        QVERIFY(!pick(e, 0, 1, "Floral initiation"));
        QVERIFY(pick(e, 0, 1, "Heading"));
        QCOMPARE(e->grid()->item(0, 1)->text(), QString("GS004"));
        e->cancel();
        QTRY_VERIFY(!editorOf(*w));
    }
};

KAVEL_QTEST_MAIN(DatedSectionEditorTest)
#include "dated_section_editors_uitest.moc"
