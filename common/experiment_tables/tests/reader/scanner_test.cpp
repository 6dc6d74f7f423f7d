// The frame of a read: kept lines, identification, comments, line endings and failures.
#include "common/experiment_tables/tests/reader/reader_fixture.h"

#include <random>

TEST_F(ReaderTest, IdentificationFromFileNameAndLine)
{
    struct Case {
        const char *file;
        const char *line;
        bool warned;
        exptables::ExpIdentification id;
    } cases[] = {
        {"ABCD0701.MZX",
         "*EXP.DETAILS: ABCD0701MZ Maize trial",
         false,
         {"AB", "CD", "0701", "MZ", "MAIZE TRIAL"}},
        {"TEST.MZX", "*EXP.DETAILS: TESTMZ dry year", true, {"TE", "ST", "0", "", "DRY YEAR"}},
        {"abcd0701.mzx",
         "*EXP.DETAILS:ABCD0701 MZX Name",
         false,
         {"AB", "CD", "0701", "MZ", "NAME"}},
        // The section's title in other case is no part of the name either.
        {"ABCD0701.MZX",
         "*EXP.DEtAILS: ABCD0701MZ Maize trial",
         false,
         {"AB", "CD", "0701", "MZ", "MAIZE TRIAL"}},
        // A name of 70 characters after the code is kept whole (as the writer writes it, so a
        // second save keeps it); a longer one is cut to 70.
        {"ABCD0701.MZX",
         "*EXP.DETAILS: ABCD0701MZ PLANTING DATES AND NITROGEN RATES ON THE VALLEY FLOOR, FOUR "
         "REPS, 1996",
         false,
         {"AB", "CD", "0701", "MZ",
          "PLANTING DATES AND NITROGEN RATES ON THE VALLEY FLOOR, FOUR REPS, 1996"}},
        {"ABCD0701.MZX",
         "*EXP.DETAILS: ABCD0701MZ PLANTING DATES AND NITROGEN RATES ON THE VALLEY FLOOR, FOUR "
         "REPS, 1996 MORE",
         false,
         {"AB", "CD", "0701", "MZ",
          "PLANTING DATES AND NITROGEN RATES ON THE VALLEY FLOOR, FOUR REPS, 1996"}},
    };
    for (const Case &c : cases) {
        messages.notices.clear();
        ASSERT_TRUE(platform::db::exec(db, QStringLiteral("DELETE FROM ExpDetails")).ok);
        const platform::Status st = read({c.line}, QString::fromLatin1(c.file));
        ASSERT_TRUE(st.ok) << st.describe().toStdString();
        EXPECT_EQ(state.identification, c.id) << c.file;
        EXPECT_EQ(!messages.notices.empty(), c.warned) << c.file;
        if (c.warned) {
            EXPECT_EQ(messages.notices[0].text,
                      QStringLiteral("Name of the file %1 has wrong format.").arg(path));
            EXPECT_EQ(messages.notices[0].severity, platform::Severity::Critical);
            EXPECT_EQ(messages.notices[0].title, QStringLiteral("Error"));
        }
        EXPECT_EQ(rows(QStringLiteral("SELECT INSTE, SITEE, EXPTNO, CODE, ENAME FROM ExpDetails")),
                  (std::vector<QVariantList>{
                      {c.id.INSTE, c.id.SITEE, c.id.EXPTNO, c.id.CODE, c.id.ENAME}}));
    }
    EXPECT_EQ(sim->defaultsLoaded, int(std::size(cases)));
}

TEST_F(ReaderTest, CommentsGoToTheirSections)
{
    ASSERT_TRUE(read({"! before everything", "*EXP.DETAILS: ABCD0701MZ X", "! a word", "!", "",
                      "   ", "*TREATMENTS", "!t1", "@N R O C TNAME",
                      " 1 1 0 0 One                        1  1  0  1  1  0  0  0  0  0  0  0  1",
                      "  !indented", "*UNKNOWN SECTION", "junk data line", "!lost section",
                      "*SIMULATION CONTROLS", "!sim"})
                    .ok);
    using CS = expfile::CommentSection;
    const exptables::SectionComments &c = state.comments;
    // The lone "!" after it is an empty comment line of its own.
    EXPECT_EQ(c[CS::General], QStringLiteral("\r\n a word\r\n"));
    EXPECT_EQ(c[CS::Treatments], QStringLiteral("\r\nt1\r\n !indented"));
    EXPECT_EQ(c[CS::SimulationControls],
              QStringLiteral("\r\n before everything\r\nlost section\r\nsim"));
    EXPECT_EQ(count(QStringLiteral("Treatments")), 1);

    exptables::SectionComments dropped = c;
    exptables::dropLeadingLineBreaks(dropped);
    EXPECT_EQ(dropped[CS::Treatments], QStringLiteral("t1\r\n !indented"));
}

TEST_F(ReaderTest, LineEndingsAndEndOfFileMark)
{
    // The same file with CR LF, LF and CR endings, an end-of-file mark and no final ending.
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        ASSERT_TRUE(platform::db::exec(db, QStringLiteral("DELETE FROM Cultivars")).ok);
        const std::string file = "*EXP.DETAILS: ABCD0701MZ X" + end + end + "*CULTIVARS" + end +
                                 "@C CR INGENO CNAME" + end + " 1 MZ AB0001 EARLY WHITE" + end +
                                 " 2 MZ AB0002 LATE" + end + "\x1a" + end + " 3 MZ AB0003 LAST";
        const platform::Status st = readBytes(file);
        ASSERT_TRUE(st.ok) << st.describe().toStdString();
        EXPECT_EQ(rows(QStringLiteral("SELECT LNCU, VARNO FROM Cultivars ORDER BY LNCU")),
                  (std::vector<QVariantList>{{1, "AB0001"}, {2, "AB0002"}, {3, "AB0003"}}));
    }
}

TEST_F(ReaderTest, ManyLinesAreRead)
{
    // Far more lines than a 16-bit line count could hold.
    std::vector<std::string> lines{"*EXP.DETAILS: ABCD0701MZ X", "*TILLAGE", "@T TDATE TIMPL"};
    for (int i = 0; i < 40000; ++i)
        lines.push_back("  1 82100 TI001    10");
    ASSERT_TRUE(read(lines).ok);
    EXPECT_EQ(count(QStringLiteral("Tillage")), 40000);
}

// Bytes in which no line begins a section are refused with the file named, not opened as an
// empty experiment: 64 KiB of noise, and text without a section.
TEST_F(ReaderTest, FileWithoutASectionIsRefused)
{
    std::mt19937 noise(48);
    std::string random(64 * 1024, '\0');
    for (char &c : random)
        c = static_cast<char>(noise());
    for (const std::string &bytes : {random, std::string("just some words\r\n! a note\r\n")}) {
        const platform::Status st = readBytes(bytes);
        EXPECT_FALSE(st.ok);
        EXPECT_EQ(st.file, path);
        // The message names the file itself: a window shows the message.
        EXPECT_TRUE(st.message.startsWith(
            QStringLiteral("The file %1 is not an experiment file").arg(path)))
            << st.message.toStdString();
        EXPECT_EQ(count(QStringLiteral("ExpDetails")), 0);
    }
}

TEST_F(ReaderTest, MissingFileFailsWithItsName)
{
    state.prepareForRead();
    exptables::ExperimentReader reader(db, state, messages, *sim);
    const QString missing = dir.filePath(QStringLiteral("NONE0001.MZX"));
    const platform::Status st = reader.ReadFile(missing);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.file, missing);
    EXPECT_TRUE(st.message.contains(QStringLiteral("Cannot open file ") + missing))
        << st.message.toStdString();
}

TEST_F(ReaderTest, FailureLeavesTablesAndStateAsTheyWere)
{
    ASSERT_TRUE(read({"*EXP.DETAILS: ABCD0701MZ First", "*CULTIVARS", "@C CR INGENO CNAME",
                      " 1 MZ AB0001 KEPT", "!kept comment"})
                    .ok);
    const exptables::ReadState before = state;
    // A table the second file needs is gone: the read fails at that section, and nothing of
    // what it read before that point stays.
    ASSERT_TRUE(platform::db::exec(db, QStringLiteral("DROP TABLE Tillage")).ok);
    state.prepareForRead();
    state.comments = before.comments;
    std::string bytes =
        "*EXP.DETAILS: ABCD0701MZ Second\r\n*CULTIVARS\r\n@C CR\r\n 2 MZ AB0002 NEW\r\n"
        "\r\n*TILLAGE\r\n@T TDATE\r\n  1 82100 TI001    10\r\n";
    path = dir.filePath(QStringLiteral("ABCD0702.MZX"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    f.close();
    exptables::ExperimentReader reader(db, state, messages, *sim);
    const platform::Status st = reader.ReadFile(path);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.file, path);
    EXPECT_EQ(st.line, 8); // the first tillage line, counted in the file
    EXPECT_TRUE(st.message.endsWith(QStringLiteral(" in ReadFile/frmMain.")))
        << st.message.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT LNCU, CNAME FROM Cultivars")),
              (std::vector<QVariantList>{{1, "KEPT"}}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ENAME FROM ExpDetails")),
              (std::vector<QVariantList>{{"FIRST"}}));
    EXPECT_EQ(state.identification, before.identification);
    EXPECT_EQ(state.comments.text, before.comments.text);
}

TEST_F(ReaderTest, ACancelLeavesTheTablesAsTheyWere)
{
    ASSERT_TRUE(read({"*EXP.DETAILS: ABCD0701MZ First", "*CULTIVARS", "@C CR INGENO CNAME",
                      " 1 MZ AB0001 KEPT"})
                    .ok);
    // Cancelled in the middle of a long section: what was read of it goes again.
    struct CancelAtPoll : platform::Feedback {
        bool isCancelled() const override { return ++polls >= 10; }
        mutable int polls = 0;
    } cancel;
    std::vector<std::string> lines{"*EXP.DETAILS: ABCD0702MZ Second",
                                   "*CULTIVARS",
                                   "@C CR INGENO CNAME",
                                   " 2 MZ AB0002 NEW",
                                   "*TILLAGE",
                                   "@T TDATE TIMPL"};
    for (int i = 0; i < 5000; ++i)
        lines.push_back("  1 82100 TI001    10");
    path = dir.filePath(QStringLiteral("ABCD0702.MZX"));
    state.prepareForRead();
    exptables::ExperimentReader reader(db, state, messages, *sim);
    reader.setFeedback(&cancel);
    const platform::Status st = reader.readLines(lines, path);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.message, exptables::ExperimentReader::kReadCancelled);
    EXPECT_GE(cancel.polls, 10);
    EXPECT_EQ(count(QStringLiteral("Tillage")), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT LNCU, CNAME FROM Cultivars")),
              (std::vector<QVariantList>{{1, "KEPT"}}));
}
