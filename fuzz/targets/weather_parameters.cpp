// The weather manager's station parameter file (.PRM) as the generators read it, the monthly
// target file of the rescaled generator, and the variable list WEATHER.VAR. Sections that read
// are written and read again to the same lines; parameters that read drive each generator
// through a year, which ends with one record per day.
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"
#include "weather_manager/core/dates.h"
#include "weather_manager/core/generator.h"
#include "weather_manager/core/generator_variants.h"
#include "weather_manager/core/monthly_targets.h"
#include "weather_manager/core/prm_layout.h"
#include "weather_manager/core/raw_data.h"

#include "platform/text_io.h"

namespace
{

constexpr double MissingCode = -99.0;

// A section that reads is written; that text read and written again gives the same lines.
void sectionSettles(const std::vector<std::string> &lines, const weather::PrmSection &section)
{
    // Kept from input to input for their room: every read assigns all their rows.
    static std::vector<weather::MonthlyRow> rows;
    static std::vector<bool> complete;
    if (!weather::readPrmSection(lines, section, rows, complete, MissingCode))
        return;
    const auto written = weather::prmSectionLines(section, rows, MissingCode);
    if (!weather::readPrmSection(written, section, rows, complete, MissingCode))
        kavelfuzz::fail(std::string(section.title) + " written does not read");
    const auto again = weather::prmSectionLines(section, rows, MissingCode);
    if (!weather::readPrmSection(again, section, rows, complete, MissingCode) ||
        weather::prmSectionLines(section, rows, MissingCode) != again)
        kavelfuzz::fail(std::string(section.title) + " does not settle when written again");
}

void oneYear(weather::StandardWeatherGenerator &generator, const char *what)
{
    const int first = weather::MonthIndex(2001, 1);
    const int last = weather::MonthIndex(2001, 12);
    int days = 0;
    generator.Generate(first, last, [&](const weather::DayRecord &) { ++days; });
    if (days != 365)
        kavelfuzz::fail(std::string(what) + " generated " + std::to_string(days) +
                        " days for a year");
}

} // namespace

KAVEL_FUZZ_TARGET(weather_parameters)
{
    // Read from memory: the readers take the lines a file read gives, so the same text reaches
    // them without a file written and read again by each of them.
    const QString path = QStringLiteral("FUZZ.PRM");
    const std::vector<std::string> &lines = kavelfuzz::inputLines(data, size);
    sectionSettles(lines, weather::averagesSection());
    sectionSettles(lines, weather::highFrequencySection());
    sectionSettles(lines, weather::lowFrequencySection());

    const weather::MetConstants met;
    weather::GeneratorParameters parameters;
    if (parameters.read(lines, MissingCode)) {
        weather::StandardWeatherGenerator standard(parameters, 40.5, met);
        oneYear(standard, "the standard generator");
        weather::LowFrequencyParameters lowFrequency;
        if (lowFrequency.read(lines, MissingCode)) {
            weather::LowFrequencyWeatherGenerator varied(parameters, lowFrequency, 40.5, met);
            oneYear(varied, "the low-frequency generator");
        }
        std::vector<weather::MonthlyRow> averages;
        std::vector<bool> complete;
        weather::readPrmSection(lines, weather::averagesSection(), averages, complete, MissingCode);
        weather::RescaledWeatherGenerator rescaled(
            parameters, weather::LongTermMeans::fromAverages(averages, complete), 40.5, met);
        // The same text as a monthly target file; a short period is generated.
        if (rescaled.open(lines, path).ok) {
            const auto &p = rescaled.period();
            if (p.stopYear - p.startYear <= 2) {
                int days = 0;
                rescaled.Generate(rescaled.firstMonth(), rescaled.lastMonth(),
                                  [&](const weather::DayRecord &) { ++days; });
                if (days < 28)
                    kavelfuzz::fail("the rescaled generator gave less than a month");
            }
        }
    }
    weather::MonthlyTargetPeriod period;
    (void)weather::readMonthlyTargetPeriod(lines, path, period);
    weather::WeatherVarFile units;
    weather::readWeatherVar(lines, units);
    return 0;
}
