/*
 * Fills the six summary charts from the station's summary files. The data kind decides the span of
 * the files; initFamily then chooses a page's file and default section, calls its loader and sets
 * which series show, the axis titles and the legends. The loaders empty their series before
 * reading, so a failed read leaves an empty plot and puts the reason in a message. Loaders that
 * show one row of a section pass the row through limitRow, which keeps the page's selector within
 * that section, and stepRow runs them again when the selector moves.
 */
#include "weather_manager/ui/summary_plots_window.h"

#include "platform/text_io.h"
#include "tool_common/ui/plot_options/chart_state.h"
#include "weather_manager/core/summary_plot_rules.h"
#include "weather_manager/ui/summary_options_dialog.h"

#include <QBarSeries>
#include <QBarSet>
#include <QBoxPlotSeries>
#include <QBoxSet>
#include <QCategoryAxis>
#include <QChart>
#include <QComboBox>
#include <QFileInfo>
#include <QLineSeries>
#include <QSpinBox>
#include <QValueAxis>
#include <algorithm>

// The summary plots' data: each page's family initialised for a data kind, and the loaders
// that read a section (and row) of the station's summary statistics files into its series.
namespace skyrel
{

namespace po = toolcommon::plotoptions;

namespace
{
// Labels a category axis at the given x values, at most about sixteen of them.
void labelPoints(QCategoryAxis *axis, const std::vector<double> &xs, const QStringList &labels)
{
    // categoriesLabels returns a list of its own, so removing categories does not disturb the
    // loop. Labels kept from the previous load would stand at the x values of the old points.
    for (const QString &l : axis->categoriesLabels())
        axis->remove(l);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // The division rounds up, so labels thin out as the points increase: 12 points give step 1 and
    // 12 labels, 17 give step 2 and 9 labels, 100 give step 7 and 15 labels.
    const std::size_t step = std::max<std::size_t>(1, (xs.size() + 15) / 16);
    for (std::size_t i = 0; i < xs.size(); i += step) {
        // The axis identifies a category by its text and does not take the same text twice.
        // Trailing spaces keep repeated labels distinct while they look alike, so a second "Jan"
        // becomes "Jan ". An empty label, or one past the end of the list, is padded to at least
        // one blank.
        QString text = labels.value(int(i));
        while (text.isEmpty() || axis->categoriesLabels().contains(text))
            text += QLatin1Char(' ');
        axis->append(text, xs[i]);
    }
}
} // namespace

// Translates the window's data kind into the span that the file names and readers take. Whatever
// is not one of the two monthly kinds counts as yearly.
SummarySpan SummaryPlotsWindow::span(Kind kind)
{
    return kind == MonthlySummary      ? SummarySpan::Monthly
           : kind == MonthlyTimeSeries ? SummarySpan::MonthSeries
                                       : SummarySpan::Yearly;
}

// Brings the window to its starting state. setCurrentIndex does not emit activated, the signal
// that runs setKind, so the families are loaded once, by the loop here.
void SummaryPlotsWindow::initialize()
{
    m_kind->setCurrentIndex(MonthlySummary);
    resetChart();
    for (Page family : {TimePlot, BoxPlot, Histogram, Cumulative, Autocorrelation, RainProbability})
        initFamily(family, MonthlySummary);
}

// Builds starting file names from the prefix and returns the options dialog to its defaults,
// without loading data. Autocorrelation and rain probability share one file, histogram and
// cumulative distribution another. initFamily replaces these names with the ones for the chosen
// span.
void SummaryPlotsWindow::resetChart()
{
    const QString p = prefix();
    CorPlotFile = RFPPlotFile = p + QStringLiteral("ATA.SUM");
    MeanPlotFile = p + QStringLiteral("AMA.SUM");
    BoxPlotFile = p + QStringLiteral("APA.SUM");
    HistPlotFile = CumPlotFile = p + QStringLiteral("AHA.SUM");
    po::leftAxis(chart(TimePlot))->setTitleText(QStringLiteral(" "));
    m_options->reset();
}

// Serves both the kind list and calls from code. Setting the list matters beyond its display,
// because stepRow later takes the kind from it.
void SummaryPlotsWindow::setKind(Kind kind)
{
    m_kind->setCurrentIndex(kind);
    for (Page family : {TimePlot, BoxPlot, Histogram, Cumulative, Autocorrelation, RainProbability})
        initFamily(family, kind);
}

// Prepares one page with its default section and first row. The section field and file name must
// be set before the loader runs, and visibility before the legends are refreshed. If the file is
// missing, fileThere reports it and the page keeps its points and visibility, because the loader
// that would clear them is not reached.
void SummaryPlotsWindow::initFamily(Page family, Kind kind)
{
    const QString p = prefix();
    const SummarySpan fileSpan = span(kind);
    auto file = [&](SummaryKind k) { return summaryFileName(p, k, fileSpan); };
    switch (family) {
    case TimePlot: {
        MeanPlotFile = file(SummaryKind::Means);
        chart(TimePlot)->setTitle(QStringLiteral("Skyrel - ") + QFileInfo(MeanPlotFile).fileName());
        if (!fileThere(MeanPlotFile))
            return;
        // The column depends on the span. loadTimePlot gives it to timePlotStatistic together with
        // the same span to obtain the index into a point's values.
        loadTimePlot(kind, timePlotColumn(fileSpan, 0), QStringLiteral("*TMAXALL"), 1);
        // Only variable 1 is loaded here. The other lines are hidden because they may still hold
        // points of an earlier kind.
        for (int i = 1; i <= 4; ++i)
            timeSeries(i)->setVisible(i == 1);
        po::leftAxis(chart(TimePlot))->setTitleText(QStringLiteral("Temperature (°C)"));
        fitAxes(TimePlot);
        break;
    }
    case BoxPlot:
        BoxPlotFile = file(SummaryKind::Percentiles);
        if (!fileThere(BoxPlotFile))
            return;
        BoxPlotSection = QStringLiteral("*TMAXALL");
        loadBoxPlot(kind);
        m_box->setVisible(true);
        po::leftAxis(chart(BoxPlot))->setTitleText(QStringLiteral("Temperature (°C)"));
        break;
    case Histogram: {
        HistPlotFile = file(SummaryKind::Histogram);
        if (!fileThere(HistPlotFile))
            return;
        // The entries follow the bar sets' order, entry 0 belonging to set 1. All four are filled
        // although only set 1 is loaded now, because stepRow loads every set.
        HistPlotSections = {QStringLiteral("*TMAXALL"), QStringLiteral("*TMINALL"),
                            QStringLiteral("*RAINALL"), QStringLiteral("*SRADALL")};
        if (kind == MonthlyTimeSeries) {
            // Moving the selector emits valueChanged, which would run stepRow and load all four
            // sets before the load below.
            const QSignalBlocker block(m_rows[Histogram]);
            m_rows[Histogram]->setValue(1);
        }
        // The loader takes the row by reference, as limitRow may lower it, so a variable is needed
        // here.
        int row = 1;
        loadHistogram(kind, row, 1);
        for (int i = 1; i <= 4; ++i)
            po::setShown(histogramSet(i), i == 1);
        po::bottomAxis(chart(Histogram))->setTitleText(QStringLiteral("Temperature (°C)"));
        po::leftAxis(chart(Histogram))->setTitleText(QStringLiteral("Frequency"));
        fitAxes(Histogram);
        break;
    }
    case Cumulative: {
        // The cumulative curve is worked out from histogram counts, so this page reads the same
        // kind of file as the histogram.
        CumPlotFile = file(SummaryKind::Histogram);
        if (!fileThere(CumPlotFile))
            return;
        CumPlotSection = QStringLiteral("*TMAXALL");
        int row = 1;
        loadCumulative(kind, row);
        m_cumulative->setVisible(true);
        po::bottomAxis(chart(Cumulative))->setTitleText(QStringLiteral("Temperature (°C)"));
        po::leftAxis(chart(Cumulative))->setTitleText(QStringLiteral("Probability"));
        fitAxes(Cumulative);
        break;
    }
    case Autocorrelation: {
        CorPlotFile = file(SummaryKind::Correlation);
        if (!fileThere(CorPlotFile))
            return;
        CorPlotSection = QStringLiteral("*TMAXALL");
        int row = 1;
        loadCorrelation(kind, row);
        for (QLineSeries *s : m_correlation)
            s->setVisible(true);
        po::leftAxis(chart(Autocorrelation))->setTitleText(QStringLiteral("Correlation"));
        po::bottomAxis(chart(Autocorrelation))->setTitleText(QStringLiteral("Lag Days"));
        fitAxes(Autocorrelation);
        break;
    }
    case RainProbability: {
        RFPPlotFile = file(SummaryKind::Correlation);
        if (!fileThere(RFPPlotFile))
            return;
        RFPPlotSection = QStringLiteral("*RAINALL");
        int row = 1;
        loadRainProbability(kind, row);
        // The monthly time series leaves the bars as they were.
        if (kind != MonthlyTimeSeries)
            m_rainSeries->setVisible(true);
        po::leftAxis(chart(RainProbability))->setTitleText(QStringLiteral("Probability"));
        po::bottomAxis(chart(RainProbability))->setTitleText(QStringLiteral("Rain"));
        fitAxes(RainProbability);
        break;
    }
    }
    refreshLegends();
}

void SummaryPlotsWindow::limitRow(Page page, int rows, int &row)
{
    // A row past the section's last is its last; without rows the selector stays.
    if (rows <= 0)
        return;
    // Both setMaximum and setValue can change the value and emit valueChanged, which would start
    // stepRow in the middle of the load that called this method. With 12 rows and row 15, the
    // maximum, the selector and the caller's row all become 12.
    const QSignalBlocker block(m_rows[std::size_t(page)]);
    m_rows[std::size_t(page)]->setMaximum(rows);
    row = std::min(row, rows);
    m_rows[std::size_t(page)]->setValue(row);
}

// Plots one statistic of a section as the line of variable 1 to 4. The line is cleared before the
// checks, so a missing file, a failed read or a column without a statistic leaves it blank. The
// four lines share the bottom axis, whose labels come from the line loaded last.
void SummaryPlotsWindow::loadTimePlot(Kind kind, int startColumn, const QString &section,
                                      int variable)
{
    QLineSeries *target = timeSeries(variable);
    target->clear();
    if (!fileThere(MeanPlotFile))
        return;
    std::vector<SummaryPoint> points;
    const platform::Status read =
        readSummarySeries(MeanPlotFile, SummaryKind::Means, span(kind), section, points);
    if (!read) {
        message(read.message);
        return;
    }
    const int index = timePlotStatistic(span(kind), startColumn);
    if (index < 0)
        return;
    std::vector<double> xs;
    QStringList labels;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The monthly summary is spaced by position, 0, 1, 2 and so on; the time series use the x
        // of each point. The label list gets the same x, which keeps labels under their points.
        const double x = kind == MonthlySummary ? double(i) : points[i].x;
        target->append(x, points[i].values[std::size_t(index)]);
        xs.push_back(x);
        labels << points[i].label;
    }
    auto *axis = qobject_cast<QCategoryAxis *>(po::bottomAxis(chart(TimePlot)));
    fitAxes(TimePlot);
    if (axis)
        labelPoints(axis, xs, labels);
}

// Draws one box per point of BoxPlotSection. The title is set before the file check, so it names
// the file and section even when nothing can be read.
void SummaryPlotsWindow::loadBoxPlot(Kind kind)
{
    m_box->clear();
    chartTitle(BoxPlot, BoxPlotFile, BoxPlotSection);
    if (!fileThere(BoxPlotFile))
        return;
    std::vector<SummaryPoint> points;
    const platform::Status read = readSummarySeries(BoxPlotFile, SummaryKind::Percentiles,
                                                    span(kind), BoxPlotSection, points);
    if (!read) {
        message(read.message);
        return;
    }
    QStringList labels;
    double low = 0, high = 0;
    for (const SummaryPoint &p : points) {
        // P0, P25, P50, P75, P100: whiskers, box and median.
        auto *set =
            new QBoxSet(p.values[0], p.values[1], p.values[2], p.values[3], p.values[4], p.label);
        // The series takes ownership of the set; the clear() above deletes those of the previous
        // load.
        m_box->append(set);
        labels << p.label;
        const auto [lo, hi] = std::minmax_element(p.values.begin(), p.values.end());
        // The label just added makes the size 1 for the first point, which then supplies the
        // starting low and high. The zeros from the declaration therefore never enter the range.
        low = labels.size() == 1 ? *lo : std::min(low, *lo);
        high = labels.size() == 1 ? *hi : std::max(high, *hi);
    }
    setCategories(BoxPlot, labels);
    // The automatic ends of the value axis follow the boxes, which chart_state does not measure.
    QAbstractAxis *axis = po::leftAxis(chart(BoxPlot));
    if (!points.empty() && po::isAutoMinimum(axis) && po::isAutoMaximum(axis)) {
        // The margin is 5 % of the spread, so values from 10 to 30 give an axis from 9 to 31. If
        // all values are equal, a margin of 1 gives the range some width.
        const double margin = high > low ? (high - low) * 0.05 : 1;
        static_cast<QValueAxis *>(axis)->setRange(low - margin, high + margin);
    }
}

// Loads one row of a section into bar set 1 to 4. The set is emptied first, while its label, the
// categories and the title change only after the file has been read. The caller's row comes back
// limited to the rows of the section.
void SummaryPlotsWindow::loadHistogram(Kind kind, int &row, int index)
{
    QBarSet *set = histogramSet(index);
    set->remove(0, set->count());
    const QString section = HistPlotSections[std::size_t(index - 1)];
    std::vector<std::string> lines;
    if (!readLines(HistPlotFile, lines))
        return;
    limitRow(Histogram, countSummaryRows(lines, SummaryKind::Histogram, section), row);
    QStringList messages;
    const HistogramRow r = readHistogramRow(lines, span(kind), section, row, messages);
    for (const QString &m : messages)
        message(m);
    QStringList labels;
    for (std::size_t k = 0; k < r.counts.size(); ++k) {
        // Class k starts k widths above the lower bound: with bound 0 and width 5, class 3 starts
        // at 15.
        const int lower = r.lowerBound + int(k) * r.classWidth;
        set->append(r.counts[k]);
        labels << histogramClassLabel(lower, r.classWidth);
    }
    // The four sets share one category axis, so a row without classes leaves the existing labels
    // for the other sets.
    if (!r.counts.empty())
        setCategories(Histogram, labels);
    // Drops the asterisk and keeps up to seven characters: "*TMAXALL" becomes "TMAXALL" and
    // "*RAIN" becomes "RAIN".
    set->setLabel(section.mid(1, 7));
    chartTitle(Histogram, HistPlotFile, summaryRowTitle(span(kind), row, r.label));
    fitAxes(Histogram);
}

// Draws one histogram row as a curve of cumulative probability. The section goes into the chart's
// title, the row into the series name and so into the legend.
void SummaryPlotsWindow::loadCumulative(Kind kind, int &row)
{
    m_cumulative->clear();
    chartTitle(Cumulative, CumPlotFile, CumPlotSection);
    std::vector<std::string> lines;
    if (!readLines(CumPlotFile, lines))
        return;
    limitRow(Cumulative, countSummaryRows(lines, SummaryKind::Histogram, CumPlotSection), row);
    QStringList messages;
    const HistogramRow r = readHistogramRow(lines, span(kind), CumPlotSection, row, messages);
    for (const QString &m : messages)
        message(m);
    std::vector<double> xs;
    QStringList labels;
    const std::vector<CumulativePoint> points = cumulativeDistribution(r);
    for (std::size_t k = 0; k < points.size(); ++k) {
        // Points stand at positions 0, 1, 2 and so on, not at the class bounds; the class texts
        // appear as axis labels.
        m_cumulative->append(double(k), points[k].probability);
        xs.push_back(double(k));
        labels << points[k].label;
    }
    m_cumulative->setName(summaryRowTitle(span(kind), row, r.label));
    if (auto *axis = qobject_cast<QCategoryAxis *>(po::bottomAxis(chart(Cumulative)))) {
        fitAxes(Cumulative);
        labelPoints(axis, xs, labels);
    }
}

void SummaryPlotsWindow::loadCorrelation(Kind kind, int &row)
{
    for (QLineSeries *s : m_correlation)
        s->clear();
    chartTitle(Autocorrelation, CorPlotFile, CorPlotSection);
    std::vector<std::string> lines;
    if (!readLines(CorPlotFile, lines))
        return;
    limitRow(Autocorrelation, countSummaryRows(lines, SummaryKind::Correlation, CorPlotSection),
             row);
    QStringList messages;
    const CorrelationRow r = readCorrelationRow(lines, span(kind), CorPlotSection, row, messages);
    for (const QString &m : messages)
        message(m);
    std::vector<double> xs;
    QStringList labels;
    // values[0] holds the band, so lags 0 to 5 are found in values[1] to values[6].
    for (int lag = 0; lag <= 5; ++lag) {
        m_correlation[0]->append(lag, r.values[std::size_t(lag + 1)]);
        xs.push_back(lag);
        labels << (lag == 0 ? QStringLiteral(" ") : QString::number(lag));
    }
    const double band = r.values[0];
    // The band is two level lines across all lags: a value of 0.2 draws them at 0.2 and -0.2.
    m_correlation[1]->append({QPointF(0, band), QPointF(5, band)});
    m_correlation[2]->append({QPointF(0, -band), QPointF(5, -band)});
    m_correlation[0]->setName(r.label);
    if (auto *axis = qobject_cast<QCategoryAxis *>(po::bottomAxis(chart(Autocorrelation)))) {
        fitAxes(Autocorrelation);
        labelPoints(axis, xs, labels);
    }
}

void SummaryPlotsWindow::loadRainProbability(Kind kind, int &row)
{
    m_rain->remove(0, m_rain->count());
    chartTitle(RainProbability, RFPPlotFile, RFPPlotSection);
    std::vector<std::string> lines;
    if (!readLines(RFPPlotFile, lines))
        return;
    limitRow(RainProbability, countSummaryRows(lines, SummaryKind::Correlation, RFPPlotSection),
             row);
    QStringList messages;
    const CorrelationRow r = readCorrelationRow(lines, span(kind), RFPPlotSection, row, messages);
    for (const QString &m : messages)
        message(m);
    // Bars and the category names below are matched by position alone, so the names must keep the
    // order of the row's values.
    for (double v : r.values)
        m_rain->append(v);
    setCategories(RainProbability,
                  {QStringLiteral("PW"), QStringLiteral("PWW"), QStringLiteral("PDW"),
                   QStringLiteral("PWWW"), QStringLiteral("PDWW"), QStringLiteral("PWDW"),
                   QStringLiteral("PDDW")});
    m_rainSeries->setName(r.label);
    m_rain->setLabel(r.label);
    fitAxes(RainProbability);
}

// Reloads a page after its row selector moved. The loaders correct the selector with its signals
// blocked, so they do not start this method again.
void SummaryPlotsWindow::stepRow(Page page)
{
    const Kind k = kind();
    int row = m_rows[std::size_t(page)]->value();
    switch (page) {
    case Histogram:
        for (int index = 1; index <= 4; ++index) {
            // limitRow may have lowered the selector for the set before. From row 12, a first
            // section with 10 rows makes the following sets start from row 10.
            row = m_rows[Histogram]->value();
            loadHistogram(k, row, index);
        }
        break;
    case Cumulative:
        loadCumulative(k, row);
        break;
    case Autocorrelation:
        loadCorrelation(k, row);
        break;
    case RainProbability:
        loadRainProbability(k, row);
        break;
    default:
        break;
    }
}

} // namespace skyrel
