#pragma once
// What the summary plots take from a row of the summary statistics files: the time plot's
// field columns, the histogram's class labels, the cumulative distribution and the page titles.
#include "weather_manager/core/summary_files.h"

#include <QString>
#include <vector>

namespace skyrel
{

// The means file's statistic fields (0 mean, 1 standard deviation, 2 skewness, 3 kurtosis) are
// 7 columns apart; the first starts at column 8 (monthly summary), 29 (monthly time series) or
// 22 (yearly).
int timePlotColumn(SummarySpan span, int statistic);
// The statistic whose field starts at a column; -1 when none starts there.
int timePlotStatistic(SummarySpan span, int column);

// A histogram class as "lower-upper", each bound whole and right-aligned in two characters.
QString histogramClassLabel(int lower, int width);

// The cumulative probability at the upper bound of each of the first 22 classes; a row without
// any count has no distribution and gives 0 everywhere.
struct CumulativePoint {
    QString label; // the class's upper bound
    double probability = 0;
};
std::vector<CumulativePoint> cumulativeDistribution(const HistogramRow &row);

// The title of a histogram or cumulative row: the month (JAN..DEC, ALL for row 13) in the
// monthly summary, else the row's own label.
QString summaryRowTitle(SummarySpan span, int row, const QString &label);

} // namespace skyrel
