#pragma once
// Widget-free data of the biophysical plots and views: the figures of each treatment for one
// variable, the box-plot bars, the cumulative curves and the mean-variance points.
#include "common/statistics/stats.h"
#include "formats/summary/dataset.h"

#include <QString>
#include <vector>

namespace analysis
{

// The nine figures of every treatment for the variable at a LIST index (missing values left out).
std::vector<stats::Percentiles> treatmentStats(const summary::SeasonalDataSet &data, int listIndex);
// The same with the counts of values used and read.
std::vector<stats::TreatmentFigures> treatmentFigures(const summary::SeasonalDataSet &data,
                                                      int listIndex);

// One box: a transparent base up to the minimum, then three stacked bars and the median star.
struct BoxPlotEntry {
    int treatment = 0; // 1-based position in the file (the axis label)
    QString label;     // shown instead of the treatment number when set
    double minimum = 0, lowerBar = 0, middleBar = 0, upperBar = 0, median = 0;
    // Bar labels: the value at the top of each bar.
    double p25 = 0, p75 = 0, maximum = 0;
};
std::vector<BoxPlotEntry> boxPlot(const std::vector<stats::Percentiles> &figures,
                                  const std::vector<bool> &ticked);

// Cumulative probability curves: the sorted values of each ticked treatment against k / (n - 1).
// At most MaxCurves are drawn; later ticked treatments are left out.
inline constexpr int MaxCurves = 10;
struct Curve {
    int treatment = 0; // 0-based
    QString title;
    std::vector<double> x, y;
};
std::vector<Curve> cumulativeCurves(const std::vector<std::vector<double>> &samples,
                                    const std::vector<bool> &ticked,
                                    const std::vector<QString> &titles);

// Mean against variance, one point per ticked treatment, highest mean first.
struct MeanVariancePoint {
    int treatment = 0; // 1-based position, the point's label
    double variance = 0, mean = 0;
};
std::vector<MeanVariancePoint> meanVariance(const std::vector<stats::Percentiles> &figures,
                                            const std::vector<bool> &ticked);

// The value-axis label under an offset (economic box plot): value + offset, truncated toward
// zero; unchanged text when the offset is 0.
QString offsetAxisLabel(double value, double offset);

// A value as the charts label it ("###0.###"): up to three decimals, no trailing zeros, rounded
// as the reports round their figures.
QString valueLabel(double value);

} // namespace analysis
