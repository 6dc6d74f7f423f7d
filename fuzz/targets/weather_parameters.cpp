// The weather manager's station parameter file (.PRM) as the generators read it, the monthly
// target file of the rescaled generator, and the variable list WEATHER.VAR. Sections that read
// are written and read again to the same lines; parameters that read drive each generator
// through a year, which ends with one record per day.
#include "formats/weather/dates.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"
#include "fuzz/recent_digests.h"
#include "weather_manager/core/generator.h"
#include "weather_manager/core/generator_variants.h"
#include "weather_manager/core/monthly_targets.h"
#include "weather_manager/core/prm_layout.h"
#include "weather_manager/core/raw_data.h"

#include "platform/text_io.h"

#include <algorithm>
#include <cstdint>

namespace
{

constexpr double MissingCode = -99.0;

using kavelfuzz::RecentDigests;

void mixRows(RecentDigests::Digest &digest, const std::vector<skyrel::MonthlyRow> &r,
             const std::vector<bool> &valid)
{
    digest.mix(std::uint64_t{r.size()});
    for (const skyrel::MonthlyRow &row : r)
        for (const double v : row)
            digest.mix(v);
    std::uint64_t bits = valid.size();
    for (std::size_t i = 0; i < valid.size(); ++i)
        if (valid[i])
            bits ^= std::uint64_t{1} << (i % 64);
    digest.mix(bits);
}

// A section read is written; that text read and written again gives the same lines.
void sectionSettles(const skyrel::PrmSection &section, const std::vector<skyrel::MonthlyRow> &read,
                    RecentDigests &settled)
{
    // The lines written depend on the rows alone: rows already seen to settle settle again.
    RecentDigests::Digest digest;
    mixRows(digest, read, {});
    if (!settled.isNew(digest))
        return;
    // Kept from input to input for their room: every read assigns all their rows.
    static std::vector<skyrel::MonthlyRow> rows;
    static std::vector<bool> complete;
    const auto written = skyrel::prmSectionLines(section, read, MissingCode);
    if (!skyrel::readPrmSection(written, section, rows, complete, MissingCode))
        kavelfuzz::fail(std::string(section.title) + " written does not read");
    if (skyrel::prmSectionLines(section, rows, MissingCode) != written)
        kavelfuzz::fail(std::string(section.title) + " does not settle when written again");
}

void oneYear(skyrel::StandardWeatherGenerator &generator, const char *what)
{
    const int first = weather::MonthIndex(2001, 1);
    const int last = weather::MonthIndex(2001, 12);
    int days = 0;
    generator.Generate(first, last, [&](const weather::DayRecord &) { ++days; });
    if (days != 365)
        kavelfuzz::fail(std::string(what) + " generated " + std::to_string(days) +
                        " days for a year");
}

// Parameters a generator has run a year with: the same parameters drive the same year.
bool newParameters(RecentDigests &ran, const skyrel::GeneratorParameters &p,
                   const skyrel::LowFrequencyParameters *l = nullptr)
{
    RecentDigests::Digest digest;
    mixRows(digest, p.rows, p.valid);
    digest.mix(std::uint64_t{p.hasXMeans});
    if (l)
        mixRows(digest, l->rows, l->valid);
    return ran.isNew(digest);
}

} // namespace

KAVEL_FUZZ_TARGET(weather_parameters)
{
    // Read from memory: the readers take the lines a file read gives, so the same text reaches
    // them without a file written and read again by each of them.
    const QString path = QStringLiteral("FUZZ.PRM");
    const std::vector<std::string> &lines = kavelfuzz::inputLines(data, size);
    // Each section is read once, by the reader the generators use where there is one, and its
    // rows are what is written back. Kept from input to input for their room.
    static std::vector<skyrel::MonthlyRow> averages, oldLayout;
    static std::vector<bool> averagesComplete, oldLayoutComplete;
    static RecentDigests averagesSettled, highSettled, lowSettled;
    if (skyrel::readPrmSection(lines, skyrel::averagesSection(), averages, averagesComplete,
                               MissingCode))
        sectionSettles(skyrel::averagesSection(), averages, averagesSettled);
    static skyrel::GeneratorParameters parameters;
    const bool hasParameters = parameters.read(lines, MissingCode);
    if (hasParameters) {
        // The parameters hold the section's rows as they stand, unless the section has the
        // layout of the files written before the X means rows, whose rows the reader moves.
        const std::vector<skyrel::MonthlyRow> *section = &parameters.rows;
        if (!parameters.hasXMeans) {
            skyrel::readPrmSection(lines, skyrel::highFrequencySection(), oldLayout,
                                   oldLayoutComplete, MissingCode);
            section = &oldLayout;
        }
        sectionSettles(skyrel::highFrequencySection(), *section, highSettled);
    }
    static skyrel::LowFrequencyParameters lowFrequency;
    const bool hasLowFrequency = lowFrequency.read(lines, MissingCode);
    if (hasLowFrequency)
        sectionSettles(skyrel::lowFrequencySection(), lowFrequency.rows, lowSettled);

    // The text as a monthly target file: its period is read first, as the rescaled generator
    // reads it on opening the file (without a period there is no file for it to open).
    skyrel::MonthlyTargetPeriod period;
    const bool hasPeriod = skyrel::readMonthlyTargetPeriod(lines, path, period).ok;

    const skyrel::MetConstants met;
    if (hasParameters) {
        static RecentDigests standardRan, variedRan;
        if (newParameters(standardRan, parameters)) {
            skyrel::StandardWeatherGenerator standard(parameters, 40.5, met);
            oneYear(standard, "the standard generator");
        }
        if (hasLowFrequency && newParameters(variedRan, parameters, &lowFrequency)) {
            skyrel::LowFrequencyWeatherGenerator varied(parameters, lowFrequency, 40.5, met);
            oneYear(varied, "the low-frequency generator");
        }
        if (hasPeriod) {
            // The averages as the section's read above left them: all missing without it.
            skyrel::RescaledWeatherGenerator rescaled(
                parameters, skyrel::LongTermMeans::fromAverages(averages, averagesComplete), 40.5,
                met);
            // The first month of the target file is generated, which draws that month and the
            // next (a target no month can meet costs a thousand draws of the month, so whole
            // years would make this the slowest step by far).
            if (rescaled.open(lines, path).ok) {
                int days = 0;
                const int first = rescaled.firstMonth();
                rescaled.Generate(first, std::min(rescaled.lastMonth(), first),
                                  [&](const weather::DayRecord &) { ++days; });
                if (days < 28)
                    kavelfuzz::fail("the rescaled generator gave less than a month");
            }
        }
    }
    skyrel::WeatherVarFile units;
    skyrel::readWeatherVar(lines, units);
    return 0;
}
