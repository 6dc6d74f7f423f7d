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

#include <algorithm>
#include <array>
#include <cstdint>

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
    if (weather::prmSectionLines(section, rows, MissingCode) != written)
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

// Parameters a generator has run a year with, as 64-bit digests in a ring of fixed size: most
// mutations leave the generators' sections alone, and the same parameters drive the same year.
class RecentParameters
{
public:
    // True (and remembered) when these parameters are not among the recent ones.
    bool isNew(const weather::GeneratorParameters &p,
               const weather::LowFrequencyParameters *l = nullptr)
    {
        std::uint64_t h = 1469598103934665603ULL;
        const auto mix = [&h](const void *bytes, std::size_t n) {
            const auto *b = static_cast<const unsigned char *>(bytes);
            for (std::size_t i = 0; i < n; ++i)
                h = (h ^ b[i]) * 1099511628211ULL;
        };
        const auto rows = [&](const std::vector<weather::MonthlyRow> &r,
                              const std::vector<bool> &valid) {
            const std::size_t n = r.size();
            mix(&n, sizeof n);
            if (n)
                mix(r.data(), n * sizeof(weather::MonthlyRow));
            for (const bool v : valid)
                mix(&v, 1);
        };
        rows(p.rows, p.valid);
        mix(&p.hasXMeans, 1);
        if (l)
            rows(l->rows, l->valid);
        for (const std::uint64_t seen : m_seen)
            if (seen == h)
                return false;
        m_seen[m_next] = h;
        m_next = (m_next + 1) % m_seen.size();
        return true;
    }

private:
    std::array<std::uint64_t, 1024> m_seen{};
    std::size_t m_next = 0;
};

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
        static RecentParameters standardRan, variedRan;
        if (standardRan.isNew(parameters)) {
            weather::StandardWeatherGenerator standard(parameters, 40.5, met);
            oneYear(standard, "the standard generator");
        }
        weather::LowFrequencyParameters lowFrequency;
        if (lowFrequency.read(lines, MissingCode) && variedRan.isNew(parameters, &lowFrequency)) {
            weather::LowFrequencyWeatherGenerator varied(parameters, lowFrequency, 40.5, met);
            oneYear(varied, "the low-frequency generator");
        }
        std::vector<weather::MonthlyRow> averages;
        std::vector<bool> complete;
        weather::readPrmSection(lines, weather::averagesSection(), averages, complete, MissingCode);
        weather::RescaledWeatherGenerator rescaled(
            parameters, weather::LongTermMeans::fromAverages(averages, complete), 40.5, met);
        // The same text as a monthly target file; its first month is generated, which draws
        // that month and the next (a target no month can meet costs a thousand draws of the
        // month, so whole years would make this the slowest step by far).
        if (rescaled.open(lines, path).ok) {
            int days = 0;
            const int first = rescaled.firstMonth();
            rescaled.Generate(first, std::min(rescaled.lastMonth(), first),
                              [&](const weather::DayRecord &) { ++days; });
            if (days < 28)
                kavelfuzz::fail("the rescaled generator gave less than a month");
        }
    }
    weather::MonthlyTargetPeriod period;
    (void)weather::readMonthlyTargetPeriod(lines, path, period);
    weather::WeatherVarFile units;
    weather::readWeatherVar(lines, units);
    return 0;
}
