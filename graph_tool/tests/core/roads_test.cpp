// The temporary database, Option.txt, the output-list search and the reading roads, on fixtures,
// on the demo suite and on what the stand-in model writes.
#include "graph_tool/tests/core/graph_test_support.h"
#include "graph_tool/tests/model_outputs.h"

#include "formats/outputs/output_list.h"
#include "graph_tool/core/open_files.h"
#include "graph_tool/core/option_file.h"
#include "graph_tool/core/output_list.h"
#include "graph_tool/tests/suite_parts.h"
#include "platform/file_stamp.h"
#include "platform/testsupport/temp_suite.h"
#include "platform/text_io.h"
#include "platform/years.h"

#include <QFile>
#include <utility>
#include <vector>

using namespace penvik;
using graphtest::columns;
using graphtest::fixture;
using graphtest::rows;

namespace
{

bool copy(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to) && QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// A program folder with the installed Option.txt (defaults, "@1") and its database.
struct Program {
    graphtest::TempDatabase t;
    ProgramState state;
    Program()
    {
        state.ProgramFolder = t.folder();
        setDefaultOptions(state);
        EXPECT_TRUE(SaveOptionFile(state, true).ok);
    }
    OpenResult open(const QString &folder, const QStringList &names)
    {
        return openSelection(state, t.db(), folder, names);
    }
    QStringList texts(const OpenResult &r)
    {
        QStringList out;
        for (const platform::Notice &n : r.notices)
            out << n.text;
        return out;
    }
};

} // namespace

TEST(TempDatabase, DataHoldsEveryCodeLineOfDataCde)
{
    QTemporaryDir dir;
    const QString cde = dir.filePath(QStringLiteral("DATA.CDE"));
    ASSERT_TRUE(platform::writeTextLines(cde, {"*GROWTH first line is never read",
                                               "LAID   LAI             Leaf area index",
                                               "*EXP section marker is skipped",
                                               "SRAD%  Farmer's        Solar radiation's share",
                                               "@CDE   header skipped", "! comment", "*WEATHER",
                                               "SHORT  Short"})
                    .ok);
    platform::db::Connection c;
    ASSERT_TRUE(CreateDataBase(dir.path(), c).ok);
    ASSERT_TRUE(FillData(c.database(), cde).ok);
    EXPECT_EQ(rows(c.database(), QStringLiteral("SELECT * FROM Data")),
              QStringList({"|LAID|LAI|Leaf area index(LAID)",
                           "|SRAD777|Farmers|Solar radiations share(SRAD%)",
                           "WEATHER|SHORT|Short|(SHORT)"}));
    // A second start makes the database anew: no row is doubled.
    ASSERT_TRUE(CreateDataBase(dir.path(), c).ok);
    ASSERT_TRUE(FillData(c.database(), cde).ok);
    EXPECT_EQ(platform::db::rowCount(c.database(), QStringLiteral("Data")), 3);
    const CodeTable codes(c.database());
    EXPECT_EQ(codes.describe(QStringLiteral("laid ")), QStringLiteral("Leaf area index(LAID)"));
    EXPECT_EQ(codes.describe(QStringLiteral("L555SD")), QStringLiteral("L#SD"));
    EXPECT_FALSE(FillData(c.database(), dir.filePath(QStringLiteral("none"))).ok);
}

TEST(OptionFile, GoldenBytesOfTheDefaults)
{
    ProgramState s;
    setDefaultOptions(s);
    const QByteArray bytes = optionFileBytes(s, false);
    const QByteArray line1 = bytes.left(bytes.indexOf("\r\n"));
    EXPECT_EQ(line1.size(), 101);
    for (int column : {2, 16, 30, 44, 58, 72, 86, 100})
        EXPECT_NE(line1[column - 1], ' ') << column;
    EXPECT_EQ(bytes, QByteArray(" 1             1             1             1             1   "
                                "          0             0             1 \r\n@1\r\n"));
    EXPECT_EQ(optionNumber(2.5), QStringLiteral(" 2.5 "));
    EXPECT_EQ(optionNumber(0.5), QStringLiteral(" .5 "));
    EXPECT_EQ(optionNumber(-3), QStringLiteral("-3 "));
    s.SavedDataFolder = QStringLiteral("C:\\KAVEL45");
    EXPECT_TRUE(optionFileBytes(s, false).endsWith("@C:\\KAVEL45\r\n"));
    s.SavedOutputFolder = QStringLiteral("D:\\Out");
    EXPECT_TRUE(optionFileBytes(s, false).endsWith("@C:\\KAVEL45,D:\\Out\r\n"));
    EXPECT_TRUE(optionFileBytes(s, true).endsWith("\r\n@1\r\n"));
}

// Every option starts its own zone whatever the widths before it (the widest 16-bit values), and
// a marker size of seven digits and an exponent fills zone 8 to its last column, 112. Saved and
// read again, each comes back from its own columns.
TEST(OptionFile, NumbersThatFillTheirZonesStayInThem)
{
    testsupport::TempSuite suite;
    QTemporaryDir dir;
    ProgramState s;
    s.ProgramFolder = dir.path();
    setDefaultOptions(s);
    s.SavedExpDataPlot = -32768;
    s.SavedStatistics = 32767;
    s.SavedMarkerSize = 1.234567e-15;
    const QByteArray bytes = optionFileBytes(s, true);
    // Zone 8 is columns 99 to 112: sign position, "1.234567E-15", trailing blank.
    EXPECT_EQ(bytes, QByteArray("-32768         32767         1             1             1  "
                                "           0             0             1.234567E-15 \r\n@1\r\n"));
    ASSERT_TRUE(SaveOptionFile(s, true).ok);
    ProgramState t;
    t.ProgramFolder = dir.path();
    platform::CollectingSink notices;
    ASSERT_EQ(readOptionFile(t, suite.path(), false, notices), OptionRead::Ok);
    ASSERT_EQ(notices.notices.size(), 1); // -32768 is no allowed value of item 1
    EXPECT_EQ(t.OptXAxis, 1);
    EXPECT_EQ(t.OptGridlines, 0);
    EXPECT_FLOAT_EQ(static_cast<float>(t.OptMarkerSize), 1.234567e-15F);
    EXPECT_FLOAT_EQ(static_cast<float>(t.CustomMarkerSize), 1.234567e-15F);
}

TEST(OptionFile, ReadingRulesAndFallbacks)
{
    testsupport::TempSuite suite{"DATA.CDE"};
    QTemporaryDir dir;
    ProgramState s;
    s.ProgramFolder = dir.path();
    const QString path = dir.filePath(QStringLiteral("Option.txt"));
    platform::CollectingSink notices;
    EXPECT_EQ(readOptionFile(s, suite.path(), true, notices), OptionRead::Missing);
    EXPECT_EQ(missingOptionFileMessage(s), QStringLiteral("Cannot find file ") + path);

    // Item 2 is never read; marker size 3 becomes the custom size; blanks around the comma go.
    ASSERT_TRUE(platform::writeTextLines(
                    path, {" 0             0             2             0             1       "
                           "      1             1             3 ",
                           "@ C:\\KAVEL45\\Maize , C:\\KAVEL45\\Out "})
                    .ok);
    ASSERT_EQ(readOptionFile(s, suite.path(), true, notices), OptionRead::Ok);
    EXPECT_TRUE(notices.notices.isEmpty());
    EXPECT_EQ(s.OptExpDataPlot, 0);
    EXPECT_EQ(s.OptStatistics, 1);
    EXPECT_EQ(s.OptXAxis, 2);
    EXPECT_EQ(s.OptTimeSeries, 0);
    EXPECT_EQ(s.OptShowLine, 1);
    EXPECT_EQ(s.OptSimVsObs, 1);
    EXPECT_EQ(s.OptGridlines, 1);
    EXPECT_EQ(s.OptMarkerSize, 3);
    EXPECT_EQ(s.CustomMarkerSize, 3);
    EXPECT_EQ(s.SavedDataFolder, QStringLiteral("C:\\KAVEL45\\Maize"));
    EXPECT_EQ(s.SavedOutputFolder, QStringLiteral("C:\\KAVEL45\\Out"));
    EXPECT_EQ(s.DataFolder, QDir(suite.path()).filePath(QStringLiteral("Maize")));

    // A short option line (items 5-8 read 0): out-of-range values take the defaults, noticed;
    // a missing folder line is noticed and the suite folder with DATA.CDE is the data folder.
    ProgramState t;
    t.ProgramFolder = dir.path();
    ASSERT_TRUE(
        platform::writeTextLines(path, {" 1             1             7             1            "})
            .ok);
    platform::CollectingSink more;
    ASSERT_EQ(readOptionFile(t, suite.path(), true, more), OptionRead::Ok);
    EXPECT_EQ(t.OptXAxis, 1);
    EXPECT_EQ(t.OptShowLine, 0);
    EXPECT_EQ(t.OptMarkerSize, 1);
    ASSERT_EQ(more.notices.size(), 3); // X axis 7, marker size 0, no folder line
    EXPECT_EQ(t.DataFolder, QDir::cleanPath(suite.path()));

    // "@1" with the caller's folders in force leaves them.
    ProgramState u;
    u.ProgramFolder = dir.path();
    u.StartedByCaller = true;
    u.DataFolder = QStringLiteral("/caller");
    ASSERT_TRUE(SaveOptionFile(u, true).ok);
    ASSERT_EQ(readOptionFile(u, suite.path(), true, more), OptionRead::Ok);
    EXPECT_EQ(u.DataFolder, QStringLiteral("/caller"));
}

// The folder line read, saved and read again keeps both folders, whatever its spacing.
TEST(OptionFile, FolderLineSurvivesASave)
{
    testsupport::TempSuite suite{false};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Option.txt"));
    const std::string options = " 1             1             1             1             1 ";
    for (const auto &[line, data, output] :
         {std::tuple{"@ 1x", "1x", ""}, std::tuple{"@1x", "1x", ""},
          std::tuple{"@,/out", "", "/out"},
          std::tuple{"@ C:\\Maize , /out", "C:\\Maize", "/out"}}) {
        ASSERT_TRUE(platform::writeTextLines(path, {options, line}).ok);
        for (int round = 0; round < 2; ++round) {
            ProgramState s;
            s.ProgramFolder = dir.path();
            platform::CollectingSink notices;
            ASSERT_EQ(readOptionFile(s, suite.path(), true, notices), OptionRead::Ok);
            EXPECT_EQ(s.SavedDataFolder, QString::fromLatin1(data)) << line << " round " << round;
            EXPECT_EQ(s.SavedOutputFolder, QString::fromLatin1(output))
                << line << " round " << round;
            ASSERT_TRUE(SaveOptionFile(s, false).ok);
        }
    }
}

// File > Open reads the options at every selection: a file read before is taken from the kept
// lines only while it is the same file unchanged; a change in place of the same size is seen,
// whether the file had been settled a while (kept) or had just been written (not kept).
TEST(OptionFile, AChangedFileIsReadAgain)
{
    testsupport::TempSuite suite{false};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Option.txt"));
    const auto write = [&](char xAxis) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)); // in place: the same file, the same size
        f.write(QByteArray(" 1             1             ") + xAxis + " \r\n@1\r\n");
    };
    const auto xAxisRead = [&](ProgramState &s) {
        platform::CollectingSink notices;
        EXPECT_EQ(readOptionFile(s, suite.path(), false, notices), OptionRead::Ok);
        return s.OptXAxis;
    };
    ProgramState s;
    s.ProgramFolder = dir.path();
    write('2');
    EXPECT_EQ(xAxisRead(s), 2);
    EXPECT_FALSE(s.OptionLines); // just written: a change within the clock's step looks alike
    write('0');
    EXPECT_EQ(xAxisRead(s), 0);

    // Settled: the clock the rule asks is moved on past its margin, as if 2.1 s had gone by.
    const platform::StampClock systemClock = platform::setStampClock(
        [] { return platform::systemStampClock() + qint64(2100) * 1000000; });
    EXPECT_EQ(xAxisRead(s), 0);
    platform::setStampClock(systemClock);
    ASSERT_TRUE(s.OptionLines); // settled: kept
    s.OptXAxis = 1;
    EXPECT_EQ(xAxisRead(s), 0); // the kept lines are read again as the file's
    write('2');
    EXPECT_EQ(xAxisRead(s), 2);
    ASSERT_TRUE(QFile::remove(path));
    platform::CollectingSink notices;
    EXPECT_EQ(readOptionFile(s, suite.path(), false, notices), OptionRead::Missing);
}

TEST(OutputLists, ListsAndPattern)
{
    platform::CollectingSink sink;
    QStringList names;
    for (const outputs::ListedFile &f :
         outputs::listedFiles(graphtest::fixtureLines(QStringLiteral("OUTPUT.LST"))))
        names << f.name;
    EXPECT_EQ(names, QStringList({"PLANTGRO.OUT", "", "", "OVERVIEW.OUT", "LONGNAMEOFFILE",
                                  "PLANTGRO.OUT", "EVALUATE.OUT", "SOILWAT.OUT"}));
    EXPECT_EQ(buildOutFilePattern(1, names), QStringLiteral("PLANTGRO.OUT; SOILWAT.OUT"));
    EXPECT_EQ(buildOutFilePattern(0, {}), QStringLiteral("*.OUT"));
    EXPECT_EQ(buildOutFilePattern(2, {}), QStringLiteral("*.OUT"));
    EXPECT_EQ(buildOutFilePattern(1, {"OVERVIEW.OUT", "SUMMARY.OUT", "EVALUATE.OUT"}), QString());

    QTemporaryDir dir;
    const QString deep = dir.filePath(QStringLiteral("a/b/c/d/e"));
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_TRUE(copy(fixture(QStringLiteral("OUTPUT.LST")), deep + QStringLiteral("/output.lst")));
    ASSERT_TRUE(platform::writeTextLines(dir.filePath(QStringLiteral("OUTPUT.LST")),
                                         {"t", "@FILENAME", "TOP.OUT"})
                    .ok);
    // A link back into the tree is not followed.
    QFile::link(dir.path(), dir.filePath(QStringLiteral("a/loop")));
    int counter = 0;
    const QStringList found = FindFilesAPI(dir.path(), QStringLiteral("OUTPUT.LST"), counter);
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(found.first(), QStringLiteral("TOP.OUT"));
    graphtest::TempDatabase t(false);
    EXPECT_EQ(searchOutputLists(t.db(), dir.path()),
              QStringLiteral("PLANTGRO.OUT; SOILWAT.OUT; TOP.OUT"));
    EXPECT_EQ(platform::db::rowCount(t.db(), QStringLiteral("OUTPUTFILES")), 9);
    EXPECT_EQ(searchOutputLists(t.db(), QString()), QStringLiteral("*.OUT"));
}

// The walk's order is that of listings sorted by name as written (capitals before small
// letters): a folder's list files, then its subfolders. Any entry by the name but a folder is
// a list file found (a link to a file is read, a broken link counted); a folder by the name is
// walked, a link to a folder neither.
TEST(OutputLists, WalkOrderAndWhatIsAListFile)
{
    QTemporaryDir dir;
    auto list = [&](const QString &relative, const char *name) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(dir.filePath(relative)).path()));
        ASSERT_TRUE(
            platform::writeTextLines(dir.filePath(relative), {"t", "@FILENAME", std::string(name)})
                .ok);
    };
    list(QStringLiteral("output.lst"), "SMALL.OUT");
    list(QStringLiteral("OUTPUT.LST"), "CAPITAL.OUT");
    list(QStringLiteral("b/Output.Lst"), "B.OUT");
    list(QStringLiteral("C/OUTPUT.LST"), "C.OUT");
    list(QStringLiteral(".hidden/OUTPUT.LST"), "HIDDEN.OUT");
    list(QStringLiteral("OUTPUT.lst/OUTPUT.LST"), "INSIDE.OUT");
    list(QStringLiteral("elsewhere/x/OUTPUT.LST"), "LINKED.OUT");
    QFile::remove(dir.filePath(QStringLiteral("elsewhere/x/OUTPUT.LST")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("C/OUTPUT.LST")),
                            dir.filePath(QStringLiteral("elsewhere/x/OUTPUT.LST"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone")),
                            dir.filePath(QStringLiteral("elsewhere/output.LST"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("b")), dir.filePath(QStringLiteral("a"))));
    int counter = 0;
    const QStringList found = FindFilesAPI(dir.path(), QStringLiteral("OUTPUT.LST"), counter);
    EXPECT_EQ(found, QStringList({"CAPITAL.OUT", "SMALL.OUT", "HIDDEN.OUT", "C.OUT", "INSIDE.OUT",
                                  "B.OUT", "C.OUT"}));
    EXPECT_EQ(counter, 8);
}

TEST(Kind, FromEveryName)
{
    EXPECT_EQ(decideKind({"EVALUATE.OUT"}), SelectionKind::Summary);
    EXPECT_EQ(decideKind({"x.oev"}), SelectionKind::Summary);
    EXPECT_EQ(decideKind({"PlantGro.OUT", "EVALUATE.OUT"}), SelectionKind::Output);
    EXPECT_EQ(decideKind({"A.MZT", "B.SBT"}), SelectionKind::TFile);
    EXPECT_EQ(decideKind({"A.MZT", "PlantGro.OUT"}), SelectionKind::Output);
    EXPECT_EQ(decideKind({"X.OSU"}), SelectionKind::Output);
    EXPECT_EQ(selectionText(QStringLiteral("/r"), {"A.OUT"}, false), QStringLiteral("/r/A.OUT"));
    EXPECT_EQ(selectionText(QStringLiteral("/r"), {"A.OUT", "B.OUT"}, false),
              QStringLiteral("/r A.OUT B.OUT"));
    EXPECT_EQ(selectionText(QStringLiteral("/r"), {"A.OUT", "B.OUT"}, true),
              QStringLiteral("/r/ A.OUT B.OUT"));
}

TEST(Roads, SameStemsKeepTheirOwnTables)
{
    // X.OUT, X.OSU and Exp.OUT once overwrote each other's tables; named by place they cannot.
    Program p;
    QTemporaryDir data;
    for (const char *n : {"X.OUT", "X.OSU", "Exp.OUT"})
        ASSERT_TRUE(copy(fixture(QStringLiteral("das_row_above_run.OUT")),
                         data.filePath(QString::fromLatin1(n))));
    const OpenResult r = p.open(data.path(), {"X.OUT", "X.OSU", "Exp.OUT"});
    EXPECT_TRUE(r.showSelection);
    EXPECT_EQ(p.state.OutFileNames, QStringList({"X.OUT", "X.OSU", "Exp.OUT"}));
    EXPECT_EQ(p.state.Tables.prefix(QStringLiteral("x.osu")), QStringLiteral("O2"));
    for (const char *prefix : {"O1", "O2", "O3"})
        EXPECT_EQ(platform::db::rowCount(p.t.db(), QString::fromLatin1(prefix) + "_OUT"), 5);
    EXPECT_EQ(p.state.OptShowLine, 1); // OptShowLine from Option.txt; first selection: stays 1
    EXPECT_FALSE(p.state.FileOpenAllowed);
    EXPECT_EQ(p.state.ExpFileNames, QStringList({"ABCD2601.MZT"}));
    EXPECT_EQ(p.state.TFileCount, 0); // no T file beside them

    // The next selection drops the previous tables.
    const OpenResult again = p.open(data.path(), {"Exp.OUT"});
    EXPECT_TRUE(again.showSelection);
    EXPECT_FALSE(platform::db::tableExists(p.t.db(), QStringLiteral("O2_OUT")));
    EXPECT_EQ(p.state.Tables.prefix(QStringLiteral("Exp.OUT")), QStringLiteral("O1"));
}

TEST(Roads, UnreadableOutputsAndTheSummaryAmongThem)
{
    Program p;
    QTemporaryDir data;
    ASSERT_TRUE(copy(fixture(QStringLiteral("das_row_above_run.OUT")),
                     data.filePath(QStringLiteral("Good.OUT"))));
    ASSERT_TRUE(copy(fixture(QStringLiteral("EVALUATE.OUT")),
                     data.filePath(QStringLiteral("EVALUATE.OUT"))));
    OpenResult r = p.open(data.path(), {"Good.OUT", "EVALUATE.OUT"});
    EXPECT_TRUE(p.texts(r).contains(QStringLiteral(
        "Data from files:   EVALUATE cannot be plotted together with other Output files.")));
    EXPECT_TRUE(r.showSelection);
    EXPECT_EQ(p.state.OutFileNames, QStringList({"Good.OUT"}));

    // A file of another kind says why it cannot be plotted, with the file and its lines.
    ASSERT_TRUE(
        platform::writeTextLines(data.filePath(QStringLiteral("Bad.OUT")), {"t", "nothing to plot"})
            .ok);
    p.state.StartedByCaller = true;
    p.state.LastFileFolder.clear();
    r = p.open(data.path(), {"Bad.OUT"});
    EXPECT_EQ(p.texts(r),
              QStringList({"None of the 2 lines of " +
                               QDir::toNativeSeparators(data.filePath(QStringLiteral("Bad.OUT"))) +
                               " is a header of daily values (a line beginning \"@YEAR\" or "
                               "\"@DATE\").",
                           "Data from files:   Bad cannot be plotted with this program."}));
    EXPECT_FALSE(r.showSelection);
    EXPECT_TRUE(r.endProgram);

    // So does a file of random bytes, and an empty one, read as an output, an evaluation
    // summary or a T file.
    QByteArray noise;
    quint32 x = 2463534242u;
    for (int i = 0; i < 4096; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        noise += static_cast<char>(x & 0xff);
    }
    noise.replace('@', '#'); // no line may begin a header by chance
    struct Case {
        QString name;
        QByteArray bytes;
        QString then; // the program's own message after the reason
    };
    const std::vector<Case> cases = {
        {"Noise.OUT", noise, "Data from files:   Noise cannot be plotted with this program."},
        {"Empty.OUT", {}, "Data from files:   Empty cannot be plotted with this program."},
        {"NOISE.OEV", noise, "The file does not have any data for plotting."},
        {"NOIS2601.MZT", noise, "There is no data in the file NOIS2601.MZT."},
        {"EMPT2601.MZT", {}, "There is no data in the file EMPT2601.MZT."}};
    for (const Case &c : cases) {
        QFile f(data.filePath(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        p.state.LastFileFolder.clear();
        r = p.open(data.path(), {c.name});
        const QStringList said = p.texts(r);
        ASSERT_EQ(said.size(), 2) << said.join(" / ").toStdString();
        const QString path = QDir::toNativeSeparators(data.filePath(c.name));
        EXPECT_TRUE(c.bytes.isEmpty() ? said[0] == path + " is empty."
                                      : said[0].startsWith("None of the ") &&
                                            said[0].contains(" lines of " + path + " is a header"))
            << said[0].toStdString();
        EXPECT_EQ(said[1], c.then);
    }
}

// An output without rows keeps no tables; its header is still put to the engine, which refuses
// one of more columns than a table can hold.
TEST(Roads, OutputWithoutRowsLeavesNoTables)
{
    Program p;
    QTemporaryDir data;
    ASSERT_TRUE(copy(fixture(QStringLiteral("das_row_above_run.OUT")),
                     data.filePath(QStringLiteral("Good.OUT"))));
    ASSERT_TRUE(p.open(data.path(), {"Good.OUT"}).showSelection);
    std::string wide = "@DATE  CDAY";
    for (int i = 1; i <= 2000; ++i)
        wide += "  V" + std::to_string(i);
    ASSERT_TRUE(platform::writeTextLines(data.filePath(QStringLiteral("Empty.OUT")),
                                         {"t", "@DATE  CDAY  LAID"})
                    .ok);
    ASSERT_TRUE(
        platform::writeTextLines(data.filePath(QStringLiteral("Wide.OUT")), {"t", wide}).ok);
    for (const char *name : {"Empty.OUT", "Wide.OUT"}) {
        const OpenResult r = p.open(data.path(), {QString::fromLatin1(name)});
        EXPECT_FALSE(r.showSelection) << name;
        for (const char *table : {"O1_File_Info", "O1_OUT", "O1_List"})
            EXPECT_FALSE(platform::db::tableExists(p.t.db(), QString::fromLatin1(table)))
                << name << " " << table;
        const QString stem = QString::fromLatin1(name).chopped(4);
        QStringList want = {"Data from files:   " + stem + " cannot be plotted with this program."};
        if (stem == QLatin1String("Wide"))
            want.prepend(QStringLiteral("too many columns on O1_OUT in CreateOUTDataTable."));
        else
            want.prepend("The header in line 2 of " +
                         QDir::toNativeSeparators(data.filePath(QString::fromLatin1(name))) +
                         " has no data rows under it.");
        EXPECT_EQ(p.texts(r), want) << name;
    }
}

// Every table of the database with the statement that made it and its rows in stored order;
// the summary's tables, which stay until a summary is read again, left out.
static QStringList databaseContents(const QSqlDatabase &db)
{
    QStringList out;
    for (const QString &table :
         rows(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                                 "NOT LIKE 'Evaluate%' ORDER BY name"))) {
        out << rows(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '") + table +
                            QLatin1Char('\''));
        out << rows(db, QStringLiteral("SELECT * FROM \"") + table +
                            QStringLiteral("\" ORDER BY rowid"));
    }
    return out;
}

// The next selection finds the tables of the one before (of the same kind or another, with more
// files or fewer, with other columns) and may fill some of them again: what it leaves is what
// reading it into a new database leaves, table for table and row for row.
TEST(Roads, ASelectionReadOverAnotherLeavesWhatItLeavesAlone)
{
    const platform::ReferenceYearScope referenceYear(2026);
    QTemporaryDir data;
    for (const auto &[from, to] : std::vector<std::pair<const char *, const char *>>{
             {"das_row_above_run.OUT", "X.OUT"},
             {"second_header_same_run.OUT", "Y.OUT"},
             {"repeated_name.OUT", "Z.OUT"},
             {"sections_merge.MZT", "ABCD2601.MZT"},
             {"ABCD2601.MZX", "ABCD2601.MZX"},
             {"empty_first_section.MZT", "OTHER.MZT"},
             {"EVALUATE.OUT", "EVALUATE.OUT"}})
        ASSERT_TRUE(
            copy(fixture(QString::fromLatin1(from)), data.filePath(QString::fromLatin1(to))));
    ASSERT_TRUE(platform::writeTextLines(data.filePath(QStringLiteral("EMPTY.OUT")),
                                         {"t", "@DATE  CDAY  LAID"})
                    .ok);
    ASSERT_TRUE(platform::writeTextLines(data.filePath(QStringLiteral("NONE.MZT")),
                                         {"t", "@TRNO   DATE  LAID"})
                    .ok);
    const std::vector<std::pair<QStringList, QStringList>> cases = {
        {{"X.OUT"}, {"X.OUT"}},
        {{"X.OUT", "Y.OUT", "Z.OUT"}, {"Y.OUT"}},
        {{"Y.OUT"}, {"X.OUT", "Z.OUT"}},
        {{"X.OUT"}, {"ABCD2601.MZT"}},
        {{"ABCD2601.MZT"}, {"X.OUT"}},
        {{"ABCD2601.MZT"}, {"OTHER.MZT"}},
        {{"ABCD2601.MZT"}, {"NONE.MZT"}},
        {{"X.OUT"}, {"EMPTY.OUT"}},
        {{"X.OUT", "Y.OUT"}, {"EVALUATE.OUT"}},
        {{"EVALUATE.OUT"}, {"X.OUT"}},
    };
    for (const auto &[first, next] : cases) {
        const std::string name = (first.join(' ') + " then " + next.join(' ')).toStdString();
        Program over, alone;
        over.open(data.path(), first);
        const OpenResult r = over.open(data.path(), next);
        const OpenResult want = alone.open(data.path(), next);
        EXPECT_EQ(r.showSelection, want.showSelection) << name;
        EXPECT_EQ(over.state.OutFileNames, alone.state.OutFileNames) << name;
        EXPECT_EQ(over.state.Tables.prefixes(), alone.state.Tables.prefixes()) << name;
        EXPECT_EQ(databaseContents(over.t.db()), databaseContents(alone.t.db())) << name;
    }

    // Reload Data reads the same files again into the tables they filled.
    Program reloaded, alone;
    reloaded.open(data.path(), {"X.OUT", "Y.OUT", "ABCD2601.MZT"});
    alone.open(data.path(), {"X.OUT", "Y.OUT", "ABCD2601.MZT"});
    const QStringList before = databaseContents(reloaded.t.db());
    EXPECT_TRUE(reloadData(reloaded.state, reloaded.t.db()).showSelection);
    EXPECT_EQ(databaseContents(reloaded.t.db()), before);
    EXPECT_EQ(databaseContents(reloaded.t.db()), databaseContents(alone.t.db()));
}

TEST(Roads, SummaryAlone)
{
    Program p;
    const OpenResult r = p.open(QStringLiteral(GRAPH_TEST_DATA), {"EVALUATE.OUT"});
    EXPECT_TRUE(r.showSelection);
    EXPECT_EQ(p.state.OutFileNames, QStringList({"EVALUATE.OUT"}));
    EXPECT_EQ(p.state.OptShowLine, 0);
    EXPECT_EQ(p.state.ChosenFileCount, 0);
    EXPECT_TRUE(p.state.FileOpenAllowed);
    EXPECT_EQ(p.state.Tables.prefix(QStringLiteral("EVALUATE.OUT")), QStringLiteral("Evaluate"));
}

TEST(Roads, TFileAloneWithTitles)
{
    const platform::ReferenceYearScope referenceYear(2026);
    Program p;
    QTemporaryDir data;
    ASSERT_TRUE(copy(fixture(QStringLiteral("sections_merge.MZT")),
                     data.filePath(QStringLiteral("ABCD2601.MZT"))));
    ASSERT_TRUE(copy(fixture(QStringLiteral("ABCD2601.MZX")),
                     data.filePath(QStringLiteral("abcd2601.mzx"))));
    ASSERT_TRUE(copy(fixture(QStringLiteral("empty_first_section.MZT")),
                     data.filePath(QStringLiteral("OTHER.MZT"))));
    p.state.OptXAxis = 0;
    const OpenResult r = p.open(data.path(), {"ABCD2601.MZT", "OTHER.MZT"});
    EXPECT_TRUE(p.texts(r).contains(
        QStringLiteral("You may select only one T-file. File ") +
        QDir::toNativeSeparators(data.filePath(QStringLiteral("ABCD2601.MZT"))) +
        QStringLiteral(" has been selected.")));
    EXPECT_TRUE(r.showSelection);
    EXPECT_EQ(p.state.OutFileNames, QStringList({"ABCD2601 MZT"}));
    EXPECT_EQ(p.state.Tables.prefix(QStringLiteral("ABCD2601 MZT")), QStringLiteral("T1"));
    EXPECT_EQ(p.state.OptShowLine, 0);
    EXPECT_EQ(p.state.OptXAxis, 1);
    EXPECT_EQ(rows(p.t.db(), QStringLiteral("SELECT TRNO, trim(Description) FROM T1_File_Info")),
              QStringList({"1|Rainfed", "2|Irrigated", "3|Irrigated, 150 kg N"}));
    EXPECT_EQ(platform::db::rowCount(p.t.db(), QStringLiteral("T1_List")), 4);

    // No rows: the message, File > Open enabled again.
    ASSERT_TRUE(platform::writeTextLines(data.filePath(QStringLiteral("NONE.MZT")),
                                         {"t", "@TRNO   DATE  LAID"})
                    .ok);
    const OpenResult none = p.open(data.path(), {"NONE.MZT"});
    EXPECT_EQ(
        p.texts(none),
        QStringList({"No data row stands under the headers of " +
                         QDir::toNativeSeparators(data.filePath(QStringLiteral("NONE.MZT"))) + ".",
                     "There is no data in the file NONE.MZT."}));
    EXPECT_FALSE(none.showSelection);
    EXPECT_TRUE(p.state.FileOpenAllowed);
}

TEST(Roads, MissingOptionFileEndsTheProgram)
{
    Program p;
    QFile::remove(QDir(p.state.ProgramFolder).filePath(QStringLiteral("Option.txt")));
    const OpenResult r = p.open(QStringLiteral(GRAPH_TEST_DATA), {"EVALUATE.OUT"});
    EXPECT_TRUE(r.endProgram);
    EXPECT_EQ(p.texts(r), QStringList({missingOptionFileMessage(p.state)}));
}

TEST(Interop, StandInOutputsOfTheDemo)
{
    testsupport::TempSuite suite{suiteparts::graphDemoParts()};
    const QString maize = suite.file(QStringLiteral("Maize"));
    ASSERT_TRUE(graphtest::copyDemoOutputs(maize).ok);

    Program p;
    EXPECT_TRUE(FillData(p.t.db(), QDir(suite.path()).filePath(QStringLiteral("DATA.CDE"))).ok);
    EXPECT_EQ(searchOutputLists(p.t.db(), suite.path()), QStringLiteral("PLANTGRO.OUT"));

    const OpenResult r = p.open(maize, {"PlantGro.OUT"});
    EXPECT_TRUE(r.notices.isEmpty()) << p.texts(r).join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(r.showSelection);
    // Every print day as written: the rows of the file's four runs.
    std::vector<std::string> lines;
    ASSERT_TRUE(
        platform::readTextLines(QDir(maize).filePath(QStringLiteral("PlantGro.OUT")), lines).ok);
    int dataLines = 0;
    for (const std::string &l : lines)
        if (l.size() > 5 && l[0] == ' ' && std::isdigit(static_cast<unsigned char>(l[1])))
            ++dataLines;
    EXPECT_EQ(platform::db::rowCount(p.t.db(), QStringLiteral("O1_OUT")), dataLines);
    EXPECT_EQ(rows(p.t.db(), QStringLiteral("SELECT RunNumber, TRNO, trim(TreatmentDescription) "
                                            "FROM O1_File_Info")),
              QStringList({"1|1|Rainfed, no N", "2|2|Rainfed, 150 kg N", "3|3|Irrigated, no N",
                           "4|4|Irrigated, 150 kg N"}));
    EXPECT_TRUE(rows(p.t.db(), QStringLiteral("SELECT VariableDescription FROM O1_List"))
                    .contains(QStringLiteral("Leaf area index(LAID)")));
    // The demo's observed data join the outputs.
    EXPECT_EQ(p.state.TFileNames, QStringList({"DEMO2601.MZT"}));
    EXPECT_EQ(platform::db::rowCount(p.t.db(), QStringLiteral("T1")), 28);

    const OpenResult e = p.open(maize, {"Evaluate.OUT"});
    ASSERT_TRUE(e.showSelection);
    EXPECT_EQ(rows(p.t.db(), QStringLiteral("SELECT VariableID FROM Evaluate_List")),
              QStringList({"ADAP", "CWAM", "HIAM", "HWAM", "LAIX", "MDAP"}));
}
