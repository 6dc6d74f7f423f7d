#include "platform/rounding.h"

#include <cmath>
#include <gtest/gtest.h>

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
