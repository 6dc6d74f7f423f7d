// The summary statistics files: sections, fixed columns, short lines ending lists.
#include "weather_manager/core/summary_files.h"
#include "weather_manager/core/wm_state.h"

#include <gtest/gtest.h>

using namespace skyrel;

namespace
{
// A line with text placed at 1-based columns.
std::string at(std::initializer_list<std::pair<int, std::string>> parts)
{
    std::string s;
    for (const auto &[column, t] : parts) {
        if (static_cast<int>(s.size()) < column - 1)
            s.resize(static_cast<size_t>(column - 1), ' ');
        s.replace(static_cast<size_t>(column - 1), t.size(), t);
    }
    return s;
}
} // namespace

TEST(SummaryFiles, NamesAndPrefixFromTheFileNameOnly)
{
    EXPECT_EQ(summaryPrefix("/data/my_runs/DEMV_AMA.SUM"), "/data/my_runs/DEMV_");
    EXPECT_EQ(summaryFileName("/data/DEMV_", SummaryKind::Histogram, SummarySpan::Yearly),
              "/data/DEMV_AHY.SUM");
    std::vector<SummaryPoint> points;
    const platform::Status missing =
        readSummarySeries(QStringLiteral("/nowhere/X_AMA.SUM"), SummaryKind::Means,
                          SummarySpan::Monthly, "*TMAXALL", points);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.message, "A required file was not found : /nowhere/X_AMA.SUM.");
}

TEST(SummaryFiles, SectionsAreFoundFromColumnOne)
{
    std::vector<SummaryPoint> points;
    // A section line with text after its name is found; one starting with a blank is not.
    const std::vector<std::string> found = {"*tmaxall  maximum temperature", "x", "x",
                                            at({{8, "  25.5"}})};
    ASSERT_TRUE(
        readSummarySeries(found, SummaryKind::Means, SummarySpan::Monthly, "*TMAXALL", points).ok);
    ASSERT_EQ(points.size(), 12u);
    EXPECT_DOUBLE_EQ(points[0].values[0], 25.5);
    const std::vector<std::string> blank = {" *TMAXALL", "x", "x", at({{8, "  25.5"}})};
    ASSERT_TRUE(
        readSummarySeries(blank, SummaryKind::Means, SummarySpan::Monthly, "*TMAXALL", points).ok);
    EXPECT_TRUE(points.empty());
}

TEST(SummaryFiles, MonthlyRowsAreTakenByPosition)
{
    // Three rows, then another section: its lines become April onwards; past the end, -99.
    const std::vector<std::string> lines = {"*TMAXALL",
                                            "h1",
                                            "h2",
                                            at({{8, "   1.0"}, {15, "   2.0"}}),
                                            at({{8, "   3.0"}}),
                                            at({{8, "   5.0"}}),
                                            "*TMINALL",
                                            "h1",
                                            at({{8, "   7.0"}})};
    std::vector<SummaryPoint> points;
    ASSERT_TRUE(
        readSummarySeries(lines, SummaryKind::Means, SummarySpan::Monthly, "*TMAXALL", points).ok);
    ASSERT_EQ(points.size(), 12u);
    EXPECT_DOUBLE_EQ(points[0].values[1], 2.0);
    EXPECT_DOUBLE_EQ(points[2].values[0], 5.0);
    EXPECT_DOUBLE_EQ(points[3].values[0], -99.0); // "*TMINALL" read as a row
    EXPECT_DOUBLE_EQ(points[5].values[0], 7.0);
    EXPECT_DOUBLE_EQ(points[11].values[0], -99.0);
    EXPECT_EQ(points[11].label, "DEC");
}

TEST(SummaryFiles, EightCharacterReadsNeedTheNextColumnBlank)
{
    // Monthly time series: day number at 17, mean right-aligned in 29..35.
    const std::string good = at({{17, "36526"}, {29, "  12.50"}, {36, "   3.10"}});
    const std::string bad = at({{17, "36557"}, {29, "  12.50"}, {36, "-3.1000"}});
    const std::vector<std::string> lines = {"*RAINALL", "h", "h", good, bad, "short"};
    std::vector<SummaryPoint> points;
    ASSERT_TRUE(
        readSummarySeries(lines, SummaryKind::Means, SummarySpan::MonthSeries, "*RAINALL", points)
            .ok);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points[0].x, 36526);
    EXPECT_EQ(points[0].label, "1/1/00"); // day 36526 is 1 January 2000
    EXPECT_EQ(skyrel::dayNumberLabel(31048), "1/1/85");
    EXPECT_DOUBLE_EQ(points[0].values[0], 12.5);
    EXPECT_DOUBLE_EQ(points[1].values[0], -99.0); // the sign in column 36 spoils the mean
}

TEST(SummaryFiles, DayNumberLabelsAsTheDateFormatWritesThem)
{
    // The label is written digit by digit; the five-column field holds -9999 to 99999, years
    // 1872 to 2173, and a date format is the reference for every day of that range.
    for (int day = -9999; day <= 99999; ++day) {
        const QString expected = serialToDate(day).toString(QStringLiteral("M/d/yy"));
        if (skyrel::dayNumberLabel(day) != expected)
            FAIL() << "day " << day << ": " << skyrel::dayNumberLabel(day).toStdString()
                   << " instead of " << expected.toStdString();
    }
    EXPECT_EQ(skyrel::dayNumberLabel(-99), "9/22/99"); // the missing value, 22 September 1899
}

TEST(SummaryFiles, HistogramClassesAndShortRows)
{
    // Thirteen heading words in a monthly file: ten classes of six characters from column 13.
    std::string row1 = at({{7, "    31"}});
    for (int k = 0; k < 10; ++k)
        row1 += at({{1, std::string(5, ' ') + std::to_string(k)}});
    const std::vector<std::string> lines = {
        "*TMAXALL",
        "h",
        "h",
        at({{5, " 5"}, {10, "-10"}}),
        "a b c d e f g h i j k l m",
        row1,
        "1234567890", // exactly ten characters: counted, refused when read
        at({{7, "    30"}, {13, "     4"}}),
        ""};
    EXPECT_EQ(countSummaryRows(lines, SummaryKind::Histogram, "*TMAXALL"), 3);
    QStringList messages;
    const HistogramRow first =
        readHistogramRow(lines, SummarySpan::Monthly, "*TMAXALL", 1, messages);
    EXPECT_EQ(first.classWidth, 5);
    EXPECT_EQ(first.lowerBound, -10);
    EXPECT_DOUBLE_EQ(first.total, 31);
    ASSERT_EQ(first.counts.size(), 10u);
    EXPECT_DOUBLE_EQ(first.counts[9], 9);
    EXPECT_TRUE(messages.isEmpty());
    const HistogramRow third =
        readHistogramRow(lines, SummarySpan::Monthly, "*TMAXALL", 3, messages);
    EXPECT_EQ(messages, QStringList{"Premature end of data file"});
    EXPECT_EQ(third.label, "MAR");
    EXPECT_DOUBLE_EQ(third.counts[0], 4);
}

TEST(SummaryFiles, CorrelationRowsByMonthAndRainProbabilities)
{
    const std::vector<std::string> lines = {
        "*RAINALL", "h", "h", at({{5, "JAN"}, {8, "  0.250"}, {15, "  0.450"}, {50, "  0.120"}}),
        "short"};
    QStringList messages;
    const CorrelationRow jan =
        readCorrelationRow(lines, SummarySpan::Monthly, "*RAINALL", 1, messages);
    EXPECT_EQ(jan.label, "JAN");
    EXPECT_DOUBLE_EQ(jan.values[0], 0.25); // PW
    EXPECT_DOUBLE_EQ(jan.values[1], 0.45); // PWW
    EXPECT_DOUBLE_EQ(jan.values[6], 0.12); // PDDW
    // A short monthly row reads as missing values without a message.
    const CorrelationRow feb =
        readCorrelationRow(lines, SummarySpan::Monthly, "*RAINALL", 2, messages);
    EXPECT_DOUBLE_EQ(feb.values[0], -99.0);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(countSummaryRows(lines, SummaryKind::Correlation, "*RAINALL"), 1);
}
