#include "platform/numbers.h"

#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace
{

constexpr std::optional<double> None = std::nullopt;

struct NumberCase {
    const char *text;
    std::optional<double> expected;
};

// Expected values are the decimal numbers the texts spell, worked by hand.
const NumberCase WholeTextCases[] = {
    {"12.5", 12.5},
    {"-99", -99.0},
    {"-99.0", -99.0},
    {" -99.00 ", -99.0},
    {".5", 0.5},
    {"-.5", -0.5},
    {"+1", 1.0},
    {"1.", 1.0},
    {"  3.25\r", 3.25},
    {"\t7\t", 7.0},
    {"1.5E2", 150.0},
    {"2e-3", 0.002},
    {"1E-400", 0.0},
    {"1.500", 1.5},
    {"12.345", 12.345},
    {"", None},
    {"   ", None},
    {"-", None},
    {".", None},
    {"-.", None},
    {"+-1", None},
    {"--1", None},
    {"1,5", None},
    {"1,000", None},
    {"1.2.3", None},
    {"1 2", None},
    {"1.5D2", None},
    {"1E", None},
    {"1E+", None},
    {"inf", None},
    {"nan", None},
    {"0x10", None},
    {"1E400", None},
    {"12abc", None},
    // Fifteen digits and more, on both sides of the point: the literals are the decimals
    // themselves, which the compiler rounds to the nearest double.
    {"123456789012345", 123456789012345.0},
    {"1234567890.12345", 1234567890.12345},
    {"0.12345678901234567890", 0.12345678901234567890},
    {"-12345678901234567890", -12345678901234567890.0},
    {"98765432109876543210.5", 98765432109876543210.5},
};

TEST(Numbers, WholeTextRule)
{
    for (const NumberCase &c : WholeTextCases) {
        EXPECT_EQ(platform::parseNumber(std::string_view(c.text)), c.expected)
            << '"' << c.text << '"';
        EXPECT_EQ(platform::parseNumber(QString::fromLatin1(c.text)), c.expected)
            << "QString \"" << c.text << '"';
    }
    EXPECT_EQ(platform::parseNumber(QStringLiteral("1\u00b75")), None);
    EXPECT_EQ(platform::parseNumber(QStringLiteral("\u0661")), None); // an Arabic-Indic one
    // A long text goes through the same rule.
    EXPECT_EQ(platform::parseNumber(QString(100, QLatin1Char(' ')) + QStringLiteral("4.5")), 4.5);
}

// Short plain decimals are read by a quicker road than the general conversion: they must give
// the very double that the C library's correctly rounded strtod gives for the same text.
TEST(Numbers, ShortDecimalsReadAsTheGeneralConversion)
{
    const char *texts[] = {"0.1",
                           "0.3",
                           "-0.0",
                           "0",
                           "123456789012345",
                           "1.23456789012345",
                           "0.000000000000001",
                           "999999999999999",
                           "-99.9",
                           "4503599627370497",
                           "0.1234567890123456",
                           "12345.678901234"};
    for (const char *t : texts) {
        const std::optional<double> read = platform::parseNumber(std::string_view(t));
        ASSERT_TRUE(read) << t;
        EXPECT_EQ(*read, std::strtod(t, nullptr)) << t;
        EXPECT_EQ(std::signbit(*read), std::signbit(std::strtod(t, nullptr))) << t;
    }
    // Every value of one to three decimals a model writes, over a wide range.
    char text[32];
    for (int i = -200000; i <= 200000; i += 7)
        for (const char *format : {"%.1f", "%.2f", "%.3f"}) {
            std::snprintf(text, sizeof text, format, i / 997.0);
            EXPECT_EQ(*platform::parseNumber(std::string_view(text)), std::strtod(text, nullptr))
                << text;
        }
}

TEST(Numbers, LeadingNumberRule)
{
    const struct {
        const char *text;
        double expected;
    } cases[] = {
        {"  12abc", 12.0}, {"1 2.3", 12.3}, // blanks inside a field are skipped
        {"- 5", -5.0},     {".5", 0.5},     {"-.5", -0.5},  {"+1", 1.0},    {"1.5E2", 150.0},
        {"1.5D2", 150.0},  {"1.5e", 1.5},   {"1.5E+", 1.5}, {"2.5-3", 2.5}, {"-99", -99.0},
        {"abc", 0.0},      {"", 0.0},       {"-", 0.0},     {"1,5", 1.0},   {"1E400", 0.0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(platform::leadingNumber(std::string_view(c.text)), c.expected) << c.text;
        EXPECT_EQ(platform::leadingNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
    }
    EXPECT_EQ(platform::leadingNumber(QStringLiteral("7\u20ac")), 7.0);
}

} // namespace
