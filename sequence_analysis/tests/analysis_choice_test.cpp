// The sequence program's Summary / Time Series choice: the graph types each offers, the one left
// chosen when the choice changes, and the treatments that start ticked.
#include "sequence_analysis/core/analysis_choice.h"

#include <gtest/gtest.h>

using namespace zidador;

// Checks that a graph type survives a change of analysis when the new one offers it, and otherwise
// gives way to BoxPlot, as Variance does under Summary.
TEST(AnalysisChoice, GraphTypesFollowTheAnalysis)
{
    EXPECT_EQ(graphTypesOffered(AnalysisKind::Summary), 3);
    EXPECT_EQ(graphTypesOffered(AnalysisKind::TimeSeries), 5);
    // summaryDraws depends on the chosen type alone, not on the analysis of its row: Cumulative is
    // true under both.
    const struct {
        AnalysisKind analysis;
        PlotKind chosen, after;
        bool summaryDraws;
    } cases[] = {
        {AnalysisKind::Summary, PlotKind::BoxPlot, PlotKind::BoxPlot, true},
        {AnalysisKind::Summary, PlotKind::Cumulative, PlotKind::Cumulative, true},
        {AnalysisKind::Summary, PlotKind::MeanVariance, PlotKind::MeanVariance, true},
        {AnalysisKind::Summary, PlotKind::Variance, PlotKind::BoxPlot, false},
        {AnalysisKind::Summary, PlotKind::Cv, PlotKind::BoxPlot, false},
        {AnalysisKind::TimeSeries, PlotKind::Variance, PlotKind::Variance, false},
        {AnalysisKind::TimeSeries, PlotKind::Cv, PlotKind::Cv, false},
        {AnalysisKind::TimeSeries, PlotKind::Cumulative, PlotKind::Cumulative, true},
    };
    // The streamed numbers identify the failing row, since all cases share these two checks.
    for (const auto &c : cases) {
        EXPECT_EQ(graphTypeAfter(c.analysis, c.chosen), c.after)
            << int(c.analysis) << ' ' << int(c.chosen);
        EXPECT_EQ(summaryPlotAvailable(c.chosen), c.summaryDraws) << int(c.chosen);
    }
}

TEST(AnalysisChoice, FallowStartsUnticked)
{
    // Case and surrounding blanks don't matter, so " fa " and "Fa" start unticked, but the whole
    // code must match: "FAL" and an empty code stay ticked.
    EXPECT_EQ(initiallyTicked({"MZ", "FA", " fa ", "Fa", "SB", "FAL", ""}),
              (std::vector<bool>{true, false, false, false, true, true, true}));
    EXPECT_TRUE(initiallyTicked({}).empty());
}
