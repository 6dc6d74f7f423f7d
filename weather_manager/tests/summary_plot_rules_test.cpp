/*
 * Checks the rules that turn summary rows into plots: which text column holds a statistic, how
 * histogram classes are labelled and summed, and how a row is titled. The span chosen for the plot
 * decides both the column positions and the titles. The histogram checks start from a row filled
 * by hand, so no summary file is read.
 */
#include "weather_manager/core/summary_plot_rules.h"

#include <gtest/gtest.h>

using namespace skyrel;

TEST(SummaryPlotRulesTest, TimePlotFieldsStartSevenColumnsApart)
{
    // Mean, SD, skewness, kurtosis from column 8 (monthly summary), 29 (monthly time series)
    // or 22 (yearly).
    struct Case {
        SummarySpan span;
        // The column is the span's first column plus 7 for each statistic: monthly kurtosis is at
        // 8 + 3 * 7 = 29. In the monthly time series 29 is the mean, so a column means nothing
        // without its span.
        int statistic, column;
    } cases[] = {{SummarySpan::Monthly, 0, 8},      {SummarySpan::Monthly, 3, 29},
                 {SummarySpan::MonthSeries, 0, 29}, {SummarySpan::MonthSeries, 1, 36},
                 {SummarySpan::Yearly, 0, 22},      {SummarySpan::Yearly, 2, 36}};
    for (const Case &c : cases) {
        EXPECT_EQ(timePlotColumn(c.span, c.statistic), c.column) << c.column;
        EXPECT_EQ(timePlotStatistic(c.span, c.column), c.statistic) << c.column;
    }
    // Columns where no field starts: before the first, between two, past the fourth.
    struct Off {
        SummarySpan span;
        int column;
    } off[] = {{SummarySpan::Monthly, 1},  {SummarySpan::Monthly, 9},
               {SummarySpan::Monthly, 36}, {SummarySpan::MonthSeries, 22},
               {SummarySpan::Yearly, 50},  {SummarySpan::Yearly, 15}};
    // The fourth yearly field starts at 22 + 3 * 7 = 43, so 50 would be a fifth and gives -1, as
    // does 15, one step before the first.
    for (const Off &o : off)
        EXPECT_EQ(timePlotStatistic(o.span, o.column), -1) << o.column;
}

TEST(SummaryPlotRulesTest, HistogramClassesAndCumulativeDistribution)
{
    // The arguments are the lower bound and the class width. Each bound is padded to two
    // characters, and longer ones are written in full.
    EXPECT_EQ(histogramClassLabel(0, 2), QStringLiteral(" 0- 2"));
    EXPECT_EQ(histogramClassLabel(-5, 5), QStringLiteral("-5- 0"));
    EXPECT_EQ(histogramClassLabel(10, 5), QStringLiteral("10-15"));
    EXPECT_EQ(histogramClassLabel(100, 10), QStringLiteral("100-110"));

    // 2, 3 and 5 days in classes of 5 from 0: 2/10, 5/10, 10/10 at 5, 10 and 15.
    HistogramRow row;
    row.classWidth = 5;
    row.lowerBound = 0;
    row.total = 10;
    row.counts = {2, 3, 5};
    const std::vector<CumulativePoint> points = cumulativeDistribution(row);
    ASSERT_EQ(points.size(), 3u);
    const char *labels[] = {" 5", "10", "15"};
    const double probabilities[] = {0.2, 0.5, 1.0};
    for (std::size_t k = 0; k < 3; ++k) {
        // A cumulative point is labelled with the upper bound of its class, since it counts all
        // days up to there.
        EXPECT_EQ(points[k].label, QString::fromLatin1(labels[k]));
        EXPECT_DOUBLE_EQ(points[k].probability, probabilities[k]);
    }
    // A missing total has no distribution; only the first 22 classes are drawn.
    row.total = -99;
    // Dividing by a total of -99 would give negative probabilities; the points are kept and set to
    // 0 instead.
    row.counts.assign(23, 1);
    const std::vector<CumulativePoint> flat = cumulativeDistribution(row);
    ASSERT_EQ(flat.size(), 22u);
    for (const CumulativePoint &p : flat)
        EXPECT_EQ(p.probability, 0.0);
}

TEST(SummaryPlotRulesTest, MonthlyRowsAreTitledByMonth)
{
    struct Case {
        SummarySpan span;
        // Rows count from 1, and 13 is the row for all months. Other rows and other spans keep the
        // title passed in.
        int row;
        const char *title;
    } cases[] = {{SummarySpan::Monthly, 1, "JAN"},     {SummarySpan::Monthly, 12, "DEC"},
                 {SummarySpan::Monthly, 13, "ALL"},    {SummarySpan::Monthly, 14, "own"},
                 {SummarySpan::Monthly, 0, "own"},     {SummarySpan::Yearly, 1, "own"},
                 {SummarySpan::MonthSeries, 13, "own"}};
    for (const Case &c : cases)
        EXPECT_EQ(summaryRowTitle(c.span, c.row, QStringLiteral("own")),
                  QString::fromLatin1(c.title))
            << c.row;
}
