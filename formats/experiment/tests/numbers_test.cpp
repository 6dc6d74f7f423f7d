// Number text of the experiment file: shortest form, "." whatever the locale.
#include "formats/experiment/numbers.h"
#include "platform/numbers.h"
#include "platform/testsupport/comma_locale.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace expfile;

namespace
{

struct TextCase {
    QVariant value;
    const char *expected;
};

TEST(FormatValue, ShortestTextWithPoint)
{
    const TextCase cases[] = {
        {QVariant(), ""},
        {QString(""), ""},
        {0.75, ".75"},
        {-0.5, "-.5"},
        {1.5, "1.5"},
        {-99.0, "-99"},
        {30, "30"},
        {0.0, "0"},
        {QVariant::fromValue(0.1f), ".1"}, // a single-precision value stored as double
        {QVariant::fromValue(2150.0f), "2150"},
        {1234567.0, "1234567"},
        {QString("  12,5 "), "12.5"}, // a text with a decimal comma
        {QString("1.50"), "1.5"},
        {QString("-99.0"), "-99"},
        {QString("a,b,c"), "a.b.c"}, // not a number: only the commas change
        {QString("FE001"), "FE001"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatValue(c.value).toStdString(), c.expected)
            << c.value.toString().toStdString();
}

TEST(RoundedText, MasksRoundHalvesAwayAndWholeStepsToEven)
{
    // Halves of single-precision values are exact in decimal even when their double is not.
    EXPECT_EQ(roundedText(1.125, 2, Rounding::HalfAwayFromZero), "1.13");
    EXPECT_EQ(roundedText(static_cast<float>(2.675), 2, Rounding::HalfAwayFromZero), "2.68");
    EXPECT_EQ(roundedText(2.5, 0, Rounding::HalfAwayFromZero), "3");
    EXPECT_EQ(roundedText(-2.5, 0, Rounding::HalfAwayFromZero), "-3");
    EXPECT_EQ(roundedText(25.5, 0, Rounding::HalfToEven), "26");
    EXPECT_EQ(roundedText(24.5, 0, Rounding::HalfToEven), "24");
    EXPECT_EQ(roundedText(1.25, 1, Rounding::HalfToEven), "1.2");
    EXPECT_EQ(roundedText(0.26, 1, Rounding::HalfAwayFromZero), ".3");
    EXPECT_EQ(roundedText(0.2, 3, Rounding::HalfAwayFromZero), ".2");
    EXPECT_EQ(roundedText(0.4, 0, Rounding::HalfAwayFromZero), "0");
    // A value below the first kept place is zero, written as any zero is.
    EXPECT_EQ(roundedText(0.01, 0, Rounding::HalfToEven), "0");
    EXPECT_EQ(roundedText(-0.04, 1, Rounding::HalfAwayFromZero), "0");
    EXPECT_EQ(fixedText(0.001, 1, Rounding::HalfAwayFromZero), "0.0");
    EXPECT_EQ(roundedText(9.96, 1, Rounding::HalfAwayFromZero), "10");
    EXPECT_EQ(roundedText(-99, 2, Rounding::HalfAwayFromZero), "-99");
    EXPECT_EQ(fixedText(0.8, 2, Rounding::HalfAwayFromZero), "0.80");
    EXPECT_EQ(fixedText(5, 1, Rounding::HalfAwayFromZero), "5.0");
}

TEST(LeadingNumber, TakesTheNumberASliceBeginsWith)
{
    EXPECT_EQ(platform::leadingNumber("  -99"), -99);
    EXPECT_EQ(platform::leadingNumber(" 1 0"), 10); // blanks between digits are skipped
    EXPECT_EQ(platform::leadingNumber("12.5abc"), 12.5);
    EXPECT_EQ(platform::leadingNumber("GS000"), 0);
    EXPECT_EQ(platform::leadingNumber(""), 0);
    EXPECT_EQ(platform::leadingNumber("-"), 0);
}

// The file's number text must not follow the user's locale.
TEST(FormatValue, SameUnderGermanLocale)
{
    testsupport::CommaDecimalLocale comma;
    if (!comma.active())
        GTEST_SKIP() << comma.reason();
    const QLocale old;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatValue(2.5), "2.5");
    EXPECT_EQ(FormatValue(QString("12,5")), "12.5");
    EXPECT_EQ(roundedText(1.125, 2, Rounding::HalfAwayFromZero), "1.13");
    EXPECT_EQ(platform::leadingNumber("1.5"), 1.5);
    EXPECT_EQ(parseNumber("0.75").value_or(0), 0.75);
    QLocale::setDefault(old);
}

} // namespace
