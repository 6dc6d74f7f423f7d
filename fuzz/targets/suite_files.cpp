// The suite profile, the code tables and the first lines of weather files as the lookups read
// them: a damaged file fails naming its line or gives fewer rows, never a crash.
#include "experiment_builder/core/lookups/reference_files.h"
#include "fuzz_support.h"
#include "tool_common/core/data_cde.h"

KAVEL_FUZZ_TARGET(suite_files)
{
    const QString path = kavelfuzz::writeInput("KAVELPRO.v45", data, size);
    std::vector<ostrel::lookups::ProfileEntry> entries;
    (void)ostrel::lookups::readProfileEntries(path, entries);
    std::vector<QString> years;
    (void)ostrel::lookups::readStartYears(path, years);
    ostrel::lookups::WeatherFileRow row;
    (void)ostrel::lookups::readWeatherFileRow(path, row);
    std::vector<toolcommon::CodeLine> codes;
    (void)toolcommon::ReadDataCDECodes(path, codes);
    return 0;
}
