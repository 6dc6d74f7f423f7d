// The model-output layouts: what the writers write, the readers read back; the list and plot
// rules on small hand-written cases.
#include "formats/outputs/dates.h"
#include "formats/outputs/evaluation.h"
#include "formats/outputs/extensions.h"
#include "formats/outputs/output_list.h"
#include "formats/outputs/overview.h"
#include "formats/outputs/run_head.h"
#include "formats/outputs/summary_layout.h"
#include "formats/outputs/time_series.h"

#include "platform/fixed_format.h"
#include "platform/notice.h"
#include "platform/years.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace outputs;
using platform::fixed::fmtFixed;
using platform::fixed::fmtInt;

namespace
{

// The title is longer than the 25 columns the reader takes but fits the 47 that are written, so a
// round trip shows the cut.
RunHead head(int run, int treatment, const std::string &name)
{
    RunHead h;
    h.run = run;
    h.treatment = treatment;
    h.treatmentName = name;
    h.module = "MZKAV045";
    h.cropName = "MAIZE";
    h.experimentName = "DEMO2601";
    h.cropCode = "MZ";
    h.experimentTitle = "NITROGEN BY IRRIGATION, DEMO VALLEY";
    return h;
}

struct Day {
    int year, day, das;
    double lai;
};

// A daily file of two runs as a model writes it, in either date form and either line end.
std::vector<std::string> dailyFile(DateForm form, LineEnds ends, const std::vector<Day> &days)
{
    std::vector<std::string> lines = {"*DAILY PLANT GROWTH : test"};
    // The two runs differ in treatment (3 and 6), in name (N 60 and N 120) and in their values,
    // which are multiplied by the run number. Data of one run filed under the other would
    // therefore show.
    for (int run : {1, 2}) {
        for (std::string &l :
             runHeadLines(head(run, run * 3, "Irrigated, N " + std::to_string(run * 60)), ends))
            lines.push_back(l);
        lines.push_back(seriesHeaderLine(form, {form == DateForm::Date ? "CDAY" : "DAS", "LAID"}));
        for (const Day &d : days)
            lines.push_back(seriesRowDate(form, d.year, d.day) + " " + fmtInt(d.das, 5) + " " +
                            fmtFixed(d.lai * run, 5, 2));
    }
    return lines;
}

} // namespace

TEST(TimeSeries, WrittenRunsReadBack)
{
    // Fixes the reference year for the test, because the YYDDD case holds only "26" and its
    // century has to be completed.
    const platform::ReferenceYearScope year{2026};
    const std::vector<Day> days = {{2026, 110, 0, 0}, {2026, 111, 1, 0.25}, {2026, 365, 255, 3.5}};
    struct Case {
        const char *name;
        DateForm form;
        LineEnds ends;
        const char *dayCount;
    } cases[] = {{"year and day, trimmed", DateForm::YearDay, LineEnds::Trimmed, "DAS"},
                 {"YYDDD, padded", DateForm::Date, LineEnds::Padded, "CDAY"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        platform::CollectingSink notices;
        const ParsedOutput out = parseTimeSeries(dailyFile(c.form, c.ends, days), "T.OUT", notices);
        EXPECT_TRUE(notices.notices.isEmpty());
        // Under "@YEAR DOY" a block of days after start keeps an empty DAP column.
        const bool yearDay = c.form == DateForm::YearDay;
        EXPECT_EQ(out.columns,
                  yearDay ? QStringList({"DAS", "DAP", "LAID"}) : QStringList({"CDAY", "LAID"}));
        ASSERT_EQ(out.runs.size(), 2u);
        // The second run is the one checked, since it also shows that the parser starts afresh at
        // a new run head.
        EXPECT_EQ(out.runs[1].RunNumber, 2);
        EXPECT_EQ(out.runs[1].TRNO, 6);
        EXPECT_EQ(out.runs[1].RunDescription, "Irrigated, N 120");
        EXPECT_EQ(out.runs[1].TreatmentDescription, "Irrigated, N 120");
        EXPECT_EQ(out.runs[1].CultivarID, "MZKAV045");
        EXPECT_EQ(out.runs[1].ExperimentID, "DEMO2601");
        EXPECT_EQ(out.runs[1].CropID, "MZ");
        // The title as far as the reader's columns reach.
        EXPECT_EQ(out.runs[1].ExpDescription, "NITROGEN BY IRRIGATION, D");
        ASSERT_EQ(out.blocks.size(), 2u);
        const OutputBlock &b = out.blocks[1];
        // A block holds one run number and one date for each row, so three days give three entries
        // in both lists.
        EXPECT_EQ(b.runs, std::vector<int>({2, 2, 2}));
        EXPECT_EQ(b.dates, std::vector<int>({2026110, 2026111, 2026365}));
        std::vector<double> cells;
        // The cells lie row after row in one list. With the three columns DAS, DAP and LAID, the
        // remainder 1 picks out DAP, which must be Null; in the YYDDD form there are two columns
        // and each cell is kept.
        for (size_t k = 0; k < b.cells.size(); ++k)
            if (!(yearDay && k % 3 == 1)) {
                cells.push_back(b.cells[k]);
            } else {
                EXPECT_TRUE(isNull(b.cells[k]));
            }
        // Both date forms must give the same six numbers: day count and LAID in turn, with 0.25
        // and 3.5 doubled to 0.5 and 7 for run 2.
        EXPECT_EQ(cells, std::vector<double>({0, 0, 1, 0.5, 255, 7}));
    }
}

TEST(TimeSeries, FaultsAreNamedNotGuessed)
{
    const platform::ReferenceYearScope year{2026};
    std::vector<std::string> lines = {"*T",
                                      "@DATE   CDAY  LAID",
                                      " 26110     0  0.10",
                                      " 26111     1  x.20",
                                      " 26400     2  0.30",
                                      " 26112     3  0.40"};
    platform::CollectingSink notices;
    const ParsedOutput out = parseTimeSeries(lines, "T.OUT", notices);
    ASSERT_EQ(out.blocks.size(), 1u);
    // The letter is no 0: the value is left missing and said; the day that is no day is dropped.
    EXPECT_EQ(out.blocks[0].dates, std::vector<int>({2026110, 2026111, 2026112}));
    // With two columns per row, cell 3 is the LAID value of the second row, the one written as
    // "x.20".
    EXPECT_TRUE(isNull(out.blocks[0].cells[3]));
    // Both faults must arrive in a single notice that names the file and each line.
    ASSERT_EQ(notices.notices.size(), 1);
    const QString text = notices.notices[0].text;
    EXPECT_TRUE(text.contains("T.OUT")) << text.toStdString();
    EXPECT_TRUE(text.contains("line 4")) << text.toStdString();
    EXPECT_TRUE(text.contains("line 5")) << text.toStdString();
}

TEST(Evaluation, HeaderWrittenIsReadWithItsPairs)
{
    // The data line is typed by hand against the header that the writer produces, so a shift in
    // the header's columns would break the values below.
    const std::vector<std::string> lines = {"*EVALUATION", "",
                                            evaluationHeaderLine({"HWAM", "LAIX"}),
                                            "   1 DEMO2601MZ    1  8215  8000  3.51   -99"};
    platform::CollectingSink notices;
    const ParsedEvaluation e = parseEvaluation(lines, "E.OUT", notices);
    // The experiment code is text, yet it must raise no notice, because the name EXCODE does not
    // end in one of the variable letters.
    EXPECT_TRUE(notices.notices.isEmpty());
    // The first name keeps its "@" because it follows the sign directly.
    EXPECT_EQ(e.columns, QStringList({"@RUN", "EXCODE", "TN", "HWAMS", "HWAMM", "LAIXS", "LAIXM"}));
    ASSERT_EQ(e.rows.size(), 1u);
    EXPECT_EQ(e.rows[0][3], 8215);
    EXPECT_EQ(e.rows[0][5], 3.51);
    EXPECT_TRUE(isNull(e.rows[0][6])); // -99
}

TEST(OutputList, WrittenListReadsBackAndTheRulesHold)
{
    // The second name is exactly 14 characters long, the first length at which the writer adds a
    // blank instead of padding. The names come back upper-cased.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"PlantGro.OUT", "Daily plant growth"}, {"ABCDEFGHIJ.OPG", "fourteen characters"}};
    EXPECT_EQ(listedNames(listedFiles(outputListLines(files))),
              QStringList({"PLANTGRO.OUT", "ABCDEFGHIJ.OPG"}));

    const std::vector<std::string> lines = {
        "@FILENAME  the first line is the title, never a heading",
        "NOT.OUT",
        "@filename     DESCRIPTION",
        "PlantGro.OUT  Daily plant growth",
        "",
        "! a comment inside the list",
        "A.OUT Growth  a description before column 15",
        "LONGNAMEOFFILE.OUT cut to fourteen",
        "*END OF LIST",
        "Stray.OUT     not in a list",
        "@FILENAME",
        "Summary.OUT"};
    const std::vector<ListedFile> listed = listedFiles(lines);
    std::vector<int> at;
    QStringList names;
    for (const ListedFile &f : listed) {
        at.push_back(f.line);
        names << f.name;
    }
    EXPECT_EQ(at, std::vector<int>({4, 5, 6, 7, 8, 12}));
    EXPECT_EQ(names,
              QStringList({"PLANTGRO.OUT", "", "", "A.OUT", "LONGNAMEOFFILE", "SUMMARY.OUT"}));
}

TEST(Plotting, OneRuleForEveryProgram)
{
    // The cases cover blanks around a name, a folder before it and mixed case. OVERVIEW.OUT may be
    // plotted although a .OOV copy may not, and .OSU although SUMMARY.OUT may not.
    struct Case {
        const char *name;
        bool never;
    } cases[] = {{"PlantGro.OUT", false}, {" summary.out ", true},   {"/a/b/WARNING.OUT", true},
                 {"DEMO2601.OOV", true},  {"demo2601.oev", true},    {"DEMO2601.OPG", false},
                 {"OVERVIEW.OUT", false}, {"SoilNBalSum.OUT", true}, {"DEMO1001.OSU", false}};
    for (const Case &c : cases)
        EXPECT_EQ(isNeverPlotted(c.name), c.never) << c.name;
    // The documented table, in order: entries 1 to 3, then the experiment outputs 4 to 29.
    const QStringList documented{".OUT", ".OSU", ".SNS", ".OPG", ".OPN", ".OPC", ".OSN", ".OSC",
                                 ".OSW", ".OEB", ".OMO", ".OWE", ".OOV", ".OEV", ".OCH", ".OFL",
                                 ".OPS", ".OSP", ".OOP", ".OEN", ".OTS", ".OPU", ".OFN", ".OPP",
                                 ".OLC", ".OLN", ".OLP", ".OET", ".OST"};
    // Compares the order as well as the content, because the experiment outputs are told apart by
    // position alone.
    EXPECT_EQ(extensions(), documented);
    QStringList fields;
    for (qsizetype k = 3; k < documented.size(); ++k)
        fields << documented[k].mid(1);
    EXPECT_EQ(experimentOutputNames(), fields);
    // Ties the constant in the header to the real length of the list; neither is computed from the
    // other.
    EXPECT_EQ(experimentOutputNames().size(), ExperimentOutputCount);
    EXPECT_TRUE(isModelOutputExtension(".sns"));
    // .SNS is the third entry, the last one before the experiment outputs, so it tests the border
    // from below; .opg, the fourth, tests it from above.
    EXPECT_FALSE(isExperimentOutputExtension(".SNS"));
    EXPECT_TRUE(isExperimentOutputExtension(".opg"));
    EXPECT_FALSE(isModelOutputExtension(".MZX"));
}

TEST(SummaryLayout, TitleAndIdentifiersStandWhereTheReadersLook)
{
    const std::string title = summaryTitleLine("DEMO1002", "SQ", "ROTATION", LineEnds::Padded);
    // 11 characters of label, 8 of experiment, 2 of crop code, one blank and 60 of title make 82.
    EXPECT_EQ(title.size(), 82u);
    EXPECT_EQ(title.substr(summaryhead::experiment.first - 1, 8), "DEMO1002");
    EXPECT_EQ(title.substr(summaryhead::crop.first - 1, 2), "SQ");
    // The column constants count from 1 and substr from 0, hence the - 1 above. Here it is left
    // out on purpose of the offset: 22 skips the blank in column 22 and lands on the title's first
    // letter in column 23.
    EXPECT_EQ(title.substr(summaryhead::titleColumn, 8), "ROTATION");
    EXPECT_EQ(summaryTitleLine("DEMO1002", "SQ", "ROTATION", LineEnds::Trimmed),
              "*SUMMARY : DEMO1002SQ ROTATION");
    SummaryRun r;
    // A run number above 999 shows the wrap in the three-column seasonal field, where 1001 becomes
    // 1. The sequence form writes `sequenceRun` instead, here 12.
    r.run = 1001;
    r.sequenceRun = 12;
    r.treatment = 3;
    r.rotation = 12; // no digit: written as a star
    r.cropCode = "MZ";
    r.treatmentName = "Maize, no N";
    r.field = "DEMO0001";
    EXPECT_EQ(summaryIdentifiers(SummaryIds::Seasonal, r),
              "  1  3 *00 MZ Maize, no N         DEMO0001");
    EXPECT_EQ(summaryIdentifiers(SummaryIds::Sequence, r),
              "    12  3   *00 MZ Maize, no N         DEMO0001");
    // Each code's last letter stands over its value's last column.
    const std::string header = summaryHeaderLine(SummaryIds::Seasonal, {"SDAT", "H#AM"});
    // The seasonal identifiers take 42 characters and the first value six more, so it ends at
    // column 48, where the last letter of "SDAT" must stand.
    EXPECT_EQ(header.find("SDAT") + 4, summaryIdentifiers(SummaryIds::Seasonal, r).size() + 6);
}
