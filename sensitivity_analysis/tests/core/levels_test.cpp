// Factor levels: series rules, exact texts, what does not fit, and the date rule.
#include "platform/years.h"
#include "sensitivity_analysis/core/levels.h"

#include <gtest/gtest.h>

using namespace castiv;

TEST(Levels, SeriesAndTexts)
{
    // Iterations 1 give two levels, 3 give four.
    EXPECT_EQ(populationLevels(7, 0.5, 1).texts,
              QStringList({"  7.00 [Plant Population]", "  7.50 [Plant Population]"}));
    EXPECT_EQ(populationLevels(7, 0.1, 3).texts.size(), 4);
    // 0.1 steps are the decimal values they stand for.
    EXPECT_EQ(populationLevels(7, 0.1, 3).texts.last().left(6), QStringLiteral("  7.30"));
    // Row spacing rounds half to even: 75.5, 76.5, 77.5 -> 76, 76, 78.
    const Levels rows = rowSpacingLevels(75.5, 1, 2);
    EXPECT_EQ(rows.texts, QStringList({" 76 cm [Row Spacing]     ", " 76 cm [Row Spacing]     ",
                                       " 78 cm [Row Spacing]     "}));
    EXPECT_EQ(depthLevels(5, 1, 1).texts.first(), QStringLiteral(" 5.0 cm [Planting Depth]     "));
    EXPECT_EQ(coefficientLevels(800, 100, 2, 2, QStringLiteral("TTAN")).texts,
              QStringList({"800.00 [TTAN]     ", "900.00 [TTAN]     ", "1000.0 [TTAN]     "}));
    EXPECT_EQ(coefficientLevels(0.4, 0.05, 1, 4, QStringLiteral("HIMX")).texts.last(),
              QStringLiteral("0.4500 [HIMX]     "));
    EXPECT_EQ(cultivarLevel(QStringLiteral("KV0002"), QStringLiteral("Demo early 300")),
              QStringLiteral("KV0002 Demo early 300  "));
    EXPECT_EQ(soilLevel(QStringLiteral("DEMO260001"), QStringLiteral("Silt loam, deep profile")),
              QStringLiteral("DEMO260001 (Silt loam, d)"));
    EXPECT_EQ(weatherLevel(QStringLiteral("DEMO"), QStringLiteral("DEMO2601.WTH")),
              QStringLiteral("DEMO (DEMO2601.WTH)"));
    EXPECT_EQ(levelValue(VariedFactor::WeatherStation, QStringLiteral("DEMO (DEMO2601.WTH)")),
              QStringLiteral("DEMO2601"));
    EXPECT_EQ(levelValue(VariedFactor::Soil, QStringLiteral("DEMO260001 (Silt loam, d)")),
              QStringLiteral("DEMO260001"));
}

TEST(Levels, WhatDoesNotFitIsRefused)
{
    // Wider than the field: refused, naming the level.
    const Levels pop = populationLevels(999, 1, 1);
    EXPECT_FALSE(pop.status.ok);
    EXPECT_TRUE(pop.status.message.startsWith(QLatin1String("Level 2:")));
    EXPECT_TRUE(pop.texts.isEmpty());
    EXPECT_FALSE(rowSpacingLevels(999, 1, 1).status.ok);
    // A coefficient keeps fewer decimals before it is refused.
    EXPECT_EQ(coefficientLevels(12345.6, 1, 0, 3, QStringLiteral("BMAX")).texts.first().left(6),
              QStringLiteral(" 12346"));
    EXPECT_FALSE(coefficientLevels(1234567, 1, 0, 1, QStringLiteral("BMAX")).status.ok);
    EXPECT_FALSE(populationLevels(1, 1, MaxLevels).status.ok);
    EXPECT_EQ(populationLevels(1, 0.01, MaxLevels - 1).texts.size(), MaxLevels);
}

TEST(Levels, PlantingDatesAndTheYearRule)
{
    const platform::ReferenceYearScope referenceYear(2026);
    // 30 Dec 2005 + 2 days: 05364, then the next year's first day.
    EXPECT_EQ(plantingDateLevels(QDate(2005, 12, 30), 2, 1).texts,
              QStringList({"05364 [Planting Date]    ", "06001 [Planting Date]    "}));
    // A date the two-digit year cannot name is refused.
    const Levels old = plantingDateLevels(QDate(1930, 5, 1), 1, 0);
    EXPECT_FALSE(old.status.ok);
    EXPECT_TRUE(old.status.message.contains(QLatin1String("1 May 1930")));
    EXPECT_FALSE(plantingDateLevels(QDate(2036, 12, 30), 5, 1).status.ok);

    const struct {
        int yyddd;
        QDate date;
    } cases[] = {{82121, QDate(1982, 5, 1)}, {5032, QDate(2005, 2, 1)}, {9365, QDate(2009, 12, 31)},
                 {10001, QDate(2010, 1, 1)}, {26366, QDate()},          {-99, QDate()}};
    for (const auto &c : cases)
        EXPECT_EQ(dateFromYearDay(c.yyddd), c.date) << c.yyddd;
}
