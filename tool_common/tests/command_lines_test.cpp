// Argument lists for the suite's programs.
#include "tool_common/run/command_lines.h"

#include <gtest/gtest.h>

// Whole lists are compared, so a value split into two arguments fails just as wrong text does.
TEST(CommandLines, ArgumentLists)
{
    // Commas separate items; a folder with blanks stays one argument.
    EXPECT_EQ(toolcommon::run::graphProgramArguments("/s/KAVEL45", "/s/KAVEL45/My Maize",
                                                     {"A.OPG", "PlantGro.OUT"}),
              QStringList{"/s/KAVEL45,/s/KAVEL45/My Maize,A.OPG,PlantGro.OUT"});
    // Two names stay two arguments here, unlike the graph program's single string. The outer
    // parentheses keep the macro from taking the comma inside the braces as its own separator.
    EXPECT_EQ(toolcommon::run::seasonalAnalysisArguments({"A.OSU", "B.OSU"}),
              (QStringList{"A.OSU", "B.OSU"}));
    EXPECT_EQ(toolcommon::run::sequenceAnalysisArguments({"R.OSU"}), QStringList{"R.OSU"});
    EXPECT_TRUE(toolcommon::run::weatherManagerArguments().isEmpty());
    EXPECT_EQ(toolcommon::run::experimentBuilderArguments("/s", "/s/Maize", "KVDM0101.MZX"),
              QStringList{"/s,/s/Maize,KVDM0101.MZX"});
    // "New" stands where the file name would, so the reader still finds three items.
    EXPECT_EQ(toolcommon::run::newExperimentArguments("/s", "/s/Maize"),
              QStringList{"/s,/s/Maize,New"});
    EXPECT_EQ(toolcommon::run::soilBuilderArguments("/s", "/s/Soil", "KV.SOL", "KVDM000001"),
              QStringList{"/s,/s/Soil,KV.SOL,KVDM000001"});
    // The soil form has no folder item, so here "New" comes second, not third.
    EXPECT_EQ(toolcommon::run::newSoilFileArguments("/s"), QStringList{"/s,New"});
    EXPECT_EQ(toolcommon::run::observedDataEditorArguments("/s/Maize/KVDM0101.MZT"),
              QStringList{"/s/Maize/KVDM0101.MZT"});
    EXPECT_EQ(toolcommon::run::sensitivityArguments("Maize.DBF"), QStringList{"Maize.DBF"});
}
