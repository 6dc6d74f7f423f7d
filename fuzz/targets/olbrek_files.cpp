// The climate-phase program's inputs: the project file, the automatic file, a year list and a
// daily weather file (both layouts), each from the same bytes. A year list reads ascending; a
// daily file has one year and day per row of values; faults name the file.
#include "climate_phase_years/core/inputs.h"
#include "climate_phase_years/core/project.h"
#include "fuzz/fuzz_support.h"

#include <algorithm>

KAVEL_FUZZ_TARGET(olbrek_files)
{
    const QString root = kavelfuzz::scratchFolder();
    olbrek::ProjectFields fields;
    (void)olbrek::readProjectFile(kavelfuzz::writeInput("Project.ini", data, size), root, fields);

    olbrek::AutomaticFile automatic;
    (void)olbrek::ReadAutomaticFile(kavelfuzz::writeInput("AUTO.TXT", data, size), root, automatic);

    olbrek::CollectingReporter reporter;
    olbrek::YearList years;
    if (!olbrek::ReadYearList(kavelfuzz::writeInput("NEUTRAL.TXT", data, size), years, reporter) &&
        !std::is_sorted(years.Years.begin(), years.Years.end()))
        kavelfuzz::fail("a year list read out of order");

    olbrek::DailyFile daily;
    if (!olbrek::readDailyWeather(kavelfuzz::writeInput("ABCD0101.WTH", data, size), daily)) {
        if (daily.years.size() != daily.days.size() || daily.days.size() != daily.values.size())
            kavelfuzz::fail("a daily weather file with rows of unequal length");
        if (!daily.days.empty())
            (void)olbrek::spanOf(daily);
    }
    return 0;
}
