// The soil and weather lists of the factor pages, on the demo suite and hand-made files.
#include "platform/testsupport/temp_suite.h"
#include "platform/text_io.h"
#include "sensitivity_analysis/core/factor_lists.h"
#include "sensitivity_analysis/core/levels.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace castiv;

// Reads the choices for the soil and weather pages from a temporary copy of some demo files, plus
// two weather files written by the test. soilProfiles and weatherFiles take a folder and add what
// goes wrong to one shared notice list, which must still be empty after both scans. The weather
// entry is then followed one step further, into the level text and back to the value for the
// experiment's field.
TEST(FactorLists, SoilProfilesAndWeatherFiles)
{
    testsupport::TempSuite suite{
        "Soil/DE.SOL",          "Soil/SOIL.SOL",        "Weather/DEMO1010.WTH",
        "Weather/DEMO2601.WTH", "Weather/DEMO2701.WTH", "Weather/DEMV0001.WTH",
        "Weather/DEMV9101.WTH", "Weather/DEMV9201.WTH", "Weather/DEMV9301.WTH",
        "Weather/DEMV9401.WTH", "Weather/DEMV9501.WTH", "Weather/DEMV9601.WTH",
        "Weather/DEMV9701.WTH", "Weather/DEMV9801.WTH", "Weather/DEMV9901.WTH"};
    platform::Notices problems;
    const std::vector<SoilEntry> soils = soilProfiles(suite.file(QStringLiteral("Soil")), problems);
    ASSERT_FALSE(soils.empty());
    // Profile and file name must match in the same entry; the file name is compared without regard
    // to letter case.
    bool demo = false;
    for (const SoilEntry &s : soils)
        demo = demo || (s.profile == QLatin1String("DEMO260001") &&
                        s.fileName.compare(QLatin1String("DE.SOL"), Qt::CaseInsensitive) == 0);
    EXPECT_TRUE(demo);

    const QString weather = suite.file(QStringLiteral("Weather"));
    // A "*WEATHER" line without ":" lists an empty location; a file without one is left out.
    ASSERT_TRUE(platform::writeTextLines(QDir(weather).filePath("NOCO2601.WTH"),
                                         {"*WEATHER DATA", "@DATE  SRAD"})
                    .ok);
    ASSERT_TRUE(
        platform::writeTextLines(QDir(weather).filePath("NONE2601.WTH"), {"@DATE  SRAD"}).ok);
    platform::CancellableFeedback feedback;
    const std::vector<WeatherEntry> files = weatherFiles(weather, problems, &feedback);
    QStringList names;
    for (const WeatherEntry &w : files)
        names << w.fileName;
    EXPECT_TRUE(names.contains(QStringLiteral("DEMO2601.WTH")));
    EXPECT_FALSE(names.contains(QStringLiteral("NONE2601.WTH")));
    for (const WeatherEntry &w : files)
        if (w.fileName == QLatin1String("NOCO2601.WTH")) {
            // The file's text names no station, so this comes from the file name.
            EXPECT_EQ(w.station, QStringLiteral("NOCO"));
            EXPECT_TRUE(w.location.isEmpty());
            // Its level text carries the file name's first 8 characters to the field.
            EXPECT_EQ(levelValue(VariedFactor::WeatherStation, weatherLevel(w.station, w.fileName)),
                      QStringLiteral("NOCO2601"));
        }
    // Leaving out NONE2601.WTH is silent: a file without a "*WEATHER" line gives no notice.
    EXPECT_TRUE(problems.isEmpty());
    // A missing folder gives an empty list.
    EXPECT_TRUE(weatherFiles(suite.file(QStringLiteral("none")), problems).empty());
}
