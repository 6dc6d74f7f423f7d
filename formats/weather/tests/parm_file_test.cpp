/*
 * Checks the routines that cut a parameter file at a header line, hold the tail and write it back
 * under a new head. FindSection leaves the header it found in LineBuffer, ReadRestOfFile gathers
 * that line and the ones after it into HeldLines, and WriteRestOfFile empties HeldLines into the
 * output. The reader has moved past the header by then, so the buffer is what still carries it.
 * The last test goes through a real file, the earlier ones use strings in memory.
 */
#include "formats/weather/parm_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace weather;
using Lines = std::vector<std::string>;

namespace
{

platform::LineReader reader(Lines lines)
{
    return platform::LineReader(std::move(lines));
}

// The tests count into this list: index 3 is *PARAMETERS and index 4 is @ MONTH, so a line added
// above them shifts the expected tails. The empty line and the second *PARAMETERS belong to the
// tail and must survive in it.
const Lines StationFile = {
    "*WEATHER STATION : OLD NAME",
    "@ INSI      LAT     LONG  ELEV",
    "  KVLA   45.100  -12.300   120",
    "*PARAMETERS",
    "@ MONTH  JAN",
    "",
    "  RAIN   1.00",
    "*PARAMETERS SECOND",
    "  TAIL",
};

} // namespace

TEST(HeaderMatch, UpperCasesTheLineOnly)
{
    // The header is compared as a prefix after the line alone is folded, so a caller has to pass
    // it in upper case. In the last row the bytes E9 and C9 stay different because folding stops
    // at ASCII letters; the hex escapes end at t and T, which are not hex digits.
    struct Case {
        const char *name;
        const char *line;
        const char *header;
        bool match;
    } cases[] = {
        {"line_side_upper_cased", "*climate data", "*CLIMATE", true},
        {"header_not_folded", "*CLIMATE", "*Climate", false},
        {"line_shorter_than_header", "*CLIM", "*CLIMATE", false},
        {"empty_header_matches_all", "", "", true},
        {"blank_inside_header", "@ insi  lat", "@ INSI", true},
        {"high_bytes_not_folded", "*\xe9t\xe9", "*\xc9T\xc9", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(headerMatches(c.line, c.header), c.match) << c.name;
}

TEST(FindSection, FindsTheNextMatchingLine)
{
    ParmFileState state;
    auto file = reader({"*CLIMATE", "x"});
    EXPECT_TRUE(FindSection(file, "*CLIMATE", state)); // very first line
    EXPECT_EQ(state.LineBuffer, "*CLIMATE");
    EXPECT_EQ(readLine(file, state), "x"); // positioned on the line after the header

    auto mixed = reader({"head", "*climate data", "x"});
    EXPECT_TRUE(FindSection(mixed, "*CLIMATE", state));
    EXPECT_EQ(state.LineBuffer, "*climate data");

    auto notFolded = reader({"head", "*climate data", "last"});
    EXPECT_FALSE(FindSection(notFolded, "*Climate", state));
    EXPECT_EQ(state.LineBuffer, "last");
    EXPECT_TRUE(notFolded.atEnd());

    // An empty reader has no line to leave behind, so the stale text has to be cleared, or a
    // caller would take it for a line of this file.
    state.LineBuffer = "stale";
    auto empty = reader({});
    EXPECT_FALSE(FindSection(empty, "*CLIMATE", state));
    EXPECT_EQ(state.LineBuffer, "");
}

TEST(FindSection, DoesNotExamineTheLineAlreadyInTheBuffer)
{
    ParmFileState state;
    auto file = reader({"*A one", "x", "*A two", "y"});
    ASSERT_TRUE(FindSection(file, "*A", state));
    // The first match is still in LineBuffer here; if the search looked at it, repeated calls
    // would stay on "*A one" and not reach "*A two".
    ASSERT_TRUE(FindSection(file, "*A", state));
    EXPECT_EQ(state.LineBuffer, "*A two");
    EXPECT_FALSE(FindSection(file, "*A", state));
    EXPECT_EQ(state.LineBuffer, "y");
}

TEST(ReadRestOfFile, HoldsFromTheHeaderToTheEndBlankLinesIncluded)
{
    ParmFileState state;
    auto file = reader(StationFile);
    ASSERT_TRUE(FindSection(file, "*PARAMETERS", state));
    ReadRestOfFile(file, "*PARAMETERS", state);
    EXPECT_EQ(state.HeldLines, Lines(StationFile.begin() + 3, StationFile.end()));

    // Without a FindSection first it moves to the header itself.
    auto again = reader(StationFile);
    readLine(again, state);
    ReadRestOfFile(again, "@ MONTH", state);
    // Five lines replace the six of the first read, so a second read does not append.
    EXPECT_EQ(state.HeldLines, Lines(StationFile.begin() + 4, StationFile.end()));
}

TEST(ReadRestOfFile, MissingHeaderThenWriteWritesNothing)
{
    ParmFileState state;
    auto file = reader(StationFile);
    ReadRestOfFile(file, "*NOWHERE", state);
    EXPECT_EQ(state.HeldLines, Lines{"  TAIL"}); // only the last line read
    Lines out;
    WriteRestOfFile(out, "*NOWHERE", state);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(state.HeldLines.empty());

    auto blankLast = reader({"a", "  \t"});
    ReadRestOfFile(blankLast, "*NOWHERE", state);
    EXPECT_TRUE(state.HeldLines.empty()); // a blank last line is not held
}

// A buffer left by the reading of another file must not start the tail of this one: the header
// line of the other file, then this file's whole head, would be written back.
TEST(ReadRestOfFile, IgnoresABufferLeftByAnotherFile)
{
    ParmFileState state;
    auto other = reader({"*PARAMETERS", "other"});
    ASSERT_TRUE(FindSection(other, "*PARAMETERS", state));
    auto file = reader(StationFile);
    ReadRestOfFile(file, "*PARAMETERS", state);
    EXPECT_EQ(state.HeldLines, Lines(StationFile.begin() + 3, StationFile.end()));

    // HeldLines still has the six lines of the read above and the buffer a matching header; an
    // empty file has to clear the former and not take up the latter.
    ASSERT_TRUE(FindSection(other = reader({"*PARAMETERS"}), "*PARAMETERS", state));
    auto empty = reader({});
    ReadRestOfFile(empty, "*PARAMETERS", state);
    EXPECT_TRUE(state.HeldLines.empty());
}

TEST(WriteRestOfFile, StartsAtTheFirstOccurrenceAndEmptiesTheList)
{
    ParmFileState state;
    state.HeldLines = {"junk", "*P one", "a", "*P two", "b"};
    Lines out;
    WriteRestOfFile(out, "*P", state);
    EXPECT_EQ(out, (Lines{"*P one", "a", "*P two", "b"}));
    EXPECT_TRUE(state.HeldLines.empty());
}

// The station routines' use: hold the tail of a parameter file, write a new head, write the
// tail back. The result is compared byte for byte (CRLF endings, blank line kept).
TEST(WriteRestOfFile, RewritesTheHeadAndKeepsTheTailByteExact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KVLA.PAR");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Bare line feeds and no end on the last line: both come back as CRLF below, since the
        // writer ends each line itself.
        f.write("*WEATHER STATION : OLD NAME\n@ INSI\n  KVLA\n*PARAMETERS\n\n  RAIN   1.00");
    }
    ParmFileState state;
    platform::LineReader file;
    ASSERT_TRUE(file.open(path).ok);
    // The tail has to be in memory before commit, which replaces the file it came from.
    ReadRestOfFile(file, "*PARAMETERS", state);

    platform::AtomicTextWriter out(path);
    out.writeLine(std::string_view("*WEATHER STATION : NEW NAME"));
    out.writeLine(std::string_view("@ INSI"));
    out.writeLine(std::string_view("  KVLB"));
    WriteRestOfFile(out, "*PARAMETERS", state);
    ASSERT_TRUE(out.commit().ok);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("*WEATHER STATION : NEW NAME\r\n@ INSI\r\n  KVLB\r\n"
                                      "*PARAMETERS\r\n\r\n  RAIN   1.00\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"KVLA.PAR"});
}
