/*
 * Converts between a statistic's index and its field column, and turns histogram rows into labels
 * and running shares of the row total; the functions keep no state between calls.
 */
#include "weather_manager/core/summary_plot_rules.h"

#include <algorithm>

namespace skyrel
{

namespace
{
int firstTimePlotColumn(SummarySpan span)
{
    return span == SummarySpan::Monthly ? 8 : span == SummarySpan::MonthSeries ? 29 : 22;
}

QString classBound(int value)
{
    return QStringLiteral("%1").arg(value, 2);
}
} // namespace

int timePlotColumn(SummarySpan span, int statistic)
{
    return firstTimePlotColumn(span) + 7 * statistic;
}

int timePlotStatistic(SummarySpan span, int column)
{
    const int offset = column - firstTimePlotColumn(span);
    // In the monthly summary column 22 has offset 14 and gives statistic 2; column 36 would give
    // 4, past kurtosis, so it is refused.
    if (offset < 0 || offset % 7 != 0 || offset / 7 > 3)
        return -1;
    return offset / 7;
}

QString histogramClassLabel(int lower, int width)
{
    return classBound(lower) + QLatin1Char('-') + classBound(lower + width);
}

std::vector<CumulativePoint> cumulativeDistribution(const HistogramRow &row)
{
    std::vector<CumulativePoint> points;
    double sum = 0;
    const std::size_t classes = std::min<std::size_t>(row.counts.size(), 22);
    for (std::size_t k = 0; k < classes; ++k) {
        sum += row.counts[k];
        // Class k ends at lowerBound + (k + 1) * classWidth: from 0 with width 5, total 10 and
        // counts 2 and 3, the points are 5 at 0.2 and 10 at 0.5.
        points.push_back({classBound(row.lowerBound + int(k + 1) * row.classWidth),
                          row.total > 0 ? sum / row.total : 0.0});
    }
    return points;
}

QString summaryRowTitle(SummarySpan span, int row, const QString &label)
{
    static const char *const Months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL",
                                         "AUG", "SEP", "OCT", "NOV", "DEC", "ALL"};
    if (span == SummarySpan::Monthly && row >= 1 && row <= 13)
        return QString::fromLatin1(Months[row - 1]);
    return label;
}

} // namespace skyrel
