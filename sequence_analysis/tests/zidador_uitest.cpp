// Zidador's main window on a temporary suite: open the two-replicate rotation, look at the
// summary, the report, the time series and the plots, and value the runs with the yearly prices.
#include "platform/testsupport/pending_events.h"
#include "platform/testsupport/qtest_main.h"
#include "sequence_analysis/ui/main_window.h"
#include "sequence_analysis/ui/price_year_editor.h"
#include "sequence_analysis/ui/time_series_view.h"

#include "tool_common/analysis/plot_window.h"
#include "tool_common/analysis/regression_windows.h"
#include "tool_common/analysis/views.h"

#include "platform/testsupport/answer_window.h"
#include "platform/testsupport/file_bytes.h"
#include "platform/testsupport/screen_fit.h"
#include "platform/testsupport/screenshots.h"
#include "platform/testsupport/temp_suite.h"
#include "tool_common/ui/message_box.h"

#include <QCategoryAxis>
#include <QChart>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace zidador::ui;
using analysis::ui::PlotWindow;

namespace
{
const QString Data = QStringLiteral(KAVEL_SOURCE_DIR "/sequence_analysis/tests/data");

struct Session {
    testsupport::TempSuite suite{
        "DATA.CDE",     "DETAIL.CDE", "Economic/Default.PRI", "Economic/Default.PRQ",
        "KAVELPRO.v45", "Sequence/"};
    QString fixture = suite.file(QStringLiteral("Sequence/rotation_two_reps.OSU"));
    bool copied = QDir().mkpath(suite.file(QStringLiteral("Sequence"))) &&
                  QFile::copy(Data + "/rotation_two_reps.OSU", fixture);
    platform::SettingsStore store;
    MainWindow window{store};
    QStringList shown;
    QString reportPath = suite.file(QStringLiteral("Sequence/ROT.OSR"));

    Session()
    {
        window.showModal = [this](QDialog &d) { shown << d.objectName(); };
        window.chooseReportFile = [this](const QString &) { return reportPath; };
        window.start({});
    }
};
} // namespace

class ZidadorWindowTest : public QObject
{
    Q_OBJECT
public:
    // A laptop's screen: the views size themselves to their columns within two thirds of it.
    static void initMain() { testsupport::useScreenSize(); }

private slots:
    void openShowsSummaryReportAndSeries();
    void analysisChoiceChangesGraphTypes();
    void yearlyPricesAndMargins();
    void aPriceCellThatIsNoNumberIsNamed();
    void priceEditsKeptBetweenPages();
    void savingOverAPriceFileAsksFirst();
    void yearlyBoxPlotTellsTreatmentsApart();
    void pagesShowTheirControls();
    void unreadableValueWarnsWithItsCause();
};

void ZidadorWindowTest::openShowsSummaryReportAndSeries()
{
    Session s;
    QVERIFY(s.copied);
    toolcommon::MessageBoxRecorder boxes;
    QVERIFY(s.window.openFile(s.fixture));
    QCOMPARE(s.shown, QStringList{QStringLiteral("summaryWindow")});
    QTableWidget *id = s.window.summaryWindow().identification();
    QCOMPARE(id->item(4, 1)->text().trimmed(), QStringLiteral("12")); // Runs
    QCOMPARE(id->item(5, 1)->text().trimmed(), QStringLiteral("2"));  // Replications
    QCOMPARE(id->item(6, 1)->text().trimmed(), QStringLiteral("6"));  // Runs per Rep
    QCOMPARE(id->item(7, 1)->text().trimmed(), QStringLiteral("3"));  // Runs per Rotation
    QCOMPARE(s.window.summaryWindow().treatments()->topLevelItemCount(), 2);
    // Fallow starts unticked in both lists.
    QCOMPARE(s.window.treatmentList(MainWindow::SimulationPage)->item(1)->checkState(),
             Qt::Unchecked);
    QCOMPARE(s.window.treatmentList(MainWindow::EconomicPage)->item(0)->checkState(), Qt::Checked);
    QFile report(s.reportPath);
    QVERIFY(report.open(QIODevice::ReadOnly));
    QVERIFY(report.readAll().startsWith("SQ_ANALYSIS_LOG\r\n"));

    // HWAH's time series: MZ's three years, with a trend over the means.
    QListWidget *vars = s.window.variableList();
    for (int i = 0; i < vars->count(); ++i)
        if (vars->item(i)->text().startsWith(QStringLiteral("Harv. yield")))
            vars->item(i)->setCheckState(Qt::Checked);
    s.shown.clear();
    s.window.viewTimeSeries();
    QCOMPARE(s.shown, QStringList{QStringLiteral("timeSeriesView")});
    QTreeWidget *rows = s.window.timeSeriesView().list();
    QCOMPARE(rows->topLevelItemCount(), 3);
    QCOMPARE(rows->topLevelItem(0)->text(0), QStringLiteral("2015091"));
    QCOMPARE(rows->topLevelItem(0)->text(1), QStringLiteral("Maize, 100 kg N - 2015 day 91"));
    QCOMPARE(rows->topLevelItem(1)->text(3), QStringLiteral("   6800.0"));
    for (int c = 0; c < rows->columnCount(); ++c)
        QCOMPARE(rows->headerItem()->textAlignment(c) & Qt::AlignHorizontal_Mask,
                 rows->topLevelItem(0)->textAlignment(c) & Qt::AlignHorizontal_Mask);

    // Box plot over the years, then Summary with Variance: not available.
    s.window.setAnalysis(MainWindow::SimulationPage, MainWindow::TimeSeries);
    s.window.setGraphType(MainWindow::SimulationPage, MainWindow::CumulativePlot);
    s.window.plotVariables();
    auto *first = static_cast<QLineSeries *>(s.window.plotWindow().series(7));
    QCOMPARE(first->count(), 2);
    QCOMPARE(first->at(1), QPointF(6400, 1));
    s.window.setGraphType(MainWindow::SimulationPage, MainWindow::VariancePlot);
    s.window.plotVariables();
    auto *points = static_cast<QScatterSeries *>(s.window.plotWindow().series(6));
    QCOMPARE(points->count(), 3);
    QVERIFY(qAbs(points->at(0).y() - 80000) < 1e-6); // 282.84 squared
}

void ZidadorWindowTest::analysisChoiceChangesGraphTypes()
{
    Session s;
    QVERIFY(s.window.openFile(s.fixture));
    QCOMPARE(s.window.graphTypeCount(MainWindow::SimulationPage), 3);
    s.window.setAnalysis(MainWindow::SimulationPage, MainWindow::TimeSeries);
    s.window.setAnalysis(MainWindow::SimulationPage, MainWindow::TimeSeries);
    QCOMPARE(s.window.graphTypeCount(MainWindow::SimulationPage), 5);
    QCOMPARE(s.window.graphTypeCount(MainWindow::EconomicPage), 3);
    s.window.setAnalysis(MainWindow::SimulationPage, MainWindow::Summary);
    QCOMPARE(s.window.graphTypeCount(MainWindow::SimulationPage), 3);
}

void ZidadorWindowTest::yearlyPricesAndMargins()
{
    Session s;
    QVERIFY(QDir().mkpath(s.suite.file(QStringLiteral("Economic"))));
    QVERIFY(QFile::copy(Data + "/rotation_two_reps.PRQ",
                        s.suite.file(QStringLiteral("Economic/rotation_two_reps.PRQ"))));
    QVERIFY(s.window.openFile(s.fixture));
    toolcommon::MessageBoxRecorder boxes;
    s.window.openEconomicPage();
    QCOMPARE(s.window.currentPage(), int(MainWindow::EconomicPage));
    QVERIFY(boxes.texts().join('|').contains(QStringLiteral("FA")));
    QCOMPARE(s.window.prices().prices[0][1][0], 160.0);

    // Change treatment 1, switch to 2, Cancel: the change of treatment 1 stays.
    PriceYearEditor &editor = s.window.priceEditor();
    s.window.showModal = [&](QDialog &) {
        QCOMPARE(editor.grid()->columnCount(), 3);
        QCOMPARE(editor.grid()->item(0, 1)->text(), QStringLiteral("  160.00"));
        editor.grid()->item(0, 1)->setText(QStringLiteral("170"));
        editor.treatmentSelector()->setCurrentIndex(1);
        emit editor.treatmentSelector()->activated(1);
        editor.reject();
    };
    s.window.editPrices();
    QCOMPARE(s.window.prices().prices[0][1][0], 170.0);
    // " Apply to ALL Years" then Cancel changes nothing.
    s.window.showModal = [&](QDialog &) {
        boxes.answers.push_back(QMessageBox::Yes);
        editor.applyToAllYears();
        QCOMPARE(editor.grid()->item(0, 2)->text(), QStringLiteral("  150.00"));
        editor.reject();
    };
    s.window.editPrices();
    QCOMPARE(s.window.prices().prices[0][2][0], 140.0);

    // The economic time series: MZ's years; the view shows the margins.
    s.window.showModal = [&s](QDialog &d) { s.shown << d.objectName(); };
    s.shown.clear();
    s.window.viewEconomicTimeSeries();
    QCOMPARE(s.shown, QStringList{QStringLiteral("timeSeriesView")});
    QCOMPARE(s.window.timeSeriesView().list()->topLevelItemCount(), 3);
    QCOMPARE(s.window.timeSeriesView().windowTitle(), QStringLiteral("Variable: Gross Margin"));

    // Summary analysis: margins at the first year's prices, appended to the report.
    s.window.economicAnalysis();
    QCOMPARE(s.window.variableView().list()->topLevelItemCount(), 1); // FA unticked
    QCOMPARE(s.window.variableView().list()->topLevelItem(0)->text(4), QStringLiteral("    452.0"));
    // Shown again and again, the view keeps its width.
    QList<int> widths;
    s.window.showModal = [&widths](QDialog &d) {
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        widths << d.width();
        d.hide();
    };
    for (int i = 0; i < 3; ++i)
        s.window.economicAnalysis();
    QCOMPARE(widths, QList<int>(3, widths.first()));
    // Each heading stands on the side of its column its figures take, so the last column's
    // "Max" is not left at its column's far side from the value under it.
    const QTreeWidget *list = s.window.variableView().list();
    for (int c = 0; c < list->columnCount(); ++c)
        QCOMPARE(list->headerItem()->textAlignment(c) & Qt::AlignHorizontal_Mask,
                 list->topLevelItem(0)->textAlignment(c) & Qt::AlignHorizontal_Mask);
    QFile report(s.reportPath);
    QVERIFY(report.open(QIODevice::ReadOnly));
    QVERIFY(report.readAll().contains("\r\n Calculated Values: Money /Ha\r\n"));
}

// Edits kept in memory (No to saving them) stay through visits to other pages; the file on disk
// is not read again until a summary file is.
void ZidadorWindowTest::priceEditsKeptBetweenPages()
{
    Session s;
    QVERIFY(QDir().mkpath(s.suite.file(QStringLiteral("Economic"))));
    const QString prq = s.suite.file(QStringLiteral("Economic/rotation_two_reps.PRQ"));
    QVERIFY(QFile::copy(Data + "/rotation_two_reps.PRQ", prq));
    QVERIFY(s.window.openFile(s.fixture));
    toolcommon::MessageBoxRecorder boxes;
    s.window.openEconomicPage();
    QCOMPARE(s.window.findChild<QPushButton *>(QStringLiteral("viewPriceFileButton"))->text(),
             QStringLiteral("View PRI file"));
    QCOMPARE(s.window.prices().prices[0][1][0], 160.0);
    PriceYearEditor &editor = s.window.priceEditor();
    s.window.showModal = [&](QDialog &) {
        editor.grid()->item(0, 1)->setText(QStringLiteral("175"));
        boxes.answers.push_back(QMessageBox::No); // keep the change in memory only
        editor.accept();
    };
    s.window.editPrices();
    QCOMPARE(s.window.prices().prices[0][1][0], 175.0);
    const QByteArray onDisk = testsupport::bytesOf(prq);
    s.window.showPage(MainWindow::SimulationPage);
    s.window.openEconomicPage();
    QCOMPARE(s.window.prices().prices[0][1][0], 175.0);
    QCOMPARE(testsupport::bytesOf(prq), onDisk);

    s.window.showModal = [](QDialog &) {};
    QVERIFY(s.window.openFile(s.fixture));
    s.window.openEconomicPage();
    QCOMPARE(s.window.prices().prices[0][1][0], 160.0);
}

// A letter typed into a price cell stays in the cell; OK and a change of treatment name the
// cell and store nothing, so "1x0" never becomes 10.
void ZidadorWindowTest::aPriceCellThatIsNoNumberIsNamed()
{
    Session s;
    QVERIFY(QDir().mkpath(s.suite.file(QStringLiteral("Economic"))));
    QVERIFY(QFile::copy(Data + "/rotation_two_reps.PRQ",
                        s.suite.file(QStringLiteral("Economic/rotation_two_reps.PRQ"))));
    QVERIFY(s.window.openFile(s.fixture));
    toolcommon::MessageBoxRecorder boxes;
    s.window.openEconomicPage();
    PriceYearEditor &editor = s.window.priceEditor();
    bool walked = false;
    s.window.showModal = [&](QDialog &) {
        editor.show();
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        QTableWidget *grid = editor.grid();
        grid->setCurrentCell(0, 1);
        grid->editItem(grid->item(0, 1));
        auto *cell = grid->findChild<QLineEdit *>();
        QVERIFY(cell);
        cell->selectAll();
        QTest::keyClicks(cell, QStringLiteral("1x0"));
        QTest::keyClick(cell, Qt::Key_Return);
        // The view takes the edit once the event loop has run, as it does for a user.
        QTRY_COMPARE(grid->item(0, 1)->text(), QStringLiteral("1x0"));

        const qsizetype asked = boxes.texts().size();
        const QString named = QStringLiteral("Grain price ($/t), ") +
                              grid->horizontalHeaderItem(1)->text() +
                              QStringLiteral(": \"1x0\" is not a number.");
        editor.accept();
        QCOMPARE(boxes.texts().size(), asked + 1);
        QCOMPARE(boxes.texts().last(), named);
        QVERIFY(editor.isVisible());
        QCOMPARE(s.window.prices().prices[0][1][0], 160.0);
        // Another treatment chosen: the one with the bad cell stays on screen, nothing stored.
        editor.treatmentSelector()->setCurrentIndex(1);
        emit editor.treatmentSelector()->activated(1);
        QCOMPARE(editor.currentTreatment(), 1);
        QCOMPARE(editor.treatmentSelector()->currentIndex(), 0);
        QCOMPARE(boxes.texts().size(), asked + 2);
        QCOMPARE(s.window.prices().prices[0][1][0], 160.0);

        grid->item(0, 1)->setText(QStringLiteral("10"));
        boxes.answers.push_back(QMessageBox::No); // not saved to disk
        editor.accept();
        QVERIFY(!editor.isVisible());
        walked = true;
    };
    s.window.editPrices();
    QVERIFY(walked);
    QCOMPARE(s.window.prices().prices[0][1][0], 10.0);
}

// Save Price File over the price file the page read asks before replacing it; Enter keeps it.
void ZidadorWindowTest::savingOverAPriceFileAsksFirst()
{
    Session s;
    const QString prices = s.suite.file(QStringLiteral("Economic/rotation_two_reps.PRQ"));
    QVERIFY(QDir().mkpath(s.suite.file(QStringLiteral("Economic"))));
    QVERIFY(QFile::copy(Data + "/rotation_two_reps.PRQ", prices));
    QVERIFY(s.window.openFile(s.fixture));
    toolcommon::MessageBoxRecorder boxes;
    s.window.openEconomicPage();
    const QByteArray before = testsupport::bytesOf(prices);
    QString question;
    testsupport::replaceInNextFileDialog(prices, false, question);
    s.window.findChild<QPushButton *>(QStringLiteral("savePriceFileButton"))->click();
    QCOMPARE(question,
             QStringLiteral("rotation_two_reps.PRQ already exists.\nDo you want to replace it?"));
    QCOMPARE(testsupport::bytesOf(prices), before);
}

void ZidadorWindowTest::yearlyBoxPlotTellsTreatmentsApart()
{
    // Maize and fallow both in every year: each box's label names its year and treatment, and
    // the labels are laid out so that none is cut short.
    Session s;
    QVERIFY(s.window.openFile(s.fixture));
    s.window.treatmentList(MainWindow::SimulationPage)->item(1)->setCheckState(Qt::Checked);
    QListWidget *vars = s.window.variableList();
    for (int i = 0; i < vars->count(); ++i)
        if (vars->item(i)->text().startsWith(QStringLiteral("Harv. yield")))
            vars->item(i)->setCheckState(Qt::Checked);
    s.window.setAnalysis(MainWindow::SimulationPage, MainWindow::TimeSeries);
    s.window.setGraphType(MainWindow::SimulationPage, MainWindow::BoxPlot);
    PlotWindow &plot = s.window.plotWindow();
    plot.resize(710, 503);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    s.window.plotVariables();
    QCOMPARE(plot.chartPage(), int(PlotWindow::BoxPlotPage));
    QCategoryAxis *axis = plot.boxCategoryAxis();
    const QStringList labels = axis->categoriesLabels();
    QCOMPARE(labels,
             (QStringList{"2015 T1", "2015 T2", "2016 T1", "2016 T2", "2017 T1", "2017 T2"}));
    testsupport::runPendingEvents(); // the chart lays itself out
    const QString folder = qEnvironmentVariable("KAVEL_SCREENSHOTS");
    if (!folder.isEmpty())
        plot.grab().save(folder + "/zidador_box.png");
    // A label lying flat must fit its box's share of the axis; else it stands upright.
    const QFontMetricsF metrics(axis->labelsFont());
    const double share = plot.chart(1)->plotArea().width() / (axis->max() - axis->min());
    for (const QString &l : labels)
        if (axis->labelsAngle() == 0)
            QVERIFY2(metrics.horizontalAdvance(l) <= share, qPrintable(l));
}

void ZidadorWindowTest::pagesShowTheirControls()
{
    // Home before a file, the biophysical page in Summary and in Time Series, and the economic
    // page, each drawn (and outlined) at the window's own size when KAVEL_SCREENSHOTS names a
    // folder.
    Session s;
    QVERIFY(QDir().mkpath(s.suite.file(QStringLiteral("Economic"))));
    QVERIFY(QFile::copy(Data + "/rotation_two_reps.PRQ",
                        s.suite.file(QStringLiteral("Economic/rotation_two_reps.PRQ"))));
    toolcommon::MessageBoxRecorder boxes;
    s.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    auto *home = s.window.findChild<QLabel *>(QStringLiteral("homeTitle"));
    QVERIFY(home && home->isVisible());
    QCOMPARE(home->text(), QStringLiteral("Rotation Analysis Tool"));
    testsupport::saveScreenshotAndOutline(&s.window, QStringLiteral("zidador_home"));

    QVERIFY(s.window.openFile(s.fixture));
    QCOMPARE(s.window.currentPage(), int(MainWindow::SimulationPage));
    QVERIFY(s.window.variableList()->isVisible());
    QVERIFY(s.window.findChild<QPushButton *>(QStringLiteral("viewTimeSeriesButton"))->isVisible());
    testsupport::saveScreenshotAndOutline(&s.window, QStringLiteral("zidador_biophysical"));
    s.window.setAnalysis(MainWindow::SimulationPage, MainWindow::TimeSeries);
    QVERIFY(
        s.window.findChild<QRadioButton *>(QStringLiteral("biophysicalGraphType4"))->isVisible());
    testsupport::saveScreenshotAndOutline(&s.window, QStringLiteral("zidador_biophysical_series"));

    s.window.openEconomicPage();
    QCOMPARE(s.window.currentPage(), int(MainWindow::EconomicPage));
    QVERIFY(s.window.priceFileBox()->isVisible());
    QVERIFY(s.window.priceFileBox()->text().endsWith(QStringLiteral("rotation_two_reps.PRQ")));
    QVERIFY(s.window.treatmentList(MainWindow::EconomicPage)->isVisible());
    testsupport::saveScreenshotAndOutline(&s.window, QStringLiteral("zidador_economic"));
}

// A blank value field stops the read with a warning box that names line, position, field and
// file.
void ZidadorWindowTest::unreadableValueWarnsWithItsCause()
{
    Session s;
    QVERIFY(s.copied);
    toolcommon::MessageBoxRecorder boxes;
    QFile fixture(s.fixture);
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QByteArray bytes = fixture.readAll();
    fixture.close();
    const qsizetype at = bytes.indexOf(" 2016120  7000 ");
    QVERIFY(at > 0);
    bytes.replace(at + 10, 4, "    ");
    const QString bad = s.suite.file(QStringLiteral("Sequence/BLANK.OSU"));
    QFile out(bad);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    QVERIFY(!s.window.openFile(bad));
    QVERIFY(s.shown.isEmpty());
    const auto *recent = s.window.findChild<QComboBox *>(QStringLiteral("recentAnalyses"));
    QVERIFY(recent);
    QVERIFY(recent->findData(QFileInfo(bad).absoluteFilePath()) < 0);
    QCOMPARE(boxes.shown.size(), size_t(1));
    QCOMPARE(boxes.shown[0].icon, QMessageBox::Warning);
    const QString text = boxes.shown[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("Error reading line 7 at position: ")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("BLANK.OSU")), qPrintable(text));
    // The warning ends with the file's name: no further sentence.
    QVERIFY2(text.endsWith(QStringLiteral("\nFile : ") + QFileInfo(bad).absoluteFilePath()),
             qPrintable(text));
}

KAVEL_QTEST_MAIN(ZidadorWindowTest)
#include "zidador_uitest.moc"
