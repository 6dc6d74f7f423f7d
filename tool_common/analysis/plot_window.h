#pragma once
// The one chart window of the analysis programs ("Plot"): four chart pages that the plot commands
// fill, zoom, pan, print, save and copy, and the plot-options dialog that edits the chart shown.
#include "common/analysis/economic_figures.h"
#include "common/analysis/plot_data.h"
#include "platform/status.h"

#include "tool_common/ui/plot_options/plot_options_dialog.h"

#include <QDialog>
#include <QRectF>
#include <QString>
#include <functional>

class QAbstractSeries;
class QBarSet;
class QCategoryAxis;
class QGraphicsSimpleTextItem;
class QChart;
class QChartView;
class QLineSeries;
class QScatterSeries;
class QStackedBarSeries;
class QStackedWidget;

namespace toolcommon
{
class Desktop;
class MainFormServices;
} // namespace toolcommon

namespace analysis::ui
{

class PlotWindow : public QDialog, public toolcommon::plotoptions::PlotOptionsHost
{
    Q_OBJECT
public:
    enum Page { BoxPlotPage = 0, MeanVariancePage = 1, CumulativePage = 2, RangePage = 3 };

    // desktop: the main window's service, which asks where pictures are saved.
    PlotWindow(toolcommon::MainFormServices *services, toolcommon::Desktop &desktop,
               QWidget *parent = nullptr);

    // The plot-options dialog's view of the window.
    int chartPage() const override;
    QChart *chart(int number) const override;
    QAbstractSeries *series(int number) const override;
    QBarSet *barSet(int number) const override;

    void setPage(int page);
    toolcommon::plotoptions::PlotOptionsDialog &options() { return *m_options; }

    // Fillers: each clears its page, fills it and selects it; the caller then shows the window.
    void showBoxPlot(const std::vector<BoxPlotEntry> &boxes, const QString &title,
                     const QString &leftTitle, const QString &bottomTitle);
    void showCumulative(const std::vector<Curve> &curves, const QString &title,
                        const QString &leftTitle, const QString &bottomTitle);
    // Legend entries read "n - name" with the names given per treatment (1-based index n).
    void showMeanVariance(const std::vector<MeanVariancePoint> &points,
                          const std::vector<QString> &treatmentNames, const QString &title,
                          const QString &leftTitle, const QString &bottomTitle);

    // Page 3, the range chart of the economic box plot: for every treatment, at its number, the
    // minimum, an arrow both ways from the 25th to the 75th percentile, the median and the
    // maximum.
    void showRangePlot(const std::vector<RangeEntry> &entries, const QString &title,
                       const QString &leftTitle, const QString &bottomTitle);
    const std::vector<QAbstractSeries *> &rangeSeries() const { return m_rangeSeries; }

    // The value label of an E-V point (in the order shown), where the chart draws it; empty
    // when the label is hidden for want of room or with the series' labels off.
    QRectF meanVarianceLabelRect(int point) const;
    QString meanVarianceLabelText(int point) const;

    // Value labels of the box plot shown as value + offset, truncated (economic box plot).
    void setAxisLabelOffset(double offset);
    double axisLabelOffset() const { return m_offset; }
    // The left-axis label texts of the box plot, for a look at what the user sees.
    QStringList boxPlotValueLabels() const;
    // The value labels the box plot shows (the median stars' and the bars' whose "Labels" are
    // ticked), as the user reads them.
    QStringList boxPlotPointLabels() const;
    // The same for the cumulative plot's points, of the lines whose "Labels" are ticked.
    QStringList cumulativePointLabels() const;
    // The box plot's category axis: one label per box.
    QCategoryAxis *boxCategoryAxis() const { return m_boxTreatmentAxis; }

    // Zoom, pan and full extent of the current chart.
    void zoom(double factor);
    void fullExtent();
    void scrollHorizontal(double percent);
    void scrollVertical(double percent);

    // Output of the current chart.
    platform::Status saveBitmap(const QString &path) const;
    platform::Status saveSvg(const QString &path) const;
    void copyBitmap() const;
    void copySvg() const;

    // F8 and F9 act only while the host shows its economic page; F8 shows its data grid.
    std::function<bool()> economicPageShown;
    std::function<void()> showDataGrid;
    QString programFolder;
    // Where pictures are saved by default: the folder of the data plotted, when known.
    std::function<QString()> dataFolder;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *chartPageWidget(QChart *chart, QChartView *&view);
    void buildCharts();
    void fitCategoryLabels();
    void spaceMeanVarianceLabels();
    void placeBoxLabels();
    void placeCumulativeLabels();
    void relabelValueAxis();
    void printChart();
    QString saveFolder() const;
    void saveBitmapAs();
    void saveSvgAs();
    QChartView *currentView() const;

    toolcommon::MainFormServices *m_services;
    toolcommon::Desktop &m_desktop;
    QStackedWidget *m_pages = nullptr;
    QChart *m_charts[4] = {};
    QChartView *m_views[4] = {};
    QAbstractSeries *m_series[17] = {};
    QStackedBarSeries *m_boxBars = nullptr;
    QBarSet *m_boxSets[4] = {}; // transparent base, 0-25, 25-75, 75-100
    QCategoryAxis *m_boxValueAxis = nullptr;
    QCategoryAxis *m_boxTreatmentAxis = nullptr;
    std::vector<QScatterSeries *> m_legendEntries;
    std::vector<QGraphicsSimpleTextItem *> m_evLabels;   // children of the E-V chart
    std::vector<QGraphicsSimpleTextItem *> m_boxLabels;  // children of the box plot
    std::vector<QGraphicsSimpleTextItem *> m_lineLabels; // children of the cumulative plot
    std::vector<QAbstractSeries *> m_rangeSeries;
    toolcommon::plotoptions::PlotOptionsDialog *m_options = nullptr;
    double m_offset = 0;
    bool m_relabelling = false;
};

} // namespace analysis::ui
