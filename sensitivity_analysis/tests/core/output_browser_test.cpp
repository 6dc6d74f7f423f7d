// The output browser's Plot: what is sent to the graph program and what is refused.
#include "sensitivity_analysis/core/output_browser.h"

#include <gtest/gtest.h>

using namespace castiv;

// Runs plotOutputFiles over chosen file names and checks the resulting decision: either a message
// that refuses the plot, or a program with arguments and folder. The function is told whether the
// graph program exists, so no file or process is needed.
TEST(OutputBrowser, PlotCases)
{
    const QString graph = QStringLiteral("/s/Tools/Penvik/Penvik");
    // The first file left after dropping names such as Summary.OUT and soilwatbal.out decides the
    // form. An .OUT file first gives one comma-joined argument: suite folder, work folder, then
    // the files. An .OSU file first passes each name as its own argument.
    const struct {
        QStringList chosen;
        bool graphExists;
        const char *message;
        QStringList arguments;
    } cases[] = {
        {{"Summary.OUT", "Run.OEV"}, true, "No graphable files were selected.", {}},
        {{"Sens.SNS", "PlantGro.OUT"},
         true,
         "No target application was found for file extension .SNS.",
         {}},
        {{"Overview.OUT"}, true, "Application Overview files can not be analyzed.", {}},
        {{"PlantGro.OUT"}, false, "No target application was found for file extension .OUT.", {}},
        {{"Summary.OUT", "PlantGro.OUT", "Weather.OUT"},
         true,
         "",
         {"/s,/s/SensWork,PlantGro.OUT,Weather.OUT"}},
        {{"DEMO2601.OSU", "PlantGro.OUT"}, true, "", {"DEMO2601.OSU", "PlantGro.OUT"}},
        {{"PlantGro.OUT", "DEMO2601.OSU"}, true, "", {"/s,/s/SensWork,PlantGro.OUT,DEMO2601.OSU"}},
        {{"soilwatbal.out", "ET.OUT"}, true, "", {"/s,/s/SensWork,ET.OUT"}},
    };
    for (const auto &c : cases) {
        const PlotDecision d = plotOutputFiles(c.chosen, QStringLiteral("/s"),
                                               QStringLiteral("/s/SensWork"), graph, c.graphExists);
        EXPECT_EQ(d.message, QLatin1String(c.message)) << c.chosen.join(' ').toStdString();
        EXPECT_EQ(d.arguments, c.arguments) << c.chosen.join(' ').toStdString();
        // An empty message means the plot goes ahead; program and folder are compared just then.
        if (d.message.isEmpty()) {
            EXPECT_EQ(d.program, graph);
            EXPECT_EQ(d.folder, QStringLiteral("/s/SensWork"));
        }
    }
}
