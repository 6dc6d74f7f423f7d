#pragma once
// The list form of a batch run: "<module> batch.run". Each line of the run file holds a list
// number and a treatment; the list number names the experiment through EXP.LST of the same
// folder. Both files are found ignoring case. The rows run as in mode B.
#include "crop_model_stand_in/core/batch_file.h"

namespace standin
{

// True for a batch file of the list form (its name ends in ".run", any case).
bool isListRunFile(const QString &name);
platform::Status readListRun(const QString &path, BatchFile &batch);

} // namespace standin
