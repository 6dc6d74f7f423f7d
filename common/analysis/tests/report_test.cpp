// The analysis report, the plot data and the printed grid on tiny fixtures.
#include "common/analysis/plot_data.h"
#include "common/analysis/report.h"
#include "formats/summary/dataset.h"
#include "formats/summary/tests/summary_fixture.h"

#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <charconv>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

using namespace analysis;
using summary::SeasonalDataSet;

using summarytest::read;
using summarytest::TwoTreatments;

TEST(SummaryReader, ReportGoldenText)
{
    SeasonalDataSet data;
    // Everything below depends on the fixture, so a failed read ends the test here.
    ASSERT_TRUE(read(TwoTreatments, data).status.ok);
    // A fixed time for both reports. The heading lines compared below leave out the time, whose
    // text depends on the user's date and time format.
    const QDateTime when(QDate(2026, 12, 16), QTime(10, 30, 5));
    const std::vector<std::string> lines = seasonalReport(data, when);
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "SN_ANALYSIS_LOG");
    EXPECT_EQ(lines[2], ("Input file      : " + data.fileName).toStdString());
    EXPECT_EQ(lines[3], "Experiment title: Two treatments, five seasons");
    EXPECT_EQ(lines[4], "Experiment code : TWOTRT01");
    EXPECT_EQ(lines[7], "Biophysical Variables");
    // The HWAH block, by hand: means 5640 and 8380, sd 1209.55 and 872.93 (R: sd()).
    const std::vector<std::string> hwah{
        "",
        " Calculated Values: Variable = Harv. yield    ",
        "",
        "     treatment           field     crop        mean      st.dev",
        "  1  Rainfed               FLD00001 MZ     5640.00     1209.55",
        "  2  Irrigated             FLD00001 MZ     8380.00      872.93",
        "",
        "                              percentiles",
        "",
        " treat    0th      10th      25th      50th      75th      90th     100th",
        "  1    4100.0    4460.0    5000.0    5600.0    6200.0    6860.0    7300.0",
        "  2    7100.0    7460.0    8000.0    8600.0    8800.0    9160.0    9400.0",
    };
    // Blocks follow the list order: SDAT, PDAT, DWAP, then HWAH.
    const size_t start = 8 + 3 * hwah.size();
    // A block has 12 lines, so this one starts at 8 + 3 x 12 = 44 and the report needs at least 56
    // lines.
    ASSERT_GE(lines.size(), start + hwah.size());
    for (size_t i = 0; i < hwah.size(); ++i)
        EXPECT_EQ(lines[start + i], hwah[i]) << i;
    // Eight variables with blocks of equal length: 8 + 8 x 12 = 104 lines.
    EXPECT_EQ(lines.size(), 8 + 8 * hwah.size());

    // The multi-file headings differ in three lines only.
    const auto multi = seasonalReport(data, when, Headings::MultiFile);
    // Counts the lines that differ at the same position: three in each of the eight variable
    // blocks, 24 in all, and none in the heading.
    int differing = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        differing += lines[i] != multi[i];
    EXPECT_EQ(differing, 3 * 8);

    QTemporaryDir dir;
    const QString path = dir.filePath("TWO.OSR");
    ASSERT_TRUE(writeSeasonalReport(path, data, when).ok);
    QFile f(path);
    // Opened without the Text flag, so that the CRLF pairs reach the comparison unconverted.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("SN_ANALYSIS_LOG\r\n\r\nInput file"));
    EXPECT_EQ(defaultReportName("/x/RUNS.OSU"), "/x/RUNS.OSR");
}

TEST(PlotData, BoxCumulativeAndMeanVariance)
{
    const std::vector<stats::Percentiles> figures{stats::tukeyPercentiles({1, 2, 3, 4, 5}),
                                                  stats::tukeyPercentiles({10, 20})};
    // The second flag leaves the treatment with 10 and 20 out, so one box remains.
    const auto boxes = boxPlot(figures, {true, false});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].minimum, 1);
    // The bars are lengths to be stacked on the minimum, not positions: 2 - 1 = 1 up to p25, 4 - 2
    // = 2 up to p75 and 5 - 4 = 1 up to the maximum.
    EXPECT_EQ(boxes[0].lowerBar, 1);
    EXPECT_EQ(boxes[0].middleBar, 2);
    EXPECT_EQ(boxes[0].upperBar, 1);
    EXPECT_EQ(boxes[0].median, 3);

    const auto curves = cumulativeCurves({{5, 1, 3, 2, 4}}, {true}, {"A"});
    ASSERT_EQ(curves.size(), 1u);
    // The values come back sorted, and the i-th of n, counted from 0, gets the probability i / (n
    // - 1): 0, 1/4, 2/4 and so on.
    EXPECT_EQ(curves[0].x, (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(curves[0].y, (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
    // Twelve treatments are switched on but at most ten curves are drawn; an empty list of names
    // is accepted.
    std::vector<std::vector<double>> twelve(12, {1.0});
    EXPECT_EQ(cumulativeCurves(twelve, std::vector<bool>(12, true), {}).size(), 10u);
    // For a single value i / (n - 1) would be 0 / 0; the curve has one point at probability 0.
    EXPECT_EQ(cumulativeCurves({{7}}, {true}, {})[0].y, std::vector<double>{0});

    const auto ev = meanVariance(figures, {true, true});
    ASSERT_EQ(ev.size(), 2u);
    // Mean 15 comes before mean 3, so the treatment number has to travel with the point.
    EXPECT_EQ(ev[0].treatment, 2); // higher mean first
    // The sample variance of 1 to 5, with divisor n - 1: 10 / 4 = 2.5.
    EXPECT_DOUBLE_EQ(ev[1].variance, 2.5);

    // The label undoes the raising: 200 - 150 = 50. With an offset the decimals are dropped, so
    // 25.5 shows as 25; without one the value is shown as it is.
    EXPECT_EQ(offsetAxisLabel(200, -150), "50");
    EXPECT_EQ(offsetAxisLabel(175.5, -150), "25");
    EXPECT_EQ(offsetAxisLabel(175.5, 0), "175.5");
}

TEST(GridPrint, RowsPerPage)
{
    // A4 is 2970 high: (2970 - 300) div 36 = 74 rows, so 100 rows print 74 + 26.
    const GridPages a4 = gridPages(2970, 100);
    EXPECT_EQ(a4.rowsPerPage, 74);
    EXPECT_EQ(a4.pages, 2);
    // Exactly 74 rows fill one page and must not start an empty second one.
    EXPECT_EQ(gridPages(2970, 74).pages, 1);
    // A grid without rows prints no page at all.
    EXPECT_EQ(gridPages(2970, 0).pages, 0);
}
