/*
 * Pins down the fixed-width field rules: how reals, exponent forms and integers are written into a
 * given width, how such fields are read back, and how blanks are trimmed. The larger tests run
 * over tables of rows and attach the row's name or text to a failure. A value that does not fit
 * gives a field full of asterisks and not a longer text, so the columns after it keep their place.
 * The readers report success as their return value and pass the number back through their last
 * argument.
 */
#include "platform/fixed_format.h"

#include "platform/text_io.h"

#include <QString>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string_view>

using namespace platform::fixed;

namespace
{

// The width counts the sign and the point too, and each expected text is exactly that long.
struct FixedCase {
    const char *name;
    double value;
    int width;
    int decimals;
    const char *expected;
};

TEST(FixedFormat, WritesRealsRightJustifiedWithTheirRules)
{
    // The fit is judged on the rounded number: 9.96 with one decimal becomes 10.0, which needs all
    // four columns. The zero before the point is the one character that may go: 0.08 with four
    // decimals takes six columns with it and five without.
    const FixedCase cases[] = {
        {"leading zero dropped when the field is full", 0.08, 5, 4, ".0800"},
        {"leading zero kept when there is room", 0.08, 6, 4, "0.0800"},
        {"negative without room for the zero", -0.5, 3, 1, "-.5"},
        {"half rounds away from zero", 0.125, 5, 2, " 0.13"},
        {"negative half rounds away from zero", -0.125, 5, 2, "-0.13"},
        {"no minus on a value that rounds to zero", -0.001, 5, 2, " 0.00"},
        {"overflow fills with asterisks", 123456.0, 5, 1, "*****"},
        {"exactly fits", 999.9, 5, 1, "999.9"},
        {"rounding carries into a new digit", 9.96, 4, 1, "10.0"},
        {"no decimals writes no point", 2.5, 3, 0, "  3"},
        {"not a number", std::nan(""), 4, 1, "****"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fmtFixed(c.value, c.width, c.decimals), c.expected) << c.name;
}

TEST(FixedFormat, WritesExponentForm)
{
    // The mantissa lies between 0.1 and 1, so 0.000083 is 0.83 times ten to the minus 4. That text
    // has ten characters, and two blanks fill the width of 12.
    EXPECT_EQ(fmtExp(0.000083, 12, 4), "  0.8300E-04");
    EXPECT_EQ(fmtExp(-40.0, 12, 4), " -0.4000E+02");
    EXPECT_EQ(fmtExp(0.0, 10, 3), " 0.000E+00");
    EXPECT_EQ(fmtExp(0.99996, 11, 4), " 0.1000E+01"); // rounding moves the exponent
    // The full form 0.5000E+00 needs ten columns. Nine are enough once the leading zero goes; at
    // eight a digit would be lost, so the field is filled instead.
    EXPECT_EQ(fmtExp(0.5, 9, 4), ".5000E+00");
    EXPECT_EQ(fmtExp(0.5, 8, 4), "********");
}

TEST(FixedFormat, IntegersSaturateInsteadOfOverflowing)
{
    EXPECT_EQ(nint(2.5), 3);
    EXPECT_EQ(nint(-2.5), -3);
    // Converting a double beyond the range of long is undefined in C++, so the value must be
    // clamped first. The clamped number is then too wide for five columns and shows as asterisks.
    EXPECT_EQ(nint(1e300), LONG_MAX);
    EXPECT_EQ(fmtInt(nint(1e300), 5), "*****");
    EXPECT_EQ(fmtInt(nint(std::numeric_limits<double>::quiet_NaN()), 3), "***");
    EXPECT_EQ(fmtInt(-99, 5), "  -99");
    EXPECT_EQ(fmtInt(100000, 5), "*****");
}

// The expected value counts only where ok is true; in the refused rows it is a filler.
struct ReadCase {
    const char *name;
    const char *field;
    int decimals;
    bool ok;
    double expected;
};

TEST(FixedFormat, ReadsRealFieldsWithImpliedDecimals)
{
    // Implied decimals shift the point only when the field has none: "123" with two reads as 1.23,
    // and "83E-2" with one is 8.3 times 0.01, or 0.083.
    const ReadCase cases[] = {
        {"point wins over implied decimals", " 1.5 ", 3, true, 1.5},
        {"implied decimals", "  123", 2, true, 1.23},
        {"blank field is zero", "     ", 2, true, 0.0},
        {"exponent form", "0.8300E-04", 4, true, 0.000083},
        {"exponent without point takes implied decimals", "83E-2", 1, true, 0.083},
        {"blanks inside are ignored", " 1 2.5", 0, true, 12.5},
        {"negative", "  -99", 0, true, -99.0},
        {"letters refused", "  abc", 0, false, 0.0},
        {"comma refused", "  1,5", 0, false, 0.0},
        {"lone sign refused", "    -", 0, false, 0.0},
        {"two points refused", "1.2.3", 0, false, 0.0},
        {"huge exponent refused", "1E999", 0, false, 0.0},
    };
    for (const auto &c : cases) {
        // No accepted row expects -1, so a reader that reports success without storing a number
        // fails here.
        double v = -1;
        EXPECT_EQ(readReal(c.field, c.decimals, v), c.ok) << c.name;
        if (c.ok) {
            EXPECT_NEAR(v, c.expected, 1e-12) << c.name;
        }
    }
}

TEST(FixedFormat, ReadsIntegerFields)
{
    int v = -1;
    EXPECT_TRUE(readInt("     ", v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(readInt(" 1 2", v));
    EXPECT_EQ(v, 12);
    EXPECT_TRUE(readInt("  -99", v));
    EXPECT_EQ(v, -99);
    EXPECT_FALSE(readInt(" 1.5", v));
    EXPECT_FALSE(readInt("99999999999", v));
    // Columns count from one and both ends are included: 2 to 5 is four characters, and those past
    // the end of the line come back as blanks.
    EXPECT_EQ(field("abc", 2, 5), "bc  ");
    EXPECT_EQ(field("abc", 5, 6), "  ");
}

} // namespace

TEST(FixedFormat, TrimTakesTheNamedBlanksFromTheNamedEnds)
{
    using platform::fixed::AnyBlank;
    using platform::fixed::Ends;
    using platform::fixed::Spaces;
    // The blanks are a set of characters, not a sequence: trimming stops at the first character
    // outside the set, and blanks between words stay.
    const struct {
        const char *text;
        std::string_view blanks;
        Ends ends;
        const char *expected;
    } cases[] = {
        {" \t a b \t\r\n", AnyBlank, Ends::Both, "a b"},
        {" \t a b \t\r\n", AnyBlank, Ends::Left, "a b \t\r\n"},
        {" \t a b \t\r\n", AnyBlank, Ends::Right, " \t a b"},
        // Padding blanks only: a tab or a CR is part of the field.
        {"  \ta b\r  ", Spaces, Ends::Both, "\ta b\r"},
        {"  a  ", Spaces, Ends::Left, "a  "},
        {"  a  ", Spaces, Ends::Right, "  a"},
        // A line's end: blanks, tabs and CRs, as rightTrimmed takes them.
        {"a\t \r", " \t\r", Ends::Right, "a"},
        {"", AnyBlank, Ends::Both, ""},
        {"   ", Spaces, Ends::Both, ""},
        {"   ", Spaces, Ends::Right, ""},
        {"\t", Spaces, Ends::Both, "\t"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // The view, the byte string and the QString forms must agree on every row.
        EXPECT_EQ(platform::fixed::trimmedView(c.text, c.blanks, c.ends), c.expected);
        EXPECT_EQ(platform::fixed::trimmed(c.text, c.blanks, c.ends), c.expected);
        EXPECT_EQ(platform::fixed::trimmed(QString::fromLatin1(c.text), c.blanks, c.ends),
                  QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(platform::rightTrimmed("  a \t\r"), "  a");
    // Decoded text without Qt's white space: a no-break space and an ideographic space are
    // white space there, where a byte set of blanks would keep them.
    const QString wide = QStringLiteral("\u00A0 a\u3000");
    EXPECT_EQ(platform::fixed::trimmed(wide, Ends::Right), QStringLiteral("\u00A0 a"));
    EXPECT_EQ(platform::fixed::trimmed(wide, Ends::Both), QStringLiteral("a"));
    // The text starts with a no-break space and ends with an ideographic one. Neither is in the
    // set, so trimming stops at once on both sides and the plain space inside is never reached.
    EXPECT_EQ(platform::fixed::trimmed(wide, Spaces), wide);
}
