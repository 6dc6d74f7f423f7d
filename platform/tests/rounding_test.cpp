#include "platform/rounding.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using platform::Digits;
using platform::Rounding;

namespace
{

// Each expected text is the decimal rounding done by hand on the number as written (or, for a
// computed value, on its exact decimal result): digits beyond the kept place decide, and an
// exact half goes to the even digit or away from zero.
struct Case {
    const char *name;
    double value;
    int decimals;
    const char *even;
    const char *away;
};

const Case kCases[] = {
    {"just above a half", 1234.5650000001, 2, "1234.57", "1234.57"},
    {"a half read from a file", 1.125, 2, "1.12", "1.13"},
    {"a half whose binary form lies below it", 2.675, 2, "2.68", "2.68"},
    {"a half whose binary form lies above it", 99.95, 1, "100", "100"},
    {"a computed half (0.1 + 0.2 * 0.6125)", 0.1 + 0.2 * 0.6125, 3, "0.222", "0.223"},
    {"binary error of a sum", 0.1 * 3, 1, "0.3", "0.3"},
    {"whole-number step, even below", 24.5, 0, "24", "25"},
    {"whole-number step, even above", 25.5, 0, "26", "26"},
    {"negative half", -2.5, 0, "-2", "-3"},
    {"negative rounded to zero has no sign", -0.004, 2, "0", "0"},
    {"carry through nines", 9.995, 2, "10", "10"},
    {"tiny value", 1e-7, 3, "0", "0"},
    {"half of the last kept place", 0.0005, 3, "0", "0.001"},
    {"below half", 7.449, 1, "7.4", "7.4"},
    {"above half", -4.351, 1, "-4.4", "-4.4"},
    {"nothing to round", 150, 2, "150", "150"},
    {"to hundreds", 1250, -2, "1200", "1300"},
    {"missing code stays", -99, 1, "-99", "-99"},
};

TEST(Rounding, NearHalfValuesRoundAsTheirDecimals)
{
    for (const Case &c : kCases) {
        EXPECT_EQ(platform::roundedText(c.value, c.decimals, Rounding::HalfToEven), c.even)
            << c.name;
        EXPECT_EQ(platform::roundedText(c.value, c.decimals, Rounding::HalfAwayFromZero), c.away)
            << c.name;
        EXPECT_EQ(platform::roundTo(c.value, c.decimals, Rounding::HalfToEven), std::stod(c.even))
            << c.name;
    }
}

TEST(Rounding, TextForms)
{
    EXPECT_EQ(platform::roundedText(0.75, 2, Rounding::HalfAwayFromZero, Digits::Double, 0, false),
              ".75");
    EXPECT_EQ(platform::roundedText(-0.5, 1, Rounding::HalfAwayFromZero, Digits::Double, 0, false),
              "-.5");
    EXPECT_EQ(platform::roundedText(9.995, 2, Rounding::HalfAwayFromZero, Digits::Double, 2),
              "10.00");
    EXPECT_EQ(platform::roundedText(0.8, 2, Rounding::HalfAwayFromZero, Digits::Double, 2), "0.80");
    EXPECT_EQ(platform::roundedText(std::nan(""), 2, Rounding::HalfToEven), "");
    EXPECT_EQ(platform::decimalText(0.1125), "0.1125");
    EXPECT_EQ(platform::decimalText(-12.5, Digits::Double, false), "-12.5");
}

TEST(Rounding, SinglePrecisionFieldsKeepSevenDigits)
{
    // A single-precision 0.1 widened to double is 0.100000001490116...: the field held 0.1.
    const double widened = static_cast<double>(0.1f);
    EXPECT_EQ(platform::decimalText(widened, Digits::Single), "0.1");
    EXPECT_EQ(platform::decimalText(widened), "0.100000001490116");
    // 1.0000005 has eight significant digits, its last a 5: an exact half at seven, away from
    // zero.
    EXPECT_EQ(platform::decimalText(1.0000005, Digits::Single), "1.000001");
    EXPECT_EQ(
        platform::roundedText(static_cast<double>(1.125f), 2, Rounding::HalfToEven, Digits::Single),
        "1.12");
}

} // namespace

// Digits::Exact rounds the binary value itself. The binary values (exact expansions of the
// doubles): 0.125 = 1/8 and 2.5 are exact, so halves; 2.675 is 2.674999999999999822..., 2.775 is
// 2.774999999999999911... and 1.005 is 1.004999999999999893..., below their halves; 0.005 is
// 0.005000000000000000104..., above its half, as is 23.28500000000000014210854715202...
// (seventeen digits alone show it as a half).
TEST(Rounding, ExactDigitsRoundTheBinaryValue)
{
    const struct {
        double value;
        int decimals;
        const char *toEven;
        const char *awayFromZero;
    } cases[] = {
        {0.125, 2, "0.12", "0.13"}, {-0.125, 2, "-0.12", "-0.13"},
        {2.5, 0, "2", "3"},         {3.5, 0, "4", "4"},
        {2.675, 2, "2.67", "2.67"}, {1.005, 2, "1", "1"},
        {2.775, 2, "2.77", "2.77"}, {23.285000000000000142, 2, "23.29", "23.29"},
        {0.005, 2, "0.01", "0.01"}, {7.4749999999999996, 2, "7.47", "7.47"},
        {-0.001, 2, "-0", "-0"},    {-0.0, 1, "-0", "-0"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(platform::roundedText(c.value, c.decimals, Rounding::HalfToEven, Digits::Exact),
                  c.toEven)
            << c.value;
        EXPECT_EQ(
            platform::roundedText(c.value, c.decimals, Rounding::HalfAwayFromZero, Digits::Exact),
            c.awayFromZero)
            << c.value;
    }
    EXPECT_EQ(platform::roundedText(-0.001, 2, Rounding::HalfToEven, Digits::Exact, 2), "-0.00");
    EXPECT_EQ(platform::roundedText(-0.001, 2, Rounding::HalfToEven, Digits::Double, 2), "0.00");
    // The fifteen-digit reading takes the computed 7.4749999999999996 as the decimal 7.475.
    EXPECT_EQ(platform::roundedText(7.4749999999999996, 2, Rounding::HalfToEven), "7.48");
}

TEST(NumberText, FittedTextRoundsToTheDecimalsThatFit)
{
    struct Case {
        double value;
        int width;
        const char *text; // nullptr: refused
    };
    const Case cases[] = {
        {12.349, 5, "12.35"},  {12.345, 5, "12.34"},  {1.239, 5, "1.239"},
        {2.1234, 5, "2.123"},  {0.5, 5, ".5"},        {-0.5, 5, "-.5"},
        {0.086, 5, ".086"},    {150, 5, "150"},       {-99, 5, "-99"},
        {99999, 5, "99999"},   {123456, 5, nullptr},  {1e-5, 5, "0"},
        {-1234.5, 5, "-1234"}, {12345.6, 5, "12346"}, {1234567.8, 9, "1234568"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const auto t = platform::fittedNumberText(c.value, c.width);
        if (c.text)
            EXPECT_EQ(t, std::string(c.text));
        else
            EXPECT_FALSE(t.has_value());
    }
    EXPECT_EQ(platform::numberText(0.5, true), "0.5");
    EXPECT_EQ(platform::numberText(-4.25, true), "-4.25");
    EXPECT_EQ(platform::numberText(1.0f / 3.0f), ".3333333");
}
