// What both analysis programs make of the summary files they are given: the stand-in's sequence
// summary read back column for column, the seasonal program refusing it, and missing and
// overflowed values shown the same way by both.
#include "sequence_analysis/core/sequence_data.h"
#include "sequence_analysis/core/sequence_report.h"

#include "common/analysis/plot_data.h"
#include "common/analysis/report.h"

#include "crop_model_stand_in/core/run.h"
#include "platform/testsupport/temp_suite.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace
{

datacodes::SummaryVariables codesOf(const QString &suite, int width)
{
    datacodes::SummaryVariables v;
    // EXPECT rather than ASSERT, because a fatal assertion returns void and cannot stand in a
    // function that returns a value.
    EXPECT_TRUE(datacodes::ReadDataCDE(suite, width, v).ok);
    return v;
}

// Gives a variable's place in variables(), which is not its columnIndex. A code that is absent
// gives -1, and the callers below use the result directly as an index, so they ask only for codes
// the file has.
int listIndex(const summary::SummaryFileData &data, const char *code)
{
    for (int i = 0; i < data.variableCount(); ++i)
        if (data.variables()[size_t(i)].code == QLatin1String(code))
            return i;
    return -1;
}

// The number that ends under a header code's last letter, read by hand from the line.
double numberEndingAt(const std::string &line, size_t last)
{
    // Walks left from the last digit to the nearest blank or the start of the line. With "  4000"
    // and last = 5, first stops at 2 and the four characters "4000" are converted. A value that
    // touched its left neighbour would be read together with it.
    size_t first = last;
    while (first > 0 && line[first - 1] != ' ')
        --first;
    return std::stod(line.substr(first, last - first + 1));
}

} // namespace

TEST(StandInSequenceSummary, ReadsBackColumnForColumnAndTheSeasonalProgramRefusesIt)
{
    testsupport::TempSuite suite{"DATA.CDE",
                                 "Genotype/MZKAV045.CUL",
                                 "KAVELPRO.v45",
                                 "Sequence/DEMO1002.SQX",
                                 "Weather/DEMO1010.WTH",
                                 "Weather/DEMO2601.WTH",
                                 "Weather/DEMO2701.WTH"};
    const QString folder = suite.file(QStringLiteral("Sequence"));
    std::vector<std::string> lines = {"$BATCH(SEQUENCE)", "!",
                                      "@FILEX" + std::string(88, ' ') +
                                          "TRTNO     RP     SQ     OP     CO"};
    for (int trt : {1, 2}) {
        // The header's 6 + 88 characters put the end of TRTNO at 99; 92 for the path plus a 7-wide
        // number ends there too, and each further heading is 7 wide. leftJustified pads but does
        // not cut, so this holds for paths of up to 92 characters.
        QByteArray line = QDir(folder).filePath("DEMO1002.SQX").toLatin1().leftJustified(92, ' ');
        // In heading order: TRTNO is the treatment, RP 1, SQ 0, OP 1, CO 0.
        for (int v : {trt, 1, 0, 1, 0})
            line += QByteArray::number(v).rightJustified(7, ' ');
        lines.push_back(line.toStdString());
    }
    ASSERT_TRUE(platform::writeTextLines(QDir(folder).filePath("KAVBatch.v45"), lines).ok);
    const standin::RunSummary run =
        standin::runModel({"MZKAV045", "Q", "KAVBatch.v45"}, folder, suite.path());
    ASSERT_EQ(run.exitCode, 0) << run.error.describe().toStdString();
    const QString osu = QDir(folder).filePath("DEMO1002.OSU");

    zidador::SequenceDataSet data;
    const auto r = zidador::readSequenceFile(
        osu, codesOf(suite.path(), datacodes::SequenceDescriptionWidth), data);
    ASSERT_TRUE(r.status.ok) << r.status.describe().toStdString();
    // Two components, five years, three replicates.
    ASSERT_EQ(data.treatmentCount(), 2);
    EXPECT_EQ(data.treatments[0].number, 1);
    EXPECT_EQ(data.treatments[1].number, 2);
    EXPECT_EQ(data.treatments[0].name.trimmed(), "Maize, no N");
    EXPECT_EQ(data.treatments[1].name.trimmed(), "Maize, 120 kg N");
    EXPECT_EQ(data.treatments[1].crop, "MZ");
    EXPECT_EQ(data.treatments[1].field, "DEMO0001");
    // 2 components x 5 years x 3 replicates = 30 runs; run numbers restart in each replicate, so
    // the highest is 2 x 5 = 10.
    EXPECT_EQ(data.runCount(), 30);
    EXPECT_EQ(data.replicationCount, 3);
    EXPECT_EQ(data.maxRunNumber, 10);
    EXPECT_EQ(data.firstYear, 2010);
    EXPECT_EQ(data.lastYear, 2014);

    // Every identifier under its own header with a blank before the next one, and every value
    // as the reader has it.
    std::vector<std::string> file;
    ASSERT_TRUE(platform::readTextLines(osu, file).ok);
    // The column headings are on the fourth line, so run k stands at file[4 + k]. The comparison
    // below relies on the reader keeping the runs in file order.
    const std::string &header = file[3];
    ASSERT_EQ(header.rfind("@RUNNO", 0), 0u);
    const size_t tn = header.find("TN "), roc = header.find("ROC");
    for (int k = 0; k < data.runCount(); ++k) {
        const std::string &line = file[size_t(4 + k)];
        SCOPED_TRACE(line);
        // A treatment's records hold run indices. With just two treatments, a run not listed under
        // the first must belong to the second.
        const int treatment =
            data.treatments[0].records.end() != std::find(data.treatments[0].records.begin(),
                                                          data.treatments[0].records.end(), k)
                ? 1
                : 2;
        // Three characters from one before TN: the separating blank, then the number
        // right-justified in two.
        EXPECT_EQ(line.substr(tn - 1, 3), "  " + std::to_string(treatment));
        EXPECT_EQ(line[roc - 1], ' ');
        // Runs 0 to 9 are numbered 1 to 10, and k = 10 starts again at 1 for the next replicate.
        EXPECT_EQ(std::stoi(line.substr(1, 5)), k % 10 + 1); // RUNNO
        for (int i = 0; i < data.variableCount(); ++i) {
            const summary::Variable &v = data.variables()[size_t(i)];
            // endColumn is one past the zero-based position of the value's last character, hence
            // the minus one.
            double expected = numberEndingAt(line, size_t(v.endColumn - 1));
            // Among the first five columns, dates are kept as the day alone: 2010100 / 1000
            // truncates to 2010, and 2010100 - 2010000 leaves 100.
            if (v.columnIndex < 5 && v.code.endsWith(QLatin1String("DAT")))
                expected -= std::trunc(expected / 1000) * 1000;
            EXPECT_EQ(data.values[size_t(v.columnIndex)][size_t(k)], expected)
                << v.code.toStdString();
        }
    }

    // The seasonal program does not take a sequence summary for seasons.
    summary::SeasonalDataSet seasons;
    const auto refused = summary::readSummaryFile(
        osu, codesOf(suite.path(), datacodes::SeasonalDescriptionWidth), seasons);
    EXPECT_FALSE(refused.status.ok);
    // The file name comes from the earlier successful read, so the refusal has to name the same
    // file.
    EXPECT_EQ(refused.status.message, summary::sequenceSummaryText(data.fileName));
    EXPECT_TRUE(refused.status.message.contains(QLatin1String("sequence analysis program")));
}

// One treatment, three seasons, in both layouts: HWAH ordinary, LAIX with one overflowed field,
// CWAM missing throughout. By hand (R gives the same: mean(c(4000, 5000, 6000)), sd(...)):
// HWAH mean 5000, SD 1000; LAIX of 2.0 and 3.0 mean 2.5, SD sqrt(0.5) = 0.7071068; CWAM none.
TEST(MissingValues, SameFiguresAndSameMissingDisplayInBothPrograms)
{
    QTemporaryDir dir;
    const QString suite = QStringLiteral(KAVEL_SOURCE_DIR "/demo");
    // Each row is SDAT, HWAH, LAIX, CWAM. Missing is written both as -99 and as -99.0, and both
    // spellings must count as missing.
    const char *values[3][4] = {{"2010100", "4000", "2.0", "-99"},
                                {"2011100", "5000", "*****", "-99"},
                                {"2012100", "6000", "3.0", "-99.0"}};
    // SDAT ends 8 characters in and the others follow every 6, matching " %7s" and " %5s" in the
    // rows. Changing a width here means changing it there, or values no longer end under their
    // headings.
    const char *codes = "    SDAT  HWAH  LAIX  CWAM";
    auto write = [&](const char *name, const char *identifiers,
                     const std::function<std::string(int)> &keys) {
        std::string text = "*SUMMARY : MISS0001MZ Missing values\r\n\r\n";
        text += std::string(identifiers) + "                FNAM    " + codes + "\r\n";
        for (int k = 0; k < 3; ++k) {
            char buf[160];
            // The name is exactly 19 characters, so only one blank separates its final 0 from the
            // field. That makes a field read from too far left show up.
            std::snprintf(buf, sizeof buf, "%s111 MZ %-19s %-8s %7s %5s %5s %5s\r\n",
                          keys(k).c_str(), "Rainfed, 120 kg N 0", "DEMO0001", values[k][0],
                          values[k][1], values[k][2], values[k][3]);
            text += buf;
        }
        // Opened without text mode, so the \r\n endings reach the disk as written. The file is
        // closed when f goes out of scope on return, before a reader opens it.
        QFile f(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), qint64(text.size()));
        return f.fileName();
    };
    const QString seasonal = write("SEASONS.OSU", "@RP TN ROC CR TNAM", [](int k) {
        char b[32];
        std::snprintf(b, sizeof b, "%3d%3d ", k + 1, 1);
        return std::string(b);
    });
    const QString sequence = write("ROTATION.OSU", "@RUNNO TN   ROC CR TNAM", [](int k) {
        char b[32];
        std::snprintf(b, sizeof b, "%6d%3d   ", k + 1, 1);
        return std::string(b);
    });

    summary::SeasonalDataSet seasons;
    ASSERT_TRUE(summary::readSummaryFile(
                    seasonal, codesOf(suite, datacodes::SeasonalDescriptionWidth), seasons)
                    .status.ok);
    zidador::SequenceDataSet rotation;
    ASSERT_TRUE(zidador::readSequenceFile(
                    sequence, codesOf(suite, datacodes::SequenceDescriptionWidth), rotation)
                    .status.ok);
    ASSERT_EQ(seasons.treatmentCount(), 1);
    ASSERT_EQ(rotation.treatmentCount(), 1);
    // The field is the field, not the end of a name that fills its column.
    EXPECT_EQ(seasons.treatments[0].field, "  DEMO0001");
    // The seasonal reader's field is padded on the left to ten characters, while this one carries
    // no padding.
    EXPECT_EQ(rotation.treatments[0].field, "DEMO0001");

    struct Expected {
        const char *code;
        bool present;
        double mean, sd;
        int used;
    } expected[] = {
        {"HWAH", true, 5000, 1000, 3}, {"LAIX", true, 2.5, 0.7071068, 2}, {"CWAM", false, 0, 0, 0}};
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.code);
        // The seasonal figures are computed from the treatment's span of values, the sequence ones
        // by the data set itself. Both must count the values used apart from the total: LAIX uses
        // 2 of 3, and CWAM uses 0 of 3 with mean and SD at 0.
        const stats::TreatmentFigures a =
            stats::figuresOfPresent(seasons.treatmentSpan(listIndex(seasons, e.code), 0));
        const stats::TreatmentFigures b = rotation.treatmentFigures(listIndex(rotation, e.code), 0);
        for (const stats::TreatmentFigures &f : {a, b}) {
            EXPECT_EQ(f.present(), e.present);
            EXPECT_EQ(f.used, e.used);
            EXPECT_EQ(f.total, 3);
            EXPECT_NEAR(f.figures.mean, e.mean, 1e-6);
            EXPECT_NEAR(f.figures.sd, e.sd, 1e-6);
        }
    }

    // Both reports: CWAM's figures read "missing", and the values left out are counted.
    auto block = [&seasons](const std::vector<std::string> &report, const char *code) {
        // The label is taken from the seasonal data for both reports, so the title line is found
        // only if both programs label the variable alike.
        const QString label = seasons.variables()[size_t(listIndex(seasons, code))].label;
        const auto at = std::find(report.begin(), report.end(),
                                  " Calculated Values: Variable = " + label.toStdString());
        EXPECT_NE(at, report.end());
        return std::vector<std::string>(at, std::min(at + 14, report.end()));
    };
    // A fixed moment keeps the reports independent of the clock.
    const QDateTime when(QDate(2026, 1, 2), QTime());
    const auto seasonalReport = analysis::seasonalReport(seasons, when);
    const auto sequenceReport = zidador::sequenceReport(rotation, when);
    for (const auto *report : {&seasonalReport, &sequenceReport}) {
        const std::vector<std::string> cwam = block(*report, "CWAM");
        // Fatal, since lines up to index 9 are read below.
        ASSERT_GE(cwam.size(), 10u);
        // The last 24 characters are two 12-wide columns, mean and SD.
        EXPECT_EQ(cwam[3].substr(cwam[3].size() - 24), "     missing     missing");
        EXPECT_EQ(cwam[4], "  Missing values left out: 1: 3 of 3");
        // The treatment's row in the later table: its number, then seven 10-wide columns that all
        // read "missing".
        std::string none = "  1";
        for (int i = 0; i < 7; ++i)
            none += "   missing";
        EXPECT_EQ(cwam[9], none);
        const std::vector<std::string> laix = block(*report, "LAIX");
        ASSERT_GE(laix.size(), 6u);
        EXPECT_EQ(laix[3].substr(laix[3].size() - 24), "        2.50        0.71");
        EXPECT_EQ(laix[4], "  Missing values left out: 1: 1 of 3");
        const std::vector<std::string> hwah = block(*report, "HWAH");
        EXPECT_EQ(hwah[3].substr(hwah[3].size() - 24), "     5000.00     1000.00");
        // With nothing left out, the line that would carry the count is blank.
        EXPECT_EQ(hwah[4], "");
    }
}
