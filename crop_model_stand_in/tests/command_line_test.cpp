/*
 * Checks how parseCommandLine turns an argument list into module, run mode, batch file and control
 * file, and which lists it refuses. Accepted shapes run through one parameterized test that
 * compares each parsed field with a table row; refused shapes go through a plain loop. A last test
 * pins which run modes write a series summary.
 */
#include "crop_model_stand_in/core/command_line.h"

#include <gtest/gtest.h>

using namespace standin;

namespace
{

struct ParseCase {
    const char *name;
    QStringList args;
    QString module;
    char mode;
    QString batch;
    QString control;
    // True only where the arguments name no module and the parser has to supply one.
    bool moduleDefaulted;
};

// Empty on purpose: it only binds ParseCase to the parameterized test.
class CommandLineParse : public testing::TestWithParam<ParseCase>
{
};

TEST_P(CommandLineParse, TakesModuleModeBatchAndControlFile)
{
    const ParseCase &c = GetParam();
    CommandLine cl;
    const platform::Status st = parseCommandLine(c.args, cl);
    // ASSERT rather than EXPECT, so a refused line reports its own message and the field
    // comparisons below are not run on a half-filled result.
    ASSERT_TRUE(st.ok) << st.describe().toStdString();
    EXPECT_EQ(cl.module, c.module);
    EXPECT_EQ(runModeLetter(cl.mode), c.mode);
    EXPECT_EQ(cl.batchFile, c.batch);
    EXPECT_EQ(cl.controlFile, c.control);
    EXPECT_EQ(cl.moduleDefaulted, c.moduleDefaulted);
}

// The name of each row becomes part of the test name, so it has to be unique and made of letters
// and digits. The listRun row has no mode letter and expects 'B'; an empty control name means that
// none was passed. The text forms show that one argument may hold several parts, with double
// quotes keeping a path with blanks together.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CommandLineParse,
    testing::Values(
        ParseCase{"separate",
                  {"MZKAV045", "B", "KAVBatch.v45"},
                  "MZKAV045",
                  'B',
                  "KAVBatch.v45",
                  {},
                  false},
        ParseCase{"listRun", {"MZKAV045", "batch.run"}, "MZKAV045", 'B', "batch.run", {}, false},
        ParseCase{"withControlFile",
                  {"MZKAV045", "N", "KAVBatch.v45", "Rovanta045.CTR"},
                  "MZKAV045",
                  'N',
                  "KAVBatch.v45",
                  "Rovanta045.CTR",
                  false},
        ParseCase{"allInOneText",
                  {"MZKAV045 Q KAVBatch.v45 Rovanta045.CTR"},
                  "MZKAV045",
                  'Q',
                  "KAVBatch.v45",
                  "Rovanta045.CTR",
                  false},
        // The debugger passes the mode and batch file as one quoted text after the module.
        ParseCase{"debugForm",
                  {"MZKAV045", " E KAVBatch.v45"},
                  "MZKAV045",
                  'E',
                  "KAVBatch.v45",
                  {},
                  false},
        ParseCase{"lowerCaseMode",
                  {"MZKAV045", "s", "KAVBatch.v45"},
                  "MZKAV045",
                  'S',
                  "KAVBatch.v45",
                  {},
                  false},
        // A batch file in another folder keeps the blanks of its path as a separate argument.
        ParseCase{"pathWithBlanks",
                  {"MZKAV045", "B", "/data/my runs/KAVBatch.v45"},
                  "MZKAV045",
                  'B',
                  "/data/my runs/KAVBatch.v45",
                  {},
                  false},
        ParseCase{"quotedPathInOneText",
                  {"MZKAV045 B \"/data/my runs/x.v45\""},
                  "MZKAV045",
                  'B',
                  "/data/my runs/x.v45",
                  {},
                  false},
        ParseCase{"noModule", {"B", "KAVBatch.v45"}, "MZKAV045", 'B', "KAVBatch.v45", {}, true}),
    [](const testing::TestParamInfo<ParseCase> &info) { return std::string(info.param.name); });

TEST(CommandLine, RefusesWhatIsNotARunRequest)
{
    // The first entry is an empty argument list. Each of the others breaks a single rule, so a
    // failure points at that rule.
    const QStringList bad[] = {
        {},
        {"MZKAV045"},
        {"MZKAV045", "X", "KAVBatch.v45"},        // unknown mode
        {"MZKAV045 B"},                           // no batch file
        {"MZKAV045", "B", "a.v45", "b.CTR", "c"}, // too many
    };
    for (const QStringList &args : bad) {
        CommandLine cl;
        const platform::Status st = parseCommandLine(args, cl);
        EXPECT_FALSE(st.ok) << args.join(' ').toStdString();
        // A refusal has to carry a message as well, since a failed status alone would tell the
        // user nothing.
        EXPECT_FALSE(st.message.isEmpty());
    }
}

TEST(CommandLine, SeriesSummaryOnlyForSeasonalAndSequenceModes)
{
    EXPECT_TRUE(writesSeriesSummary(RunMode::Seasonal));
    EXPECT_TRUE(writesSeriesSummary(RunMode::Sequence));
    EXPECT_FALSE(writesSeriesSummary(RunMode::Batch));
    EXPECT_FALSE(writesSeriesSummary(RunMode::Sensitivity));
    EXPECT_FALSE(writesSeriesSummary(RunMode::Spatial));
}

} // namespace
