// Observed files as rows keyed by treatment: values by code, selection and renumbering.
#include "formats/observed/observed_rows.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace observed;

TEST(ObservedRows, ValuesByCode)
{
    // An A file whose second header places its codes in the fields' characters 2-5, and a T
    // file with its date column.
    ObservedRows a;
    ASSERT_TRUE(parseObservedRows({"*EXP. DATA (A): X", "! note", "@TRNO  ADAT  HWAM  LAIX",
                                   "     1 26197  3150   2.4", "     2 26196   -99   3.4", "",
                                   "@TRNO CWAM  ", "     2  9600"},
                                  a)
                    .ok);
    ASSERT_EQ(a.blocks.size(), 2u);
    EXPECT_EQ(a.blocks[0].codes, QStringList({"TRNO", "ADAT", "HWAM", "LAIX"}));
    EXPECT_EQ(a.blocks[0].trno, (std::vector<int>{1, 2}));
    EXPECT_EQ(a.value(a.blocks[0], 0, "hwam"), 3150.0);
    EXPECT_EQ(a.value(a.blocks[0], 1, "HWAM"), std::nullopt); // -99 is missing
    EXPECT_EQ(a.value(a.blocks[0], 1, "LAIX"), 3.4);
    EXPECT_EQ(a.value(a.blocks[0], 0, "MDAT"), std::nullopt); // not in the file
    EXPECT_EQ(a.value(a.blocks[1], 0, "CWAM"), 9600.0);
    EXPECT_EQ(a.rowsOf(2), (std::vector<std::pair<size_t, size_t>>{{0, 1}, {1, 0}}));

    ObservedRows t;
    ASSERT_TRUE(parseObservedRows({"@TRNO   DATE  LAID  CWAD", "     3 26150  0.31   210"}, t).ok);
    EXPECT_EQ(t.blocks[0].column("DATE"), 1);
    EXPECT_EQ(t.value(t.blocks[0], 0, "DATE"), 26150.0);
    EXPECT_EQ(t.value(t.blocks[0], 0, "LAID"), 0.31);
}

TEST(ObservedRows, RefusalsNameTheLine)
{
    ObservedRows r;
    platform::Status s = parseObservedRows({"@TRNO  ADAT", "     1 26197", "    x1 26197"}, r);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.line, 3);
    s = parseObservedRows({"! no header yet", "     1 26197"}, r);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.line, 2);

    QTemporaryDir dir;
    const QString path = dir.filePath("BAD.MZA");
    ASSERT_TRUE(writeObservedRows(path, {"@TRNO  ADAT", "   one 26197"}).ok);
    s = readObservedRows(path, r);
    EXPECT_FALSE(s.ok);
    EXPECT_TRUE(s.describe().contains("BAD.MZA")) << s.describe().toStdString();
    EXPECT_EQ(s.line, 2);
}

TEST(ObservedRows, SelectedAndRenumbered)
{
    ObservedRows a;
    ASSERT_TRUE(parseObservedRows({"*EXP. DATA (A): X", "@TRNO  ADAT  HWAM", "     1 26197  3150",
                                   "     2 26196  5050", "     3 26197  4100", "", "@TRNO  LAIX",
                                   "     3   3.0"},
                                  a)
                    .ok);
    // New treatments 1-3 come from 3, 4-6 from 1; treatment 2 is left out. Only the number
    // field changes, and a block without rows for the new treatments keeps its header.
    EXPECT_EQ(
        renumbered(a, {3, 3, 3, 1, 1, 1}),
        (std::vector<std::string>{"*EXP. DATA (A): X", "@TRNO  ADAT  HWAM", "     1 26197  4100",
                                  "     2 26197  4100", "     3 26197  4100", "     4 26197  3150",
                                  "     5 26197  3150", "     6 26197  3150", "", "@TRNO  LAIX",
                                  "     1   3.0", "     2   3.0", "     3   3.0"}));
    EXPECT_EQ(renumbered(a, {2}),
              (std::vector<std::string>{"*EXP. DATA (A): X", "@TRNO  ADAT  HWAM",
                                        "     1 26196  5050", "", "@TRNO  LAIX"}));

    // Written and read back: the same rows.
    QTemporaryDir dir;
    const QString path = dir.filePath("COPY.MZA");
    ASSERT_TRUE(writeObservedRows(path, renumbered(a, {3, 1})).ok);
    ObservedRows back;
    ASSERT_TRUE(readObservedRows(path, back).ok);
    EXPECT_EQ(back.blocks[0].trno, (std::vector<int>{1, 2}));
    EXPECT_EQ(back.value(back.blocks[0], 1, "HWAM"), 3150.0);

    EXPECT_EQ(observedFilePath("/w/FACT2601.MZX", QLatin1Char('A')), QString("/w/FACT2601.MZA"));
    EXPECT_EQ(observedFilePath("/w/fact2601.mzx", QLatin1Char('T')), QString("/w/fact2601.mzt"));
}

// The copy keeps each row's fields where they stood, so it reads back to the source's values:
// a number ending before column 6, a value right after the number field, a number at the
// line's start and a row cut after its number.
TEST(ObservedRows, RenumberedRowsReadBackToTheSourceValues)
{
    struct Case {
        const char *name;
        std::vector<std::string> lines;
        std::vector<int> newTreatments;
        std::vector<std::string> rows; // the copy's data rows
    };
    const std::vector<Case> cases = {
        {"number ending in column 5",
         {"@TRNO  ADAT  MDAT  HWAM", "    1 26200 26250  5000"},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {"    1 26200 26250  5000", "    2 26200 26250  5000", "    3 26200 26250  5000",
          "    4 26200 26250  5000", "    5 26200 26250  5000", "    6 26200 26250  5000",
          "    7 26200 26250  5000", "    8 26200 26250  5000", "    9 26200 26250  5000",
          "   10 26200 26250  5000", "   11 26200 26250  5000", "   12 26200 26250  5000"}},
        {"value in column 7", {"@", "    4 7"}, {4, 4}, {"    1 7", "    2 7"}},
        {"number in column 1",
         {"@TRNO  HWAM", "1       4100"},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {"1       4100", "2       4100", "3       4100", "4       4100", "5       4100",
          "6       4100", "7       4100", "8       4100", "9       4100", "10      4100"}},
        {"row cut after its number", {"@TRNO  HWAM", "    12"}, {12}, {"     1"}},
        {"right-aligned as written", {"@TRNO  HWAM", "    12  4100"}, {12}, {"     1  4100"}},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        ObservedRows source;
        ASSERT_TRUE(parseObservedRows(c.lines, source).ok) << c.name;
        const QString path = dir.filePath("COPY.MZA");
        ASSERT_TRUE(writeObservedRows(path, renumbered(source, c.newTreatments)).ok) << c.name;
        ObservedRows copy;
        ASSERT_TRUE(readObservedRows(path, copy).ok) << c.name;
        ASSERT_EQ(copy.blocks.size(), source.blocks.size()) << c.name;
        const Block &from = source.blocks[0], &to = copy.blocks[0];
        ASSERT_EQ(to.rows.size(), c.rows.size()) << c.name;
        for (size_t r = 0; r < to.rows.size(); ++r) {
            EXPECT_EQ(copy.lines[to.rows[r]], c.rows[r]) << c.name;
            EXPECT_EQ(to.trno[r], int(r) + 1) << c.name;
            for (int k = 1; k < std::max<int>(2, int(from.codes.size())); ++k) {
                platform::rows::Report a, b;
                EXPECT_EQ(fieldValue(copy.lines[to.rows[r]], 2, to, k, b),
                          fieldValue(source.lines[from.rows[0]], 2, from, k, a))
                    << c.name << " field " << k;
                EXPECT_EQ(a.size(), b.size()) << c.name << " field " << k;
            }
        }
    }
}

// The reading programs' index: a row whose treatment number is blank or no whole number is named
// (line, column 1) and left out while the read goes on; a note row after blanks is no row; a
// header with a blank after its "@" opens a block; lines before the starting index are not
// looked at.
TEST(ObservedRows, IndexForReadersNamesRowsItCannotPlace)
{
    const std::vector<std::string> lines = {
        "@TRNO   DATE  LAID", // the title's place: passed over from index 1
        "@ TRNO  DATE  LAID  CWAD", "     1 26150  0.31   210",
        "      26160  0.50   300", // no treatment number: its values belong to no treatment
        "    1x 26170  0.70   400", "   ! a note row of the section", "     2 26150  0.41   250",
    };
    std::vector<Block> blocks;
    platform::rows::Report problems(QStringLiteral("IDX.MZT"));
    indexObservedRows(lines, blocks, problems, 1);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].headerLine, 1u);
    EXPECT_EQ(blocks[0].codes, QStringList({"TRNO", "DATE", "LAID", "CWAD"}));
    EXPECT_EQ(blocks[0].rows, (std::vector<size_t>{2, 6}));
    EXPECT_EQ(blocks[0].trno, (std::vector<int>{1, 2}));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems.message(),
              QStringLiteral("IDX.MZT:\n"
                             "line 4, column 1 (TRNO): \"\" is not a whole number; the row was "
                             "not read.\n"
                             "line 5, column 1 (TRNO): \"1x\" is not a whole number; the row was "
                             "not read."));
}

// Values by the layout's six-column fields, whatever blanks separate them: a blank field among
// others, and a line ending inside a field, are named rather than letting the next value slide
// under the name.
TEST(ObservedRows, FieldsAndRowShapeByTheLayout)
{
    const std::vector<std::string> lines = {"@TRNO  ADAT  HWAM  CWAM", "     1 26197  3150  9100",
                                            "     2 26197        9200", "     3 26197  31",
                                            "     4 26197   -99  -9.0"};
    std::vector<Block> blocks;
    platform::rows::Report problems;
    indexObservedRows(lines, blocks, problems);
    ASSERT_EQ(blocks.size(), 1u);
    const Block &b = blocks[0];
    EXPECT_EQ(fieldStart(2), 13);
    EXPECT_EQ(fieldBytes(lines[1], 2), "  3150");
    EXPECT_EQ(fieldBytes(lines[3], 3), "");
    EXPECT_FALSE(rowShape(lines[1], b, 1));
    const auto blank = rowShape(lines[2], b, 1);
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->fault, platform::rows::Fault::MissingValue);
    EXPECT_EQ(blank->column, 13);
    const auto cut = rowShape(lines[3], b, 1);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->fault, platform::rows::Fault::CutShort);
    // -99 is missing, -9 a value.
    EXPECT_EQ(fieldValue(lines[4], 5, b, 2, problems), std::nullopt);
    EXPECT_EQ(fieldValue(lines[4], 5, b, 3, problems), -9.0);
    EXPECT_EQ(fieldValue(lines[1], 2, b, 3, problems), 9100.0);
    EXPECT_TRUE(problems.empty());
}

// A value that runs over its field's edge belongs to neither field: it is named whole, where it
// starts, and neither field takes a piece of it (no "26197" and "315000" out of "26197315000").
TEST(ObservedRows, ValueRunningOverAFieldEdgeIsNamedWhole)
{
    const std::vector<std::string> lines = {"@TRNO  ADAT  HWAM  CWAM", "     6 26197315000  9100",
                                            "1234567 26197  3150  9100"};
    std::vector<Block> blocks;
    platform::rows::Report problems;
    indexObservedRows(lines, blocks, problems);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].trno, std::vector<int>{6});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.problems()[0].line, 3);
    EXPECT_EQ(problems.problems()[0].text, QStringLiteral("1234567"));

    platform::rows::Report values;
    EXPECT_EQ(fieldValue(lines[1], 2, blocks[0], 1, values), std::nullopt);
    EXPECT_EQ(fieldValue(lines[1], 2, blocks[0], 2, values), std::nullopt);
    EXPECT_EQ(fieldValue(lines[1], 2, blocks[0], 3, values), 9100.0);
    ASSERT_EQ(values.size(), 2u);
    for (const platform::rows::Problem &p : values.problems()) {
        EXPECT_EQ(p.column, 8);
        EXPECT_EQ(p.text, QStringLiteral("26197315000"));
        EXPECT_FALSE(p.rowRefused);
    }
}
