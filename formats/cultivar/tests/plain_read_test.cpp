// The plain reading the model and the look-ups use: the header, the cultivar lines below it, a
// look-up by identifier and the columns a header gives a coefficient.
#include "formats/cultivar/cultivar_file.h"

#include <gtest/gtest.h>

using namespace cultivarfile;

namespace
{
// Written by hand: a title, a comment and a blank line before the header (lower case, with
// trailing blanks), then comments, a second "@" line and a blank line among the cultivars.
const std::vector<std::string> kPlainFile = {
    "*MAIZE CULTIVAR COEFFICIENTS",
    "! a note before the header",
    "",
    "@var#  VRNAME.......... EXPNO   ECO#    P1    P2  ",
    "IB0001 EARLY ONE        .     IB0001 200.0 0.300   \r",
    "! between the cultivars",
    "   ",
    "@ a second heading line",
    "ib0002 LATE TWO         .     IB0001 320.0 0.520",
};
} // namespace

TEST(CultivarPlainRead, HeaderAndCultivarLinesInFileOrder)
{
    const Contents c = read(kPlainFile);
    ASSERT_TRUE(c.hasHeader);
    EXPECT_EQ(c.header, "@var#  VRNAME.......... EXPNO   ECO#    P1    P2");
    ASSERT_EQ(c.cultivars.size(), 2u);
    // Trailing blanks and the CR are taken off; the line number is the file's, 1-based.
    EXPECT_EQ(c.cultivars[0].text, "IB0001 EARLY ONE        .     IB0001 200.0 0.300");
    EXPECT_EQ(c.cultivars[0].line, 5);
    EXPECT_EQ(c.cultivars[1].line, 9);
}

TEST(CultivarPlainRead, NoHeaderMeansNoCultivars)
{
    const Contents c = read({"IB0001 EARLY ONE        .     IB0001 200.0 0.300", "! only"});
    EXPECT_FALSE(c.hasHeader);
    EXPECT_TRUE(c.cultivars.empty());
    EXPECT_TRUE(read({}).cultivars.empty());
}

TEST(CultivarPlainRead, FindIgnoresCaseAndBlanks)
{
    const Contents c = read(kPlainFile);
    struct Case {
        const char *id;
        int line; // 0: not found
    };
    for (const Case &k : {Case{"IB0001", 5}, Case{"ib0001", 5}, Case{" IB0002 ", 9},
                          Case{"IB0003", 0}, Case{"", 0}}) {
        const CultivarLine *found = find(c, k.id);
        EXPECT_EQ(found ? found->line : 0, k.line) << k.id;
    }
    EXPECT_EQ(cultivarId("  IB1 rest"), "IB1");
}

TEST(CultivarPlainRead, CoefficientColumnsEndUnderTheName)
{
    const std::string header = read(kPlainFile).header;
    // "P1" ends in column 42 of the header (counted by hand), so its 6 columns are 37-42.
    EXPECT_EQ(coefficientColumns(header, "P1"), std::make_pair(37, 42));
    EXPECT_EQ(coefficientColumns(header, "p2"), std::make_pair(43, 48));
    EXPECT_EQ(coefficientColumns(header, "P1", 5), std::make_pair(38, 42));
    EXPECT_FALSE(coefficientColumns(header, "G2").has_value());
}
