// The summary reader and the analysis report on tiny fixtures, each named after its trap.
#include "seasonal_analysis/core/plots/plot_data.h"
#include "seasonal_analysis/core/report/report.h"
#include "seasonal_analysis/core/summary/dataset.h"
#include "seasonal_analysis/tests/test_data.h"

#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <charconv>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

using namespace lomeda;
using summary::SeasonalDataSet;

using lomedatest::codes;
using lomedatest::DataDir;

namespace
{

// The header and record layout of the fixtures: identifiers, then SDAT, PDAT (7-digit dates),
// HWAH, IR#M and IRCM.
const char *Header = "@RP TN ROC CR TNAM                FNAM        SDAT    PDAT  HWAH  IR#M  IRCM";

std::string record(int run, int treatment, const std::string &name, const std::string &values)
{
    char head[64];
    std::snprintf(head, sizeof head, "%3d%3d 011 MZ %-19s FLD00001", run, treatment, name.c_str());
    return std::string(head) + values;
}

class Fixture
{
public:
    QString write(const QString &name, const std::vector<std::string> &lines)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(platform::writeTextLines(path, lines).ok);
        return path;
    }
    QTemporaryDir dir;
};

summary::ReadResult read(const QString &path, SeasonalDataSet &data)
{
    return summary::readSummaryFile(path, codes(), data);
}

} // namespace

TEST(SummaryReader, TwoTreatments)
{
    SeasonalDataSet data;
    const auto r = read(DataDir + "/two_treatments.OSU", data);
    ASSERT_TRUE(r.status.ok) << r.status.describe().toStdString();
    EXPECT_TRUE(r.notices.isEmpty());
    EXPECT_EQ(data.experimentCode, "TWOTRT01");
    EXPECT_EQ(data.experimentCrop, "MZ");
    EXPECT_EQ(data.treatmentCount(), 2);
    EXPECT_EQ(data.replicationCount(), 5);
    EXPECT_EQ(data.runCount(), 10);
    EXPECT_EQ(data.treatments[1].name, "Irrigated          ");
    EXPECT_EQ(data.treatments[1].field, "  FLD00001");
    EXPECT_EQ(data.treatments[0].crop, "MZ");
    // LIST order follows DATA.CDE: SDAT, PDAT, DWAP, HWAH, IR#M, IRCM, NI#M, NICM.
    ASSERT_EQ(data.variableCount(), 8);
    EXPECT_EQ(data.variables()[3].code, "HWAH");
    EXPECT_EQ(data.treatmentValues(3, 1), (std::vector<double>{8000, 8600, 7100, 9400, 8800}));
    // Dates keep their day of year.
    EXPECT_EQ(data.treatmentValues(1, 0)[3], 120);
    // Economic columns by COLUMN order: HWAH is the third, IRCM the fifth, IR#M the fourth,
    // DWAP the last.
    EXPECT_EQ(data.layout.economicColumns[0], 2);
    EXPECT_EQ(data.layout.economicColumns[5], 4);
    EXPECT_EQ(data.layout.economicColumns[6], 3);
    EXPECT_EQ(data.layout.economicColumns[7], 7);
    EXPECT_EQ(data.layout.economicColumns[1], -1);
}

TEST(SummaryReader, ReportGoldenText)
{
    SeasonalDataSet data;
    ASSERT_TRUE(read(DataDir + "/two_treatments.OSU", data).status.ok);
    const QDateTime when(QDate(2026, 12, 16), QTime(10, 30, 5));
    const std::vector<std::string> lines = report::seasonalReport(data, when);
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "SN_ANALYSIS_LOG");
    EXPECT_EQ(lines[2], ("Input file      : " + data.fileName).toStdString());
    EXPECT_EQ(lines[3], "Experiment title: Two treatments, five seasons");
    EXPECT_EQ(lines[4], "Experiment code : TWOTRT01");
    EXPECT_EQ(lines[7], "Biophysical Variables");
    // The HWAH block, by hand: means 5640 and 8380, sd 1209.55 and 872.93 (R: sd()).
    const std::vector<std::string> hwah{
        "",
        " Calculated Values: Variable = Harv. yield    ",
        "",
        "     treatment           field     crop        mean      st.dev",
        "  1  Rainfed               FLD00001 MZ     5640.00     1209.55",
        "  2  Irrigated             FLD00001 MZ     8380.00      872.93",
        "",
        "                              percentiles",
        "",
        " treat    0th      10th      25th      50th      75th      90th     100th",
        "  1    4100.0    4460.0    5000.0    5600.0    6200.0    6860.0    7300.0",
        "  2    7100.0    7460.0    8000.0    8600.0    8800.0    9160.0    9400.0",
    };
    // Blocks follow the list order: SDAT, PDAT, DWAP, then HWAH.
    const size_t start = 8 + 3 * hwah.size();
    ASSERT_GE(lines.size(), start + hwah.size());
    for (size_t i = 0; i < hwah.size(); ++i)
        EXPECT_EQ(lines[start + i], hwah[i]) << i;
    EXPECT_EQ(lines.size(), 8 + 8 * hwah.size());

    // The multi-file headings differ in three lines only.
    const auto multi = report::seasonalReport(data, when, report::Headings::MultiFile);
    int differing = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        differing += lines[i] != multi[i];
    EXPECT_EQ(differing, 3 * 8);

    QTemporaryDir dir;
    const QString path = dir.filePath("TWO.OSR");
    ASSERT_TRUE(report::writeSeasonalReport(path, data, when).ok);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("SN_ANALYSIS_LOG\r\n\r\nInput file"));
    EXPECT_EQ(report::defaultReportName("/x/RUNS.OSU"), "/x/RUNS.OSR");
}

TEST(SummaryReader, FieldAndHeaderCases)
{
    Fixture fx;
    const std::string ok1 = " 2010001 2010120  5000     0     0";
    const std::string ok2 = " 2011001 2011120  6000     0     0";
    struct Case {
        const char *name;
        std::vector<std::string> lines;
        bool ok;
        QString message; // start of the failure, when it fails
    };
    const std::vector<Case> cases{
        {"repeated_identical_header.OSU",
         {Header, record(1, 1, "A", ok1), Header, record(2, 1, "A", ok2)},
         true,
         {}},
        {"second_different_header.OSU",
         {Header, record(1, 1, "A", ok1), std::string(Header) + "  CWAM"},
         false,
         "The column header at line 3 differs"},
        {"no_data_lines.OSU",
         {"*SUMMARY : EMPTY001MZ nothing", Header},
         false,
         "No treatment runs"},
        {"values_before_header.OSU", {record(1, 1, "A", ok1), Header}, false, "Line 1 of"},
        {"unequal_replications.OSU",
         {Header, record(1, 1, "A", ok1), record(2, 1, "A", ok2), record(3, 2, "B", ok1)},
         false,
         "Unequal treatment replications found!  Exiting."},
        {"letters_in_a_value.OSU",
         {Header, record(1, 1, "A", " 2010001 2010120  5x00     0     0")},
         false,
         "Error reading line 2 at position: 62"},
        {"blank_treatment_header.OSU",
         {"@RP    ROC CR TNAM                FNAM        SDAT    PDAT  HWAH  IR#M  IRCM",
          record(1, 1, "A", ok1)},
         false,
         "No treatment runs"},
    };
    for (const Case &c : cases) {
        SeasonalDataSet data;
        const auto r = read(fx.write(c.name, c.lines), data);
        EXPECT_EQ(r.status.ok, c.ok) << c.name << ": " << r.status.describe().toStdString();
        if (!c.ok) {
            EXPECT_TRUE(r.status.message.startsWith(c.message))
                << c.name << ": " << r.status.message.toStdString();
        }
    }
}

TEST(SummaryReader, ValueCases)
{
    Fixture fx;
    SeasonalDataSet data;
    // Asterisks of any width (a value too wide for its field) read as missing, in a date column
    // too.
    auto r = read(fx.write("asterisk_fields.OSU",
                           {Header, record(1, 1, "A", " ******* 2010120 *****     0     0"),
                            record(2, 1, "A", " 2010001 2010120 *****     0   -99")}),
                  data);
    ASSERT_TRUE(r.status.ok) << r.status.describe().toStdString();
    EXPECT_EQ(data.treatmentValues(0, 0)[0], -99);
    EXPECT_EQ(data.treatmentValues(2, 0)[0], -99);
    EXPECT_EQ(data.treatmentFigures(2, 0).used, 0);
    EXPECT_EQ(data.treatmentValues(4, 0)[1], -99);

    // A field holding two numbers (an unknown code before it) yields the last; noticed once.
    const char *unknown =
        "@RP TN ROC CR TNAM                FNAM        SDAT    PDAT  XXXX  HWAH  IR#M  IRCM";
    r = read(fx.write("unknown_code.OSU",
                      {unknown, record(1, 1, "A", " 2010001 2010120    12  5000     0     0"),
                       record(2, 1, "A", " 2010001 2010120    13  5100     0     0")}),
             data);
    ASSERT_TRUE(r.status.ok) << r.status.describe().toStdString();
    ASSERT_EQ(r.notices.size(), 1);
    EXPECT_EQ(r.notices[0].text, "It appears that the following variable(s) are not defined in "
                                 "DATA.CDE ...\n[ XXXX ]");
    EXPECT_EQ(data.treatmentValues(2, 0), (std::vector<double>{5000, 5100}));

    // A treatment number that comes back after another starts a further treatment.
    const std::string v = " 2010001 2010120  5000     0     0";
    r = read(fx.write("treatment_comes_back.OSU",
                      {Header, record(1, 1, "A", v), record(2, 2, "B", v), record(3, 1, "A", v)}),
             data);
    ASSERT_TRUE(r.status.ok);
    EXPECT_EQ(data.treatmentCount(), 3);
    EXPECT_EQ(data.treatments[2].number, 1);
    // No station or soil column: empty values.
    EXPECT_TRUE(data.lastStation.isEmpty());
    EXPECT_TRUE(data.lastSoil.isEmpty());
}

// Every value reads as the standard library's correctly rounded parser reads it, bit for bit,
// whichever way the reader takes to it: plain decimals of every length and precision, signs,
// exponents, more digits than a double holds, and tiny fractions.
TEST(SummaryReader, FieldNumbersAsTheStandardParserReadsThem)
{
    auto standard = [](const std::string &word) {
        const char *p = word.data() + (word[0] == '+' ? 1 : 0);
        double v = 0;
        const auto r = std::from_chars(p, word.data() + word.size(), v);
        EXPECT_TRUE(r.ec == std::errc() && r.ptr == word.data() + word.size()) << word;
        return v;
    };
    std::vector<std::string> words = {"-99",
                                      "0",
                                      "-0",
                                      "5.",
                                      ".5",
                                      "-.5",
                                      "12.345",
                                      "0.1",
                                      "0.3",
                                      "2010120",
                                      "+7",
                                      "1e5",
                                      "-2.5E-3",
                                      "123456789012345",
                                      "9007199254740993",
                                      "12345678901234567890",
                                      "0.0000000000000000000000001",
                                      "1.7976931348623157e308",
                                      "00012.50",
                                      "99999.99"};
    std::mt19937_64 random(20100101);
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + int(random() % 17);
        const int decimals = int(random() % (digits + 1));
        std::string word;
        for (int d = 0; d < digits; ++d)
            word += char('0' + random() % 10);
        if (decimals > 0)
            word.insert(word.size() - size_t(decimals), ".");
        if (random() % 3 == 0)
            word.insert(0, "-");
        words.push_back(word);
    }
    for (const std::string &word : words) {
        const summary::FieldValue f = summary::readField(" " + word);
        ASSERT_EQ(f.kind, summary::FieldValue::Number) << word;
        const double expected = standard(word);
        EXPECT_EQ(std::memcmp(&f.value, &expected, sizeof expected), 0)
            << word << ": " << f.value << " instead of " << expected;
    }
}

// The position a refused value is reported at: the first character that cannot continue the
// number (by hand: "1e5x" is a number for three characters, so the fourth is bad).
TEST(SummaryReader, RefusedValuesNameTheirFirstBadCharacter)
{
    const struct {
        const char *field;
        int badOffset;
    } cases[] = {{"5x00", 2}, {"1e5x", 4}, {"1ex", 2}, {"+x", 2},
                 {"-abc", 1}, {"abc", 1},  {"1,5", 2}, {"inf", 1}};
    for (const auto &c : cases) {
        const summary::FieldValue f = summary::readField(c.field);
        EXPECT_EQ(f.kind, summary::FieldValue::NotANumber) << c.field;
        EXPECT_EQ(f.badOffset, c.badOffset) << c.field;
    }
}

TEST(SummaryReader, HeaderLayouts)
{
    // Codes in another order than DATA.CDE: the list keeps the table's order, the columns map.
    const char *swapped =
        "@TRNO CR TNAM                FNAM    WSTA    SOIL_ID       IRCM  HWAH  SDAT";
    const summary::HeaderLayout h = summary::parseHeader(swapped, codes());
    ASSERT_EQ(h.variableCount(), 3);
    EXPECT_EQ(h.variables[0].code, "SDAT");
    EXPECT_EQ(h.variables[0].columnIndex, 2);
    EXPECT_EQ(h.variables[1].code, "HWAH");
    EXPECT_EQ(h.variables[1].columnIndex, 1);
    EXPECT_EQ(h.variables[2].code, "IRCM");
    EXPECT_EQ(h.variables[2].columnIndex, 0);
    EXPECT_EQ(h.economicColumns[0], 1);
    EXPECT_EQ(h.treatmentColumn, 6);
    // FNAM and SOIL_I: the first value field starts 10 columns after SOIL_I.
    EXPECT_EQ(h.firstValueColumn, int(std::string(swapped).find("SOIL_I")) + 1 + 10);
    EXPECT_EQ(h.stationColumn, int(std::string(swapped).find("WSTA")) + 1);
    // Neither FNAM nor SOIL_I: column 43.
    EXPECT_EQ(summary::parseHeader("@TRNO  HWAH", codes()).firstValueColumn, 43);
    // A six-letter code's field ends under its last letter.
    toolcommon::SummaryVariables six;
    six.entries.push_back({"ABCDEF", "Six", "Six letters"});
    EXPECT_EQ(summary::parseHeader("@TRNO  ABCDEF", six).variables[0].endColumn, 13);
}

TEST(PlotData, BoxCumulativeAndMeanVariance)
{
    const std::vector<stats::Percentiles> figures{stats::tukeyPercentiles({1, 2, 3, 4, 5}),
                                                  stats::tukeyPercentiles({10, 20})};
    const auto boxes = plots::boxPlot(figures, {true, false});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].minimum, 1);
    EXPECT_EQ(boxes[0].lowerBar, 1);
    EXPECT_EQ(boxes[0].middleBar, 2);
    EXPECT_EQ(boxes[0].upperBar, 1);
    EXPECT_EQ(boxes[0].median, 3);

    const auto curves = plots::cumulativeCurves({{5, 1, 3, 2, 4}}, {true}, {"A"});
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0].x, (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(curves[0].y, (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
    std::vector<std::vector<double>> twelve(12, {1.0});
    EXPECT_EQ(plots::cumulativeCurves(twelve, std::vector<bool>(12, true), {}).size(), 10u);
    EXPECT_EQ(plots::cumulativeCurves({{7}}, {true}, {})[0].y, std::vector<double>{0});

    const auto ev = plots::meanVariance(figures, {true, true});
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].treatment, 2); // higher mean first
    EXPECT_DOUBLE_EQ(ev[1].variance, 2.5);

    EXPECT_EQ(plots::offsetAxisLabel(200, -150), "50");
    EXPECT_EQ(plots::offsetAxisLabel(175.5, -150), "25");
    EXPECT_EQ(plots::offsetAxisLabel(175.5, 0), "175.5");
}

TEST(GridPrint, RowsPerPage)
{
    // A4 is 2970 high: (2970 - 300) div 36 = 74 rows, so 100 rows print 74 + 26.
    const report::GridPages a4 = report::gridPages(2970, 100);
    EXPECT_EQ(a4.rowsPerPage, 74);
    EXPECT_EQ(a4.pages, 2);
    EXPECT_EQ(report::gridPages(2970, 74).pages, 1);
    EXPECT_EQ(report::gridPages(2970, 0).pages, 0);
}
