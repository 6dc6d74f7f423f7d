#pragma once
// What " Run Model   " decides before the model is started: the run's input from the settings
// and the crop, another batch file name when the default one cannot be written, and the texts
// the status line shows while the model runs.
#include "sensitivity_analysis/core/castiv_settings.h"
#include "sensitivity_analysis/core/run_model.h"

#include <QString>
#include <functional>

namespace castiv
{

// The run of `treatmentCount` new treatments of the varied experiment in the work folder.
RunInput runInput(const Settings &settings, const Crop &crop, const CropPaths &paths,
                  const QString &variedExperiment, int treatmentCount, bool useControlFile);

// A batch file name typed by the user stays a file of the work folder.
bool isPlainBatchName(const QString &name);

struct RunStart {
    bool ready = false; // the batch file is written: start plan's program
    RunPlan plan;
    QString message; // why the run does not start, when it does not
};
// Asked for another batch file name after `why` (the write failure) was shown; `proposed` is
// the name that failed. Empty when the user cancels.
using AskBatchName = std::function<QString(const QString &why, const QString &proposed)>;
// Prepares the run (prepareRun). A batch file that cannot be written is offered one other name;
// a cancel, a name outside the work folder or one that cannot be written either ends the run.
RunStart startRun(RunInput input, const AskBatchName &askBatchName);

QString runStartedText(int treatmentCount);
QString runEndedText(bool normalExit, int exitCode);
QString runNotStartedText();

} // namespace castiv
