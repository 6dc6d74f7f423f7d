// The summary and climate chart windows on the demo suite: the summary statistics files of
// DEMV, their options following the active page, and the climate display of a hand-written
// climate file.
#include "platform/testsupport/answer_window.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/plot_options/chart_state.h"
#include "weather_manager/tests/ui/charts_fixture.h"
#include "weather_manager/ui/chart_common.h"
#include "weather_manager/ui/chart_dialogs.h"
#include "weather_manager/ui/climate_display.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/summary_options_dialog.h"
#include "weather_manager/ui/summary_plots_window.h"

#include <QApplication>
#include <QBarSet>
#include <QBoxPlotSeries>
#include <QBoxSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QValueAxis>
#include <QtTest>

using namespace skyrel;
namespace po = toolcommon::plotoptions;

// Drives the summary statistics and climate windows as a user would and checks the series, axes
// and grids they fill against the demo data. Each test builds its own suite folder and main
// window, so nothing carries over between them and they can run in any order. Windows opened by a
// modal command are caught by a handler set beforehand; the options test takes its window straight
// from the main window instead. The plots window reads its files through the SummaryFilePrefix
// held in the main window's state, so that must be set before the window is initialised.
class SummaryChartsTest : public QObject, protected wmuitest::ChartsFixture
{
    Q_OBJECT
private slots:
    void summaryPlotsOfTheDemoStation();
    void summaryOptionsFollowTheActivePage();
    void climateDisplayReadsTheClimateFile();
};

void SummaryChartsTest::summaryPlotsOfTheDemoStation()
{
    testsupport::TempSuite suite;
    toolcommon::DesktopRecorder desktop;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"), &desktop);
    Answerer answers;
    // The import has to come first: the expected values further down are averaged by SQL from the
    // DEMV table of the open database.
    importDemo(window);
    const QString ama = suite.file("Tools/Skyrel/data/DEMV_AMA.SUM");
    QVERIFY(QFile::exists(ama));
    // Queued before plotStatistics(), which asks for the file and takes this path as the reply.
    desktop.answers = {ama};
    SummaryPlotsWindow *plots = nullptr;
    // The handler must be in place before plotStatistics(), because it runs while that call is
    // showing the window. It accepts the window so that the call can return; the pointer is used
    // long after that, so the window must outlive its closing.
    testsupport::answerNextShown<SummaryPlotsWindow>([&](SummaryPlotsWindow *shown) {
        plots = shown;
        plots->accept();
    });
    window.plotStatistics();
    QCOMPARE(desktop.questions.at(0).title, QStringLiteral("Select Statistical File"));
    QVERIFY(plots);
    // The prefix is the chosen path without its last seven characters, "AMA.SUM", so it ends in
    // "DEMV_" and the other files of the set are found by adding their own endings.
    QCOMPARE(window.state().SummaryFilePrefix, ama.left(ama.size() - 7));
    QVERIFY2(plots->messages().isEmpty(), qPrintable(plots->messages().join('|')));
    // Six pages filled.
    QCOMPARE(plots->timeSeries(1)->count(), 12);
    QVERIFY(plots->timeSeries(1)->isVisible() && !plots->timeSeries(2)->isVisible());
    QCOMPARE(plots->boxSeries()->count(), 12);
    // The value axis spans every box.
    auto *boxAxis =
        static_cast<QValueAxis *>(po::leftAxis(plots->chart(SummaryPlotsWindow::BoxPlot)));
    // The comparisons are strict, so the axis has to leave room beyond the whiskers. Only the
    // first box's lower end and the seventh's upper end are compared.
    QVERIFY(boxAxis->min() < plots->boxSeries()->boxSets()[0]->at(QBoxSet::LowerExtreme));
    QVERIFY(boxAxis->max() > plots->boxSeries()->boxSets()[6]->at(QBoxSet::UpperExtreme));
    QVERIFY(plots->histogramSet(1)->count() > 0);
    QCOMPARE(plots->rowSelector(SummaryPlotsWindow::Histogram)->maximum(), 13);
    QVERIFY(plots->cumulativeSeries()->count() > 0);
    QCOMPARE(plots->correlationSeries(0)->count(), 6);
    QCOMPARE(plots->rainSet()->count(), 7);
    // January's mean maximum temperature is the mean of the January days of the table.
    const double january = sqlValue(
        window.database(), "SELECT avg(TMAX) FROM DEMV WHERE "
                           "strftime('%m', date((Date - 25569) * 86400, 'unixepoch')) = '01'");
    // The query turns the table's day serial into Unix seconds: 33239 - 25569 = 7670 days after
    // 1970-01-01, which is 1991-01-01. The tolerance of 0.006 lets through a value rounded to two
    // decimals, which can be off by 0.005.
    QVERIFY2(qAbs(plots->timeSeries(1)->at(0).y() - january) < 0.006,
             qPrintable(QString("%1 vs %2").arg(plots->timeSeries(1)->at(0).y()).arg(january)));
    // A cumulative distribution ends at 1: every day falls in a class.
    QCOMPARE(plots->cumulativeSeries()->points().last().y(), 1.0);
    // The rain probability PW of January is the share of wet January days.
    const double wet = sqlValue(window.database(),
                                "SELECT avg(RAIN >= 0.1) FROM DEMV WHERE "
                                "strftime('%m', date((Date - 25569) * 86400, 'unixepoch')) = '01'");
    // The comparison in the query yields 0 or 1, so its average is a share; days without a rain
    // value are left out of it. A share rounded to three decimals is off by at most 0.0005, inside
    // the tolerance.
    QVERIFY(qAbs(plots->rainSet()->at(0) - wet) < 0.0006);
    // The first entry names std::pair so that the list's element type can be deduced; the second
    // is then converted to it.
    for (auto [page, name] : {std::pair{SummaryPlotsWindow::Histogram, "summary-histogram"},
                              {SummaryPlotsWindow::Cumulative, "summary-cumulative"}}) {
        plots->setPage(page);
        saveChartScreenshot(plots, QString::fromLatin1(name));
    }

    // Yearly time series: ten years, the rain probabilities from the yearly file.
    plots->setKind(SummaryPlotsWindow::YearlyTimeSeries);
    QCOMPARE(plots->timeSeries(1)->count(), 10);
    QCOMPARE(plots->timeSeries(1)->at(0).x(), 1991.0);
    QCOMPARE(plots->RFPPlotFile, QDir(suite.file("Tools/Skyrel/data")).filePath("DEMV_ATY.SUM"));
    QCOMPARE(plots->CorPlotSection, QStringLiteral("*TMAXALL"));
    // Row stepping on the histogram: a requested row past the last is lowered to it.
    plots->setPage(SummaryPlotsWindow::Histogram);
    // A variable and not a literal, because loadHistogram() writes the row it really used back
    // into it. Rows count from 1 for 1991, so the last, 10, is the year 2000 that the title ends
    // with.
    int row = 20;
    plots->loadHistogram(SummaryPlotsWindow::YearlyTimeSeries, row, 1);
    QCOMPARE(row, 10);
    QVERIFY(plots->chart(SummaryPlotsWindow::Histogram)->title().endsWith("2000"));

    // A set that is not there: the documented message.
    window.state().SummaryFilePrefix = suite.file("Tools/Skyrel/data/NONE_");
    // Initialising again rereads the prefix from the state, so the same window that loaded without
    // messages now looks for "NONE_" + "AMA.SUM".
    plots->initialize();
    QVERIFY(plots->messages().contains(
        "A required file was not found : " + suite.file("Tools/Skyrel/data/NONE_AMA.SUM") + "."));
}

// Works on the plots window without the menu command or an import: setting the prefix and
// initialising is enough to load the set. On each page setPage() comes before fillFromChart(),
// since the dialog's controls are filled from the chart that is active at that moment.
void SummaryChartsTest::summaryOptionsFollowTheActivePage()
{
    testsupport::TempSuite suite;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    Answerer answers;
    window.state().SummaryFilePrefix = suite.file("Tools/Skyrel/data/DEMV_");
    SummaryPlotsWindow *plots = window.summaryPlotsWindow();
    plots->initialize();
    SummaryOptionsDialog *options = plots->options();

    // Box plot: ticking TMIN's "Visible" loads the "*TMIN" box plot and leaves only it ticked.
    plots->setPage(SummaryPlotsWindow::BoxPlot);
    options->fillFromChart();
    QVERIFY(options->visibleBox(1)->isChecked());
    QVERIFY(!options->statisticList(1)->isEnabled());
    // Series 1 is TMAX and 2 is TMIN. This one tick must both change the loaded section and clear
    // the box of series 1.
    options->visibleBox(2)->setChecked(true);
    QCOMPARE(plots->BoxPlotSection, QStringLiteral("*TMINALL"));
    QVERIFY(!options->visibleBox(1)->isChecked() && options->visibleBox(2)->isChecked());
    QCOMPARE(po::leftAxis(plots->chart(SummaryPlotsWindow::BoxPlot))->titleText(),
             QStringLiteral("Temperature (°C)"));
    QVERIFY(plots->chart(SummaryPlotsWindow::BoxPlot)->title().endsWith("*TMINALL"));

    // Autocorrelation: choosing WET for TMAX still loads "*TMAXALL".
    plots->setPage(SummaryPlotsWindow::Autocorrelation);
    options->fillFromChart();
    QVERIFY(!options->visibleBox(3)->isEnabled());
    options->subsetList(1)->setCurrentIndex(1);
    // The reload is called outright, so the check does not depend on whether a change of index
    // made by code triggers one.
    options->reload(1);
    QCOMPARE(plots->CorPlotSection, QStringLiteral("*TMAXALL"));

    // Rain probability: any "Visible" leaves only rainfall ticked.
    plots->setPage(SummaryPlotsWindow::RainProbability);
    options->fillFromChart();
    options->visibleBox(1)->setEnabled(true);
    options->visibleBox(1)->setChecked(true);
    // The box just ticked ends up clear again: on this page the dialog overrides the choice
    // instead of adding to it.
    QVERIFY(options->visibleBox(3)->isChecked() && !options->visibleBox(1)->isChecked());

    // Time plot: the standard deviation of the yearly series is read from column 29.
    plots->setKind(SummaryPlotsWindow::YearlyTimeSeries);
    plots->setPage(SummaryPlotsWindow::TimePlot);
    options->fillFromChart();
    // Taken before the reload, which replaces the points of the same series.
    const double mean1991 = plots->timeSeries(1)->at(0).y();
    options->statisticList(1)->setCurrentIndex(1);
    options->reload(1);
    QVERIFY(plots->timeSeries(1)->at(0).y() != mean1991);
    // A plausibility range only; the exact deviation is not checked.
    QVERIFY(plots->timeSeries(1)->at(0).y() > 0 && plots->timeSeries(1)->at(0).y() < 15);
    // Titles typed in the dialog go to the active chart.
    options->titleEdit()->setText("Yearly maxima");
    QCOMPARE(po::titleFirstLine(plots->chart(SummaryPlotsWindow::TimePlot)),
             QStringLiteral("Yearly maxima"));
    saveChartScreenshot(plots, "summary-plots");
    saveChartScreenshot(options, "summary-options", "Options");
    // 3D acts on the active chart's view; the sliders only in perspective.
    auto *rotation = options->findChild<QSlider *>("rotation");
    // Orthogonal is set first so that the slider's disabled state is seen before perspective is
    // turned on.
    options->findChild<QCheckBox *>("orthogonal")->setChecked(true);
    QVERIFY(!rotation->isEnabled());
    options->findChild<QCheckBox *>("view3D")->setChecked(true);
    options->findChild<QCheckBox *>("orthogonal")->setChecked(false);
    QVERIFY(rotation->isEnabled());
    rotation->setValue(40);
    const po::View3D kept = po::view3D(plots->chart(SummaryPlotsWindow::TimePlot));
    QVERIFY(kept.on && !kept.orthogonal);
    QCOMPARE(kept.rotation, 40);
    // The view's transform must equal the one computed from the settings stored with the chart, so
    // the two cannot drift apart. The next check shows that the settings belong to one chart and
    // do not spread to the others.
    QCOMPARE(plots->view(SummaryPlotsWindow::TimePlot)->transform(), po::view3DTransform(kept));
    QVERIFY(!po::view3D(plots->chart(SummaryPlotsWindow::BoxPlot)).on);
    QVERIFY(answers.texts.isEmpty());
}

void SummaryChartsTest::climateDisplayReadsTheClimateFile()
{
    testsupport::TempSuite suite;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    Answerer answers;
    importDemo(window);
    // A climate file by hand: the station line and twelve months, May's rain blank.
    QByteArray cli = "*CLIMATE : Demo Ridge\r\n"
                     "@ INSI      LAT     LONG  ELEV   TAV   AMP  SRAY  TMXY  TMNY  RAIY\r\n"
                     "  DEMV   41.800   -2.600   780  12.6  19.6  15.2  18.4   6.9 612.0\r\n"
                     "\r\n*MONTHLY AVERAGES\r\n"
                     "@  MTH  SAMN  XAMN  NAMN  RTOT  RNUM  SHMN  AMTH  BMTH\r\n";
    // Fields are six characters wide. Month m gets 10.0 + m in the second field and 10.0 * m as
    // rain, so each month can be told apart: March has 13.0 and 30.0. May's rain is six blanks,
    // not an empty string, which keeps the field after it in its column.
    for (int m = 1; m <= 12; ++m)
        cli += QStringLiteral("%1%2  30.0  20.0%3   5.0\r\n")
                   .arg(m, 6)
                   .arg(10.0 + m, 6, 'f', 1)
                   .arg(m == 5 ? QString(6, ' ') : QStringLiteral("%1").arg(10.0 * m, 6, 'f', 1))
                   .toLatin1();
    QFile f(QDir(window.state().ClimateDir).filePath("DEMV.CLI"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(cli);
    // Closed before the window opens, so that the buffered text is on disk when it is read.
    f.close();

    ClimateDisplayWindow *climate = nullptr;
    bool dimmed = false;
    // The dimmed area is looked up inside the handler, while the window is open. The results are
    // checked after the call, because a failing QVERIFY in the lambda would leave only the lambda.
    testsupport::answerNextShown<ClimateDisplayWindow>([&](ClimateDisplayWindow *shown) {
        climate = shown;
        dimmed = window.centralWidget()->findChild<QWidget *>("dimmedClientArea") != nullptr;
        climate->accept();
    });
    window.climateDisplay();
    QVERIFY(climate);
    QVERIFY(dimmed);
    // Cells keep the leading blanks of the file's fixed columns, so the expected texts carry them
    // too.
    QCOMPARE(climate->stationGrid()->item(1, 0)->text(), QStringLiteral("  DEMV"));
    QCOMPARE(climate->stationGrid()->item(1, 1)->text(), QStringLiteral("   41.800"));
    QCOMPARE(climate->stationGrid()->item(1, 9)->text(), QStringLiteral(" 612.0"));
    QCOMPARE(climate->monthlyGrid()->item(1, 1)->text(), QStringLiteral("  30.0"));
    QCOMPARE(climate->monthlyGrid()->item(3, 3)->text(), QStringLiteral("  13.0"));
    // Twelve rain bars, May's a null point; only rain shown.
    QCOMPARE(climate->barSet(0)->count(), 12);
    QCOMPARE(climate->barSet(0)->at(0), 10.0);
    // Index 4 is May, counting from 0. The blank field still takes a place with the value 0.0,
    // which keeps the later months at their own positions.
    QCOMPARE(climate->barSet(0)->at(4), 0.0);
    QVERIFY(climate->shown(0) && !climate->shown(1));
    climate->seriesBox(1)->setChecked(true);
    QVERIFY(climate->shown(1));
    climate->seriesBox(0)->setChecked(false);
    QVERIFY(!climate->shown(0));
    // January 30/20: mean 25 at index 12, range 10 at index 24.
    QCOMPARE(climate->diagram()->value(12), 25.0);
    QCOMPARE(climate->diagram()->value(24), 10.0);
    // Equals January's rain, 10.0 * 1.
    QCOMPARE(climate->diagram()->value(0), 10.0);
    QVERIFY(climate->source()->toPlainText().startsWith("*CLIMATE : Demo Ridge"));
    climate->graphKind()->setCurrentIndex(1);
    // Changing a combo box's index from code does not emit activated(), which Qt sends only for a
    // user's choice, so the signal is emitted by hand.
    emit climate->graphKind()->activated(1);
    QCOMPARE(climate->diagram()->Polar, 1);
    QVERIFY(answers.texts.isEmpty());
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file;
// without it the class's meta-object code would be missing at link time.
KAVEL_QTEST_MAIN(SummaryChartsTest)
#include "summary_charts_uitest.moc"
