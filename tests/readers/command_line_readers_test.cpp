// One table of command lines read by every program that takes the comma-separated items: the
// items the one reading gives, and what the experiment builder, the quick experiment, the soil
// builder and the graph program make of them. The forms the shell writes read back as meant.
#include "experiment_builder/core/frame/start_command.h"
#include "graph_tool/core/start_up.h"
#include "quick_experiment/core/startup/startup.h"
#include "soil_builder/core/startup/start_values.h"
#include "tool_common/run/command_lines.h"

#include "platform/testsupport/gtest_print.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace
{

using EbMode = ostrel::frame::StartMode;
using HalvoMode = halvo::startup::StartMode;
using GraphKind = penvik::CommandLineKind;

// One row of the table: the arguments as a program's main would hand them over, then what each
// reader is expected to make of them. The rows fill the fields by position, so a new or moved
// field means changing every row; arguments and items share a type, and swapping those two would
// still compile.
struct Case {
    const char *name;
    QStringList arguments;
    // An empty place between commas keeps its position, so "suite,,New" gives three items with an
    // empty second one. A line of blanks gives one empty item, while no arguments give none.
    QStringList items;
    // Open takes a third item other than New. Fewer items, even a blank line, give New, and Splash
    // is left to a start without arguments.
    EbMode builder;
    // Joined from the second and third items: "a,b,c,d,e" gives "b/c". It stays empty when either
    // is empty or absent.
    QString builderFile; // the file the builder opens or names
    // The word New means nothing special here: suite,folder,New is OpenFile on folder/New, where
    // the builder has New. Without a folder or a third item the mode is MainOnly.
    HalvoMode quick;
    QString quickFile;
    bool soilStart;        // the soil builder takes the items
    // Always four entries, filled by position with "" for what is absent, so "suite,New" puts New
    // in the folder's place. All four are empty when soilStart is false.
    QStringList soilItems; // suite, folder, file, profile
    // Three or more items are Caller and two are NotEnough; Blank and Empty tell a line of blanks
    // from no arguments at all.
    GraphKind graph;
    // The items from the third on: "a,b,c,d,e" leaves c, d and e.
    QStringList graphFiles;
};

// The rows with blanks and with the whole line quoted spell these two paths out by hand, so a
// change here must be made there too.
const QString Suite = QStringLiteral("/s/KAVEL45");
const QString Maize = QStringLiteral("/s/KAVEL45/Maize");

std::vector<Case> cases()
{
    using toolcommon::run::experimentBuilderArguments;
    using toolcommon::run::newExperimentArguments;
    using toolcommon::run::newSoilFileArguments;
    using toolcommon::run::soilBuilderArguments;
    // Rows that call the toolcommon functions check a round trip from writer to readers; the
    // others are typed by hand. In the split row, "/my", "suite,/my" and "suite/Maize,A.MZX"
    // joined by single blanks become "/my suite,/my suite/Maize,A.MZX", which then splits at its
    // commas into the three items.
    return {
        {"suite,folder,file as the shell writes it",
         experimentBuilderArguments(Suite, Maize, "DEMO2601.MZX"),
         {Suite, Maize, "DEMO2601.MZX"},
         EbMode::Open,
         Maize + "/DEMO2601.MZX",
         HalvoMode::OpenFile,
         Maize + "/DEMO2601.MZX",
         true,
         {Suite, Maize, "DEMO2601.MZX", ""},
         GraphKind::Caller,
         {"DEMO2601.MZX"}},
        {"a new experiment as the shell writes it: suite,folder,New",
         newExperimentArguments(Suite, Maize),
         {Suite, Maize, "New"},
         EbMode::New,
         Maize + "/New",
         HalvoMode::OpenFile,
         Maize + "/New",
         true,
         {Suite, Maize, "New", ""},
         GraphKind::Caller,
         {"New"}},
        {"suite,,New",
         {Suite + ",,New"},
         {Suite, "", "New"},
         EbMode::New,
         "",
         HalvoMode::MainOnly,
         "",
         true,
         {Suite, "", "New", ""},
         GraphKind::Caller,
         {"New"}},
        {"a new soil file as the shell writes it",
         newSoilFileArguments(Suite),
         {Suite, "New"},
         EbMode::New,
         "",
         HalvoMode::MainOnly,
         "",
         true,
         {Suite, "New", "", ""},
         GraphKind::NotEnough,
         {}},
        {"a soil profile as the shell writes it",
         soilBuilderArguments(Suite, Suite + "/Soil", "DE.SOL", "DEMO260001"),
         {Suite, Suite + "/Soil", "DE.SOL", "DEMO260001"},
         EbMode::Open,
         Suite + "/Soil/DE.SOL",
         HalvoMode::OpenFile,
         Suite + "/Soil/DE.SOL",
         true,
         {Suite, Suite + "/Soil", "DE.SOL", "DEMO260001"},
         GraphKind::Caller,
         {"DE.SOL", "DEMO260001"}},
        {"blanks around the items",
         {"  /s/KAVEL45 , /s/KAVEL45/Maize ,  A.MZX  "},
         {Suite, Maize, "A.MZX"},
         EbMode::Open,
         Maize + "/A.MZX",
         HalvoMode::OpenFile,
         Maize + "/A.MZX",
         true,
         {Suite, Maize, "A.MZX", ""},
         GraphKind::Caller,
         {"A.MZX"}},
        {"a folder with a blank that a terminal split into two arguments",
         {"/my", "suite,/my", "suite/Maize,A.MZX"},
         {"/my suite", "/my suite/Maize", "A.MZX"},
         EbMode::Open,
         "/my suite/Maize/A.MZX",
         HalvoMode::OpenFile,
         "/my suite/Maize/A.MZX",
         true,
         {"/my suite", "/my suite/Maize", "A.MZX", ""},
         GraphKind::Caller,
         {"A.MZX"}},
        {"quoted items",
         {"\"/my suite\", \"/my suite/Maize\" ,\"A.MZX\""},
         {"/my suite", "/my suite/Maize", "A.MZX"},
         EbMode::Open,
         "/my suite/Maize/A.MZX",
         HalvoMode::OpenFile,
         "/my suite/Maize/A.MZX",
         true,
         {"/my suite", "/my suite/Maize", "A.MZX", ""},
         GraphKind::Caller,
         {"A.MZX"}},
        {"the whole line quoted",
         {"\"/s/KAVEL45,/s/KAVEL45/Maize,A.MZX\""},
         {Suite, Maize, "A.MZX"},
         EbMode::Open,
         Maize + "/A.MZX",
         HalvoMode::OpenFile,
         Maize + "/A.MZX",
         true,
         {Suite, Maize, "A.MZX", ""},
         GraphKind::Caller,
         {"A.MZX"}},
        {"a missing part: no file",
         {Suite + "," + Maize},
         {Suite, Maize},
         EbMode::New,
         "",
         HalvoMode::MainOnly,
         "",
         true,
         {Suite, Maize, "", ""},
         GraphKind::NotEnough,
         {}},
        {"five items: too many for the soil builder",
         {"a,b,c,d,e"},
         {"a", "b", "c", "d", "e"},
         EbMode::Open,
         "b/c",
         HalvoMode::OpenFile,
         "b/c",
         false,
         {"", "", "", ""},
         GraphKind::Caller,
         {"c", "d", "e"}},
        {"only blanks",
         {"   "},
         {""},
         EbMode::New,
         "",
         HalvoMode::MainOnly,
         "",
         false,
         {"", "", "", ""},
         GraphKind::Blank,
         {}},
        {"no command line",
         {},
         {},
         EbMode::Splash,
         "",
         HalvoMode::Splash,
         "",
         false,
         {"", "", "", ""},
         GraphKind::Empty,
         {}},
    };
}

TEST(CommandLineReaders, everyProgramReadsTheSameItems)
{
    for (const Case &c : cases()) {
        // Names the row in a failure message; the EXPECT checks let the remaining programs and
        // rows run after a mismatch.
        SCOPED_TRACE(c.name);
        const toolcommon::run::SuiteCommandLine line =
            toolcommon::run::readSuiteCommandLine(c.arguments);
        // The text keeps outer blanks and quotes; only the items lose them.
        EXPECT_EQ(line.text, c.arguments.join(QLatin1Char(' ')));
        EXPECT_EQ(line.items, c.items);

        const ostrel::frame::StartCommand builder =
            ostrel::frame::parseStartCommand(c.arguments, QStringLiteral("/default/KAVEL45"));
        EXPECT_EQ(builder.mode, c.builder);
        EXPECT_EQ(builder.startFilePath, c.builderFile);
        EXPECT_EQ(builder.commandLine, line.text); // recorded as received
        // The default folder stands in only when there are no arguments. A line of blanks is still
        // an argument, so there the suite folder is its empty first item.
        EXPECT_EQ(builder.suiteFolder,
                  c.arguments.isEmpty() ? QStringLiteral("/default/KAVEL45") : line.item(0));

        const halvo::startup::CommandLine quick = halvo::startup::parseCommandLine(c.arguments);
        EXPECT_EQ(quick.mode, c.quick);
        EXPECT_EQ(quick.startFilePath, c.quickFile);

        const druma::startup::StartValues soil = druma::startup::parseCommandLine(c.arguments);
        EXPECT_EQ(soil.CommandLineStart, c.soilStart);
        EXPECT_EQ(soil.commandLine, line.text);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((QStringList{soil.SuiteFolder, soil.SoilFolder, soil.StartFileName,
                               soil.StartProfileId}),
                  c.soilItems);

        const penvik::CommandLine graph = penvik::parseCommandLine(c.arguments);
        EXPECT_EQ(graph.kind, c.graph);
        EXPECT_EQ(graph.files, c.graphFiles);
        EXPECT_EQ(graph.text, line.text);
    }
}

} // namespace
