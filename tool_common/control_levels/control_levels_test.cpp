/*
 * Checks reading and rewriting of the control level on small in-memory files, without touching the
 * disk. The rewrite cases share one loop that compares the whole output, then counts changed bytes
 * where the length stayed the same.
 */
#include "tool_common/control_levels/control_levels.h"

#include <gtest/gtest.h>

namespace
{

// The calls share level and bad, so each expectation depends on the call just before it. The -1
// after 12 shows that level is reset when no header is found.
TEST(ControlLevels, CurrentLevel)
{
    int level = 0;
    int bad = 0;
    EXPECT_TRUE(
        toolcommon::readControlLevel({"*CTR", "@CTRNO", "     3 rest of line"}, level, bad));
    EXPECT_EQ(level, 3);
    EXPECT_TRUE(toolcommon::readControlLevel({"@ctrno", "    12"}, level, bad));
    EXPECT_EQ(level, 12);
    EXPECT_TRUE(toolcommon::readControlLevel({"*CTR only"}, level, bad));
    EXPECT_EQ(level, -1);
    EXPECT_FALSE(toolcommon::readControlLevel({"@CTRNO", "  1x  "}, level, bad));
    EXPECT_EQ(bad, 4);
}

TEST(ControlLevels, ListedLevels)
{
    // The row starting with "xx" is expected in the list too, as the reader hands level lines on
    // without parsing their numbers.
    const std::vector<std::string> file = {
        "*SIMULATION CONTROL FILE",      "@CTRNO", "     3 current level",    "@N CON",
        " 1 Water and nitrogen limited", "@N CON", " 3 Potential production", "@N CON",
        "xx Level without a number",
    };
    const toolcommon::ControlLevels levels = toolcommon::readControlLevels(file);
    EXPECT_EQ(levels.current, 3);
    ASSERT_EQ(levels.levels.size(), 3u);
    EXPECT_EQ(levels.levels[1], " 3 Potential production");
}

// Only columns 5-6 of the level line change: its tail past column 86, the other lines and
// every line end stay byte for byte.
TEST(ControlLevels, RewriteChangesOnlyTheLevelColumns)
{
    const QByteArray tail(120, '.');
    struct Case {
        const char *name;
        QByteArray file, item, expected;
    };
    // In the CR case the level line has five characters: one blank is added, then " 4" replaces
    // columns 5-6, which gives "     4".
    const std::vector<Case> cases = {
        {"CRLF, long line", "*CTR\r\n@CTRNO\r\n     3 " + tail + "\r\n@N CON\r\n 3 x\r\n",
         "12 Twelve", "*CTR\r\n@CTRNO\r\n    12 " + tail + "\r\n@N CON\r\n 3 x\r\n"},
        {"LF, no final newline", "@ctrno\n     3 keep  ", " 0 Use simulation controls",
         "@ctrno\n     0 keep  "},
        {"CR only", "@CTRNO\r    3\rrest\r", " 4", "@CTRNO\r     4\rrest\r"},
        {"short level line padded", "@CTRNO\r\n3\r\nx\r\n", " 2", "@CTRNO\r\n3    2\r\nx\r\n"},
        {"empty level line", "@CTRNO\n\nx\n", " 1", "@CTRNO\n     1\nx\n"},
        {"two CTRNO lines", "@CTRNO\n  1  1\n@CTRNO\n  2  2\n", " 5",
         "@CTRNO\n  1  5\n@CTRNO\n  2  5\n"},
        {"no CTRNO", "*CTR\n@N CON\n 1 x\n", " 5", "*CTR\n@N CON\n 1 x\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray out;
        ASSERT_TRUE(toolcommon::rewriteControlLevel(c.file, c.item, out));
        EXPECT_EQ(out, c.expected);
        // Padding moves the bytes behind it, so comparing by position makes sense only for equal
        // lengths. Four is the limit because the case with two @CTRNO lines may change two columns
        // in each.
        if (c.file.size() == out.size()) {
            int differing = 0;
            for (qsizetype i = 0; i < out.size(); ++i)
                differing += out[i] != c.file[i];
            EXPECT_LE(differing, 4);
        }
    }
}

TEST(ControlLevels, CtrnoAsLastLineIsRefused)
{
    // Starts filled, so that the final check proves a refused call clears it. The line end after
    // @CTRNO in the first call does not count as a further line.
    QByteArray out = "previous";
    EXPECT_FALSE(toolcommon::rewriteControlLevel("*CTR\r\n@CTRNO\r\n", " 3", out));
    EXPECT_FALSE(toolcommon::rewriteControlLevel("*CTR\n@CTRNO", " 3", out));
    EXPECT_TRUE(out.isEmpty());
}

} // namespace
