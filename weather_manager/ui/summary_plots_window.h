#pragma once
// "Summary Plots": a station's summary statistics files as six charts (time plot, box plot,
// histogram, cumulative distribution, autocorrelation, rain probability), each data kind
// (monthly summary, monthly time series, yearly time series) chosen for all pages at once.
// The options dialog changes series and reloads them through the loaders here.
#include "weather_manager/core/summary_files.h"

#include <QColor>
#include <QDialog>
#include <array>
#include <memory>

class QBarSet;
class QBarSeries;
class QBoxPlotSeries;
class QChart;
class QChartView;
class QComboBox;
class QLineSeries;
class QSpinBox;
class QTabWidget;

namespace toolcommon::plotoptions
{
class ChartZoom;
}

namespace skyrel
{

class MainWindow;
class SeriesStatsDialog;
class SummaryOptionsDialog;

class SummaryPlotsWindow : public QDialog
{
    Q_OBJECT
public:
    enum Page { TimePlot, BoxPlot, Histogram, Cumulative, Autocorrelation, RainProbability };
    enum Kind { MonthlySummary, MonthlyTimeSeries, YearlyTimeSeries };
    // Box plot parts, as the options dialog's rows 1-4 colour them.
    enum BoxPart { P0, P25P75, P50, P100 };

    // The summary files' span of a data kind.
    static SummarySpan span(Kind kind);

    explicit SummaryPlotsWindow(MainWindow &main);
    ~SummaryPlotsWindow() override;

    // Monthly summary on every page, from the prefix in SummaryFilePrefix.
    void initialize(); // Initialize
    void resetChart(); // InitChartData
    // The initialiser of a page's family for a data kind.
    void initFamily(Page family, Kind kind);
    // Loaders. Rows are 1-based, clamped to the section's rows and written back.
    void loadTimePlot(Kind kind, int startColumn, const QString &section, int variable);
    void loadBoxPlot(Kind kind);
    void loadHistogram(Kind kind, int &row, int index);
    void loadCumulative(Kind kind, int &row);
    void loadCorrelation(Kind kind, int &row);
    void loadRainProbability(Kind kind, int &row);
    // The up-down of a row-selected page redraws its current row.
    void stepRow(Page page);
    void setKind(Kind kind);

    Kind kind() const;
    Page page() const;
    void setPage(Page page);
    QChart *chart(Page page) const;
    QChartView *view(Page page) const;
    QLineSeries *timeSeries(int variable) const; // 1..4
    QBarSet *histogramSet(int index) const;      // 1..4
    QBoxPlotSeries *boxSeries() const { return m_box; }
    QLineSeries *cumulativeSeries() const { return m_cumulative; }
    QLineSeries *correlationSeries(int n) const { return m_correlation[std::size_t(n)]; }
    QBarSet *rainSet() const { return m_rain; }
    QSpinBox *rowSelector(Page page) const;
    // Box plot parts: shown together; colour and marks per part.
    QColor boxColour(BoxPart part) const { return m_boxColours[part]; }
    void setBoxColour(BoxPart part, const QColor &colour);
    bool boxMarks() const { return m_boxMarks; }
    void setBoxMarks(bool on) { m_boxMarks = on; }
    bool boxVisible() const;
    // The legend entry at a position of the active chart's legend; false when none is there.
    bool describeLegendEntry(int entry);
    void zoom(double percent);
    void cancelZoom();
    void scroll(bool horizontal, double percent);
    // Messages shown so far (also as information boxes).
    QStringList messages() const { return m_messages; }
    SummaryOptionsDialog *options() const { return m_options; }
    SeriesStatsDialog *seriesStats() const { return m_stats; }
    // Fills the options dialog from the active chart and shows it.
    void selectPlots();
    // Legend entries only for the shown series and bar sets.
    void refreshLegends();

    QString MeanPlotFile, BoxPlotFile, HistPlotFile, CumPlotFile, CorPlotFile, RFPPlotFile;
    QString BoxPlotSection, CumPlotSection, CorPlotSection, RFPPlotSection;
    std::array<QString, 4> HistPlotSections;

private:
    void message(const QString &text);
    bool fileThere(const QString &path);
    bool readLines(const QString &path, std::vector<std::string> &lines);
    void chartTitle(Page page, const QString &file, const QString &section);
    void setCategories(Page page, const QStringList &labels);
    void fitAxes(Page page);
    // Sets the page's row selector to the section's rows and keeps row within them.
    void limitRow(Page page, int rows, int &row);
    QString prefix() const;

    MainWindow &m_main;
    QComboBox *m_kind;
    QTabWidget *m_pages;
    std::array<QChart *, 6> m_charts{};
    std::array<QChartView *, 6> m_views{};
    std::array<QSpinBox *, 6> m_rows{};
    std::array<QLineSeries *, 4> m_time{};
    QBoxPlotSeries *m_box;
    QBarSeries *m_histogram;
    std::array<QBarSet *, 4> m_histSets{};
    QLineSeries *m_cumulative;
    std::array<QLineSeries *, 3> m_correlation{};
    QBarSeries *m_rainSeries;
    QBarSet *m_rain;
    std::array<QColor, 4> m_boxColours;
    bool m_boxMarks = false;
    QStringList m_messages;
    std::array<std::unique_ptr<toolcommon::plotoptions::ChartZoom>, 6> m_zoom;
    SummaryOptionsDialog *m_options;
    SeriesStatsDialog *m_stats;
};

} // namespace skyrel
