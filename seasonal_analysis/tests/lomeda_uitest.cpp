// Lomeda's main window on a temporary suite: open a seasonal summary, look at the summary
// window and the report, draw the three biophysical plots, view summary data and regress.
#include "platform/testsupport/pending_events.h"
#include "platform/testsupport/qtest_main.h"
#include "seasonal_analysis/ui/main_window.h"
#include "seasonal_analysis/ui/multi_file_window.h"
#include "seasonal_analysis/ui/price_cost_editor.h"
#include "tool_common/analysis/plot_window.h"
#include "tool_common/analysis/program_help.h"
#include "tool_common/analysis/regression_windows.h"
#include "tool_common/analysis/views.h"
#include "tool_common/ui/program_start.h"

#include "platform/testsupport/answer_window.h"
#include "platform/testsupport/file_bytes.h"
#include "platform/testsupport/key_answers.h"
#include "platform/testsupport/screen_fit.h"
#include "platform/testsupport/screenshots.h"
#include "platform/testsupport/temp_suite.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/plot_options/chart_state.h"

#include "platform/db/database.h"
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QPen>
#include <QPushButton>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStackedBarSeries>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QValueAxis>
#include <QtTest>
#include <algorithm>
#include <utility>

using namespace lomeda::ui;

namespace
{
const QString Fixture =
    QStringLiteral(KAVEL_SOURCE_DIR "/formats/summary/tests/data/two_treatments.OSU");

const QString Prices = QStringLiteral(KAVEL_SOURCE_DIR "/seasonal_analysis/tests/data/Default.PRI");
const QString FourTreatments =
    QStringLiteral(KAVEL_SOURCE_DIR "/seasonal_analysis/tests/data/four_treatments.OSU");
const QString GranPar1Zero =
    QStringLiteral(KAVEL_SOURCE_DIR "/seasonal_analysis/tests/data/gran_par1_zero.PRI");

struct Session {
    testsupport::TempSuite suite{"DATA.CDE", "Economic/Default.PRI", "Economic/Default.PRQ",
                                 "KAVELPRO.v45", "Seasonal/"};
    // The economic folder of the demo profile holds the default prices; the tests' own copy
    // stands in for the demo's, so what they check does not move with the demo.
    bool pricesCopied =
        QDir().mkpath(suite.file(QStringLiteral("Economic"))) &&
        (QFile::remove(suite.file(QStringLiteral("Economic/Default.PRI"))) || true) &&
        QFile::copy(Prices, suite.file(QStringLiteral("Economic/Default.PRI")));
    platform::SettingsStore store;
    MainWindow window{store};
    QStringList shown; // object names of the modal windows, in order
    QString reportPath;

    Session()
    {
        reportPath = suite.file(QStringLiteral("Seasonal/TWO.OSR"));
        window.showModal = [this](QDialog &d) { shown << d.objectName(); };
        window.chooseReportFile = [this](const QString &) { return reportPath; };
        window.start({});
    }
    void tick(QListWidget *list, int row, bool on = true)
    {
        list->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
};
} // namespace

class LomedaWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void openShowsSummaryAndWritesReport();
    void failedReadKeepsPagesLocked();
    void unreadableValueWarnsWithItsCause();
    void multiFileReadFailureWarnsWithItsCause();
    void boxCumulativeAndMeanVariancePlots();
    void pointLabelsStayWholeAtTheAxisEnds();
    void plotTextsShowWholeInTheWindow();
    void panAndFullExtent();
    void summaryDataAndRegression();
    void secondStartHandsItsFileOver();
    void priceFileAndEditor();
    void economicPlots();
    void economicReport();
    void treatmentsWithoutReturnsAreNamedAndLeftOut();
    void priceEditsKeptBetweenPages();
    void savingOverAPriceFileAsksFirst();
    void multiFileAnalysisAndWorkbook();
    void multiFileQuestionsAreAnsweredPastTheProgressDelay();
    void manualsOpenInTheHelpWindow();
    void screenshot();
    void pagesShowTheirControls();
};

void LomedaWindowTest::openShowsSummaryAndWritesReport()
{
    Session s;
    toolcommon::MessageBoxRecorder boxes;
    QVERIFY(s.window.openFile(Fixture));
    QCOMPARE(s.shown, QStringList{QStringLiteral("summaryWindow")});
    QTreeWidget *rows = s.window.summaryWindow().treatments();
    QCOMPARE(rows->topLevelItemCount(), 2);
    QCOMPARE(rows->topLevelItem(0)->text(3), QStringLiteral("5"));
    QCOMPARE(s.window.summaryWindow().identification()->item(3, 1)->text(), QStringLiteral("10"));
    QCOMPARE(s.window.currentPage(), int(MainWindow::SimulationPage));
    QVERIFY(s.window.windowTitle().startsWith(QStringLiteral("Seasonal Analysis : ")));
    QFile report(s.reportPath);
    QVERIFY(report.open(QIODevice::ReadOnly));
    const QByteArray text = report.readAll();
    QVERIFY(text.startsWith("SN_ANALYSIS_LOG\r\n"));
    QCOMPARE(text.count(" Calculated Values: Variable = "), 8);
    QCOMPARE(s.window.recentFiles().first(), QFileInfo(Fixture).absoluteFilePath());
    QCOMPARE(s.window.variableList()->count(), 8);
    QCOMPARE(s.window.treatmentList()->item(1)->checkState(), Qt::Checked);
    QVERIFY(boxes.shown.empty());
}

void LomedaWindowTest::failedReadKeepsPagesLocked()
{
    Session s;
    toolcommon::MessageBoxRecorder boxes;
    const QString bad = s.suite.file(QStringLiteral("Seasonal/BAD.OSU"));
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("*SUMMARY : BAD00001MZ\r\n@RP TN ROC CR TNAM  HWAH\r\n");
    f.close();
    QVERIFY(!s.window.openFile(bad));
    QVERIFY(!s.window.fileLoaded());
    QVERIFY(boxes.texts().join('|').contains(QStringLiteral("No treatment runs were found")));
    s.window.showPage(MainWindow::SimulationPage);
    QCOMPARE(s.window.currentPage(), int(MainWindow::HomePage));
    QCOMPARE(boxes.texts().last(), QStringLiteral("Select a seasonal output file first!"));

    // After a good file, one whose treatments have unequal runs, and a sequence summary: each
    // read ends on Home, the good file stays loaded, and neither enters the recent analyses.
    QVERIFY(s.window.openFile(Fixture));
    QCOMPARE(s.window.currentPage(), int(MainWindow::SimulationPage));
    QFile fixture(Fixture);
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QByteArray good = fixture.readAll();
    const QString unequal = s.suite.file(QStringLiteral("Seasonal/UNEQUAL.OSU"));
    const QString sequence = s.suite.file(QStringLiteral("Seasonal/ROTATION.OSU"));
    for (const auto &[path, bytes] :
         {std::pair{unequal, QByteArray(good).replace("  2  1 011 MZ Rainfed             "
                                                      "FLD00001 2011001 2011120  6200     0     "
                                                      "0     2    60    21\r\n",
                                                      "")},
          std::pair{sequence, QByteArray(good).replace("@RP TN ROC", "@RUNNO TN ")}}) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    const auto *recent = s.window.findChild<QComboBox *>(QStringLiteral("recentAnalyses"));
    QVERIFY(recent);
    QVERIFY(recent->findData(QFileInfo(Fixture).absoluteFilePath()) >= 0);
    for (const QString &path : {unequal, sequence}) {
        s.window.showPage(MainWindow::SimulationPage);
        QVERIFY(!s.window.openFile(path));
        QCOMPARE(s.window.currentPage(), int(MainWindow::HomePage));
        QVERIFY(s.window.fileLoaded());
        QVERIFY(recent->findData(QFileInfo(path).absoluteFilePath()) < 0);
    }
    const QStringList texts = boxes.texts();
    QVERIFY(texts.contains(summary::unequalReplicationsText()));
    QCOMPARE(texts.last(), summary::sequenceSummaryText(QFileInfo(sequence).absoluteFilePath()));
}

// A value that is no number stops the read with a warning box (not an information one) that
// names line, position, field and file and ends with the hint at the header.
void LomedaWindowTest::unreadableValueWarnsWithItsCause()
{
    Session s;
    toolcommon::MessageBoxRecorder boxes;
    QFile fixture(Fixture);
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QByteArray bytes = fixture.readAll();
    const qsizetype at = bytes.indexOf(" 2010120  8000 ");
    QVERIFY(at > 0);
    bytes.replace(at + 10, 4, "8x00");
    const QString bad = s.suite.file(QStringLiteral("Seasonal/LETTER.OSU"));
    QFile out(bad);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    QVERIFY(!s.window.openFile(bad));
    QVERIFY(!s.window.fileLoaded());
    QCOMPARE(s.window.currentPage(), int(MainWindow::HomePage));
    QCOMPARE(boxes.shown.size(), size_t(1));
    QCOMPARE(boxes.shown[0].icon, QMessageBox::Warning);
    const QString text = boxes.shown[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("Error reading line ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("String =   8x00\n")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("LETTER.OSU")), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral(
                 "LETTER.OSU\nThere may be an undefined header acronym in the output file.")),
             qPrintable(text));
}

// In a multi-file analysis a file that does not read is named in a warning with its cause,
// and the others are analysed.
void LomedaWindowTest::multiFileReadFailureWarnsWithItsCause()
{
    Session s;
    toolcommon::MessageBoxRecorder boxes;
    QFile fixture(Fixture);
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QByteArray good = fixture.readAll();
    QByteArray bad = good;
    const qsizetype at = bad.indexOf(" 2010120  8000 ");
    QVERIFY(at > 0);
    bad.replace(at + 10, 4, "8x00");
    QStringList paths;
    for (const auto &[name, bytes] : {std::pair{"A.OSU", good}, std::pair{"B.OSU", bad}}) {
        paths << s.suite.file(QStringLiteral("Seasonal/") + QLatin1String(name));
        QFile out(paths.last());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    const QString list = s.suite.file(QStringLiteral("Seasonal/RUNS.INP"));
    QFile inp(list);
    QVERIFY(inp.open(QIODevice::WriteOnly));
    inp.write(paths.join("\r\n").toLatin1() + "\r\n");
    inp.close();
    s.window.start({list});
    QVERIFY(s.window.multiFileMode());
    s.window.multiFileDatabase = s.suite.file(QStringLiteral("Lomeda.db"));
    s.window.openWorkbook = [](const QString &) { return true; };
    MultiFileAnalysisWindow &w = s.window.multiFileWindow();
    s.window.showModal = [&](QDialog &d) {
        if (&d != &w)
            return;
        w.show();
        for (int i = 0; i < w.variableList()->topLevelItemCount(); ++i)
            if (w.variableList()->topLevelItem(i)->text(0) == QLatin1String("HWAH"))
                w.variableList()->topLevelItem(i)->setCheckState(0, Qt::Checked);
        w.findChild<QPushButton *>(QStringLiteral("analyzeButton"))->click();
    };
    s.window.openMultiFileAnalysis();
    const auto failed = std::find_if(boxes.shown.begin(), boxes.shown.end(), [](const auto &b) {
        return b.text.startsWith(QStringLiteral("Error reading line "));
    });
    QVERIFY2(failed != boxes.shown.end(), qPrintable(boxes.texts().join('|')));
    QCOMPARE(failed->icon, QMessageBox::Warning);
    QVERIFY2(failed->text.contains(QStringLiteral("B.OSU")), qPrintable(failed->text));
    QVERIFY2(failed->text.endsWith(
                 QStringLiteral("\nThere may be an undefined header acronym in the output file.")),
             qPrintable(failed->text));
    QVERIFY(QFileInfo::exists(s.suite.file(QStringLiteral("Seasonal/A.OSR"))));
}

void LomedaWindowTest::pointLabelsStayWholeAtTheAxisEnds()
{
    // The highest and lowest means and variances are the axis ends' candidates: each point's
    // marker lies inside the plot area and its value label is drawn whole. A variance near zero
    // is the trap: the variance axis starts at zero (variances are never negative), so that
    // point's label reaches past the frame and must not be cut there.
    Session s;
    analysis::ui::PlotWindow &plot = s.window.plotWindow();
    plot.resize(710, 503);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    const std::vector<analysis::MeanVariancePoint> points = {
        {1, 40000, 9389.8}, {2, 2500000, 5216.5}, {3, 1800000, 7000}};
    plot.showMeanVariance(points, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                          QStringLiteral("Yield"), QStringLiteral("Mean"),
                          QStringLiteral("Variance"));
    auto *ev = static_cast<QScatterSeries *>(plot.series(6));
    ev->setPointLabelsVisible(true);
    QCoreApplication::processEvents();
    const QString folder = qEnvironmentVariable("KAVEL_SCREENSHOTS");
    if (!folder.isEmpty())
        plot.grab().save(folder + "/ev_labels.png");
    const QChart &chart = *plot.chart(2);
    QCOMPARE(toolcommon::plotoptions::bottomAxis(plot.chart(2))->property("min").toDouble(), 0.0);
    QVERIFY(!ev->pointLabelsClipping());
    const QRectF area = chart.plotArea();
    const QRectF canvas(QPointF(0, 0), chart.size());
    for (int i = 0; i < int(points.size()); ++i) {
        const auto &p = points[size_t(i)];
        const QPointF marker = const_cast<QChart &>(chart).mapToPosition({p.variance, p.mean}, ev);
        QVERIFY(area.contains(marker));
        QCOMPARE(plot.meanVarianceLabelText(i), QString::number(p.mean));
        const QRectF label = plot.meanVarianceLabelRect(i);
        QVERIFY(!label.isEmpty());
        QVERIFY2(canvas.contains(label), qPrintable(QStringLiteral("%1 at %2,%3 in %4,%5 %6x%7")
                                                        .arg(p.mean)
                                                        .arg(label.left())
                                                        .arg(label.top())
                                                        .arg(canvas.left())
                                                        .arg(canvas.top())
                                                        .arg(canvas.width())
                                                        .arg(canvas.height())));
    }
}

void LomedaWindowTest::plotTextsShowWholeInTheWindow()
{
    // Drawn before the window first shows, as the Plot button does. Four boxes: each label fits
    // under its box standing upright, and the axis title is whole.
    Session s;
    analysis::ui::PlotWindow &plot = s.window.plotWindow();
    std::vector<analysis::BoxPlotEntry> boxes;
    for (int t = 1; t <= 4; ++t) {
        analysis::BoxPlotEntry e;
        e.treatment = t;
        e.minimum = 4000 + 100 * t;
        e.lowerBar = 500;
        e.middleBar = 800;
        e.upperBar = 400;
        e.median = e.minimum + 900;
        boxes.push_back(e);
    }
    plot.showBoxPlot(boxes, QStringLiteral("Yield"), QStringLiteral("Yield kg/ha"),
                     QStringLiteral("Treatment"));
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    testsupport::runPendingEvents(); // the chart lays itself out
    auto *treatments =
        qobject_cast<QCategoryAxis *>(toolcommon::plotoptions::bottomAxis(plot.chart(1)));
    QVERIFY(treatments);
    QCOMPARE(treatments->labelsAngle(), 0);
    // Yields are never negative: the value axis does not start below zero.
    QVERIFY(toolcommon::plotoptions::leftAxis(plot.chart(1))->property("min").toDouble() >= 0);
    const QStringList problems = testsupport::fitProblems(&plot);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

    // With "Labels" ticked the median and the bars show their values as the reports write
    // them, "###0.###" rounded half away from zero: 12137.25 stays whole (not "12137.2") and a
    // bar of 100.0005 reads 100.001 (not "100").
    analysis::BoxPlotEntry labelled;
    labelled.treatment = 1;
    labelled.minimum = 12000;
    labelled.lowerBar = 100.0005;
    labelled.middleBar = 50;
    labelled.upperBar = 25;
    labelled.median = 12137.25;
    plot.showBoxPlot({labelled}, QStringLiteral("Money"), QStringLiteral("$/ha"),
                     QStringLiteral("Treatment"));
    QVERIFY(plot.boxPlotPointLabels().isEmpty());
    toolcommon::plotoptions::setLabelsVisible(plot.series(5), true);
    toolcommon::plotoptions::setLabelsVisible(plot.barSet(2), true);
    QCOMPARE(plot.boxPlotPointLabels(), (QStringList{"12137.25", "100.001"}));
    toolcommon::plotoptions::setShown(plot.barSet(2), false);
    QCOMPARE(plot.boxPlotPointLabels(), QStringList{"12137.25"});
    // The cumulative plot's point labels, the values along its bottom axis, as well.
    analysis::Curve curve;
    curve.title = QStringLiteral("A");
    curve.x = {100.0005, 12137.25};
    curve.y = {0.5, 1};
    plot.showCumulative({curve}, QStringLiteral("Money"), QStringLiteral("Probability"),
                        QStringLiteral("$/ha"));
    QVERIFY(plot.cumulativePointLabels().isEmpty());
    toolcommon::plotoptions::setLabelsVisible(plot.series(7), true);
    QCOMPARE(plot.cumulativePointLabels(), (QStringList{"100.001", "12137.25"}));

    // Two points of nearly one mean and variance: the second one's label would cover the
    // first's above their markers and takes another side, or none; the third, far from both,
    // keeps its label.
    plot.showMeanVariance({{1, 1000, 5000}, {2, 1010, 5001}, {3, 500000, 9000}},
                          {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                          QStringLiteral("Yield"), QStringLiteral("Mean"),
                          QStringLiteral("Variance"));
    auto *ev = static_cast<QScatterSeries *>(plot.series(6));
    ev->setPointLabelsVisible(true);
    testsupport::runPendingEvents();
    const auto labelShown = [&plot](int i) { return !plot.meanVarianceLabelRect(i).isEmpty(); };
    QVERIFY(labelShown(0));
    QVERIFY(labelShown(2));
    QVERIFY(!plot.meanVarianceLabelRect(1).intersects(plot.meanVarianceLabelRect(0)));

    // A row of points a label's width apart, as the years of a sequence lie: every label shown
    // covers no marker and no other label, so "4768" never reads "768". The labels are the
    // values to three decimals at most, rounded as the reports round them.
    std::vector<analysis::MeanVariancePoint> row;
    for (int k = 0; k < 8; ++k)
        row.push_back({k + 1, 100000.0 + 15000.0 * k, 4768.0 + 0.0005 + k});
    plot.showMeanVariance(row, std::vector<QString>(8, QStringLiteral("T")),
                          QStringLiteral("Yield"), QStringLiteral("Mean"),
                          QStringLiteral("Variance"));
    testsupport::runPendingEvents();
    QCOMPARE(plot.meanVarianceLabelText(0), QStringLiteral("4768.001"));
    std::vector<QRectF> labels, markers;
    for (int i = 0; i < ev->count(); ++i) {
        const QPointF at = plot.chart(2)->mapToPosition(ev->at(i), ev);
        const double half = ev->markerSize() / 2;
        markers.emplace_back(at.x() - half, at.y() - half, 2 * half, 2 * half);
        if (labelShown(i))
            labels.push_back(plot.meanVarianceLabelRect(i));
    }
    QVERIFY(labels.size() >= 4);
    for (size_t a = 0; a < labels.size(); ++a) {
        for (const QRectF &m : markers)
            QVERIFY(!labels[a].intersects(m));
        for (size_t b = a + 1; b < labels.size(); ++b)
            QVERIFY(!labels[a].intersects(labels[b]));
    }
    // Each point keeps its own colour, which its legend entry shares.
    QVERIFY(ev->pointConfiguration(1).contains(QXYSeries::PointConfiguration::Color));

    // Returns of one spread at fixed prices: every variance is one value, whose axis still reads
    // in whole labels ("10000", not "10000...").
    plot.showMeanVariance({{1, 10000, 4000}, {2, 10000, 6000}, {3, 10000, 8000}},
                          {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                          QStringLiteral("Money"), QStringLiteral("Mean"),
                          QStringLiteral("Variance"));
    testsupport::runPendingEvents();
    const QStringList equalVariances = testsupport::fitProblems(&plot);
    QVERIFY2(equalVariances.isEmpty(), qPrintable(equalVariances.join('\n')));
}

void LomedaWindowTest::boxCumulativeAndMeanVariancePlots()
{
    Session s;
    QVERIFY(s.window.openFile(Fixture));
    toolcommon::MessageBoxRecorder boxes;
    analysis::ui::PlotWindow &plot = s.window.plotWindow();

    // Nothing ticked: the variable message.
    s.window.plotVariables();
    QCOMPARE(boxes.texts().last(), QStringLiteral("Please select a variable for analysis."));

    s.tick(s.window.variableList(), 3); // HWAH
    s.window.plotVariables();
    QCOMPARE(plot.chartPage(), int(analysis::ui::PlotWindow::BoxPlotPage));
    auto *bars = static_cast<QStackedBarSeries *>(plot.series(2));
    QCOMPARE(bars->barSets().size(), 4);
    QCOMPARE(bars->barSets()[0]->count(), 2);
    QCOMPARE(bars->barSets()[0]->at(0), 4100.0); // the transparent base reaches the minimum
    QCOMPARE(plot.barSet(2)->at(0), 900.0);      // min to p25
    QCOMPARE(plot.barSet(3)->at(0), 1200.0);     // p25 to p75
    QCOMPARE(plot.barSet(4)->at(1), 600.0);      // p75 to max
    // The options' "Visible" of the 25-75 bars hides that set only.
    plot.options().fillForChartPage();
    plot.options().findChild<QCheckBox *>(QStringLiteral("middleHalfVisible"))->click();
    QCOMPARE(plot.barSet(3)->color(), QColor(Qt::transparent));
    QCOMPARE(plot.barSet(2)->color(), QColor(0, 128, 0));
    auto *median = static_cast<QScatterSeries *>(plot.series(5));
    QCOMPARE(median->at(1).y(), 8600.0);
    QCOMPARE(plot.chart(1)->title(), QStringLiteral("Box Plot of Yield at harvest kg/ha"));

    s.window.setGraphType(MainWindow::CumulativePlot);
    s.window.plotVariables();
    QCOMPARE(plot.chartPage(), int(analysis::ui::PlotWindow::CumulativePage));
    auto *first = static_cast<QLineSeries *>(plot.series(7));
    QCOMPARE(first->count(), 5);
    QCOMPARE(first->at(1), QPointF(5000, 0.25));
    QVERIFY(plot.series(8)->isVisible());
    QVERIFY(!plot.series(9)->isVisible());

    s.window.setGraphType(MainWindow::MeanVariancePlot);
    s.window.plotVariables();
    auto *ev = static_cast<QScatterSeries *>(plot.series(6));
    QCOMPARE(ev->count(), 2);
    QCOMPARE(ev->at(0).y(), 8380.0); // highest mean first
    QVERIFY(plot.chart(2)->legend()->isVisible());
    // One ticked treatment: the message instead of the window.
    const int before = s.shown.size();
    s.tick(s.window.treatmentList(), 1, false);
    s.window.plotVariables();
    QCOMPARE(boxes.texts().last(), QStringLiteral("You must select at least two treatments."));
    QCOMPARE(s.shown.size(), before);
    s.tick(s.window.treatmentList(), 0, false);
    s.window.plotVariables();
    QCOMPARE(boxes.texts().last(), QStringLiteral("Select at least one treatment for analysis."));

    // Offset labels of the economic box plot: value + offset, truncated.
    plot.setAxisLabelOffset(-150);
    QVERIFY(!plot.boxPlotValueLabels().isEmpty());
}

void LomedaWindowTest::panAndFullExtent()
{
    Session s;
    analysis::ui::PlotWindow &plot = s.window.plotWindow();
    plot.setPage(analysis::ui::PlotWindow::CumulativePage);
    QChart *cpf = plot.chart(3);
    auto *x = static_cast<QValueAxis *>(toolcommon::plotoptions::bottomAxis(cpf));
    x->setRange(0, 100);
    plot.scrollHorizontal(10);
    QCOMPARE(x->min(), 10.0);
    QCOMPARE(x->max(), 110.0);
    plot.scrollHorizontal(-10);
    QVERIFY(qAbs(x->min()) < 1e-9);
    auto *line = static_cast<QLineSeries *>(plot.series(7));
    line->append(3, 0);
    line->append(7, 1);
    line->setVisible(true);
    plot.fullExtent();
    // The automatic range with its 5 percent margin for the markers (2.8 to 7.2), rounded out
    // to whole steps of 1.
    QCOMPARE(x->min(), 2.0);
    QCOMPARE(x->max(), 8.0);
}

void LomedaWindowTest::summaryDataAndRegression()
{
    Session s;
    QVERIFY(s.window.openFile(Fixture));
    s.shown.clear();
    s.tick(s.window.variableList(), 3);
    s.window.viewSummaryData();
    QCOMPARE(s.shown, QStringList{QStringLiteral("variableView")});
    QTreeWidget *list = s.window.variableView().list();
    QCOMPARE(s.window.variableView().windowTitle(), QStringLiteral("Variable: Harv. yield    "));
    QCOMPARE(list->topLevelItem(0)->text(4), QStringLiteral("   5640.0"));
    QCOMPARE(list->topLevelItem(1)->text(7), QStringLiteral("   9400.0"));

    s.window.openRegression();
    analysis::ui::RegressionVariableChooser &chooser = s.window.regressionChooser();
    QCOMPARE(chooser.xList()->count(), 2);
    chooser.setAllValues(true);
    QCOMPARE(chooser.xList()->count(), 10);
    QCOMPARE(chooser.yList()->count(), 10);
    chooser.xVariable()->setCurrentIndex(5); // IRCM
    chooser.yVariable()->setCurrentIndex(3); // HWAH
    analysis::ui::RegressionWindow &regression = s.window.regressionWindow();
    QStringList details;
    regression.showDetails = [&details](analysis::ui::RegressionDetailsDialog &d) {
        details << d.value(0) << d.value(2);
    };
    QTimer::singleShot(0, &regression, [&regression] {
        regression.fit(analysis::FitKind::Linear);
        regression.accept();
    });
    chooser.openRegression();
    QCOMPARE(regression.windowTitle(),
             QStringLiteral("Regression of Irrigation mm on Harv. yield"));
    QCOMPARE(details.value(0), QStringLiteral("y = k*x + d"));
    QCOMPARE(regression.residualPoints()->count(), 10);
    QFile report(s.reportPath);
    QVERIFY(report.open(QIODevice::ReadOnly));
    const QByteArray text = report.readAll();
    QVERIFY(text.contains("\r\nRegression of Irrigation mm on Harv. yield\r\n"));
    QVERIFY(text.contains("       Year       Mean    Residual  Estimate\r\n"));
}

void LomedaWindowTest::secondStartHandsItsFileOver()
{
    using toolcommon::ProgramInstance;
    QStringList received;
    ProgramInstance first(QStringLiteral("LomedaTest"));
    QVERIFY(first.claim());
    first.answerLaterStarts([&received](const QString &path) { received << path; });
    ProgramInstance second(QStringLiteral("LomedaTest"));
    QVERIFY(!second.claim());
    QVERIFY(second.handOver(Fixture));
    QTRY_COMPARE(received, QStringList{Fixture});

    // A copy running for another suite folder takes no file of this one's: the second start
    // claims its own. The same folder by another spelling is the same suite.
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath("A/KAVEL45") && QDir(root.path()).mkpath("B/KAVEL45"));
    const QString a = root.filePath("A/KAVEL45"), b = root.filePath("B/KAVEL45");
    const QString program = QStringLiteral("LomedaSuites");
    QStringList receivedByA;
    ProgramInstance ofA(program, a);
    QVERIFY(ofA.claim());
    ofA.answerLaterStarts([&receivedByA](const QString &path) { receivedByA << path; });
    ProgramInstance ofB(program, b);
    QVERIFY(ofB.claim());
    ProgramInstance ofAAgain(program, b + "/../../A/KAVEL45/");
    QVERIFY(!ofAAgain.claim());
    QVERIFY(ofAAgain.handOver(Fixture));
    QTRY_COMPARE(receivedByA, QStringList{Fixture});
}

void LomedaWindowTest::priceFileAndEditor()
{
    Session s;
    QVERIFY(s.pricesCopied);
    QVERIFY(s.window.openFile(Fixture));
    toolcommon::MessageBoxRecorder boxes;
    // Only the default file exists: the page offers to save the summary's own price file.
    s.window.openEconomicPage();
    const QString own = s.suite.file(QStringLiteral("Economic/two_treatments.PRI"));
    QCOMPARE(boxes.texts().last(),
             QStringLiteral("Do you wish to save the newly created PRI file ") + own +
                 QStringLiteral("?"));
    QVERIFY(QFileInfo::exists(own));
    QCOMPARE(s.window.currentPage(), int(MainWindow::EconomicPage));
    QCOMPARE(s.window.prices()[1].code[0], 3); // GRAN normal for every treatment
    QCOMPARE(s.window.prices()[1].par[0][0], 150.0);

    // Change treatment 1, move to treatment 2, change it, Cancel: treatment 1 keeps its change.
    PriceCostEditor &editor = s.window.priceEditor();
    s.window.showModal = [&](QDialog &d) {
        QCOMPARE(d.objectName(), QStringLiteral("priceCostEditor"));
        QCOMPARE(editor.valueBox(0, 0)->text(), QStringLiteral("150.00"));
        QCOMPARE(editor.distribution(8)->currentText(),
                 QStringLiteral("Cost/price component ignored"));
        editor.distribution(0)->setCurrentIndex(1); // fixed
        editor.valueBox(0, 0)->setText(QStringLiteral("200"));
        editor.treatmentSelector()->setCurrentIndex(1);
        emit editor.treatmentSelector()->activated(1);
        QCOMPARE(editor.valueBox(0, 0)->text(), QStringLiteral("150.00"));
        editor.valueBox(0, 0)->setText(QStringLiteral("999"));
        editor.reject();
    };
    const int asked = boxes.texts().size();
    s.window.editPrices();
    QCOMPARE(s.window.prices()[0].code[0], 0);
    QCOMPARE(s.window.prices()[0].par[0][0], 200.0);
    QCOMPARE(s.window.prices()[1].par[0][0], 150.0);
    QCOMPARE(boxes.texts().size(), asked); // Cancel asks nothing

    // Apply to all answered No changes nothing; Yes copies treatment 1; OK offers to save.
    s.window.showModal = [&](QDialog &) {
        QCOMPARE(editor.valueBox(0, 0)->text(), QStringLiteral("200.00"));
        // Value boxes take numbers only.
        editor.valueBox(0, 1)->clear();
        QTest::keyClicks(editor.valueBox(0, 1), QStringLiteral("1x2"));
        QCOMPARE(editor.valueBox(0, 1)->text(), QStringLiteral("12"));
        boxes.answers.push_back(QMessageBox::No);
        editor.applyToAllTreatments();
        QCOMPARE(s.window.prices()[1].code[0], 3);
        boxes.answers.push_back(QMessageBox::Yes);
        editor.applyToAllTreatments();
        QCOMPARE(s.window.prices()[1].code[0], 0);
        editor.valueBox(3, 0)->setText(QStringLiteral("1.5"));
        boxes.answers.push_back(QMessageBox::Yes); // save
        editor.accept();
    };
    s.window.editPrices();
    QCOMPARE(s.window.prices()[0].par[3][0], 1.5);
    QCOMPARE(boxes.texts().last(),
             QStringLiteral("Do you wish to save to disk any changes in the price file ") + own +
                 QStringLiteral("?"));
    // The saved file reads back as edited.
    stats::PriceTable back(2);
    QVERIFY(lomeda::economics::readPriceFile(own, {QStringLiteral("MZ"), QStringLiteral("MZ")},
                                             back, false)
                .status.ok);
    QCOMPARE(back[0].par[3][0], 1.5);
    QCOMPARE(back[1].par[0][0], 200.0);

    // Typing the name of another existing file reloads the table from it.
    const QString other = s.suite.file(QStringLiteral("Economic/OTHER.PRI"));
    QVERIFY(QFile::copy(Prices, other));
    s.window.priceFileBox()->setText(other);
    emit s.window.priceFileBox()->textEdited(other);
    QCOMPARE(s.window.priceFileName(), other);
    QCOMPARE(s.window.prices()[0].code[0], 3);
}

void LomedaWindowTest::economicPlots()
{
    Session s;
    QVERIFY(s.window.openFile(Fixture));
    toolcommon::MessageBoxRecorder boxes;
    s.window.openEconomicPage();
    // Grain at a fixed 50 $/t: treatment 1 returns 0.05 x yield - 410.9, smallest -205.9.
    s.window.showModal = [&](QDialog &) {
        PriceCostEditor &editor = s.window.priceEditor();
        editor.distribution(0)->setCurrentIndex(1);
        editor.valueBox(0, 0)->setText(QStringLiteral("50"));
        boxes.answers.push_back(QMessageBox::Yes);
        editor.applyToAllTreatments();
        boxes.answers.push_back(QMessageBox::No); // do not save
        editor.accept();
    };
    s.window.editPrices();
    QStringList shown;
    s.window.showModal = [&shown](QDialog &d) { shown << d.objectName(); };
    analysis::ui::PlotWindow &plot = s.window.plotWindow();
    s.window.plotReturns();
    QCOMPARE(shown, QStringList{QStringLiteral("plotWindow")});
    QCOMPARE(plot.chartPage(), int(analysis::ui::PlotWindow::BoxPlotPage));
    QCOMPARE(plot.chart(1)->title(), QStringLiteral("Box Plot of Monetary Returns per HA"));
    QCOMPARE(plot.axisLabelOffset(), -250.0);
    // The bars stand 250 higher; the axis labels read the true values.
    auto *bars = static_cast<QStackedBarSeries *>(plot.series(2));
    QVERIFY(qAbs(bars->barSets()[0]->at(0) - (-205.9 + 250)) < 1e-9);
    QCOMPARE(s.window.dataGrid().grid()->item(1, 1)->text(), QStringLiteral("-205.90"));
    QCOMPARE(s.window.dataGrid().grid()->item(0, 1)->text(), QStringLiteral("PO")); // letter O
    // F8 shows the grid and F9 the range chart, only while the Economic page is shown.
    QTest::keyClick(&plot, Qt::Key_F8);
    QCOMPARE(shown.last(), QStringLiteral("dataGridWindow"));
    QTest::keyClick(&plot, Qt::Key_F9);
    QCOMPARE(plot.chartPage(), int(analysis::ui::PlotWindow::RangePage));
    QCOMPARE(plot.rangeSeries().size(), size_t(3 + 2)); // three point series, two arrows
    auto *minimum = static_cast<QScatterSeries *>(plot.rangeSeries()[0]);
    QCOMPARE(minimum->at(0).y(), -205.9);
    // The series as the range chart names and draws them: a fuchsia rectangle, a green arrow
    // drawn 4 wide, a lime star and a rectangle of 255,128,255; no marks on any of them.
    auto *arrow = static_cast<QLineSeries *>(plot.rangeSeries()[1]);
    auto *median = static_cast<QScatterSeries *>(plot.rangeSeries()[3]);
    auto *maximum = static_cast<QScatterSeries *>(plot.rangeSeries()[4]);
    QCOMPARE((QStringList{minimum->name(), arrow->name(), median->name(), maximum->name()}),
             (QStringList{"P0", "P25-P75", "P50", "P100"}));
    QCOMPARE(minimum->color(), QColor(255, 0, 255));
    QCOMPARE(minimum->markerShape(), QScatterSeries::MarkerShapeRectangle);
    QCOMPARE(arrow->pen().color(), QColor(0, 128, 0));
    QCOMPARE(arrow->pen().width(), 4);
    QCOMPARE(median->color(), QColor(0, 255, 0));
    QCOMPARE(median->markerShape(), QScatterSeries::MarkerShapeStar);
    QCOMPARE(maximum->color(), QColor(255, 128, 255));
    QCOMPARE(maximum->markerShape(), QScatterSeries::MarkerShapeRectangle);
    for (QAbstractSeries *r : plot.rangeSeries())
        QVERIFY(!static_cast<QXYSeries *>(r)->pointLabelsVisible());
    QTest::keyClick(&plot, Qt::Key_F9);
    QCOMPARE(plot.chartPage(), int(analysis::ui::PlotWindow::BoxPlotPage));

    s.window.setEconomicGraphType(MainWindow::CumulativePlot);
    s.window.plotReturns();
    QCOMPARE(plot.chartPage(), int(analysis::ui::PlotWindow::CumulativePage));
    auto *first = static_cast<QLineSeries *>(plot.series(7));
    QCOMPARE(first->count(), 5);
    QCOMPARE(first->at(0), QPointF(-205.9, 0));
    QCOMPARE(plot.chart(3)->title(), QStringLiteral("CPF Plot of Monetary Returns per HA"));

    // The mean-variance points keep the list's order (at 150 $/t treatment 2 has the higher
    // mean, 645.3 against 435.1); one ticked gives the message only.
    s.window.showModal = [&](QDialog &) {
        PriceCostEditor &editor = s.window.priceEditor();
        editor.valueBox(0, 0)->setText(QStringLiteral("150"));
        boxes.answers.push_back(QMessageBox::Yes);
        editor.applyToAllTreatments();
        boxes.answers.push_back(QMessageBox::No);
        editor.accept();
    };
    s.window.editPrices();
    s.window.showModal = [&shown](QDialog &d) { shown << d.objectName(); };
    s.window.setEconomicGraphType(MainWindow::MeanVariancePlot);
    s.window.plotReturns();
    auto *ev = static_cast<QScatterSeries *>(plot.series(6));
    QCOMPARE(ev->count(), 2);
    QVERIFY(qAbs(ev->at(0).y() - 435.1) < 1e-9);
    QVERIFY(qAbs(ev->at(1).y() - 645.3) < 1e-9);
    shown.clear();
    s.window.economicTreatmentList()->item(0)->setCheckState(Qt::Unchecked);
    s.window.plotReturns();
    QCOMPARE(boxes.texts().last(), QStringLiteral("You must select at least two treatments."));
    QVERIFY(shown.isEmpty());
}

void LomedaWindowTest::economicReport()
{
    Session s;
    QVERIFY(s.window.openFile(Fixture));
    toolcommon::MessageBoxRecorder boxes;
    boxes.answers.push_back(QMessageBox::No);
    s.window.openEconomicPage();
    QString proposed;
    const QString path = s.suite.file(QStringLiteral("Seasonal/TWO.OER"));
    s.window.chooseEconomicReportFile = [&](const QString &name) {
        proposed = name;
        return path;
    };
    boxes.answers.push_back(QMessageBox::No);
    s.window.economicReport();
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("two_treatments.OER"));
    QCOMPARE(boxes.texts().last(),
             QStringLiteral("Do you wish to view the newly created economic report file ") + path +
                 QStringLiteral("?"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    QVERIFY(text.startsWith("SN_ANALYSIS_LOG\r\n"));
    QVERIFY(text.contains("\r\n        1        2\r\n"));
    QVERIFY(text.contains("\r\n  5 "));
    // A cancelled save dialog writes nothing.
    QVERIFY(f.remove());
    s.window.chooseEconomicReportFile = [](const QString &) { return QString(); };
    s.window.economicReport();
    QVERIFY(!QFileInfo::exists(path));
}

// A price the return computation refuses for treatment 2 leaves it without returns: the
// ranking says so ("Error in Tukey!") and goes on, listing both treatments.
// Four treatments, three seasons, grain at a fixed 100 $/t except treatment 2, whose normal grain
// price has a mean of 0.00 and is refused. By hand, returns = yield (t/ha) x 100:
//   1 Early 400 500 600 (mean 500), 3 Late 600 700 800 (700), 4 Dry 200 300 400 (300).
// The Gini coefficient of a, a+100, a+200 is half the mean difference (100+200+100)/3 / 2 = 66.7,
// so E(x)-T(x) is 433.3, 633.3 and 233.3: Late dominates Early and Dry.
void LomedaWindowTest::treatmentsWithoutReturnsAreNamedAndLeftOut()
{
    Session s;
    const QString osu = s.suite.file(QStringLiteral("Seasonal/FOUR.OSU"));
    QVERIFY(QFile::copy(FourTreatments, osu));
    QVERIFY(QFile::copy(GranPar1Zero, s.suite.file(QStringLiteral("Economic/FOUR.PRI"))));
    QVERIFY(s.window.openFile(osu));
    toolcommon::MessageBoxRecorder boxes;
    s.window.openEconomicPage();
    QCOMPARE(s.window.prices()[1].par[0][0], 0.0);
    QCOMPARE(s.window.prices()[2].par[0][0], 100.0);
    const QString refused =
        QStringLiteral("An error occurred in CONVOL.  Normal variate was chosen and P1 <= 0.0.\n"
                       "Treatment 2 Grain at zero has no monetary returns and is left out of "
                       "the results.");
    QStringList shown;
    s.window.showModal = [&shown](QDialog &d) { shown << d.objectName(); };

    // Economic Analysis lists all four; treatment 2 shows its figures as missing.
    int before = int(boxes.texts().size());
    s.window.findChild<QPushButton *>(QStringLiteral("economicAnalysisButton"))->click();
    QCOMPARE(boxes.texts().mid(before), QStringList{refused});
    QTreeWidget *view = s.window.variableView().list();
    QCOMPARE(view->topLevelItemCount(), 4);
    QCOMPARE(view->topLevelItem(0)->text(4).trimmed(), QStringLiteral("500.0"));
    QCOMPARE(view->topLevelItem(1)->text(4).trimmed(), QStringLiteral("missing"));
    QCOMPARE(view->topLevelItem(2)->text(4).trimmed(), QStringLiteral("700.0"));
    QCOMPARE(view->topLevelItem(3)->text(4).trimmed(), QStringLiteral("300.0"));

    // Strategy Analysis: one message naming treatment 2, which is listed but not ranked.
    before = int(boxes.texts().size());
    s.window.findChild<QPushButton *>(QStringLiteral("strategyAnalysisButton"))->click();
    QCOMPARE(boxes.texts().mid(before), QStringList{refused});
    QTreeWidget *list = s.window.strategyWindow().list();
    QCOMPARE(list->topLevelItemCount(), 4);
    const QStringList expected[] = {
        {"1", "500.0", "433.3", " No"},
        {"2", "", "", "no returns"},
        {"3", "700.0", "633.3", "Yes"},
        {"4", "300.0", "233.3", " No"},
    };
    for (int t = 0; t < 4; ++t) {
        QTreeWidgetItem *item = list->topLevelItem(t);
        QCOMPARE((QStringList{item->text(0), item->text(3).trimmed(), item->text(4).trimmed(),
                              item->text(5)}),
                 expected[t]);
    }

    // The E-V plot with all four ticked shows the three treatments that have returns.
    s.window.setEconomicGraphType(MainWindow::MeanVariancePlot);
    before = int(boxes.texts().size());
    s.window.plotReturns();
    QCOMPARE(boxes.texts().mid(before), QStringList{refused});
    auto *ev = static_cast<QScatterSeries *>(s.window.plotWindow().series(6));
    QCOMPARE(ev->count(), 3);
    QCOMPARE(ev->at(1).y(), 700.0);

    // The economic report names it in every table and ranks the other three.
    const QString oer = s.suite.file(QStringLiteral("Seasonal/FOUR.OER"));
    s.window.chooseEconomicReportFile = [&oer](const QString &) { return oer; };
    boxes.answers.push_back(QMessageBox::Ok); // the CONVOL message
    boxes.answers.push_back(QMessageBox::No); // do not view the report
    s.window.economicReport();
    QCOMPARE(boxes.texts().last(),
             QStringLiteral("Do you wish to view the newly created economic report file ") + oer +
                 QStringLiteral("?"));
    const QByteArray report = testsupport::bytesOf(oer);
    QCOMPARE(report.count("no returns"), 3);
    QVERIFY(report.contains("\r\n  2  Grain at zero         FLD00001   MZ        no returns\r\n"));
    QVERIFY(report.contains("\r\n    3   MZ Late                  FLD00001     700.0          633.3"
                            "      Yes\r\n"));
    QVERIFY(report.contains("\r\n  1   400.00            600.00   200.00\r\n"));
}

// Edits kept in memory (No to saving them) stay through visits to other pages; only reading a
// summary file again loads its prices from disk.
void LomedaWindowTest::priceEditsKeptBetweenPages()
{
    Session s;
    QVERIFY(s.window.openFile(Fixture));
    toolcommon::MessageBoxRecorder boxes;
    boxes.answers.push_back(QMessageBox::No); // the new price file is not saved
    s.window.openEconomicPage();
    QCOMPARE(s.window.prices()[0].par[0][0], 150.0);
    PriceCostEditor &editor = s.window.priceEditor();
    s.window.showModal = [&](QDialog &) {
        editor.valueBox(0, 0)->setText(QStringLiteral("175"));
        boxes.answers.push_back(QMessageBox::No); // keep the change in memory only
        editor.accept();
    };
    s.window.editPrices();
    QCOMPARE(s.window.prices()[0].par[0][0], 175.0);
    const int asked = int(boxes.texts().size());
    s.window.showPage(MainWindow::SimulationPage);
    s.window.showPage(MainWindow::HomePage);
    s.window.openEconomicPage();
    QCOMPARE(s.window.currentPage(), int(MainWindow::EconomicPage));
    QCOMPARE(s.window.prices()[0].par[0][0], 175.0);
    QCOMPARE(int(boxes.texts().size()), asked); // no second offer to save a new file
    QString shownValue;
    s.window.showModal = [&](QDialog &) {
        shownValue = editor.valueBox(0, 0)->text().trimmed();
        editor.reject();
    };
    s.window.editPrices();
    QCOMPARE(shownValue, QStringLiteral("175.00"));

    // A new read of the summary file starts from the files on disk again.
    s.window.showModal = [](QDialog &) {};
    QVERIFY(s.window.openFile(Fixture));
    boxes.answers.push_back(QMessageBox::No);
    s.window.openEconomicPage();
    QCOMPARE(s.window.prices()[0].par[0][0], 150.0);
}

// Saving the prices under the name of another price file asks before replacing it; Enter
// keeps the file, Yes replaces it.
void LomedaWindowTest::savingOverAPriceFileAsksFirst()
{
    Session s;
    QVERIFY(s.window.openFile(Fixture));
    toolcommon::MessageBoxRecorder boxes;
    boxes.answers.push_back(QMessageBox::No); // the new price file is not saved
    s.window.openEconomicPage();
    const QString other = s.suite.file(QStringLiteral("Economic/OTHER.PRI"));
    QVERIFY(QFile::copy(Prices, other));
    const QByteArray before = testsupport::bytesOf(other);
    auto *save = s.window.findChild<QPushButton *>(QStringLiteral("savePriceFileButton"));
    QVERIFY(save);
    for (const bool replace : {false, true}) {
        QString question;
        testsupport::replaceInNextFileDialog(other, replace, question);
        save->click();
        QCOMPARE(question, QStringLiteral("OTHER.PRI already exists.\nDo you want to replace it?"));
        if (!replace)
            QCOMPARE(testsupport::bytesOf(other), before);
    }
    // Replaced: the first line names the file it was saved as.
    QVERIFY(
        testsupport::bytesOf(other).startsWith("* PRICE-COST_FILE : " + other.toLatin1() + "\r\n"));
}

void LomedaWindowTest::multiFileAnalysisAndWorkbook()
{
    Session s;
    toolcommon::MessageBoxRecorder boxes;
    s.window.openMultiFileAnalysis();
    QCOMPARE(boxes.texts().last(),
             QStringLiteral("This option is available for more than one OSU file selected."));

    // Three files from a list file; the second is left out of the analysis.
    QStringList paths;
    for (const char *name : {"A.OSU", "B.OSU", "C.OSU"}) {
        paths << s.suite.file(QStringLiteral("Seasonal/") + name);
        QVERIFY(QFile::copy(Fixture, paths.last()));
    }
    const QString list = s.suite.file(QStringLiteral("Seasonal/RUNS.INP"));
    QFile inp(list);
    QVERIFY(inp.open(QIODevice::WriteOnly));
    inp.write(paths.join("\r\n").toLatin1() + "\r\n");
    inp.close();
    s.window.start({list});
    QVERIFY(s.window.multiFileMode());
    s.window.multiFileDatabase = s.suite.file(QStringLiteral("Lomeda.db"));
    QStringList opened;
    s.window.openWorkbook = [&opened](const QString &path) {
        opened << path;
        return false;
    };
    MultiFileAnalysisWindow &w = s.window.multiFileWindow();
    QCOMPARE(w.files(), paths);
    QVERIFY(w.variableList()->topLevelItemCount() > 10);
    QStringList shown;
    bool firstTry = true;
    s.window.showModal = [&](QDialog &d) {
        shown << d.objectName();
        if (&d != &w)
            return;
        w.show(); // proposes the table name and ticks "Only select most Efficient"
        // The name of the workbook the table is exported to.
        QCOMPARE(w.reportFileBox()->text(), QStringLiteral("Two trea.xlsx"));
        QVERIFY(w.option(MultiFileAnalysisWindow::OnlyMostEfficient));
        w.fileList()->item(1)->setCheckState(Qt::Unchecked);
        for (int i = 0; i < w.variableList()->topLevelItemCount(); ++i)
            if (w.variableList()->topLevelItem(i)->text(0) == QLatin1String("HWAH"))
                w.variableList()->topLevelItem(i)->setCheckState(0, Qt::Checked);
        w.setOption(MultiFileAnalysisWindow::ShowStrategy, true);
        auto *analyze = w.findChild<QPushButton *>(QStringLiteral("analyzeButton"));
        if (firstTry) {
            w.reportFileBox()->setText(QStringLiteral("sqlite_x"));
            analyze->click();
            QCOMPARE(boxes.texts().last(), QStringLiteral("Invalid table name."));
            QVERIFY(w.isVisible());
            firstTry = false;
        }
        w.reportFileBox()->setText(QStringLiteral("a\"b; DROP TABLE x"));
        analyze->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
    };
    s.window.openMultiFileAnalysis();
    QCOMPARE(shown.count(QStringLiteral("strategyWindow")), 2);
    QVERIFY(QFileInfo::exists(s.suite.file(QStringLiteral("Seasonal/A.OSR"))));
    QVERIFY(!QFileInfo::exists(s.suite.file(QStringLiteral("Seasonal/B.OSR"))));
    QVERIFY(QFileInfo::exists(s.suite.file(QStringLiteral("Seasonal/C.OSR"))));
    {
        platform::db::Connection db;
        QVERIFY(
            db.open(s.window.multiFileDatabase, platform::db::Connection::Mode::OpenExisting).ok);
        QSqlQuery q(db.database());
        QVERIFY(q.exec(QStringLiteral(
            "SELECT FileName, Efficient, V_1_HWAH, V_2_HWAH FROM \"a\"\"b; DROP TABLE x\"")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("A.OSU"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Irrigated"));
        QCOMPARE(q.value(2).toDouble(), 5640.0); // the report's mean
        QCOMPARE(q.value(3).toDouble(), 8380.0);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("C.OSU"));
        QVERIFY(!q.next());
    }
    // The workbook lies beside the first file; nothing opened it, so a message names it.
    const QString book = s.suite.file(QStringLiteral("Seasonal/a\"b; DROP TABLE x.xlsx"));
    QCOMPARE(opened, QStringList{book});
    QVERIFY(QFileInfo::exists(book));
    QVERIFY(boxes.texts().last().contains(QDir::toNativeSeparators(book)));

    // Manual field selection: a bad limit stops the export, Cancel writes nothing.
    w.setOption(MultiFileAnalysisWindow::ManualFieldSelection, true);
    for (const char *limit : {"ten", ""}) {
        opened.clear();
        s.window.showModal = [&](QDialog &d) {
            if (&d == &w) {
                w.findChild<QPushButton *>(QStringLiteral("analyzeButton"))->click();
                return;
            }
            auto *fields = qobject_cast<FieldSelectionDialog *>(&d);
            if (!fields)
                return;
            QCOMPARE(fields->fieldList()->item(0)->text(), QStringLiteral("FileName"));
            fields->setFieldChecks(FieldSelectionDialog::Invert);
            QCOMPARE(fields->ticked().front(), false);
            if (*limit) {
                fields->limitBox()->setEditText(QString::fromLatin1(limit));
                fields->accept();
            } else {
                fields->reject();
            }
        };
        s.window.openMultiFileAnalysis();
        QVERIFY(opened.isEmpty());
        if (*limit)
            QCOMPARE(boxes.texts().last(),
                     QStringLiteral("You specified an invalid number of records to export!"));
    }
    QVERIFY(!QFileInfo::exists(s.suite.file(QStringLiteral("Seasonal/a\"b; DROP TABLE x1.xlsx"))));
}

// The price question of each file, asked while the files are read behind the progress dialog,
// stays answerable: no progress dialog covers it, N answers it and the run ends with its table.
void LomedaWindowTest::multiFileQuestionsAreAnsweredPastTheProgressDelay()
{
    Session s;
    QStringList paths;
    for (const char *name : {"A.OSU", "C.OSU"}) {
        paths << s.suite.file(QStringLiteral("Seasonal/") + name);
        QVERIFY(QFile::copy(Fixture, paths.last()));
    }
    const QString list = s.suite.file(QStringLiteral("Seasonal/RUNS.INP"));
    QFile inp(list);
    QVERIFY(inp.open(QIODevice::WriteOnly));
    inp.write(paths.join("\r\n").toLatin1() + "\r\n");
    inp.close();
    s.window.start({list});
    QVERIFY(s.window.multiFileMode());
    s.window.multiFileDatabase = s.suite.file(QStringLiteral("Lomeda.db"));
    s.window.openWorkbook = [](const QString &) { return true; };
    MultiFileAnalysisWindow &w = s.window.multiFileWindow();
    s.window.showModal = [&](QDialog &d) {
        if (&d != &w)
            return;
        w.show();
        for (int i = 0; i < w.variableList()->topLevelItemCount(); ++i)
            if (w.variableList()->topLevelItem(i)->text(0) == QLatin1String("HWAH"))
                w.variableList()->topLevelItem(i)->setCheckState(0, Qt::Checked);
        w.setOption(MultiFileAnalysisWindow::PromptToSavePrices, true);
        w.reportFileBox()->setText(QStringLiteral("Runs"));
        w.findChild<QPushButton *>(QStringLiteral("analyzeButton"))->click();
    };
    const QString asked = QStringLiteral("Do you wish to save the newly created PRI file");
    testsupport::KeyAnswerer answers({{asked, Qt::Key_N, {}}});
    s.window.openMultiFileAnalysis();
    QVERIFY2(answers.texts().filter(asked).size() == 2, qPrintable(answers.texts().join('|')));
    QVERIFY(!answers.anyCovered());
    QVERIFY(!QFileInfo::exists(s.suite.file(QStringLiteral("Economic/A.PRI"))));
    platform::db::Connection db;
    QVERIFY(db.open(s.window.multiFileDatabase, platform::db::Connection::Mode::OpenExisting).ok);
    QCOMPARE(platform::db::rowCount(db.database(), QStringLiteral("Runs")), 2);
}

// Both analysis programs show their manual through the same routine; a missing page is named.
void LomedaWindowTest::manualsOpenInTheHelpWindow()
{
    QWidget parent;
    const struct {
        const char *page, *title;
    } manuals[] = {{"seasonal_analysis/help/Lomeda.html", "Lomeda: seasonal analysis"},
                   {"sequence_analysis/help/Zidador.html", "Zidador: sequence analysis"}};
    for (const auto &m : manuals) {
        analysis::ui::showProgramHelp(&parent, QStringLiteral(KAVEL_SOURCE_DIR "/") + m.page, 0);
        const QList<QTextBrowser *> viewers = parent.findChildren<QTextBrowser *>("helpViewer");
        QVERIFY(!viewers.isEmpty());
        QCOMPARE(viewers.last()->windowTitle(), QString::fromLatin1(m.title));
        QVERIFY(viewers.last()->toPlainText().contains(QStringLiteral("Contents")));
        delete viewers.last();
    }
    toolcommon::MessageBoxRecorder boxes;
    analysis::ui::showProgramHelp(&parent, QStringLiteral("/nowhere/Lomeda.html"), 7);
    QCOMPARE(boxes.texts(),
             QStringList{QStringLiteral("There was an error accessing /nowhere/Lomeda.html "
                                        "(topic 7).")});
    QVERIFY(parent.findChildren<QTextBrowser *>().isEmpty());
}

void LomedaWindowTest::screenshot()
{
    // The main window and the plots of the fixture drawn to PNG files: into the folder
    // KAVEL_SCREENSHOTS names a folder for a look by hand, else into a temporary folder.
    QTemporaryDir temporary;
    QString folder = qEnvironmentVariable("KAVEL_SCREENSHOTS");
    if (folder.isEmpty())
        folder = temporary.path();
    Session s;
    QVERIFY(s.window.openFile(Fixture));
    s.window.resize(900, 600);
    s.window.show();
    s.tick(s.window.variableList(), 3);
    QVERIFY(s.window.grab().save(folder + "/main.png"));
    s.window.plotVariables();
    analysis::ui::PlotWindow &plot = s.window.plotWindow();
    plot.resize(710, 503);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    QVERIFY(plot.grab().save(folder + "/box.png"));
    s.window.setGraphType(MainWindow::CumulativePlot);
    s.window.plotVariables();
    QCoreApplication::processEvents();
    QVERIFY(plot.grab().save(folder + "/cpf.png"));
    s.window.setGraphType(MainWindow::MeanVariancePlot);
    s.window.plotVariables();
    QCoreApplication::processEvents();
    QVERIFY(plot.grab().save(folder + "/ev.png"));
    plot.options().show();
    QVERIFY(plot.options().grab().save(folder + "/options.png"));
}

void LomedaWindowTest::pagesShowTheirControls()
{
    // Home before a file, then the biophysical and the economic page of the fixture, each drawn
    // (and outlined) at the window's own size when KAVEL_SCREENSHOTS names a folder.
    Session s;
    toolcommon::MessageBoxRecorder boxes;
    s.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    auto *home = s.window.findChild<QLabel *>(QStringLiteral("homeTitle"));
    QVERIFY(home && home->isVisible());
    QCOMPARE(home->text(), QStringLiteral("Seasonal Analysis Tool"));
    testsupport::saveScreenshotAndOutline(&s.window, QStringLiteral("lomeda_home"));

    QVERIFY(s.window.openFile(Fixture));
    QCOMPARE(s.window.currentPage(), int(MainWindow::SimulationPage));
    QVERIFY(s.window.variableList()->isVisible());
    QVERIFY(s.window.findChild<QPushButton *>(QStringLiteral("regressButton"))->isVisible());
    testsupport::saveScreenshotAndOutline(&s.window, QStringLiteral("lomeda_biophysical"));

    s.window.openEconomicPage();
    QCOMPARE(s.window.currentPage(), int(MainWindow::EconomicPage));
    QVERIFY(s.window.priceFileBox()->isVisible());
    QVERIFY(s.window.priceFileBox()->text().endsWith(QStringLiteral("two_treatments.PRI")));
    QVERIFY(s.window.economicTreatmentList()->isVisible());
    testsupport::saveScreenshotAndOutline(&s.window, QStringLiteral("lomeda_economic"));
}

KAVEL_QTEST_MAIN(LomedaWindowTest)
#include "lomeda_uitest.moc"
