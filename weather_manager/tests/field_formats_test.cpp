/*
 * Checks how the columns of a weather table are shown and edited. fieldFormat derives kind,
 * heading and width from the column name and takes the upper limit from its caller;
 * refuseTypedValue then holds typed text against those limits. valueDisplayText works on a stored
 * value alone and needs no format.
 */
#include "weather_manager/core/field_formats.h"

#include <gtest/gtest.h>

using namespace skyrel;

TEST(FieldFormatTest, KindsHeadingsWidthsAndLimitsByName)
{
    struct Case {
        const char *field;
        FieldFormat::Kind kind;
        const char *heading;
        int width;
    } const cases[] = {
        {"Date", FieldFormat::Kind::Date, "Date", 0},
        {"DATE", FieldFormat::Kind::Date, "DATE", 0},
        {"RAIN", FieldFormat::Kind::Value, "RAIN", 6},
        {"rhum", FieldFormat::Kind::Value, "rhum", 6},
        {"FRAIN", FieldFormat::Kind::Flag, " ", 2},
        {"FTMAX", FieldFormat::Kind::Flag, " ", 2},
        {"F", FieldFormat::Kind::Other, "F", 0},
        {"FOO", FieldFormat::Kind::Other, "FOO", 0},
    };
    // An F marks a flag column only when a variable name follows, so F and FOO are Other. Case is
    // ignored in the lookup, but the heading keeps the spelling it was given: rhum stays rhum.
    for (const Case &c : cases) {
        const FieldFormat f = fieldFormat(QString::fromLatin1(c.field), 1500);
        EXPECT_EQ(f.kind, c.kind) << c.field;
        EXPECT_EQ(f.heading, QString::fromLatin1(c.heading)) << c.field;
        EXPECT_EQ(f.width, c.width) << c.field;
    }
    const FieldFormat rain = fieldFormat(QStringLiteral("RAIN"), 1500);
    // The lower limit is -99 so that the mark for a missing value can itself be typed.
    EXPECT_EQ(rain.minimum, -99.0);
    EXPECT_EQ(rain.maximum, 1500.0);
}

// "##0.0": one decimal, a half rounded away from zero (as the decimal the value stands for),
// at least one digit before the point.
TEST(FieldFormatTest, ValuesShowOneDecimal)
{
    struct Case {
        QVariant value;
        const char *shown;
    } const cases[] = {
        {11.1437, "11.1"}, {2.25, "2.3"},      {-2.25, "-2.3"}, {0.05, "0.1"},    {0.04, "0.0"},
        {-99.0, "-99.0"},  {1500.0, "1500.0"}, {0.3, "0.3"},    {QVariant(), ""},
    };
    // 2.25 is exact in binary, so rounding halves to even would show 2.2 instead of 2.3. A null
    // value shows as empty text, while -99 is shown like any number.
    for (const Case &c : cases)
        EXPECT_EQ(valueDisplayText(c.value), QString::fromLatin1(c.shown)) << c.shown;
}

TEST(FieldFormatTest, TypedValuesAreTakenOrRefusedWithTheLimits)
{
    const FieldFormat rain = fieldFormat(QStringLiteral("RAIN"), 1500);
    struct Case {
        const char *typed;
        const char *refusal; // empty: taken
        QVariant taken;
    } const cases[] = {
        {"12.34", "", 12.34},
        {" -99 ", "", -99.0},
        {"1500", "", 1500.0},
        {"", "", QVariant()},
        {"99999", "99999 is not a valid value for RAIN. The allowed range is -99 to 1500.", {}},
        {"1500.1", "1500.1 is not a valid value for RAIN. The allowed range is -99 to 1500.", {}},
        {"-99.5", "-99.5 is not a valid value for RAIN. The allowed range is -99 to 1500.", {}},
        {"abc", "'abc' is not a valid value for RAIN.", {}},
        {"1,5", "'1,5' is not a valid value for RAIN.", {}},
    };
    // Both limits are included: 1500 and -99 are taken, 1500.1 and -99.5 are not. Empty text is
    // taken as a null value, which clears the field.
    for (const Case &c : cases) {
        // The preset text reveals a refusal that writes to value anyway.
        QVariant value = QStringLiteral("untouched");
        const QString refusal =
            refuseTypedValue(rain, QStringLiteral("RAIN"), QString::fromLatin1(c.typed), value);
        EXPECT_EQ(refusal, QString::fromLatin1(c.refusal)) << c.typed;
        if (refusal.isEmpty())
            EXPECT_EQ(value, c.taken) << c.typed;
        else
            EXPECT_EQ(value, QVariant(QStringLiteral("untouched"))) << c.typed;
    }
}
