// Default simulation controls: the demo files, and the fall-back to the built-in values.
#include "common/experiment_tables/simctl/sim_defaults.h"

#include "platform/testsupport/temp_suite.h"
#include "platform/text_io.h"

#include <functional>
#include <gtest/gtest.h>

using namespace exptables;

namespace
{

QString demoProgramFolder()
{
    return testsupport::demoFolder() + QStringLiteral("/Tools/Ostrel");
}

std::vector<std::string> demoLines()
{
    std::vector<std::string> lines;
    EXPECT_TRUE(platform::readTextLines(demoProgramFolder() + "/Simulate.def", lines).ok);
    return lines;
}

TEST(ReadSimDefaults, DemoFilesHoldTheBuiltInValues)
{
    for (auto type : {ExperimentFileType::Experimental, ExperimentFileType::Sequence,
                      ExperimentFileType::Seasonal, ExperimentFileType::Spatial}) {
        SimDefaults d = ReadSimDefaults(demoProgramFolder(), type, {});
        SimDefaults expected = builtInSimDefaults();
        // The file's columns give what stands there: the start date right-aligned, the title as
        // far as the line goes.
        EXPECT_EQ(d.YRSIM, "  -99");
        EXPECT_TRUE(d.TITSIM.startsWith("Default ")) << d.TITSIM.toStdString();
        d.YRSIM = expected.YRSIM;
        d.TITSIM = expected.TITSIM;
        EXPECT_EQ(d, expected) << simDefaultsFileName(type).toStdString();
    }
}

TEST(ReadSimDefaults, ValuesComeFromTheirColumns)
{
    auto lines = demoLines();
    // GENERAL is line 4 of the demo file (after a comment, "*SIMULATION CONTROLS", header).
    lines[3].replace(18, 2, " 5"); // NYERS
    lines[3].replace(31, 1, "N");  // START
    lines[3].resize(71, ' ');
    lines[3] += "MZCER";               // SMODEL, from column 72
    lines[17].replace(51, 5, "  .75"); // IREFF of the automatic irrigation
    bool builtIn = true;
    const SimDefaults d = readSimDefaultsLines(
        lines, [](const QString &code) { return code == "MZCER" ? code : QString(); }, &builtIn);
    EXPECT_FALSE(builtIn);
    EXPECT_EQ(d.NYRS, 5);
    EXPECT_EQ(d.ISIMI, "N");
    EXPECT_EQ(d.Crop_Model, "MZCER");
    EXPECT_FLOAT_EQ(d.EFFIRR, 0.75f);
}

TEST(ReadSimDefaults, FailuresGiveEveryBuiltInValue)
{
    struct Case {
        const char *name;
        std::function<void(std::vector<std::string> &)> change;
    };
    const Case cases[] = {
        {"no_sim_line", [](auto &l) { l[1] = "*sim controls"; }},
        {"blank_nswit", [](auto &l) { l[7].replace(61, 1, " "); }},
        {"ends_before_residues", [](auto &l) { l.resize(21); }},
        {"thirty_one_lines", [](auto &l) { l.resize(31, "! padding"); }},
    };
    for (const auto &c : cases) {
        auto lines = demoLines();
        lines[3].replace(18, 2, " 7"); // a value that must not survive a failure
        c.change(lines);
        bool builtIn = false;
        const SimDefaults d = readSimDefaultsLines(lines, {}, &builtIn);
        EXPECT_TRUE(builtIn) << c.name;
        EXPECT_EQ(d, builtInSimDefaults()) << c.name;
    }
    EXPECT_EQ(ReadSimDefaults("/no/such/folder", ExperimentFileType::Experimental, {}),
              builtInSimDefaults());
}

TEST(ReadSimDefaults, EmptyLinesBeforeTheBlockArePassedOver)
{
    auto lines = demoLines();
    lines[3].replace(18, 2, " 4");
    auto withEmpty = lines;
    withEmpty.insert(withEmpty.begin() + 2, std::string());
    bool builtIn = true;
    EXPECT_EQ(readSimDefaultsLines(withEmpty, {}, &builtIn).NYRS, 4);
    EXPECT_FALSE(builtIn);
    // A line of blanks is not empty: it starts the block, and the data lines no longer match.
    auto withBlanks = lines;
    withBlanks.insert(withBlanks.begin() + 2, std::string("   "));
    EXPECT_EQ(readSimDefaultsLines(withBlanks, {}, &builtIn), builtInSimDefaults());
    EXPECT_TRUE(builtIn);
}

TEST(ReadSimDefaults, BlankNumberColumnsReadAsZero)
{
    auto lines = demoLines();
    lines[15].replace(27, 5, "     "); // PH2OL blank
    const SimDefaults d = readSimDefaultsLines(lines, {});
    EXPECT_EQ(d.SWPLTL, 0.0f);
    EXPECT_EQ(d.SWPLTH, 100.0f);
}

} // namespace
