// Argument lists for the suite's programs.
#include "shell/core/command_lines.h"

#include <gtest/gtest.h>

using namespace shell;

// Pins the argument list for each program: either one argument in which commas join folders and
// names, or separate arguments, as in the seasonal analysis, which gets one per file.
TEST(CommandLines, ArgumentLists)
{
    // Commas separate items; a folder with blanks stays one argument.
    EXPECT_EQ(graphProgramArguments("/s/KAVEL45", "/s/KAVEL45/My Maize", {"A.OPG", "PlantGro.OUT"}),
              QStringList{"/s/KAVEL45,/s/KAVEL45/My Maize,A.OPG,PlantGro.OUT"});
    EXPECT_EQ(seasonalAnalysisArguments({"A.OSU", "B.OSU"}), (QStringList{"A.OSU", "B.OSU"}));
    EXPECT_EQ(sequenceAnalysisArguments({"R.OSU"}), QStringList{"R.OSU"});
    EXPECT_TRUE(weatherManagerArguments().isEmpty());
    EXPECT_EQ(experimentBuilderArguments("/s", "/s/Maize", "KVDM0101.MZX"),
              QStringList{"/s,/s/Maize,KVDM0101.MZX"});
    // New takes the place of the experiment's file name, so the folders keep their positions in
    // front of it.
    EXPECT_EQ(newExperimentArguments("/s", "/s/Maize"), QStringList{"/s,/s/Maize,New"});
    EXPECT_EQ(soilBuilderArguments("/s", "/s/Soil", "KV.SOL", "KVDM000001"),
              QStringList{"/s,/s/Soil,KV.SOL,KVDM000001"});
    // No soil folder is passed here, so New is the second item.
    EXPECT_EQ(newSoilFileArguments("/s"), QStringList{"/s,New"});
    EXPECT_EQ(observedDataEditorArguments("/s/Maize/KVDM0101.MZT"),
              QStringList{"/s/Maize/KVDM0101.MZT"});
    EXPECT_EQ(sensitivityArguments("Maize.DBF"), QStringList{"Maize.DBF"});
}
