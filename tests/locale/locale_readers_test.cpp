// Files written with '.' read to the same values whatever the process's decimal separator.
#include "formats/soil/soil_file.h"
#include "formats/weather/daily_weather_file.h"
#include "platform/testsupport/comma_locale.h"
#include "platform/testsupport/temp_suite.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

// The read is checked with EXPECT_TRUE because a function that returns a value cannot use
// ASSERT_TRUE. A file that does not open marks the test failed, names itself, and gives an empty
// array.
QByteArray demoBytes(const QString &relative)
{
    QFile file(testsupport::demoFolder() + "/" + relative);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return file.readAll();
}

TEST(LocaleReaders, SoilAndDailyWeatherFilesUnderACommaLocale)
{
    const auto soilC = soilfile::readSoilBytes(demoBytes("Soil/DE.SOL"), "DE.SOL");
    weather::DailyFileData weatherC;
    const QString weatherPath = testsupport::demoFolder() + "/Weather/DEMO2601.WTH";
    ASSERT_TRUE(weather::readDailyFile(weatherPath, "@DATE", weatherC));
    // Without these two checks, readers that found nothing would agree with themselves under both
    // separators.
    ASSERT_FALSE(soilC.document.profiles.empty());
    ASSERT_FALSE(weatherC.days.empty());

    testsupport::CommaDecimalLocale comma;
    // The first reading, made before the switch, has been checked by now; only the comparison is
    // skipped.
    if (!comma.active())
        GTEST_SKIP() << comma.reason();
    const auto soilComma = soilfile::readSoilBytes(demoBytes("Soil/DE.SOL"), "DE.SOL");
    EXPECT_TRUE(soilComma.document.profiles == soilC.document.profiles);
    weather::DailyFileData weatherComma;
    ASSERT_TRUE(weather::readDailyFile(weatherPath, "@DATE", weatherComma));
    // The loop indexes both lists by the same k, so a difference in length must stop the test
    // here.
    ASSERT_EQ(weatherComma.days.size(), weatherC.days.size());
    for (size_t k = 0; k < weatherC.days.size(); ++k) {
        EXPECT_EQ(weatherComma.days[k].date, weatherC.days[k].date) << k;
        EXPECT_EQ(weatherComma.days[k].values, weatherC.days[k].values) << k;
    }
}

} // namespace
