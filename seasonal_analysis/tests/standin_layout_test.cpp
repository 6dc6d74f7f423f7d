// The crop-model stand-in's seasonal (mode N) summary on the demo's seasonal experiment reads
// as a seasonal data set: its layout fits the reader, so the demo opens something real.
#include "common/analysis/plot_data.h"
#include "formats/summary/dataset.h"

#include "crop_model_stand_in/core/run.h"
#include "platform/testsupport/temp_suite.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(StandInSeasonalLayout, DemoSeasonalRunReads)
{
    testsupport::TempSuite suite{"DATA.CDE",
                                 "Genotype/MZKAV045.CUL",
                                 "KAVELPRO.v45",
                                 "Maize/",
                                 "Pest/",
                                 "Seasonal/DEMO1001.SNX",
                                 "Soil/",
                                 "Spatial/",
                                 "Tools/Druma/",
                                 "Tools/Fentro/",
                                 "Tools/GLUE/",
                                 "Tools/Morvit/",
                                 "Tools/Olbrek/Demo/",
                                 "Weather/DEMO1010.WTH",
                                 "Weather/DEMO2601.WTH",
                                 "Weather/DEMO2701.WTH"};
    const QString folder = suite.file(QStringLiteral("Seasonal"));
    // The demo's seasonal experiment and its ten years of weather.
    ASSERT_TRUE(QFile::exists(QDir(folder).filePath("DEMO1001.SNX")));
    ASSERT_TRUE(QFile::exists(suite.file(QStringLiteral("Weather/DEMO1010.WTH"))));
    // The batch file as the simulation dialog writes it.
    std::vector<std::string> lines = {"$BATCH(SEASONAL)", "!",
                                      "@FILEX" + std::string(88, ' ') +
                                          "TRTNO     RP     SQ     OP     CO"};
    for (int trt = 1; trt <= 4; ++trt) {
        QByteArray line =
            QDir(folder).filePath(QStringLiteral("DEMO1001.SNX")).toLatin1().leftJustified(92, ' ');
        for (int v : {trt, 1, 0, 1, 0})
            line += QByteArray::number(v).rightJustified(7, ' ');
        lines.push_back(line.toStdString());
    }
    ASSERT_TRUE(platform::writeTextLines(QDir(folder).filePath("KAVBatch.v45"), lines).ok);
    const standin::RunSummary run =
        standin::runModel({"MZKAV045", "N", "KAVBatch.v45"}, folder, suite.path());
    ASSERT_EQ(run.exitCode, 0) << run.error.describe().toStdString();

    datacodes::SummaryVariables codes;
    ASSERT_TRUE(
        datacodes::ReadDataCDE(suite.path(), datacodes::SeasonalDescriptionWidth, codes).ok);
    summary::SeasonalDataSet data;
    const auto r = summary::readSummaryFile(QDir(folder).filePath("DEMO1001.OSU"), codes, data);
    ASSERT_TRUE(r.status.ok) << r.status.describe().toStdString();
    EXPECT_TRUE(r.notices.isEmpty());
    EXPECT_EQ(data.treatmentCount(), 4);
    EXPECT_EQ(data.replicationCount(), 10);
    EXPECT_EQ(data.runCount(), 40);
    EXPECT_EQ(data.experimentCode, "DEMO1001");
    EXPECT_EQ(data.treatments[3].name.trimmed(), "Auto-irrigated, 120");
    int hwah = -1;
    for (int i = 0; i < data.variableCount(); ++i)
        if (data.variables()[size_t(i)].code == "HWAH")
            hwah = i;
    ASSERT_GE(hwah, 0);
    const auto figures = analysis::treatmentStats(data, hwah);
    // The seasons differ, and water and nitrogen raise the yield.
    EXPECT_GT(figures[0].sd, 0);
    EXPECT_GT(figures[3].mean, figures[0].mean);
    // Dates keep their day of year: planting on day 120.
    EXPECT_EQ(data.treatmentValues(1, 0).front(), 120);
}
