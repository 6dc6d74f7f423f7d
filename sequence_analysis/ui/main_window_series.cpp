// Zidador's biophysical commands: the summary data, the time series with its trend, and the
// plots of a variable over the whole run or year by year.
#include "sequence_analysis/ui/main_window.h"

#include "sequence_analysis/ui/time_series_view.h"

#include "common/analysis/economic_figures.h"
#include "common/analysis/plot_data.h"
#include "sequence_analysis/core/analysis_choice.h"
#include "tool_common/analysis/plot_window.h"
#include "tool_common/analysis/regression_windows.h"
#include "tool_common/analysis/views.h"

#include "tool_common/ui/message_box.h"

#include <QButtonGroup>
#include <QChart>
#include <QListWidget>

namespace zidador::ui
{

// Gathers a table for each ticked variable, one row per ticked treatment, and shows it in the
// shared variable window before going on to the next. The ticks are read once, so the tables cover
// the same treatments.
void MainWindow::viewSummaryData()
{
    const std::vector<bool> on = ticked(SimulationPage);
    forTickedVariables([&](int i) {
        std::vector<analysis::ui::VariableRow> rows;
        for (int t = 0; t < m_data.treatmentCount(); ++t) {
            if (!on[size_t(t)])
                continue;
            const SequenceTreatment &tr = m_data.treatments[size_t(t)];
            rows.push_back(analysis::ui::variableRow(tr.number, tr.name, tr.field, tr.crop,
                                                     m_data.treatmentFigures(i, t)));
        }
        m_variableView->fill(QStringLiteral("Variable: ") + m_data.variables()[size_t(i)].label,
                             rows);
        showModal(*m_variableView);
    });
}

// Hands the regression window one point per row of m_rows: the row's date as a fractional year
// against its mean. x, y and texts are parallel, so a row must add to all three or to none.
void MainWindow::showTrend(const QString &caption)
{
    std::vector<double> x, y;
    std::vector<QString> texts;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        x.push_back(fractionalYear(m_rows[i].key()));
        y.push_back(m_rows[i].figures.mean);
        // Nine characters wide with one decimal: 1234.56 becomes "1234.6" after three spaces.
        texts.push_back(QString::asprintf("%9.1f", m_rows[i].figures.mean));
    }
    m_regression->setData(x, y, texts, QStringLiteral("Year"));
    m_regression->setWindowTitle(caption);
}

void MainWindow::viewTimeSeries()
{
    // For each variable, m_rows is replaced first, then the view and the regression are filled
    // from it, and only then is the view shown. Another order would pair the view with the trend
    // of an earlier variable.
    forTickedVariables([this](int i) {
        const QString label = m_data.variables()[size_t(i)].label;
        m_rows = variableTimeSeries(m_data, i, ticked(SimulationPage));
        m_timeSeries->fill(QStringLiteral("Variable: ") + label, m_data, m_rows);
        showTrend(QStringLiteral("Regression of ") + label);
        showModal(*m_timeSeries);
    });
}

// Expects one sample per treatment of the data set, ticked or not. The ticks of the given page,
// the names and the figures are matched to the samples by position.
void MainWindow::plotSummary(const std::vector<std::vector<double>> &samples, const QString &title,
                             const QString &label, int type, int page)
{
    const std::vector<bool> on = ticked(page);
    std::vector<stats::Percentiles> figures;
    // Figures are worked out for unticked treatments too. That keeps the indexes aligned, and it
    // means the box plot offset below is taken over the whole set and does not move with the
    // ticks.
    for (const auto &s : samples)
        figures.push_back(stats::tukeyPercentiles(s));
    std::vector<QString> names;
    for (const QString &n : treatmentNames())
        names.push_back(n);
    // Must stand before the switch: a variance or coefficient of variation type has no case there
    // and would be drawn as a box plot by the default branch.
    if (!summaryPlotAvailable(PlotKind(type))) {
        toolcommon::showInformation(this, QStringLiteral("This option is not available."));
        return;
    }
    switch (type) {
    case CumulativePlot: {
        // The samples are const and the curves are built from ascending values, so a copy is
        // sorted.
        std::vector<std::vector<double>> sorted = samples;
        for (auto &s : sorted)
            std::sort(s.begin(), s.end());
        m_plot->showCumulative(analysis::cumulativeCurves(sorted, on, names), title,
                               QStringLiteral("Cumulative Probability"), label);
        showModal(*m_plot);
        break;
    }
    case MeanVariancePlot:
        m_plot->showMeanVariance(analysis::meanVariance(figures, on), names, title,
                                 QStringLiteral("Mean"), QStringLiteral("Variance"));
        // Passes on the number of ticked treatments: true, false, true gives 2.
        showMeanVariancePlot(int(std::count(on.begin(), on.end(), true)));
        break;
    default: {
        // The figures are raised by the offset before drawing, and the axis labels are then given
        // the same offset. The two must use one value, or the labels would not fit the boxes.
        const double offset = analysis::boxPlotOffset(figures);
        m_plot->showBoxPlot(analysis::boxPlot(analysis::raised(figures, offset), on), title, label,
                            QStringLiteral("Treatment"));
        m_plot->setAxisLabelOffset(offset);
        showModal(*m_plot);
    }
    }
}

// Draws one curve, point or box per row. The rows already hold only what the caller selected, so
// the ticks play no part here.
void MainWindow::plotTimeSeries(const std::vector<TimeSeriesRow> &rows, const QString &title,
                                const QString &label, int type)
{
    // The titles follow the rows by position, each made of the trimmed treatment name, " - " and
    // the row's own text.
    std::vector<QString> titles;
    for (const TimeSeriesRow &r : rows)
        titles.push_back(m_data.treatments[size_t(r.treatment)].name.trimmed() +
                         QStringLiteral(" - ") + r.text());
    std::vector<stats::Percentiles> figures;
    for (const TimeSeriesRow &r : rows)
        figures.push_back(r.figures);
    // The plot functions expect a selection, so every row is marked as chosen.
    const std::vector<bool> all(rows.size(), true);
    switch (type) {
    case CumulativePlot: {
        // The values go in as each row holds them in sorted; unlike plotSummary(), this branch
        // does no sorting of its own.
        std::vector<std::vector<double>> samples;
        for (const TimeSeriesRow &r : rows)
            samples.push_back(r.sorted);
        m_plot->showCumulative(analysis::cumulativeCurves(samples, all, titles), title,
                               QStringLiteral("Cumulative Probability"), label);
        break;
    }
    case MeanVariancePlot:
    case VariancePlot:
    case CvPlot: {
        // The three plots share one point type. With a standard deviation of 2 and a mean of 8,
        // the E-V plot stores variance 4 and mean 8, the variance plot stores the row's position
        // in time and 4, and the CV plot the position and 2 / 8 * 100 = 25.
        std::vector<analysis::MeanVariancePoint> points;
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto &f = rows[i].figures;
            // A mean of zero would make the coefficient of variation divide by zero, so the row is
            // left out. The others keep their numbers, since i + 1 counts rows and not points: if
            // row 2 drops out, row 3 is still 3.
            if (type == CvPlot && f.mean == 0)
                continue;
            const double v = f.sd * f.sd;
            if (type == MeanVariancePlot)
                points.push_back({int(i + 1), v, f.mean});
            else
                points.push_back({int(i + 1), rows[i].position(),
                                  type == VariancePlot ? v : f.sd / f.mean * 100});
        }
        // Rows are dropped only for the CV plot, so only that plot needs the message. Returning
        // here also keeps an empty window from being shown.
        if (type == CvPlot && points.empty()) {
            toolcommon::showInformation(
                this, QStringLiteral("CV plots can not be plotted if all values are zero."));
            return;
        }
        // Sorts from the highest to the lowest value. The field called mean holds the variance or
        // the CV in those two plots, so there the sort goes by that figure. Equal values keep
        // their row order, and titles is left unsorted because each point carries its row number.
        std::stable_sort(points.begin(), points.end(),
                         [](const auto &a, const auto &b) { return a.mean > b.mean; });
        const QString kind = type == MeanVariancePlot ? QStringLiteral("E-V Plot of ")
                             : type == VariancePlot
                                 ? QStringLiteral("Variance Plot of ")
                                 : QStringLiteral("Coefficient of Variation Plot of ");
        // The window prefixes "E-V Plot of "; the other two name themselves.
        m_plot->showMeanVariance(points, titles, title,
                                 type == MeanVariancePlot ? QStringLiteral("Mean")
                                 : type == VariancePlot   ? QStringLiteral("Variance")
                                                          : QStringLiteral("CV, %"),
                                 type == MeanVariancePlot ? QStringLiteral("Variance")
                                                          : QStringLiteral("Year"));
        // Set after showMeanVariance(), so that this title replaces the one the window has given
        // itself.
        m_plot->chart(2)->setTitle(kind + title);
        break;
    }
    default: {
        const double offset = analysis::boxPlotOffset(figures);
        std::vector<analysis::BoxPlotEntry> boxes =
            analysis::boxPlot(analysis::raised(figures, offset), all);
        // Each box under its year. A year that holds several treatments names the treatment
        // (its number) after the year, and the day only where one treatment has two rows in
        // that year: a short label that still tells every box apart.
        for (size_t i = 0; i < boxes.size(); ++i) {
            // Goes through the rows again on each call, and the row itself is counted, hence the
            // tests for more than 1. Treatment 1 on days 120 and 300 of 1990 gives "1990 T1 d120"
            // and "1990 T1 d300"; treatments 1 and 2 with one row each give "1990 T1" and "1990
            // T2"; a year with a single row stays "1991".
            auto count = [&](auto same) { return std::count_if(rows.begin(), rows.end(), same); };
            const TimeSeriesRow &r = rows[i];
            QString text = QString::number(r.year);
            if (count([&](const TimeSeriesRow &o) { return o.year == r.year; }) > 1)
                text += QStringLiteral(" T%1").arg(m_data.treatments[size_t(r.treatment)].number);
            if (count([&](const TimeSeriesRow &o) {
                    return o.year == r.year && o.treatment == r.treatment;
                }) > 1)
                text += QStringLiteral(" d%1").arg(r.day);
            boxes[i].label = text;
        }
        m_plot->showBoxPlot(boxes, title, label, QStringLiteral("Year"));
        m_plot->setAxisLabelOffset(offset);
    }
    }
    showModal(*m_plot);
}

// Reads the ticks, graph type and analysis once and applies them to each ticked variable in turn.
// plotStarts() can end the command before any data is gathered.
void MainWindow::plotVariables()
{
    const std::vector<bool> on = ticked(SimulationPage);
    if (!plotStarts(on))
        return;
    const int type = m_graphType[SimulationPage]->checkedId();
    const bool series = m_analysis[SimulationPage]->checkedId() == TimeSeries;
    forTickedVariables([&](int i) {
        const auto &v = m_data.variables()[size_t(i)];
        if (series) {
            // Each pass overwrites m_rows, so after several variables it holds the rows of the
            // last one.
            m_rows = variableTimeSeries(m_data, i, on);
            plotTimeSeries(m_rows, v.description, v.label, type);
        } else {
            std::vector<std::vector<double>> samples;
            // Unticked treatments are included on purpose: plotSummary() selects by position, and
            // leaving one out would shift the later samples onto the wrong names and ticks.
            for (int t = 0; t < m_data.treatmentCount(); ++t)
                samples.push_back(m_data.treatmentValues(i, t));
            plotSummary(samples, v.description, v.label, type, SimulationPage);
        }
    });
}

} // namespace zidador::ui
