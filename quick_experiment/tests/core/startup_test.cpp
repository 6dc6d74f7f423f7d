// Start-up: the command line, the suite check and the first-start set-up of the work folder.
#include "quick_experiment/core/startup/startup.h"

#include "platform/testsupport/temp_suite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace halvo::startup;

namespace
{

// Checks start-up without a window: how the argument text picks a start mode and file, how a
// missing suite is reported, how an example's first line becomes its target name, and how examples
// move into the work folder. The parsing tests are tables of input and expected result. The set-up
// tests write examples into a temporary program folder, call run() with a fixed answer, then look
// at the report, the recorded questions and the files on disk.
struct CommandLineCase {
    const char *name;
    const char *text;
    StartMode mode;
    bool open;
    const char *startFile;
};

// A file is opened only from three items on, with a second item that is not blank; the path is the
// second and third items joined by a slash. A blank third item still counts and leaves
// "/s/Halvo/". The first item is not checked here, and a fourth is ignored.
TEST(CommandLine, CasesFromEmptyToFourItems)
{
    const CommandLineCase cases[] = {
        {"empty", "", StartMode::Splash, false, ""},
        {"one item", "/s", StartMode::MainOnly, false, ""},
        {"two items", "/s,/s/Halvo", StartMode::MainOnly, false, ""},
        {"three items", "/s,/s/Halvo,A.MZX", StartMode::OpenFile, true, "/s/Halvo/A.MZX"},
        {"blanks around items", " /s , /s/Halvo ,  A.MZX ", StartMode::OpenFile, true,
         "/s/Halvo/A.MZX"},
        {"blank second item", "/s,  ,A.MZX", StartMode::MainOnly, false, ""},
        {"blank third item", "/s,/s/Halvo, ", StartMode::OpenFile, true, "/s/Halvo/"},
        {"four items", "/s,/s/Halvo,A.MZX,extra", StartMode::OpenFile, true, "/s/Halvo/A.MZX"},
        {"first item no suite", "nowhere,/s/Halvo,A.MZX", StartMode::OpenFile, true,
         "/s/Halvo/A.MZX"},
    };
    for (const auto &c : cases) {
        const CommandLine cl = parseCommandLine({QString::fromLatin1(c.text)});
        EXPECT_EQ(cl.mode, c.mode) << c.name;
        EXPECT_EQ(cl.openOnStart, c.open) << c.name;
        EXPECT_EQ(cl.startFilePath.toStdString(), c.startFile) << c.name;
    }
    // Arguments split by the shell are one text again, so a folder with blanks survives.
    EXPECT_EQ(parseCommandLine({"/my", "suite,/my", "suite/Halvo,A.MZX"}).startFilePath,
              QStringLiteral("/my suite/Halvo/A.MZX"));
}

TEST(CommandLine, MissingSuiteIsNamed)
{
    QTemporaryDir dir;
    // An existing folder is enough to pass, even an empty one.
    EXPECT_TRUE(suiteFolderProblem("/p", dir.path()).isEmpty());
    EXPECT_EQ(suiteFolderProblem("/opt/Tools/Halvo", dir.path() + "/KAVEL45"),
              QStringLiteral("Halvo was installed in /opt/Tools/Halvo. Database ") + dir.path() +
                  QStringLiteral("/KAVEL45 cannot be found."));
}

// The name is built from eight letters or digits and a two-letter crop code, with or without a
// blank between them. It is put in upper case and the crop code gets an X: abcd9901mz gives
// ABCD9901.MZX. ABCD99MZ is too short and AB-D9901MZ has a hyphen, so both give an empty name,
// which means that there is no target.
TEST(TargetName, FromTheFirstLine)
{
    const std::pair<const char *, const char *> cases[] = {
        {"*EXP.DETAILS: ABCD9901MZ A title", "ABCD9901.MZX"},
        {"*EXP.DETAILS: ABCD9901 MZ A title", "ABCD9901.MZX"},
        {"*EXP.DETAILS: abcd9901mz lower case", "ABCD9901.MZX"},
        {"*EXP.DETAILS: DEMO2603MZ", "DEMO2603.MZX"},
        {"*EXP.DETAILS: ABCD99MZ short", ""},
        {"*EXP.DETAILS: AB-D9901MZ odd", ""},
        {"*EXP.DETAILS:", ""},
        {"Some other first line", ""},
        {"", ""},
    };
    for (const auto &[line, name] : cases)
        EXPECT_EQ(targetNameFromFirstLine(line).toStdString(), name) << line;
}

// Makes the program and suite folders but not the suite's Halvo work folder, because creating that
// is part of what is tested.
class WorkFolderSetUp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        program = dir.path() + "/Tools/Halvo";
        suite = dir.path() + "/KAVEL45";
        QDir().mkpath(program);
        QDir().mkpath(suite);
    }
    // The fatal check leaves only this helper, not the test that called it.
    void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The marker text keeps a file that cannot be opened from looking like an empty one.
    QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Gives the same answer to each question and records its text. The list is not cleared between
    // runs, so a test sees the questions of all its runs together.
    SetUpReport run(bool answer)
    {
        return setUpWorkFolder(program, suite, "File already exists. Do you want to overwrite it?",
                               [&](const QString &q) {
                                   questions << q;
                                   return answer;
                               });
    }
    QTemporaryDir dir;
    QString program, suite;
    QStringList questions;
};

TEST_F(WorkFolderSetUp, TargetAbsentIsMovedIntoANewWorkFolder)
{
    // The target name comes from the first line, not from the file's own name: ExampleMaize.MZX
    // becomes DEMO2603.MZX.
    write(program + "/ExampleMaize.MZX", "*EXP.DETAILS: DEMO2603MZ DEMO\r\n");
    const SetUpReport r = run(true);
    ASSERT_TRUE(r.ok) << r.failure.toStdString();
    EXPECT_EQ(read(suite + "/Halvo/DEMO2603.MZX"), "*EXP.DETAILS: DEMO2603MZ DEMO\r\n");
    EXPECT_FALSE(QFile::exists(program + "/ExampleMaize.MZX"));
    EXPECT_TRUE(questions.isEmpty());
    // A second start moves and asks nothing.
    EXPECT_TRUE(run(true).moved.isEmpty());
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(WorkFolderSetUp, YesReplacesNoDeletesTheExample)
{
    QDir().mkpath(suite + "/Halvo");
    write(suite + "/Halvo/DEMO2603.MZX", "old");
    write(program + "/Example1.MZX", "*EXP.DETAILS: DEMO2603MZ new\r\n");
    SetUpReport r = run(true);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(questions.size(), 1);
    // The question is the target's path in the platform's own notation, a blank, then the text
    // handed to setUpWorkFolder.
    EXPECT_EQ(questions[0], QDir::toNativeSeparators(suite + "/Halvo/DEMO2603.MZX") +
                                " File already exists. Do you want to overwrite it?");
    EXPECT_EQ(read(suite + "/Halvo/DEMO2603.MZX"), "*EXP.DETAILS: DEMO2603MZ new\r\n");

    // The first run moved the example away, so it is written again with new content to try the
    // answer no.
    write(program + "/Example1.MZX", "*EXP.DETAILS: DEMO2603MZ newer\r\n");
    r = run(false);
    // Answering no removes the example, so the next start has nothing left to ask about, and the
    // target keeps the content of the first run.
    EXPECT_EQ(r.deleted.size(), 1);
    EXPECT_FALSE(QFile::exists(program + "/Example1.MZX"));
    EXPECT_EQ(read(suite + "/Halvo/DEMO2603.MZX"), "*EXP.DETAILS: DEMO2603MZ new\r\n");
}

TEST_F(WorkFolderSetUp, TwoExamplesOneTargetAskOnce)
{
    write(program + "/ExampleA.MZX", "*EXP.DETAILS: DEMO2603MZ a\r\n");
    // Lower case and the extra blank still lead to DEMO2603.MZX. ExampleA moves without a question
    // because the target is free; ExampleB then finds it taken, and the answer no keeps A's
    // content.
    write(program + "/ExampleB.MZX", "*EXP.DETAILS: demo2603 mz b\r\n");
    const SetUpReport r = run(false);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(r.moved.size(), 1);
    EXPECT_EQ(read(suite + "/Halvo/DEMO2603.MZX"), "*EXP.DETAILS: DEMO2603MZ a\r\n");
}

TEST_F(WorkFolderSetUp, OddFirstLinesStayInPlace)
{
    write(program + "/ExampleShort.MZX", "*EXP.DETAILS: AB12MZ\r\n");
    write(program + "/ExampleOdd.MZX", "not an experiment\r\n");
    const SetUpReport r = run(true);
    // A file without a usable name is reported but does not make the set-up fail.
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.leftInPlace.size(), 2);
    EXPECT_TRUE(QFile::exists(program + "/ExampleShort.MZX"));
    EXPECT_TRUE(QFile::exists(program + "/ExampleOdd.MZX"));
}

TEST_F(WorkFolderSetUp, AWorkFolderThatCannotBeMadeMovesNothing)
{
    // A plain file with the work folder's name stops the folder from being created. The set-up
    // must then fail before it touches the example.
    write(suite + "/Halvo", "a file where the folder should be");
    write(program + "/ExampleMaize.MZX", "*EXP.DETAILS: DEMO2603MZ DEMO\r\n");
    const SetUpReport r = run(true);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.failure.contains("Halvo")) << r.failure.toStdString();
    EXPECT_TRUE(QFile::exists(program + "/ExampleMaize.MZX"));
}

// Runs on the example file in the demo suite instead of a hand-written one, so its first line has
// to yield DEMO2603.MZX.
TEST(WorkFolderDemo, TheShippedExampleMovesAsDEMO2603)
{
    testsupport::TempSuite suite{"Tools/Halvo"};
    const SetUpReport r = setUpWorkFolder(suite.file("Tools/Halvo"), suite.path(), "?",
                                          [](const QString &) { return true; });
    ASSERT_TRUE(r.ok) << r.failure.toStdString();
    EXPECT_TRUE(QFile::exists(suite.file("Halvo/DEMO2603.MZX")));
    EXPECT_FALSE(QFile::exists(suite.file("Tools/Halvo/ExampleMaize.MZX")));
}

} // namespace
