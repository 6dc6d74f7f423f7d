// The sequence reader, time series, report, price file and gross margins on the two-replicate
// rotation fixture (MZ and FA, 2015-2017). Expected figures by hand and from R 4.2
// (quantile(type = 7); sd).
#include "sequence_analysis/core/gross_margin.h"
#include "sequence_analysis/core/sequence_data.h"
#include "sequence_analysis/core/sequence_prices.h"
#include "sequence_analysis/core/sequence_report.h"
#include "sequence_analysis/core/time_series.h"

#include "platform/testsupport/write_limit.h"
#include "platform/text_io.h"
#include "platform/years.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zidador;

namespace
{

const QString DataDir = QStringLiteral(KAVEL_SOURCE_DIR "/sequence_analysis/tests/data");

const std::string HeaderLineForTests =
    "@YRDOY      GRAN      BYPR      BASE       NFER     NCOS      IRRI      IRCO     SCOS       "
    "RESM      PCOS      PFER      KCOS      KFER";

const datacodes::SummaryVariables &codes()
{
    static datacodes::SummaryVariables t = [] {
        datacodes::SummaryVariables v;
        datacodes::ReadDataCDE(QStringLiteral(KAVEL_SOURCE_DIR "/demo"),
                               datacodes::SequenceDescriptionWidth, v);
        return v;
    }();
    return t;
}

int listIndex(const SequenceDataSet &data, const char *code)
{
    for (int i = 0; i < data.variableCount(); ++i)
        if (data.variables()[size_t(i)].code == QLatin1String(code))
            return i;
    return -1;
}

// The fixture with some of its bytes replaced, in a temporary folder.
QString variant(const QTemporaryDir &dir,
                const std::vector<std::pair<QByteArray, QByteArray>> &edits)
{
    QFile in(DataDir + "/rotation_two_reps.OSU");
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    for (const auto &[from, to] : edits)
        bytes.replace(from, to);
    const QString path = dir.filePath("VARIANT.OSU");
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return path;
}

void expectFixtureStatistics(const QString &path, const std::vector<int> &years)
{
    SequenceDataSet data;
    const auto r = readSequenceFile(path, codes(), data);
    ASSERT_TRUE(r.status.ok) << r.status.message.toStdString();
    ASSERT_EQ(data.treatmentCount(), 2);
    EXPECT_EQ(data.treatments[0].crop, "MZ");
    EXPECT_EQ(data.treatments[1].crop, "FA");
    EXPECT_EQ(data.firstYear, years.front());
    EXPECT_EQ(data.lastYear, years.back());
    const int hwah = listIndex(data, "HWAH");
    const stats::Percentiles f = stats::tukeyPercentiles(data.treatmentValues(hwah, 0));
    EXPECT_NEAR(f.mean, 6066.666666667, 1e-6);
    EXPECT_NEAR(f.sd, 755.4248252, 1e-6);
    const double expected[] = {5000, 5200, 5550, 6200, 6550, 6800, 7000};
    const double got[] = {f.minimum, f.p10, f.p25, f.p50, f.p75, f.p90, f.maximum};
    for (int i = 0; i < 7; ++i)
        EXPECT_DOUBLE_EQ(got[i], expected[i]) << i;
    const std::vector<TimeSeriesRow> rows = variableTimeSeries(data, hwah, {true, false});
    ASSERT_EQ(rows.size(), 3u);
    const double means[] = {6200, 6800, 5200};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(rows[k].year, years[k]);
        EXPECT_EQ(rows[k].day, 91);
        EXPECT_DOUBLE_EQ(rows[k].figures.mean, means[k]);
        EXPECT_NEAR(rows[k].figures.sd, 282.8427125, 1e-6); // sd(c(6000, 6400))
    }
}

} // namespace

TEST(SequenceData, TwoReplicatesOfARotation)
{
    SequenceDataSet data;
    const auto r = readSequenceFile(DataDir + "/rotation_two_reps.OSU", codes(), data);
    ASSERT_TRUE(r.status.ok) << r.status.message.toStdString();
    EXPECT_EQ(data.runCount(), 12);
    EXPECT_EQ(data.replicationCount, 2);
    EXPECT_EQ(data.maxRunNumber, 6);
    EXPECT_EQ(runsPerRotationText(data), "3");
    EXPECT_EQ(data.treatments[0].name, "Maize, 100 kg N    ");
    EXPECT_EQ(data.treatments[0].field, "FLD00001");
    EXPECT_EQ(data.treatments[0].records, (std::vector<int>{0, 2, 4, 6, 8, 10}));
    // One PRCP of -99 is left out; the series goes on after it.
    EXPECT_EQ(data.treatmentValues(listIndex(data, "PRCP"), 0).size(), 5u);
    // The first date column keeps its day of year.
    EXPECT_EQ(data.treatmentValues(listIndex(data, "SDAT"), 0).front(), 91);

    expectFixtureStatistics(DataDir + "/rotation_two_reps.OSU", {2015, 2016, 2017});
}

TEST(SequenceData, NumberingAndYearForms)
{
    QTemporaryDir dir;
    {
        const platform::ReferenceYearScope referenceYear(2026);
        // Treatments numbered 7 and 3: analysed by position, not by number.
        expectFixtureStatistics(
            variant(dir, {{"     1011 MZ", "     7011 MZ"}, {"     2011 FA", "     3011 FA"}}),
            {2015, 2016, 2017});
        // YYDDD dates are completed by the suite's rule.
        expectFixtureStatistics(
            variant(dir,
                    {{" 2015091", "   15091"}, {" 2016091", "   16091"}, {" 2017091", "   17091"}}),
            {2015, 2016, 2017});
        // 1999 to 2001 as YYDDD stays in year order.
        expectFixtureStatistics(variant(dir, {{" 2015091", "   99091"},
                                              {" 2016091", "   00091"},
                                              {" 2017091", "   01091"},
                                              {" 2015250", " 1999250"},
                                              {" 2016250", " 2000250"},
                                              {" 2017250", " 2001250"}}),
                                {1999, 2000, 2001});
    }

    // No data line: the read fails with the message, no division by zero.
    QFile empty(dir.filePath("EMPTY.OSU"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.write("*SUMMARY : EMPTY001SQ\r\n@RUNNO TN   ROC CR TNAM  HWAH\r\n");
    empty.close();
    SequenceDataSet data;
    const auto r = readSequenceFile(empty.fileName(), codes(), data);
    EXPECT_FALSE(r.status.ok);
    EXPECT_TRUE(r.status.message.startsWith("No treatment runs were found in"));
    EXPECT_EQ(runsPerRotationText(data), "-");

    // A header without a treatment column is told in the program's own words.
    QFile noTreatment(dir.filePath("NOTRT.OSU"));
    ASSERT_TRUE(noTreatment.open(QIODevice::WriteOnly));
    noTreatment.write("*SUMMARY : NOTRT001SQ\r\n@RUNNO  HWAH\r\n     1  6000\r\n");
    noTreatment.close();
    const auto told = readSequenceFile(noTreatment.fileName(), codes(), data);
    ASSERT_EQ(told.notices.size(), 1);
    EXPECT_EQ(told.notices.front().text, "I could not find Treatment header!");

    EXPECT_DOUBLE_EQ(fractionalYear(2001183), 2001.5);
    EXPECT_DOUBLE_EQ(fractionalYear(1996366), 1997);
}

TEST(SequenceReport, BlocksPerComponentAndYear)
{
    SequenceDataSet data;
    ASSERT_TRUE(readSequenceFile(DataDir + "/rotation_two_reps.OSU", codes(), data).status.ok);
    const std::vector<std::string> l = sequenceReport(data, QDateTime(QDate(2026, 1, 2), QTime()));
    EXPECT_EQ(l[0], "SQ_ANALYSIS_LOG");
    EXPECT_EQ(l[3], "Experiment title: Two replicates of a maize-fallow rotation");
    EXPECT_EQ(l[7], "Biophysical Variables");
    const auto at =
        std::find(l.begin(), l.end(),
                  " Calculated Values: Variable = " +
                      data.variables()[size_t(listIndex(data, "HWAH"))].label.toStdString());
    ASSERT_NE(at, l.end());
    size_t i = size_t(at - l.begin());
    EXPECT_EQ(l[i + 2], "     Rotation Comp.      Field   Crop        Mean      St.Ddev");
    EXPECT_EQ(l[i + 3], "  1  Maize, 100 kg N     FLD00001 MZ     6066.67      755.42");
    EXPECT_EQ(l[i + 4], "  2  Fallow              FLD00001 FA        0.00        0.00");
    EXPECT_EQ(l[i + 8],
              " Comp     0th      10th      25th      50th      75th      90th     100th");
    EXPECT_EQ(l[i + 9],
              "  1    5000.0    5200.0    5550.0    6200.0    6550.0    6800.0    7000.0");
    i += 11;
    EXPECT_EQ(l[i + 1].substr(l[i + 1].size() - 9), "Crop = MZ");
    EXPECT_EQ(l[i + 3], "       Year                 Mean     St.Ddev");
    EXPECT_EQ(l[i + 4], "        2015 day 91      6200.00      282.84");
    EXPECT_EQ(l[i + 6], "        2017 day 91      5200.00      282.84");
    EXPECT_EQ(l[i + 10],
              "       Year               0th      10th      25th      50th      75th      "
              "90th     100th");
    EXPECT_EQ(l[i + 11], "        2015 day 91    6000.0    6040.0    6100.0    6200.0    6300.0    "
                         "6360.0    6400.0");
}

TEST(SequencePrices, LoadMarginsAndTimeSeries)
{
    SequenceDataSet data;
    ASSERT_TRUE(readSequenceFile(DataDir + "/rotation_two_reps.OSU", codes(), data).status.ok);
    const std::vector<QString> crops{"MZ", "FA"};
    SequencePrices prices;
    const PrqLoad load = reloadSequencePrices(DataDir + "/rotation_two_reps.PRQ", {}, crops,
                                              data.firstYear, data.lastYear, prices);
    ASSERT_TRUE(load.loaded);
    EXPECT_EQ(load.messages, QStringList{missingCropsText({"FA"})});
    EXPECT_EQ(prices.codes[0][0], 3);
    EXPECT_EQ(prices.codes[0][2], 0);
    EXPECT_EQ(prices.prices[0][1][0], 160);

    // Summary: first year's prices, fixed: 0.15 x HWAH - (300 + 1.2 x 100 + 10 x 2 + 0.9 x 20).
    const Margins m = summaryMargins(data, prices);
    ASSERT_EQ(m.errorCode, 0);
    const std::vector<double> expected{442, 592, 292, 502, 532, 352};
    ASSERT_EQ(m.perTreatment[0].size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r)
        EXPECT_NEAR(m.perTreatment[0][r], expected[r], 1e-9);
    const auto f = stats::tukeyPercentiles(m.perTreatment[0]);
    EXPECT_NEAR(f.mean, 452, 1e-9);
    EXPECT_NEAR(f.sd, 113.3137, 1e-4);
    for (double v : m.perTreatment[1])
        EXPECT_EQ(v, 0); // FA has no prices: nothing is added

    // Time series: each year's prices, GRAN normal with sd 15 (R, the same combination).
    const MarginSeries s = marginTimeSeries(data, prices, {true, true});
    ASSERT_EQ(s.errorCode, 0);
    ASSERT_EQ(s.rows.size(), 6u);
    const double ends[3][2] = {{232.5893, 725.3714}, {367.6483, 906.3125}, {67.4911, 486.4696}};
    int k = 0;
    for (const TimeSeriesRow &row : s.rows) {
        if (row.treatment != 0) {
            EXPECT_EQ(row.figures.maximum, 0);
            continue;
        }
        EXPECT_NEAR(row.sorted.front(), ends[k][0], 1e-4) << row.year;
        EXPECT_NEAR(row.sorted.back(), ends[k][1], 1e-4) << row.year;
        ++k;
    }
    EXPECT_EQ(k, 3);
}

TEST(SequencePrices, FileRoundTripAndDefault)
{
    // The fixture written back byte for byte.
    SequencePrices prices;
    prices.reset(1, 3, 2015);
    ASSERT_TRUE(readPrqFile(DataDir + "/rotation_two_reps.PRQ", {"MZ"}, prices, false).status.ok);
    QTemporaryDir dir;
    const QString path = dir.filePath("rotation_two_reps.PRQ");
    ASSERT_TRUE(writePrqFile(path, prices, {"MZ"}).ok);
    std::vector<std::string> written, fixture;
    ASSERT_TRUE(platform::readTextLines(path, written).ok);
    ASSERT_TRUE(platform::readTextLines(DataDir + "/rotation_two_reps.PRQ", fixture).ok);
    EXPECT_EQ(written, fixture);
    QFile a(path), b(DataDir + "/rotation_two_reps.PRQ");
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.readAll() == b.readAll());

    // 30 years, two crops, a value of 12 million: written and read back equal.
    SequencePrices wide;
    wide.reset(2, 30, 2015);
    for (int t = 0; t < 2; ++t) {
        wide.deviations[size_t(t)][0] = t == 0 ? 15 : 0;
        for (int k = 0; k < 30; ++k)
            for (int c = 0; c < 13; ++c)
                wide.prices[size_t(t)][size_t(k)][size_t(c)] = 100 * t + k + c / 100.0;
    }
    wide.prices[1][29][0] = 12345678.9;
    const QString widePath = dir.filePath("WIDE.PRQ");
    ASSERT_TRUE(writePrqFile(widePath, wide, {"MZ", "BA"}).ok);
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::readTextLines(widePath, lines).ok);
    EXPECT_EQ(lines[8].substr(0, 8), "2015001 ");
    EXPECT_EQ(lines[37].substr(0, 8), "2044001 ");
    SequencePrices back;
    back.reset(2, 30, 2015);
    ASSERT_TRUE(readPrqFile(widePath, {"MZ", "BA"}, back, false).status.ok);
    EXPECT_EQ(back.prices, wide.prices);
    EXPECT_EQ(back.codes[0][0], 3);
    EXPECT_EQ(back.codes[1][0], 0);

    // The default file's one row serves every year; the crop line must be "* CC" alone, so the
    // header's " BASE" does not start a section for crop BA.
    QFile def(dir.filePath("Default.PRQ"));
    ASSERT_TRUE(def.open(QIODevice::WriteOnly));
    def.write("* PRICE-COST_FILE : Default.PRQ BA\r\n\r\n* MZ\r\n"
              "@YRDOY      GRAN      BYPR      BASE\r\n"
              "      #     15.00 0 0 0 0 0 0 0 0 0 0 0 0\r\n"
              "2015001    150.00 0 300 1.2 10 0.5 8 0.9 0 0 0 0 0\r\n\r\n");
    def.close();
    SequencePrices fromDefault;
    const PrqLoad load = loadSequencePrices(dir.path(), def.fileName(), "/x/NONE.OSU", {"MZ", "BA"},
                                            2015, 2017, fromDefault);
    EXPECT_TRUE(load.created);
    EXPECT_EQ(fromDefault.prices[0][2][0], 150);
    EXPECT_EQ(fromDefault.prices[0][2][2], 300);
    EXPECT_EQ(fromDefault.codes[1][0], stats::NotLoaded);
    EXPECT_EQ(load.messages, QStringList{missingCropsText({"BA"})});
}

// A rotation with two maize treatments: the file holds a section for each, and the second
// maize treatment reads the second maize section, also after a save and a load.
TEST(SequencePrices, EachTreatmentOfACropReadsItsOwnSection)
{
    const std::vector<QString> crops{"MZ", "FA", "MZ"};
    const std::string rest = "      0.00    300.00      1.20     10.00      0.50      8.00      "
                             "0.90      0.00      0.00      0.00      0.00      0.00";
    auto section = [&](const char *crop, const char *deviation, const char *gran1,
                       const char *gran2) {
        return std::vector<std::string>{
            std::string("* ") + crop,
            HeaderLineForTests,
            std::string("      #     ") + deviation +
                "      0.00      0.00      0.00      0.00      0.00      0.00      0.00      0.00"
                "      0.00      0.00      0.00      0.00",
            std::string("2015001    ") + gran1 + rest,
            std::string("2016001    ") + gran2 + rest,
            ""};
    };
    std::vector<std::string> lines{"* PRICE-COST_FILE : ROTA.PRQ", "",
                                   "! Line for which YRDY=# is %SD of price/cost",
                                   "! File sectioned by crop.  A crop's treatment sections must "
                                   "be contiguous.",
                                   ""};
    for (const auto &s :
         {section("MZ", "15.00", "150.00", "160.00"), section("FA", " 0.00", " 90.00", " 95.00"),
          section("MZ", " 0.00", "210.00", "220.00")})
        lines.insert(lines.end(), s.begin(), s.end());

    SequencePrices prices;
    prices.reset(3, 2, 2015);
    ASSERT_TRUE(readPrqLines(lines, "ROTA.PRQ", crops, prices, false).messages.isEmpty());
    // GRAN by treatment and year, as the fixture's rows give them.
    const double gran[3][2] = {{150, 160}, {90, 95}, {210, 220}};
    for (size_t t = 0; t < 3; ++t)
        for (size_t k = 0; k < 2; ++k)
            EXPECT_EQ(prices.prices[t][k][0], gran[t][k]) << "treatment " << t + 1;
    EXPECT_EQ(prices.codes[0][0], 3); // the first maize section's deviation of 15
    EXPECT_EQ(prices.codes[2][0], 0); // the second's is 0: fixed
    EXPECT_EQ(prqFileLines("ROTA.PRQ", prices, crops), lines) << "written back as read";

    // Saved and loaded again: every treatment keeps its own yearly prices.
    QTemporaryDir dir;
    const QString path = dir.filePath("ROTA.PRQ");
    prices.prices[2][1][0] = 230;
    ASSERT_TRUE(writePrqFile(path, prices, crops).ok);
    SequencePrices back;
    const PrqLoad load = reloadSequencePrices(path, {}, crops, 2015, 2016, back);
    ASSERT_TRUE(load.loaded);
    EXPECT_TRUE(load.messages.isEmpty()) << load.messages.join('\n').toStdString();
    EXPECT_EQ(back.prices, prices.prices);
    EXPECT_EQ(back.deviations, prices.deviations);

    // A file with one section per crop still prices every treatment of the crop with it.
    std::vector<std::string> perCrop(lines.begin(), lines.begin() + 5 + 12);
    SequencePrices shared;
    shared.reset(3, 2, 2015);
    ASSERT_TRUE(readPrqLines(perCrop, "ROTA.PRQ", crops, shared, false).messages.isEmpty());
    EXPECT_EQ(shared.prices[2][0][0], 150);
    EXPECT_EQ(shared.prices[2][1][0], 160);
}

// A price that rounds to zero in its field is written as a zero, so a file read and saved
// again keeps its bytes: "-0.00" read back is a zero, which was written "0.00".
TEST(SequencePrices, ARoundedZeroIsSavedTheSameTwice)
{
    SequencePrices prices;
    prices.reset(1, 1, 2015);
    prices.deviations[0][8] = -0.00001;
    prices.prices[0][0][0] = -0.004;
    prices.prices[0][0][1] = -0.005; // rounds away from zero: keeps its sign
    const std::vector<std::string> first = prqFileLines("A.PRQ", prices, {"MZ"});
    EXPECT_EQ(first[7], "      #      0.00      0.00      0.00      0.00      0.00      0.00"
                        "      0.00      0.00      0.00      0.00      0.00      0.00      0.00");
    EXPECT_EQ(first[8].substr(0, 28), "2015001      0.00     -0.01 ");
    SequencePrices back;
    back.reset(1, 1, 2015);
    ASSERT_TRUE(readPrqLines(first, "A.PRQ", {"MZ"}, back, false).status.ok);
    EXPECT_EQ(prqFileLines("A.PRQ", back, {"MZ"}), first);
}

// A save on a disk that takes no more leaves the old price file whole and names it and the
// cause.
TEST(SequencePrices, FullDiskKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ROTA.PRQ");
    const QByteArray old = "*old prices\r\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
    }
    SequencePrices prices;
    prices.reset(2, 3, 2015);
    const std::string seen = testsupport::inChild([&] {
        testsupport::FileSizeLimit limit(16);
        const platform::Status st = writePrqFile(path, prices, {"MZ", "BA"});
        return st.ok ? std::string("saved") : st.describe().toStdString();
    });
    EXPECT_NE(seen.find("ROTA.PRQ"), std::string::npos) << seen;
    EXPECT_NE(seen.find("File too large"), std::string::npos) << seen;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ROTA.PRQ"});
}
