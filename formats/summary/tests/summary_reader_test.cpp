// The summary reader on tiny fixtures, each named after its trap.
#include "formats/outputs/run_head.h"
#include "formats/outputs/summary_layout.h"
#include "formats/summary/dataset.h"
#include "formats/summary/tests/summary_fixture.h"

#include "platform/fixed_format.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

using summary::SeasonalDataSet;
using namespace summarytest;

TEST(SummaryReader, TwoTreatments)
{
    SeasonalDataSet data;
    const auto r = read(TwoTreatments, data);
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

// A summary laid out by the models' writers, padded as the sunflower model pads it and trimmed as
// the stand-in trims it, reads back with its experiment, treatments and values where they were
// written.
TEST(SummaryReader, TheModelsLayoutReadsBack)
{
    using namespace outputs;
    Fixture f;
    const std::vector<const char *> codes = {"SDAT", "PDAT", "HWAH", "IR#M", "IRCM"};
    for (const LineEnds ends : {LineEnds::Padded, LineEnds::Trimmed}) {
        std::vector<std::string> lines = {
            summaryTitleLine("ROUNDTRP", "MZ", "WRITTEN, THEN READ", ends), "",
            summaryGroupsLine(SummaryIds::Seasonal, {{"DATES", 2}, {"YIELD", 3}}),
            summaryHeaderLine(SummaryIds::Seasonal, codes)};
        int run = 0;
        for (int treatment : {1, 2})
            for (int season : {0, 1}) {
                SummaryRun r;
                r.run = ++run;
                r.treatment = treatment;
                r.cropCode = "MZ";
                r.treatmentName = treatment == 1 ? "Rainfed" : "Irrigated";
                r.field = "FLD00001";
                std::string line = summaryIdentifiers(SummaryIds::Seasonal, r);
                for (long v : {26100L + season, 26120L + season, 5000L + 1000 * treatment + season,
                               2L * (treatment - 1), 100L * (treatment - 1)})
                    line += " " + platform::fixed::fmtInt(v, 5);
                lines.push_back(line);
            }
        SeasonalDataSet data;
        const auto r = read(f.write(QStringLiteral("ROUNDTRP.OSU"), lines), data);
        ASSERT_TRUE(r.status.ok) << r.status.describe().toStdString();
        EXPECT_TRUE(r.notices.isEmpty());
        EXPECT_EQ(data.experimentCode, "ROUNDTRP");
        EXPECT_EQ(data.experimentCrop, "MZ");
        EXPECT_EQ(data.experimentTitle.trimmed(), "WRITTEN, THEN READ");
        ASSERT_EQ(data.treatmentCount(), 2);
        EXPECT_EQ(data.replicationCount(), 2);
        EXPECT_EQ(data.treatments[1].name.trimmed(), "Irrigated");
        EXPECT_EQ(data.treatments[1].field.trimmed(), "FLD00001");
        ASSERT_EQ(data.variableCount(), 5);
        EXPECT_EQ(data.variables()[2].code, "HWAH");
        EXPECT_EQ(data.treatmentValues(2, 1), (std::vector<double>{7000, 7001}));
        EXPECT_EQ(data.treatmentValues(4, 1), (std::vector<double>{100, 100}));
        EXPECT_EQ(data.treatmentValues(1, 0), (std::vector<double>{120, 121})); // day of year
    }
}

// The two-treatment fixture with its lines ended by LF alone and by CR alone reads the same runs
// as with CR LF: a CR-only end is a line end, not a byte of the line.
TEST(SummaryReader, EveryLineEndReadsTheSameRuns)
{
    QFile fixture(TwoTreatments);
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray crlf = fixture.readAll();
    ASSERT_TRUE(crlf.contains("\r\n"));
    SeasonalDataSet expected;
    ASSERT_TRUE(read(TwoTreatments, expected).status.ok);
    QTemporaryDir dir;
    for (const char *end : {"\n", "\r"}) {
        SCOPED_TRACE(end[0] == '\r' ? "CR" : "LF");
        QByteArray bytes = crlf;
        bytes.replace("\r\n", end);
        const QString path = dir.filePath(QStringLiteral("ENDS.OSU"));
        ASSERT_TRUE(platform::writeFileAtomically(path, bytes));
        SeasonalDataSet data;
        const auto r = read(path, data);
        ASSERT_TRUE(r.status.ok) << r.status.describe().toStdString();
        EXPECT_EQ(data.runCount(), expected.runCount());
        for (int v = 0; v < expected.variableCount(); ++v)
            for (int t = 0; t < expected.treatmentCount(); ++t)
                EXPECT_EQ(data.treatmentValues(v, t), expected.treatmentValues(v, t));
    }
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

// A field that does not read stops the file with a message naming line, position, field and
// file, and the cause it shows: the header only when the field holds several words (a code
// DATA.CDE lacks joins its value to the next field's), not for a letter or a blank field.
TEST(SummaryReader, UnreadableFieldSaysWhy)
{
    Fixture fx;
    const char *unknown =
        "@RP TN ROC CR TNAM                FNAM        SDAT    PDAT  XXXX  HWAH  IR#M  IRCM";
    struct Case {
        const char *name;
        const char *header;
        std::string values;
        int position;
        QString field;
    };
    const std::vector<Case> cases{
        {"letter_in_a_value.OSU", Header, " 2010001 2010120  5x00     0     0", 62, "  5x00"},
        {"blank_value.OSU", Header, " 2010001 2010120           0     0", 59, "      "},
        {"two_words_bad_last.OSU", unknown, " 2010001 2010120    12  5x00     0     0", 68,
         "    12  5x00"},
    };
    for (const Case &c : cases) {
        SeasonalDataSet data;
        const QString path = fx.write(c.name, {c.header, record(1, 1, "A", c.values)});
        const auto r = read(path, data);
        ASSERT_FALSE(r.status.ok) << c.name;
        EXPECT_EQ(r.status.line, 2) << c.name;
        EXPECT_EQ(r.status.message.toStdString(),
                  QStringLiteral("Error reading line 2 at position: %1\nString = %2\nFile : "
                                 "%3\nThere may be an undefined header acronym in the output "
                                 "file.")
                      .arg(c.position)
                      .arg(c.field, r.status.file.isEmpty() ? path : r.status.file)
                      .toStdString())
            << c.name;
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
    EXPECT_TRUE(std::ranges::all_of(data.treatmentSpan(2, 0), summary::isMissing));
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

// Fields of up to eight bytes are read by a quicker way than longer ones; both ways must agree
// on every field. Blanks in front change no reading but the column of a bad character, so each
// short field is compared with itself behind eight blanks.

TEST(SummaryReader, ShortFieldsReadAsTheSameFieldsWidened)
{
    std::vector<std::string> fields = {"12345678",
                                       "-1234567",
                                       "    -99",
                                       "      0",
                                       "     -0",
                                       " 0000.50",
                                       "    .5",
                                       "     5.",
                                       "   -.5",
                                       "-",
                                       ".",
                                       "-.",
                                       "1.2.3",
                                       "--5",
                                       "- 5",
                                       "5-",
                                       "1 2",
                                       "\t5",
                                       " 5\r",
                                       "*******",
                                       "1*",
                                       "+5",
                                       "1e3",
                                       "99999999",
                                       "\xb5"
                                       "5",
                                       "",
                                       "        "};
    std::mt19937_64 random(19700101);
    const std::string alphabet = "  -.0123456789*\tx+e";
    for (int i = 0; i < 200000; ++i) {
        std::string field(1 + random() % 8, ' ');
        for (char &c : field)
            c = alphabet[random() % alphabet.size()];
        fields.push_back(field);
    }
    for (const std::string &field : fields) {
        const summary::FieldValue narrow = summary::readField(field);
        const summary::FieldValue wide = summary::readField(std::string(8, ' ') + field);
        ASSERT_EQ(narrow.kind, wide.kind) << "[" << field << "]";
        EXPECT_EQ(std::memcmp(&narrow.value, &wide.value, sizeof(double)), 0)
            << "[" << field << "] " << narrow.value << " instead of " << wide.value;
        EXPECT_EQ(narrow.severalWords, wide.severalWords) << "[" << field << "]";
        EXPECT_EQ(narrow.overflowed, wide.overflowed) << "[" << field << "]";
        if (narrow.kind == summary::FieldValue::NotANumber) {
            EXPECT_EQ(narrow.badOffset + 8, wide.badOffset) << "[" << field << "]";
        }
    }
    // By hand: the eight digits, a sign and a point at each end.
    EXPECT_EQ(summary::readField("12345678").value, 12345678);
    EXPECT_EQ(summary::readField("-1234567").value, -1234567);
    EXPECT_EQ(summary::readField(" 0000.50").value, 0.5);
    EXPECT_EQ(summary::readField("-.0625").value, -0.0625);
    EXPECT_EQ(summary::readField("9999.99").value, 999999 / 100.0);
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
    datacodes::SummaryVariables six;
    six.entries.push_back({"ABCDEF", "Six", "Six letters"});
    EXPECT_EQ(summary::parseHeader("@TRNO  ABCDEF", six).variables[0].endColumn, 13);
}
