// The seasonal program's economics: returns of a summary file, dominance and the price file.
#include "common/statistics/stats.h"
#include "common/statistics/tests/prices_fixture.h"
#include "seasonal_analysis/core/economics/economics.h"
#include "seasonal_analysis/tests/test_data.h"

#include "platform/testsupport/write_limit.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

using namespace lomeda;
using namespace stats;
using namespace lomeda::economics;
using namespace pricetest;

using lomedatest::codes;
using lomedatest::DataDir;

TEST(Economics, TwoTreatmentsAtDemoPrices)
{
    summary::SeasonalDataSet data;
    ASSERT_TRUE(summary::readSummaryFile(lomedatest::TwoTreatments, codes(), data).status.ok);
    PriceTable prices(2, demoPrices(true));
    const Returns r = calculateReturns(data, prices);
    ASSERT_EQ(r.errorCode, 0);
    // By hand: 0.15 $/kg x yield - (300 + 1.2 x 60 + 10 x 2 + 0.9 x 21) for treatment 1; the
    // second also pays 120 kg N in 3 applications and its own irrigation each season.
    const std::vector<double> t1{339.1, 519.1, 204.1, 684.1, 429.1};
    const std::vector<double> t2{608.1, 665.1, 496.1, 752.1, 705.1};
    for (size_t y = 0; y < 5; ++y) {
        EXPECT_NEAR(r.perTreatment[0][y], t1[y], 1e-9);
        EXPECT_NEAR(r.perTreatment[1][y], t2[y], 1e-9);
    }
    const Strategy s = rankStrategies(r.perTreatment);
    EXPECT_NEAR(s.mean[0], 435.10, 1e-9);
    EXPECT_NEAR(stats::sampleMoments(r.perTreatment[0]).sd, 181.43, 0.005);
    EXPECT_NEAR(stats::sampleMoments(r.perTreatment[1]).sd, 98.77, 0.005);
    EXPECT_NEAR(s.mean[0] - s.meanMinusGini[0], 114, 1e-9);
    EXPECT_FALSE(s.efficient[0]);
    EXPECT_TRUE(s.efficient[1]);
    const auto section = strategySection(data, s);
    EXPECT_EQ(section[7].substr(section[7].size() - 3), " No");
    EXPECT_EQ(section[8].substr(section[8].size() - 3), "Yes");

    // A random grain price: the quantile combination.
    prices[0] = demoPrices(false);
    const Returns random = calculateReturns(data, prices);
    const double expected[] = {61.0027, 288.5358, 429.1, 581.7996, 938.8830};
    for (size_t y = 0; y < 5; ++y)
        EXPECT_NEAR(random.perTreatment[0][y], expected[y], 1e-4) << y;
}

TEST(Economics, Dominance)
{
    // A (100, 80) and B (120, 70): both efficient; equal means, lower L loses; equal both: both.
    EXPECT_EQ(efficientSet({100, 120}, {80, 70}), (std::vector<bool>{true, true}));
    EXPECT_EQ(efficientSet({100, 100}, {80, 90}), (std::vector<bool>{false, true}));
    EXPECT_EQ(efficientSet({100, 100}, {80, 80}), (std::vector<bool>{true, true}));
    EXPECT_EQ(efficientSet({100, 90, 110}, {80, 95, 85}), (std::vector<bool>{false, true, true}));
}

TEST(PriceFile, FiguresAreWrittenAsTheDecimalsTheyStandFor)
{
    // Worked by hand: 2.675, 1.005 and 0.125 are halves of their second decimal as written and
    // go up (the C library, reading the binary values, writes 2.67, 1.00 and 0.12); -0.004 is
    // written as a zero without its sign; 12345678.90 is wider than its field and keeps a blank
    // before it.
    Prices p = ignored();
    for (auto &par : p.par)
        par = {0, 0, 0};
    p.code[0] = 3;
    p.code[1] = 0;
    p.par[0] = {2.675, -0.004, 150};
    p.par[1] = {1.005, 12345678.90, 0.125};
    QTemporaryDir dir;
    const QString path = dir.filePath("ONE.PRI");
    ASSERT_TRUE(writePriceFile(path, PriceTable{p}, {"MZ"}).ok);

    auto times = [](const char *field, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += field;
        return s;
    };
    const std::string zeros = times("      0.00", 11);
    const std::string expected =
        "* PRICE-COST_FILE : " + path.toStdString() +
        "\r\n"
        "\r\n"
        "! if IDis=-1, cost/price component is ignored in analysis\r\n"
        "! if IDis= 0, fixed value in PAR1\r\n"
        "! if IDis= 1, uniform variate (PAR1=lower, PAR2=upper bound)\r\n"
        "! if IDis= 2, triangular variate (PAR1=lower, PAR2=mode, PAR3=upper bound)\r\n"
        "! if IDis= 3, normal variate (PAR1=mean, PAR2=st. dev.)\r\n"
        "\r\n"
        "! File sectioned by crop.  A crop's treatment sections must be contiguous.\r\n"
        "\r\n"
        "* MZ\r\n"
        "* TREATMENT 1\r\n"
        "@PRAM     GRAN      BYPR       BASE     NFER      NCOS      IRRI     "
        "IRCO       SCOS      RESM      PCOS      PFER      KCOS      KFER\r\n"
        "IDIS       3         0" +
        times("        -1", 11) + "\r\nPAR1      2.68      1.01" + zeros +
        "\r\nPAR2      0.00 12345678.90" + zeros + "\r\nPAR3    150.00      0.13" + zeros + "\r\n";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), expected);
}

TEST(PriceFile, RoundTripAndEdgeCases)
{
    QTemporaryDir dir;
    PriceTable prices(3, demoPrices(false));
    prices[1].par[0][0] = 160;
    prices[2].par[2][0] = 12345678.90; // too wide for its field: keeps a blank before it
    const std::vector<QString> crops{"MZ", "MZ", "MZ"};
    const QString path = dir.filePath("RUN.PRI");
    ASSERT_TRUE(writePriceFile(path, prices, crops).ok);
    PriceTable back(3);
    const LoadResult r = readPriceFile(path, crops, back, false);
    ASSERT_TRUE(r.status.ok);
    EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join("|").toStdString();
    for (size_t t = 0; t < 3; ++t) {
        EXPECT_EQ(back[t].code, prices[t].code) << t;
        EXPECT_EQ(back[t].par, prices[t].par) << t;
    }
    EXPECT_EQ(back[2].par[2][0], 12345678.90);

    // Crop BA: the header's " BASE" is not its crop line; section 2 missing keeps treatment 1's
    // values; a lower-case section line counts; a PAR1 row broken over two lines reads whole.
    std::vector<std::string> lines = priceFileLines(path, PriceTable(1, demoPrices(true)), {"BA"});
    lines[11] = "* treatment 1";
    const std::string par1 = lines[14];
    lines[14] = par1.substr(0, 40);
    lines.insert(lines.begin() + 15, par1.substr(40));
    ASSERT_TRUE(platform::writeTextLines(path, lines).ok);
    PriceTable ba(2);
    ASSERT_TRUE(readPriceFile(path, {"BA", "BA"}, ba, false).status.ok);
    EXPECT_EQ(ba[0].par[2][0], 300);
    EXPECT_EQ(ba[1].par[2][0], 300);
    EXPECT_EQ(ba[1].code[0], 0);

    // A default file's section 1 serves every treatment of the crop; a load starts afresh.
    PriceTable fresh(2);
    fresh[1].par[5][0] = 777;
    const QString demoDefault = DataDir + "/Default.PRI";
    const PriceLoad load =
        loadPrices(dir.path(), demoDefault, "/x/two_treatments.OSU", {"MZ", "MZ"}, fresh);
    EXPECT_TRUE(load.loaded);
    EXPECT_TRUE(load.created);
    EXPECT_EQ(fresh[1].code[0], 3);
    EXPECT_EQ(fresh[1].par[5][0], 0.5);
    EXPECT_TRUE(load.priceFile.endsWith("two_treatments.PRI"));
}

// A section that does not read is told of with the treatment and the row of its section (1 the
// codes, 2-4 PAR1-PAR3), then the file and the file's own line; its treatment takes treatment
// 1's values as a missing one of the same crop does. A code beyond an int's range is no code
// (it was once converted all the same).
TEST(PriceFile, SectionThatDoesNotReadNamesFileAndLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("BAD.PRI");
    const std::vector<QString> crops{"MZ", "MZ"};
    // Lines 21-24 (1-based) are treatment 2's rows; its first code stands in columns 5-12.
    const struct {
        const char *name;
        size_t line;      // 0-based, of the file written
        std::string text; // put in place of the line's start; none: the file ends before it
        int row;          // of the section
        int reported;     // 1-based line of the file
        const char *reason;
    } cases[] = {
        {"word among the values", 21, "PAR1 x        ", 2, 22, "\"x\" is not a number"},
        {"code beyond an int", 20, "IDIS   1e300", 1, 21, "\"1e300\" is no distribution code"},
        {"section cut short", 22, "", 3, 22, "the file ends before the row's 13 numbers"},
    };
    for (const auto &c : cases) {
        std::vector<std::string> lines =
            priceFileLines(path, PriceTable(2, demoPrices(false)), crops);
        ASSERT_EQ(lines[19].substr(0, 5), "@PRAM") << c.name; // treatment 2's header
        if (c.text.empty())
            lines.resize(c.line);
        else
            lines[c.line].replace(0, c.text.size(), c.text);
        ASSERT_TRUE(platform::writeTextLines(path, lines).ok);
        PriceTable prices(2);
        const LoadResult r = readPriceFile(path, crops, prices, false);
        ASSERT_TRUE(r.status.ok) << c.name;
        EXPECT_EQ(r.messages, QStringList(QStringLiteral("Error reading file %1 treatment 2 line "
                                                         "%2.\nLine %3 of the file: %4.")
                                              .arg(QDir::toNativeSeparators(path))
                                              .arg(c.row)
                                              .arg(c.reported)
                                              .arg(QLatin1String(c.reason))))
            << c.name;
        EXPECT_EQ(prices[1].par, prices[0].par) << c.name;
    }
}

// A run of maize then barley whose own file prices only the maize: the barley treatment keeps
// the barley prices of the default file and is never priced with the maize treatment's.
TEST(PriceFile, TreatmentOfACropTheFileLacksKeepsItsCropsDefaults)
{
    QTemporaryDir dir;
    const auto write = [&](const QString &name, const char *text) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(text) == qint64(qstrlen(text)));
        return f.fileName();
    };
    // Default: maize grain fixed at 150 $/t, base cost 300 $/ha; barley grain uniform between
    // 110 and 130 $/t, base cost 250 $/ha; every other component ignored.
    const QString defaults = write(
        "Default.PRI", "* PRICE-COST_FILE : Default.PRI\r\n\r\n"
                       "* MZ\r\n* TREATMENT 1\r\n@PRAM     GRAN      BYPR       BASE\r\n"
                       "IDIS 0 -1 0 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1\r\n"
                       "PAR1 150 0 300 0 0 0 0 0 0 0 0 0 0\r\nPAR2 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n"
                       "PAR3 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n"
                       "* BA\r\n* TREATMENT 1\r\n@PRAM     GRAN      BYPR       BASE\r\n"
                       "IDIS 1 -1 0 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1\r\n"
                       "PAR1 110 0 250 0 0 0 0 0 0 0 0 0 0\r\nPAR2 130 0 0 0 0 0 0 0 0 0 0 0 0\r\n"
                       "PAR3 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n");
    // The run's own file: maize treatment 1 at 175 $/t and 320 $/ha; no barley section.
    write("ROTA.PRI", "* PRICE-COST_FILE : ROTA.PRI\r\n\r\n"
                      "* MZ\r\n* TREATMENT 1\r\n@PRAM     GRAN      BYPR       BASE\r\n"
                      "IDIS 0 -1 0 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1\r\n"
                      "PAR1 175 0 320 0 0 0 0 0 0 0 0 0 0\r\nPAR2 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n"
                      "PAR3 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n");
    PriceTable prices(3);
    const PriceLoad load =
        loadPrices(dir.path(), defaults, "/x/ROTA.OSU", {"MZ", "BA", "MZ"}, prices);
    ASSERT_TRUE(load.loaded);
    EXPECT_TRUE(load.messages.isEmpty()) << load.messages.join('|').toStdString();
    // Maize treatment 1: its own section.
    EXPECT_EQ(prices[0].code[0], 0);
    EXPECT_EQ(prices[0].par[0][0], 175);
    EXPECT_EQ(prices[0].par[2][0], 320);
    // Barley treatment 2: uniform 110-130 and 250, as the default file gives barley.
    EXPECT_EQ(prices[1].code[0], 1);
    EXPECT_EQ(prices[1].par[0][0], 110);
    EXPECT_EQ(prices[1].par[0][1], 130);
    EXPECT_EQ(prices[1].par[2][0], 250);
    // Maize treatment 3 has no section either: it takes treatment 1's, of its own crop.
    EXPECT_EQ(prices[2].par[0][0], 175);
    EXPECT_EQ(prices[2].par[2][0], 320);
}

TEST(PriceFile, WriterKeepsTheFileLayout)
{
    // The default fixture read and written again: its section lines come out byte for byte.
    std::vector<std::string> fixture;
    ASSERT_TRUE(platform::readTextLines(DataDir + "/Default.PRI", fixture).ok);
    PriceTable prices(1);
    ASSERT_TRUE(readPriceFile(DataDir + "/Default.PRI", {"MZ"}, prices, true).status.ok);
    const std::vector<std::string> written = priceFileLines("Default.PRI", prices, {"MZ"});
    ASSERT_EQ(written.size(), fixture.size());
    for (size_t i = 10; i < fixture.size(); ++i)
        EXPECT_EQ(written[i], fixture[i]) << i;
}

// A save on a disk that takes no more leaves the old price file whole and names it and the cause.
TEST(PriceFile, FullDiskKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("RUN.PRI");
    const QByteArray old = "*old prices\r\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
    }
    const PriceTable prices(2, demoPrices(false));
    const std::string seen = testsupport::inChild([&] {
        testsupport::FileSizeLimit limit(16);
        const platform::Status st = writePriceFile(path, prices, {"MZ", "MZ"});
        return st.ok ? std::string("saved") : st.describe().toStdString();
    });
    EXPECT_NE(seen.find("RUN.PRI"), std::string::npos) << seen;
    EXPECT_NE(seen.find("File too large"), std::string::npos) << seen;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"RUN.PRI"});
}

// What the economic commands tell: a refused price names its treatment, a treatment with prices
// but no replications gets "Error in Tukey!"; both are left out of the ranking, which compares
// only the others (here the one left is efficient).
TEST(Economics, TreatmentsWithoutReturnsAreToldAndNotRanked)
{
    summary::SeasonalDataSet data;
    ASSERT_TRUE(summary::readSummaryFile(lomedatest::TwoTreatments, codes(), data).status.ok);
    data.treatments.push_back({3, "MZ", "No seasons", "FLD00001", data.runs, 0});
    PriceTable prices(3, demoPrices(true));
    prices[0].par[0][0] = 0; // normal grain price of mean 0: refused
    prices[0].code[0] = 3;
    const Returns r = calculateReturns(data, prices);
    EXPECT_EQ(r.errorCodes, (std::vector<int>{7, 0, 0}));
    EXPECT_FALSE(r.hasReturns(0));
    EXPECT_TRUE(r.hasReturns(1));
    EXPECT_EQ(returnsNotices(data, r),
              (QStringList{"An error occurred in CONVOL.  Normal variate was chosen and P1 <= "
                           "0.0.\nTreatment 1 Rainfed has no monetary returns and is left out of "
                           "the results.",
                           "Error in Tukey!"}));
    const Strategy s = rankStrategies(r.perTreatment, 3);
    EXPECT_EQ(s.ranked, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(s.efficient, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(s.withoutReturns, (std::vector<size_t>{0, 2}));
}
