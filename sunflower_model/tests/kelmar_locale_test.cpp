// The model reads its input and weather files the same whatever the process's decimal
// separator.
#include "platform/testsupport/comma_locale.h"
#include "platform/testsupport/temp_suite.h"
#include "sunflower_model/core/dates.h"
#include "sunflower_model/core/input.h"
#include "sunflower_model/core/weather.h"

#include "platform/text_io.h"
#include "platform/years.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace kelmar;

namespace
{

// One pass over the demo files, kept so that a pass under each locale can be compared field by
// field. A row of days holds SRAD, TMAX, TMIN and RAIN in that order.
struct Read {
    SoilProfile soil;
    Management management;
    std::vector<std::array<double, 4>> days;
};

Read readDemo(const QString &folder)
{
    std::vector<std::string> lines;
    EXPECT_TRUE(platform::readTextLines(folder + "/KELMAR.INP", lines));
    State s;
    input::ReadSimulationInput(lines, "KELMAR.INP", s);
    // Soil and management are copied before the daily loop, so they hold what the input file gave.
    Read r{s.soil, s.management, {}};
    s.currentDate = s.controls.SDATE;
    for (int day = 0; day < 5; ++day) {
        dates::SplitYearDay(s.currentDate, s.currentYear, s.dayOfYear);
        dailyweather::supplyDailyWeather(s);
        r.days.push_back(
            {s.dayWeather.SRAD, s.dayWeather.TMAX, s.dayWeather.TMIN, s.dayWeather.RAIN});
        s.currentDate = dates::AddDays(s.currentDate, 1);
    }
    return r;
}

TEST(KelmarLocale, CommaDecimalLocaleReadsTheSameValues)
{
    const platform::ReferenceYearScope referenceYear(2026);
    testsupport::TempSuite suite{"Sunflower/KELMAR.INP", "Weather/DEMO2601.WTH"};
    const QString folder = suite.file(QStringLiteral("Sunflower"));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    // The reference pass has to run before the comma locale below comes into force.
    const Read underC = readDemo(folder);
    {
        testsupport::CommaDecimalLocale comma;
        if (!comma.active()) {
            // The skip leaves the test at once, so the working folder is put back here as well as
            // at the end.
            QDir::setCurrent(previous);
            GTEST_SKIP() << comma.reason();
        }
        const Read underComma = readDemo(folder);
        // Exact equality is meant: the same text must give the same bits.
        EXPECT_EQ(underComma.soil.LL, underC.soil.LL);
        EXPECT_EQ(underComma.soil.BD, underC.soil.BD);
        EXPECT_EQ(underComma.soil.OC, underC.soil.OC);
        EXPECT_EQ(underComma.soil.initialWater, underC.soil.initialWater);
        EXPECT_EQ(underComma.management.PPOP, underC.management.PPOP);
        EXPECT_EQ(underComma.days, underC.days);
    }
    // Two passes that both cut 1.38 down to 1 would agree with each other, so one value is pinned.
    EXPECT_DOUBLE_EQ(underC.soil.BD[0], 1.38); // the demo soil's first layer
    QDir::setCurrent(previous);
}

} // namespace
