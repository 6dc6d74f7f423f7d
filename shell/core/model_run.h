#pragma once
// The crop model's command line: the run library's routines under the
// shell's own names.
#include "tool_common/run/model_run.h"

namespace shell
{

using toolcommon::run::batchFileArgument;
using toolcommon::run::controlFileName;
using toolcommon::run::debugCommandLine;
using toolcommon::run::defaultBatchFileName;
using toolcommon::run::modelCommandLine;
using toolcommon::run::modelExecutableName;
using toolcommon::run::ModelLaunch;
using toolcommon::run::modelLaunch;
using toolcommon::run::modelNotFoundMessage;
using toolcommon::run::nativeModelCommand;
using toolcommon::run::resolveProgramPath;
using toolcommon::run::runModeLetter;
using toolcommon::run::SplitCommand;
using toolcommon::run::splitModelCommandLine;
using toolcommon::run::storedModelCommand;

} // namespace shell
