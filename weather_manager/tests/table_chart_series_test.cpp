/*
 * Checks how table fields become chart series: a field name leads to a variable row, and the row
 * together with a first or second table leads to a series number with its style. The style must
 * lead back to the same row and table, so the two lookups have to be changed together.
 */
#include "weather_manager/core/table_chart_series.h"

#include <gtest/gtest.h>
#include <set>

using namespace skyrel;

TEST(TableChartSeriesTest, FieldNamesFindTheirVariableRow)
{
    struct Case {
        const char *field;
        int row;
    } cases[] = {{"TMAX", 0},  {" tmin ", 1}, {"Rain", 2},  {"SRAD", 3}, {"SUNH", 4},
                 {"DEWP", 5},  {"WIND", 6},   {"PAR", 7},   {"TDRY", 8}, {"TWET", 9},
                 {"EVAP", 10}, {"RHUM", 11},  {"DATE", -1}, {"", -1},    {"TMAXX", -1}};
    // Case and surrounding blanks are ignored, but the whole name must match: TMAXX finds nothing
    // and gives -1.
    for (const Case &c : cases)
        EXPECT_EQ(chartVariableRow(QString::fromLatin1(c.field)), c.row) << c.field;
}

TEST(TableChartSeriesTest, EachRowOfEachTableHasOneSeries)
{
    // The window's numbering: the first table's TMIN, TMAX, Rain, SRAD, SUNH are 1-5, the
    // comparison's 6-10; the other seven variables are 11-17 and 18-24.
    struct Case {
        int row;
        bool second;
        // 0 means no series, for rows outside 0 to 11.
        int number;
        const char *title;
    } cases[] = {{1, false, 1, "TMIN"},   {0, false, 2, "TMAX"},   {2, false, 3, "Rain"},
                 {4, false, 5, "SUNH"},   {1, true, 6, "TMIN2"},   {2, true, 8, "Rain2"},
                 {5, false, 11, "DEWP"},  {11, false, 17, "RHUM"}, {5, true, 18, "DEWP2"},
                 {11, true, 24, "RHUM2"}, {12, false, 0, nullptr}, {-1, true, 0, nullptr}};
    for (const Case &c : cases) {
        // TMIN, row 1, is numbered before TMAX, row 0. The second table adds 5 to the first five
        // numbers and 7 to the rest: Rain goes from 3 to 8, DEWP from 11 to 18.
        EXPECT_EQ(chartSeriesOfRow(c.row, c.second), c.number) << c.row << " " << c.second;
        if (c.number) {
            EXPECT_STREQ(chartSeriesStyle(c.number).title, c.title);
        }
    }
    std::set<int> numbers;
    for (bool second : {false, true})
        for (int row = 0; row < 12; ++row) {
            const int n = chartSeriesOfRow(row, second);
            ASSERT_GE(n, 1);
            EXPECT_EQ(chartSeriesStyle(n).row, row);
            EXPECT_EQ(chartSeriesStyle(n).second, second);
            numbers.insert(n);
        }
    // Two rows sharing a number would make the set smaller than the count.
    EXPECT_EQ(numbers.size(), std::size_t(ChartSeriesCount));
    // Only rain is drawn as bars.
    for (int n = 1; n <= ChartSeriesCount; ++n)
        EXPECT_EQ(chartSeriesStyle(n).bars, n == 3 || n == 8) << n;
}
