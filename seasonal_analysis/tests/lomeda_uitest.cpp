// Lomeda's main window on a temporary suite: open a seasonal summary, look at the summary
// window and the report, draw the three biophysical plots, view summary data and regress.
#include "seasonal_analysis/ui/instance_channel.h"
#include "seasonal_analysis/ui/main_window.h"
#include "seasonal_analysis/ui/plot_window.h"
#include "seasonal_analysis/ui/regression_windows.h"
#include "seasonal_analysis/ui/views.h"

#include "chart_state.h"
#include "message_box.h"
#include "temp_suite.h"

#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineSeries>
#include <QListWidget>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QStackedBarSeries>
#include <QTableWidget>
#include <QTreeWidget>
#include <QValueAxis>
#include <QtTest>

using namespace lomeda::ui;

namespace
{
const QString Fixture =
    QStringLiteral(KAVEL_SOURCE_DIR "/seasonal_analysis/tests/data/two_treatments.OSU");

struct Session {
    testsupport::TempSuite suite;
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
    void boxCumulativeAndMeanVariancePlots();
    void panAndFullExtent();
    void summaryDataAndRegression();
    void secondStartHandsItsFileOver();
    void screenshot();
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
}

void LomedaWindowTest::boxCumulativeAndMeanVariancePlots()
{
    Session s;
    QVERIFY(s.window.openFile(Fixture));
    toolcommon::MessageBoxRecorder boxes;
    PlotWindow &plot = s.window.plotWindow();

    // Nothing ticked: the variable message.
    s.window.plotVariables();
    QCOMPARE(boxes.texts().last(), QStringLiteral("Please select a variable for analysis."));

    s.tick(s.window.variableList(), 3); // HWAH
    s.window.plotVariables();
    QCOMPARE(plot.chartPage(), int(PlotWindow::BoxPlotPage));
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
    QCOMPARE(plot.chartPage(), int(PlotWindow::CumulativePage));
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
    PlotWindow &plot = s.window.plotWindow();
    plot.setPage(PlotWindow::CumulativePage);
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
    // The automatic range with its 5 percent margin for the markers.
    QCOMPARE(x->min(), 2.8);
    QCOMPARE(x->max(), 7.2);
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
    RegressionVariableChooser &chooser = s.window.regressionChooser();
    QCOMPARE(chooser.xList()->count(), 2);
    chooser.setAllValues(true);
    QCOMPARE(chooser.xList()->count(), 10);
    QCOMPARE(chooser.yList()->count(), 10);
    chooser.xVariable()->setCurrentIndex(5); // IRCM
    chooser.yVariable()->setCurrentIndex(3); // HWAH
    RegressionWindow &regression = s.window.regressionWindow();
    QStringList details;
    regression.showDetails = [&details](RegressionDetailsDialog &d) {
        details << d.value(0) << d.value(2);
    };
    QTimer::singleShot(0, &regression, [&regression] {
        regression.fit(lomeda::regression::FitKind::Linear);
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
    const QString name = InstanceChannel::nameFor(QStringLiteral("LomedaTest"));
    QVERIFY(!InstanceChannel::handOver(name, QStringLiteral("/x.OSU"), 100));
    InstanceChannel first;
    QVERIFY(first.listen(name));
    QSignalSpy received(&first, &InstanceChannel::fileReceived);
    QVERIFY(InstanceChannel::handOver(name, Fixture));
    QVERIFY(received.wait(2000));
    QCOMPARE(received.first().first().toString(), Fixture);
}

void LomedaWindowTest::screenshot()
{
    // For a look by hand: the main window and the box plot of the fixture.
    const QString folder = qEnvironmentVariable("LOMEDA_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("LOMEDA_SCREENSHOTS not set");
    Session s;
    QVERIFY(s.window.openFile(Fixture));
    s.window.resize(900, 600);
    s.window.show();
    s.tick(s.window.variableList(), 3);
    s.window.grab().save(folder + "/main.png");
    s.window.plotVariables();
    PlotWindow &plot = s.window.plotWindow();
    plot.resize(710, 503);
    plot.show();
    QTest::qWait(100);
    plot.grab().save(folder + "/box.png");
    s.window.setGraphType(MainWindow::CumulativePlot);
    s.window.plotVariables();
    QTest::qWait(100);
    plot.grab().save(folder + "/cpf.png");
    s.window.setGraphType(MainWindow::MeanVariancePlot);
    s.window.plotVariables();
    QTest::qWait(100);
    plot.grab().save(folder + "/ev.png");
    plot.options().show();
    plot.options().grab().save(folder + "/options.png");
}

QTEST_MAIN(LomedaWindowTest)
#include "lomeda_uitest.moc"
