// The chart window driven as a user drives it, on a temporary suite folder: the series, the
// statistics and the exports, the axes and the plot tables.
#include "crop_model_stand_in/core/run.h"
#include "graph_tool/core/chart/workbook.h"
#include "graph_tool/core/open_files.h"
#include "graph_tool/tests/ui/graph_fixture.h"
#include "graph_tool/ui/chart_window.h"
#include "graph_tool/ui/data_export_window.h"
#include "graph_tool/ui/main_window.h"
#include "graph_tool/ui/statistic_window.h"
#include "platform/testsupport/file_bytes.h"
#include "platform/testsupport/pending_events.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/write_limit.h"
#include "platform/text_io.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"

#include <QChart>
#include <QChartView>
#include <QColor>
#include <QDateTimeAxis>
#include <QFile>
#include <QImage>
#include <QLegend>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QValueAxis>
#include <QXYSeries>
#include <QtTest>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

using namespace penvik;
using namespace penviktest;

namespace
{

// Every point of every drawn series lies within the chart's axes.
void expectEveryPointInside(QChart *chart)
{
    const auto horizontal = chart->axes(Qt::Horizontal);
    const auto vertical = chart->axes(Qt::Vertical);
    QVERIFY(!horizontal.isEmpty() && !vertical.isEmpty());
    double xMin = 0, xMax = 0;
    if (auto *d = qobject_cast<QDateTimeAxis *>(horizontal.first())) {
        xMin = double(d->min().toMSecsSinceEpoch());
        xMax = double(d->max().toMSecsSinceEpoch());
    } else {
        auto *v = qobject_cast<QValueAxis *>(horizontal.first());
        QVERIFY(v);
        xMin = v->min();
        xMax = v->max();
    }
    auto *y = qobject_cast<QValueAxis *>(vertical.first());
    QVERIFY(y);
    int points = 0;
    for (QAbstractSeries *series : chart->series()) {
        auto *xy = qobject_cast<QXYSeries *>(series);
        QVERIFY(xy);
        for (const QPointF &p : xy->points()) {
            ++points;
            QVERIFY2(p.x() >= xMin && p.x() <= xMax,
                     qPrintable(xy->name() + QStringLiteral(" x %1").arg(p.x())));
            QVERIFY2(p.y() >= y->min() && p.y() <= y->max(),
                     qPrintable(xy->name() + QStringLiteral(" y %1").arg(p.y())));
        }
    }
    QVERIFY(points > 0);
    // Round tick values: the ends are whole multiples of the step between ticks.
    const double step = (y->max() - y->min()) / (y->tickCount() - 1);
    QCOMPARE(std::remainder(y->min(), step) + 1.0, 1.0);
    QCOMPARE(std::remainder(y->max(), step) + 1.0, 1.0);
}

int rowsOf(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) || !q.next())
        return -1;
    return q.value(0).toInt();
}

// The legend's entries as drawn: the bands of rows holding anything but the white background,
// top to bottom, in the view's viewport image.
std::vector<std::pair<int, int>> legendBands(const QImage &image, const QRect &legend)
{
    std::vector<std::pair<int, int>> bands;
    const QRect area = legend.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool inked = false;
        for (int x = area.left(); x <= area.right() && !inked; ++x) {
            const QColor c = image.pixelColor(x, y);
            inked = c.red() < 235 || c.green() < 235 || c.blue() < 235;
        }
        if (!inked)
            continue;
        if (!bands.empty() && bands.back().second >= y - 2)
            bands.back().second = y;
        else
            bands.emplace_back(y, y);
    }
    return bands;
}

// Whether the rows from..to of the legend area hold a pixel of the colour (antialiasing
// lightens thin strokes a little).
bool holdsColour(const QImage &image, const QRect &legend, int from, int to, const QColor &colour)
{
    const QRect area = legend.intersected(image.rect());
    for (int y = from; y <= to; ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= 50 &&
                std::abs(c.green() - colour.green()) <= 50 &&
                std::abs(c.blue() - colour.blue()) <= 50)
                return true;
        }
    return false;
}

} // namespace

class GraphChartTest : public QObject
{
    Q_OBJECT
private slots:
    void chartSeriesStatisticsAndExports();
    void chartAxesHoldEverySeriesAndTheTablesTheirRows();
    void twentySeasonsAllShow();
    void legendShowsEachSeriesAsDrawn();
};

void GraphChartTest::chartSeriesStatisticsAndExports()
{
    Installed in;
    runDemo(in.suite.path());
    toolcommon::MessageBoxRecorder boxes;
    std::optional<ChosenSelection> next = ChosenSelection{in.maize(), {"PlantGro.OUT"}};
    toolcommon::DesktopRecorder desktop;
    MainWindow window(in.state, choosing(&next), &desktop);
    QVERIFY(window.load());
    window.openFiles();
    in.state.OptXAxis = 0;
    QVERIFY(platform::db::exec(window.database(),
                               "UPDATE O1_List SET Selected = 'Y' WHERE VariableID = 'LAID'")
                .ok);
    QVERIFY(platform::db::exec(window.database(), "UPDATE O1_File_Info SET Selected = 'Y'").ok);
    window.selectionWindow()->next();
    auto *chart = qobject_cast<ChartWindow *>(window.chartWindow());
    QVERIFY(chart);
    // Four simulated runs as lines, their observations as markers in the run's colour.
    QCOMPARE(chart->model().series.size(), size_t(8));
    QCOMPARE(chart->model().xTitle, QStringLiteral("Days after Planting"));
    QCOMPARE(chart->model().title, QStringLiteral("Time series"));
    int lines = 0, markers = 0;
    for (const chart::ChartSeries &cs : chart->model().series) {
        lines += cs.line;
        markers += cs.markers && !cs.line;
        QVERIFY(!cs.legend.isEmpty());
    }
    QCOMPARE(lines, 4);
    QCOMPARE(markers, 4);
    QCOMPARE(chart->model().series[0].colour, chart->model().series[4].colour);
    QVERIFY(chart->chart()->series().size() >= 8);
    // Statistics: offered for a time series, one row per run.
    QVERIFY(chart->statisticButton()->isEnabled());
    QVERIFY(chart->statisticAvailable());
    StatisticWindow stats(in.state, window.database());
    QCOMPARE(stats.table()->rowCount(), 4);
    // The headings wrap onto two lines where the captions leave room for it.
    QCOMPARE(stats.table()->horizontalHeaderItem(0)->text(), QStringLiteral("Variable\nName"));
    QCOMPARE(stats.table()->horizontalHeaderItem(4)->text(), QStringLiteral("Std.Dev.\n(Obs.)"));
    QCOMPARE(stats.table()->horizontalHeaderItem(12)->text(), QStringLiteral("Total Number\nObs."));
    // Pictures.
    for (const char *name : {"chart.png", "chart.pdf", "chart.svg"}) {
        const QString path = QDir(in.suite.path()).filePath(QLatin1String(name));
        QVERIFY(chart->saveImage(path));
        QVERIFY2(QFileInfo(path).size() > 0, name);
    }
    // Ctrl+E exports even with the button disabled; the desktop service opens the workbook.
    chart->excelButton()->setEnabled(false);
    QTest::keyClick(chart, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(QFile::exists(chart->lastWorkbook()));
    QCOMPARE(desktop.opened, QStringList{chart->lastWorkbook()});
    QCOMPARE(QFileInfo(desktop.opened.value(0)).fileName(), QStringLiteral("Graph_data1.xlsx"));
    // Export to file saves the next numbered copy.
    {
        DataExportWindow data(in.state);
        QCOMPARE(QFileInfo(data.target()).fileName(), QStringLiteral("Graph_data1.txt"));
        QVERIFY(data.text()->toPlainText().contains(QStringLiteral("File(s): ")));
        data.save();
        QFile a(data.target()), b(QDir(in.state.ProgramFolder).filePath("Graph_Data.txt"));
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), b.readAll());
    }
    // On a full disk the export says why and names the file; none is left behind.
    {
        DataExportWindow data(in.state);
        {
            testsupport::FileSizeLimit limit(16);
            data.save();
        }
        QVERIFY(!QFile::exists(data.target()));
        QCOMPARE(data.result(), int(QDialog::Rejected));
        QVERIFY(!boxes.texts().isEmpty());
        QVERIFY2(boxes.texts().last().contains(data.target()) &&
                     boxes.texts().last().contains(QStringLiteral("File too large")),
                 qPrintable(boxes.texts().last()));
        boxes.shown.clear();
    }
    // The workbook and the pictures on a full disk: each says which file and why, and leaves
    // neither the file nor a temporary one behind. The picture saved before stays whole.
    {
        const QString folder = in.state.LastFileFolder;
        const QString workbook = chart::nextExportName(folder, QStringLiteral(".xlsx"));
        const QString picture = QDir(in.suite.path()).filePath(QStringLiteral("chart.png"));
        const QByteArray savedPicture = testsupport::bytesOf(picture);
        const auto listing = [&] {
            return QDir(folder).entryList(QDir::Files | QDir::Hidden) +
                   QDir(in.suite.path()).entryList(QDir::Files | QDir::Hidden);
        };
        const QStringList before = listing();
        struct Export {
            const char *name;
            QString file;
            std::function<void()> start;
        };
        const std::vector<Export> exports{
            {"workbook", workbook, [&] { QTest::keyClick(chart, Qt::Key_E, Qt::ControlModifier); }},
            {"picture over an older one", picture, [&] { QVERIFY(!chart->saveImage(picture)); }},
            {"document", QDir(folder).filePath(QStringLiteral("chart.pdf")),
             [&] { QVERIFY(!chart->saveImage(QDir(folder).filePath("chart.pdf"))); }},
        };
        for (const Export &e : exports) {
            boxes.shown.clear();
            {
                testsupport::FileSizeLimit limit(16);
                e.start();
            }
            QVERIFY2(boxes.texts().size() == 1, e.name);
            const QString said = boxes.texts().last();
            QVERIFY2(said.contains(QDir::toNativeSeparators(e.file)) &&
                         said.contains(QStringLiteral("File too large")) &&
                         !said.contains(QStringLiteral("ZIP")),
                     qPrintable(said));
        }
        QVERIFY(!QFile::exists(workbook));
        QCOMPARE(testsupport::bytesOf(picture), savedPicture);
        QCOMPARE(listing(), before);
        boxes.shown.clear();
    }
    // Back from a time series leaves the common lists to be rebuilt.
    QTest::keyClick(chart, Qt::Key_B, Qt::ControlModifier);
    QTRY_VERIFY(window.selectionWindow());
    QVERIFY(!in.state.KeepSimObsList);

    // Simulated against observed: a 1:1 line and a square chart; Back keeps the lists.
    in.state.OptSimVsObs = 1;
    in.state.OptTimeSeries = 0;
    window.closeSelection();
    window.showSelection();
    QVERIFY(platform::db::exec(window.database(), "UPDATE O1_List_EXPOUT SET Selected = 'Y' "
                                                  "WHERE VariableID = 'LAID'")
                .ok);
    window.selectionWindow()->next();
    chart = qobject_cast<ChartWindow *>(window.chartWindow());
    QVERIFY(chart);
    QCOMPARE(chart->model().xTitle, QStringLiteral("Simulated"));
    QCOMPARE(chart->model().yTitle, QStringLiteral("Experimental"));
    QVERIFY(chart->model().square);
    QCOMPARE(chart->model().series.back().legend, QStringLiteral("1x1"));
    QCOMPARE(chart->model().series.size(), size_t(5));
    chart->backButton()->click();
    QVERIFY(in.state.KeepSimObsList);
    QTRY_VERIFY(window.selectionWindow());
    // Reload Data clears the marks, and the boxes show it.
    window.selectionWindow()->findChild<QPushButton *>(QStringLiteral("reloadData"))->click();
    QTRY_VERIFY(window.selectionWindow());
    QSqlQuery marked(window.database());
    QVERIFY(marked.exec("SELECT COUNT(*) FROM O1_List_EXPOUT WHERE Selected IS NOT NULL"));
    QVERIFY(marked.next());
    QCOMPARE(marked.value(0).toInt(), 0);
    QListWidget *variables = window.selectionWindow()->yList();
    QVERIFY(variables->count() > 0);
    for (int i = 0; i < variables->count(); ++i)
        QCOMPARE(variables->item(i)->checkState(), Qt::Unchecked);
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('\n'))));
}

void GraphChartTest::chartAxesHoldEverySeriesAndTheTablesTheirRows()
{
    Installed in;
    runDemo(in.suite.path());
    toolcommon::MessageBoxRecorder boxes;
    std::optional<ChosenSelection> next = ChosenSelection{in.maize(), {"PlantGro.OUT"}};
    MainWindow window(in.state, choosing(&next));
    QVERIFY(window.load());
    window.openFiles();
    // Leaf area of the four runs by date, with their observations: run 1 peaks lowest (1.33),
    // its observations reach 2.4, one lies after its last simulated day.
    in.state.OptXAxis = 1;
    QVERIFY(platform::db::exec(window.database(),
                               "UPDATE O1_List SET Selected = 'Y' WHERE VariableID = 'LAID'")
                .ok);
    QVERIFY(platform::db::exec(window.database(), "UPDATE O1_File_Info SET Selected = 'Y'").ok);
    window.selectionWindow()->next();
    auto *chart = qobject_cast<ChartWindow *>(window.chartWindow());
    QVERIFY(chart);
    QCOMPARE(chart->model().series.size(), size_t(8));
    QVERIFY(qobject_cast<QDateTimeAxis *>(chart->chart()->axes(Qt::Horizontal).first()));
    expectEveryPointInside(chart->chart());
    if (QTest::currentTestFailed())
        return;
    auto *y = qobject_cast<QValueAxis *>(chart->chart()->axes(Qt::Vertical).first());
    QVERIFY(y->max() >= 2.4);
    QCOMPARE(y->titleText(), chart->model().yTitle);
    QVERIFY(!y->titleText().isEmpty());
    // Opening the chart leaves both plot tables filled.
    QVERIFY(rowsOf(window.database(), QStringLiteral("Graph_Data")) > 0);
    QCOMPARE(rowsOf(window.database(), QStringLiteral("Adjusted_Graph_Data")),
             in.state.Plot->rowCount());
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('\n'))));
    chart->backButton()->click();
    QTRY_VERIFY(window.selectionWindow());
}

// Twenty seasons of one experiment by date: every season inside the axes.
void GraphChartTest::twentySeasonsAllShow()
{
    Installed in;
    const QString seasonal = in.suite.file(QStringLiteral("Seasonal"));
    // Ten years of two treatments.
    QVERIFY(graphtest::writeSeasons(QDir(seasonal).filePath(QStringLiteral("PlantGro.OUT")), 20, 2,
                                    2010)
                .ok);
    toolcommon::MessageBoxRecorder boxes;
    std::optional<ChosenSelection> next = ChosenSelection{seasonal, {"PlantGro.OUT"}};
    MainWindow window(in.state, choosing(&next));
    QVERIFY(window.load());
    window.openFiles();
    in.state.OptXAxis = 1;
    QVERIFY(platform::db::exec(window.database(),
                               "UPDATE O1_List SET Selected = 'Y' WHERE VariableID = 'LAID'")
                .ok);
    QVERIFY(platform::db::exec(window.database(), "UPDATE O1_File_Info SET Selected = 'Y'").ok);
    QCOMPARE(rowsOf(window.database(), QStringLiteral("O1_File_Info")), 20);
    window.selectionWindow()->next();
    auto *chart = qobject_cast<ChartWindow *>(window.chartWindow());
    QVERIFY(chart);
    QCOMPARE(chart->model().series.size(), size_t(20));
    expectEveryPointInside(chart->chart());
    // Ten years: the selection warned of the long period, and nothing else was said.
    for (const QString &text : boxes.texts())
        QVERIFY2(text.contains(QLatin1String("more then 3 years")), qPrintable(text));
}

// Leaf area and crop weight of the four runs with their observations: eight runs drawn as
// lines, eight observed series as markers, four of them open (a plus, a cross, a star, an open
// square). Each legend entry shows its series as drawn, in the series' colour, rather than a
// box in a fill colour that is clear for the open markers.
void GraphChartTest::legendShowsEachSeriesAsDrawn()
{
    Installed in;
    runDemo(in.suite.path());
    toolcommon::MessageBoxRecorder boxes;
    std::optional<ChosenSelection> next = ChosenSelection{in.maize(), {"PlantGro.OUT"}};
    toolcommon::DesktopRecorder desktop;
    MainWindow window(in.state, choosing(&next), &desktop);
    window.resize(1366, 768);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.load());
    window.openFiles();
    in.state.OptXAxis = 0;
    QVERIFY(platform::db::exec(window.database(), "UPDATE O1_List SET Selected = 'Y' "
                                                  "WHERE VariableID IN ('LAID', 'CWAD')")
                .ok);
    QVERIFY(platform::db::exec(window.database(), "UPDATE O1_File_Info SET Selected = 'Y'").ok);
    window.selectionWindow()->next();
    auto *chart = qobject_cast<ChartWindow *>(window.chartWindow());
    QVERIFY(chart);
    QTRY_VERIFY(chart->isVisible());
    const std::vector<chart::ChartSeries> &series = chart->model().series;
    QCOMPARE(series.size(), size_t(16));
    int open = 0;
    for (const chart::ChartSeries &cs : series)
        open += !cs.line && !chart::isFilled(cs.marker);
    QCOMPARE(open, 4);

    QChartView *view = chart->chartView();
    QLegend *legend = chart->chart()->legend();
    testsupport::runPendingEvents(); // the chart lays out its legend
    const QImage image = view->viewport()->grab().toImage();
    const QRect area =
        view->mapFromScene(legend->mapRectToScene(legend->boundingRect())).boundingRect();
    const std::vector<std::pair<int, int>> bands = legendBands(image, area);
    QCOMPARE(bands.size(), series.size());
    for (size_t i = 0; i < series.size(); ++i) {
        const QColor colour = series[i].colour;
        // The grey of the fourth run is the text's colour too: it proves nothing.
        if (colour.hsvSaturation() < 100)
            continue;
        QVERIFY2(holdsColour(image, area, bands[i].first, bands[i].second, colour),
                 qPrintable(QStringLiteral("entry %1 (%2) lacks its colour %3")
                                .arg(i + 1)
                                .arg(series[i].legend, colour.name())));
    }
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('\n'))));
}

KAVEL_QTEST_MAIN(GraphChartTest)
#include "graph_chart_uitest.moc"
