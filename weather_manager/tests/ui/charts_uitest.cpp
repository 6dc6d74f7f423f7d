// The chart windows on the demo suite: a station table by date with a comparison table, the
// summary statistics files of DEMV, and the climate display of a hand-written climate file.
#include "formats/weather/dates.h"
#include "platform/db/database.h"
#include "platform/testsupport/answer_window.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/plot_options/chart_state.h"
#include "tool_common/ui/plot_options/colour_box.h"
#include "weather_manager/tests/ui/import_answers.h"
#include "weather_manager/ui/chart_common.h"
#include "weather_manager/ui/chart_dialogs.h"
#include "weather_manager/ui/climate_display.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/plot_selection_dialog.h"
#include "weather_manager/ui/station_dialogs.h"
#include "weather_manager/ui/summary_options_dialog.h"
#include "weather_manager/ui/summary_plots_window.h"
#include "weather_manager/ui/table_chart_window.h"
#include "weather_manager/ui/table_properties_page.h"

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

namespace
{
// Answers message boxes with OK and closes the series statistics window, keeping the texts.
struct Answerer {
    QStringList texts;
    QStringList stats;
    QTimer timer;
    Answerer()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                texts << box->text();
                box->button(box->standardButtons().testFlag(QMessageBox::Yes) ? QMessageBox::No
                                                                              : QMessageBox::Ok)
                    ->click();
            } else if (auto *s = qobject_cast<SeriesStatsDialog *>(w)) {
                for (int r = 0; r < 6; ++r)
                    stats << s->grid()->item(r, 0)->text() + "=" + s->value(r);
                s->accept();
            }
        });
        timer.start(10);
    }
};

void importDemo(MainWindow &window)
{
    wmuitest::answerImportDialogs();
    window.importWeatherFiles();
}

// With KAVEL_SCREENSHOTS naming a folder, the window is saved there to look at; with a page
// caption, on that page of its tabs.
void saveChartScreenshot(QWidget *window, const QString &name, const QString &page = {})
{
    const QString folder = qEnvironmentVariable("KAVEL_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QTabWidget *tabs = nullptr;
    int before = -1;
    for (QTabWidget *t : window->findChildren<QTabWidget *>())
        for (int i = 0; i < t->count() && !page.isEmpty(); ++i)
            if (t->tabText(i) == page) {
                tabs = t;
                before = t->currentIndex();
                t->setCurrentIndex(i);
            }
    const bool shown = window->isVisible();
    window->show();
    window->grab().save(folder + "/" + name + ".png");
    if (!shown)
        window->hide();
    if (tabs)
        tabs->setCurrentIndex(before);
}

double sqlValue(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return -1e9;
    return q.value(0).toDouble();
}
} // namespace

class ChartsTest : public QObject
{
    Q_OBJECT
private slots:
    void tableChartOpensOnTheRainBars();
    void plotSelectionStylesTheChart();
    void comparisonAndZoom();
    void summaryPlotsOfTheDemoStation();
    void summaryOptionsFollowTheActivePage();
    void climateDisplayReadsTheClimateFile();
    void tablePropertiesAndMeansPrint();
    void closedChartLetsTheImportWrite();
};

void ChartsTest::tableChartOpensOnTheRainBars()
{
    testsupport::TempSuite suite;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    Answerer answers;
    // Without a station the chart refuses.
    window.tableChart(weather::TableKind::Observed);
    QCOMPARE(answers.texts.value(0),
             QStringLiteral("You must select a station before using this option."));

    importDemo(window);
    QCOMPARE(window.station().Code, QStringLiteral("DEMV"));
    // The Graph command opens the chart modally on the observed table.
    TableChartWindow *chart = nullptr;
    QString gridTable;
    testsupport::answerNextShown<TableChartWindow>([&](TableChartWindow *shown) {
        chart = shown;
        // The grid under the chart holds the table's rows while the chart is open.
        gridTable = chart->gridModel() ? chart->gridModel()->tableName() : QString();
        chart->accept();
    });
    window.tableChart(weather::TableKind::Observed);
    QVERIFY(chart);
    QCOMPARE(chart->table1(), QStringLiteral("DEMV"));
    // Only the rain bars are shown; the other variables of the table are attached, inactive.
    QVERIFY(chart->active(3));
    QCOMPARE(chart->pointCount(3), 3653);
    for (int n : {1, 2, 4})
        QVERIFY(chart->attached(n) && !chart->active(n));
    QVERIFY(!chart->attached(7)); // nothing of a second table
    QCOMPARE(chart->leftAxis()->titleText(), QStringLiteral("Rain (mm)"));
    QVERIFY(chart->chart()->title().startsWith("Skyrel Chart - "));
    QVERIFY(chart->chart()->title().endsWith(QDir::toNativeSeparators("Tools/Skyrel/data/DEMV")) ||
            chart->chart()->title().endsWith("Tools/Skyrel/data/DEMV"));
    QCOMPARE(chart->legendTitles(), QStringList{"Rain"});
    // Rain carries date labels: the bottom axis shows dates.
    QVERIFY(chart->dateAxis());
    // The demo ships DEMV's summary statistics: the summary button is enabled.
    QVERIFY(chart->summaryAction()->isEnabled());
    QCOMPARE(chart->summaryPrefix(), QDir(suite.file("Tools/Skyrel/data")).filePath("DEMV_"));
    QCOMPARE(gridTable, QStringLiteral("DEMV"));
    QVERIFY(!chart->gridModel()); // closed, the chart holds no read of the database

    // A legend click on the rain entry describes the series.
    QVERIFY(chart->describeLegendEntry(0));
    QCOMPARE(answers.stats.value(0), QStringLiteral("Series=Rain"));
    QCOMPARE(answers.stats.value(1), QStringLiteral("# of Points=3653"));
    QCOMPARE(answers.stats.value(2),
             "Max X Value=" + shortDateText(weather::YMDToDate(2000, 12, 31)));
    QCOMPARE(answers.stats.value(3),
             "Min X Value=" + shortDateText(weather::YMDToDate(1991, 1, 1)));
    const double maxRain = sqlValue(window.database(), "SELECT max(RAIN) FROM DEMV");
    QCOMPARE(answers.stats.value(4), "Max Y Value=" + QString::number(maxRain));
    QVERIFY(!chart->describeLegendEntry(1)); // no second entry
}

void ChartsTest::plotSelectionStylesTheChart()
{
    testsupport::TempSuite suite;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    Answerer answers;
    importDemo(window);
    window.state().PlotTableName = "DEMV";
    TableChartWindow *chart = window.tableChartWindow();
    chart->show();
    PlotSelectionDialog *sel = chart->plotSelection();
    // The grid beside the chart shows its dates as dates.
    auto *grid = chart->findChild<QTableView *>("chartGrid");
    auto *dates = qobject_cast<QStyledItemDelegate *>(grid->itemDelegateForColumn(0));
    QVERIFY(dates);
    QCOMPARE(dates->displayText(grid->model()->index(0, 0).data(), QLocale::c()),
             QLocale::c().toString(QDate(1991, 1, 1), QLocale::ShortFormat));
    // Rows of the first table that the table has are enabled; the comparison page is not.
    QVERIFY(sel->seriesBox(2, false)->isChecked());
    QVERIFY(sel->seriesBox(1, false)->isEnabled());
    QVERIFY(!sel->seriesBox(2, true)->isEnabled());
    QCOMPARE(sel->titleEdit()->text(), po::titleFirstLine(chart->chart()));
    QCOMPARE(sel->leftTitleEdit()->text(), QStringLiteral("Rain (mm)"));
    QCOMPARE(sel->bottomTitleEdit()->text(), QStringLiteral("Date"));

    // Ticking TMIN adds its line and names the axis; clearing it keeps the title.
    sel->seriesBox(1, false)->setChecked(true);
    QVERIFY(chart->active(1));
    QCOMPARE(chart->leftAxis()->titleText(), QStringLiteral("Temperature (°C)"));
    sel->seriesBox(1, false)->setChecked(false);
    QVERIFY(!chart->active(1));
    QCOMPARE(chart->leftAxis()->titleText(), QStringLiteral("Temperature (°C)"));
    // Dew point's dialog title differs from the initialisation's.
    sel->seriesBox(5, false)->setChecked(true);
    QCOMPARE(chart->leftAxis()->titleText(), QStringLiteral("Dew Point (°C)"));
    sel->seriesBox(5, false)->setChecked(false);

    // RAIN, TMAX, TMIN, SRAD attached in that order: with rain and SRAD shown the second legend
    // entry is SRAD.
    sel->seriesBox(3, false)->setChecked(true);
    QCOMPARE(chart->legendTitles(), (QStringList{"Rain", "SRAD"}));
    QVERIFY(chart->describeLegendEntry(1));
    QCOMPARE(answers.stats.value(0), QStringLiteral("Series=SRAD"));

    // TMIN alone (no date labels): the bottom axis shows the serial numbers.
    sel->seriesBox(3, false)->setChecked(false);
    sel->seriesBox(2, false)->setChecked(false);
    sel->seriesBox(1, false)->setChecked(true);
    QVERIFY(!chart->dateAxis());
    QVERIFY(!chart->bottomAxis()->categoriesLabels().isEmpty());
    QVERIFY(!chart->bottomAxis()->categoriesLabels().first().contains('/'));

    // Colours and labels act on the series at once.
    sel->colourBox(1, false)->setColour(Qt::darkCyan);
    emit sel->colourBox(1, false)->colourChosen(Qt::darkCyan);
    QCOMPARE(chart->series(1)->pen().color(), QColor(Qt::darkCyan));
    sel->labelsBox(1, false)->setChecked(true);
    QVERIFY(chart->marks(1));

    // Axis limits: a maximum typed below the minimum becomes the minimum.
    sel->show();
    saveChartScreenshot(chart, "table-chart");
    saveChartScreenshot(sel, "plot-selection-options", "Options");
    sel->leftMin()->setValue(5);
    sel->leftMax()->setValue(2);
    QCOMPARE(sel->leftMax()->value(), 5.0);

    // 3D: the view draws the chart's plane turned as the sliders say, which only act in
    // perspective; the settings stay with the chart.
    auto *view3D = sel->findChild<QCheckBox *>("view3D");
    QVERIFY(view3D->isEnabled());
    QVERIFY(!sel->rotationSlider()->isEnabled()); // orthogonal after the reset
    view3D->setChecked(true);
    QVERIFY(!chart->view()->transform().isIdentity()); // the orthogonal slant
    sel->orthogonalBox()->setChecked(false);
    QVERIFY(sel->rotationSlider()->isEnabled());
    sel->rotationSlider()->setValue(25);
    const po::View3D kept = po::view3D(chart->chart());
    QVERIFY(kept.on && !kept.orthogonal);
    QCOMPARE(kept.rotation, 25);
    QCOMPARE(chart->view()->transform(), po::view3DTransform(kept));
    QVERIFY(chart->view()->transform().type() == QTransform::TxProject);
    sel->accept();

    // Closing the dialog keeps what it set; the window's reset restores the defaults.
    QVERIFY(chart->active(1));
    chart->resetChart();
    QCOMPARE(chart->series(1)->pen().color(), TableChartWindow::defaultColour(1));
    QVERIFY(!chart->attached(3));
    QCOMPARE(chart->leftAxis()->titleText(), QStringLiteral(" "));
    chart->accept();
}

void ChartsTest::comparisonAndZoom()
{
    testsupport::TempSuite suite;
    toolcommon::DesktopRecorder desktop;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"), &desktop);
    Answerer answers;
    importDemo(window);
    window.state().PlotTableName = "DEMV";
    TableChartWindow *chart = window.tableChartWindow();
    chart->show();

    // The comparison with DEMO: pick it, load it for comparison.
    // Each dialog is answered when it is shown, the chart-type question after the pick.
    testsupport::answerNextShown<TableToPlotDialog>([chart](TableToPlotDialog *shown) {
        QVERIFY(shown == chart->tableToPlot());
        QVERIFY(shown->list()->findItems("DEMO", Qt::MatchExactly).size() == 1);
        shown->pick("DEMO");
        shown->accept();
    });
    testsupport::answerNextShown<ChartTypeDialog>([chart](ChartTypeDialog *shown) {
        QVERIFY(shown == chart->chartType());
        shown->setChoice(1);
        shown->accept();
    });
    chart->openDatabase();
    QCOMPARE(chart->table2(), QStringLiteral("DEMO"));
    QCOMPARE(window.state().PlotTableName, QStringLiteral("DEMV"));
    // Rain first in the table: the comparison's rain bars are shown beside the first table's.
    QVERIFY(chart->active(3));
    QVERIFY(chart->active(8));
    // One bar for each DEMO day that holds a rain value.
    QCOMPARE(double(chart->pointCount(8)),
             sqlValue(window.database(), "SELECT count(RAIN) FROM DEMO"));
    QVERIFY(chart->attached(7) && !chart->active(7));
    QCOMPARE(chart->legendTitles(), (QStringList{"Rain", "Rain2"}));

    // Zoom in narrows each end by a fifth of the range; cancel restores the automatic view.
    QValueAxis *left = chart->leftAxis();
    const double lo = left->min(), hi = left->max();
    chart->zoom(120);
    QCOMPARE(left->min(), lo + (hi - lo) * 0.2);
    QCOMPARE(left->max(), hi - (hi - lo) * 0.2);
    QVERIFY(!po::isAutoMaximum(left));
    chart->cancelZoom();
    QCOMPARE(left->min(), lo);
    QCOMPARE(left->max(), hi);
    QVERIFY(po::isAutoMaximum(left));
    // Scrolls are not undone by a cancel; left twice then right twice returns.
    QCategoryAxis *bottom = chart->bottomAxis();
    const double b0 = bottom->min(), b1 = bottom->max();
    chart->scroll(true, 10);
    chart->scroll(true, 10);
    chart->cancelZoom();
    QVERIFY(bottom->min() > b0);
    chart->scroll(true, -10);
    chart->scroll(true, -10);
    QVERIFY(qAbs(bottom->min() - b0) < 1e-6 && qAbs(bottom->max() - b1) < 1e-6);

    // Pictures of the chart: a bitmap and a scalable picture.
    const QString bmp = suite.file("chart.bmp"), svg = suite.file("chart.wmf");
    desktop.answers = {bmp, svg};
    QMenu *menu = chart->findChild<QMenu *>("graphOutput");
    QVERIFY(menu);
    for (QAction *a : menu->actions())
        if (a->text() == "&Save as Bitmap" || a->text() == "Save to &enhanced metafile")
            a->trigger();
    QCOMPARE(int(desktop.questions.size()), 2);
    QCOMPARE(desktop.questions[0].title, QStringLiteral("Save as a bitmap"));
    QFile b(bmp), s(svg);
    QVERIFY(b.open(QIODevice::ReadOnly) && b.read(2) == "BM");
    QVERIFY(s.open(QIODevice::ReadOnly) && s.readAll().contains("<svg"));
    chart->accept();
}

void ChartsTest::summaryPlotsOfTheDemoStation()
{
    testsupport::TempSuite suite;
    toolcommon::DesktopRecorder desktop;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"), &desktop);
    Answerer answers;
    importDemo(window);
    const QString ama = suite.file("Tools/Skyrel/data/DEMV_AMA.SUM");
    QVERIFY(QFile::exists(ama));
    desktop.answers = {ama};
    SummaryPlotsWindow *plots = nullptr;
    testsupport::answerNextShown<SummaryPlotsWindow>([&](SummaryPlotsWindow *shown) {
        plots = shown;
        plots->accept();
    });
    window.plotStatistics();
    QCOMPARE(desktop.questions.at(0).title, QStringLiteral("Select Statistical File"));
    QVERIFY(plots);
    QCOMPARE(window.state().SummaryFilePrefix, ama.left(ama.size() - 7));
    QVERIFY2(plots->messages().isEmpty(), qPrintable(plots->messages().join('|')));
    // Six pages filled.
    QCOMPARE(plots->timeSeries(1)->count(), 12);
    QVERIFY(plots->timeSeries(1)->isVisible() && !plots->timeSeries(2)->isVisible());
    QCOMPARE(plots->boxSeries()->count(), 12);
    // The value axis spans every box.
    auto *boxAxis =
        static_cast<QValueAxis *>(po::leftAxis(plots->chart(SummaryPlotsWindow::BoxPlot)));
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
    QVERIFY2(qAbs(plots->timeSeries(1)->at(0).y() - january) < 0.006,
             qPrintable(QString("%1 vs %2").arg(plots->timeSeries(1)->at(0).y()).arg(january)));
    // A cumulative distribution ends at 1: every day falls in a class.
    QCOMPARE(plots->cumulativeSeries()->points().last().y(), 1.0);
    // The rain probability PW of January is the share of wet January days.
    const double wet = sqlValue(window.database(),
                                "SELECT avg(RAIN >= 0.1) FROM DEMV WHERE "
                                "strftime('%m', date((Date - 25569) * 86400, 'unixepoch')) = '01'");
    QVERIFY(qAbs(plots->rainSet()->at(0) - wet) < 0.0006);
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
    int row = 20;
    plots->loadHistogram(SummaryPlotsWindow::YearlyTimeSeries, row, 1);
    QCOMPARE(row, 10);
    QVERIFY(plots->chart(SummaryPlotsWindow::Histogram)->title().endsWith("2000"));

    // A set that is not there: the documented message.
    window.state().SummaryFilePrefix = suite.file("Tools/Skyrel/data/NONE_");
    plots->initialize();
    QVERIFY(plots->messages().contains(
        "A required file was not found : " + suite.file("Tools/Skyrel/data/NONE_AMA.SUM") + "."));
}

void ChartsTest::summaryOptionsFollowTheActivePage()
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
    options->reload(1);
    QCOMPARE(plots->CorPlotSection, QStringLiteral("*TMAXALL"));

    // Rain probability: any "Visible" leaves only rainfall ticked.
    plots->setPage(SummaryPlotsWindow::RainProbability);
    options->fillFromChart();
    options->visibleBox(1)->setEnabled(true);
    options->visibleBox(1)->setChecked(true);
    QVERIFY(options->visibleBox(3)->isChecked() && !options->visibleBox(1)->isChecked());

    // Time plot: the standard deviation of the yearly series is read from column 29.
    plots->setKind(SummaryPlotsWindow::YearlyTimeSeries);
    plots->setPage(SummaryPlotsWindow::TimePlot);
    options->fillFromChart();
    const double mean1991 = plots->timeSeries(1)->at(0).y();
    options->statisticList(1)->setCurrentIndex(1);
    options->reload(1);
    QVERIFY(plots->timeSeries(1)->at(0).y() != mean1991);
    QVERIFY(plots->timeSeries(1)->at(0).y() > 0 && plots->timeSeries(1)->at(0).y() < 15);
    // Titles typed in the dialog go to the active chart.
    options->titleEdit()->setText("Yearly maxima");
    QCOMPARE(po::titleFirstLine(plots->chart(SummaryPlotsWindow::TimePlot)),
             QStringLiteral("Yearly maxima"));
    saveChartScreenshot(plots, "summary-plots");
    saveChartScreenshot(options, "summary-options", "Options");
    // 3D acts on the active chart's view; the sliders only in perspective.
    auto *rotation = options->findChild<QSlider *>("rotation");
    options->findChild<QCheckBox *>("orthogonal")->setChecked(true);
    QVERIFY(!rotation->isEnabled());
    options->findChild<QCheckBox *>("view3D")->setChecked(true);
    options->findChild<QCheckBox *>("orthogonal")->setChecked(false);
    QVERIFY(rotation->isEnabled());
    rotation->setValue(40);
    const po::View3D kept = po::view3D(plots->chart(SummaryPlotsWindow::TimePlot));
    QVERIFY(kept.on && !kept.orthogonal);
    QCOMPARE(kept.rotation, 40);
    QCOMPARE(plots->view(SummaryPlotsWindow::TimePlot)->transform(), po::view3DTransform(kept));
    QVERIFY(!po::view3D(plots->chart(SummaryPlotsWindow::BoxPlot)).on);
    QVERIFY(answers.texts.isEmpty());
}

void ChartsTest::climateDisplayReadsTheClimateFile()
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
    for (int m = 1; m <= 12; ++m)
        cli += QStringLiteral("%1%2  30.0  20.0%3   5.0\r\n")
                   .arg(m, 6)
                   .arg(10.0 + m, 6, 'f', 1)
                   .arg(m == 5 ? QString(6, ' ') : QStringLiteral("%1").arg(10.0 * m, 6, 'f', 1))
                   .toLatin1();
    QFile f(QDir(window.state().ClimateDir).filePath("DEMV.CLI"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(cli);
    f.close();

    ClimateDisplayWindow *climate = nullptr;
    testsupport::answerNextShown<ClimateDisplayWindow>([&](ClimateDisplayWindow *shown) {
        climate = shown;
        climate->accept();
    });
    window.climateDisplay();
    QVERIFY(climate);
    QCOMPARE(climate->stationGrid()->item(1, 0)->text(), QStringLiteral("  DEMV"));
    QCOMPARE(climate->stationGrid()->item(1, 1)->text(), QStringLiteral("   41.800"));
    QCOMPARE(climate->stationGrid()->item(1, 9)->text(), QStringLiteral(" 612.0"));
    QCOMPARE(climate->monthlyGrid()->item(1, 1)->text(), QStringLiteral("  30.0"));
    QCOMPARE(climate->monthlyGrid()->item(3, 3)->text(), QStringLiteral("  13.0"));
    // Twelve rain bars, May's a null point; only rain shown.
    QCOMPARE(climate->barSet(0)->count(), 12);
    QCOMPARE(climate->barSet(0)->at(0), 10.0);
    QCOMPARE(climate->barSet(0)->at(4), 0.0);
    QVERIFY(climate->shown(0) && !climate->shown(1));
    climate->seriesBox(1)->setChecked(true);
    QVERIFY(climate->shown(1));
    climate->seriesBox(0)->setChecked(false);
    QVERIFY(!climate->shown(0));
    // January 30/20: mean 25 at index 12, range 10 at index 24.
    QCOMPARE(climate->diagram()->value(12), 25.0);
    QCOMPARE(climate->diagram()->value(24), 10.0);
    QCOMPARE(climate->diagram()->value(0), 10.0);
    QVERIFY(climate->source()->toPlainText().startsWith("*CLIMATE : Demo Ridge"));
    climate->graphKind()->setCurrentIndex(1);
    emit climate->graphKind()->activated(1);
    QCOMPARE(climate->diagram()->Polar, 1);
    QVERIFY(answers.texts.isEmpty());
}

void ChartsTest::tablePropertiesAndMeansPrint()
{
    testsupport::TempSuite suite;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    Answerer answers;
    importDemo(window);
    window.showTableProperties(weather::TableKind::Observed);
    QCOMPARE(window.currentStationPage(), int(MainWindow::Opening));
    TablePropertiesPage *page = window.propertiesPage();
    QCOMPARE(page->recordsText(), QStringLiteral("Records in database : 3653"));
    QCOMPARE(page->databaseText(), QStringLiteral("Database name : DEMV.db"));
    auto row = [page](int r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << page->grid()->item(r, c)->text();
        return cells.join('|');
    };
    QCOMPARE(row(0), QStringLiteral("Date|Yes|0|Date"));
    QCOMPARE(row(1), QStringLiteral("RAIN|No|0|Float"));
    QCOMPARE(row(2), QStringLiteral("FRAIN|No|1|String"));
    // A table the station lacks: the documented message, the page unchanged.
    window.showTableProperties(weather::TableKind::Corrected);
    QVERIFY2(answers.texts.value(0).startsWith("The file ") &&
                 answers.texts.value(0).endsWith("DEMV_COR.db was not found!"),
             qPrintable(answers.texts.value(0)));
    QCOMPARE(page->recordsText(), QStringLiteral("Records in database : 3653"));

    // The means grid printed to a file: one page for its 13 rows.
    window.showStationPage(MainWindow::MonthlyMeans);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = suite.file("means.pdf");
    printer.setOutputFileName(pdf);
    auto *grid = window.findChild<QTableWidget *>("meansGrid");
    QVERIFY(grid);
    printStringGrid(printer, grid, "Monthly Means", QPageLayout::Portrait);
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY(bytes.contains("/Count 1"));
}

// A chart closed with Esc, and its "Table to Plot" closed too, hold no read of the station
// database open: the next import's worker writes its new station.
void ChartsTest::closedChartLetsTheImportWrite()
{
    testsupport::TempSuite suite;
    QVERIFY(QDir().mkpath(suite.file("Incoming")));
    QVERIFY(QFile::copy(suite.file("Weather/DEMV9101.WTH"), suite.file("Incoming/XTRA9101.WTH")));
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    Answerer answers;
    importDemo(window);
    QCOMPARE(window.station().Code, QStringLiteral("DEMV"));
    testsupport::answerNextShown<TableChartWindow>([](TableChartWindow *chart) {
        testsupport::answerNextShown<TableToPlotDialog>([](TableToPlotDialog *pick) {
            pick->pick(QStringLiteral("DEMV"));
            QTest::keyClick(pick, Qt::Key_Escape);
        });
        chart->openDatabase();
        QTest::keyClick(chart, Qt::Key_Escape);
    });
    window.tableChart(weather::TableKind::Observed);
    QVERIFY(!window.tableChartWindow()->isVisible());

    window.state().ImportDir = suite.file("Incoming");
    importDemo(window);
    // Only the export offered before the station is replaced is asked.
    QVERIFY2(answers.texts.size() == 1 && answers.texts[0].startsWith("Export weather files"),
             qPrintable(answers.texts.join('|')));
    QCOMPARE(window.station().Code, QStringLiteral("XTRA"));
    QCOMPARE(platform::db::rowCount(window.database(), "XTRA"), 365);
}

KAVEL_QTEST_MAIN(ChartsTest)
#include "charts_uitest.moc"
