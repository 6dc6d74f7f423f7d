#pragma once
// One run: the parameters, the automatic file and the year lists, then for every record the
// pipeline the files kind and the algorithm choose, each ending with its predicted file.
#include "climate_phase_years/core/reporter.h"
#include "climate_phase_years/core/types.h"
#include "platform/feedback.h"

#include <optional>

namespace olbrek
{

// "Algorithm Normal", "Algorithm Cold", ... by index.
QString algorithmText(int algorithm);

// Record pipelines: false with the fault when the run must stop. A record without an answer
// (no candidate, a series too short) is logged and gives no file.
std::optional<Fault> RunSeparateNormal(BulkData &bulk, Reporter &reporter);
std::optional<Fault> RunIntegratedNormal(BulkData &bulk, Reporter &reporter);
std::optional<Fault> RunSeparateGroup(BulkData &bulk, int groupSize, Reporter &reporter);
std::optional<Fault> RunIntegratedGroup(BulkData &bulk, int groupSize, Reporter &reporter);

struct RunResult {
    bool cancelled = false;
    std::optional<Fault> stoppedBy; // the fault that ended the run early
    int recordsDone = 0;
    QStringList written; // predicted files, in order
};

// The whole run. Stored Windows paths in the automatic file are mapped onto driveRoot. Cancel
// is honoured between records; every predicted file is complete or not there.
RunResult runOlbrek(const ProgramParameters &parameters, const QString &driveRoot,
                    Reporter &reporter, platform::Feedback *feedback = nullptr);

} // namespace olbrek
