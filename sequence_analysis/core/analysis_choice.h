#pragma once
// What the sequence program's pages offer for the analysis chosen: Summary (over the whole run)
// or Time Series (year by year), the graph types each allows, and which treatments start ticked.
#include <QString>
#include <vector>

namespace zidador
{

enum class AnalysisKind { Summary = 0, TimeSeries = 1 };
enum class PlotKind { BoxPlot = 0, Cumulative, MeanVariance, Variance, Cv };

// Time Series offers the variance and coefficient-of-variation plots as well.
int graphTypesOffered(AnalysisKind analysis);
// The graph type left chosen after the analysis changes: one the analysis no longer offers falls
// back to the box plot.
PlotKind graphTypeAfter(AnalysisKind analysis, PlotKind chosen);
// A summary plot draws every type but the two kept for time series.
bool summaryPlotAvailable(PlotKind type);

// The treatment lists start with every component ticked but fallow ("FA", any case or blanks).
std::vector<bool> initiallyTicked(const std::vector<QString> &crops);

} // namespace zidador
