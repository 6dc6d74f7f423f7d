// Argument lists for the suite's programs and the routing of selected model outputs.
#include "command_lines.h"
#include "test_helpers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace shell;
using shelltest::writeFile;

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
    EXPECT_EQ(newExperimentArguments("/s", "/s/Maize"), QStringList{"/s,/s/Maize,New"});
    EXPECT_EQ(soilBuilderArguments("/s", "/s/Soil", "KV.SOL", "KVDM000001"),
              QStringList{"/s,/s/Soil,KV.SOL,KVDM000001"});
    EXPECT_EQ(newSoilFileArguments("/s"), QStringList{"/s,New"});
    EXPECT_EQ(observedDataEditorArguments("/s/Maize/KVDM0101.MZT"),
              QStringList{"/s/Maize/KVDM0101.MZT"});
    EXPECT_EQ(sensitivityArguments("Maize.DBF"), QStringList{"Maize.DBF"});
}

TEST(CommandLines, RoutingOfSelectedOutputs)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    // Columns 20-21 of a summary output's first line tell sequence runs from seasonal ones.
    writeFile(dir.filePath("ROT0101.OSU"), "*SUMMARY : KVRT0101SQ ROTATION\r\n");
    writeFile(dir.filePath("SEAS0101.OSU"), "*SUMMARY : KVSE0101SN SEASONAL\r\n");
    const QString suite = "/s/KAVEL45";
    const struct {
        const char *name;
        QStringList selected;
        OutputProgram program;
        QStringList arguments;
        QString message;
    } cases[] = {
        {"bookkeeping files only", {"SUMMARY.OUT", "KVDM0101.OOV", "warning.out"},
         OutputProgram::None, {}, "No graphable files were selected."},
        {"the first file decides", {"Summary.OUT", "PlantGro.OUT", "ROT0101.OSU"},
         OutputProgram::Graphics, {suite + "," + folder + ",PlantGro.OUT,ROT0101.OSU"}, ""},
        {"experiment output", {"KVDM0101.OPG"}, OutputProgram::Graphics,
         {suite + "," + folder + ",KVDM0101.OPG"}, ""},
        {"sequence summary", {"ROT0101.OSU"}, OutputProgram::Sequence, {"ROT0101.OSU"}, ""},
        {"seasonal summary", {"SEAS0101.OSU", "ROT0101.OSU"}, OutputProgram::Seasonal,
         {"SEAS0101.OSU", "ROT0101.OSU"}, ""},
        {"summary that cannot be read", {"MISSING.OSU"}, OutputProgram::Seasonal,
         {"MISSING.OSU"}, ""},
        {"sensitivity summary", {"sens.sns"}, OutputProgram::Seasonal, {"sens.sns"}, ""},
        {"unknown extension", {"notes.txt"}, OutputProgram::None, {},
         "No target application was found for file extension .TXT."},
        {"overview outside the application folders", {"OVERVIEW.OUT"}, OutputProgram::None, {},
         "Application Overview files can not be analyzed."},
    };
    for (const auto &c : cases) {
        const OutputRoute r = PlotOutputFiles(c.selected, folder, suite);
        EXPECT_EQ(r.program, c.program) << c.name;
        EXPECT_EQ(r.arguments, c.arguments) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
    }
    const OutputRoute overview = PlotOutputFiles({"Overview.OUT"}, folder, suite, {folder});
    EXPECT_EQ(overview.program, OutputProgram::Graphics)
        << "an overview of the seasonal or sequence folder is passed on";
}

TEST(CommandLines, PlotSingleFile)
{
    const QString suite = "/s/KAVEL45";
    const struct {
        const char *file;
        const char *node;
        OutputProgram program;
        QStringList arguments;
        QString message;
    } cases[] = {
        {"/d/KVDM0101.OPG", "Maize        ", OutputProgram::Graphics,
         {suite + ",/d,KVDM0101.OPG"}, ""},
        {"/d/KVDM0101.MZT", "Maize", OutputProgram::Graphics, {suite + ",/d,KVDM0101.MZT"}, ""},
        {"/d/KVDM0101.MZA", "Maize", OutputProgram::None, {}, "Can not plot this file."},
        {"/d/R.osu", "Sequence", OutputProgram::Sequence, {"R.osu"}, ""},
        {"/d/S.OSU", "Spatial", OutputProgram::Seasonal, {"S.OSU"}, ""},
        {"/d/S.OSU", "Maize", OutputProgram::Graphics, {suite + ",/d,S.OSU"}, ""},
        {"/d/overview.out", "Seasonal", OutputProgram::None, {},
         "Application Overview files can not be analyzed."},
        {"/d/OVERVIEW.OUT", "Maize", OutputProgram::None, {}, "Can not plot this file."},
    };
    for (const auto &c : cases) {
        const OutputRoute r = Plotfile(c.file, c.node, suite);
        EXPECT_EQ(r.program, c.program) << c.file << " " << c.node;
        EXPECT_EQ(r.arguments, c.arguments) << c.file << " " << c.node;
        EXPECT_EQ(r.message, c.message) << c.file << " " << c.node;
    }
}
