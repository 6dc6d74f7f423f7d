#pragma once
// The suite programs' argument lists: the run library's routines under the
// shell's own names.
#include "tool_common/run/command_lines.h"

namespace shell
{

using toolcommon::run::experimentBuilderArguments;
using toolcommon::run::graphProgramArguments;
using toolcommon::run::newExperimentArguments;
using toolcommon::run::newSoilFileArguments;
using toolcommon::run::observedDataEditorArguments;
using toolcommon::run::seasonalAnalysisArguments;
using toolcommon::run::sensitivityArguments;
using toolcommon::run::sequenceAnalysisArguments;
using toolcommon::run::soilBuilderArguments;
using toolcommon::run::weatherManagerArguments;

} // namespace shell
