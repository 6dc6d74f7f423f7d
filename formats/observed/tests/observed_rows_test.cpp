// Observed files as rows keyed by treatment: values by code, selection and renumbering.
#include "formats/observed/observed_rows.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fentro::observed;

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
