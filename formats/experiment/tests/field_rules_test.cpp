#include "formats/experiment/field_rules.h"

#include "platform/fixed_format.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace expfile;

TEST(FieldRules, LeadingNumber)
{
    struct Case {
        const char *field;
        double number;
    } cases[] = {
        {"  -99", -99},
        {"1 2", 12},
        {"12.5kg", 12.5},
        {"", 0},
        {"abc", 0},
        {".75", 0.75},
        {"-99.0", -99},
        {"1E5", 1e5},
        {"2D3", 2000},
        {"1E", 1},
        {"1.2.3", 1.2},
        {"\t7\n", 7},
        {"+4", 4},
        {"-.5", -0.5},
        {"9E9", 9e9},
        {"1e-2x", 0.01},
        // Beyond the double range the field stays too large, so the level and value checks
        // report an overflow; below it, the value is 0.
        {"1E999", HUGE_VAL},
        {"-1D999", -HUGE_VAL},
        {"1E-999", 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(fieldNumber(c.field), c.number) << "field '" << c.field << "'";
}

TEST(FieldRules, NumericTest)
{
    struct Case {
        const char *field;
        bool numeric;
    } cases[] = {
        {" -99 ", true}, {"  3  ", true}, {"12a", false}, {"1.2.3", false},
        {"", false},     {"   ", false},  {"1E5", true},  {".5", true},
        {".", false},    {"1 2", false},  {"-", false},   {"\t3", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(numericTest(c.field), c.numeric) << "field '" << c.field << "'";
}

TEST(FieldRules, ColumnsTrimmingAndComments)
{
    EXPECT_EQ(platform::fixed::trimmed("  a b\t ", platform::fixed::Spaces), "a b\t");
    EXPECT_TRUE(isCommentLine("   !x"));
    EXPECT_FALSE(isCommentLine("@!x"));
    EXPECT_EQ(commentText("! a word"), " a word");
    EXPECT_EQ(commentText("  !x"), " !x"); // a comment with blanks before keeps its "!"
    EXPECT_EQ(toInt16(32767.4), 32767);
    EXPECT_EQ(toInt16(2.5), 2); // a half goes to the even neighbour
    EXPECT_EQ(toInt16(3.5), 4);
    EXPECT_FALSE(toInt16(40000).has_value());
    EXPECT_FALSE(toInt16(-32769).has_value());
}
