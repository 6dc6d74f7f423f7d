// The chart windows of a station's tables on the demo suite: a table by date with its plot
// selection, a comparison table and the zoom, the table's properties and means, and a closed
// chart letting the import write.
#include "formats/weather/dates.h"
#include "platform/db/database.h"
#include "platform/testsupport/answer_window.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/plot_options/chart_state.h"
#include "tool_common/ui/plot_options/colour_box.h"
#include "weather_manager/tests/ui/charts_fixture.h"
#include "weather_manager/ui/chart_common.h"
#include "weather_manager/ui/chart_dialogs.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/plot_selection_dialog.h"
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

class TableChartsTest : public QObject, protected wmuitest::ChartsFixture
{
    Q_OBJECT
private slots:
    void tableChartOpensOnTheRainBars();
    void plotSelectionStylesTheChart();
    void comparisonAndZoom();
    void tablePropertiesAndMeansPrint();
    void closedChartLetsTheImportWrite();
};

void TableChartsTest::tableChartOpensOnTheRainBars()
{
    testsupport::TempSuite suite;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    Answerer answers;
    // Without a station the chart refuses.
    window.tableChart(skyrel::TableKind::Observed);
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
    window.tableChart(skyrel::TableKind::Observed);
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
             "Max X Value=" + chartDateText(weather::YMDToDate(2000, 12, 31)));
    QCOMPARE(answers.stats.value(3),
             "Min X Value=" + chartDateText(weather::YMDToDate(1991, 1, 1)));
    const double maxRain = sqlValue(window.database(), "SELECT max(RAIN) FROM DEMV");
    QCOMPARE(answers.stats.value(4), "Max Y Value=" + QString::number(maxRain));
    QVERIFY(!chart->describeLegendEntry(1)); // no second entry
}

void TableChartsTest::plotSelectionStylesTheChart()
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
             QStringLiteral("01 Jan 1991"));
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

void TableChartsTest::comparisonAndZoom()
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
    answers.texts.clear();
    chart->openDatabase();
    QCOMPARE(chart->table2(), QStringLiteral("DEMO"));
    // Each of the comparison's fields is shown in its own box, upper-cased, in field order:
    // the date, then each variable followed by its flag.
    QCOMPARE(answers.texts.size(), 25);
    QCOMPARE(answers.texts.mid(0, 4), (QStringList{"DATE", "RAIN", "FRAIN", "TMAX"}));
    QCOMPARE(answers.texts.last(), QStringLiteral("FRHUM"));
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

void TableChartsTest::tablePropertiesAndMeansPrint()
{
    testsupport::TempSuite suite;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    Answerer answers;
    importDemo(window);
    window.showTableProperties(skyrel::TableKind::Observed);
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
    window.showTableProperties(skyrel::TableKind::Corrected);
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
void TableChartsTest::closedChartLetsTheImportWrite()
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
    window.tableChart(skyrel::TableKind::Observed);
    QVERIFY(!window.tableChartWindow()->isVisible());

    window.state().ImportDir = suite.file("Incoming");
    importDemo(window);
    // Only the export offered before the station is replaced is asked.
    QVERIFY2(answers.texts.size() == 1 && answers.texts[0].startsWith("Export weather files"),
             qPrintable(answers.texts.join('|')));
    QCOMPARE(window.station().Code, QStringLiteral("XTRA"));
    QCOMPARE(platform::db::rowCount(window.database(), "XTRA"), 365);
}

KAVEL_QTEST_MAIN(TableChartsTest)
#include "table_charts_uitest.moc"
