/*
 * Checks which new experiment ids are refused and how an experiment's files are copied under an
 * accepted one. The clone tests write source files into a temporary folder, run the clone with
 * scripted answers to its questions, then compare the bytes on disk, the copy count and the
 * recorded messages.
 */
#include "shell/core/experiment_clone.h"

#include "shell/tests/test_helpers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

using shelltest::readFile;
using shelltest::writeFile;

struct CloneTest : ::testing::Test {
    QTemporaryDir dir;
    QString file(const QString &name) const { return dir.filePath(name); }
    // The extension stops before its last letter, which tells the kinds apart: .MZ covers .MZX,
    // .MZA and .MZT.
    shell::CloneRequest request(const QString &newId) const
    {
        return {dir.path(), QStringLiteral("DEMO2601"), QStringLiteral(".MZ"), newId};
    }
};

TEST(CloneId, RefusedIds)
{
    // Eight characters pass, as 12345678 below shows; the ten of TOOLONGID9 do not.
    for (const char *bad : {"bad/id", "TOOLONGID9", "", "a b", "x.y", "../up"})
        EXPECT_FALSE(shell::experimentIdRefusal(bad, "DEMO2601").isEmpty()) << bad;
    // The source's own id is refused in any case.
    EXPECT_FALSE(shell::experimentIdRefusal("demo2601", "DEMO2601").isEmpty());
    for (const char *good : {"DEMO2699", "A", "ab_c-12", "12345678"})
        EXPECT_TRUE(shell::experimentIdRefusal(good, "DEMO2601").isEmpty()) << good;
}

TEST_F(CloneTest, CopiesEveryKindByteForByte)
{
    // Line ends, a control byte and 0xff would show up a copy made through text conversion. The
    // blank after \xff ends the escape; a b directly behind it would be read as another hex digit.
    const QByteArray x = "*EXP.DETAILS: DEMO2601MZ\r\n\x01\xff binary tail";
    ASSERT_TRUE(writeFile(file("DEMO2601.MZX"), x));
    ASSERT_TRUE(writeFile(file("demo2601.mza"), "@TRNO HWAM\r\n 1 5000\r\n")); // any case
    shelltest::RecordingMessages messages;
    int copied = 0;
    ASSERT_TRUE(shell::cloneExperiment(request("DEMO2699"), messages, &copied).ok);
    EXPECT_EQ(copied, 2);
    EXPECT_EQ(readFile(file("DEMO2699.MZX")), x);
    EXPECT_EQ(readFile(file("DEMO2699.MZA")), readFile(file("demo2601.mza")));
    EXPECT_FALSE(QFile::exists(file("DEMO2699.MZT"))); // no T file to copy
    EXPECT_TRUE(messages.questions.isEmpty() && messages.informations.isEmpty());
}

TEST_F(CloneTest, OverwriteAskedPerFile)
{
    ASSERT_TRUE(writeFile(file("DEMO2601.MZX"), "new x"));
    ASSERT_TRUE(writeFile(file("DEMO2601.MZA"), "new a"));
    ASSERT_TRUE(writeFile(file("OLD00001.MZX"), "old x"));
    ASSERT_TRUE(writeFile(file("OLD00001.MZA"), "old a"));
    shelltest::RecordingMessages messages;
    // Answers are used up in order, so X must be asked about before A. A No skips that file only:
    // the clone still succeeds and counts one copy.
    messages.answers = {false, true}; // No for X, Yes for A
    int copied = 0;
    ASSERT_TRUE(shell::cloneExperiment(request("OLD00001"), messages, &copied).ok);
    EXPECT_EQ(copied, 1);
    EXPECT_EQ(readFile(file("OLD00001.MZX")), QByteArray("old x"));
    EXPECT_EQ(readFile(file("OLD00001.MZA")), QByteArray("new a"));
    ASSERT_EQ(messages.informations.size(), 1);
    EXPECT_EQ(messages.informations[0],
              "Clone of file " + QDir::toNativeSeparators(file("DEMO2601.MZX")) + " aborted.");
}

TEST_F(CloneTest, CopyOntoItselfIsRefused)
{
    ASSERT_TRUE(writeFile(file("DEMO2601.MZX"), "keep me"));
    shelltest::RecordingMessages messages;
    // The ids differ only in case, and the source must keep its content after the refusal.
    EXPECT_FALSE(shell::cloneExperiment(request("Demo2601"), messages).ok);
    EXPECT_EQ(readFile(file("DEMO2601.MZX")), QByteArray("keep me"));
}

} // namespace
