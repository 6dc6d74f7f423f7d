// The suite's reference files as the programs read them: the suite profile, the code tables
// (DATA.CDE, DETAIL.CDE with its crop list, GRSTAGE.CDE, Simulation.cde), the experiment
// builder's simulation defaults and the first lines of weather files. A damaged file fails
// naming its line or gives fewer rows, never a crash.
#include "experiment_builder/core/lookups/reference_files.h"
#include "experiment_builder/core/simctl/sim_defaults.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"
#include "tool_common/core/data_cde.h"
#include "tool_common/core/host_services.h"
#include "tool_common/core/profile_lookup.h"

KAVEL_FUZZ_TARGET(suite_files)
{
    // The readers that take a path read the file written here; every other reader is handed
    // the same lines from memory, as they would be read, so one input is read once per reader
    // kind rather than once per reader.
    const QString path = kavelfuzz::writeInput("KAVELPRO.v45", data, size);
    ostrel::lookups::WeatherFileRow row;
    (void)ostrel::lookups::readWeatherFileRow(path, row);

    const std::vector<std::string> &lines = kavelfuzz::inputLines(data, size);
    std::vector<toolcommon::CodeLine> codes;
    toolcommon::dataCdeCodesFromLines(lines, codes);
    (void)ostrel::lookups::profileEntriesFromLines(lines);
    std::vector<QString> years;
    (void)ostrel::lookups::startYearsFromLines(lines, path, years);
    (void)toolcommon::profileLinesFrom(lines);
    (void)ostrel::lookups::parseSimulationCodes(lines);
    std::vector<ostrel::lookups::CodeRow> details;
    // DETAIL.CDE's crop list, as the shell's tools take it from the entries read.
    if (ostrel::lookups::parseDetailCodes(lines, path, details).ok)
        (void)toolcommon::cropAcronymsFrom(details);
    std::vector<ostrel::lookups::StageRow> stages;
    (void)ostrel::lookups::parseGrowthStages(lines, path, stages);
    bool builtIn = false;
    (void)ostrel::simctl::readSimDefaultsLines(
        lines, [](const QString &code) { return code; }, &builtIn);
    return 0;
}
