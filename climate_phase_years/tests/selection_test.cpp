// Series preparation, ranking and the predicted season, against hand-computed values.
#include "climate_phase_years/core/predicted_file.h"
#include "climate_phase_years/core/selection.h"

#include "platform/testsupport/write_limit.h"
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace olbrek;

namespace
{

YearData year(int y, std::vector<DailyValues> days)
{
    YearData d;
    d.Year = y;
    d.Days = std::move(days);
    return d;
}

std::vector<DailyValues> ramp(size_t n, double start = 1)
{
    std::vector<DailyValues> v;
    for (size_t i = 0; i < n; ++i)
        v.push_back({start + static_cast<double>(i), 20.0 + static_cast<double>(i % 7),
                     5.0 + static_cast<double>(i % 3), static_cast<double>(i % 5 == 0)});
    return v;
}

// The day-by-day pipeline over the working record as the run calls it.
void rankOld(BulkData &bulk, CollectingReporter &reporter)
{
    ArrangeReferenceSeries(bulk);
    StandardizeSeries(bulk.ReferenceSeries);
    ArrangeHistoryYears(bulk);
    for (Series &s : bulk.HistorySeries)
        StandardizeSeries(s);
    RankYearsOldMethod(bulk, reporter);
    BuildPredictedSeries(bulk, false, reporter);
}

} // namespace

// Reference (SRAD TMAX TMIN RAIN) 10 20 10 0; 12 22 11 5; 14 25 12 0: means 12, 22.3333, 11,
// 1.6667; sample SDs 2, 2.5166, 1, 2.8868.
// 1998 (4 days) 11 21 10 0; 13 23 12 4; 15 24 12 0; 16 26 13 1: means 13.75, 23.5, 11.75, 1.25;
// SDs 2.2174, 2.0817, 1.2583, 1.8930. Each series is standardised on all its own days; the
// distances at the three reference positions are 0.5406, 0.5043, 1.2291, mean 0.7580.
// 2003 (4 days) 15 28 14 10; 10 19 9 0; 12 22 11 0; 18 30 15 2: means 13.75, 24.75, 12.25, 3;
// SDs 3.5, 5.1235, 2.7538, 4.7610. Distances 3.3388, 2.5896, 2.6297, mean 2.8527.
TEST(Ranking, HandComputedDayByDay)
{
    BulkData bulk;
    bulk.Reference.FirstYear = bulk.Reference.SecondYear = 2026;
    bulk.Reference.Values = {{10, 20, 10, 0}, {12, 22, 11, 5}, {14, 25, 12, 0}};
    bulk.HistoryYears = {
        year(2003, {{15, 28, 14, 10}, {10, 19, 9, 0}, {12, 22, 11, 0}, {18, 30, 15, 2}}),
        year(1998, {{11, 21, 10, 0}, {13, 23, 12, 4}, {15, 24, 12, 0}, {16, 26, 13, 1}})};
    CollectingReporter reporter;
    rankOld(bulk, reporter);
    EXPECT_EQ(reporter.lines,
              QStringList({" # OLD Method ", "   Algorith type = 0", "     1998  => 0.7580",
                           "     2003  => 2.8527", "      Best year= 1998\n"}));
    ASSERT_EQ(bulk.Predicted.size(), 4u);
    EXPECT_EQ(bulk.Predicted[2], (DailyValues{14, 25, 12, 0}));
    EXPECT_EQ(bulk.Predicted[3], (DailyValues{16, 26, 13, 1}));
    ASSERT_EQ(bulk.Distances.size(), 2u);
    EXPECT_EQ(bulk.Distances[1][0].Values, (DailyValues{11, 21, 10, 0}));
}

TEST(Grouping, TwentyThreeDaysInGroupsOfFive)
{
    Series s;
    s.Values = ramp(23);
    GroupSeries(s, 5);
    ASSERT_EQ(s.Values.size(), 5u);
    EXPECT_DOUBLE_EQ(s.Values[0][SRAD], 1 + 2 + 3 + 4 + 5);
    EXPECT_DOUBLE_EQ(s.Values[4][SRAD], 21 + 22 + 23); // the last group holds 3 days
    EXPECT_DOUBLE_EQ(s.Values[4][RAIN], 0 + 0 + 1);    // day 21 (index 20) has rain
    Series one;
    one.Values = ramp(4);
    GroupSeries(one, 100);
    EXPECT_EQ(one.Values.size(), 1u);
}

TEST(Standardizing, ConstantVariableGetsTinySpreadAndZeroes)
{
    Series s;
    // 0.1 three times: the rounded mean differs from 0.1, which must not count as spread.
    s.Values = {{0.1, 20, 5, 0}, {0.1, 22, 6, 0}, {0.1, 24, 7, 0}};
    StandardizeSeries(s);
    EXPECT_EQ(s.StdDev[SRAD], 0.0001);
    EXPECT_EQ(s.StdDev[RAIN], 0.0001);
    EXPECT_DOUBLE_EQ(s.StdDev[TMAX], 2.0);
    for (const DailyValues &z : s.Standardized) {
        EXPECT_EQ(z[SRAD], 0.0);
        EXPECT_EQ(z[RAIN], 0.0);
    }
    EXPECT_DOUBLE_EQ(s.Standardized[0][TMAX], -1.0);
}

TEST(Ranking, TiesKeepCandidateOrderAndListsChooseCandidates)
{
    BulkData bulk;
    bulk.Reference.FirstYear = bulk.Reference.SecondYear = 2026;
    bulk.Reference.Values = ramp(10);
    bulk.HistoryYears = {year(2005, ramp(10)), year(1999, ramp(10)), year(2001, ramp(10)),
                         year(2004, ramp(9))};
    CollectingReporter reporter;
    rankOld(bulk, reporter);
    ASSERT_EQ(bulk.Ranking.size(), 3u); // 2004 is shorter than the reference: left out
    EXPECT_EQ(bulk.Ranking[0].Year, 2005);
    EXPECT_EQ(bulk.Ranking[1].Year, 1999);
    EXPECT_EQ(bulk.Ranking[2].Year, 2001);
    EXPECT_TRUE(
        reporter.lines.contains("     2004  left out: 9 values against the reference's 10"));

    // A year listed twice is a candidate twice; a listed year not in the history is skipped.
    bulk.Algorithm = WarmYears;
    bulk.WarmYears.Years = {1990, 2001, 2001};
    CollectingReporter warm;
    rankOld(bulk, warm);
    ASSERT_EQ(bulk.Ranking.size(), 2u);
    EXPECT_EQ(bulk.Ranking[0].Year, 2001);
    EXPECT_TRUE(warm.lines.contains("   Algorith type = 3"));

    // No listed year present: no best year, nothing predicted.
    bulk.WarmYears.Years = {1990};
    CollectingReporter none;
    rankOld(bulk, none);
    EXPECT_TRUE(bulk.Ranking.empty());
    EXPECT_TRUE(bulk.Predicted.empty());
    EXPECT_TRUE(predictedLines(bulk).empty());
}

TEST(Ranking, ShortHistoryYearIsNoCandidateInEitherMethod)
{
    // A 200-day year that matches the 120-day reference exactly would be the best year and
    // give a 200-day season; it is left out and the season comes from a whole year.
    for (const bool group : {false, true}) {
        BulkData bulk;
        bulk.Reference.FirstYear = bulk.Reference.SecondYear = 2026;
        bulk.Reference.Values = ramp(120);
        bulk.HistoryYears = {year(2001, ramp(365, 3)), year(2002, ramp(200)),
                             year(2004, ramp(366, 5))};
        CollectingReporter reporter;
        if (group) {
            CopyReferenceSeries(bulk);
            GroupReferenceSeries(bulk, 5);
            StandardizeSeries(bulk.ReferenceSeries);
            ArrangeHistorySeasons(bulk, reporter);
            GroupHistorySeries(bulk, 5);
            for (Series &s : bulk.HistorySeries)
                StandardizeSeries(s);
            ASSERT_TRUE(RankYearsNewMethod(bulk, reporter));
            BuildPredictedSeries(bulk, true, reporter);
        } else {
            rankOld(bulk, reporter);
        }
        ASSERT_EQ(bulk.Ranking.size(), 2u) << group;
        EXPECT_NE(bulk.Ranking[0].Year, 2002) << group;
        EXPECT_TRUE(reporter.lines.contains("     2002  left out: 200 days, shorter than the "
                                            "365-day period of the predicted season"))
            << reporter.lines.join('|').toStdString();
        EXPECT_GE(bulk.Predicted.size(), 365u) << group;
    }
}

TEST(Predicted, ObservedDaysThenTheBestYear)
{
    struct Case {
        const char *name;
        size_t referenceDays, bestDays, expectedDays, fromReference;
    } cases[] = {
        {"120 days against 365", 120, 365, 365, 120},
        {"reference longer than the best year", 200, 150, 150, 150},
    };
    for (const Case &c : cases) {
        BulkData bulk;
        bulk.Reference.FirstYear = bulk.Reference.SecondYear = 2026;
        bulk.Reference.Values = ramp(c.referenceDays, 1000);
        bulk.HistoryYears = {year(1990, ramp(400)), year(2010, ramp(c.bestDays))};
        bulk.Ranking = {{0.5, 2010}, {0.7, 1990}};
        CollectingReporter reporter;
        BuildPredictedSeries(bulk, true, reporter);
        EXPECT_EQ(reporter.lines, QStringList({"      best year= 2010\n"})) << c.name;
        ASSERT_EQ(bulk.Predicted.size(), c.expectedDays) << c.name;
        EXPECT_EQ(bulk.Predicted[c.fromReference - 1], bulk.Reference.Values[c.fromReference - 1]);
        if (c.fromReference < c.expectedDays) {
            EXPECT_EQ(bulk.Predicted[c.fromReference], bulk.HistoryYears[1].Days[c.fromReference])
                << c.name;
        }
    }
}

// The readers of a predicted file look the season's days up by date: the sunflower model wants
// the day before planting and then each day in turn, the crop model's stand-in keys each row by
// its date, and the quick experiment lists the file under the year in its name. So the rows are
// dated in the season (2026 here, 120 days observed), not in the best year, and the best year's
// days keep their calendar dates: 1 May 2024 (day 122) is 1 May 2026 (day 121).
TEST(PredictedFile, DatedInTheSeasonWithTheLeapDayHandled)
{
    struct Case {
        const char *name;
        int season, best;
        size_t observed;
        size_t rows;
        size_t row;     // a row after the observed days, counted from 1
        size_t bestDay; // the best year's day it takes, counted from 1
    } cases[] = {
        {"common season, leap best year", 2026, 2024, 120, 365, 121, 122},
        {"... its last day is 31 December", 2026, 2024, 120, 365, 365, 366},
        {"... before March nothing moves", 2026, 2024, 30, 365, 59, 59},
        {"leap season, common best year: 29 February is the 28th again", 2028, 2025, 30, 366, 60,
         59},
        {"... and 31 December the best year's", 2028, 2025, 30, 366, 366, 365},
        {"both leap", 2028, 2024, 30, 366, 100, 100},
        {"both common", 2026, 2025, 120, 365, 200, 200},
    };
    for (const Case &c : cases) {
        BulkData bulk;
        bulk.Reference.FirstYear = bulk.Reference.SecondYear = c.season;
        bulk.Reference.Values = ramp(c.observed, 5000);
        const size_t bestDays = QDate::isLeapYear(c.best) ? 366 : 365;
        bulk.HistoryYears = {year(c.best, ramp(bestDays, 1))}; // SRAD = the day of the year
        bulk.Ranking = {{0.1, c.best}};
        CollectingReporter reporter;
        BuildPredictedSeries(bulk, false, reporter);
        ASSERT_EQ(bulk.Predicted.size(), c.rows) << c.name;
        EXPECT_EQ(bulk.Predicted[c.observed - 1], bulk.Reference.Values.back()) << c.name;
        EXPECT_EQ(bulk.Predicted[c.row - 1][SRAD], double(c.bestDay)) << c.name;

        const std::vector<std::string> lines = predictedLines(bulk);
        ASSERT_EQ(lines.size(), c.rows + 1) << c.name;
        const std::string yy = std::to_string(c.season % 100);
        EXPECT_EQ(lines[1].substr(0, 5), yy + "001") << c.name;
        EXPECT_EQ(lines.back().substr(0, 5), yy + std::to_string(c.rows)) << c.name;
    }
}

TEST(Seasons, TwoYearReferencePairsNeighbouringYears)
{
    BulkData bulk;
    Series &r = bulk.Reference;
    r.FirstYear = 1999;
    r.SecondYear = 2000;
    r.FirstDay = 364;
    r.LastDayFirstYear = 365;
    r.FirstDaySecondYear = 1;
    r.LastDay = 3;
    r.DaysFirstYear = 2;
    r.DaysSecondYear = 3;
    r.Values = ramp(5, 100);
    bulk.HistoryYears = {year(1980, ramp(6, 10)), year(1981, ramp(1, 20)), year(1983, ramp(6, 30)),
                         year(1984, ramp(6, 40))};
    CollectingReporter reporter;
    ArrangeHistorySeasons(bulk, reporter);
    // 1980-1981 fails on 1981's 1 day (3 needed); 1981-1983 on 1981's 1 day (2 needed).
    ASSERT_EQ(bulk.HistorySeries.size(), 1u);
    const Series &pair = bulk.HistorySeries[0];
    EXPECT_EQ(pair.FirstYear, 1983);
    EXPECT_EQ(pair.SecondYear, 1984);
    std::vector<double> srad;
    for (const DailyValues &d : pair.Values)
        srad.push_back(d[SRAD]);
    EXPECT_EQ(srad, (std::vector<double>{34, 35, 40, 41, 42}));
    EXPECT_EQ(reporter.lines.size(), 2);

    // The group method names the pair's first year and continues after the reference's days.
    bulk.Ranking = {{0.1, 1983}};
    BuildPredictedSeries(bulk, true, reporter);
    ASSERT_EQ(bulk.Predicted.size(), 6u);
    EXPECT_EQ(bulk.Predicted[4][SRAD], 104);
    EXPECT_EQ(bulk.Predicted[5][SRAD], 35);

    // The day-by-day method compares the second-year days and starts the season with them.
    ArrangeReferenceSeries(bulk);
    ASSERT_EQ(bulk.ReferenceSeries.Values.size(), 3u);
    EXPECT_EQ(bulk.ReferenceSeries.Values[0][SRAD], 102);
    BuildPredictedSeries(bulk, false, reporter);
    ASSERT_EQ(bulk.Predicted.size(), 6u);
    EXPECT_EQ(bulk.Predicted[0][SRAD], 102);
    EXPECT_EQ(bulk.Predicted[2][SRAD], 104);
    EXPECT_EQ(bulk.Predicted[3][SRAD], 33);
}

TEST(PredictedFile, RowsInTheDailyLayout)
{
    struct Case {
        int year, row;
        DailyValues values;
        const char *line;
    } cases[] = {
        {1998, 1, {12.3, 25, 14.1, 0}, "98001  12.3  25.0  14.1   0.0"},
        {2005, 10, {1, 2, 3, 4}, "05010   1.0   2.0   3.0   4.0"},
        {2005, 100, {-3.5, -99, 0.04, 123.4}, "05100  -3.5   -99   0.0 123.4"},
        {2000, 366, {28.75, 40, -10.5, 1000}, "00366  28.8  40.0 -10.5  1000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(predictedRow(c.year, c.row, c.values), c.line);

    BulkData bulk;
    bulk.Ranking = {{0, 1998}};
    bulk.ReferenceStation = {"*WEATHER DATA : Here", "@ INSI      LAT", "  HERE   10.000"};
    EXPECT_EQ(predictedLines(bulk),
              (std::vector<std::string>{"*WEATHER DATA : Here", "", "@ INSI      LAT",
                                        "  HERE   10.000", "@DATE  SRAD  TMAX  TMIN  RAIN"}));
}

// A predicted file written on a disk that takes no more leaves the old file whole, and the fault
// names the file and the cause.
TEST(PredictedFile, FullDiskKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    BulkData bulk;
    bulk.Ranking = {{0, 1998}};
    bulk.ReferenceStation = {"*WEATHER DATA : Here", "@ INSI      LAT", "  HERE   10.000"};
    bulk.Files.PredictedPath = dir.filePath("HERE9801.WTH");
    const QByteArray old = "*old prediction\r\n";
    {
        QFile f(bulk.Files.PredictedPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
    }
    std::optional<Fault> fault;
    {
        testsupport::FileSizeLimit limit(32);
        fault = WritePredictedFile(bulk);
    }
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->code, ERR_WriteToFile);
    const QString said = fault->notice.text + fault->notice.where.describe();
    EXPECT_TRUE(said.contains("HERE9801.WTH")) << said.toStdString();
    EXPECT_TRUE(said.contains("File too large")) << said.toStdString();
    QFile f(bulk.Files.PredictedPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
}
