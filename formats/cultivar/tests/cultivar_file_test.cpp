// The cultivar file: names, the list and coefficient-table readers, generated lines.
#include "formats/cultivar/cultivar_file.h"
#include "platform/testsupport/write_limit.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cultivarfile;

namespace
{

// Column rulers: header headings end in columns 42, 48, 54 ("GTTAN", "TAN", "BMAX"); the
// name "TAN" is also the tail of "GTTAN".
const std::vector<std::string> kFile = {
    "*MAIZE CULTIVAR COEFFICIENTS: test",
    "! before the header: not a cultivar",
    "",
    "@VAR#  VRNAME.......... EXPNO   ECO# GTTAN   TAN  BMAX",
    "KV0001 Demo hybrid 500      . DFAULT   900  1650 21000",
    "! a comment between cultivars",
    "   ",
    "KV0002 Demo early 300       . EARLY1   760  1380 17500",
    "@second header line",
    "KV0001 Demo hybrid again    . DFAULT   901  1651 21001",
};

} // namespace

TEST(CultivarFile, NamesFromTheModelCommand)
{
    const CultivarFileNames n =
        cultivarFileNames(QStringLiteral("/s/Genotype"), QStringLiteral("mz"),
                          QStringLiteral("/s/Rovanta045 MZKAV045"));
    EXPECT_EQ(n.baseName, QStringLiteral("MZKAV045"));
    EXPECT_EQ(n.cultivar, QStringLiteral("/s/Genotype/MZKAV045.CUL"));
    EXPECT_EQ(n.species, QStringLiteral("/s/Genotype/MZKAV045.SPE"));
    EXPECT_EQ(n.ecotype, QStringLiteral("/s/Genotype/MZKAV045.ECO"));
    // No model word: the program's "no model" text stands in, and the file name takes its
    // characters 3 to 8 after the crop code, like any model word.
    const QString noModel = modelName(QStringLiteral("/s/Rovanta045"));
    EXPECT_EQ(noModel, QStringLiteral("Not specified"));
    EXPECT_EQ(cultivarFileNames(QStringLiteral("/g"), QStringLiteral("MZ"), QString()).baseName,
              QStringLiteral("MZ") + noModel.mid(2, 6));
}

TEST(CultivarFile, ListAndCoefficientTable)
{
    // The list: only lines after the header; "!" lines, blank and "@" lines passed over.
    const std::vector<CultivarEntry> list = readCultivarList(kFile);
    ASSERT_EQ(list.size(), size_t(3));
    EXPECT_EQ(list[0].id, QStringLiteral("KV0001"));
    EXPECT_EQ(list[0].name, QStringLiteral("Demo hybrid 500 "));
    EXPECT_EQ(list[1].ecotype, QStringLiteral("EARLY1"));

    // The table takes the second "@" line as a cultivar; the template key (columns 7-19 of
    // the experiment's cultivar line) matches its last line.
    const CoefficientTable t = readCoefficientTable(kFile, QStringLiteral("KV0001 Demo h"),
                                                    QStringLiteral("MZKAV045.CUL"));
    ASSERT_TRUE(t.hasHeader);
    EXPECT_EQ(t.coefficients, QStringList({"GTTAN", "TAN", "BMAX"}));
    ASSERT_EQ(t.rows.size(), size_t(4));
    EXPECT_EQ(t.templates[0], QStringLiteral("KV0001 Demo hybrid 500      "));
    EXPECT_EQ(t.templateIndex, 3);
    EXPECT_EQ(t.value(1, 0), QStringLiteral("760"));
    EXPECT_EQ(t.value(0, 2), QStringLiteral("21000"));
    EXPECT_EQ(t.rows[0].name, QStringLiteral("Demo hybrid 500     "));

    EXPECT_FALSE(readCoefficientTable({"no header"}, QString(), QString()).hasHeader);
    EXPECT_FALSE(readCoefficientTable({"@VAR#"}, QString(), QString()).hasHeader);
}

TEST(CultivarFile, HeadingWordsNotTheirTails)
{
    // "TAN" is the tail of "GTTAN" (ending in 42); the heading "TAN" ends in 48.
    EXPECT_EQ(coefficientEndColumn(kFile[3], QStringLiteral("TAN")), 49);
    EXPECT_EQ(coefficientEndColumn(kFile[3], QStringLiteral("GTTAN")), 43);
    EXPECT_FALSE(coefficientEndColumn(kFile[3], QStringLiteral("AN")).has_value());
}

TEST(CultivarFile, GeneratedLinesAndTemporaryFile)
{
    const QStringList levels = {QStringLiteral("1600.0 [TAN]     "),
                                QStringLiteral("1700.0 [TAN]     "),
                                QStringLiteral("1800.0 [TAN]     ")};
    const TemporaryCultivars t =
        temporaryCultivarLines(kFile, QStringLiteral("TAN"), QStringLiteral("KV0001"), levels);
    ASSERT_TRUE(t.status.ok);
    // Header part (4 lines) and, for each of the two KV0001 lines, three generated lines.
    ASSERT_EQ(t.lines.size(), size_t(4 + 6));
    EXPECT_EQ(t.lines[3], kFile[3]);
    //                      1         2         3         4         5
    //             123456789012345678901234567890123456789012345678901234
    EXPECT_EQ(t.lines[4], "IB1000 1600.0 [TAN]         . DFAULT   9001600.0 21000");
    EXPECT_EQ(t.lines[5].substr(0, 6), "IB1001");
    EXPECT_EQ(t.lines[6].substr(42, 6), "1800.0");
    EXPECT_EQ(t.lines[6][28], '.');
    EXPECT_EQ(t.lines[6].substr(30, 6), "DFAULT");
    EXPECT_EQ(t.lines[7].substr(36, 6), "   901"); // the second template line's values
    // A long level text never shifts the columns after it.
    EXPECT_EQ(
        generatedCultivarLine(kFile[4], 0, QStringLiteral("1650.0 [A_VERY_LONG_NAME]     "), 49)
            .substr(28),
        ". DFAULT   9001650.0 21000");
    // A template found nowhere gives the header part only; a missing heading is refused.
    EXPECT_EQ(temporaryCultivarLines(kFile, QStringLiteral("TAN"), QStringLiteral("XX9999"), levels)
                  .lines.size(),
              size_t(4));
    EXPECT_FALSE(
        temporaryCultivarLines(kFile, QStringLiteral("P5"), QStringLiteral("KV0001"), levels)
            .status.ok);

    // Written atomically; the cultivar file itself is never the target.
    QTemporaryDir dir;
    const QString culPath = dir.filePath(QStringLiteral("MZKAV045.CUL"));
    ASSERT_TRUE(platform::writeTextLines(culPath, kFile).ok);
    EXPECT_FALSE(writeTemporaryCultivarFile(culPath, culPath, QStringLiteral("TAN"),
                                            QStringLiteral("KV0001"), levels)
                     .ok);
    QDir().mkdir(dir.filePath(QStringLiteral("work")));
    const QString out = dir.filePath(QStringLiteral("work/MZKAV045.CUL"));
    ASSERT_TRUE(writeTemporaryCultivarFile(culPath, out, QStringLiteral("TAN"),
                                           QStringLiteral("KV0001"), levels)
                    .ok);
    std::vector<std::string> back;
    ASSERT_TRUE(platform::readTextLines(out, back).ok);
    EXPECT_EQ(back, t.lines);
}

TEST(CultivarFile, AppendedLineKeepsTheLayout)
{
    std::string line;
    ASSERT_TRUE(cultivarLine({QStringLiteral("PR0001"),
                              QStringLiteral("Estimated"),
                              QStringLiteral("DFAULT"),
                              {"900", "1650", "21000", ".5"}},
                             line)
                    .ok);
    //         123456789012345678901234567890123456789012345678901234567890
    EXPECT_EQ(line, "PR0001 Estimated            . DFAULT   900  1650 21000    .5");
    EXPECT_EQ(readCultivarList({kFile[3], line})[0].ecotype, QStringLiteral("DFAULT"));
    EXPECT_FALSE(cultivarLine({QStringLiteral("TOOLONG1"), {}, {}, {}}, line).ok);
    EXPECT_FALSE(cultivarLine({QStringLiteral("A"), {}, {}, {"123456"}}, line).ok);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("X.CUL"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("@VAR#  VRNAME\r\nA1     one"); // no ending on the last line
    }
    ASSERT_TRUE(appendCultivarLine(path, "B2     two").ok);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("@VAR#  VRNAME\r\nA1     one\r\nB2     two\r\n"));
}

TEST(CultivarFile, AFullDiskKeepsTheCultivarFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("X.CUL"));
    const QByteArray old = "@VAR#  VRNAME\r\nA1     one\r\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    // Room for the old file but not for the line added to it; the limit binds only the child.
    const std::string seen = testsupport::inChild([&] {
        testsupport::FileSizeLimit limit(static_cast<unsigned long>(old.size()) + 4);
        const platform::Status st = appendCultivarLine(path, "B2     two");
        return st.ok ? std::string("saved") : st.describe().toStdString();
    });
    EXPECT_NE(seen.find("X.CUL"), std::string::npos) << seen;
    EXPECT_NE(seen.find("File too large"), std::string::npos) << seen;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"X.CUL"});
}

TEST(CultivarFile, AValueMissingMidRowIsNamedAndTheOthersKeepTheirCoefficients)
{
    const std::vector<std::string> lines = {
        "@VAR#  VRNAME.......... EXPNO   ECO#  TTAN  TTMA  BMAX  HIMX",
        "KV0001 Demo hybrid 500      . DFAULT   900  1650 21000   .50",
        "KV0002 Demo early 300       . DFAULT   760       17000   .48",
        "KV0003 Demo late 700        . DFAULT   950  1800 23000"};
    const CoefficientTable t = readCoefficientTable(lines, {}, QStringLiteral("MZKAV045.CUL"));
    ASSERT_EQ(t.rows.size(), size_t(3));
    // TTMA is blank in KV0002: BMAX and HIMX stay under their headings.
    EXPECT_FALSE(t.number(1, 1).has_value());
    EXPECT_EQ(t.number(1, 2), 17000.0);
    EXPECT_EQ(t.number(1, 3), 0.48);
    // The last row lacks its last value, as before.
    EXPECT_EQ(t.number(2, 2), 23000.0);
    EXPECT_FALSE(t.number(2, 3).has_value());
    ASSERT_EQ(t.problems.size(), size_t(2));
    EXPECT_TRUE(platform::rows::describe(t.problems.problems()[0])
                    .startsWith(QStringLiteral("line 3, column 43 (TTMA)")))
        << platform::rows::describe(t.problems.problems()[0]).toStdString();
    EXPECT_TRUE(platform::rows::describe(t.problems.problems()[1])
                    .startsWith(QStringLiteral("line 4, column 55 (HIMX)")))
        << platform::rows::describe(t.problems.problems()[1]).toStdString();
}

// A value is read whole wherever the line puts it, a line cut inside its last field gives that
// coefficient no value and says so, and -99 is the missing value, no start value.
TEST(CultivarFile, CoefficientValuesCutLongAndMissing)
{
    // 34 headings after ECO#, the last one ending in column 240: past the 236 columns the
    // table once read.
    std::string header = "@VAR#  VRNAME.......... EXPNO   ECO#";
    std::string full = "KV0001 Demo hybrid 500      . DFAULT";
    for (int k = 1; k <= 34; ++k) {
        const std::string name = "C" + std::to_string(k);
        header += std::string(6 - name.size(), ' ') + name;
        full += k == 34 ? " 17500" : "   1.0";
    }
    ASSERT_EQ(full.size(), size_t(240));
    const std::string cut =
        "KV0002 Demo cut line        . DFAULT" + std::string(full, 36, 198) + " 1750";
    const std::string missing =
        "KV0003 Demo missing         . DFAULT" + std::string(full, 36, 198) + "   -99";
    const CoefficientTable t =
        readCoefficientTable({header, full, cut, missing}, {}, QStringLiteral("LONG.CUL"));
    ASSERT_EQ(t.coefficients.size(), 34);
    ASSERT_EQ(t.rows.size(), size_t(3));
    EXPECT_EQ(t.value(0, 33), QStringLiteral("17500"));
    EXPECT_EQ(t.number(0, 33), 17500.0);
    EXPECT_EQ(t.number(0, 32), 1.0);
    // "1750" ends in column 239, one before its heading's: the line was cut inside the field.
    EXPECT_TRUE(t.value(1, 33).isEmpty());
    EXPECT_FALSE(t.number(1, 33).has_value());
    EXPECT_EQ(t.number(1, 32), 1.0);
    // -99 reads as missing and is no fault of the file.
    EXPECT_EQ(t.value(2, 33), QStringLiteral("-99"));
    EXPECT_FALSE(t.number(2, 33).has_value());
    ASSERT_EQ(t.problems.size(), size_t(1));
    const QString said = platform::rows::describe(t.problems.problems()[0]);
    EXPECT_TRUE(said.startsWith(QStringLiteral("line 3, column 236 (C34)"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("cut short"))) << said.toStdString();

    // A generated line varying the first coefficient keeps the template's last one whole.
    const std::optional<int> end = coefficientEndColumn(header, QStringLiteral("C1"));
    ASSERT_TRUE(end.has_value());
    const std::string made =
        generatedCultivarLine(full, 0, QStringLiteral("   2.0 [C1]     "), *end);
    EXPECT_EQ(made.substr(36, 6), "   2.0");
    EXPECT_EQ(made.substr(42), full.substr(42));
}
