/*
 * Graph types are offered by counting from the front of PlotKind, so the types kept for time
 * series must stay last in it.
 */
#include "sequence_analysis/core/analysis_choice.h"

namespace zidador
{

int graphTypesOffered(AnalysisKind analysis)
{
    return analysis == AnalysisKind::TimeSeries ? 5 : 3;
}

PlotKind graphTypeAfter(AnalysisKind analysis, PlotKind chosen)
{
    // Cv is 4: kept under Time Series (5 offered), replaced under Summary (3).
    return int(chosen) < graphTypesOffered(analysis) ? chosen : PlotKind::BoxPlot;
}

bool summaryPlotAvailable(PlotKind type)
{
    return type != PlotKind::Variance && type != PlotKind::Cv;
}

std::vector<bool> initiallyTicked(const std::vector<QString> &crops)
{
    std::vector<bool> on;
    for (const QString &c : crops)
        on.push_back(c.trimmed().toUpper() != QLatin1String("FA"));
    return on;
}

} // namespace zidador
