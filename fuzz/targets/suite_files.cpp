// The suite's reference files as the programs read them: the suite profile, the code tables
// (DATA.CDE, DETAIL.CDE with its crop list, GRSTAGE.CDE, Simulation.cde), the experiment
// builder's simulation defaults and the first lines of weather files. A damaged file fails
// naming its line or gives fewer rows, never a crash.
#include "experiment_builder/core/lookups/reference_files.h"
#include "experiment_builder/core/simctl/sim_defaults.h"
#include "fuzz/fuzz_support.h"
#include "tool_common/core/data_cde.h"
#include "tool_common/core/host_services.h"
#include "tool_common/core/profile_lookup.h"

#include "platform/text_io.h"

#include <QDir>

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
    std::vector<std::string> profile;
    (void)toolcommon::readProfileLines(path, profile);

    std::vector<std::string> lines;
    if (platform::readTextLines(path, lines).ok) {
        (void)ostrel::lookups::parseSimulationCodes(lines);
        std::vector<ostrel::lookups::CodeRow> details;
        (void)ostrel::lookups::parseDetailCodes(lines, path, details);
        std::vector<ostrel::lookups::StageRow> stages;
        (void)ostrel::lookups::parseGrowthStages(lines, path, stages);
        bool builtIn = false;
        (void)ostrel::simctl::readSimDefaultsLines(
            lines, [](const QString &code) { return code; }, &builtIn);
    }
    // DETAIL.CDE's crop list, as the shell's tools find it in the suite folder.
    const QString suite = QDir(kavelfuzz::scratchFolder()).filePath(QStringLiteral("CropSuite"));
    QDir().mkpath(suite);
    kavelfuzz::writeInput("CropSuite/DETAIL.CDE", data, size);
    std::vector<toolcommon::CropAcronym> crops;
    (void)toolcommon::LoadCropAcronyms(suite, crops);
    return 0;
}
