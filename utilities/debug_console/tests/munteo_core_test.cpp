// The debug console's core: output lines and the executable probe.
#include "utilities/debug_console/core/console_run.h"
#include "utilities/debug_console/core/exe_probe.h"
#include "utilities/debug_console/core/output_lines.h"
#include "utilities/debug_console/core/run_folder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace munteo;

namespace
{

// Plays the part of the window's list: applies each sink call to a string list and returns what
// the list would hold at the end of the run.
QStringList linesOf(const QByteArray &output)
{
    QStringList lines;
    OutputLines splitter([&lines](const QString &line, bool replaceLast) {
        // The list can only be overwritten once it has a line, so a replacement arriving first is
        // added instead.
        if (replaceLast && !lines.isEmpty())
            lines.last() = line;
        else
            lines << line;
    });
    // Fed in two pieces: a line end split across reads must not matter.
    splitter.feed(output.left(output.size() / 2));
    // The cut falls at half the length. The 258 bytes of the 256-character case split at 129, so
    // the half-built line has to survive from one feed() to the next.
    splitter.feed(output.mid(output.size() / 2));
    // Flushes what is still pending: "no end" appears only through this call, and output that
    // closed with a line end gains its last empty entry here.
    splitter.finish();
    return lines;
}

// In the progress case "10%" is added, "55%" and "100%" each replace it at their carriage return,
// and the line feed makes the final empty line a new entry. With exactly 256 characters the cut
// has already delivered the line, so the line end after it adds no empty line of its own; the one
// expected comes from finish().
TEST(MunteoLines, CarriageReturnsLineFeedsAndLongLines)
{
    struct Case {
        QByteArray output;
        QStringList lines;
    } cases[] = {
        {"10%\r55%\r100%\r\n", {"100%", ""}}, // progress counters overwrite one line
        {"a\nb\n", {"a", "b", ""}},           // line feed alone ends a line
        {"one\r\ntwo\r\n", {"one", "two", ""}},
        {"no end", {"no end"}},
        {QByteArray(256, 'x') + "\r\n", {QString(256, 'x'), ""}},
        // Longer lines wrap; nothing of them is overwritten.
        {QByteArray(300, 'y') + "\n", {QString(256, 'y'), QString(44, 'y'), ""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(linesOf(c.output), c.lines) << c.output.toStdString();
}

// An MZ image with a new header of the given signature at offset 64.
QByteArray image(const char *signature, int byte54 = 0, quint16 characteristics = 0x0102,
                 quint16 subsystem = 3)
{
    // 400 bytes leave room for the longest read in the probe, the 224 bytes of optional header
    // that start at 64 + 24 = 88 and end at 312.
    QByteArray b(400, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    // The offset field has four bytes, but 64 fits in the lowest and the others are already zero.
    b[60] = 64;
    b[64] = signature[0];
    b[65] = signature[1];
    // The target system byte of an NE header. In a PE image the same position falls inside the
    // optional header, in a field the probe does not read.
    b[64 + 54] = static_cast<char>(byte54);
    // PE: file header after "PE\0\0", its characteristics at byte 18; the optional header's
    // subsystem at byte 68.
    b[64 + 4 + 18] = static_cast<char>(characteristics & 0xff);
    // Low byte first, as the probe reads it: 0x2102 is stored as 02 21.
    b[64 + 4 + 19] = static_cast<char>(characteristics >> 8);
    b[64 + 24 + 68] = static_cast<char>(subsystem);
    return b;
}

// QBuffer works on the caller's array without owning it; the by-value parameter keeps the bytes
// alive until the probe returns.
ProbeResult probeBytes(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return probeExecutable(buffer);
}

// An empty error in a row means that the probe must succeed. The characteristics select the PE
// outcomes: 0x0102 has the executable bit 0x0002, 0x2102 adds the DLL bit 0x2000, and 0x0100 has
// neither and is refused. "XX" is an unknown second signature and falls back to plain DOS.
TEST(MunteoProbe, WindowsImagesElfScriptsAndText)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QString text;
        QString error;
    } cases[] = {
        {"console", image("PE", 0, 0x0102, 3), "SCS_32BIT_BINARY (IMAGE_SUBSYSTEM_WINDOWS_CUI)",
         ""},
        {"gui", image("PE", 0, 0x0102, 2), "SCS_32BIT_BINARY (IMAGE_SUBSYSTEM_WINDOWS_GUI)", ""},
        {"dll", image("PE", 0, 0x2102, 2), "SCS_WIN32_DLL", ""},
        {"notExecutable", image("PE", 0, 0x0100, 3), "", "File is not executable"},
        {"ne16", image("NE", 2), "SCS_WOW_BINARY", ""},
        {"neDpmi", image("NE", 1), "SCS_DPMI_BINARY", ""},
        {"neOs2", image("NE", 5), "SCS_OS216_BINARY", ""},
        {"le", image("LE"), "SCS_VXD_BINARY", ""},
        {"dos", image("XX"), "SCS_DOS_BINARY", ""},
        {"script", "#!/bin/sh\necho hi\n", "Script (interpreter /bin/sh)", ""},
        {"text", "just some text\n", "", "Dos signature not present"},
    };
    for (const Case &c : cases) {
        const ProbeResult r = probeBytes(c.bytes);
        EXPECT_EQ(r.ok, c.error.isEmpty()) << c.name;
        EXPECT_EQ(r.error, c.error) << c.name;
        // A refused file has no meaningful kind, so its text is not compared.
        if (r.ok) {
            EXPECT_EQ(exeTypeText(r.kind), c.text) << c.name;
        }
    }
    // This test program itself is an ELF executable of the machine it runs on.
    const ProbeResult self = probeExecutable(QStringLiteral("/proc/self/exe"));
    ASSERT_TRUE(self.ok);
    EXPECT_TRUE(runnable(self.kind));
    // The machine name is left out of the expected text, so the check holds on x86-64 and AArch64
    // alike, but it does need a 64-bit build.
    EXPECT_TRUE(exeTypeText(self.kind).startsWith(QStringLiteral("ELF executable (64-bit")))
        << exeTypeText(self.kind).toStdString();
}

TEST(MunteoProbe, WhatTheConsoleRefusesToRun)
{
    QTemporaryDir dir;
    // Creates a file in the temporary folder and returns its full path, ready to be passed to
    // resolveProgram.
    auto write = [&dir](const char *name, const QByteArray &bytes, bool executable) {
        QFile f(dir.filePath(name));
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a lambda that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        if (executable)
            f.setPermissions(f.permissions() | QFile::ExeOwner);
        return f.fileName();
    };
    // This file and the next have execute permission, so the refusal comes from their contents
    // alone.
    EXPECT_EQ(resolveProgram(write("gui.exe", image("PE", 0, 0x0102, 2), true)).error,
              "Executable image is not a supported type");
    EXPECT_EQ(resolveProgram(write("notes.txt", "text\n", true)).error,
              "Executable image is not a supported type");
    // The reverse case: a kind the console runs, but without execute permission.
    EXPECT_EQ(resolveProgram(write("run.sh", "#!/bin/sh\n", false)).error,
              "File is not executable");
    EXPECT_EQ(resolveProgram(dir.filePath("missing")).error,
              "Could not find file " + dir.filePath("missing"));
    EXPECT_FALSE(resolveProgram(write("ok.sh", "#!/bin/sh\n", true)).path.isEmpty());
    // A bare name with no slash, unlike the full paths above.
    EXPECT_FALSE(resolveProgram(QStringLiteral("sh")).path.isEmpty()); // found on PATH
}

// The run's folder: the console's current one, unless the console was started in its own
// program folder and an argument names a file elsewhere (the batch file given with its path).
TEST(RunFolder, OutputsGoBesideTheirInputNotAmongThePrograms)
{
    QTemporaryDir dir;
    const QString suite = dir.filePath("suite"), maize = dir.filePath("suite/Maize");
    // Creates the suite folder as well, being the parent of the Maize folder.
    QDir().mkpath(maize);
    QFile batch(maize + "/KAVBatch.v45");
    ASSERT_TRUE(batch.open(QIODevice::WriteOnly));
    batch.close();
    // Lies in the program folder itself, for the case in which the folder must not change.
    QFile rootBatch(suite + "/Root.v45");
    ASSERT_TRUE(rootBatch.open(QIODevice::WriteOnly));
    rootBatch.close();
    struct Case {
        const char *name;
        QString current;
        QStringList arguments;
        QString expected;
    };
    // For the relative path, "MZKAV045" and "B" have no slash and are skipped, then
    // "Maize/KAVBatch.v45" is resolved against the suite folder and its folder is returned.
    // "Root.v45" is skipped for the same lack of a slash, and None.v45 fails the isFile() test, so
    // both keep the suite folder.
    const std::vector<Case> cases{
        {"started in the data folder", maize, {"MZKAV045", "B", "KAVBatch.v45"}, maize},
        {"started in the suite, batch with its path",
         suite,
         {"MZKAV045", "B", maize + "/KAVBatch.v45"},
         maize},
        {"started in the suite, batch by a relative path",
         suite,
         {"MZKAV045", "B", "Maize/KAVBatch.v45"},
         maize},
        {"started in the suite, batch beside the programs", suite, {"B", "Root.v45"}, suite},
        {"started in the suite, no such file", suite, {"B", maize + "/None.v45"}, suite},
        {"started elsewhere, batch with its path",
         dir.path(),
         {"B", maize + "/KAVBatch.v45"},
         dir.path()},
    };
    // Both sides are made canonical, since the temporary folder may itself be reached through a
    // symbolic link.
    for (const Case &c : cases)
        EXPECT_EQ(QDir(defaultWorkFolder(c.current, suite, c.arguments)).canonicalPath(),
                  QDir(c.expected).canonicalPath())
            << c.name;
}

// Error.out counts only when the run wrote it: an older one says nothing of this run.
TEST(RunFolder, ErrorFileOnlyWhenTheRunWroteIt)
{
    QTemporaryDir dir;
    // With no error file in the folder the path stays empty.
    EXPECT_TRUE(errorFileOfRun(dir.path(), QDateTime::currentDateTime()).path.isEmpty());
    // Upper case, while the lookup asks for "Error.out": this covers the search that ignores case.
    QFile f(dir.filePath("ERROR.OUT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("The weather file was not found.\r\nFile: DEMV9101.WTH\r\n");
    f.close();
    // Five seconds of margin, because a file's time stamp can be coarser than the clock and could
    // otherwise seem to lie before the start.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-5);
    const ErrorFile written = errorFileOfRun(dir.path(), before);
    EXPECT_EQ(written.path, QDir::toNativeSeparators(dir.filePath("ERROR.OUT")));
    // The carriage returns must be gone, and the final line end must not add an empty entry.
    EXPECT_EQ(written.lines,
              (QStringList{"The weather file was not found.", "File: DEMV9101.WTH"}));
    // The start now lies about 55 seconds after the write, so the same file counts as left over
    // from before the run.
    EXPECT_TRUE(errorFileOfRun(dir.path(), before.addSecs(60)).path.isEmpty());
}

} // namespace
