// The writers whose numbers go through the one decimal rounding write the demo's numbers as the
// demo files hold them, byte for byte, and round as they always have at the edges.
#include "calibration/core/nearest/estimate.h"
#include "formats/weather/dates.h"
#include "formats/weather/weather_values.h"
#include "fourier_generator/core/climate_file.h"
#include "fourier_generator/core/estimate.h"
#include "fourier_generator/core/weatherfile.h"
#include "sensitivity_analysis/core/levels.h"
#include "shell/core/co2_record.h"
#include "weather_manager/core/generator.h"

#include "platform/fixed_format.h"
#include "platform/text_io.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

const QString demo = QStringLiteral(KAVEL_SOURCE_DIR "/demo/");

std::vector<std::string> linesOf(const QString &path)
{
    std::vector<std::string> lines;
    EXPECT_TRUE(platform::readTextLines(path, lines).ok) << path.toStdString();
    return lines;
}

} // namespace

TEST(DemoRounding, CarbonDioxideRecordRowsAreTheDemoRows)
{
    int rows = 0;
    for (const std::string &line : linesOf(demo + "StdData/CO2045.WDA")) {
        if (line.empty() || line[0] == '*' || line[0] == '!' || line[0] == '@')
            continue;
        const std::vector<std::string> w = platform::fixed::words(line);
        ASSERT_EQ(w.size(), 3u) << line;
        int year = 0, day = 0;
        double value = 0;
        ASSERT_TRUE(platform::fixed::parseInt(w[0], year) && platform::fixed::parseInt(w[1], day) &&
                    platform::fixed::parseDouble(w[2], value));
        EXPECT_EQ(shell::co2DataRow(year, day, value).toStdString(), platform::rightTrimmed(line));
        ++rows;
    }
    EXPECT_GT(rows, 0);
    // 315.125 is a binary half: to even, as the C library's "%7.2f" wrote it; 315.135 lies below
    // its half in binary; -0.001 keeps its sign, as it always did.
    EXPECT_EQ(shell::co2DataRow(1958, 74, 315.125), "  1958    74 315.12");
    EXPECT_EQ(shell::co2DataRow(1958, 74, 315.135), "  1958    74 315.13");
    EXPECT_EQ(shell::co2DataRow(1958, 74, -0.001), "  1958    74  -0.00");
}

TEST(DemoRounding, FourierClimateFileOfTheDemoIsTheKeptFile)
{
    wxgen::weatherfile::DailyFile file;
    std::string error;
    wxgen::climatefile::Parameters p;
    ASSERT_TRUE(wxgen::weatherfile::read(demo + "Weather/Spectral/DEMV9109.WTH", file, error));
    ASSERT_TRUE(wxgen::estimate::estimate(file, "DEMV", p, {}, error)) << error;
    const std::vector<std::string> written = wxgen::climatefile::write(p);
    const std::vector<std::string> kept =
        linesOf(QStringLiteral(KAVEL_SOURCE_DIR "/fourier_generator/tests/data/DEMV.cli"));
    ASSERT_EQ(written.size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(written[i], kept[i]) << "line " << i + 1;
    EXPECT_EQ(wxgen::climatefile::fitted(0.125, 6, 2), "  0.12");
    EXPECT_EQ(wxgen::climatefile::fitted(7.4749999999999996, 6, 2), "  7.47");
    EXPECT_EQ(wxgen::climatefile::fitted(-0.001, 6, 2), " -0.00");
}

TEST(DemoRounding, GeneratedWeatherLinesWriteTheDemoValues)
{
    // The demo's daily values have one decimal: a generated line shows each as the file does.
    int days = 0;
    bool data = false;
    for (const std::string &line : linesOf(demo + "Weather/DEMV9101.WTH")) {
        if (line.rfind("@DATE", 0) == 0) {
            data = true;
            continue;
        }
        if (!data || line.size() < 29)
            continue;
        weather::DayRecord d;
        d.date = weather::YearDayToDate(1991, static_cast<std::uint16_t>(days + 1));
        std::string expected = "91" + std::string(platform::fixed::columns(line, 3, 5));
        expected = platform::fixed::rightIn(std::to_string(std::stoi(expected)), 5) + ' ';
        int k = 0;
        for (weather::Variable v : {weather::SRAD, weather::TMAX, weather::TMIN, weather::RAIN}) {
            const std::string field(platform::fixed::columns(line, 6 + 6 * k, 11 + 6 * k));
            ASSERT_TRUE(platform::fixed::parseDouble(field, d.values[v])) << line;
            d.flags[v] = 'G';
            expected += platform::fixed::rightIn(platform::fixed::trimmed(field), 5) + 'G';
            ++k;
        }
        EXPECT_EQ(skyrel::wtdLine(d), expected) << line;
        ++days;
    }
    EXPECT_EQ(days, 365);
}

TEST(DemoRounding, SensitivityLevelsAndCalibrationCoefficients)
{
    // By hand: 0.1 steps from 5 are 5.00, 5.10, ... (no binary error shows). The binary value is
    // rounded, halves away from zero: 2.675, 2.775 and 700.05 lie below their halves in binary
    // (2.67499999999999982..., 2.77499999999999991..., 700.04999999999995...), 180.25 is one and
    // 0.005 lies above (0.00500000000000000010...).
    const castiv::Levels population = castiv::populationLevels(5, 0.1, 3);
    ASSERT_TRUE(population.status.ok);
    ASSERT_EQ(population.texts.size(), 4);
    EXPECT_TRUE(population.texts[1].startsWith(QStringLiteral("  5.10")))
        << population.texts[1].toStdString();
    EXPECT_TRUE(population.texts[3].startsWith(QStringLiteral("  5.30")))
        << population.texts[3].toStdString();
    const castiv::Levels coefficient =
        castiv::coefficientLevels(2.675, 0.1, 1, 2, QStringLiteral("P1"));
    ASSERT_TRUE(coefficient.status.ok);
    EXPECT_TRUE(coefficient.texts[0].startsWith(QStringLiteral("  2.67")))
        << coefficient.texts[0].toStdString();
    EXPECT_TRUE(coefficient.texts[1].startsWith(QStringLiteral("  2.77")))
        << coefficient.texts[1].toStdString();
    EXPECT_EQ(calibration::nearest::formatCoefficients({180.25, 0.3, 700.05, 800, 2.675, 0.005}),
              (QStringList{"180.3", "0.300", "700.0", "800.0", "2.67", "0.01"}));
}
