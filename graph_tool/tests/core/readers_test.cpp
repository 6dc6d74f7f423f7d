// The time-series, observed-data, evaluation and treatment readers, from literal fixtures.
#include "graph_tool/tests/core/graph_test_support.h"

#include "graph_tool/core/evaluate.h"
#include "graph_tool/core/observed.h"
#include "graph_tool/core/timeseries.h"
#include "platform/text_io.h"
#include "platform/years.h"

#include <cstdio>
#include <map>

using namespace penvik;
using graphtest::columns;
using graphtest::fixture;
using graphtest::fixtureLines;
using graphtest::rows;

namespace
{

// GoogleTest builds a fresh fixture object for every TEST_F, so the reference year is set at 2026
// before the test body runs and released after it. The suites built on this struct therefore
// expect the same years whatever the machine's clock says.
struct YearFixed : ::testing::Test {
    const platform::ReferenceYearScope referenceYear{2026};
};

} // namespace

using TimeSeries = YearFixed;

TEST_F(TimeSeries, EveryDataLineIsKeptAndRunsComeFromTheirRunLine)
{
    graphtest::TempDatabase t;
    platform::CollectingSink notices;
    const ParsedOutput parsed =
        parseTimeSeries(fixtureLines(QStringLiteral("das_row_above_run.OUT")),
                        QStringLiteral("das_row_above_run.OUT"), notices);
    EXPECT_TRUE(notices.notices.isEmpty());
    // The prefix O1 names the three tables queried below: O1_OUT for the rows, O1_File_Info for
    // the runs and O1_List for the variables. This is an ASSERT because those queries mean nothing
    // once storing has failed.
    ASSERT_TRUE(storeTimeSeries(t.db(), CodeTable(t.db()), QStringLiteral("O1"), parsed).ok);
    EXPECT_EQ(columns(t.db(), QStringLiteral("O1_OUT")),
              QStringList({"RunNumber", "DATE", "DAS", "DAP", "LAID", "CWAD"}));
    // The row right above *RUN 2 is kept; -99 is Null, -9, -99.9 and -9.5 stay, DAP -99 stays.
    EXPECT_EQ(rows(t.db(), QStringLiteral("SELECT * FROM O1_OUT ORDER BY rowid")),
              QStringList({"1|2026 150|40|30|0.5|210", "1|2026 151|41|31|0.55|220",
                           "2|2026 150|40|30|0.6|230", "2|2026 151|41|31||-9",
                           "2|2026 152|42|-99|-99.9|-9.5"}));
    EXPECT_EQ(rows(t.db(), QStringLiteral("SELECT CropID, CultivarID, ExperimentID, "
                                          "ExpDescription, TRNO, TreatmentDescription, "
                                          "RunNumber, RunDescription, Selected FROM O1_File_Info")),
              QStringList({"MZ|MZKAV045|ABCD2601|TEST EXPERIMENT|1|Rainfed|1|Rainfed|",
                           "MZ|MZKAV045|ABCD2601|TEST EXPERIMENT|2|Irrigated|2|Irrigated|"}));
    // The variable list leaves out the key columns DAS and DAP and holds LAID and CWAD. The bar at
    // the end of each string is the Selected field, which is empty after a fresh store.
    EXPECT_EQ(rows(t.db(), QStringLiteral("SELECT * FROM O1_List")),
              QStringList({"LAID|Leaf area index(LAID)|", "CWAD|Tops weight kg/ha(CWAD)|"}));
    EXPECT_TRUE(parsed.hasDAP);
    EXPECT_FALSE(parsed.hasCDAY);
    // The keys lead the column list, here DAS and DAP, so the count of 2 is also the index of the
    // first variable, LAID.
    EXPECT_EQ(parsed.keyColumnCount, 2);
}

// Two headers under one run give two blocks, but storing puts both into a single table whose
// columns are the union of theirs. A row is Null in the columns that its own header did not name:
// the row of day 150 has no GWAD and no L555SD, the row of day 160 no LAID.
TEST_F(TimeSeries, EachHeaderOpensABlockWithItsOwnColumns)
{
    graphtest::TempDatabase t;
    platform::CollectingSink notices;
    const ParsedOutput parsed = parseTimeSeries(
        fixtureLines(QStringLiteral("second_header_same_run.OUT")), QStringLiteral("x"), notices);
    ASSERT_TRUE(storeTimeSeries(t.db(), CodeTable(t.db()), QStringLiteral("O1"), parsed).ok);
    EXPECT_EQ(columns(t.db(), QStringLiteral("O1_OUT")),
              QStringList({"RunNumber", "DATE", "DAS", "DAP", "LAID", "GWAD", "L555SD"}));
    EXPECT_EQ(rows(t.db(), QStringLiteral("SELECT * FROM O1_OUT")),
              QStringList({"1|2026 150|40|30|0.5||", "1|2026 160|50|40||100|4.5"}));
    // Descriptions from DATA.CDE; an unknown code is shown with its symbols.
    EXPECT_EQ(rows(t.db(), QStringLiteral("SELECT VariableID, VariableDescription FROM O1_List")),
              QStringList({"LAID|Leaf area index(LAID)", "GWAD|Grain weight kg/ha(GWAD)",
                           "L555SD|Leaf number per stem(L#SD)"}));
}

TEST_F(TimeSeries, CdayBlocksAndBlocksWithoutKeys)
{
    graphtest::TempDatabase t;
    platform::CollectingSink notices;
    const ParsedOutput parsed = parseTimeSeries(fixtureLines(QStringLiteral("cday_and_no_key.OUT")),
                                                QStringLiteral("c.OUT"), notices);
    ASSERT_EQ(notices.notices.size(), 2);
    EXPECT_TRUE(notices.notices[0].text.contains(QLatin1String("no CDAY or DAS")));
    EXPECT_EQ(notices.notices[0].where.line, 19);
    // A word in a number field is named and left missing; the row stays.
    EXPECT_EQ(notices.notices[1].text,
              QStringLiteral("c.OUT:\nline 10, column 12 (SWXD): \"abc\" is not a number; the "
                             "value is left missing."));
    ASSERT_TRUE(storeTimeSeries(t.db(), CodeTable(t.db()), QStringLiteral("O1"), parsed).ok);
    // The bad SWXD value leaves the gap in the row of day 151, whose other values are kept. The
    // block without a key column adds no rows, and the last row shows a date of 1999 stored in the
    // same form, year and three-digit day.
    EXPECT_EQ(rows(t.db(), QStringLiteral("SELECT * FROM O1_OUT")),
              QStringList({"1|2026 150|1|12.5|1", "1|2026 151|2||2", "1|1999 001|4|14|4"}));
    EXPECT_TRUE(parsed.hasCDAY);
    // CDAY is the one key column here, against the two of a file with DAS and DAP, so variables
    // start at index 1.
    EXPECT_EQ(parsed.keyColumnCount, 1);
}

TEST_F(TimeSeries, RepeatedNameKeepsTheFirstColumn)
{
    platform::CollectingSink notices;
    const ParsedOutput parsed = parseTimeSeries(fixtureLines(QStringLiteral("repeated_name.OUT")),
                                                QStringLiteral("repeated_name.OUT"), notices);
    // A repeated name gives one notice of its own, and parsing goes on. The text is compared
    // whole, including the unusual \n\r order of its line break, so a change to that wording or
    // break fails here.
    ASSERT_EQ(notices.notices.size(), 1);
    EXPECT_EQ(notices.notices[0].text,
              QStringLiteral("Error in file repeated_name.OUT. Variable LAID is repeated.\n\r The "
                             "program will read only the data from the first column."));
    // The parsed columns hold keys and variables but neither the run number nor the date, which a
    // block keeps apart in runs and dates. The second LAID leaves no column behind, so LAID has
    // index 2 here and in the cells below.
    EXPECT_EQ(parsed.columns, QStringList({"DAS", "DAP", "LAID"}));
    ASSERT_EQ(parsed.blocks.size(), 1u);
    // DAS, the empty DAP of a DAS block under @YEAR, LAID
    EXPECT_EQ(parsed.blocks[0].cells[2], 0.5);
}

// GoogleTest does not allow TEST and TEST_F in one suite, so this plain TEST has a suite name of
// its own and sets the reference year inside its body.
TEST(TimeSeriesHeader, ColumnExamples)
{
    // "@YEAR DOY DAS DAP LAID": date 1-9, DAS 10-15, DAP 16-21, LAID 22-27.
    // "@DATE CDAY LAID": date 1-6, CDAY 7-11, LAID 12-17.
    const platform::ReferenceYearScope referenceYear(2026);
    const FileLines lines = {"title",
                             "*RUN   1",
                             "@YEAR DOY   DAS   DAP  LAID",
                             " 2001 152    40    35  1.25",
                             "*RUN   2",
                             "@DATE  CDAY  LAID",
                             "99001    7   2.5"};
    platform::CollectingSink notices;
    const ParsedOutput p = parseTimeSeries(lines, QStringLiteral("x"), notices);
    ASSERT_EQ(p.blocks.size(), 2u);
    // A date is held as one integer, year times 1000 plus day of the year: 2001 and 152 give
    // 2001152. In the second block 99001 has a two-digit year, which becomes 1999 and gives
    // 1999001.
    EXPECT_EQ(p.blocks[0].dates, std::vector<int>{2001152});
    EXPECT_EQ(p.blocks[0].cells, (std::vector<double>{40, 35, 1.25}));
    EXPECT_EQ(p.blocks[1].dates, std::vector<int>{1999001});
    // Cells are as wide as their own block, not as the union of all columns: this block has CDAY
    // and LAID and so two cells a row, where the first block has three.
    EXPECT_EQ(p.blocks[1].cells, (std::vector<double>{7, 2.5}));
    // The runs vector has one entry per data row, parallel to dates, and the number comes from the
    // *RUN line above the block.
    EXPECT_EQ(p.blocks[1].runs, std::vector<int>{2});
}

// A file large enough to be read on several threads (120 runs of 200 days): every row lands in
// its run in line order, and the fields that do not read are named in the order of their lines.
TEST_F(TimeSeries, ALargeFileReadsAsASmallOneDoes)
{
    constexpr int Runs = 120, Days = 200;
    FileLines lines = {"*GROWTH ASPECTS OUTPUT FILE", ""};
    // Run r's lines: *RUN, MODEL, EXPERIMENT, TREATMENT, blank, header, then day d at index
    // 2 + (r - 1) * 206 + 5 + d, which is file line 3 + (r - 1) * 206 + 5 + d.
    auto lineOf = [](int run, int day) { return 3 + (run - 1) * (Days + 6) + 5 + day; };
    // The key is run and day. Each text is six characters wide like the field it replaces, so the
    // columns after it stay in place and just that one value fails to read.
    const std::map<std::pair<int, int>, std::string> bad = {
        {{5, 10}, "   abc"}, {{60, 100}, "    x1"}, {{118, 199}, "     ?"}};
    for (int r = 1; r <= Runs; ++r) {
        char text[64];
        std::snprintf(text, sizeof text, "*RUN %3d        : Generated", r);
        lines.emplace_back(text);
        lines.emplace_back(" MODEL          : MZKAV045 - MAIZE");
        lines.emplace_back(" EXPERIMENT     : ABCD2601 MZ    TEST EXPERIMENT");
        std::snprintf(text, sizeof text, " TREATMENT%3d   : Generated", r);
        lines.emplace_back(text);
        lines.emplace_back("");
        lines.emplace_back("@YEAR DOY   DAS   DAP  LAID  CWAD");
        for (int d = 1; d <= Days; ++d) {
            char laid[8], cwad[8];
            std::snprintf(laid, sizeof laid, "%6d", r);
            std::snprintf(cwad, sizeof cwad, "%6d", d * 10);
            // The line must match the header's columns: the date fills 1-9, then DAS, DAP, LAID
            // and CWAD take six characters each. The day serves as day of the year, DAS and DAP
            // alike.
            std::snprintf(text, sizeof text, " 2026 %3d%6d%6d", d, d, d);
            std::string row = text;
            const auto fault = bad.find({r, d});
            // The faults of runs 5 and 118 go into LAID and that of run 60 into CWAD, so both
            // variable columns are tested. The sums below count on this split.
            const bool inLaid = fault != bad.end() && r != 60;
            row += inLaid ? fault->second : std::string(laid);
            row += fault != bad.end() && r == 60 ? fault->second : std::string(cwad);
            lines.push_back(row);
        }
    }
    platform::CollectingSink notices;
    const ParsedOutput parsed = parseTimeSeries(lines, QStringLiteral("big.OUT"), notices);
    // All three faults share one notice even though they lie thousands of lines apart, so whatever
    // the threads find has to be joined before it is reported.
    ASSERT_EQ(notices.notices.size(), 1);
    const QString &message = notices.notices[0].text;
    const qsizetype first = message.indexOf(QStringLiteral("line %1,").arg(lineOf(5, 10)));
    const qsizetype second = message.indexOf(QStringLiteral("line %1,").arg(lineOf(60, 100)));
    const qsizetype third = message.indexOf(QStringLiteral("line %1,").arg(lineOf(118, 199)));
    EXPECT_TRUE(first >= 0 && first < second && second < third) << message.toStdString();

    graphtest::TempDatabase t;
    ASSERT_TRUE(storeTimeSeries(t.db(), CodeTable(t.db()), QStringLiteral("O1"), parsed).ok);
    // Sums by hand: LAID is the run number on every day but two, CWAD ten times the day but on
    // one; each run's rows come together and in day order.
    const int laidSum = Days * Runs * (Runs + 1) / 2 - 5 - 118;
    // Each run adds 10 * (1 + ... + 200) = 201000, for 120 runs 24120000. Day 100 of run 60 would
    // have been 1000, so 24119000 remains.
    const int cwadSum = Runs * 10 * Days * (Days + 1) / 2 - 1000;
    // count(*) counts rows and count(LAID) skips Null, so 24000 against 23998 shows that a bad
    // field costs its value and not its row. The casts bring the REAL sums to plain integers for
    // the text comparison.
    EXPECT_EQ(rows(t.db(), QStringLiteral("SELECT count(*), count(LAID), CAST(sum(LAID) AS "
                                          "INTEGER), CAST(sum(CWAD) AS INTEGER) FROM O1_OUT")),
              QStringList({QStringLiteral("%1|%2|%3|%4")
                               .arg(Runs * Days)
                               .arg(Runs * Days - 2)
                               .arg(laidSum)
                               .arg(cwadSum)}));
    // The join pairs each row with the next rowid and counts the pairs that do not rise. Run times
    // 1000 plus DAS is a sound sort key because DAS stays below 1000: run 1 day 200 gives 1200 and
    // run 2 day 1 gives 2001.
    EXPECT_EQ(rows(t.db(), QStringLiteral("SELECT count(*) FROM O1_OUT a JOIN O1_OUT b ON "
                                          "b.rowid = a.rowid + 1 WHERE b.RunNumber * 1000 + "
                                          "b.DAS <= a.RunNumber * 1000 + a.DAS")),
              QStringList({QStringLiteral("0")}));
}

using Observed = YearFixed;

TEST_F(Observed, SectionsMergeByDateAndTreatment)
{
    graphtest::TempDatabase t;
    platform::CollectingSink notices;
    const ParsedObserved parsed =
        parseObserved(fixtureLines(QStringLiteral("sections_merge.MZT"), ReadKind::TFile),
                      QStringLiteral("sections_merge.MZT"), notices);
    EXPECT_EQ(parsed.sections, 2);
    // The row without a treatment number, the seven-digit date and the day 400 drop their
    // rows, "abc" only its value: one notice.
    ASSERT_EQ(notices.notices.size(), 1);
    // What a fault costs depends on the field. An unreadable variable loses its value, but without
    // a treatment number or a valid date the row cannot be placed, so it is dropped whole.
    EXPECT_EQ(notices.notices[0].text,
              QStringLiteral("sections_merge.MZT:\n"
                             "line 10, column 25 (HIAD): \"abc\" is not a number; the value is "
                             "left missing.\n"
                             "line 14, column 1 (TRNO): \"\" is not a whole number; the row "
                             "was not read.\n"
                             "line 15, column 8 (DATE): \"2601123\" is no day of the year; the row "
                             "was not read.\n"
                             "line 16, column 8 (DATE): \"26400\" is no day of the year; the row "
                             "was not read."));
    ASSERT_TRUE(storeObserved(t.db(), CodeTable(t.db()), QStringLiteral("T1"), parsed, true).ok);
    // HIAD keeps -9 (observed data keep it); CWAD's -99 is Null.
    EXPECT_EQ(columns(t.db(), QStringLiteral("T1")),
              QStringList({"TheOrder", "DATE", "TRNO", "LAID", "CWAD", "GWAD", "HIAD"}));
    // Merging fills empty cells and does not overwrite. GWAD 10 joins the first row of treatment
    // 1, while LAID 0.55 meets the 0.5 already there and takes a row of its own. Rowid order
    // matters, as the merged rows follow the sorted first section and are not sorted in with it.
    EXPECT_EQ(rows(t.db(), QStringLiteral("SELECT * FROM T1 ORDER BY rowid")),
              QStringList({
                  "2026 150|150|1|0.5|200|10|", // section 1, sorted; GWAD joins
                  "2026 160|160|1|0.6|300||",   //
                  "2026 160|160|2|0.7|||",      //
                  "2026 150|150|1|0.55|||",     // LAID already set in the first row:
                  "2026 150|150|1|||20|",       // a row per value
                  "2026 170|170|1||||",         // a new date without values: appended
                  "2026 150|150|3|0.9||30|-9",  // known date, new treatment: one row
              }));
    EXPECT_EQ(rows(t.db(), QStringLiteral("SELECT VariableID, VariableDescription FROM T1_List")),
              QStringList({"LAID|Leaf area index(LAID)", "CWAD|Tops weight kg/ha(CWAD)",
                           "GWAD|Grain weight kg/ha(GWAD)", "HIAD|Harvest index(HIAD)"}));
}

TEST_F(Observed, EmptyFirstSectionKeepsTheLaterOnes)
{
    platform::CollectingSink notices;
    const ParsedObserved parsed =
        parseObserved(fixtureLines(QStringLiteral("empty_first_section.MZT"), ReadKind::TFile),
                      QStringLiteral("e"), notices);
    // A section without rows leaves no columns either: the list holds CWAD alone, and each row has
    // one value to match it.
    EXPECT_EQ(parsed.columns, QStringList({"CWAD"}));
    ASSERT_EQ(parsed.rows.size(), 2u);
    EXPECT_EQ(parsed.rows[1].TRNO, 2);
    EXPECT_EQ(parsed.rows[1].values, std::vector<double>{230});
}

TEST_F(Observed, DateWindowsAndTwoDigitYears)
{
    platform::CollectingSink notices;
    const ParsedObserved parsed =
        parseObserved(fixtureLines(QStringLiteral("dates_and_windows.MZT"), ReadKind::TFile),
                      QStringLiteral("d"), notices);
    EXPECT_TRUE(notices.notices.isEmpty());
    QStringList got;
    // TheOrder carries year and day, DATE the day alone. Treatments 1, 2 and 6 all have DATE 200,
    // and only TheOrder tells 1995, 2005 and 2000 apart.
    for (const ObservedRow &r : parsed.rows)
        got << QStringLiteral("%1:%2:%3").arg(r.TRNO).arg(r.TheOrder).arg(r.DATE);
    EXPECT_EQ(got, QStringList({"1:1995 200:200", "2:2005 200:200", "3:2005 200:200",
                                "4:2010 123:123", "5:2011 123:123", "6:2000 200:200"}));
}

// A row that misses a value would put CWAD's numbers under LAID: it is not read, and the
// notice names the file and the line.
TEST_F(Observed, RowMissingAFieldIsNotReadAndNamed)
{
    platform::CollectingSink notices;
    const ParsedObserved parsed =
        parseObserved(fixtureLines(QStringLiteral("row_missing_a_field.MZT"), ReadKind::TFile),
                      QStringLiteral("row_missing_a_field.MZT"), notices);
    ASSERT_EQ(notices.notices.size(), 1);
    EXPECT_EQ(notices.notices[0].text,
              QStringLiteral("row_missing_a_field.MZT:\nline 5, column 19: the row holds fewer "
                             "values than its header names; the row was not read."));
    EXPECT_EQ(notices.notices[0].where.line, 5);
    // The rows on both sides of the short one are kept with their values under the right names, so
    // the fault does not shift or end the section.
    ASSERT_EQ(parsed.rows.size(), 2u);
    EXPECT_EQ(parsed.rows[0].values, (std::vector<double>{0.31, 210}));
    EXPECT_EQ(parsed.rows[1].values, (std::vector<double>{1.91, 2230}));
}

TEST_F(Observed, RepeatedHeaderNamesShareOrKeepTheFirstColumn)
{
    // Within one header the second LAID and the second TRNO are repeats, and their 9.00 and 7.00
    // must not turn up among the values. LAID in the next section's header is no repeat: it shares
    // the column and brings no notice.
    const FileLines lines = {"t", "@TRNO   DATE  LAID  LAID  TRNO",
                             "     1 26150  1.00  9.00  7.00", "@TRNO   DATE  LAID",
                             "     1 26150  2.00"};
    platform::CollectingSink notices;
    const ParsedObserved parsed = parseObserved(lines, QStringLiteral("r.MZT"), notices);
    ASSERT_EQ(notices.notices.size(), 2);
    EXPECT_TRUE(notices.notices[0].text.startsWith(
        QLatin1String("Error in file r.MZT. Variable LAID is repeated.")));
    EXPECT_TRUE(notices.notices[1].text.contains(QLatin1String("Variable TRNO is repeated.")));
    // Both lines have the same date and treatment, yet there are two rows, because the second LAID
    // value finds the cell taken.
    ASSERT_EQ(parsed.rows.size(), 2u);
    EXPECT_EQ(parsed.rows[0].values, std::vector<double>{1});
    EXPECT_EQ(parsed.rows[1].values, std::vector<double>{2});
}

TEST(TreatmentNames, FirstSectionCommentsAndHeadersPassedOver)
{
    std::vector<std::string> raw;
    ASSERT_TRUE(platform::readTextLines(fixture(QStringLiteral("ABCD2601.MZX")), raw).ok);
    const QMap<int, QString> names = treatmentNames(raw);
    ASSERT_EQ(names.size(), 3);
    // The name comes back with the blanks that pad it in the file, so code that shows or compares
    // it has to trim it, as the next check does.
    EXPECT_EQ(names.value(1), QStringLiteral("Rainfed                  "));
    EXPECT_EQ(names.value(3).trimmed(), QStringLiteral("Irrigated, 150 kg N"));
    EXPECT_FALSE(names.contains(9));
    // The experiment file is found from the observed-data file's name by putting X for the last
    // letter, so MZT leads to MZX. A blank in place of the dot gives the same path, and a name
    // without an experiment file gives an empty string.
    EXPECT_EQ(experimentFileOf(QStringLiteral(GRAPH_TEST_DATA), QStringLiteral("ABCD2601.MZT")),
              fixture(QStringLiteral("ABCD2601.MZX")));
    EXPECT_EQ(experimentFileOf(QStringLiteral(GRAPH_TEST_DATA), QStringLiteral("ABCD2601 MZT")),
              fixture(QStringLiteral("ABCD2601.MZX")));
    EXPECT_TRUE(
        experimentFileOf(QStringLiteral(GRAPH_TEST_DATA), QStringLiteral("NONE.MZT")).isEmpty());
}

TEST(Evaluation, PairsOfColumnsWithValues)
{
    graphtest::TempDatabase t;
    platform::CollectingSink notices;
    const ParsedEvaluation parsed = parseEvaluation(fixtureLines(QStringLiteral("EVALUATE.OUT")),
                                                    QStringLiteral("EVALUATE.OUT"), notices);
    EXPECT_EQ(parsed.columns, QStringList({"999RUN", "EXCODE", "TN", "ADAPS", "ADAPM", "HWAMS",
                                           "HWAMM", "LAIXS", "LAIXM", "CWAMO"}));
    bool plottable = false;
    ASSERT_TRUE(storeEvaluation(t.db(), CodeTable(t.db()), parsed, plottable).ok);
    EXPECT_TRUE(plottable);
    // Columns are stored as pairs, one name ending in S and one in M. RUN, EXCODE, TN and the
    // unpaired CWAMO are left out, and the list names each pair once without its last letter. ADAP
    // has no description, so its code is shown instead.
    EXPECT_EQ(rows(t.db(), QStringLiteral("SELECT * FROM Evaluate_SUM")),
              QStringList({"70|72|3150|3000|2.4|2.5", "71||5050|-9|3.4|", "|74|4100|4200|3|3.1"}));
    EXPECT_EQ(rows(t.db(), QStringLiteral("SELECT VariableID, VariableDescription FROM "
                                          "Evaluate_List")),
              QStringList({"ADAP|ADAP", "HWAM|Yield at maturity kg/ha(HWAM)",
                           "LAIX|Leaf area index, maximum(LAIX)"}));
}

TEST(Evaluation, EmptyVariablesAndNoData)
{
    graphtest::TempDatabase t;
    // HWAMM is -99 in both rows, once written as -99.0, so the comparison is by number. With one
    // side empty throughout, the pair HWAM is dropped although HWAMS has values, and ADAP alone
    // remains.
    const FileLines lines = {"t", "@RUN  HWAMS HWAMM  ADAPS ADAPM",
                             "   1   3000   -99     70    71", "   2   3100 -99.0     72    73"};
    platform::CollectingSink notices;
    bool plottable = false;
    ASSERT_TRUE(storeEvaluation(t.db(), CodeTable(t.db()),
                                parseEvaluation(lines, QStringLiteral("e"), notices), plottable)
                    .ok);
    EXPECT_TRUE(plottable);
    EXPECT_EQ(rows(t.db(), QStringLiteral("SELECT VariableID FROM Evaluate_List")),
              QStringList({"ADAP"}));
    // With no pair left, storing still succeeds and reports through plottable. The variable is
    // true from the store before, so the false seen below must have been written by this call.
    const FileLines none = {"t", "@RUN  HWAMS HWAMM", "   1    -99   -99"};
    ASSERT_TRUE(storeEvaluation(t.db(), CodeTable(t.db()),
                                parseEvaluation(none, QStringLiteral("e"), notices), plottable)
                    .ok);
    EXPECT_FALSE(plottable);
    // A header on the very first line is not taken as one, which is why the other texts here begin
    // with a title line.
    const FileLines headerFirst = {"@RUN  HWAMS HWAMM", "   1   3000  3100"};
    EXPECT_FALSE(parseEvaluation(headerFirst, QStringLiteral("e"), notices).hasHeader);
}

TEST(Evaluation, ReadAgainHoldsOnlyTheNewSummary)
{
    graphtest::TempDatabase t;
    platform::CollectingSink notices;
    bool plottable = false;
    auto store = [&](const FileLines &lines) {
        return storeEvaluation(t.db(), CodeTable(t.db()),
                               parseEvaluation(lines, QStringLiteral("e"), notices), plottable)
            .ok;
    };
    ASSERT_TRUE(store({"t", "@RUN  HWAMS HWAMM", "   1   3000  3100", "   2   3200  3300"}));
    // Marks every variable as selected, so that a list row surviving the next store would show its
    // Y.
    ASSERT_TRUE(
        platform::db::exec(t.db(), QStringLiteral("UPDATE Evaluate_List SET Selected = 'Y'")).ok);
    // The same columns again: no row and no mark of the first summary is left.
    ASSERT_TRUE(store({"t", "@RUN  HWAMS HWAMM", "   1   4000  4100"}));
    EXPECT_EQ(rows(t.db(), QStringLiteral("SELECT * FROM Evaluate_SUM")),
              QStringList({"4000|4100"}));
    EXPECT_EQ(rows(t.db(), QStringLiteral("SELECT VariableID, Selected FROM Evaluate_List")),
              QStringList({"HWAM|"}));
    // Other columns: the table takes the new columns only.
    ASSERT_TRUE(store({"t", "@RUN  ADAPS ADAPM", "   1     70    71"}));
    EXPECT_EQ(platform::db::tableColumns(t.db(), QStringLiteral("Evaluate_SUM")),
              QStringList({"ADAPS", "ADAPM"}));
    EXPECT_EQ(rows(t.db(), QStringLiteral("SELECT * FROM Evaluate_SUM")), QStringList({"70|71"}));
    EXPECT_EQ(rows(t.db(), QStringLiteral("SELECT VariableID FROM Evaluate_List")),
              QStringList({"ADAP"}));
}

TEST(Truncation, EveryFixtureCutAfterEachLineReads)
{
    // Cut files are what a model killed mid-run leaves behind; none may crash a reader.
    graphtest::TempDatabase t;
    const CodeTable codes(t.db());
    const QStringList names = {"das_row_above_run.OUT",
                               "second_header_same_run.OUT",
                               "cday_and_no_key.OUT",
                               "repeated_name.OUT",
                               "empty_first_section.MZT",
                               "sections_merge.MZT",
                               "dates_and_windows.MZT",
                               "EVALUATE.OUT",
                               "OUTPUT.LST",
                               "ABCD2601.MZX"};
    for (const QString &name : names) {
        const FileLines all = fixtureLines(name);
        // The bound is inclusive: n = 0 gives an empty file and n = all.size() the whole one. A
        // cut of 0 leaves the last line entire, while 7 and 13 end it inside a field or header
        // name.
        for (size_t n = 0; n <= all.size(); ++n) {
            for (size_t cut : {size_t(0), size_t(7), size_t(13)}) {
                FileLines lines(all.begin(), all.begin() + static_cast<long>(n));
                if (!lines.empty() && cut > 0 && lines.back().size() > cut)
                    lines.back().resize(cut);
                platform::CollectingSink sink;
                // Each text goes to every reader, whatever kind of file it came from, so the
                // readers also meet foreign formats. All rounds store into the same tables, which
                // therefore change their columns again and again, and a store has to succeed even
                // when nothing was parsed.
                const ParsedOutput o = parseTimeSeries(lines, name, sink);
                EXPECT_TRUE(storeTimeSeries(t.db(), codes, QStringLiteral("O1"), o).ok);
                const ParsedObserved ob = parseObserved(lines, name, sink);
                EXPECT_TRUE(storeObserved(t.db(), codes, QStringLiteral("T1"), ob, true).ok);
                bool plottable = false;
                EXPECT_TRUE(
                    storeEvaluation(t.db(), codes, parseEvaluation(lines, name, sink), plottable)
                        .ok);
                treatmentNames(lines);
            }
        }
    }
}

// The statement that makes a file's table, whose text tells a stored table with its columns.
TEST(StoredTables, CreateStatementsOfAFilesVariables)
{
    // The three cases cover both parts filled, no variables and no fixed columns, since the comma
    // between the parts belongs only where both exist. A quote inside a name is doubled, so a"b
    // becomes "a""b".
    struct Case {
        const char *table, *fixed;
        QStringList columns;
        const char *sql;
    } cases[] = {
        {"O1_OUT",
         "\"RunNumber\" INTEGER, \"DATE\" TEXT",
         {"LAID", "CWAD"},
         "CREATE TABLE \"O1_OUT\" (\"RunNumber\" INTEGER, \"DATE\" TEXT, \"LAID\" REAL, "
         "\"CWAD\" REAL)"},
        {"T1", "\"TheOrder\" TEXT", {}, "CREATE TABLE \"T1\" (\"TheOrder\" TEXT)"},
        {"Evaluate_SUM",
         "",
         {"HWAMS", "a\"b"},
         "CREATE TABLE \"Evaluate_SUM\" (\"HWAMS\" REAL, \"a\"\"b\" REAL)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(
            createTableSql(QString::fromLatin1(c.table), QLatin1StringView(c.fixed), c.columns),
            QString::fromLatin1(c.sql));
    }
}

// The readers' view of the stored tables: drops before the schema is looked at ask the engine,
// readies look at the schema once, and both see a table as the engine names it (any case),
// never a view.
TEST(StoredTables, DropsAndReadiesAsTheEngineSeesTheTables)
{
    graphtest::TempDatabase t(false);
    const QSqlDatabase db = t.db();
    // This text equals the statement that creates T1 below, character for character. ready() tells
    // by the statement whether a stored table can be kept, so the two must stay the same.
    const QString a = QStringLiteral("CREATE TABLE \"T1\" (\"LAID\" REAL)");
    for (const char *sql :
         {"CREATE TABLE \"O1_OUT\" (\"X\" REAL)", "CREATE VIEW \"V1\" AS SELECT 1",
          "CREATE TABLE \"T1\" (\"LAID\" REAL)", "INSERT INTO \"T1\" VALUES (2)"})
        ASSERT_TRUE(platform::db::exec(db, QString::fromLatin1(sql)).ok) << sql;
    const QString tables =
        QStringLiteral("SELECT type || ' ' || name FROM sqlite_master ORDER BY name");

    EXPECT_EQ(tableHeld(db, QStringLiteral("t1")), true);
    EXPECT_EQ(tableHeld(db, QStringLiteral("V1")), false);
    EXPECT_FALSE(fixedTableCanBeMade(db, QStringLiteral("O1_OUT")));
    StoredTables first(db);
    // Dropping under another case frees the name O1_OUT. The two drops after it, of a view and of
    // an absent table, must change nothing, as the listing below shows.
    first.drop(QStringLiteral("o1_out"));
    EXPECT_TRUE(fixedTableCanBeMade(db, QStringLiteral("O1_OUT")));
    first.drop(QStringLiteral("V1"));
    first.drop(QStringLiteral("absent"));
    EXPECT_EQ(rows(db, tables),
              (QStringList{QStringLiteral("table Data"), QStringLiteral("table T1"),
                           QStringLiteral("view V1")}));
    // The same statement: emptied, not made again; another: made anew under the new name's case.
    ASSERT_TRUE(first.ready(QStringLiteral("t1"), a).ok);
    EXPECT_EQ(rows(db, QStringLiteral("SELECT count(*) FROM T1")), QStringList{"0"});
    EXPECT_EQ(columns(db, QStringLiteral("T1")), QStringList{"LAID"});
    const QString b = QStringLiteral("CREATE TABLE \"t1\" (\"CWAD\" REAL)");
    ASSERT_TRUE(first.ready(QStringLiteral("t1"), b).ok);
    EXPECT_EQ(columns(db, QStringLiteral("T1")), QStringList{"CWAD"});
    // After its look at the schema a drop goes by what it knows, which its own changes kept.
    first.drop(QStringLiteral("T1"));
    EXPECT_EQ(rows(db, tables),
              (QStringList{QStringLiteral("table Data"), QStringLiteral("view V1")}));
    // The drop just before must also have reached what the object remembers. If it still took T1
    // as stored, it would try to empty a table that is gone.
    ASSERT_TRUE(first.ready(QStringLiteral("T1"), a).ok);
    EXPECT_EQ(columns(db, QStringLiteral("T1")), QStringList{"LAID"});

    // Before any look at the schema, a table the engine does not hold is made at once, and a
    // later ready finds it among the stored tables; a view's name stays the view's.
    StoredTables second(db);
    const QString c = QStringLiteral("CREATE TABLE \"O2_OUT\" (\"LAID\" REAL)");
    ASSERT_TRUE(second.ready(QStringLiteral("O2_OUT"), c).ok);
    // The row is there so that the second ready has something to empty: a count of 0 proves that
    // it found O2_OUT under the other case.
    ASSERT_TRUE(platform::db::exec(db, QStringLiteral("INSERT INTO \"O2_OUT\" VALUES (1)")).ok);
    ASSERT_TRUE(second.ready(QStringLiteral("o2_out"), c).ok);
    EXPECT_EQ(rows(db, QStringLiteral("SELECT count(*) FROM O2_OUT")), QStringList{"0"});
    StoredTables third(db);
    // SQLite keeps tables and views in one namespace, so a table cannot take the name V1. ready()
    // has to report the failure, and the last listing shows that the view is still there.
    EXPECT_FALSE(
        third.ready(QStringLiteral("V1"), QStringLiteral("CREATE TABLE \"V1\" (\"X\" REAL)")).ok);
    EXPECT_EQ(rows(db, tables),
              (QStringList{QStringLiteral("table Data"), QStringLiteral("table O2_OUT"),
                           QStringLiteral("table T1"), QStringLiteral("view V1")}));
}
