#pragma once
// "Skyrel Chart": the daily values of a station table against the date, one line per weather
// variable and bars for rain, with the table's rows in a grid under the chart. A second table
// can be loaded for comparison; its series share the axes. The plot selection dialog styles the
// chart; a legend click shows the series' figures.
#include "weather_manager/core/table_chart_series.h"
#include "weather_manager/ui/chart_common.h"
#include "weather_manager/ui/table_to_plot_dialog.h"

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCategoryAxis;
class QChart;
class QChartView;
class QLineSeries;
class QSqlTableModel;
class QTableView;
class QValueAxis;
class QSqlDatabase;

namespace toolcommon::plotoptions
{
class ChartZoom;
}

namespace skyrel
{

class MainWindow;
class PlotSelectionDialog;
class SeriesStatsDialog;
class ChartTypeDialog;

class TableChartWindow : public QDialog
{
    Q_OBJECT
public:
    static constexpr int SeriesCount = ChartSeriesCount;
    explicit TableChartWindow(MainWindow &main);
    ~TableChartWindow() override;

    // The chart's parts, for the plot selection dialog and tests.
    QChart *chart() const { return m_chart; }
    QChartView *view() const { return m_view; }
    QValueAxis *leftAxis() const { return m_left; }
    QCategoryAxis *bottomAxis() const { return m_bottom; }
    // Series 1..24 as numbered in the window.
    QLineSeries *series(int number) const;
    bool attached(int number) const;
    bool active(int number) const;
    QString seriesTitle(int number) const;
    int pointCount(int number) const;
    // Series number of a plot selection row (0-11) of table 1 or 2.
    static int seriesOfRow(int row, bool second);
    static QColor defaultColour(int number);

    void setActive(int number, bool on);
    void setMarks(int number, bool on);
    bool marks(int number) const;
    void setColour(int number, const QColor &colour);
    QColor colour(int number) const;
    // True when the bottom axis shows dates (a shown series carries date labels).
    bool dateAxis() const { return m_dateAxis; }
    QString table1() const { return m_firstTable; }
    QString table2() const { return m_comparisonTable; }
    QString summaryPrefix() const;

    // The initialisations: reset, first table from PlotTableName, second from the picked table.
    void resetChart();          // InitChartData
    void loadFirstTable();      // InitDB1
    void loadComparisonTable(); // InitDB2
    // Tool bar commands.
    void openDatabase();
    void displaySummaryGraph();
    void zoom(double percent);
    void cancelZoom();
    void scroll(bool horizontal, double percent);
    // The legend entry at a position of the legend list (shown series, attach order); shows the
    // statistics window. False when no entry is there.
    bool describeLegendEntry(int entry);
    QStringList legendTitles() const;

    PlotSelectionDialog *plotSelection() const { return m_selection; }
    TableToPlotDialog *tableToPlot() const { return m_tablePick; }
    ChartTypeDialog *chartType() const { return m_chartType; }
    SeriesStatsDialog *seriesStats() const { return m_stats; }
    QAction *summaryAction() const { return m_summaryAction; }
    QSqlTableModel *gridModel() const { return m_gridModel; }
    // Chooses fonts for the plot selection; a test puts its own here.
    std::function<std::optional<QFont>(const QFont &, QWidget *)> fontChooser;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Series {
        QLineSeries *line = nullptr;
        std::vector<QPointF> points; // the data (bars are drawn as spikes from 0)
        SeriesMarks marks;
        bool attached = false;
        QColor colour;
    };
    void releaseGrid();
    void detachAll();
    void attach(int number);
    void loadPoints(int number, const std::vector<QPointF> &points, const QStringList &dates);
    bool readTable(const QString &table, bool second);
    void refreshAxes();
    void refreshLegend();
    void fillDialogTexts();

    MainWindow &m_main;
    QChart *m_chart;
    QChartView *m_view;
    QValueAxis *m_left;
    QCategoryAxis *m_bottom;
    MarksLayer *m_marks;
    std::array<std::unique_ptr<Series>, SeriesCount> m_series;
    std::vector<int> m_attachOrder;
    QTableView *m_grid;
    QSqlTableModel *m_gridModel = nullptr;
    QString m_firstTable, m_comparisonTable;
    bool m_dateAxis = false;
    bool m_relabelling = false;
    std::unique_ptr<toolcommon::plotoptions::ChartZoom> m_zoom;
    QAction *m_summaryAction;
    PlotSelectionDialog *m_selection;
    TableToPlotDialog *m_tablePick;
    ChartTypeDialog *m_chartType;
    SeriesStatsDialog *m_stats;
};

} // namespace skyrel
