#include "weather_manager/core/table_properties.h"

#include <gtest/gtest.h>

using namespace skyrel;

// A4 at 300 dots per inch: 2480 x 3508 dots, 209 x 297 mm, so 2090 x 2970 tenths; (2970 - 300)
// / 36 = 74 rows a page.
TEST(GridPrintLayoutTest, PagesHoldTheRowsBetweenTheMargins)
{
    struct Case {
        int rows, pages;
    } cases[] = {{13, 1}, {74, 1}, {75, 2}, {148, 2}, {149, 3}, {0, 0}};
    for (const Case &c : cases) {
        const GridPrintLayout l = gridPrintLayout(2480, 3508, 300, 300, c.rows);
        EXPECT_EQ(l.width, 2090);
        EXPECT_EQ(l.height, 2970);
        EXPECT_EQ(l.rowsPerPage, 74);
        EXPECT_EQ(l.pages, c.pages) << c.rows << " rows";
    }
    // A page shorter than its margins still prints one row a page instead of dividing by zero.
    const GridPrintLayout tiny = gridPrintLayout(100, 100, 300, 300, 3);
    EXPECT_EQ(tiny.rowsPerPage, 1);
    EXPECT_EQ(tiny.pages, 3);
}
