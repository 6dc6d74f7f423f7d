#include "no_free_file_handles.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using platform::splitLines;

struct SplitCase {
    const char *name;
    QByteArray bytes;
    std::vector<std::string> lines;
};

class SplitLines : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitLines, KeepsBytesAndAcceptsEveryLineEnd)
{
    EXPECT_EQ(splitLines(GetParam().bytes), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLines,
    ::testing::Values(SplitCase{"crlf", "a\r\nb\r\n", {"a", "b"}},
                      SplitCase{"lf", "a\nb\n", {"a", "b"}},
                      SplitCase{"cr_only", "a\rb\r", {"a", "b"}},
                      SplitCase{"no_final_newline", "a\r\nb", {"a", "b"}},
                      SplitCase{"empty_lines_kept", "a\r\n\r\n\nb", {"a", "", "", "b"}},
                      SplitCase{"empty_file", "", {}},
                      SplitCase{
                          "high_bytes_one_column_each", "\xe9t\xe9 \x80\n", {"\xe9t\xe9 \x80"}},
                      SplitCase{"trailing_blanks_kept", "ab  \r\n", {"ab  "}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AtomicWriter, WritesCrlfAndReplacesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    ASSERT_TRUE(platform::writeTextLines(path, {"old"}).ok);
    platform::AtomicTextWriter writer(path);
    writer.writeLine(std::string_view("*SECTION"));
    writer.writeLine(std::string_view(""));
    writer.writeLine(QStringLiteral("x 1.5"));
    ASSERT_TRUE(writer.commit().ok);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("*SECTION\r\n\r\nx 1.5\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file left";
}

TEST(AtomicWriter, FailureIsReportedAndOldFileStays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.txt");
    ASSERT_TRUE(platform::writeTextLines(path, {"precious"}).ok);
    // The temporary file cannot be created: no file can be opened at all.
    platform::Status status;
    {
        testsupport::NoFreeFileHandles noHandles;
        ASSERT_TRUE(noHandles.active());
        status = platform::writeTextLines(path, {"new"});
    }
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.file, path);
    std::vector<std::string> lines;
    ASSERT_TRUE(platform::readTextLines(path, lines).ok);
    EXPECT_EQ(lines, std::vector<std::string>{"precious"});
}

// A write that fails half-way (here: the file size limit, which binds every user, root
// included) is reported, leaves the old file as it was and no temporary file behind.
TEST(AtomicWriter, WriteFailingHalfWayKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.txt");
    ASSERT_TRUE(platform::writeTextLines(path, {"precious"}).ok);

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 4096;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto status = platform::writeTextLines(path, {std::string(100000, 'x'), "tail"});
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.file, path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("precious\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.txt"});
}

TEST(AtomicWriter, MissingFolderIsAFailure)
{
    QTemporaryDir dir;
    const auto status = platform::writeTextLines(dir.filePath("no/such/folder/x.txt"), {"a"});
    EXPECT_FALSE(status.ok);
    EXPECT_TRUE(status.describe().contains("x.txt"));
}

TEST(LineReader, CountsLinesAndReadsPastEndAsEmpty)
{
    platform::LineReader reader({"one", "two"});
    EXPECT_EQ(reader.next(), "one");
    EXPECT_EQ(reader.lineNumber(), 1);
    EXPECT_EQ(reader.next(), "two");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.next(), "");
    reader.unread();
    EXPECT_EQ(reader.next(), "two");
}

TEST(ReadTextLines, MissingFileNamesTheFile)
{
    std::vector<std::string> lines;
    const auto status = platform::readTextLines("/nonexistent/KAVELPRO.v45", lines);
    EXPECT_FALSE(status.ok);
    EXPECT_TRUE(status.describe().contains("KAVELPRO.v45"));
}
