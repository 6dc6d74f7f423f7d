#include "platform/testsupport/no_free_file_handles.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "platform/testsupport/write_limit.h"

#include <sys/mount.h>
#include <unistd.h>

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
    // Into a list that held the lines of other files, longer and shorter, the same lines.
    for (std::vector<std::string> kept :
         {std::vector<std::string>{}, std::vector<std::string>{"x", "a long line kept", "", "y"},
          std::vector<std::string>(12, std::string(40, 'z'))}) {
        splitLines(GetParam().bytes, kept);
        EXPECT_EQ(kept, GetParam().lines);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLines,
    ::testing::Values(
        SplitCase{"crlf", "a\r\nb\r\n", {"a", "b"}}, SplitCase{"lf", "a\nb\n", {"a", "b"}},
        SplitCase{"cr_only", "a\rb\r", {"a", "b"}},
        SplitCase{"no_final_newline", "a\r\nb", {"a", "b"}},
        SplitCase{"empty_lines_kept", "a\r\n\r\n\nb", {"a", "", "", "b"}},
        SplitCase{"empty_file", "", {}},
        SplitCase{"high_bytes_one_column_each", "\xe9t\xe9 \x80\n", {"\xe9t\xe9 \x80"}},
        SplitCase{"trailing_blanks_kept", "ab  \r\n", {"ab  "}},
        // Mixed ends, where the next LF and the next CR are far apart or swap
        // places: each end is taken once, CR LF as one.
        SplitCase{"mixed_ends", "a\nb\r\nc\rd\n\re\r\r\nf", {"a", "b", "c", "d", "", "e", "", "f"}},
        SplitCase{"lone_ends", "\n", {""}},
        SplitCase{"cr_at_the_end_after_lines", "a\nb\nc\r", {"a", "b", "c"}},
        SplitCase{"nul_bytes_are_text", QByteArray("a\0b\nc", 5), {std::string("a\0b", 3), "c"}}),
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

// What a save left: the status it reported, then the target's bytes, then the folder's files.
static std::string saveAndLook(const QString &path, const QByteArray &bytes)
{
    const auto status = platform::writeFileAtomically(path, bytes);
    QFile f(path);
    const QByteArray kept = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    const QStringList files =
        QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    return (status.ok ? std::string("saved") : status.describe().toStdString()) + "\n" +
           kept.toStdString() + "\n" + files.join(' ').toStdString();
}

// A write the device refuses part-way, small enough to sit in the file's buffer until the
// commit or large enough to be written at once, is reported with its cause and leaves the old
// file byte for byte and no temporary file behind. The file size limit binds every user, root
// included.
TEST(AtomicWriter, RefusedWriteKeepsTheOldFileAndSaysWhy)
{
    for (const qsizetype size : {qsizetype(6000), qsizetype(100000)}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("keep.txt");
        ASSERT_TRUE(platform::writeTextLines(path, {"precious"}).ok);
        const std::string seen = testsupport::inChild([&] {
            testsupport::FileSizeLimit limit(4096);
            return saveAndLook(path, QByteArray(size, 'x'));
        });
        EXPECT_EQ(seen,
                  path.toStdString() + ": cannot write: File too large\nprecious\r\n\nkeep.txt")
            << size << " bytes";
    }
}

// A full disk, for real: a small file system in a mount namespace of the child's own (allowed
// to root and, on most machines, to any user through a user namespace).
TEST(AtomicWriter, FullDiskKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString mountPoint = dir.path();
    const std::string seen = testsupport::inChild([&]() -> std::string {
        if (!testsupport::mountSmallDisk(mountPoint, "64k"))
            return "skip";
        const QString path = mountPoint + "/keep.txt";
        if (!platform::writeTextLines(path, {"precious"}).ok)
            return "cannot write the old file";
        testsupport::fillDisk(mountPoint);
        std::string out = saveAndLook(path, QByteArray(2000, 'x'));
        umount2(mountPoint.toLocal8Bit().constData(), MNT_DETACH);
        return out;
    });
    if (seen == "skip")
        GTEST_SKIP() << "no private mount allowed here";
    EXPECT_EQ(seen, (mountPoint + "/keep.txt").toStdString() +
                        ": cannot write: No space left on device\nprecious\r\n\nfiller keep.txt");
}

// The streamed ways of saving, each on a full disk: the old file stays byte for byte, the
// failure names the file and the cause, and nothing is left beside it.
struct FullDiskSave {
    const char *name;
    std::function<platform::Status(const QString &target, const QString &source)> save;
};

TEST(AtomicWriter, EveryWayOfSavingOnAFullDiskKeepsTheOldFileAndSaysWhy)
{
    const QByteArray big(40000, 'x'); // past the save file's buffer: refused while writing
    const std::vector<FullDiskSave> ways{
        {"pieces",
         [&](const QString &t, const QString &) {
             platform::AtomicFile file(t);
             if (platform::Status st = file.open(); !st)
                 return st;
             for (int i = 0; i < 8; ++i)
                 if (!file.write(big.left(5000)))
                     return file.status();
             return file.commit();
         }},
        {"copy",
         [&](const QString &t, const QString &s) {
             return platform::copyFileAtomically(s, t, QFile::ReadOwner | QFile::WriteOwner);
         }},
    };
    QTemporaryDir outside;
    const QString source = outside.filePath("source.bin");
    ASSERT_TRUE(platform::writeFileAtomically(source, big).ok);
    for (const FullDiskSave &way : ways) {
        QTemporaryDir dir;
        const QString mountPoint = dir.path();
        const std::string seen = testsupport::inChild([&]() -> std::string {
            if (!testsupport::mountSmallDisk(mountPoint, "64k"))
                return "skip";
            const QString path = mountPoint + "/keep.txt";
            if (!platform::writeTextLines(path, {"precious"}).ok)
                return "cannot write the old file";
            testsupport::fillDisk(mountPoint);
            const platform::Status st = way.save(path, source);
            QFile f(path);
            const QByteArray kept = f.open(QIODevice::ReadOnly) ? f.readAll() : "<unreadable>";
            const QStringList files =
                QDir(mountPoint).entryList(QDir::Files | QDir::Hidden, QDir::Name);
            umount2(mountPoint.toLocal8Bit().constData(), MNT_DETACH);
            return (st.ok ? std::string("saved") : st.describe().toStdString()) + "\n" +
                   kept.toStdString() + "\n" + files.join(' ').toStdString();
        });
        if (seen == "skip")
            GTEST_SKIP() << "no private mount allowed here";
        EXPECT_EQ(seen,
                  (mountPoint + "/keep.txt").toStdString() +
                      ": cannot write: No space left on device\nprecious\r\n\nfiller keep.txt")
            << way.name;
    }
}

// A copy takes the permissions it is given (a program stays executable) and the source's
// bytes; a source that cannot be read is named, and the target is left alone.
TEST(AtomicWriter, CopyTakesTheGivenPermissionsAndNamesAnUnreadableSource)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("program");
    const QString target = dir.filePath("installed");
    ASSERT_TRUE(platform::writeFileAtomically(source, "#!/bin/sh\n").ok);
    ASSERT_TRUE(platform::writeFileAtomically(target, "old").ok);
    const auto executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    ASSERT_TRUE(platform::copyFileAtomically(source, target, executable).ok);
    QFile copied(target);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("#!/bin/sh\n"));
    EXPECT_TRUE(QFileInfo(target).permissions() & QFile::ExeOwner);

    const platform::Status missing =
        platform::copyFileAtomically(dir.filePath("gone"), target, executable);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.file, dir.filePath("gone"));
    EXPECT_TRUE(missing.message.startsWith("cannot read: ")) << missing.message.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"installed", "program"}));
}

// A file written by name under a temporary name replaces the target in one step; when it
// cannot, the target and the cause are named and the written file is removed.
TEST(AtomicWriter, ReplaceFilePutsAWrittenFileInPlace)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("Book.xlsx");
    ASSERT_TRUE(platform::writeFileAtomically(target, "old").ok);
    const QString written = platform::temporaryPathBeside(target);
    EXPECT_EQ(QFileInfo(written).path(), dir.path());
    EXPECT_TRUE(QFileInfo(written).fileName().startsWith(".Book.xlsx."));
    {
        QFile f(written);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("new") == 3);
    }
    ASSERT_TRUE(platform::replaceFile(written, target).ok);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("new"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Book.xlsx"});

    // A folder where the file should go: the rename is refused.
    QDir(dir.path()).mkdir("Folder.xlsx");
    const QString folder = dir.filePath("Folder.xlsx");
    const QString second = platform::temporaryPathBeside(folder);
    {
        QFile w(second);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly) && w.write("x") == 1);
    }
    const platform::Status st = platform::replaceFile(second, folder);
    EXPECT_EQ(st.describe(), folder + ": cannot write: Is a directory");
    EXPECT_FALSE(QFileInfo::exists(second));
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

TEST(ReadTextLines, ReadsAFileAsItsBytesSplit)
{
    QTemporaryDir dir;
    const QByteArray bytes("title\r\nrow 1\rrow 2\n\nlast");
    struct Case {
        const char *name;
        QByteArray bytes;
    } cases[] = {{"empty", ""}, {"mixed_ends", bytes}, {"long", bytes.repeated(5000)}};
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        QByteArray read("stale");
        ASSERT_TRUE(platform::readFileBytes(path, read).ok) << c.name;
        EXPECT_EQ(read, c.bytes) << c.name;
        std::vector<std::string> lines{"stale"};
        ASSERT_TRUE(platform::readTextLines(path, lines).ok) << c.name;
        EXPECT_EQ(lines, splitLines(c.bytes)) << c.name;
    }
}

TEST(ReadTextLines, AFolderIsRefusedWithItsName)
{
    QTemporaryDir dir;
    std::vector<std::string> lines{"stale"};
    const auto status = platform::readTextLines(dir.path(), lines);
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.file, dir.path());
    EXPECT_TRUE(lines.empty());
}
