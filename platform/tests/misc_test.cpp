/*
 * Checks small platform services: completing two-digit years, converting Windows-1252 text,
 * running and finding programs, splitting command text and refusing a second instance. The process
 * tests start real Unix programs such as /bin/sh and /bin/sleep, so they need a system that has
 * them. Names made from fresh UUIDs keep locks and process lookups apart from other runs on the
 * machine. The reference year is shared state that a scope object changes and puts back, so the
 * order in which scopes end matters.
 */
#include "platform/cp1252.h"
#include "platform/feedback.h"
#include "platform/process.h"
#include "platform/single_instance.h"
#include "platform/testsupport/start_signal.h"
#include "platform/years.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <thread>

// The year to complete may already have four digits, as 1985 does in the last row; it then comes
// back unchanged.
struct YearCase {
    int yy;
    int reference;
    int expected;
};

// Carries only the row. The instantiated tests run under the name Cases/TwoDigitYears, which keeps
// them apart from the plain tests of the same suite name below.
class TwoDigitYears : public ::testing::TestWithParam<YearCase>
{
};

// 20YY when 2000 + YY is at most the reference year + 10, else 19YY.
TEST_P(TwoDigitYears, CompleteBySuiteRule)
{
    EXPECT_EQ(platform::completeYear(GetParam().yy, GetParam().reference), GetParam().expected);
}

// The rows sit on both sides of the limit. With reference 2026 it is 2036, so 36 gives 2036 and 37
// gives 1937; with reference 2000 it is 2010, so 10 gives 2010 and 15 gives 1915.
INSTANTIATE_TEST_SUITE_P(Cases, TwoDigitYears,
                         ::testing::Values(YearCase{26, 2026, 2026}, YearCase{36, 2026, 2036},
                                           YearCase{37, 2026, 1937}, YearCase{0, 2026, 2000},
                                           YearCase{99, 2026, 1999}, YearCase{82, 2026, 1982},
                                           YearCase{15, 2000, 1915}, YearCase{10, 2000, 2010},
                                           YearCase{1985, 2026, 1985}));

TEST(TwoDigitYears, YearDayFormsAndInjectedReference)
{
    // The last three digits are the day and the rest is the year: 82032 is year 82, day 032, and
    // only the year part is completed.
    EXPECT_EQ(platform::completeYearDay(82032, 2026), 1982032);
    EXPECT_EQ(platform::completeYearDay(26001, 2026), 2026001);
    EXPECT_EQ(platform::completeYearDay(1985032, 2026), 1985032);
    // A negative code such as -99 passes through whole and is not split into year and day.
    EXPECT_EQ(platform::completeYearDay(-99, 2026), -99);
    // From here to the end of the test, calls without a reference use 1990. The limit is then
    // 2000, so 0 becomes 2000 while 1 falls back to 1901.
    const platform::ReferenceYearScope referenceYear(1990);
    EXPECT_EQ(platform::completeYear(0), 2000);
    EXPECT_EQ(platform::completeYear(1), 1901);
}

TEST(TwoDigitYears, AFixedYearEndsWithItsScope)
{
    const int clock = platform::currentYear();
    {
        const platform::ReferenceYearScope outer(1990);
        {
            // Scopes nest and end in reverse order, each giving back the year it found.
            const platform::ReferenceYearScope inner(2050);
            EXPECT_EQ(platform::currentYear(), 2050);
        }
        // The year fixed before comes back, not the clock.
        EXPECT_EQ(platform::currentYear(), 1990);
    }
    EXPECT_EQ(platform::currentYear(), clock);
}

TEST(Cp1252, ShowsFileBytesAsText)
{
    EXPECT_EQ(platform::fromCp1252(QByteArray("\x80 \xe9\x96")), QString::fromUtf8("€ é–"));
    EXPECT_EQ(platform::toCp1252(QString::fromUtf8("€ é–")), QByteArray("\x80 \xe9\x96"));
    // A character that Windows-1252 lacks becomes a question mark, so converting to bytes can lose
    // text.
    EXPECT_EQ(platform::toCp1252(QString::fromUtf8("ж")), QByteArray("?"));
}

TEST(Cp1252, GivesEveryByteItsCharacterWhereverItLies)
{
    // Bytes are read in blocks of eight where no high bit is set, one by one elsewhere: every
    // byte, at every place of a block and in a short tail, gives the character it gives alone.
    // Alone, a byte's character is the Windows-1252 table's (0x80 euro, 0x9F Y with
    // diaeresis), the same code where that table leaves the byte out (0x81, 0x9D), and the
    // Latin-1 character elsewhere.
    EXPECT_EQ(platform::fromCp1252(std::string_view("\x80", 1)), QString(QChar(0x20AC)));
    EXPECT_EQ(platform::fromCp1252(std::string_view("\x9f", 1)), QString(QChar(0x0178)));
    EXPECT_EQ(platform::fromCp1252(std::string_view("\x81", 1)), QString(QChar(0x0081)));
    EXPECT_EQ(platform::fromCp1252(std::string_view("\x9d", 1)), QString(QChar(0x009D)));
    EXPECT_EQ(platform::fromCp1252(std::string_view("\xa0", 1)), QString(QChar(0x00A0)));
    // The length is given because a view made from the bare literal would end at the zero byte and
    // be empty.
    EXPECT_EQ(platform::fromCp1252(std::string_view("\0", 1)), QString(QChar(0)));
    for (int shift = 0; shift < 8; ++shift) {
        std::string bytes(static_cast<size_t>(shift), 'a');
        // Byte b lands at index shift + 10b + 9, so the eight shifts take it through all eight
        // places of a block. Byte 0 is at index 9, the second place, for shift 0, and at index 16,
        // the first place, for shift 7.
        for (int b = 0; b < 256; ++b)
            bytes += std::string(9, 'x') + static_cast<char>(b);
        // The length is 2562 plus the shift, so over the eight shifts the tail after the last
        // whole block takes every size from none to seven.
        bytes += "\x80z";
        const QString text = platform::fromCp1252(bytes);
        // One byte gives one UTF-16 unit, which is what lets the loop below use the same index in
        // both texts.
        ASSERT_EQ(text.size(), static_cast<qsizetype>(bytes.size()));
        for (size_t i = 0; i < bytes.size(); ++i)
            ASSERT_EQ(text[static_cast<qsizetype>(i)],
                      platform::fromCp1252(std::string_view(&bytes[i], 1))[0])
                << "byte " << i << " of block shift " << shift;
    }
    // QString tells null from empty; empty input must give an empty text that is not null.
    EXPECT_FALSE(platform::fromCp1252(std::string_view()).isNull());
    EXPECT_TRUE(platform::fromCp1252(std::string_view()).isEmpty());
}

TEST(Process, RunsWithArgumentListNotShell)
{
    // The program runs in this folder, so a file named x left here would show that a shell had run
    // the second command.
    QTemporaryDir dir;
    // A shell would expand $HOME and run the second command; an argument list must not.
    const auto r = platform::runAndWait("/bin/echo", {"$HOME; touch x", "b"}, dir.path(), 10000);
    ASSERT_TRUE(r.started);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, QByteArray("$HOME; touch x b\n"));
    EXPECT_FALSE(QFile::exists(dir.filePath("x")));
    EXPECT_FALSE(platform::runAndWait("/no/such/program", {}).started);
}

TEST(Process, RunProgramGivesExitCodeAndWhyItStopped)
{
    // An exit code of -1 goes with a program that never started. A program that fails, like
    // /bin/false, still counts as started and finished, and only its exit code tells.
    struct Case {
        const char *name;
        const char *program;
        QStringList arguments;
        bool started;
        bool finished;
        int exitCode;
    } const cases[] = {
        {"success", "/bin/true", {}, true, true, 0},
        {"failure", "/bin/false", {}, true, true, 1},
        {"missing program", "/no/such/program", {}, false, false, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        platform::ProgramRun run;
        run.program = QString::fromLatin1(c.program);
        run.arguments = c.arguments;
        const platform::RunResult r = platform::runProgram(run);
        EXPECT_EQ(r.started, c.started);
        EXPECT_EQ(r.finished, c.finished);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_FALSE(r.cancelled);
        if (!c.started) {
            EXPECT_FALSE(r.error.isEmpty());
        }
    }
}

TEST(Process, RunProgramRunsInItsFolderWithTheAddedVariables)
{
    QTemporaryDir dir;
    platform::ProgramRun run;
    run.program = QStringLiteral("/usr/bin/env");
    run.workingFolder = dir.path();
    // The blank and the semicolon in the value must arrive unsplit.
    run.extraEnvironment.insert(QStringLiteral("KAVEL_PROBE"), QStringLiteral("a b;c"));
    platform::RunResult r = platform::runProgram(run);
    ASSERT_TRUE(r.finished) << r.error.toStdString();
    const QByteArray output = r.output;
    // The order in which env prints is not fixed, so the variable may be on the first line.
    // Elsewhere the newline before it keeps a longer name with the same ending from matching.
    EXPECT_TRUE(output.contains("\nKAVEL_PROBE=a b;c\n") ||
                output.startsWith("KAVEL_PROBE=a b;c\n"))
        << output.toStdString();
    // The inherited environment stays.
    EXPECT_TRUE(output.contains("PATH=")) << output.toStdString();

    // Starts from a default request, so the added variable does not carry over.
    run = {};
    run.program = QStringLiteral("/bin/pwd");
    run.workingFolder = dir.path();
    r = platform::runProgram(run);
    ASSERT_TRUE(r.finished);
    // The temporary folder may be reached through a symbolic link, so both paths are resolved
    // before they are compared.
    EXPECT_EQ(QFileInfo(QString::fromLocal8Bit(r.output.trimmed())).canonicalFilePath(),
              QFileInfo(dir.path()).canonicalFilePath());

    // The same program still prints its folder, so an empty result can only come from this
    // setting.
    run.output = platform::ProgramRun::Output::Discarded;
    r = platform::runProgram(run);
    ASSERT_TRUE(r.finished);
    EXPECT_TRUE(r.output.isEmpty());
}

TEST(Process, RunProgramStopsOnCancelAndTimeout)
{
    QElapsedTimer clock;
    QTemporaryDir folder;
    testsupport::StartSignal started(folder.path());
    platform::ProgramRun run;
    run.program = QStringLiteral("/bin/sh");
    // The shell takes the first argument after the script as $0, so the path needs no quoting of
    // its own. With exec, sleep replaces the shell and keeps its process, so stopping that process
    // stops the sleep itself.
    run.arguments = {QStringLiteral("-c"), QStringLiteral("echo started > \"$0\"; exec sleep 30"),
                     started.path()};

    // Cancelled once the program runs.
    platform::CancellableFeedback feedback;
    // Written by the other thread and read only after the join, so it needs no lock.
    bool sawStart = false;
    // runProgram holds this thread until the program ends, so the cancel has to come from another
    // one. It waits for the start signal first; an earlier cancel could stop the run before the
    // program was up.
    std::thread canceller([&] {
        sawStart = started.wait();
        feedback.cancel();
    });
    clock.start();
    platform::RunResult r = platform::runProgram(run, &feedback);
    canceller.join();
    EXPECT_TRUE(sawStart);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(r.finished);
    EXPECT_LT(clock.elapsed(), 10000); // stopped, not waited for to its end

    run.program = QStringLiteral("/bin/sleep");
    run.arguments = {QStringLiteral("30")};
    // Both kinds of stop leave finished false; the cancelled flag and the error text tell them
    // apart.
    run.timeoutMs = 200;
    clock.restart();
    r = platform::runProgram(run);
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.cancelled);
    EXPECT_FALSE(r.finished);
    EXPECT_EQ(r.error, QStringLiteral("timed out"));
    EXPECT_LT(clock.elapsed(), 10000);
}

TEST(Process, IsRunningMatchesExecutableNames)
{
    int argc = 0;
    // The application object must exist before applicationFilePath is asked for.
    QCoreApplication app(argc, nullptr);
    const QString self = QCoreApplication::applicationFilePath();
    const QString name = QFileInfo(self).fileName();
    EXPECT_TRUE(platform::isRunning(name));
    // Neither letter case nor an added .exe may matter, so names written the Windows way match
    // too.
    EXPECT_TRUE(platform::isRunning(name.toUpper() + ".EXE"));
    EXPECT_FALSE(platform::isRunning("NoSuchProgram" + QUuid::createUuid().toString(QUuid::Id128)));
}

// A model rebuilt (or removed) while it runs is still running; its /proc link then carries a
// " (deleted)" mark that must not hide it.
TEST(Process, IsRunningSeesAProgramWhoseFileWasRemoved)
{
    QTemporaryDir dir;
    // The name has 18 characters, more than the 15 Linux keeps as a process's short name, so a
    // lookup by that short name alone would miss it.
    const QString name = "KavelProbe" + QUuid::createUuid().toString(QUuid::Id128).left(8);
    const QString copy = dir.filePath(name);
    ASSERT_TRUE(QFile::copy("/bin/sleep", copy));
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ExeOwner);
    QProcess process;
    process.start(copy, {"30"});
    // Without this wait the lookup could come before the program is running.
    ASSERT_TRUE(process.waitForStarted());
    EXPECT_TRUE(platform::isRunning(name));
    // Linux lets the file of a running program be removed; the process goes on without it.
    ASSERT_TRUE(QFile::remove(copy));
    EXPECT_TRUE(platform::isRunning(name));
    EXPECT_TRUE(platform::isRunning(name.toLower() + ".exe"));
    process.kill();
    // Waiting also collects the ended child, which would otherwise keep its entry in the process
    // table during the last lookup.
    process.waitForFinished();
    EXPECT_FALSE(platform::isRunning(name));
}

TEST(Process, SplitsQuotedCommandText)
{
    EXPECT_EQ(platform::splitCommandLine("  a \"b c\" d  "), (QStringList{"a", "b c", "d"}));
    // An empty pair of quotes is still an argument: the result is a list of one empty text, not an
    // empty list.
    EXPECT_EQ(platform::splitCommandLine("\"\""), QStringList{""});
}

TEST(SingleInstanceGuard, SecondInstanceIsRefused)
{
    const QString name = "kavel-test-" + QUuid::createUuid().toString(QUuid::Id128);
    platform::SingleInstance first(name);
    ASSERT_TRUE(first.tryAcquire());
    // Both guards live in one process, so the lock must hold between objects and not just between
    // processes.
    platform::SingleInstance second(name);
    EXPECT_FALSE(second.tryAcquire());
}

// Two installs of the suite on one machine: each suite's program runs beside the other's, while a
// second start for the same suite folder (reached by another spelling) is refused.
TEST(SingleInstanceGuard, LockBelongsToTheSuiteFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // Both folders end in the same name, so a key built from the last part of the path alone would
    // make the two suites collide.
    ASSERT_TRUE(QDir(root.path()).mkpath("one/KAVEL45"));
    ASSERT_TRUE(QDir(root.path()).mkpath("two/KAVEL45"));
    const QString one = root.filePath("one/KAVEL45"), two = root.filePath("two/KAVEL45");
    const QString name = "kavel-test-" + QUuid::createUuid().toString(QUuid::Id128);
    platform::SingleInstance first(name, one);
    ASSERT_TRUE(first.tryAcquire());
    platform::SingleInstance otherSuite(name, two);
    EXPECT_TRUE(otherSuite.tryAcquire());
    EXPECT_NE(first.key(), otherSuite.key());
    // The detour through two/.. and the trailing slash still name the first folder, so the path
    // must be brought to one form before the key is made.
    platform::SingleInstance sameSuite(name, root.filePath("two/../one/KAVEL45/"));
    EXPECT_FALSE(sameSuite.tryAcquire());
    EXPECT_EQ(sameSuite.key(), first.key());
}
