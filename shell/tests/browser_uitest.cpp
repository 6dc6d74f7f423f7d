// The experiment browser of the main window: row check boxes, treatment checks, the select-all
// column, the space key, sequence numbering, the Data page and Plot file.
#include "platform/testsupport/qtest_main.h"
#include "shell/ui/experiment_browser.h"
#include "shell/ui/main_window.h"
#include "tool_common/ui/message_box.h"

#include "platform/testsupport/temp_suite.h"
#include "shell/tests/suite_parts.h"
#include "shell/tests/ui_test_helpers.h"

#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using shelltest::RecordingLauncher;
using shelltest::writeFixture;

namespace
{

QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QList<bool> checks(const QListWidget *list)
{
    QList<bool> out;
    for (int i = 0; i < list->count(); ++i)
        out << (list->item(i)->checkState() == Qt::Checked);
    return out;
}

// The demo's two maize experiments, first and second in the list.
const QString firstMaize = QStringLiteral("DEMO2601.MZX");
const QString secondMaize = QStringLiteral("DEMO2602.MZX");

} // namespace

class BrowserTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowBoxSelectsAllAndClickElsewhereKeeps();
    void ticksReadFromTheTableAndAFailedReadSaysSo();
    void numberColumnShowsLargeNumbersWhole();
    void clearingLastTreatmentDisablesRun();
    void mouseOnlyBoxThenTreatment();
    void selectAllColumnAndSpaceKey();
    void sequenceExperimentsShowTwoDigitNumbers();
    void dataPageAndPlotFile();

private:
    std::unique_ptr<testsupport::TempSuite> m_suite;
    RecordingLauncher m_launcher;
    std::unique_ptr<toolcommon::MessageBoxRecorder> m_boxes;
    std::unique_ptr<shell::MainWindow> m_form;

    QTreeWidget *expList() { return m_form->findChild<QTreeWidget *>("ExpListView"); }
    QListWidget *treatments() { return m_form->findChild<QListWidget *>("TreatmentList"); }
    int selectedCount()
    {
        return static_cast<int>(
            m_form->database().selectedTreatments(m_form->currentTable()).size());
    }
    // The row of an experiment file: the tests name the demo experiments they are about, so an
    // experiment added to the demo does not move them.
    QTreeWidgetItem *row(const QString &file)
    {
        for (int i = 0; i < expList()->topLevelItemCount(); ++i)
            if (expList()->topLevelItem(i)->text(2) == file)
                return expList()->topLevelItem(i);
        return nullptr;
    }
    // A database of its own in folder, whose table lists the demo's two maize experiments.
    void maizeTable(shell::ShellDatabase &db, const QString &folder, const QString &table)
    {
        QVERIFY(db.SetupBDE(folder).ok);
        QVERIFY(db.CreateOutputTable(table).ok);
        QVERIFY(db.PopulateExperiments(table, m_suite->path() + "/Maize", {firstMaize, secondMaize})
                    .ok);
    }
    void clickRow(const QString &file, bool onBox)
    {
        QTreeWidgetItem *item = row(file);
        QVERIFY2(item, qPrintable(file));
        if (onBox) {
            item->setCheckState(0,
                                item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        } else {
            expList()->setCurrentItem(item);
            const QRect rect = expList()->visualItemRect(item);
            QTest::mouseClick(
                expList()->viewport(), Qt::LeftButton, {},
                QPoint(expList()->header()->sectionPosition(2) + 5, rect.center().y()));
        }
    }
};

void BrowserTest::init()
{
    m_suite = std::make_unique<testsupport::TempSuite>(suiteparts::shellWindowParts());
    m_launcher.starts.clear();
    m_boxes = std::make_unique<toolcommon::MessageBoxRecorder>();
    shelltest::openMainForm(m_form, m_suite->path(), &m_launcher);
}

void BrowserTest::cleanup()
{
    m_form.reset();
    m_boxes.reset();
    m_suite.reset();
}

void BrowserTest::ticksReadFromTheTableAndAFailedReadSaysSo()
{
    // The browser alone, on a table of the demo's maize experiments: a box is ticked where the
    // table holds a ticked treatment of its experiment, and nowhere else.
    const qsizetype shownBefore = m_boxes->texts().size();
    QTemporaryDir program;
    shell::ShellDatabase db;
    const QString table = QStringLiteral("Maize.DBF");
    const QString maize = m_suite->path() + "/Maize";
    maizeTable(db, program.path(), table);
    shell::ProgramSettings settings;
    shell::ExperimentBrowser browser(db, settings, nullptr, [] { return QString("Maize"); });
    bool runEnabled = false;
    connect(&browser, &shell::ExperimentBrowser::runEnabledChanged,
            [&](bool enabled) { runEnabled = enabled; });
    platform::CollectingSink notices;
    browser.fill(table, maize, notices);
    QTreeWidget *list = browser.experimentList();
    QCOMPARE(list->topLevelItemCount(), 2);
    QVERIFY(db.setExperimentSelected(table, 2, true).ok);
    browser.restoreTicks();
    QCOMPARE(list->topLevelItem(0)->checkState(0), Qt::Unchecked);
    QCOMPARE(list->topLevelItem(1)->checkState(0), Qt::Checked);
    QVERIFY(runEnabled);
    QCOMPARE(m_boxes->texts().size(), shownBefore);

    // A table that cannot be read is said, not shown as nothing ticked in silence.
    QSqlQuery drop(db.database());
    QVERIFY(drop.exec("DROP TABLE \"Maize.DBF\""));
    browser.restoreTicks();
    QCOMPARE(m_boxes->texts().size(), shownBefore + 1);
    QVERIFY2(m_boxes->texts().last().contains("Maize.DBF"), qPrintable(m_boxes->texts().last()));
    QVERIFY(!runEnabled);
}

// Experiment numbers of five digits and more are shown whole, not cut short ("15..."); short
// numbers keep the column as it was designed.
void BrowserTest::numberColumnShowsLargeNumbersWhole()
{
    QTemporaryDir program;
    shell::ShellDatabase db;
    const QString table = QStringLiteral("Maize.DBF");
    const QString maize = m_suite->path() + "/Maize";
    maizeTable(db, program.path(), table);
    shell::ProgramSettings settings;
    shell::ExperimentBrowser browser(db, settings, nullptr, [] { return QString("Maize"); });
    browser.resize(900, 500);
    browser.show();
    platform::CollectingSink notices;
    browser.fill(table, maize, notices);
    QTreeWidget *list = browser.experimentList();
    const int designed = list->header()->sectionSize(1);
    QCOMPARE(list->topLevelItem(1)->text(1), QString("2"));

    QSqlQuery renumber(db.database());
    QVERIFY(renumber.exec("UPDATE \"Maize.DBF\" SET ExpNo = ExpNo + 1234566"));
    browser.fill(table, maize, notices);
    QCOMPARE(list->topLevelItem(1)->text(1), QString("1234568"));
    // The style's item text sits inside a margin on either side of the cell.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    QVERIFY(list->visualItemRect(list->topLevelItem(1)).isValid());
    QVERIFY2(list->header()->sectionSize(1) - 2 * margin >=
                 list->fontMetrics().horizontalAdvance("1234568"),
             qPrintable(QString::number(list->header()->sectionSize(1))));
    QVERIFY(list->header()->sectionSize(1) > designed);
}

void BrowserTest::rowBoxSelectsAllAndClickElsewhereKeeps()
{
    QVERIFY(m_form->selectTreeRow(shell::Rows::Maize));
    QVERIFY(row(firstMaize) && row(secondMaize));
    clickRow(firstMaize, true);
    QCOMPARE(checks(treatments()), (QList<bool>{true, true, true, true}));
    QCOMPARE(selectedCount(), 4);
    QVERIFY(m_form->runEnabled());

    // A click on the second row's text keeps the first experiment's selections.
    clickRow(secondMaize, false);
    QCOMPARE(selectedCount(), 4);
    QVERIFY(treatments()->count() > 0);
    QCOMPARE(checks(treatments()).count(true), 0);
    // Back on the first row's text: its box is checked, so its selections show again.
    clickRow(firstMaize, false);
    QCOMPARE(checks(treatments()), (QList<bool>{true, true, true, true}));
    // Clearing its box selects none.
    clickRow(firstMaize, true);
    QCOMPARE(selectedCount(), 0);
    QVERIFY(!m_form->runEnabled());

    // Choosing the crop again starts from a fresh table: selections are gone.
    clickRow(firstMaize, true);
    QCOMPARE(selectedCount(), 4);
    QVERIFY(m_form->selectTreeRow(shell::Rows::Maize));
    QCOMPARE(selectedCount(), 0);
    QVERIFY(!m_form->runEnabled());

    // A real mouse click on the box does the same as ticking it.
    const QRect rect = expList()->visualItemRect(row(firstMaize));
    QTest::mouseClick(expList()->viewport(), Qt::LeftButton, {},
                      QPoint(rect.left() + 10, rect.center().y()));
    QCOMPARE(row(firstMaize)->checkState(0), Qt::Checked);
    QCOMPARE(selectedCount(), 4);
    QVERIFY(m_form->runEnabled());
}

void BrowserTest::clearingLastTreatmentDisablesRun()
{
    QVERIFY(m_form->selectTreeRow(shell::Rows::Maize));
    clickRow(secondMaize, true); // the second experiment: all its treatments
    const int second = selectedCount();
    QVERIFY(second > 0);
    clickRow(firstMaize, false);
    treatments()->item(2)->setCheckState(Qt::Checked);
    QVERIFY(m_form->runEnabled());
    QCOMPARE(row(firstMaize)->checkState(0), Qt::Checked);
    treatments()->item(2)->setCheckState(Qt::Unchecked);
    // Another experiment still has selections, yet Run follows the experiment shown.
    QCOMPARE(selectedCount(), second);
    QVERIFY(!m_form->runEnabled());
    QCOMPARE(row(firstMaize)->checkState(0), Qt::Unchecked);
    clickRow(secondMaize, false);
    QVERIFY(m_form->runEnabled());
}

void BrowserTest::mouseOnlyBoxThenTreatment()
{
    // The user's own road with the mouse alone: a fresh list, a click on the second row's box,
    // then a click on one treatment's box. The row clicked is the one the treatments belong to.
    QVERIFY(m_form->selectTreeRow(shell::Rows::Maize));
    QVERIFY(!expList()->currentItem());
    QTreeWidgetItem *second = row(secondMaize);
    const QRect rect = expList()->visualItemRect(second);
    QTest::mouseClick(expList()->viewport(), Qt::LeftButton, {},
                      QPoint(rect.left() + 10, rect.center().y()));
    QCOMPARE(expList()->currentItem(), second);
    QCOMPARE(second->checkState(0), Qt::Checked);
    const int all = selectedCount();
    QVERIFY(all > 1);
    QVERIFY(m_form->runEnabled());

    QListWidget *list = treatments();
    const QRect entry = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(entry.left() + 8, entry.center().y()));
    QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(selectedCount(), all - 1);
    QVERIFY(m_form->runEnabled());
    QCOMPARE(second->checkState(0), Qt::Checked);
    // A further click on the next entry clears that one too (Qt Test stamps clicks a
    // double-click interval apart, so it is a click of its own).
    const QRect next = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(next.left() + 8, next.center().y()));
    QCOMPARE(list->item(1)->checkState(), Qt::Unchecked);
    QCOMPARE(selectedCount(), all - 2);
    QVERIFY(m_form->runEnabled());
}

void BrowserTest::selectAllColumnAndSpaceKey()
{
    QVERIFY(m_form->selectTreeRow(shell::Rows::Maize));
    QHeaderView *header = expList()->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionPosition(0) + 5, header->height() / 2));
    QCOMPARE(expList()->headerItem()->text(0), QString(" - "));
    QCOMPARE(row(secondMaize)->checkState(0), Qt::Checked);
    QCOMPARE(selectedCount(),
             static_cast<int>(m_form->database().records(m_form->currentTable()).size()));
    QVERIFY(m_form->runEnabled());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionPosition(0) + 5, header->height() / 2));
    QCOMPARE(expList()->headerItem()->text(0), QString(" + "));
    QCOMPARE(selectedCount(), 0);
    QVERIFY(!m_form->runEnabled());

    // Space on a row toggles its box and selects all of its treatments (or none).
    expList()->setFocus();
    expList()->setCurrentItem(row(firstMaize));
    QTest::keyClick(expList(), Qt::Key_Space);
    QCOMPARE(row(firstMaize)->checkState(0), Qt::Checked);
    QCOMPARE(checks(treatments()), (QList<bool>{true, true, true, true}));
    QVERIFY(m_form->runEnabled());
    QTest::keyClick(expList(), Qt::Key_Space);
    QCOMPARE(selectedCount(), 0);
}

void BrowserTest::sequenceExperimentsShowTwoDigitNumbers()
{
    writeFixture(m_suite->path() + "/Sequence/DEMO2601.SQX",
                 "*EXP.DETAILS: DEMO2601SQ MAIZE AFTER FALLOW\r\n"
                 "\r\n"
                 "*TREATMENTS                        -------------FACTOR LEVELS------------\r\n"
                 "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM\r\n"
                 " 112 0 1 Maize                      1  1  0  1  1  0  0  0  0  0  0  1  1\r\n"
                 " 112 0 2 Fallow                     1  1  0  1  1  0  0  0  0  0  0  1  1\r\n"
                 "\r\n*CULTIVARS\r\n");
    QVERIFY(m_form->selectTreeRow(shell::Rows::Sequence));
    QCOMPARE(m_form->selectedNodeText(), QString("Sequence"));
    clickRow("DEMO2601.SQX", true);
    QCOMPARE(texts(treatments()),
             (QStringList{"[ 1] Maize                    ", "[ 1] Fallow                   "}));
    // Run under the node "Sequence": the two-plus-two split puts 12 in SQ.
    m_form->loadExperimentData(2);
    QFile batch(m_suite->path() + "/Sequence/KAVBatch.v45");
    QVERIFY(batch.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = batch.readAll().split('\n');
    QCOMPARE(lines[0], QByteArray("$BATCH(SEQUENCE)\r"));
    QVERIFY(lines[10].endsWith("      1      1     12      0      1\r"));
    QVERIFY(lines[11].endsWith("      1      1     12      0      2\r"));
    batch.close();

    // A click on a crop group leaves the sequence list: its rows stay sequence rows.
    auto *tree = m_form->findChild<QTreeWidget *>("cropTree");
    QTreeWidgetItem *group = nullptr;
    for (QTreeWidgetItem *item : tree->findItems("Legumes", Qt::MatchRecursive))
        if (item->parent() && item->parent()->text(0) == "Crops")
            group = item;
    QVERIFY(group);
    tree->scrollToItem(group);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(group).center());
    QCOMPARE(m_form->selectedNodeText(), QString("Legumes"));
    QCOMPARE(m_form->listedCropName(), QString("Sequence"));
    clickRow("DEMO2601.SQX", false);
    QCOMPARE(texts(treatments()),
             (QStringList{"[ 1] Maize                    ", "[ 1] Fallow                   "}));
    QVERIFY(QFile::remove(m_suite->path() + "/Sequence/KAVBatch.v45"));
    m_form->loadExperimentData(2);
    QVERIFY(batch.open(QIODevice::ReadOnly));
    QVERIFY(batch.readAll().startsWith("$BATCH(SEQUENCE)\r\n"));
}

void BrowserTest::dataPageAndPlotFile()
{
    const QString maize = m_suite->path() + "/Maize";
    writeFixture(maize + "/DEMO2601.MZT", "*EXP.DATA (T): DEMO2601MZ\r\n");
    writeFixture(m_suite->path() + "/Tools/Penvik/Penvik", "");
    QVERIFY(m_form->selectTreeRow(shell::Rows::Maize));
    clickRow(firstMaize, false);
    auto *data = m_form->findChild<QListWidget *>("DataListBox");
    QCOMPARE(data->count(), 2);
    QCOMPARE(QFileInfo(data->item(0)->text()).fileName(), QString("DEMO2601.MZA"));
    QCOMPARE(QFileInfo(data->item(1)->text()).fileName(), QString("DEMO2601.MZT"));

    // A clicked file becomes the current file and its text the preview.
    data->setCurrentRow(1);
    QTest::mouseClick(data->viewport(), Qt::LeftButton, {},
                      data->visualItemRect(data->item(1)).center());
    QCOMPARE(m_form->currentFile(), maize + "/DEMO2601.MZT");
    QVERIFY(m_form->findChild<QPlainTextEdit *>("previewText")
                ->toPlainText()
                .startsWith("*EXP.DATA (T)"));
    QTest::mouseClick(m_form->findChild<QPushButton *>("PlotDataButton"), Qt::LeftButton);
    QCOMPARE(m_launcher.starts.size(), 1);
    QCOMPARE(m_launcher.starts[0].program, m_suite->path() + "/Tools/Penvik/Penvik");
    QCOMPARE(m_launcher.starts[0].arguments,
             QStringList{m_suite->path() + "," + maize + ",DEMO2601.MZT"});

    // The summary data file is not plottable.
    QTest::mouseClick(data->viewport(), Qt::LeftButton, {},
                      data->visualItemRect(data->item(0)).center());
    QCOMPARE(m_form->currentFile(), maize + "/DEMO2601.MZA");
    QTest::mouseClick(m_form->findChild<QPushButton *>("PlotDataButton"), Qt::LeftButton);
    QCOMPARE(m_boxes->texts(), QStringList{"Can not plot this file."});
    QCOMPARE(m_launcher.starts.size(), 1);
}

KAVEL_QTEST_MAIN(BrowserTest)
#include "browser_uitest.moc"
