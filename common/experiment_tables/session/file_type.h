#pragma once
// The kind of experiment file a file name gives, which picks its simulation-control defaults.
#include "common/experiment_tables/simctl/sim_defaults.h"

#include <QString>

namespace exptables
{

// The file types of the simulation-control defaults: crop experiments, sequence, seasonal and
// spatial files.
using FileType = ExperimentFileType;

// The type a file name gives: the first two letters of its three-letter extension, any case:
// "sq" sequence, "sn" seasonal, "gs" spatial, anything else a crop experiment.
FileType fileTypeOf(const QString &path);

} // namespace exptables
