// The figures of the economic plots, against hand calculations.
#include "common/analysis/economic_figures.h"
#include "common/statistics/stats.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace analysis;

// Minimum, p25 and maximum are enough here, since the offset is expected to follow from the lowest
// minimum; the other percentiles keep their defaults.
TEST(EconomicPlots, OffsetGridAndRange)
{
    auto figures = [](double minimum) {
        stats::Percentiles f;
        f.minimum = minimum;
        f.p25 = minimum + 10;
        f.maximum = minimum + 100;
        return std::vector<stats::Percentiles>{f};
    };
    // A negative minimum takes the multiple of 50 strictly below it, so -100 gives -150 and not
    // -100. Zero and positive minimums need no offset.
    const std::pair<double, double> cases[] = {{-120, -150}, {-100, -150}, {-50, -100},
                                               {-0.5, -50},  {0, 0},       {30, 0}};
    for (const auto &[minimum, offset] : cases)
        EXPECT_EQ(boxPlotOffset(figures(minimum)), offset) << minimum;
    // Raising subtracts the negative offset from the figures: -120 + 150 = 30, -110 + 150 = 40 and
    // -20 + 150 = 130.
    const auto up = raised(figures(-120), -150);
    EXPECT_EQ(up[0].minimum, 30);
    EXPECT_EQ(up[0].p25, 40);
    EXPECT_EQ(up[0].maximum, 130);

    // Returns 100..500: bars from 100 to 200, 200 to 400, 400 to 500, star at 300.
    const auto f = returnFigures({{500, 100, 300, 200, 400}});
    EXPECT_EQ(boxPlotOffset(f), 0);
    const auto grid = percentileGrid(f);
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid[0], (QStringList{"", "PO", "P10", "P25", "P50", "P75", "P90", "P100"}));
    // Percentiles interpolate between the sorted values at position p x (n - 1): P10 lies at 0.4,
    // so 100 + 0.4 x 100 = 140, and P90 at 3.6, so 460.
    EXPECT_EQ(grid[1], (QStringList{"1", "100.00", "140.00", "200.00", "300.00", "400.00", "460.00",
                                    "500.00"}));
    const auto range = rangeEntries(f);
    EXPECT_EQ(range[0].treatment, 1);
    EXPECT_EQ(range[0].p25, 200);
    EXPECT_EQ(range[0].p75, 400);

    // A treatment without returns keeps its row in the grid, empty, and has no range entry.
    const auto two = returnFigures({{}, {500, 100, 300, 200, 400}});
    const auto partial = percentileGrid(two, {false, true});
    EXPECT_EQ(partial[1], (QStringList{"1", "", "", "", "", "", "", ""}));
    EXPECT_EQ(partial[2][7], "500.00");
    const auto drawn = rangeEntries(two, {false, true});
    ASSERT_EQ(drawn.size(), 1u);
    // The number is the treatment's place in the input, counted from 1, and not its place among
    // the entries drawn.
    EXPECT_EQ(drawn[0].treatment, 2);
}
