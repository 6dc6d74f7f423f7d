#pragma once
// The model batch file: the run library's routines under the
// shell's own names.
#include "tool_common/run/batch_file.h"

namespace shell
{

using toolcommon::run::batchColumnHeader;
using toolcommon::run::BatchFile;
using toolcommon::run::batchFileBytes;
using toolcommon::run::BatchHeader;
using toolcommon::run::batchHeaderLines;
using toolcommon::run::batchRowLine;
using toolcommon::run::firstCheckedRow;
using toolcommon::run::isSequenceCrop;
using toolcommon::run::listValue;
using toolcommon::run::TreatmentRow;
using toolcommon::run::treatmentRowFromKey;
using toolcommon::run::writeBatchFile;

} // namespace shell
