// The line reader and the shared text rules.
#include "graph_tool/tests/core/graph_test_support.h"

#include "graph_tool/core/text_rules.h"
#include "platform/years.h"

#include <QDir>
#include <QFile>

using namespace penvik;

// Pins the text rules the graph tool reads its files with: numbers, symbol codes, day-of-year
// dates, whole files as lines, joined paths and column cuts. The tests share no state. Most run a
// table of inputs against exact results, while the line reader test writes a small file and reads
// it back.
TEST(NumberRule, WholeTrimmedTextIsANumberOrNothing)
{
    struct Case {
        const char *text;
        // An empty optional means the text is no number, which keeps it apart from a real 0.
        // Trailing text rejects the whole input, so "12abc" gives nothing rather than 12.
        std::optional<double> value;
    } cases[] = {
        {"12", 12},       {" -3.5 ", -3.5}, {"+4", 4},    {".5", 0.5}, {"5.", 5},   {"1e3", 1000},
        {"2.5E-1", 0.25}, {"-99.000", -99}, {"", {}},     {"   ", {}}, {"abc", {}}, {"1.2.3", {}},
        {"12abc", {}},    {"1 2", {}},      {"****", {}}, {"1e", {}},  {"-", {}},   {".", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseNumber(c.text), c.value);
    }
}

TEST(Symbols, RemoveAndRestore)
{
    EXPECT_EQ(RemoveSymbols(QStringLiteral("L#SD")), QStringLiteral("L555SD"));
    EXPECT_EQ(RemoveSymbols(QStringLiteral("%#@$")), QStringLiteral("777555999888"));
    EXPECT_EQ(RemoveSymbols(QString()), QString());
    // The "X_Axis_" prefix is dropped, then 555 turns back into #.
    EXPECT_EQ(RestoreSymbols(QStringLiteral("X_Axis_L555SD")), QStringLiteral("L#SD"));
    // Codes are matched from the left: the first three sevens of 7777 become % and the fourth
    // stays.
    EXPECT_EQ(RestoreSymbols(QStringLiteral("A7777")), QStringLiteral("A%7"));
    EXPECT_EQ(RestoreSymbols(QStringLiteral("1999")), QStringLiteral("1@"));
}

TEST(DayOfYearText, FieldsUnderAFixedReferenceYear)
{
    // Two-digit years depend on the reference year. With 2026, 36 becomes 2036 but 37 becomes
    // 1937, so these rows hold only while it is fixed.
    const platform::ReferenceYearScope referenceYear(2026);
    // The last three digits are the day and those before them the year, so 5200 is day 200 of
    // 2005. Day 366 passes only in a leap year.
    const struct {
        const char *in, *out;
    } cases[] = {
        {"95200", "1995 200"},
        {"05200", "2005 200"},
        {"5200", "2005 200"},
        {"200", "2000 200"},
        {"26150", "2026 150"},
        {"36001", "2036 001"},
        {"37001", "1937 001"},
        {"2001123", "2001 123"},
        {"2001 123", "2001 123"},
        {"2001  12", "2001 012"},
        {"26000", ""},
        {"26367", ""},
        {"2024 366", "2024 366"},
        {"2025 366", ""},
        {"-99", ""},
        {"", ""},
        {"20011x", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(dayOfYearText(c.in), QString::fromLatin1(c.out));
    }
}

TEST(LineReader, RetentionAndPositions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("title\r\n\r\n   \n!comment\n  !kept\n*star\n  *star\n\tTAB\nlast");
    f.close();
    FileLines lines;
    ASSERT_TRUE(myReadFile(path, ReadKind::Plain, lines).ok());
    const FileLines plain = {"title", "", "", "", "  !kept", "*star", "  *star", "\tTAB", "last"};
    EXPECT_EQ(lines, plain);
    // This kind also blanks star lines, indented or not, but keeps their slots so later positions
    // don't shift.
    ASSERT_TRUE(myReadFile(path, ReadKind::TFile, lines).ok());
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lineAt(lines, 99), "");

    EXPECT_EQ(myReadFile(dir.filePath(QStringLiteral("none")), ReadKind::Plain, lines).outcome,
              ReadOutcome::Missing);
    // The vector still held the earlier lines, so this shows that a failed read clears it.
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(myReadFile(dir.path(), ReadKind::Plain, lines).outcome, ReadOutcome::Missing);

    QFile empty(dir.filePath(QStringLiteral("empty.txt")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    ASSERT_TRUE(myReadFile(empty.fileName(), ReadKind::Plain, lines).ok());
    EXPECT_TRUE(lines.empty());
}

TEST(FilePaths, JoinedAsAFolderObjectJoinsThem)
{
    const char *folders[] = {"/data/run", "/data/run/", "/data//",           "/", "", "run", "run/",
                             "./a/../b/", "C:\\out\\",  "/x y/\u00e9t\u00e9"};
    const char *names[] = {"FILE.OUT", "", "/abs/FILE.OUT", ":/res.txt", "sub/FILE.OUT", "a b.OUT"};
    for (const char *folder : folders)
        for (const char *name : names) {
            const QString f = QString::fromUtf8(folder), n = QString::fromUtf8(name);
            SCOPED_TRACE(std::string(folder) + " + " + name);
            // QDir itself supplies the expected value for each pairing.
            EXPECT_EQ(filePathIn(f, n), QDir(f).filePath(n));
        }
}

TEST(Columns, CutsStopAtTheLineEnd)
{
    // Columns count from 1 and both ends are included, so 2 to 4 of "abcdef" is "bcd".
    EXPECT_EQ(platform::fixed::columns("abcdef", 2, 4), "bcd");
    EXPECT_EQ(platform::fixed::columns("abc", 2, 10), "bc");
    EXPECT_EQ(platform::fixed::columns("abc", 5, 10), "");
    EXPECT_EQ(platform::fixed::columns("abc", 0, 1), "a");
    EXPECT_EQ(leadingInteger("  12abc"), 12);
    EXPECT_EQ(leadingInteger(" -3"), -3);
    EXPECT_EQ(leadingInteger("x"), 0);
}
