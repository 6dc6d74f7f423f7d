// The economic report, against hand calculations.
#include "common/statistics/report_rows.h"
#include "seasonal_analysis/core/economics/economics.h"
#include "seasonal_analysis/tests/test_data.h"

#include "platform/text_io.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <utility>

using namespace lomeda;
using namespace stats;
using namespace lomeda::economics;

using lomedatest::codes;
using lomedatest::DataDir;

namespace
{

// Grain 150 $/t, BASE 300, NFER 1.2, NCOS 10, IRRI 0.5, IRCO 8, SCOS 0.9, all fixed.
Prices fixedPrices()
{
    // Code -1 leaves a component out and code 0 takes the first parameter as a fixed value, so
    // components 1 and 8 to 12 play no part in the returns.
    Prices p;
    p.code.fill(-1);
    const std::pair<int, double> fixed[] = {{0, 150}, {2, 300}, {3, 1.2}, {4, 10},
                                            {5, 0.5}, {6, 8},   {7, 0.9}};
    for (const auto &[c, v] : fixed) {
        p.code[size_t(c)] = 0;
        p.par[size_t(c)] = {v, 0, 0};
    }
    // A fixed price does not use its second parameter. It is set so that the test can see the
    // report print it all the same, as the 15.00 in the grain price line.
    p.par[0][1] = 15;
    return p;
}

bool endsWith(const std::string &s, const std::string &tail)
{
    // The size test comes first because the subtraction is unsigned and would wrap round for a
    // string shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

TEST(EconomicReport, TwoTreatmentsGoldenLines)
{
    summary::SeasonalDataSet data;
    ASSERT_TRUE(summary::readSummaryFile(lomedatest::TwoTreatments, codes(), data).status.ok);
    // Both treatments get the same prices, so their returns differ only through the yields and
    // inputs in the summary file.
    const PriceTable prices(2, fixedPrices());
    const Returns returns = calculateReturns(data, prices);
    ASSERT_EQ(returns.errorCode, 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TWO.OER"));
    ASSERT_TRUE(
        writeEconomicReport(path, data, prices, returns, QDateTime(QDate(2026, 1, 2), QTime(3, 4)))
            .ok);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Checked on the raw bytes, since the loop below also accepts lines that end in a bare line
    // feed.
    ASSERT_TRUE(bytes.contains("\r\n"));
    std::vector<std::string> l;
    for (const QByteArray &line : bytes.split('\n'))
        l.push_back(line.endsWith('\r') ? line.chopped(1).toStdString() : line.toStdString());
    // The line end that closes the file leaves one empty piece after the split; it is no report
    // line and would upset the size check at the end.
    if (!l.empty() && l.back().empty())
        l.pop_back();

    EXPECT_EQ(l[0], "SN_ANALYSIS_LOG");
    EXPECT_EQ(l[2], "Input file       : " + data.fileName.toStdString());
    EXPECT_EQ(l[3], "Experiment title : Two treatments, five seasons");
    EXPECT_EQ(l[4], "Experiment code  : TWOTRT01");
    // Only the label is compared, because the time after it follows the user's date and time
    // format.
    EXPECT_EQ(l[5].rfind("Analysis time    : ", 0), 0u);
    EXPECT_EQ(l[7], "Price File Inputs:");
    // Two blocks of an empty line, the treatment line, an empty line and 13 components.
    EXPECT_EQ(l[10].rfind("Treatment 1 of 2 crop MZ ", 0), 0u);
    EXPECT_EQ(l[12], " Grain price - - - - - - $/t   0      150.00       15.00        0.00");
    EXPECT_EQ(l[14], " Base production costs  $/ha   0      300.00        0.00        0.00");
    EXPECT_EQ(l[26].rfind("Treatment 2 of 2 crop MZ ", 0), 0u);
    // Nine lines come before the price blocks and each block has 1 + 1 + 1 + 13 = 16, so i is 41,
    // the empty line before the next heading. From here on i moves to the start of each section,
    // and a line added to one section shifts all the later checks.
    size_t i = 9 + 2 * 16;
    EXPECT_EQ(l[i + 1], " Calculated Values: Money /Ha");
    // Means 435.10 and 645.30; sd 181.43 and 98.77 (R: sd(c(339.1, 519.1, 204.1, 684.1, 429.1))).
    EXPECT_TRUE(endsWith(l[i + 4], "      435.10      181.43")) << l[i + 4];
    EXPECT_TRUE(endsWith(l[i + 5], "      645.30       98.77")) << l[i + 5];
    EXPECT_EQ(l[i + 8],
              " Treat     0th       10th       25th       50th       75th       90th      100th");
    // Type 7: p10 = 204.1 + 0.4 x 135 = 258.1, p90 = 519.1 + 0.6 x 165 = 618.1.
    EXPECT_EQ(l[i + 9],
              "  1      204.1      258.1      339.1      429.1      519.1      618.1      684.1");
    EXPECT_EQ(l[i + 10],
              "  2      496.1      540.9      608.1      665.1      705.1      733.3      752.1");
    i += 11;
    EXPECT_EQ(l[i + 1], "                               Strategy Analysis");
    // Gini: sum of pairwise differences / (n (n - 1)) = 2280 / 20 = 114 and 1218 / 20 = 60.9.
    EXPECT_TRUE(endsWith(l[i + 7], "     435.1          321.1       No")) << l[i + 7];
    // Treatment 2 is ahead on both figures, 645.3 against 435.1 for the mean and 584.4 against
    // 321.1 for the mean less Gini, so it dominates treatment 1.
    EXPECT_TRUE(endsWith(l[i + 8], "     645.3          584.4      Yes")) << l[i + 8];
    i += 9;
    EXPECT_EQ(l[i], "");
    EXPECT_EQ(l[i + 1], "        1        2");
    EXPECT_EQ(l[i + 2], "");
    // One row per season in file order, not sorted, with a column for each treatment.
    EXPECT_EQ(l[i + 3], "  1   339.10   608.10");
    EXPECT_EQ(l[i + 7], "  5   429.10   705.10");
    EXPECT_EQ(l.size(), i + 8);
    EXPECT_EQ(defaultEconomicReportName(QStringLiteral("/x/RUN1.OSU")),
              QStringLiteral("/x/RUN1.OER"));
}

// The report numbers: "%W.Pf" is the figures' one text, the decimal a value stands for with an
// exact half rounded away from zero, by hand for the traps; away from halves Qt's own formatter
// (QString::asprintf) writes the same.
TEST(ReportNumbers, FixedFormatRoundsTheDecimal)
{
    // The zeros differ on purpose: -0.0 loses its sign, while -0.001 is a true negative that
    // rounds to nothing and keeps it.
    const struct {
        const char *format;
        double value;
        const char *text;
    } traps[] = {
        {"%10.2f", 0.125, "      0.13"}, // exactly halfway: away from zero
        {"%10.2f", -0.125, "     -0.13"},     {"%9.1f", 0.25, "      0.3"},
        {"%10.2f", 2.675, "      2.68"}, // the decimal 2.675, not the binary 2.67499...
        {"%10.1f", 12137.25, "   12137.3"},   {"%12.2f", 4.315, "        4.32"},
        {"%12.2f", 4.055, "        4.06"},    {"%9.1f", -0.0, "      0.0"},
        {"%8.2f", -0.001, "   -0.00"},        {"%10.2f", -99, "    -99.00"},
        {"%8.2f", 12345678.9, "12345678.90"}, // wider than its field
    };
    for (const auto &t : traps)
        EXPECT_EQ(stats::fmt(t.format, t.value), t.text) << t.format << " " << t.value;
    // Large and non-finite values must match Qt. 4503599627370495.5 is 2^52 - 0.5, the largest
    // double that still has a fraction.
    for (const auto &[format, value] : {std::pair{"%12.2f", 1e300},
                                        {"%14.2f", 4503599627370495.5},
                                        {"%10.1f", std::nan("")},
                                        {"%10.1f", -std::numeric_limits<double>::infinity()}})
        EXPECT_EQ(stats::fmt(format, value), QString::asprintf(format, value).toStdString())
            << format << " " << value;
    // Values of every size away from the halves of their last decimal.
    const std::pair<const char *, double> formats[] = {
        {"%9.1f", 10}, {"%10.2f", 100}, {"%12.2f", 100}, {"%8.0f", 1}};
    // The steps of 1/8 hit exact halves, the others give long fractions, tiny values and values up
    // to about 1.2e13, in both signs.
    for (int i = -4000; i <= 4000; ++i)
        for (const double value : {i / 8.0, i * 0.001, i * 1234.567, i * 1e-7, i * 3.1e9})
            for (const auto &[format, scale] : formats) {
                // The scale moves the last printed decimal to the units place, so a half of that
                // decimal shows as a fraction of 0.5: 0.125 under "%10.2f" becomes 12.5 and is
                // skipped, but under "%9.1f" it becomes 1.25 and is compared.
                const double scaled = std::abs(value) * scale;
                if (std::abs(scaled - std::floor(scaled) - 0.5) < 1e-4)
                    continue;
                // An ASSERT stops at the first mismatch; up to 160,020 comparisons could otherwise
                // each report a failure.
                ASSERT_EQ(stats::fmt(format, value), QString::asprintf(format, value).toStdString())
                    << format << " " << value;
            }
}
